/*
 * Offers saving, printing and copying of a calculation sheet through shortcuts, a button menu and
 * a context menu, all sharing the same three QActions. Each use asks source_ for the sheet anew,
 * so nothing is cached between uses. Save and Print then go through SheetWithCaseFields and the
 * dialogs of SheetDialogs::Current() to the print functions, while Copy goes straight to the
 * clipboard. The enabled state is shared too: it follows the sheet while a menu is open and must
 * be reset afterwards, because a disabled action does not answer its shortcut.
 */
#include "ui/sheet_actions.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QToolButton>
#include <stdexcept>
#include <utility>

#include "data/today.h"
#include "ui/dialogs/case_fields_dialog.h"
#include "ui/messages.h"
#include "ui/print_loader.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// Runs each dialog modally and turns a cancel into the empty value its caller tests for: an empty
// path, false or nullopt.
class SystemDialogs : public SheetDialogs {
 public:
  QString SaveFileName(QWidget* parent, const QString& proposed) override {
    // The dialog opens in the proposed folder with the proposed name typed in.
    const QFileInfo file(proposed);
    QFileDialog dialog(parent, "保存计算书", file.absolutePath(), "PDF 文件 (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without a suffix gets this one.
    dialog.setDefaultSuffix("pdf");
    dialog.selectFile(file.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
  }
  bool SetUpPrinter(QWidget* parent, QPrinter& printer) override {
    return print::RunPrintDialog(parent, printer);
  }
  std::optional<CaseFieldsAnswer> AskCaseFields(QWidget* parent,
                                                const CaseFields& offered) override {
    CaseFieldsDialog dialog(parent, offered);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return CaseFieldsAnswer{dialog.fields(), dialog.skipped()};
  }
};

}  // namespace

std::optional<CaseFieldsAnswer> SheetDialogs::AskCaseFields(QWidget*, const CaseFields& offered) {
  return CaseFieldsAnswer{offered, false};
}

CaseFields& SheetActions::RememberedCaseFields() {
  static CaseFields fields;
  return fields;
}

SheetDialogs& SheetDialogs::Current() {
  static SystemDialogs dialogs;
  return Installed() != nullptr ? *Installed() : dialogs;
}

DaySerial SheetToday() { return data::Today(); }

QString DocumentsFolder() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // A documents folder that was never made would leave a dialog in the
  // working directory with a path it cannot show: the home folder then.
  return folder.isEmpty() || !QDir(folder).exists() ? QDir::homePath() : folder;
}

QString ProposedSheetPath(const Sheet& sheet) {
  const QString folder = DocumentsFolder();
  const QString name = QString::fromStdString(sheet.title) +
                       ToQDate(data::Today()).toString(Qt::ISODate) + ".pdf";
  return QDir(folder).filePath(name);
}

// The owner is the QObject parent of this object, the actions and the menu, and so deletes them;
// the button belongs to button_parent. The source is called on every use and must stay callable as
// long as the owner lives.
SheetActions::SheetActions(QWidget* owner, Source source, QWidget* button_parent,
                           const QRect& button_geometry, QWidget* memo)
    : QObject(owner), owner_(owner), source_(std::move(source)) {
  setObjectName("sheetActions");
  save_ = MakeAction("保存为PDF…", "saveSheetAction", QKeySequence(Qt::CTRL | Qt::Key_S),
                     &SheetActions::Save);
  print_ = MakeAction("打印…", "printSheetAction", QKeySequence(Qt::CTRL | Qt::Key_P),
                      &SheetActions::Print);
  copy_ = MakeAction("复制全部", "copySheetAction",
                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &SheetActions::Copy);

  auto* menu = new QMenu(owner);
  menu->addActions({save_, print_, copy_});
  // The sheet is looked up just before the menu appears, so the entries match what the page shows
  // at that moment.
  connect(menu, &QMenu::aboutToShow, this, [this] { EnableActions(true); });
  connect(menu, &QMenu::aboutToHide, this, [this] { EnableActions(false); });
  button_ = new QToolButton(button_parent);
  button_->setObjectName("sheetButton");
  button_->setText("计算书");
  button_->setToolTip("保存、打印或复制计算书");
  button_->setFont(SongFont(13));
  button_->setAutoRaise(true);
  button_->setPopupMode(QToolButton::InstantPopup);
  // A click on the button leaves the keyboard focus in the field being edited.
  button_->setFocusPolicy(Qt::NoFocus);
  button_->setMenu(menu);
  button_->setGeometry(button_geometry);
  button_->raise();

  for (QWidget* area : {owner, memo}) {
    if (area == nullptr) continue;
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(area, &QWidget::customContextMenuRequested, this,
            [this, area](const QPoint& pos) { ShowContextMenu(area, pos); });
  }
}

