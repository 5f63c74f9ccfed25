#include "core/sheet.h"

#include <algorithm>
#include <array>

#include "core/blanks.h"
#include "core/money.h"
#include "core/rates.h"
#include "core/texts.h"

namespace tallivo {
namespace {

constexpr std::string_view kFeeRegulation = "《诉讼费用交纳办法》";

// The rule and the statutes the 迟延利息 page states in its explanation (the
// lines it wraps joined); the rule of 2014 follows for a period that ends
// after 2014-08-01, the periods it governs.
constexpr std::array<std::string_view, 3> kDelayInterestBasis = {
    "清偿的迟延履行期间债务利息=清偿的法律文书确定的金钱债务*同期贷款基准利率*2(倍)*迟延履行期间",
    texts::kCivilProcedureArticle,
    "《最高人民法院关于在执行工作中如何计算迟延履行期间的债务利息等问题的批复》",
};
// The rule the 违约金 page states in its explanation.
constexpr std::array<std::string_view, 2> kDamagesBasis = {
    "逾期违约金=债务*逾期期间*日利率或月利率或年利率",
    "年利率=12*月利率=360*日利率",
};
constexpr std::string_view kDamagesBenchmarkBasis =
    "以中国人民银行同期贷款基准利率，分段累加计算";

Sheet NewSheet(std::string_view title, DaySerial made) {
  Sheet sheet;
  sheet.title = title;
  sheet.made = ChineseDateText(made);
  sheet.remark = kSheetRemark;
  return sheet;
}

// A figure, followed by the words when the page shows the fees in words.
std::string FeeValue(Extended fee, bool words) {
  std::string value = FormatMoney(fee);
  // The words name the fen of the figure, as the pages show them.
  if (words) value += "（" + MoneyText(fee, true) + "）";
  return value;
}

// The report lines as they read on the page: a detail line carries its own
// line feeds (one before the first, one after each), which become line ends.
void AddReport(Sheet& sheet, const Report& report) {
  for (const std::string& line : report.lines) {
    std::string_view text = line;
    if (text.starts_with('\n')) text.remove_prefix(1);
    if (text.ends_with('\n')) text.remove_suffix(1);
    for (;;) {
      const auto feed = text.find('\n');
      sheet.report.emplace_back(text.substr(0, feed));
      if (feed == std::string_view::npos) break;
      text.remove_prefix(feed + 1);
    }
  }
}

// The results of a report, each with its figure as the report writes it.
void AddReportResults(Sheet& sheet, const ReportValue& value) {
  for (const ReportFigure& result : value.results) {
    sheet.results.push_back({result.label, FormatMoney(result.figure)});
  }
}

void AddAmount(Sheet& sheet, std::string_view label, std::string_view amount_text,
               std::string words) {
  sheet.inputs.push_back({std::string(label), std::string(amount_text)});
  sheet.inputs.push_back({"金额大写", std::move(words)});
}

void AddDates(Sheet& sheet, DaySerial start, DaySerial end) {
  sheet.inputs.push_back({"起算日", ChineseDateText(start)});
  sheet.inputs.push_back({"截止日", ChineseDateText(end)});
}

}  // namespace

std::string ChineseDateText(DaySerial date) {
  const CivilDate d = FromSerial(date);
  return texts::ChineseDate(d.year, d.month, d.day);
}

Sheet AcceptanceSheet(const AcceptanceSheetInput& in, DaySerial made) {
  Sheet sheet = NewSheet("诉讼费计算书", made);
  AddAmount(sheet, "标的金额(元)", in.amount_text, AmountToChinese(in.amount));
  sheet.inputs.push_back({"收费方式", in.half ? "减半" : "全额"});
  sheet.inputs.push_back({"起算基数", texts::FeeBasesCaption(in.divorce_base, in.personality_base)});
  sheet.results = {{"财产案件", FeeValue(in.property_fee, in.words)},
                   {"离婚案件(涉及财产)", FeeValue(in.divorce_fee, in.words)},
                   {"人格权侵权损害赔偿", FeeValue(in.personality_fee, in.words)}};
  sheet.basis.push_back(std::string(kFeeRegulation) + "第十三条");
  if (in.half) sheet.basis.push_back(std::string(kFeeRegulation) + "第十六条");
  return sheet;
}

Sheet ApplicationSheet(const ApplicationSheetInput& in, DaySerial made) {
  Sheet sheet = NewSheet("申请费计算书", made);
  AddAmount(sheet, "标的金额(元)", in.amount_text, AmountToChinese(in.amount));
  sheet.results = {{"执行案件", FeeValue(in.enforcement_fee, in.words)},
                   {"财产保全", FeeValue(in.preservation_fee, in.words)},
                   {"支付令", FeeValue(in.payment_order_fee, in.words)}};
  sheet.basis.push_back(std::string(kFeeRegulation) + "第十四条");
  return sheet;
}

Sheet DelayInterestSheet(const DelayInterestValue& value, DaySerial made) {
  Sheet sheet = NewSheet("迟延履行期间债务利息计算书", made);
  const Report report = DelayInterestReport(value);
  AddAmount(sheet, "债务金额(元)", value.amount_text, report.amount_words);
  AddDates(sheet, value.start, value.end);
  sheet.inputs.push_back({"迟延期间", SpanText(value.span)});
  AddReportResults(sheet, value);
  if (value.rule2014) {
    // Result 4 is the one that applies: first, and marked so.
    std::rotate(sheet.results.begin(), sheet.results.end() - 1, sheet.results.end());
    sheet.results.front().label += "（适用）";
  }
  AddReport(sheet, report);
  sheet.basis.assign(kDelayInterestBasis.begin(), kDelayInterestBasis.end());
  if (value.end > DelayRule2014Date()) {
    sheet.basis.emplace_back(texts::kDelayRule2014);
    sheet.basis.emplace_back(texts::kDelayRule2014Source);
  }
  return sheet;
}

Sheet DamagesSheet(const DamagesValue& value, DaySerial made) {
  Sheet sheet = NewSheet("违约金计算书", made);
  const Report report = DamagesReport(value);
  AddAmount(sheet, "债务金额(元)", value.amount_text, report.amount_words);
  AddDates(sheet, value.start, value.end);
  sheet.inputs.push_back({"逾期期间", SpanText(value.span)});
  sheet.inputs.push_back({"利率选项", std::string(DamagesOptionCaption(value.option))});
  switch (value.option) {
    case DamagesOption::Benchmark:
      break;
    case DamagesOption::Lpr:
      sheet.inputs.push_back({"倍数", value.rate_text + "倍"});
      break;
    default:
      sheet.inputs.push_back({"约定利率", value.rate_text + "%"});
      break;
  }
  AddReportResults(sheet, value);
  AddReport(sheet, report);
  sheet.basis.assign(kDamagesBasis.begin(), kDamagesBasis.end());
  if (value.option == DamagesOption::Benchmark) {
    sheet.basis.emplace_back(kDamagesBenchmarkBasis);
  } else if (value.option == DamagesOption::Lpr) {
    sheet.basis.push_back(std::string(texts::kLprRateRule) + "，分段累加计算");
  }
  return sheet;
}

Sheet DeadlineSheet(const DeadlineSheetInput& in, DaySerial made) {
  Sheet sheet = NewSheet("期间计算书", made);
  sheet.inputs.push_back({"起始日(从第二日起计)", ChineseDateText(in.start)});
  const bool forward = !in.days.has_value();
  if (forward) {
    if (in.unit == "日") {
      sheet.inputs.push_back({"间隔总天数", in.count_text});
    } else {
      sheet.inputs.push_back({"期间", in.count_text + (in.unit == "月" ? "个月" : in.unit)});
    }
    sheet.results.push_back({"截止日", ChineseDateText(in.end)});
  } else {
    sheet.inputs.push_back({"截止日", ChineseDateText(in.end)});
    sheet.results.push_back({"间隔总天数", std::to_string(*in.days)});
  }
  sheet.results.push_back({"星期", in.weekday});
  sheet.results.push_back({"备注", std::string(Trimmed(in.note))});
  sheet.results.insert(sheet.results.end(), in.more_results.begin(), in.more_results.end());
  sheet.results.push_back({"间隔", in.span_text});
  return sheet;
}

Sheet DeadlineSheet(const Deadline& deadline, DaySerial made) {
  DeadlineSheetInput input;
  input.start = deadline.start;
  input.end = deadline.end;
  if (deadline.count) {
    input.count_text = deadline.count->text;
    input.unit = std::string(kPeriodUnitNames[static_cast<int>(deadline.count->unit)]);
  } else {
    input.days = deadline.days();
  }
  input.weekday = std::string(deadline.notes.weekday);
  input.note = std::string(deadline.notes.note);
  input.span_text = SpanText(deadline.span);
  input.more_results.push_back({"顺延至", RollOverText(deadline.notes)});
  if (deadline.notes.uncovered_year) {
    input.more_results.push_back({"提示", UncoveredYearText(*deadline.notes.uncovered_year)});
  }
  Sheet sheet = DeadlineSheet(input, made);
  if (const StatutoryPeriod* period = deadline.period()) {
    // The period named before the count it filled in, its article the basis.
    sheet.inputs.insert(sheet.inputs.begin() + 1, {"法定期间", PeriodTitle(*period)});
    sheet.basis.emplace_back(period->article);
  }
  return sheet;
}

Sheet SplitSheet(const FeeSplit& split, std::string_view fee_text, std::string_view amount_text,
                 DaySerial made) {
  Sheet sheet = NewSheet("诉讼费负担计算书", made);
  sheet.inputs.push_back({"诉讼费(元)", std::string(fee_text)});
  AddAmount(sheet, "标的金额(元)", amount_text, AmountToChinese(split.amount()));
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    sheet.inputs.push_back({"分项" + n + "金额(元)", split.row(i)});
  }
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    sheet.results.push_back({"分项" + n + "负担诉讼费(元)", split.share(i)});
  }
  const std::string_view note = Trimmed(split.note());
  if (!note.empty()) sheet.results.push_back({"备注", std::string(note)});
  sheet.basis.push_back(std::string(kFeeRegulation) + "第二十九条");
  return sheet;
}

