/*
 * Runs a modal form for two required fee bases and three optional local figures. Open fills the
 * edits, the bases from its caller and the figures from the fee-base file, then blocks in exec
 * until the form closes. The save button runs SaveFeeBases, which reads the edits, stops at the
 * first fault with a message, and only when all pass writes the file, emits feeBasesSaved and
 * accepts. Typed values live only in the edits until then, so going back leaves the file as it
 * was.
 */
#include "ui/dialogs/fee_base_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/readers.h"
#include "core/fee_kinds.h"
#include "core/fees.h"
#include "data/fee_bases.h"
#include "ui/messages.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// A decimal integer with an optional sign; blanks around it do no harm.
std::optional<int> ToInteger(const QString& text) {
  // The parser's reason is dropped here: callers get an empty optional and show their own message.
  return ParseInteger(text.trimmed().toStdString()).optional();
}

// "(50-300)", the range a base may take.
QString RangeText(int min, int max) { return QString("(%1-%2)").arg(min).arg(max); }

QPushButton* MakeButton(QWidget* parent, const char* caption, const char* name,
                        const QRect& geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  // A QPushButton in a QDialog is auto-default unless told otherwise, and Enter in an edit would
  // then press it.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FeeBaseDialog::FeeBaseDialog(QWidget* parent, data::IniFile& fee_base_file)
    : QDialog(parent), feeBaseFile_(fee_base_file) {
  setObjectName("Form2");
  setWindowTitle("起算基数设定");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The size is fixed because the children are placed by absolute coordinates and would not follow
  // a resize.
  setFixedSize(318, 379);
  setModal(true);
  setFont(SongFont(15));

  auto* group = new QGroupBox(this);
  group->setGeometry(12, 8, 294, 150);
  MakeLabel(group, "离婚案件", {24, 22, 100, 20});
  MakeLabel(group, RangeText(kMinDivorceBase, kMaxDivorceBase), {24, 44, 100, 20});
  divorceBaseEdit_ = new QLineEdit(QString::number(kDefaultDivorceBase), group);
  divorceBaseEdit_->setObjectName("divorceBaseEdit");
  divorceBaseEdit_->setGeometry(140, 28, 120, 28);
  MakeLabel(group, "人格权侵权", {24, 86, 110, 20});
  MakeLabel(group, RangeText(kMinPersonalityBase, kMaxPersonalityBase), {24, 108, 110, 20});
  personalityBaseEdit_ = new QLineEdit(QString::number(kDefaultPersonalityBase), group);
  personalityBaseEdit_->setObjectName("personalityBaseEdit");
  personalityBaseEdit_->setGeometry(140, 92, 120, 28);

  // The local figures, each under its kind's range; blank for none.
  auto* local = new QGroupBox("地方标准（空白为未设定）", this);
  local->setGeometry(12, 164, 294, 160);
  // Each row carries the address of a member pointer, so the loop can create the edit and store it
  // in the right member.
  const struct {
    const char* caption;
    LocalStandard standard;
    QLineEdit** edit;
    const char* name;
  } rows[] = {
      {"其他非财产案件", LocalStandard::kNonProperty, &nonPropertyFigureEdit_,
       "nonPropertyFigureEdit"},
      {"知识产权(无金额)", LocalStandard::kIp, &ipFigureEdit_, "ipFigureEdit"},
      {"管辖权异议", LocalStandard::kJurisdiction, &jurisdictionFigureEdit_,
       "jurisdictionFigureEdit"},
  };
  int y = 26;
  for (const auto& row : rows) {
    const FeeKindInfo& kind = LocalStandardKind(row.standard);
    MakeLabel(local, row.caption, {12, y - 2, 128, 20});
    // The kind's bounds are in fen and the edits take whole yuan: 5000 fen shows as 50.
    MakeLabel(
        local,
        RangeText(static_cast<int>(kind.low_fen / 100), static_cast<int>(kind.high_fen / 100)),
        {12, y + 18, 110, 20});
    *row.edit = new QLineEdit(local);
    (*row.edit)->setObjectName(row.name);
    (*row.edit)->setGeometry(140, y + 4, 120, 28);
    // The rows start at 26, 70 and 114; the last edit ends at 114 + 4 + 28 = 146, inside the
    // group's height of 160.
    y += 44;
  }
  saveButton_ = MakeButton(this, "确定修改", "saveButton", {24, 334, 110, 32});
  backButton_ = MakeButton(this, "返回", "backButton", {184, 334, 110, 32});

  // The personality-rights edit comes first in the tab order.
  setTabOrder(personalityBaseEdit_, divorceBaseEdit_);
  // Each call places its second widget right after its first, so the pairs must follow one another
  // as a chain.
  setTabOrder(divorceBaseEdit_, nonPropertyFigureEdit_);
  setTabOrder(nonPropertyFigureEdit_, ipFigureEdit_);
  setTabOrder(ipFigureEdit_, jurisdictionFigureEdit_);
  setTabOrder(jurisdictionFigureEdit_, saveButton_);
  setTabOrder(saveButton_, backButton_);

  ConnectGuarded(this, saveButton_, &QPushButton::clicked, &FeeBaseDialog::SaveFeeBases);
  ConnectGuarded(this, backButton_, &QPushButton::clicked, &QDialog::reject);
}

void FeeBaseDialog::Open(int divorce_base, int personality_base) {
  divorceBaseEdit_->setText(QString::number(divorce_base));
  personalityBaseEdit_->setText(QString::number(personality_base));
  // Read afresh at each opening, so figures typed and then abandoned last time do not come back.
  const LocalFeeFigures local = data::ReadFeeBases(feeBaseFile_).local;
  // An unset figure clears the edit instead of leaving the text of an earlier opening.
  const auto show = [](QLineEdit* edit, std::optional<int> figure) {
    edit->setText(figure ? QString::number(*figure) : QString());
  };
  show(nonPropertyFigureEdit_, local.non_property);
  show(ipFigureEdit_, local.ip);
  show(jurisdictionFigureEdit_, local.jurisdiction);
  exec();
}

void FeeBaseDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  personalityBaseEdit_->setFocus();
}