QAction* SheetActions::MakeAction(const char* text, const char* object_name,
                                  const QKeySequence& keys, void (SheetActions::*run)()) {
  auto* action = new QAction(QString::fromUtf8(text), owner_);
  action->setObjectName(object_name);
  action->setShortcut(keys);
  // Active while the owner is visible in the active window: only the shown
  // page of the main window answers.
  action->setShortcutContext(Qt::WindowShortcut);
  owner_->addAction(action);
  // Save and Print report failure by throwing; with a plain connect the exception would pass into
  // Qt's signal delivery, which does not support that.
  ConnectGuarded(owner_, action, &QAction::triggered, [this, run] { (this->*run)(); });
  return action;
}

void SheetActions::EnableActions(bool only_with_sheet) {
  // With false the source is not called, so resetting the actions builds no sheet.
  const bool enabled = !only_with_sheet || source_().has_value();
  for (QAction* action : {save_, print_, copy_}) action->setEnabled(enabled);
}

std::optional<Sheet> SheetActions::SheetOrMessage() {
  std::optional<Sheet> sheet = source_();
  if (!sheet) {
    // Calling an unset std::function would throw, hence the test before the call.
    const QString message = noSheetMessage_ ? noSheetMessage_() : QString();
    Messages::Current().ShowMessage(owner_, message.isEmpty() ? QString(kNoSheet) : message);
  }
  return sheet;
}

// The sheet is taken before the dialog opens, so nobody is asked for fields without a sheet to put
// them on. Fields are checked before they are remembered, so rejected ones are not offered next
// time. A skipped answer still sets the fields of this sheet but leaves the remembered ones alone.
std::optional<Sheet> SheetActions::SheetWithCaseFields() {
  std::optional<Sheet> sheet = SheetOrMessage();
  if (!sheet) return sheet;
  const std::optional<CaseFieldsAnswer> answer =
      SheetDialogs::Current().AskCaseFields(owner_, RememberedCaseFields());
  if (!answer) return std::nullopt;
  if (const std::optional<std::string> error = CaseFieldsError(answer->fields)) {
    throw std::runtime_error(*error);
  }
  if (!answer->skipped) RememberedCaseFields() = answer->fields;
  sheet->case_fields = answer->fields;
  return sheet;
}

void SheetActions::Save() {
  const std::optional<Sheet> sheet = SheetWithCaseFields();
  if (!sheet) return;
  const QString path = SheetDialogs::Current().SaveFileName(owner_, ProposedSheetPath(*sheet));
  // A cancelled file dialog ends quietly, but case fields given just before stay remembered.
  if (path.isEmpty()) return;
  QString error;
  if (!print::SavePdf(*sheet, path, &error)) throw std::runtime_error(error.toStdString());
}

void SheetActions::Print() {
  const std::optional<Sheet> sheet = SheetWithCaseFields();
  if (!sheet) return;
  // The lambda captures nothing; the owner reaches it through the context argument of PrintSheet.
  const auto set_up = [](void* owner, QPrinter& printer) {
    return SheetDialogs::Current().SetUpPrinter(static_cast<QWidget*>(owner), printer);
  };
  // Only a negative result is an error: 0 means the user cancelled and ends without a message.
  if (print::PrintSheet(*sheet, set_up, owner_) < 0) throw std::runtime_error("无法打印计算书");
}

void SheetActions::Copy() {
  // Copying does not ask for case fields, so the text is that of the sheet as the source built it.
  const std::optional<Sheet> sheet = SheetOrMessage();
  if (!sheet) return;
  QGuiApplication::clipboard()->setText(QString::fromStdString(SheetPlainText(*sheet)));
}

// The menu only borrows the three actions, which belong to the owner and outlive it. They may be
// left disabled on return, so the caller has to call EnableActions(false) once the menu has
// closed, as ShowContextMenu does.
std::unique_ptr<QMenu> SheetActions::ContextMenu(QWidget* area) {
  std::unique_ptr<QMenu> menu;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(area)) {
    menu.reset(memo->createStandardContextMenu());
    menu->addSeparator();
  } else {
    menu = std::make_unique<QMenu>();
  }
  EnableActions(true);
  menu->addActions({save_, print_, copy_});
  return menu;
}

void SheetActions::ShowContextMenu(QWidget* area, const QPoint& pos) {
  // A scroll area reports the position in its viewport.
  const auto* scroll_area = qobject_cast<QAbstractScrollArea*>(area);
  const QPoint global =
      scroll_area != nullptr ? scroll_area->viewport()->mapToGlobal(pos) : area->mapToGlobal(pos);
  const std::unique_ptr<QMenu> menu = ContextMenu(area);
  // exec returns after the menu has closed, so the reset below cannot enable entries still on
  // display.
  menu->exec(global);
  EnableActions(false);
}

}  // namespace tallivo::ui
