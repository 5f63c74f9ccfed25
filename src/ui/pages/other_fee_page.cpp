/*
 * Computes the fee for a kind of case picked from a tree, with the amount where that kind uses
 * one. FillKindTree stores each kind in its row, and SelectedKind reads it back when the current
 * row or the halving option changes and RecalculateFee runs. That method fills the labels and
 * keeps a complete result in shownFee_, which is all CurrentSheet builds from. A result that used
 * an amount counts only while the amount field still holds the same text.
 */
#include "ui/pages/other_fee_page.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

#include "data/fee_bases.h"
#include "ui/messages.h"
#include "ui/pages/amount_source.h"
#include "ui/pages/fee_page_parts.h"
#include "ui/sheet_actions.h"
#include "ui/widgets.h"
#include "ui/widgets/result_button.h"

namespace tallivo::ui {
namespace {

// Rows that stand for a kind carry its FeeKind here as an int; headings carry nothing, which is
// how the two are told apart.
constexpr int kKindRole = Qt::UserRole;

// The list: the two articles, their items, and an item's kinds where it has
// several (an item of one kind is the kind).
void FillKindTree(QTreeWidget* tree) {
  QTreeWidgetItem* article = nullptr;
  QTreeWidgetItem* item = nullptr;
  std::string_view item_name;
  std::optional<bool> application;
  const auto kinds = FeeKinds();
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const FeeKindInfo& info = kinds[i];
    // Starts empty and so differs from either value: the first kind opens an article heading. Only
    // neighbours are compared, so the kinds of an article, and of an item, must stand together in
    // the table.
    if (application != info.application) {
      application = info.application;
      article = new QTreeWidgetItem(
          tree, {info.application ? "申请费（第十四条）" : "案件受理费（第十三条）"});
      // Enabled but not selectable: a heading is not highlighted, yet it can still become the
      // current row, which RecalculateFee has to handle.
      article->setFlags(Qt::ItemIsEnabled);
      // Forgotten with the old article, so an item of the same name would get its own heading
      // under the new one.
      item_name = {};
    }
    // An item is shared when the kind before or after has it too. For items A, A, B both A kinds
    // go under a heading, while B becomes a single row.
    const bool shared = (i > 0 && kinds[i - 1].item == info.item) ||
                        (i + 1 < kinds.size() && kinds[i + 1].item == info.item);
    QTreeWidgetItem* kind = nullptr;
    if (!shared) {
      // The item's number with the kind's own name: "（二）其他非财产案件".
      const std::string_view number = info.item.substr(0, info.item.find("）") + 3);
      // The closing bracket is three bytes in UTF-8: in "（二）" it is found at 6, and 6 + 3 = 9
      // keeps the whole number.
      kind = new QTreeWidgetItem(article, {FromUtf8(number) + FromUtf8(info.name)});
    } else {
      if (item_name != info.item) {
        item_name = info.item;
        item = new QTreeWidgetItem(article, {FromUtf8(info.item)});
        item->setFlags(Qt::ItemIsEnabled);
      }
      kind = new QTreeWidgetItem(item, {FromUtf8(info.name)});
    }
    kind->setData(0, kKindRole, static_cast<int>(info.kind));
    kind->setToolTip(0, FromUtf8(info.name));
  }
  tree->expandAll();
}

}  // namespace