std::vector<SheetSection> SheetSections(const Sheet& sheet) {
  static constexpr std::array<std::string_view, 4> kNumbers = {"一", "二", "三", "四"};
  std::vector<SheetSection> sections;
  auto heading = [&sections](std::string_view name) {
    return std::string(kNumbers[sections.size()]) + "、" + std::string(name);
  };
  if (!sheet.inputs.empty()) sections.push_back({heading("计算条件"), &sheet.inputs, nullptr});
  if (!sheet.results.empty()) sections.push_back({heading("计算结果"), &sheet.results, nullptr});
  if (!sheet.report.empty()) sections.push_back({heading("计算过程"), nullptr, &sheet.report});
  if (!sheet.basis.empty()) sections.push_back({heading("计算依据"), nullptr, &sheet.basis});
  return sections;
}

std::string SheetPlainText(const Sheet& sheet) {
  std::string out = sheet.title + "\n制作日期：" + sheet.made + "\n";
  for (const SheetSection& section : SheetSections(sheet)) {
    out += "\n" + section.heading + "\n";
    if (section.items) {
      for (const auto& item : *section.items) out += item.label + "：" + item.value + "\n";
    } else {
      for (const auto& line : *section.lines) out += line + "\n";
    }
  }
  out += "\n" + sheet.remark + "\n";
  return out;
}

}  // namespace tallivo
