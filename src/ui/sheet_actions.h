#pragma once
// The calculation sheet (计算书) of a page or dialog: save it as a PDF, print
// it, or copy it whole. Each calculator page and the split dialog own a
// SheetActions: a flat "计算书" button with the three actions, the same
// actions at the end of the context menu of the results, and their
// shortcuts (Ctrl+S, Ctrl+P, Ctrl+Shift+C), active while the page or dialog
// is the visible one of the active window.
//
// The sheet comes from the owner on each use, built from what it shows; with
// no complete result there is none: the menus show the actions disabled and
// a shortcut says so.
#include <QObject>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "core/dates.h"
#include "core/sheet.h"
#include "data/stand_in.h"

class QAction;
class QMenu;
class QPrinter;
class QToolButton;
class QWidget;

namespace tallivo::ui {

// What the user answered to the case fields asked before a save or print:
// the fields for this sheet, and whether they were left out (不填写), which
// leaves the fields offered next time as they were.
struct CaseFieldsAnswer {
  CaseFields fields;
  bool skipped = false;
};

// The file, print and case-field dialogs the actions open, so that tests can
// answer them instead of blocking on a modal loop (as with Messages).
class SheetDialogs : public data::StandInFor<SheetDialogs> {
 public:
  virtual ~SheetDialogs() = default;
  // The case fields of the sheet, `offered` filled in first; nothing when
  // cancelled. Unless overridden, the fields offered, unasked.
  virtual std::optional<CaseFieldsAnswer> AskCaseFields(QWidget* parent, const CaseFields& offered);
  // The file to save to, `proposed` offered first; empty when cancelled.
  virtual QString SaveFileName(QWidget* parent, const QString& proposed) = 0;
  // The user chooses and sets up the printer; false when cancelled.
  virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer) = 0;

  // The process-wide dialogs; the system's unless a test installed others.
  static SheetDialogs& Current();
};

inline constexpr const char* kNoSheet = "尚无完整的计算结果，无法生成计算书";
inline constexpr const char* kWrongSplit = "分项有误，无法生成计算书";

// Today, the date a sheet is made.
DaySerial SheetToday();

// The user's documents folder, or the home folder where it was never made.
QString DocumentsFolder();

// "<title><yyyy-MM-dd>.pdf" in the user's documents folder.
QString ProposedSheetPath(const Sheet& sheet);

class SheetActions : public QObject {
  Q_OBJECT
 public:
  using Source = std::function<std::optional<Sheet>()>;

  // The actions on `owner`, the button as a child of `button_parent` at
  // `button_geometry`, and the context menu on `owner` (its children that
  // keep no menu of their own pass the request up to it) and on `memo`, a
  // report memo whose own menu gets the actions added (may be null).
  SheetActions(QWidget* owner, Source source, QWidget* button_parent,
               const QRect& button_geometry, QWidget* memo = nullptr);

  std::optional<Sheet> CurrentSheet() const { return source_(); }
  // What a shortcut says when there is no sheet, in place of kNoSheet
  // (an empty text keeps kNoSheet).
  void SetNoSheetMessage(std::function<QString()> message) { noSheetMessage_ = std::move(message); }

  // Asks for the case fields and a file name and writes the PDF there; a
  // failure ends in the error box and leaves no file.
  void Save();
  // The case fields, the print dialog, then the sheet on the printer chosen.
  void Print();

  // The case fields given last in this run, offered at the next save or
  // print of any sheet (until the program closes).
  static CaseFields& RememberedCaseFields();
  // The sheet's plain text on the clipboard.
  void Copy();

  // The menu the context menu request on `area` opens: the area's own
  // entries (for a memo) followed by the three actions, enabled when there
  // is a sheet. The caller owns it.
  std::unique_ptr<QMenu> ContextMenu(QWidget* area);

  QToolButton* button() const { return button_; }
  QAction* saveAction() const { return save_; }
  QAction* printAction() const { return print_; }
  QAction* copyAction() const { return copy_; }

 private:
  QAction* MakeAction(const char* text, const char* object_name, const QKeySequence& keys,
                      void (SheetActions::*run)());
  void ShowContextMenu(QWidget* area, const QPoint& pos);
  // Enables the actions when there is a sheet (before a menu shows) or all
  // of them (after, so that a shortcut can say there is none).
  void EnableActions(bool only_with_sheet);
  // The sheet, or the message that there is none.
  std::optional<Sheet> SheetOrMessage();
  // The sheet with the case fields the user gives; nothing when there is no
  // sheet or the user cancelled.
  std::optional<Sheet> SheetWithCaseFields();

  QWidget* owner_;
  Source source_;
  std::function<QString()> noSheetMessage_;
  QToolButton* button_ = nullptr;
  QAction* save_ = nullptr;
  QAction* print_ = nullptr;
  QAction* copy_ = nullptr;
};

}  // namespace tallivo::ui
