#pragma once
// Calculation sheets (计算书): one computation written out whole, to attach
// to a statement of claim or an enforcement application, print, or paste.
//
// A sheet is built from the figures a page or tallivo-calc has already
// computed (the fee values, a report's value, a deadline, the split model);
// the builders format
// and arrange, they never compute a result again. The PDF and the printed
// page are laid out from the same Sheet by src/sheet.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/cents.h"
#include "core/dates.h"
#include "core/deadline.h"
#include "core/precision.h"
#include "core/reports.h"
#include "core/split.h"

namespace tallivo {

struct SheetItem {
  SheetItem() = default;
  SheetItem(std::string label, std::string value, std::optional<Cents> cents = std::nullopt)
      : label(std::move(label)), value(std::move(value)), cents(cents) {}

  std::string label;
  std::string value;
  // A sum of money: the cents of the figure shown. The sheet writes its
  // financial numerals in a row of their own under it (大写 人民币…).
  std::optional<Cents> cents;
  friend bool operator==(const SheetItem&, const SheetItem&) = default;
};

// A money item: `text` as shown (an amount as typed), `amount` the sum it
// stands for (the cents of its figure, RoundedCents; none when the amount is
// negative or too large for financial numerals).
SheetItem MoneyItem(std::string label, std::string text, Extended amount);
// A figure of a value: its text, and its cents where financial numerals name
// them (not below zero, below 10^12 yuan).
SheetItem MoneyItem(std::string label, const Money& figure);

// The case a sheet belongs to, as the user gave it; every field is optional.
struct CaseFields {
  std::string case_number;  // 案号
  std::string plaintiff;    // 原告/申请人
  std::string defendant;    // 被告/被申请人
  std::string court;        // 法院
  friend bool operator==(const CaseFields&, const CaseFields&) = default;
};

// The fields given (not blank), each with its label, in the order a sheet
// shows them under its title.
std::vector<SheetItem> CaseFieldItems(const CaseFields& fields);

// A text of the user's on a sheet (a case field) is one line of at most this
// many characters.
inline constexpr std::size_t kCaseFieldMaxChars = 200;
// Why a text of the user's cannot go on a sheet under `name`, or nothing:
// longer than kCaseFieldMaxChars ("案号超过200个字符。", told by its length
// before its characters are looked at), or what SheetTextFault finds in it
// (core/input_text.h: "原告含有换行或控制字符。", "案号含有改变文字方向的控制字符
// （U+202E）。", "法院不是有效的UTF-8文本。").
std::optional<std::string> SheetTextError(std::string_view name, std::string_view text);
// The first of the case fields that cannot go on a sheet, or nothing. The
// names are those of the batch columns.
std::optional<std::string> CaseFieldsError(const CaseFields& fields);

// A ruled table in the report of a sheet: the segments of a period-by-period
// result (rate, from, to, span, amount), drawn after the report line
// `after_line` (0 = before the first), with a note under it.
struct SheetTable {
  std::size_t after_line = 0;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;
  std::string note;
  friend bool operator==(const SheetTable&, const SheetTable&) = default;
};

struct Sheet {
  std::string title;                  // "诉讼费计算书" …
  std::string made;                   // the date it was made, "2026年12月16日"
  CaseFields case_fields;             // shown under the title, those given
  std::vector<SheetItem> inputs;      // in the order of the page
  std::vector<SheetItem> results;     // each result with its figure
  std::vector<std::string> report;    // the page's report, line by line (may be empty)
  std::vector<SheetTable> tables;     // in the report, in the order of `after_line`
  std::vector<std::string> basis;     // the rules the page names (may be empty)
  std::string remark;                 // "计算结果仅供参考"
};

inline constexpr std::string_view kSheetRemark = "计算结果仅供参考";

// The body of a sheet in the order it is written: inputs (计算条件), results
// (计算结果), the report (计算过程, with its tables) and the basis (计算依据),
// numbered 一、二、… ; a section without content is left out. A section has
// either label and value rows (each money item followed by its 大写 row) or
// lines; the pointers refer into the sheet.
struct SheetSection {
  std::string heading;  // "一、计算条件"
  std::vector<SheetItem> rows;
  const std::vector<std::string>* lines = nullptr;
  const std::vector<SheetTable>* tables = nullptr;
  bool has_rows() const { return lines == nullptr; }
};
std::vector<SheetSection> SheetSections(const Sheet& sheet);

// The label of the row under a money item, and its value: "人民币" and the
// financial numerals.
inline constexpr std::string_view kUppercaseLabel = "大写";
std::string UppercaseValue(Cents cents);

// "2012年1月8日", the way a sheet writes a date.
std::string ChineseDateText(DaySerial date);

// 诉讼费计算书: the three acceptance fees as the page keeps them (already
// halved when `half`).
struct AcceptanceSheetInput {
  std::string amount_text;  // as typed
  double amount = 0;
  bool half = false;
  bool words = false;       // the page shows the fees in Chinese numerals
  int divorce_base = 50;
  int personality_base = 100;
  double property_fee = 0;
  double divorce_fee = 0;
  double personality_fee = 0;
};
Sheet AcceptanceSheet(const AcceptanceSheetInput& input, DaySerial made);

// 申请费计算书: the three application fees, never stored (extended values).
struct ApplicationSheetInput {
  std::string amount_text;
  double amount = 0;
  bool words = false;
  Extended enforcement_fee = 0;
  Extended preservation_fee = 0;
  Extended payment_order_fee = 0;
};
Sheet ApplicationSheet(const ApplicationSheetInput& input, DaySerial made);

// 迟延履行期间债务利息计算书 from a complete delay-interest value (stop None).
Sheet DelayInterestSheet(const DelayInterestValue& value, DaySerial made);

// 违约金计算书 from a complete damages value. The inputs name the rate option
// and the rate as the page shows it ("约定利率" 0.05%, "倍数" 1.5倍; none
// under the benchmark option); the basis names the period-by-period rule for
// the benchmark and the LPR options.
Sheet DamagesSheet(const DamagesValue& value, DaySerial made);

// 期间计算书: the date calculator's figures as the page shows them.
struct DeadlineSheetInput {
  DaySerial start = 0;
  // Forward: the period as typed ("15") with its unit ("日"); backward (an
  // end date picked): empty, and `days` is the result.
  std::string count_text;
  std::string unit = "日";
  DaySerial end = 0;
  std::string weekday;
  std::string note;       // the day note, "" / "假日 " / "放假公休调休" / "调为工作日"
  std::string span_text;  // "0年1个月0天"
  std::optional<int> days;  // backward: the whole days found
  std::vector<SheetItem> more_results;  // further lines of the page, in order
};
Sheet DeadlineSheet(const DeadlineSheetInput& input, DaySerial made);
// The same from the computed deadline: forward with its count, backward with
// the days; the roll-over (顺延至, possibly empty) and the uncovered year (提示)
// follow the day note.
Sheet DeadlineSheet(const Deadline& deadline, DaySerial made);

// 诉讼费负担计算书 from the split as the dialog shows it. `fee_text` and
// `amount_text` are the dialog's two labels.
Sheet SplitSheet(const FeeSplit& split, std::string_view fee_text, std::string_view amount_text,
                 DaySerial made);

// The sheet as plain text, line by line (what copy-whole puts on the
// clipboard), each line ending with "\n".
std::string SheetPlainText(const Sheet& sheet);

}  // namespace tallivo
