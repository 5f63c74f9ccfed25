#include "core/sheet.h"

#include <algorithm>
#include <array>
#include <span>

#include "core/readers.h"
#include "core/blanks.h"
#include "core/input_text.h"
#include "core/financial_words.h"
#include "core/holidays.h"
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
// How the 期间计算书 counts: the start day not counted, a period in months
// or years ending on the same day of the month (the month's last day when it
// has none), an end on a day off rolled over to the next working day.
constexpr std::array<std::string_view, 2> kPeriodBasis = {
    "《中华人民共和国民事诉讼法》第八十五条（期间开始的日不计算在期间内；期间届满的最后一日"
    "是法定休假日的，以法定休假日后的第一日为期间届满的日期）",
    "《中华人民共和国民法典》第二百零一条至第二百零三条（开始的当日不计入，自下一日开始计算；"
    "按照年、月计算期间的，到期月的对应日为期间的最后一日，没有对应日的，月末日为期间的最后一"
    "日；期间的最后一日是法定休假日的，以法定休假日结束的次日为期间的最后一日）",
};

// The rule the 违约金 page states in its explanation.
constexpr std::array<std::string_view, 2> kDamagesBasis = {
    "逾期违约金=债务*逾期期间*日利率或月利率或年利率",
    "年利率=12*月利率=360*日利率",
};
constexpr std::string_view kDamagesBenchmarkBasis =
    "以中国人民银行同期贷款基准利率，分段累加计算";

// A formula of the pages written for paper: × for *, and a long one broken
// after its first "=" with the right side indented on a line of its own.
void AddFormula(std::vector<std::string>& lines, std::string_view formula) {
  std::string text;
  for (const char c : formula) {
    if (c == '*') {
      text += "×";
    } else {
      text += c;
    }
  }
  constexpr std::size_t kLongFormulaBytes = 100;  // some 34 characters of Chinese
  const std::size_t equals = text.find('=');
  if (text.size() <= kLongFormulaBytes || equals == std::string::npos) {
    lines.push_back(std::move(text));
    return;
  }
  lines.push_back(text.substr(0, equals + 1));
  lines.push_back("    " + text.substr(equals + 1));
}

Sheet NewSheet(std::string_view title, DaySerial made) {
  Sheet sheet;
  sheet.title = title;
  sheet.made = ChineseDateText(made);
  sheet.remark = kSheetRemark;
  return sheet;
}

// A fee's figure, followed by the words when the page shows the fees in
// words (its own notation; the 大写 row follows in financial numerals).
SheetItem FeeItem(std::string label, Extended fee, bool words) {
  SheetItem item = MoneyItem(std::move(label), Money(fee));
  // The words name the fen of the figure, as the pages show them.
  if (words) item.value += "（" + MoneyText(fee, true) + "）";
  return item;
}

constexpr std::string_view kSegmentRoundingNote =
    "注：各段金额分别四舍五入至分；合计由各段未经四舍五入的金额相加，与各段之和可能相差一分。";

// The segments of a period-by-period result as a ruled table.
SheetTable SegmentTable(std::span<const PeriodSegment> segments, std::size_t after_line) {
  SheetTable table;
  table.after_line = after_line;
  table.columns = {"年利率", "起始日", "截止日", "期间", "金额(元)"};
  for (const PeriodSegment& seg : segments) {
    table.rows.push_back({std::string(seg.name) + " " + FormatMoney(seg.rate) + "%",
                          ChineseDateText(seg.from), ChineseDateText(seg.to), SpanText(seg.span),
                          seg.shown.Text()});
  }
  // The total adds the segments before rounding; a lone segment is the total.
  if (segments.size() > 1) table.note = kSegmentRoundingNote;
  return table;
}

// The report block by block: its lines as the page shows them, each segment
// block a table in its place.
void AddReport(Sheet& sheet, const Report& report) {
  for (const ReportBlock& block : report.blocks) {
    switch (block.kind) {
      case ReportBlock::Kind::kLine:
        sheet.report.push_back(block.line);
        break;
      case ReportBlock::Kind::kBlank:
        sheet.report.emplace_back();
        break;
      case ReportBlock::Kind::kSegments:
        sheet.tables.push_back(SegmentTable(block.segments, sheet.report.size()));
        break;
    }
  }
}

// The results of a report, each with its figure as the report writes it.
void AddReportResults(Sheet& sheet, const ReportValue& value) {
  for (const ReportFigure& result : value.results) {
    sheet.results.push_back(MoneyItem(result.label, result.shown));
  }
}

