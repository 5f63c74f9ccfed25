#include "forms_fixture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include "data/paths.h"

namespace tallivo::ui::testing {

void FormsTest::SetUp() {
  QDir(data::DataDirectory()).removeRecursively();
  scope = std::make_unique<Messages::Scope>(&recorded);
  Restart();
}

void FormsTest::TearDown() {
  frmfen.reset();
  form2.reset();
  form1.reset();
  scope.reset();
}

void FormsTest::Restart() {
  frmfen.reset();
  form2.reset();
  form1 = std::make_unique<TForm1>();
  form2 = std::make_unique<TForm2>(form1.get());
  frmfen = std::make_unique<Tfrmfen>(form1.get());
  form1->SetDialogs(form2.get(), frmfen.get());
}

void FormsTest::Type(QLineEdit* edit, const QString& text) {
  for (const QChar ch : text) {
    if (ch.unicode() < 128) {
      QTest::keyClick(edit, ch.toLatin1());
    } else {
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
}

QString FormsTest::DataFile(const char* name) {
  return QDir(data::DataDirectory()).filePath(QString::fromLatin1(name));
}

void FormsTest::WriteDataFile(const char* name, const QByteArray& content) {
  QFile file(DataFile(name));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(content);
}

}  // namespace tallivo::ui::testing
