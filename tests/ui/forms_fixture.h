#pragma once
// What the widget tests share: the forms as start-up makes them, a record of
// the message boxes that would have been shown, and typing helpers.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <ostream>
#include <memory>

#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit4.h"
#include "ui/messages.h"

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& lines, std::ostream* os) {
  *os << "{";
  for (const QString& line : lines) *os << "\n  \"" << line.toStdString() << '"';
  *os << " }";
}

namespace tallivo::ui::testing {

// Records messages instead of showing them.
class RecordedMessages : public Messages {
 public:
  void ShowMessage(QWidget*, const QString& text) override { messages.append(text); }
  void ShowError(QWidget*, const QString& text) override { errors.append(text); }
  QStringList messages;
  QStringList errors;
};

// The three forms, created in start-up order, with messages recorded and the
// data directory emptied first.
class FormsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Replaces the forms by new ones, as a restart of the program would.
  void Restart();

  // The text typed into a line edit one character at a time, as a user would
  // (each keystroke runs the change handler).
  static void Type(QLineEdit* edit, const QString& text);
  // The data directory's file of that name.
  static QString DataFile(const char* name);
  static void WriteDataFile(const char* name, const QByteArray& content);

  RecordedMessages recorded;
  std::unique_ptr<Messages::Scope> scope;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<Tfrmfen> frmfen;
};

}  // namespace tallivo::ui::testing