// The cents financial numerals name: a sum not below zero, below 10^12 yuan.
std::optional<Cents> NameableCents(std::optional<Cents> cents) {
  if (cents && *cents >= 0 && *cents < kFinancialWordsLimitCents) return cents;
  return std::nullopt;
}

void AddDates(Sheet& sheet, DaySerial start, DaySerial end) {
  sheet.inputs.push_back({"起算日", ChineseDateText(start)});
  sheet.inputs.push_back({"截止日", ChineseDateText(end)});
}

}  // namespace

SheetItem MoneyItem(std::string label, std::string text, Extended amount) {
  std::optional<Cents> cents;
  if (amount >= 0) cents = NameableCents(RoundedCents(amount));
  return {std::move(label), std::move(text), cents};
}

SheetItem MoneyItem(std::string label, const Money& figure) {
  return {std::move(label), figure.Text(), NameableCents(figure.cents())};
}

std::string UppercaseValue(Cents cents) {
  return "人民币" + FinancialWords(cents).value_or(std::string(kTooLargeText));
}

std::vector<SheetItem> CaseFieldItems(const CaseFields& fields) {
  std::vector<SheetItem> items;
  auto add = [&items](std::string_view label, std::string_view value) {
    value = Trimmed(value);
    if (!value.empty()) items.push_back({std::string(label), std::string(value)});
  };
  add("案号", fields.case_number);
  add("原告/申请人", fields.plaintiff);
  add("被告/被申请人", fields.defendant);
  add("法院", fields.court);
  return items;
}

std::optional<std::string> SheetTextError(std::string_view name, std::string_view text) {
  const auto too_long = [name] {
    return std::string(name) + "超过" + std::to_string(kCaseFieldMaxChars) + "个字符。";
  };
  // No character takes more than four bytes of UTF-8.
  if (text.size() > 4 * kCaseFieldMaxChars) return too_long();
  if (const std::optional<std::string> fault = SheetTextFault(text)) {
    return std::string(name) + *fault + "。";
  }
  std::size_t chars = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++chars;  // not a continuation byte
  }
  if (chars > kCaseFieldMaxChars) return too_long();
  return std::nullopt;
}

std::optional<std::string> CaseFieldsError(const CaseFields& fields) {
  const std::pair<std::string_view, const std::string*> named[] = {{"案号", &fields.case_number},
                                                                   {"原告", &fields.plaintiff},
                                                                   {"被告", &fields.defendant},
                                                                   {"法院", &fields.court}};
  for (const auto& [name, text] : named) {
    if (std::optional<std::string> error = SheetTextError(name, *text)) return error;
  }
  return std::nullopt;
}

std::string ChineseDateText(DaySerial date) {
  const CivilDate d = FromSerial(date);
  return texts::ChineseDate(d.year, d.month, d.day);
}

Sheet AcceptanceSheet(const AcceptanceSheetInput& in, DaySerial made) {
  Sheet sheet = NewSheet("诉讼费计算书", made);
  sheet.inputs.push_back(MoneyItem("标的金额(元)", in.amount_text, in.amount));
  sheet.inputs.push_back({"收费方式", in.half ? "减半" : "全额"});
  sheet.inputs.push_back({"起算基数", texts::FeeBasesCaption(in.divorce_base, in.personality_base)});
  sheet.results = {FeeItem("财产案件", in.property_fee, in.words),
                   FeeItem("离婚案件(涉及财产)", in.divorce_fee, in.words),
                   FeeItem("人格权侵权损害赔偿", in.personality_fee, in.words)};
  sheet.basis.push_back(std::string(kFeeRegulation) + "第十三条");
  if (in.half) sheet.basis.push_back(std::string(kFeeRegulation) + "第十六条");
  return sheet;
}

Sheet ApplicationSheet(const ApplicationSheetInput& in, DaySerial made) {
  Sheet sheet = NewSheet("申请费计算书", made);
  sheet.inputs.push_back(MoneyItem("标的金额(元)", in.amount_text, in.amount));
  sheet.results = {FeeItem("执行案件", in.enforcement_fee, in.words),
                   FeeItem("财产保全", in.preservation_fee, in.words),
                   FeeItem("支付令", in.payment_order_fee, in.words)};
  sheet.basis.push_back(std::string(kFeeRegulation) + "第十四条");
  return sheet;
}

