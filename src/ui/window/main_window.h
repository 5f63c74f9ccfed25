#pragma once
// The main window: the banner strip, the amount band, the seven pages and the
// status bar with its rotating link. It opens at the size its forms are laid
// out for (kWindowSize) and may grow: the pages take the room, the report
// pages' memos and the date page's lines follow (Stretch). The window owns the data file and the
// fee-base file, starts an update run at each activation and runs the
// calculator of the visible page when the amount changes or a page is shown.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "data/ini_file.h"

class QTabWidget;
class QWindow;

namespace tallivo::ui {

class AboutPage;
class AcceptanceFeePage;
class AmountBand;
class ApplicationFeePage;
class BannerStrip;
class ClipboardCarrier;
class DamagesPage;
class DeadlinePage;
class DelayInterestPage;
class OtherFeePage;
class FeeBaseDialog;
class FeeSplitDialog;
class LedgerPage;
class RegulationPage;
class RotatingLink;
class UpdateProcess;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;
  // The fee-base and split dialogs, made as children of the window when
  // first opened, unless given here first (tests that reach into them); the
  // window does not own given ones.
  void SetDialogs(FeeBaseDialog* fee_base_dialog, FeeSplitDialog* fee_split_dialog);
  FeeBaseDialog* feeBaseDialog();
  FeeSplitDialog* feeSplitDialog();

  // The window becomes the program's active form: an update run, the focus
  // in the amount field, the fee bases read again.
  void Activate();
  // Starts an update run unless one is under way.
  void StartUpdateRun();
  // The update run (the update program's process), made at the first call;
  // without the program it never starts.
  UpdateProcess* updateRun();
  // The calculator of the visible page, as an amount change or a page switch
  // runs it.
  void Recalculate();
  // Builds every page not yet shown, as showing each would (tests and
  // probes that look at all pages at once).
  void BuildAllPages();

  // The data file "set" (holidays, links); none once the window has closed.
  data::IniFile* dataFile() const { return dataFile_.get(); }
  // The fee-base file "set2".
  data::IniFile& feeBaseFile() const { return *feeBaseFile_; }

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildFrame();
  // The four bands across the window, at its size.
  void PlaceBands();
  // The fee-base dialog from now on; its saved bases show on the first page.
  void UseFeeBaseDialog(FeeBaseDialog* dialog);
  // The page of tab `index`, made and remembered in its member.
  QWidget* MakePage(int index);
  // Puts the page of tab `index` in place of its placeholder, unless built.
  void BuildPage(int index);
  void ShowPage();
  void Close();
  // Activates the window when the focus comes to it at its first showing or
  // back after one of the program's dialogs or message boxes has closed.
  void FollowFocus(QWindow* window);

  std::unique_ptr<data::IniFile> dataFile_;
  std::unique_ptr<data::IniFile> feeBaseFile_;

  BannerStrip* bannerStrip_ = nullptr;
  ClipboardCarrier* clipboard_ = nullptr;
  AmountBand* amountBand_ = nullptr;
  QTabWidget* pages_ = nullptr;
  QWidget* statusBar_ = nullptr;
  AcceptanceFeePage* acceptanceFeePage_ = nullptr;
  ApplicationFeePage* applicationFeePage_ = nullptr;
  OtherFeePage* otherFeePage_ = nullptr;
  DelayInterestPage* delayInterestPage_ = nullptr;
  DamagesPage* damagesPage_ = nullptr;
  DeadlinePage* deadlinePage_ = nullptr;
  LedgerPage* ledgerPage_ = nullptr;
  RegulationPage* regulationPage_ = nullptr;
  AboutPage* aboutPage_ = nullptr;
  RotatingLink* link_ = nullptr;
  FeeBaseDialog* feeBaseDialog_ = nullptr;
  FeeSplitDialog* feeSplitDialog_ = nullptr;
  // The placeholders of the tabs whose pages are not built yet, null once
  // built.
  std::vector<QWidget*> placeholders_;

  bool activatedOnce_ = false;
  bool returnFromDialog_ = false;  // a modal dialog or box has closed since the last activation
  // The modal dialog up now belongs to another window of the program (the
  // ledger window's file dialogs): its closing hands the focus back there.
  QPointer<QWidget> blockedBy_;
  // A child object of the window, so that it goes with the window, ending
  // a run under way.
  UpdateProcess* updateRun_ = nullptr;
  // What the update runs of this session found, for the 数据 dialog.
  QString updateCheck_;
};

}  // namespace tallivo::ui