void FeeBaseDialog::SaveFeeBases() {
  // Blank bases are caught before parsing so that the message can name the empty field.
  const bool no_divorce = divorceBaseEdit_->text().trimmed().isEmpty();
  const bool no_personality = personalityBaseEdit_->text().trimmed().isEmpty();
  if (no_divorce || no_personality) {
    // Names the base that is missing; the dialog stays open for it.
    const QString missing = no_divorce && no_personality ? "离婚案件和人格权侵权案件"
                            : no_divorce                 ? "离婚案件"
                                                         : "人格权侵权案件";
    Messages::Current().ShowMessage(this, "请填写" + missing + "的收费基数。");
    return;
  }
  const auto divorce = ToInteger(divorceBaseEdit_->text());
  const auto personality = ToInteger(personalityBaseEdit_->text());
  if (!divorce || !personality) {
    Messages::Current().ShowMessage(this, FromUtf8(kFeeBaseNotInteger));
    return;
  }
  if (const std::string_view error = FeeBasesError(*divorce, *personality); !error.empty()) {
    Messages::Current().ShowMessage(this, FromUtf8(error));
    return;
  }
  // The local figures: blank is none; each within its range.
  LocalFeeFigures local;
  // Each entry refers to its member of local, so storing a parsed figure in the loop fills the
  // struct that is written below; a skipped blank leaves that member empty.
  const struct {
    QLineEdit* edit;
    LocalStandard standard;
    std::optional<int>& figure;
  } figures[] = {{nonPropertyFigureEdit_, LocalStandard::kNonProperty, local.non_property},
                 {ipFigureEdit_, LocalStandard::kIp, local.ip},
                 {jurisdictionFigureEdit_, LocalStandard::kJurisdiction, local.jurisdiction}};
  for (const auto& f : figures) {
    if (f.edit->text().trimmed().isEmpty()) continue;
    f.figure = ToInteger(f.edit->text());
    if (!f.figure) {
      Messages::Current().ShowMessage(this, FromUtf8(kFeeBaseNotInteger));
      return;
    }
    if (const std::string error = LocalFigureError(f.standard, *f.figure); !error.empty()) {
      Messages::Current().ShowMessage(this, FromUtf8(error));
      return;
    }
  }
  // One write of all the settings. A refused write raises IniWriteError:
  // the error box shows it and the dialog stays open.
  data::WriteFeeBases(feeBaseFile_, {*divorce, *personality, local});
  // Reached only if the write did not throw, so listeners hear only of bases that are in the file.
  emit feeBasesSaved(*divorce, *personality);
  accept();
}

}  // namespace tallivo::ui
