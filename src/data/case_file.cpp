/*
 * Turns a ledger case into JSON text and back. Reading goes from the raw bytes to the JSON
 * structure, then field by field, and ends with a check of the case as a whole; the first fault
 * reported stops it. The helpers throw a private Fault that carries only the reason, and the two
 * public readers catch it and put the fitting opening before it. Writing builds the same fields
 * from the case and hands the text to the file replacement in one piece.
 */
#include "data/case_file.h"

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "core/input_text.h"
#include "core/readers.h"
#include "data/ini_file.h"
#include "data/replace_file.h"
#include "data/utf8_path.h"

namespace tallivo::data {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kFormat = "tallivo-ledger";
constexpr int kVersion = 1;

// What is wrong with a case file's text; its message follows "案件文件有误："
// or "案件文件 FILE 有误：".
struct Fault {
  std::string what;
};

// Fault is no std::exception, so a handler for those would not catch it: a caller of ParseCase has
// to catch Fault itself.
[[noreturn]] void Fail(const std::string& what) { throw Fault{what}; }

// The object's keys must all be known.
void OnlyKeys(const Json& object, std::string_view where, const std::set<std::string>& known) {
  // This test also guards the lookups that follow: callers run OnlyKeys on a value before they
  // read its fields.
  if (!object.is_object()) Fail(Quoted(where) + "应为对象。");
  for (const auto& item : object.items()) {
    if (!known.count(item.key())) Fail("未知字段" + Quoted(item.key()) + "。");
  }
}

// Returns a reference into `object`, not a copy, so it is valid only while the parsed document
// lives.
const std::string& Text(const Json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end()) Fail("缺少字段" + Quoted(key) + "。");
  if (!it->is_string()) Fail("字段" + Quoted(key) + "应为文本。");
  return it->get_ref<const std::string&>();
}

// The value a field's text reads as, or the reader's message under the
// field's name.
template <class T>
T Read(const Reading<T>& reading, const std::string& key) {
  if (!reading) Fail("字段" + Quoted(key) + "：" + reading.message());
  return *reading;
}

// A sum of the case (a debt), or a payment's.
Cents Amount(const Json& object, const std::string& key, bool optional = false,
             Quantity quantity = Quantity::kDebt) {
  // Only absence gives 0; a field that is present but wrong fails even when it is optional.
  if (optional && !object.contains(key)) return 0;
  return Read(ParseCents(Text(object, key), quantity), key);
}

DaySerial Date(const Json& object, const std::string& key) {
  return Read(ParseDay(Text(object, key)), key);
}

bool Flag(const Json& object, const std::string& key) {
  const auto it = object.find(key);
  if (it == object.end()) return false;
  if (!it->is_boolean()) Fail("字段" + Quoted(key) + "应为true或false。");
  return it->get<bool>();
}

const Json& List(const Json& object, const std::string& key) {
  // Static, because the function returns a reference: a caller can loop over it when the field is
  // absent.
  static const Json kEmpty = Json::array();
  const auto it = object.find(key);
  if (it == object.end()) return kEmpty;
  if (!it->is_array()) Fail("字段" + Quoted(key) + "应为列表。");
  return *it;
}

