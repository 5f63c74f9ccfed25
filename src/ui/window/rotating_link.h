#pragma once
// The rotating link in the status bar: every five seconds the next entry of
// the data file's link list (name, address, description as tooltip); a click
// opens its address, hovering holds the rotation.
#include <QTimer>
#include <memory>

#include "data/ini_file.h"
#include "ui/widgets.h"
#include "ui/widgets/clickable_label.h"

namespace tallivo::ui {

class RotatingLink : public ClickableLabel {
  Q_OBJECT
 public:
  // The data file is the window's, replaced by update runs and released
  // when the window closes.
  RotatingLink(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file);

  void StartRotation() { rotation_->start(); }
  // Shows the entry due and moves on to the next one.
  void ShowNext();
  // Opens the address of the link shown.
  void OpenAddress();

  // The entry ShowNext shows next, from 1.
  void SetNextEntry(int entry) { nextEntry_ = entry; }
  QString address() const { return address_->text(); }
  QTimer* rotation() const { return rotation_; }

 private:
  const std::unique_ptr<data::IniFile>& dataFile_;
  QLabel* address_ = nullptr;  // hidden: the address the link opens
  QTimer* rotation_ = nullptr;
  int nextEntry_ = 1;
};

}  // namespace tallivo::ui
