/*
 * Changes the lists of a data file as edits from text to text: the public edits read a numbered
 * list from the content, drop or add values, write the list back renumbered and bring the source
 * marks into line. EditDataFile alone touches the file, by running such an edit through its
 * Update. The import compares another file's entries with the tables in force, takes what differs,
 * and describes the changes in words for the user.
 */
#include "data/data_file_edits.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/blanks.h"
#include "core/money.h"
#include "core/texts.h"
#include "data/calculation_data.h"
#include "data/entry_marks.h"
#include "data/holidays.h"
#include "data/lpr_list.h"

namespace tallivo::data {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

// The values of a numbered list as they stand, keys 1 … num in order (a
// key that is not there left out), at most `max_count`.
std::vector<std::string> ListValues(std::string_view content, std::string_view section,
                                    std::int32_t max_count) {
  // A missing or negative `num` counts as 0 and one above the limit is cut to it, so a huge count
  // cannot ask for more than `max_count` values.
  const std::int32_t count =
      std::clamp(detail::IntegerIn(content, section, "num").value_or(0), 0, max_count);
  std::vector<std::string> values;
  for (auto& value : detail::NumberedValuesIn(content, section, count)) {
    // Gaps close here: keys 1 and 3 without a 2 become two values, which WithList writes back as 1
    // and 2.
    if (value) values.push_back(std::move(*value));
  }
  return values;
}

// The section as a numbered list of `values`.
std::string WithList(std::string_view content, std::string_view section,
                     const std::vector<std::string>& values, std::int32_t max_count) {
  if (values.size() > static_cast<std::size_t>(max_count)) {
    throw std::length_error("数据文件的" + std::string(section) + "列表已满（最多" +
                            std::to_string(max_count) + "项）");
  }
  Entries entries{{"num", std::to_string(values.size())}};
  for (std::size_t i = 0; i < values.size(); ++i) entries.emplace_back(std::to_string(i + 1), values[i]);
  return detail::WithEntries(content, section, entries);
}

// The day an entry starts with ("20261221,3.00,3.50", "20280101").
std::optional<DaySerial> EntryDay(std::string_view value) {
  // Without a comma `find` gives npos and `substr` takes the whole value, so a bare date works
  // too.
  return ParseCompactDate(Trimmed(value.substr(0, value.find(','))));
}

std::string EntryValue(const LprPublication& entry) {
  return FormatCompactDate(entry.date) + "," + FormatMoney(entry.one_year) + "," +
         FormatMoney(entry.over_five_years);
}

// The marks of a section with those of `drop` days gone and `add` in.
template <class Drop>
std::string WithMarks(std::string_view content, std::string_view section, Drop drop,
                      const Entries& add) {
  Entries marks;
  for (auto& mark : detail::EntriesIn(content, section, kMaxMarks)) {
    const std::optional<DaySerial> day = ParseCompactDate(mark.first);
    // A new mark wins over an old one with the same key text. `drop` is asked only about keys that
    // read as dates, so other marks stay.
    const bool replaced =
        std::any_of(add.begin(), add.end(), [&mark](const auto& a) { return a.first == mark.first; });
    if (!replaced && !(day && drop(*day))) marks.push_back(std::move(mark));
  }
  marks.insert(marks.end(), add.begin(), add.end());
  return detail::WithEntries(content, section, marks);
}

std::string DateText(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return texts::ChineseDate(d.year, d.month, d.day);
}

std::string Rates(const LprPublication& p) {
  return "一年期" + FormatMoney(p.one_year) + "%，五年期以上" + FormatMoney(p.over_five_years) + "%";
}

}  // namespace

void EditDataFile(IniFile& file, const std::function<std::string(std::string_view)>& edit) {
  try {
    // A failed write keeps its own error; another standard exception from the edit, such as the
    // length_error of a full list, becomes a FileWriteError with the path, so callers need one
    // handler for both.
    file.Update(edit);
  } catch (const FileWriteError&) {
    throw;
  } catch (const std::exception& e) {
    throw FileWriteError(file.path(), e.what());
  }
}

std::string WithLprEntry(std::string_view content, const LprPublication& entry,
                         EntrySource source) {
  std::vector<std::string> values = ListValues(content, kLprSection, kMaxLprEntries);
  // All values of this date go, duplicates included, and the new one is added at the end. A value
  // without a readable date gives nullopt, matches nothing and stays.
  std::erase_if(values, [&](const std::string& v) { return EntryDay(v) == entry.date; });
  values.push_back(EntryValue(entry));
  std::string out = WithList(content, kLprSection, values, kMaxLprEntries);
  const std::string key = FormatCompactDate(entry.date);
  const std::string_view word = SourceWord(source);
  // With no word for the source the old mark is still dropped, so it cannot describe the new
  // entry.
  return WithMarks(out, kLprSourceSection, [&](DaySerial d) { return d == entry.date; },
                   word.empty() ? Entries{} : Entries{{key, std::string(word)}});
}