void ReadInterest(const Json& root, LedgerCase& c) {
  if (!root.contains("interest")) return;
  const Json& interest = root.at("interest");
  OnlyKeys(interest, "interest", {"rule", "rate", "from", "days_in_year"});
  const std::string& rule = Text(interest, "rule");
  if (rule != "none" && rule != "rate" && rule != "lpr") Fail("字段“rule”应为none、rate或lpr。");
  c.interest = rule == "none"   ? GeneralInterest::kNone
               : rule == "rate" ? GeneralInterest::kFixedRate
                                : GeneralInterest::kLpr;
  // "rate" and "from" belong to the rules; under "none" they are read all
  // the same when given, so that no field of the file goes unchecked.
  const bool rule_given = c.interest != GeneralInterest::kNone;
  if (rule_given || interest.contains("rate")) {
    // Under "lpr" the field holds a multiplier, not a percentage, so it is read as another
    // quantity; under "none" it is checked as a rate and then dropped.
    const Decimal rate = Read(ParseDecimal(Text(interest, "rate"), c.interest == GeneralInterest::kLpr
                                                                       ? Quantity::kMultiplier
                                                                       : Quantity::kRate),
                              "rate");
    if (rule_given) c.interest_rate = rate;
  }
  if (rule_given || interest.contains("from")) {
    const DaySerial from = Date(interest, "from");
    if (rule_given) c.interest_from = from;
  }
  if (interest.contains("days_in_year")) {
    const Json& days = interest.at("days_in_year");
    // The integer test comes first, so `get` runs only on an integer: 360.0 and "360" are refused.
    // Without the field the case keeps the value it had.
    if (!days.is_number_integer() ||
        (days.get<long long>() != 360 && days.get<long long>() != 365)) {
      Fail("字段“days_in_year”应为360或365。");
    }
    c.days_in_year = static_cast<int>(days.get<long long>());
  }
}

}  // namespace

std::string CaseJson(const LedgerCase& c) {
  // Amounts and dates go out as text and flags as JSON booleans, the forms that Text and Flag
  // accept on reading.
  Json root = Json::object();
  root["format"] = kFormat;
  root["version"] = kVersion;
  root["principal"] = FormatCents(c.principal);
  root["other"] = FormatCents(c.other);
  root["costs"] = FormatCents(c.costs);
  root["costs_in_base"] = c.costs_in_base;
  root["fixed_interest"] = FormatCents(c.fixed_interest);
  Json interest = Json::object();
  interest["rule"] = c.interest == GeneralInterest::kNone        ? "none"
                     : c.interest == GeneralInterest::kFixedRate ? "rate"
                                                                 : "lpr";
  // Under "none" the stored rate and start day are left out, so they do not survive a save and a
  // reload.
  if (c.interest != GeneralInterest::kNone) {
    interest["rate"] = FormatDecimal(c.interest_rate);
    if (c.interest_from) interest["from"] = FormatIsoDate(*c.interest_from);
  }
  interest["days_in_year"] = c.days_in_year;
  root["interest"] = interest;
  root["delay_from"] = FormatIsoDate(c.delay_from);
  root["until"] = FormatIsoDate(c.until);
  Json payments = Json::array();
  for (const LedgerPayment& p : c.payments) {
    payments.push_back({{"date", FormatIsoDate(p.date)}, {"amount", FormatCents(p.amount)}});
  }
  root["payments"] = payments;
  Json exclusions = Json::array();
  for (const LedgerExclusion& e : c.exclusions) {
    exclusions.push_back({{"from", FormatIsoDate(e.from)}, {"to", FormatIsoDate(e.to)}});
  }
  root["exclusions"] = exclusions;
  root["order"] = c.order == CreditOrder::kLegal ? "legal" : "principal-first";
  root["count_payment_day"] = c.count_payment_day;
  return root.dump(2) + "\n";
}