Sheet DelayInterestSheet(const DelayInterestValue& value, DaySerial made) {
  Sheet sheet = NewSheet("迟延履行期间债务利息计算书", made);
  const Report report = DelayInterestReport(value);
  sheet.inputs.push_back(MoneyItem("债务金额(元)", value.amount_text, value.amount.value_or(-1)));
  AddDates(sheet, value.start, value.end);
  sheet.inputs.push_back({"迟延期间", SpanText(value.span)});
  AddReportResults(sheet, value);
  if (value.rule2014) {
    // Result 4 is the one that applies: first, and marked so.
    std::rotate(sheet.results.begin(), sheet.results.end() - 1, sheet.results.end());
    sheet.results.front().label += "（适用）";
  }
  AddReport(sheet, report);
  AddFormula(sheet.basis, kDelayInterestBasis[0]);
  sheet.basis.insert(sheet.basis.end(), kDelayInterestBasis.begin() + 1, kDelayInterestBasis.end());
  if (value.end > DelayRule2014Date()) {
    AddFormula(sheet.basis, texts::kDelayRule2014);
    sheet.basis.emplace_back(texts::kDelayRule2014Source);
  }
  return sheet;
}

Sheet DamagesSheet(const DamagesValue& value, DaySerial made) {
  Sheet sheet = NewSheet("违约金计算书", made);
  const Report report = DamagesReport(value);
  sheet.inputs.push_back(MoneyItem("债务金额(元)", value.amount_text, value.amount.value_or(-1)));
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
  // A publication due and missing: the figure may be out of date.
  if (value.missing_lpr) sheet.results.push_back({"提示", MissingLprText(*value.missing_lpr)});
  AddReport(sheet, report);
  for (const std::string_view formula : kDamagesBasis) AddFormula(sheet.basis, formula);
  if (value.option == DamagesOption::Benchmark) {
    sheet.basis.emplace_back(kDamagesBenchmarkBasis);
  } else if (value.option == DamagesOption::Lpr) {
    sheet.basis.push_back(std::string(texts::kLprRateRule) + "，分段累加计算");
    for (const LprSource& source : value.lpr_sources) sheet.basis.push_back(LprSourceLine(source));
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
  // Rows without a value are left out.
  auto add = [&sheet](std::string label, std::string_view value) {
    value = Trimmed(value);
    if (!value.empty()) sheet.results.push_back({std::move(label), std::string(value)});
  };
  add("星期", in.weekday);
  add("备注", in.note);
  for (const SheetItem& item : in.more_results) add(item.label, item.value);
  add("间隔", in.span_text);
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
  input.note = NoteText(deadline.notes.note);
  input.span_text = SpanText(deadline.span);
  // The roll-over with the sheet's dates: the day, its weekday, the holidays
  // it skipped.
  if (const std::optional<DaySerial> rolled_to = deadline.notes.rolled_to) {
    std::string text =
        ChineseDateText(*rolled_to) + " " + std::string(ChineseWeekdayName(*rolled_to));
    if (deadline.notes.rolled_to_make_up_day) text += " " + std::string(PlainNote(kWorkingDayNote));
    const std::string skipped = SkippedHolidaysText(deadline.notes);
    if (!skipped.empty()) text += "（" + skipped + "）";
    input.more_results.push_back({"顺延至", std::move(text)});
  }
  if (deadline.notes.uncovered_year) {
    input.more_results.push_back({"提示", UncoveredYearNote(deadline.notes)});
  }
  Sheet sheet = DeadlineSheet(input, made);
  if (const StatutoryPeriod* period = deadline.period()) {
    // The period named before the count it filled in, its article the basis.
    sheet.inputs.insert(sheet.inputs.begin() + 1, {"法定期间", PeriodTitle(*period)});
    sheet.basis.emplace_back(period->article);
  } else if (const std::string_view name = Trimmed(deadline.period_name()); !name.empty()) {
    sheet.inputs.insert(sheet.inputs.begin() + 1, {"期间名称", std::string(name)});
  }
  sheet.basis.insert(sheet.basis.end(), kPeriodBasis.begin(), kPeriodBasis.end());
  // The holiday arrangements the end date was checked against: those of its
  // year and of the day it rolled over to, where the built-in lists hold them.
  const int first_year = FromSerial(deadline.end).year;
  const int last_year = FromSerial(deadline.notes.rolled_to.value_or(deadline.end)).year;
  for (int year = first_year; year <= last_year; ++year) {
    if (year > HolidayCalendar::BuiltInNewestYear()) break;
    sheet.basis.push_back("《国务院办公厅关于" + std::to_string(year) + "年部分节假日安排的通知》");
  }
  return sheet;
}

Sheet SplitSheet(const FeeSplit& split, std::string_view fee_text, std::string_view amount_text,
                 DaySerial made) {
  Sheet sheet = NewSheet("诉讼费负担计算书", made);
  sheet.inputs.push_back(MoneyItem("诉讼费(元)", std::string(fee_text), split.fee()));
  sheet.inputs.push_back(MoneyItem("标的金额(元)", std::string(amount_text), split.amount()));
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    const std::string& row = split.row(i);
    sheet.inputs.push_back(MoneyItem("分项" + n + "金额(元)", row, ParseAmount(row).value_or(-1)));
  }
  for (int i = 0; i < FeeSplit::kRows; ++i) {
    const std::string n = std::to_string(i + 1);
    std::string label = "分项" + n + "负担诉讼费(元)";
    const std::optional<Money>& share = split.share_figure(i);
    sheet.results.push_back(share ? MoneyItem(std::move(label), *share)
                                  : SheetItem(std::move(label), split.share(i)));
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
  auto add_rows = [&](std::string_view name, const std::vector<SheetItem>& items) {
    if (items.empty()) return;
    SheetSection section{heading(name), {}};
    for (const SheetItem& item : items) {
      section.rows.push_back({item.label, item.value});
      if (item.cents)
        section.rows.push_back({std::string(kUppercaseLabel), UppercaseValue(*item.cents)});
    }
    sections.push_back(std::move(section));
  };
  add_rows("计算条件", sheet.inputs);
  add_rows("计算结果", sheet.results);
  if (!sheet.report.empty() || !sheet.tables.empty()) {
    sections.push_back({heading("计算过程"), {}, &sheet.report, &sheet.tables});
  }
  if (!sheet.basis.empty()) sections.push_back({heading("计算依据"), {}, &sheet.basis, nullptr});
  return sections;
}

namespace {

// The number of characters of a UTF-8 text, a Chinese one counting two (as
// wide as two Latin letters in a fixed-width font).
std::size_t TextWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xc0) == 0x80) continue;
    width += byte >= 0xe0 ? 2 : 1;
  }
  return width;
}

