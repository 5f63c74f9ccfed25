/*
 * Writes a computed ledger out as the rows of a calculation sheet and works out no interest
 * itself. LedgerSheet takes the inputs from value.input, the totals from LedgerTotals and the
 * detail from value.rows and value.pieces, which RowLine and PieceLine turn into text. The order
 * of the pushes is the order of the rows. The value must come from a case that was not refused,
 * because 起息日 is read without a test.
 */
#include "core/ledger_sheet.h"

#include "core/publications.h"
#include "core/texts.h"

namespace tallivo {
namespace {

std::string Yuan(Cents cents) { return FormatCents(cents) + "元"; }

// A multiplier of 1.3 reads 一年期LPR的1.3倍. The return after the switch is reached only by a value
// outside the enumerators.
std::string InterestRule(const LedgerCase& in) {
  switch (in.interest) {
    case GeneralInterest::kNone:
      return "不计";
    case GeneralInterest::kFixedRate:
      return "年利率" + FormatDecimal(in.interest_rate) + "%";
    case GeneralInterest::kLpr:
      return "一年期LPR的" + FormatDecimal(in.interest_rate) + "倍";
  }
  return "";
}

// "2025-06-30 付款30000.00元：诉讼费用0.00元，…；尚欠合计71575.00元".
std::string RowLine(int n, const LedgerRow& r) {
  std::string line = "第" + std::to_string(n) + "笔 " + ChineseDateText(r.date) + " 付款" +
                     Yuan(r.amount) + "：抵诉讼费用" + Yuan(r.paid.costs) + "，一般债务利息" +
                     Yuan(r.paid.interest) + "，其他金钱债务" + Yuan(r.paid.other) + "，本金" +
                     Yuan(r.paid.principal) + "，加倍部分债务利息" + Yuan(r.paid.doubled);
  // Shown only when something was left over, so an ordinary payment has no 多付 part.
  if (r.overpaid > 0) line += "，多付" + Yuan(r.overpaid);
  return line + "；尚欠合计" + Yuan(r.after.Total());
}

// Only a general piece is divided by the days of the year, because its rate is annual and that of
// the doubled part is daily. A doubled piece on 10000.00 over 10 days gives 10000 × 0.000175 × 10
// = 17.50元.
std::string PieceLine(const LedgerPiece& p, const LedgerCase& in) {
  return std::string(p.kind == PieceKind::kGeneral ? "一般债务利息 " : "加倍部分债务利息 ") +
         ChineseDateText(p.from) + "至" + ChineseDateText(p.to) + "：" + FormatCents(p.base) + "×" +
         PieceRateText(p, in) + "×" + std::to_string(p.days) + "天" +
         (p.kind == PieceKind::kGeneral ? "÷" + std::to_string(in.days_in_year) : "") + "=" +
         Yuan(p.amount);
}

}  // namespace

Sheet LedgerSheet(const LedgerValue& value, DaySerial made) {
  const LedgerCase& in = value.input;
  Sheet sheet;
  sheet.title = "执行款计算书";
  sheet.made = ChineseDateText(made);
  sheet.remark = std::string(kSheetRemark);
  auto input = [&sheet](std::string label, std::string text) {
    sheet.inputs.push_back({std::move(label), std::move(text)});
  };
  // A sum of money carries its cents, so the sheet writes its 大写 row.
  auto money_input = [&sheet](std::string label, Cents cents, std::string_view note = {}) {
    sheet.inputs.push_back({std::move(label), Yuan(cents) + std::string(note), cents});
  };
  money_input("本金", in.principal);
  money_input("其他金钱债务", in.other);
  // The note is added to the text alone; the cents passed with it stay the plain amount.
  money_input("诉讼费用", in.costs, in.costs_in_base ? "" : "（不计入加倍部分基数）");
  money_input("已确定的一般债务利息", in.fixed_interest);
  input("一般债务利息", InterestRule(in));
  if (in.interest != GeneralInterest::kNone) {
    // The dereference relies on LedgerCaseError refusing a rule without 起息日.
    input("起息日", ChineseDateText(*in.interest_from));
    input("计息天数", "一年按" + std::to_string(in.days_in_year) + "天");
  }
  input("迟延履行起算日", ChineseDateText(in.delay_from));
  input("计算至", ChineseDateText(in.until));
  for (const LedgerExclusion& e : in.exclusions) {
    input("不计加倍部分期间", ChineseDateText(e.from) + "至" + ChineseDateText(e.to));
  }
  input("清偿顺序",
        in.order == CreditOrder::kLegal
            ? "诉讼费用、一般债务利息、其他金钱债务、本金，再抵加倍部分债务利息"
            : "本金优先：本金、其他金钱债务、一般债务利息、诉讼费用，再抵加倍部分债务利息");
  input("清偿当日",
        in.count_payment_day ? "按原欠款计息（自次日起按清偿后余额计）" : "按清偿后余额计息");
  // Each total goes in as text and as cents, like the money inputs; the warnings after them are
  // text only.
  for (const LedgerTotal& t : LedgerTotals(value)) {
    sheet.results.push_back({std::string(t.name), Yuan(t.figure), t.figure});
  }
  for (const std::string& warning : value.warnings) sheet.results.push_back({"提示", warning});
  sheet.report.push_back("清偿明细：");
  if (value.rows.empty()) sheet.report.push_back("无付款");
  int n = 0;
  // The number is raised before use, so the first payment is 第1笔, and it follows the crediting
  // order of value.rows.
  for (const LedgerRow& r : value.rows) sheet.report.push_back(RowLine(++n, r));
  sheet.report.push_back("计息明细：");
  if (value.pieces.empty()) sheet.report.push_back("无");
  for (const LedgerPiece& p : value.pieces) sheet.report.push_back(PieceLine(p, in));
  sheet.basis = {std::string(texts::kCivilProcedureArticle),
                 "《最高人民法院关于执行程序中计算迟延履行期间的债务利息适用法律若干问题的解释》"
                 "（法释〔2014〕8号）",
                 "《中华人民共和国民法典》第五百六十一条", std::string(texts::kDelayRule2014)};
  // Only publications that did not come built in are in this list, so the built-in ones add no
  // line to the basis.
  for (const LprSource& source : value.lpr_sources) sheet.basis.push_back(LprSourceLine(source));
  return sheet;
}

}  // namespace tallivo
