#pragma once
// The 关于 page: the program's picture, what it computes, its maker, its
// version and the button that opens the user's guide.
#include <QString>
#include <QWidget>

namespace tallivo::ui {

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
  AboutPage();
};

}  // namespace tallivo::ui