// A table as text: the columns aligned with blanks, the note under it.
void AppendTable(std::string& out, const SheetTable& table) {
  std::vector<std::size_t> widths(table.columns.size(), 0);
  auto measure = [&widths](const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
      widths[c] = std::max(widths[c], TextWidth(cells[c]));
    }
  };
  measure(table.columns);
  for (const auto& row : table.rows) measure(row);
  auto line = [&](const std::vector<std::string>& cells) {
    std::string text = "     ";
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
      if (c > 0) text += "  ";
      // The last column (the amount) aligned to the right, the others left.
      const std::string pad(widths[c] - TextWidth(cells[c]), ' ');
      text += c + 1 == widths.size() ? pad + cells[c] : cells[c] + pad;
    }
    while (text.ends_with(' ')) text.pop_back();
    out += text + "\n";
  };
  line(table.columns);
  for (const auto& row : table.rows) line(row);
  if (!table.note.empty()) out += "     " + table.note + "\n";
}

}  // namespace

std::string SheetPlainText(const Sheet& sheet) {
  std::string out = sheet.title + "\n";
  for (const SheetItem& item : CaseFieldItems(sheet.case_fields)) {
    out += item.label + "：" + item.value + "\n";
  }
  out += "制作日期：" + sheet.made + "\n";
  for (const SheetSection& section : SheetSections(sheet)) {
    out += "\n" + section.heading + "\n";
    if (section.has_rows()) {
      for (const auto& item : section.rows) out += item.label + "：" + item.value + "\n";
      continue;
    }
    auto table =
        section.tables ? section.tables->begin() : std::vector<SheetTable>::const_iterator();
    auto tables_before = [&](std::size_t line) {
      for (; section.tables && table != section.tables->end() && table->after_line <= line;
           ++table) {
        AppendTable(out, *table);
      }
    };
    for (std::size_t i = 0; i < section.lines->size(); ++i) {
      tables_before(i);
      out += (*section.lines)[i] + "\n";
    }
    tables_before(section.lines->size());
  }
  out += "\n" + sheet.remark + "\n";
  return out;
}

}  // namespace tallivo