namespace {

CaseFileContent ParseCase(std::string_view text, DaySerial today) {
  // Counted in bytes before any parsing; text that comes through ParseCaseJson has not passed the
  // file reader's limit.
  if (text.size() > kMaxCaseFileBytes) Fail("文件大于1 MiB。");
  // The parser takes a NUL for the end of its input, whatever follows it:
  // no JSON text holds one (a string writes it as \u0000).
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    Fail("不是有效的JSON：第" + std::to_string(nul + 1) + "个字节是空字符（\\x00）。");
  }
  // A key given twice in one object would silently keep its last value:
  // the first such key, at any depth, refuses the file.
  std::vector<std::set<std::string>> keys;  // those of each object open
  std::optional<std::string> repeated;
  // One set for each open object, the innermost last. In {"a":{"b":1},"b":2} the two b fall into
  // different sets and pass; a second b beside the first fails its insert and is remembered. The
  // callback returns true throughout, so it drops no value from the document.
  const Json::parser_callback_t check_keys = [&keys, &repeated](int, Json::parse_event_t event,
                                                               Json& parsed) {
    if (event == Json::parse_event_t::object_start) {
      keys.emplace_back();
    } else if (event == Json::parse_event_t::object_end) {
      keys.pop_back();
    } else if (event == Json::parse_event_t::key && !repeated && !keys.empty() &&
               !keys.back().insert(parsed.get<std::string>()).second) {
      repeated = parsed.get<std::string>();
    }
    return true;
  };
  // The last argument turns parse exceptions off: broken text gives a discarded value, which is
  // tested before `repeated`, so a syntax error is reported ahead of a double key.
  const Json root = Json::parse(text, check_keys, false);
  if (root.is_discarded()) Fail("不是有效的JSON。");
  if (repeated) Fail("字段" + Quoted(*repeated) + "出现了不止一次。");
  OnlyKeys(
      root, "",
      {"format", "version", "principal", "other", "costs", "costs_in_base", "fixed_interest",
       "interest", "delay_from", "until", "payments", "exclusions", "order", "count_payment_day"});
  // A value of another type compares unequal, so a number here is refused like a wrong name.
  if (!root.contains("format") || root.at("format") != std::string(kFormat))
    Fail("不是执行款案件文件。");
  if (!root.contains("version") || root.at("version") != kVersion) Fail("版本不受支持。");
  CaseFileContent content;
  LedgerCase& c = content.ledger;
  c.principal = Amount(root, "principal");
  c.other = Amount(root, "other", true);
  c.costs = Amount(root, "costs", true);
  // This flag is true when absent, whereas Flag alone would give false.
  c.costs_in_base = !root.contains("costs_in_base") || Flag(root, "costs_in_base");
  c.fixed_interest = Amount(root, "fixed_interest", true);
  ReadInterest(root, c);
  c.delay_from = Date(root, "delay_from");
  // Tells the caller whether the end date came from the file or is `today`.
  content.has_until = root.contains("until");
  c.until = content.has_until ? Date(root, "until") : today;
  for (const Json& p : List(root, "payments")) {
    OnlyKeys(p, "payments", {"date", "amount"});
    c.payments.push_back({Date(p, "date"), Amount(p, "amount", false, Quantity::kPayment)});
  }
  for (const Json& e : List(root, "exclusions")) {
    OnlyKeys(e, "exclusions", {"from", "to"});
    c.exclusions.push_back({Date(e, "from"), Date(e, "to")});
  }
  if (root.contains("order")) {
    const std::string& order = Text(root, "order");
    if (order != "legal" && order != "principal-first") {
      Fail("字段“order”应为legal或principal-first。");
    }
    c.order = order == "legal" ? CreditOrder::kLegal : CreditOrder::kPrincipalFirst;
  }
  c.count_payment_day = Flag(root, "count_payment_day");
  // Comes last, as it judges the fields together and needs all of them set.
  const std::string error = LedgerCaseError(c);
  if (!error.empty()) Fail(error);
  return content;
}

}  // namespace

CaseFileContent ParseCaseJson(std::string_view text, DaySerial today) {
  try {
    return ParseCase(text, today);
  } catch (const Fault& fault) {
    throw CaseFileError("案件文件有误：" + fault.what);
  }
}

CaseFileContent ReadCaseFile(const std::filesystem::path& path, DaySerial today) {
  // A regular file within the limit, read without waiting on a pipe.
  const FileContent file = ReadWholeFile(path);
  if (file.refusal != ReadRefusal::kNone) {
    // The openings differ: here the file could not be read, below it was read but its content is
    // wrong.
    throw CaseFileError("无法读取案件文件 " + Utf8Text(path) + "：" + ReadProblemText(file));
  }
  try {
    return ParseCase(file.text, today);
  } catch (const Fault& fault) {
    throw CaseFileError("案件文件 " + Utf8Text(path) + " 有误：" + fault.what);
  }
}

void SaveCaseFile(const std::filesystem::path& path, const LedgerCase& ledger) {
  ReplaceFile(path, CaseJson(ledger));
}

}  // namespace tallivo::data