std::optional<std::string> WithoutLprEntry(std::string_view content, DaySerial date) {
  std::vector<std::string> values = ListValues(content, kLprSection, kMaxLprEntries);
  const std::size_t before = values.size();
  std::erase_if(values, [&](const std::string& v) { return EntryDay(v) == date; });
  // Only the file's own entries count: a date found in the built-in publications alone gives
  // nullopt.
  if (values.size() == before) return std::nullopt;
  const std::string out = WithList(content, kLprSection, values, kMaxLprEntries);
  return WithMarks(out, kLprSourceSection, [&](DaySerial d) { return d == date; }, {});
}

std::string WithArrangement(std::string_view content, int year, const std::vector<ArrangedDay>& days) {
  const auto of_year = [year](DaySerial d) { return ArrangementYear(d) == year; };
  std::string out(content);
  // Both lists lose the year even when `days` has nothing for one of them, so a day that turned
  // from holiday to working does not stay in both. An empty `days` clears the year.
  for (const bool working : {false, true}) {
    const std::string_view section = working ? kWorkingDaySection : kHolidaySection;
    std::vector<std::string> values = ListValues(out, section, kMaxListedDays);
    std::erase_if(values, [&](const std::string& v) {
      const std::optional<DaySerial> day = EntryDay(v);
      return day && of_year(*day);
    });
    for (const ArrangedDay& day : days) {
      if (day.working == working) values.push_back(FormatCompactDate(day.day));
    }
    out = WithList(out, section, values, kMaxListedDays);
  }
  Entries marks;
  for (const ArrangedDay& day : days) {
    marks.emplace_back(FormatCompactDate(day.day),
                       HolidayMarkValue({day.day, EntrySource::kNotice, day.name}));
  }
  return WithMarks(out, kHolidaySourceSection, of_year, marks);
}

DataFileImport ImportDataFile(std::string_view content, std::string_view imported) {
  DataFileImport result;
  const std::vector<LprPublication> entries = LprEntriesIn(imported);
  const std::vector<DaySerial> off = ListedDaysIn(imported, kHolidaySection);
  const std::vector<DaySerial> working = ListedDaysIn(imported, kWorkingDaySection);
  if (entries.empty() && off.empty() && working.empty()) {
    result.problem = "文件中没有可读的LPR或节假日数据（[lpr]、[holiday]、[notholiday]）。";
    return result;
  }
  // Taken before any change and with the built-in tables included, so an entry that repeats a
  // built-in one is skipped.
  const CalculationData before = CalculationDataIn(content);
  std::string out(content);

  // The publications, the last entry of a date as the file has it.
  std::map<DaySerial, LprPublication> publications;
  // Assignment lets a later entry replace an earlier one of the same date, and the map puts the
  // changes in date order.
  for (const LprPublication& entry : entries) publications[entry.date] = entry;
  for (const auto& [date, entry] : publications) {
    const DaySerial day = date;
    const auto current = std::find_if(before.lpr().begin(), before.lpr().end(),
                                      [day](const LprPublication& p) { return p.date == day; });
    if (current != before.lpr().end() && *current == entry) continue;
    out = WithLprEntry(out, entry, EntrySource::kImportedFile);
    result.changes.push_back(
        current == before.lpr().end()
            ? "新增 LPR " + DateText(date) + "：" + Rates(entry)
            : "更正 LPR " + DateText(date) + "：" + Rates(*current) + " → " + Rates(entry));
  }

  // The days, where they change a day's note.
  std::map<DaySerial, std::string> names;
  for (const ListedDayMark& mark : HolidayMarksIn(imported)) names.emplace(mark.day, mark.name);
  Entries marks;
  std::vector<DaySerial> taken;
  for (const bool is_working : {false, true}) {
    const std::string_view section = is_working ? kWorkingDaySection : kHolidaySection;
    const std::string_view note = is_working ? kWorkingDayNote : kHolidayNote;
    std::vector<std::string> values = ListValues(out, section, kMaxListedDays);
    for (const DaySerial day : is_working ? working : off) {
      // `taken` spans both passes: a day listed twice is added once, and a day taken as a holiday
      // is not added again as a working day.
      if (before.holidays().Note(day) == note ||
          std::find(taken.begin(), taken.end(), day) != taken.end()) {
        continue;
      }
      taken.push_back(day);
      values.push_back(FormatCompactDate(day));
      const auto name = names.find(day);
      marks.emplace_back(FormatCompactDate(day),
                         HolidayMarkValue({day, EntrySource::kImportedFile,
                                           name == names.end() ? std::string() : name->second}));
    }
    out = WithList(out, section, values, kMaxListedDays);
  }
  // Drops no mark by its day; only marks whose key is imported again are replaced.
  out = WithMarks(out, kHolidaySourceSection, [](DaySerial) { return false; }, marks);
  const CalculationData after = CalculationDataIn(out);
  std::sort(taken.begin(), taken.end());
  // The days are reported from the tables read back out of the new content, so a day whose note is
  // the same in the end is not listed.
  for (const DaySerial day : taken) {
    const std::string_view now = after.holidays().Note(day);
    if (now == before.holidays().Note(day)) continue;
    result.changes.push_back(std::string(now == kWorkingDayNote ? "上班 " : "放假 ") + DateText(day) +
                             " " + std::string(ChineseWeekdayName(day)));
  }
  result.content = std::move(out);
  return result;
}

}  // namespace tallivo::data
