#include "ui/window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "data/paths.h"
#include "ui/dialogs/fee_base_dialog.h"
#include "ui/dialogs/fee_split_dialog.h"
#include "ui/messages.h"
#include "ui/pages/about_page.h"
#include "ui/pages/acceptance_fee_page.h"
#include "ui/pages/application_fee_page.h"
#include "ui/pages/damages_page.h"
#include "ui/pages/deadline_page.h"
#include "ui/pages/delay_interest_page.h"
#include "ui/pages/ledger_page.h"
#include "ui/pages/other_fee_page.h"
#include "ui/pages/regulation_page.h"
#include "ui/update_process.h"
#include "ui/widgets.h"
#include "ui/widgets/clipboard_carrier.h"
#include "ui/window/amount_band.h"
#include "ui/window/banner_strip.h"
#include "ui/window/rotating_link.h"

namespace tallivo::ui {

namespace {

// Tabs of one fixed size. A tab bar otherwise measures every caption for its
// layout, and does it again for each tab added; with the size known, the
// captions are first shaped when they are painted.
class FixedTabBar : public QTabBar {
 public:
  explicit FixedTabBar(QSize tab_size) : tabSize_(tab_size) {}

 protected:
  QSize tabSizeHint(int /*index*/) const override { return tabSize_; }
  QSize minimumTabSizeHint(int /*index*/) const override { return tabSize_; }

 private:
  QSize tabSize_;
};

// A tab widget with the given bar, set up as its own bar would be: no base
// line of its own (the pages' frame draws it) and the bar's usual name.
class PageTabs : public QTabWidget {
 public:
  PageTabs(QWidget* parent, QTabBar* bar) : QTabWidget(parent) {
    bar->setObjectName(tabBar()->objectName());
    bar->setDrawBase(tabBar()->drawBase());
    setTabBar(bar);
  }
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  setObjectName("Form1");
  setWindowTitle(QStringLiteral("TallivoV14.1   计算结果仅供参考 "));
  // It opens at the size its forms are laid out for and may be enlarged or
  // maximised, never made smaller.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kWindowSize);
  resize(kWindowSize);
  move(293, 55);
  setFont(SongFont(11));

  dataFile_ = std::make_unique<data::IniFile>(data::DataFilePath(data::kDataFileName));
  feeBaseFile_ = std::make_unique<data::IniFile>(data::DataFilePath(data::kFeeBaseFileName));
  BuildFrame();
  link_->StartRotation();

  connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &MainWindow::FollowFocus);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetDialogs(FeeBaseDialog* fee_base_dialog, FeeSplitDialog* fee_split_dialog) {
  UseFeeBaseDialog(fee_base_dialog);
  feeSplitDialog_ = fee_split_dialog;
}

void MainWindow::UseFeeBaseDialog(FeeBaseDialog* dialog) {
  feeBaseDialog_ = dialog;
  connect(dialog, &FeeBaseDialog::feeBasesSaved, acceptanceFeePage_,
          qOverload<int, int>(&AcceptanceFeePage::ShowFeeBases));
}

FeeBaseDialog* MainWindow::feeBaseDialog() {
  if (feeBaseDialog_ == nullptr) UseFeeBaseDialog(new FeeBaseDialog(this, *feeBaseFile_));
  return feeBaseDialog_;
}

FeeSplitDialog* MainWindow::feeSplitDialog() {
  if (feeSplitDialog_ == nullptr) feeSplitDialog_ = new FeeSplitDialog(this);
  return feeSplitDialog_;
}

void MainWindow::BuildFrame() {
  bannerStrip_ = new BannerStrip(this);
  bannerStrip_->setObjectName("bannerStrip");
  clipboard_ = new ClipboardCarrier(bannerStrip_);
  clipboard_->setObjectName("Edit1");

  amountBand_ = new AmountBand(this);
  amountBand_->setObjectName("amountBand");
  ConnectGuarded(this, amountBand_, &AmountBand::textChanged, &MainWindow::Recalculate);

  // Tabs of 68 x 25 px (nine fit the window's 625 px), captions 宋体 13 px
  // bold. The style sheet stays on the tab bar, so the pages keep their fonts.
  pages_ = new PageTabs(this, new FixedTabBar(QSize(68, 25)));
  pages_->setObjectName("pages");
  pages_->tabBar()->setStyleSheet("QTabBar::tab { width: 68px; height: 25px; padding: 0px; }");
  pages_->tabBar()->setFont(SongFont(13, true));
  pages_->tabBar()->setUsesScrollButtons(false);
  pages_->tabBar()->setExpanding(false);
  // The first page shows at start; each other tab holds an empty placeholder
  // until its page is first shown (BuildPage), which keeps their widgets,
  // fonts and the date page's calendar out of the start-up.
  acceptanceFeePage_ = new AcceptanceFeePage(*amountBand_, *feeBaseFile_, *clipboard_);
  acceptanceFeePage_->SetDialogs([this] { return feeBaseDialog(); },
                                 [this] { return feeSplitDialog(); });
  pages_->addTab(acceptanceFeePage_, "受理费");
  for (const char* caption :
       {"申请费", "其他收费", "迟延利息", "违约金", "日期计算", "执行款", "新办法", "关于"}) {
    placeholders_.push_back(new QWidget);
    pages_->addTab(placeholders_.back(), caption);
  }
  pages_->setCurrentIndex(0);
  ConnectGuarded(this, pages_, &QTabWidget::currentChanged, &MainWindow::ShowPage);

  // Status bar.
  statusBar_ = new QWidget(this);
  auto* status_bar = statusBar_;
  status_bar->setObjectName("statusBar");
  MakeLabel(status_bar, "Kestrin原创法律软件 · 计算结果仅供参考", SongFont(12), kGray,
            {6, 6, 230, 16});
  MakeBevel(status_bar, {250, 2, 240, 23});
  link_ = new RotatingLink(status_bar, dataFile_);
  link_->setGeometry(252, 4, 236, 19);
  PlaceBands();
}

void MainWindow::PlaceBands() {
  // From top to bottom: the banner and the amount band, the pages taking
  // what the window has grown by, the status bar at the foot.
  const int width = this->width();
  const int height = this->height();
  bannerStrip_->setGeometry(0, 0, width, 57);
  amountBand_->setGeometry(0, 57, width, 40);
  pages_->setGeometry(0, 97, width, height - 97 - 27);
  statusBar_->setGeometry(0, height - 27, width, 27);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceBands();
}

UpdateProcess* MainWindow::updateRun() {
  if (updateRun_ != nullptr) return updateRun_;
  auto* run = new UpdateProcess(this);
  connect(run, &UpdateProcess::siteNotServing, bannerStrip_, &BannerStrip::ShowPicture);
  connect(run, &UpdateProcess::siteServing, bannerStrip_, &BannerStrip::ShowBannerPage);
  connect(run, &UpdateProcess::dataFileReplaced, this, [this] {
    // A closed window has released its handle and takes no new one.
    if (dataFile_)
      dataFile_ = std::make_unique<data::IniFile>(data::DataFilePath(data::kDataFileName));
  });
  // The last run's findings, as the 数据 dialog names them.
  const auto note = [this](const char* result) { updateCheck_ = QString::fromUtf8(result) + "。"; };
  connect(run, &UpdateProcess::siteNotServing, this, [note] { note("网站未在服务或无法连接"); });
  connect(run, &UpdateProcess::siteServing, this, [note] { note("网站在服务，没有新的数据文件"); });
  connect(run, &UpdateProcess::dataFileReplaced, this, [note] { note("网站在服务，已下载新的数据文件"); });
  updateRun_ = run;
  return updateRun_;
}

void MainWindow::Activate() {
  activatedOnce_ = true;
  StartUpdateRun();
  amountBand_->FocusField();
  acceptanceFeePage_->ShowFeeBases();
}

void MainWindow::FollowFocus(QWindow* window) {
  // The focus comes to the window: at its first showing, or back from a
  // dialog or message box that has closed. Pop-ups (a date picker's calendar,
  // menus) and tool tips take the focus and give it back without that;
  // nor is coming back from another program an activation.
  if (window == nullptr || window != windowHandle()) return;
  if (activatedOnce_ && !returnFromDialog_) return;
  returnFromDialog_ = false;
  Guarded(this, [this] { Activate(); });
}

void MainWindow::StartUpdateRun() { updateRun()->Start(); }

void MainWindow::Close() { dataFile_.reset(); }

void MainWindow::closeEvent(QCloseEvent* event) {
  // The ledger window goes with the program: a case not saved is asked
  // about first, and the user may keep both open.
  if (ledgerPage_ != nullptr && !ledgerPage_->CloseLedger()) {
    event->ignore();
    return;
  }
  Guarded(this, [this] { Close(); });
  QWidget::closeEvent(event);
}

bool MainWindow::event(QEvent* event) {
  if (event->type() == QEvent::Show && !activatedOnce_) {
    // The first showing activates the window even where the platform
    // reports no focus change (offscreen, some window managers).
    QTimer::singleShot(0, this, [this] {
      if (!activatedOnce_ && isVisible()) Guarded(this, [this] { Activate(); });
    });
  }
  if (event->type() == QEvent::WindowBlocked) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal && modal->parentWidget() ? modal->parentWidget()->window() : nullptr;
    blockedBy_ = owner != this ? owner : nullptr;
  }
  if (event->type() == QEvent::WindowUnblocked && blockedBy_) {
    // The dialog of another window has closed: the focus goes back to that
    // window, not here (which would put this window over it). Where no
    // window manager hands it back, that window asks for it.
    QTimer::singleShot(0, blockedBy_.data(), [owner = blockedBy_] {
      if (owner && owner->isVisible() && QGuiApplication::focusWindow() == nullptr)
        owner->activateWindow();
    });
    blockedBy_ = nullptr;
  } else if (event->type() == QEvent::WindowUnblocked && isVisible()) {
    // A modal dialog or message box of the program has closed: the window
    // is activated once the focus is back. A window manager usually hands it
    // back; where none does (a bare X server, offscreen) the window asks for
    // it, and where it never left (a window manager that did not give it to
    // the dialog) the activation runs as soon as the closing is done.
    returnFromDialog_ = true;
    QTimer::singleShot(0, this, [this] {
      if (!returnFromDialog_ || !isVisible()) return;
      if (QGuiApplication::focusWindow() == windowHandle()) {
        FollowFocus(windowHandle());
      } else {
        activateWindow();
      }
    });
  }
  return QWidget::event(event);
}

QWidget* MainWindow::MakePage(int index) {
  switch (index) {
    case 1:
      return applicationFeePage_ = new ApplicationFeePage(*amountBand_, *clipboard_);
    case 2:
      return otherFeePage_ = new OtherFeePage(*amountBand_, *feeBaseFile_, *clipboard_);
    case 3:
      return delayInterestPage_ = new DelayInterestPage(*amountBand_);
    case 4:
      return damagesPage_ = new DamagesPage(*amountBand_, dataFile_);
    case 5:
      return deadlinePage_ = new DeadlinePage(dataFile_);
    case 6:
      return ledgerPage_ = new LedgerPage(dataFile_);
    case 7:
      return regulationPage_ = new RegulationPage;
    default:
      return aboutPage_ = new AboutPage(dataFile_, [this] { return updateCheck_; });
  }
}

void MainWindow::BuildPage(int index) {
  QWidget* placeholder = pages_->widget(index);
  const auto slot = std::find(placeholders_.begin(), placeholders_.end(), placeholder);
  if (placeholder == nullptr || slot == placeholders_.end()) return;
  *slot = nullptr;
  QWidget* page = MakePage(index);
  // The page takes the placeholder's place in the same tab, current if that
  // was; the tab widget's own signals stay quiet while it does.
  QWidget* current = pages_->currentWidget();
  const QSignalBlocker quiet(pages_);
  pages_->insertTab(index, page, pages_->tabText(index));
  pages_->setCurrentWidget(current == placeholder ? page : current);
  pages_->removeTab(index + 1);
  delete placeholder;
}

void MainWindow::BuildAllPages() {
  for (int index = 1; index < pages_->count(); ++index) BuildPage(index);
}

void MainWindow::ShowPage() {
  BuildPage(pages_->currentIndex());
  if (pages_->currentWidget() == regulationPage_) regulationPage_->LoadText();
  Recalculate();
}

void MainWindow::Recalculate() {
  if (auto* page = dynamic_cast<CalculatorPage*>(pages_->currentWidget())) page->Recalculate();
}

}  // namespace tallivo::ui
