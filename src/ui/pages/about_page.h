#pragma once
// The 关于 page: the program's picture, what it computes, its maker and its
// version.
#include <QWidget>

namespace tallivo::ui {

class AboutPage : public QWidget {
  Q_OBJECT
 public:
  AboutPage();
};

}  // namespace tallivo::ui
