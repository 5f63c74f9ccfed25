/*
 * Puts a fee that is already computed into words: explanatory lines from KindFeeNotes, and a sheet
 * from KindFeeSheet, which takes those lines as its report. No fee is calculated here, so figures
 * and flags come straight from the KindFee. Both functions dereference its info pointer, which is
 * null in a default KindFee and has to be set beforehand.
 */
#include "core/fee_kind_sheet.h"

namespace tallivo {
namespace {

constexpr std::string_view kFeeRegulation = "《诉讼费用交纳办法》";

}  // namespace

std::vector<std::string> KindFeeNotes(const KindFee& fee) {
  const FeeKindInfo& info = *fee.info;
  std::vector<std::string> notes;
  // The legal range is quoted from the kind, not from the fee, so halving leaves it alone: a local
  // figure of 80 halved is 40.00 beside a range of 50.00至100.00.
  if (fee.local) {
    notes.push_back("按地方标准，法定幅度" + PerCaseText(info) + "元");
  } else if (fee.IsRange()) {
    notes.push_back(info.local != LocalStandard::kNone ? "每件按幅度交纳，地方标准未设定"
                                                       : "每件按幅度交纳，由人民法院在幅度内确定");
  }
  if (info.kind == FeeKind::kIp && fee.of_amount) {
    notes.push_back("有争议金额，按照财产案件的标准交纳");
  }
  if (info.amount == FeeAmountUse::kOptional && fee.of_amount) {
    notes.push_back("没有金额时每件交纳" + PerCaseText(info) + "元");
  }
  if (info.kind == FeeKind::kBankruptcy) {
    notes.push_back(fee.capped ? "按照财产案件受理费标准减半超过30万元，按最高额交纳"
                               : "按照财产案件受理费标准减半交纳，最高不超过30万元");
  }
  if (fee.half) notes.push_back("减半交纳");
  return notes;
}

Sheet KindFeeSheet(const KindFeeSheetInput& in, DaySerial made) {
  const FeeKindInfo& info = *in.fee.info;
  Sheet sheet;
  sheet.title = info.application ? "申请费计算书" : "诉讼费计算书";
  sheet.made = ChineseDateText(made);
  sheet.remark = kSheetRemark;
  sheet.inputs.push_back({"案件类别", std::string(info.name)});
  if (in.amount) {
    sheet.inputs.push_back(MoneyItem("标的金额(元)", in.amount_text, *in.amount));
  }
  // ComputeKindFee refuses to halve an application fee, so the row would say nothing there.
  if (!info.application) sheet.inputs.push_back({"收费方式", in.fee.half ? "减半" : "全额"});
  if (in.fee.local) sheet.inputs.push_back({"收费标准", "地方标准"});
  // A figure carries its cents for the 大写 row; a range has no one sum.
  std::string fee_label = std::string(FeeClassName(info)) + "(元)";
  if (in.fee.IsRange()) {
    sheet.results.push_back({std::move(fee_label), KindFeeText(in.fee)});
  } else {
    // Low stands for the whole fee here, since IsRange has just ruled out a different high.
    sheet.results.push_back(MoneyItem(std::move(fee_label), in.fee.low));
  }
  sheet.report = KindFeeNotes(in.fee);
  const std::string regulation(kFeeRegulation);
  sheet.basis.push_back(regulation + std::string(info.article));
  if (in.fee.local) sheet.basis.push_back(regulation + "第十三条第二款");
  if (in.fee.half) sheet.basis.push_back(regulation + "第十五条、第十六条、第十八条");
  return sheet;
}

}  // namespace tallivo
