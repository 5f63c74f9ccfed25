#pragma once
// What the two fee pages build alike: the sunken panel that fills the page
// and the result buttons that copy their caption and
// colour their row title while hovered.
#include <QFrame>
#include <QRadioButton>

namespace tallivo::ui {

class ClipboardCarrier;
class ResultButton;

inline constexpr const char* kCopyHint = "点击此处，自动复制计算结果";

QFrame* MakeLoweredPanel(QWidget* page);
void ConnectResult(QWidget* page, ResultButton* result, QWidget* title, ClipboardCarrier& clipboard);

}  // namespace tallivo::ui
