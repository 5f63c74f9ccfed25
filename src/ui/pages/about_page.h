#pragma once
// The 关于 page: the program's picture, what it computes, its maker and its
// version, and the button of the 数据 dialog (DataDialog).
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DataDialog;

class AboutPage : public QWidget {
  Q_OBJECT
 public:
  // `data_file` and `update_check` go to the 数据 dialog.
  AboutPage(const std::unique_ptr<data::IniFile>& data_file,
            std::function<QString()> update_check = {});

  // The 数据 dialog, made at its first opening, shown.
  DataDialog* OpenDataDialog();

 private:
  const std::unique_ptr<data::IniFile>& dataFile_;
  std::function<QString()> updateCheck_;
  DataDialog* dataDialog_ = nullptr;
};

}  // namespace tallivo::ui
