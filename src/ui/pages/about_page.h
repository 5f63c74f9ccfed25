#pragma once
// The 关于 page: the program's picture, what it computes, its maker, its
// version, the button that opens the user's guide and the one of the 数据
// dialog (DataDialog).
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class DataDialog;

// The user's guide (使用说明), an HTML file installed with the program.
inline constexpr const char* kUserGuideFileName = "使用说明.html";

// Where the guide is, looked for as the modules are (data::ModuleDirectories):
// beside the program (Windows), where the package installs it
// (share/tallivo), and in the build tree for a program run from there; never
// in the current directory. Empty when there is none.
QString UserGuidePath();

// Opens the guide in the desktop's viewer of HTML files; an error (no guide,
// no viewer) goes to the error box of the handler that calls it.
void OpenUserGuide();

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
