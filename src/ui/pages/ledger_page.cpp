/*
 * Introduces the enforcement calculation and opens it in a window of its own. The button's click
 * runs OpenLedger, which makes the window on the first call, with the page as its Qt parent, and
 * shows the same one on later calls.
 */
#include "ui/pages/ledger_page.h"

#include <QLabel>
#include <QPushButton>

#include "ui/dialogs/ledger_window.h"
#include "ui/messages.h"
#include "ui/widgets.h"

namespace tallivo::ui {

LedgerPage::LedgerPage(const std::unique_ptr<data::IniFile>& data_file) : dataFile_(data_file) {
  setFont(SongFont(13));
  auto* text = MakeLabel(this,
                         "执行款计算：判决确定的本金、一般债务利息、其他金钱债务、诉讼费用，\n"
                         "经多次付款或扣划后，截至某日尚欠多少，每笔付款抵偿了哪些款项。\n\n"
                         "加倍部分债务利息按日万分之一点七五计算（法释〔2014〕8号）；\n"
                         "付款先抵诉讼费用、一般债务利息、其他金钱债务、本金，\n"
                         "最后抵加倍部分债务利息（也可选本金优先）。",
                         QRect(20, 20, 580, 140));
  text->setObjectName("ledgerIntro");
  open_ = new QPushButton("打开执行款计算…", this);
  open_->setObjectName("openLedger");
  open_->setGeometry(20, 180, 180, 32);
  ConnectGuarded(this, open_, &QPushButton::clicked, &LedgerPage::OpenLedger);
}

void LedgerPage::OpenLedger() {
  const bool first = window_ == nullptr;
  if (first) window_ = new LedgerWindow(this, dataFile_);
  // Centred on the main window the first time; on its screen always.
  PlaceOnOwnersScreen(window_, window(), first);
  window_->show();
  // Showing a window that is already open changes nothing, so it is also raised and activated to
  // come out from behind others.
  window_->raise();
  window_->activateWindow();
}

}  // namespace tallivo::ui