OtherFeePage::OtherFeePage(AmountSource& amount, data::IniFile& fee_base_file,
                           ClipboardCarrier& clipboard)
    : amount_(amount), feeBaseFile_(fee_base_file) {
  QFrame* panel = MakeLoweredPanel(this);
  kindTree_ = new QTreeWidget(panel);
  kindTree_->setObjectName("feeKindTree");
  kindTree_->setFont(SongFont(13));
  kindTree_->setGeometry(10, 6, 300, 246);
  kindTree_->setHeaderHidden(true);
  kindTree_->setIndentation(14);
  // The column is as wide as the longest name (申请撤销仲裁裁决或者认定仲裁协议效力),
  // which the list then scrolls to rather than cutting it short.
  kindTree_->header()->setStretchLastSection(false);
  kindTree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  kindTree_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FillKindTree(kindTree_);

  halfOption_ = new QCheckBox("减半（调解、撤诉、简易程序、反诉）", panel);
  halfOption_->setObjectName("otherHalfOption");
  halfOption_->setFont(SongFont(13));
  halfOption_->setGeometry(322, 6, 284, 24);
  kindTitle_ = MakeLabel(panel, "", SongFont(16), {322, 34, 284, 44});
  kindTitle_->setObjectName("kindTitle");
  kindTitle_->setWordWrap(true);
  articleLabel_ = MakeLabel(panel, "", SongFont(13), kNavy, {322, 80, 284, 36});
  articleLabel_->setObjectName("kindArticle");
  articleLabel_->setWordWrap(true);
  MakeBevel(panel, {318, 120, 290, 52});
  feeClassLabel_ = MakeLabel(panel, "", SongFont(15), {326, 136, 64, 20});
  feeClassLabel_->setObjectName("kindFeeClass");
  feeButton_ = new ResultButton(panel);
  feeButton_->setObjectName("kindFee");
  feeButton_->setFont(SongFont(16));
  feeButton_->setGeometry(390, 126, 212, 40);
  feeButton_->setToolTip(kCopyHint);
  notesLabel_ = MakeLabel(panel, "", SongFont(13), kGray, {322, 176, 284, 56});
  notesLabel_->setObjectName("kindNotes");
  notesLabel_->setWordWrap(true);
  notesLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  ConnectResult(this, feeButton_, feeClassLabel_, clipboard);
  ConnectGuarded(this, halfOption_, &QCheckBox::clicked, &OtherFeePage::RecalculateFee);
  ConnectGuarded(this, kindTree_, &QTreeWidget::currentItemChanged, &OtherFeePage::RecalculateFee);
  AddSheetActions(panel, {540, 234, 62, 22});
  // Comes last because the change of row runs the first calculation, which needs the connection
  // above and writes to the labels.
  SelectKind(FeeKind::kNonProperty);
}

void OtherFeePage::SelectKind(FeeKind kind) {
  for (QTreeWidgetItemIterator it(kindTree_); *it; ++it) {
    const QVariant data = (*it)->data(0, kKindRole);
    // Without the validity check a heading would read as 0 and could match a kind of that value.
    if (data.isValid() && data.toInt() == static_cast<int>(kind)) {
      kindTree_->setCurrentItem(*it);  // runs RecalculateFee when it changes
      return;
    }
  }
}

std::optional<FeeKind> OtherFeePage::SelectedKind() const {
  const QTreeWidgetItem* item = kindTree_->currentItem();
  if (item == nullptr || !item->data(0, kKindRole).isValid()) return std::nullopt;
  return static_cast<FeeKind>(item->data(0, kKindRole).toInt());
}

// The old result goes first, so either early return leaves no fee on the button and no sheet.
void OtherFeePage::RecalculateFee() {
  shownFee_.reset();
  feeButton_->setText("");
  const std::optional<FeeKind> kind = SelectedKind();
  const std::optional<double> amount = amount_.FeeAmount();
  if (!kind) {
    kindTitle_->setText("请在左侧选择案件类别");
    for (QLabel* label : {articleLabel_, feeClassLabel_, notesLabel_}) label->setText("");
    halfOption_->setEnabled(false);
    return;
  }
  const FeeKindInfo& info = FeeKindInfoOf(*kind);
  kindTitle_->setText(FromUtf8(info.name));
  articleLabel_->setText("依据：《诉讼费用交纳办法》" + FromUtf8(info.article));
  feeClassLabel_->setText(FromUtf8(FeeClassName(info)));
  halfOption_->setEnabled(!info.application);

  // The box keeps its tick while disabled, so the kind is tested again here: an application fee is
  // not halved even if the tick remains from another kind.
  KindFeeRequest request{*kind, std::nullopt, !info.application && halfOption_->isChecked(),
                         std::nullopt};
  if (info.amount != FeeAmountUse::kNone) request.amount = amount;
  // Depends on whether an amount is present, so the request's amount must be settled first.
  request.local =
      SettingsLocalFigure(data::ReadFeeBases(feeBaseFile_), info, request.amount.has_value());
  const KindFeeOutcome outcome = ComputeKindFee(request);
  if (!outcome.fee) {
    // Only a kind that needs an amount comes here: the page asks for none
    // of the others' refusals.
    notesLabel_->setText("请在上方输入标的金额");
    return;
  }
  feeButton_->setText(FromUtf8(KindFeeText(*outcome.fee)));
  QStringList notes;
  for (const std::string& note : KindFeeNotes(*outcome.fee)) notes << FromUtf8(note);
  notesLabel_->setText(notes.join("；"));
  shownFee_ = KindFeeSheetInput{
      *outcome.fee, request.amount ? amount_.text().toStdString() : std::string(), request.amount};
}

std::optional<Sheet> OtherFeePage::CurrentSheet() const {
  if (!shownFee_) return std::nullopt;
  // A fee computed without an amount stays valid whatever the amount field holds.
  if (shownFee_->amount && !amount_.Holds(shownFee_->amount_text)) return std::nullopt;
  return KindFeeSheet(*shownFee_, SheetToday());
}

}  // namespace tallivo::ui
