/*
 * Reads the text of a holiday notice into days off and working days, then applies them to an
 * existing arrangement and lists what changed. ReadNotice normalizes each line, gathers lines into
 * numbered items and hands each to ReadItem, where an ItemReader splits it into sentences and
 * clauses and matches their wording against fixed forms. Contradictions go to faults, and dated
 * text of no known form goes to unread. ArrangementAfterNotice takes the finished reading, and
 * ArrangementChanges compares two arrangements. Holiday names must be in canonical form
 * throughout, since days are matched to holidays by equal names.
 */
#include "core/notice.h"

#include <algorithm>
#include <array>
#include <map>

#include "core/blanks.h"
#include "core/input_text.h"

namespace tallivo {
namespace {

// ---------------------------------------------------------------------------
// Text

// The code point at `at` and its length in bytes; a byte that starts no
// UTF-8 sequence is itself (a code point above 0x10FFFF is none).
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t at) {
  // The cast matters where char is signed: the shifts and comparisons below need values from 0 to
  // 255.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(at);
  std::size_t length = first < 0x80 ? 1 : (first >> 5) == 0x6 ? 2 : (first >> 4) == 0xE ? 3
                                          : (first >> 3) == 0x1E ? 4 : 0;
  // A bad or cut sequence reports a length of 1, so a caller that advances by the length always
  // moves on.
  if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
  // The shift leaves the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
  // for four. Each following byte then adds six bits.
  char32_t point = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  return {point, length};
}

// A line as the reader takes it: blanks (also the ideographic space and
// no-break space) removed, full-width digits as digits, the ASCII brackets,
// comma, colon and semicolon of copied pages as the notices' full-width
// ones, every dash or tilde between dates as 至.
std::string Normalized(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t at = 0; at < line.size();) {
    const auto [point, length] = CodePointAt(line, at);
    const std::string_view raw = line.substr(at, length);
    at += length;
    switch (point) {
      case U' ': case U'\t': case U'\r': case 0x3000: case 0xA0: case 0xFEFF:
        continue;
      case U'(': out += "（"; continue;
      case U')': out += "）"; continue;
      case U',': out += "，"; continue;
      case U':': out += "："; continue;
      case U';': out += "；"; continue;
      case U'-': case U'~': case 0x2013: case 0x2014: case 0x2015: case 0x2212: case 0xFF0D:
      case 0xFF5E: case 0x301C:
        // "——" is one dash.
        if (!out.ends_with("至")) out += "至";
        continue;
      default:
        break;
    }
    if (point >= 0xFF10 && point <= 0xFF19) {
      // The digit readers further down know only ASCII digits, so a full-width date would
      // otherwise not be seen.
      out += static_cast<char>('0' + (point - 0xFF10));
    } else {
      out += raw;
    }
  }
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The pieces of `text` between the separators, brackets kept whole.
std::vector<std::string> SplitOutsideBrackets(std::string_view text,
                                              std::initializer_list<std::string_view> separators) {
  // Starts with one empty piece, so back() below is valid before any separator has been met.
  std::vector<std::string> pieces(1);
  int depth = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (text.substr(at).starts_with("（")) ++depth;
    // A closing bracket without an opening one is ignored, so the depth never goes below zero. An
    // opening bracket that is never closed keeps the rest of the text in one piece.
    if (text.substr(at).starts_with("）") && depth > 0) --depth;
    bool split = false;
    if (depth == 0) {
      for (const std::string_view separator : separators) {
        if (text.substr(at).starts_with(separator)) {
          at += separator.size();
          split = true;
          break;
        }
      }
    }
    if (split) {
      pieces.emplace_back();
      continue;
    }
    // Moving on by whole code points means a separator is compared only at the start of a
    // character.
    const std::size_t length = CodePointAt(text, at).second;
    pieces.back() += text.substr(at, length);
    at += length;
  }
  // Drops the empty piece that a final 。 or two separators in a row leave.
  std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
  return pieces;
}

// ---------------------------------------------------------------------------
// Dates in a clause

// A date as written: what it names of year, month and day, and the note in
// brackets after it.
struct WrittenDate {
  // Year and month stay empty when not written, as in the 7日 of 10月1日至7日; ItemReader::Days fills
  // them in from the dates before.
  std::optional<int> year;
  std::optional<int> month;
  int day = 0;
  std::string note;
  std::string text;  // as written, note included
};

// A clause as dates and the text between them: pieces[0] before the first
// date, pieces[i] between date i-1 and date i, pieces.back() after the last.
struct Clause {
  // There is always one piece more than there are dates, with empty strings where nothing stands
  // between them. The form tests in ReadClauseText index the pieces by this rule.
  std::vector<WrittenDate> dates;
  std::vector<std::string> pieces;
};

// Digits at `at` (at most nine), their value and count.
std::pair<long, std::size_t> DigitsAt(std::string_view text, std::size_t at) {
  long value = 0;
  std::size_t count = 0;
  // Nine digits at most keep the value below 2^31, so it fits a long of 32 bits.
  while (at + count < text.size() && IsDigit(text[at + count]) && count < 9) {
    value = value * 10 + (text[at + count] - '0');
    ++count;
  }
  return {value, count};
}

// A date "[YYYY年][M月]D日" at `at`, and where it ends; none when the
// digits there start none.
std::optional<std::pair<WrittenDate, std::size_t>> DateAt(std::string_view text, std::size_t at) {
  WrittenDate date;
  std::size_t pos = at;
  auto [value, count] = DigitsAt(text, pos);
  if (count == 0) return std::nullopt;
  // Only four digits before 年 make a year. In 2027年元旦 no digit follows, so the text is no date and
  // stays in the surrounding piece.
  if (count == 4 && text.substr(pos + count).starts_with("年")) {
    date.year = static_cast<int>(value);
    pos += count + std::string_view("年").size();
    std::tie(value, count) = DigitsAt(text, pos);
    if (count == 0) return std::nullopt;
  }
  if (count <= 2 && text.substr(pos + count).starts_with("月")) {
    date.month = static_cast<int>(value);
    pos += count + std::string_view("月").size();
    std::tie(value, count) = DigitsAt(text, pos);
    if (count == 0) return std::nullopt;
  }
  // Refuses numbers of three or more digits and numbers without 日, such as the 9 of 共9天. Whether
  // the day exists is checked later, in ItemReader::Days.
  if (count > 2 || !text.substr(pos + count).starts_with("日")) return std::nullopt;
  date.day = static_cast<int>(value);
  pos += count + std::string_view("日").size();
  if (text.substr(pos).starts_with("（")) {
    const std::size_t close = text.find("）", pos);
    // Without a closing bracket the date ends at 日, and the bracket stays in the text after it.
    if (close != std::string_view::npos) {
      const std::size_t open_length = std::string_view("（").size();
      date.note = std::string(text.substr(pos + open_length, close - pos - open_length));
      pos = close + std::string_view("）").size();
    }
  }
  date.text = std::string(text.substr(at, pos - at));
  return std::make_pair(std::move(date), pos);
}

// Splits a text in one pass. 10月1日（周四）至7日放假 gives two dates and the pieces "", 至 and 放假.
Clause ReadClause(std::string_view text) {
  Clause clause;
  clause.pieces.emplace_back();
  for (std::size_t at = 0; at < text.size();) {
    // A date starts at digits that follow no digit.
    if (IsDigit(text[at]) && (at == 0 || !IsDigit(text[at - 1]))) {
      // The test for a preceding digit keeps the tail of a longer number from being read: without
      // it 12345日 would give the date 45日. When DateAt finds nothing, only one character is
      // passed, so a date later in the text is still found.
      if (auto found = DateAt(text, at)) {
        clause.dates.push_back(std::move(found->first));
        clause.pieces.emplace_back();
        at = found->second;
        continue;
      }
    }
    const std::size_t length = CodePointAt(text, at).second;
    clause.pieces.back() += text.substr(at, length);
    at += length;
  }
  return clause;
}

bool HasDate(std::string_view text) { return !ReadClause(text).dates.empty(); }

// "共9天" / "放假1天": the count in a piece of that form.
std::optional<int> CountIn(std::string_view piece, std::string_view before) {
  if (!piece.starts_with(before)) return std::nullopt;
  piece.remove_prefix(before.size());
  const auto [value, count] = DigitsAt(piece, 0);
  // 天 must end the piece, so a count followed by more words is not taken as one.
  if (count == 0 || piece.substr(count) != "天") return std::nullopt;
  return static_cast<int>(value);
}

// The weekday a note names (周五, 星期日, 星期天), 0 = Sunday; none.
std::optional<int> WeekdayIn(std::string_view note) {
  static constexpr std::array<std::string_view, 8> kNames = {"日", "一", "二", "三", "四",
                                                              "五", "六", "天"};
  for (const std::string_view prefix : {std::string_view("星期"), std::string_view("周")}) {
    for (std::size_t at = note.find(prefix); at != std::string_view::npos;
         at = note.find(prefix, at + 1)) {
      const std::string_view rest = note.substr(at + prefix.size());
      for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The remainder folds 天, at index 7, onto 0, the same Sunday as 日. A prefix with no
        // weekday after it, as in 周末, is skipped and the search goes on.
        if (rest.starts_with(kNames[i])) return static_cast<int>(i % 7);
      }
    }
  }
  return std::nullopt;
}

constexpr std::array<std::string_view, 7> kWeekdayNames = {"星期日", "星期一", "星期二", "星期三",
                                                           "星期四", "星期五", "星期六"};

std::string MonthDay(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return std::to_string(d.month) + "月" + std::to_string(d.day) + "日";
}

std::string FullDate(DaySerial day) {
  const CivilDate d = FromSerial(day);
  return std::to_string(d.year) + "年" + MonthDay(day);
}

// ---------------------------------------------------------------------------
// Titles and items

// A notice has eight items of a few clauses each; far more is no notice, and
// the bounds keep the reading of any text short.
constexpr std::size_t kMaxItems = 40;
constexpr std::size_t kMaxClausesAnItem = 60;
// Counts days off and working days together, before duplicates are removed.
constexpr std::size_t kMaxDaysAnItem = 400;

// What the title alone tells: the kind of notice, its year if written, and the one holiday it is
// about. The subject stays empty for the yearly arrangement, whose items name their holidays
// themselves.
struct Title {
  NoticeKind kind = NoticeKind::kArrangement;
  std::optional<int> year;
  std::string subject;
};

// Peels the title from the left. 关于延长2020年春节假期的通知 loses 关于 and 的通知, then 延长 sets kExtension, 2020年
// sets the year, and cutting at 假期 leaves 春节 as the subject.
Title ReadTitle(std::string_view title) {
  Title read;
  const std::size_t about = title.find("关于");
  // The 6 is the length in bytes of 关于, two characters of three bytes each; 调整 and 延长 below are as
  // long.
  std::string_view rest = about == std::string_view::npos ? title : title.substr(about + 6);
  rest = rest.substr(0, rest.find("的通知"));
  if (rest.starts_with("调整")) {
    read.kind = NoticeKind::kChange;
    rest.remove_prefix(6);
  } else if (rest.starts_with("延长")) {
    read.kind = NoticeKind::kExtension;
    rest.remove_prefix(6);
  }
  const auto [value, count] = DigitsAt(rest, 0);
  if (count == 4 && rest.substr(4).starts_with("年")) {
    read.year = static_cast<int>(value);
    rest.remove_prefix(4 + std::string_view("年").size());
  }
  if (read.kind == NoticeKind::kArrangement && rest.find("部分节假日安排") != std::string_view::npos) {
    return read;
  }
  // A title with neither verb that is not the yearly arrangement is about a single holiday. As a
  // change it replaces that holiday only, whereas an arrangement would clear the whole year.
  if (read.kind == NoticeKind::kArrangement) read.kind = NoticeKind::kChange;
  // The first ending in this list that occurs wins, not the one that stands first in the title. An
  // ending at position 0 is passed over, as it would leave no name.
  for (const std::string_view end : {"假期安排", "假期", "调休放假", "放假调休", "放假安排", "放假"}) {
    const std::size_t at = rest.find(end);
    if (at != std::string_view::npos && at > 0) {
      rest = rest.substr(0, at);
      break;
    }
  }
  read.subject = CanonicalHolidayName(rest);
  return read;
}

// "一、" … "十二、" at the start: the length of the marker, 0 for none.
std::size_t ItemMarker(std::string_view line) {
  static constexpr std::array<std::string_view, 10> kNumerals = {"一", "二", "三", "四", "五",
                                                                 "六", "七", "八", "九", "十"};
  std::size_t at = 0;
  for (bool more = true; more;) {
    more = false;
    for (const std::string_view numeral : kNumerals) {
      if (line.substr(at).starts_with(numeral)) {
        at += numeral.size();
        more = true;
        break;
      }
    }
  }
  // Numerals count as a marker only with 、 after them: 十二、 gives 9 bytes, while a line that merely
  // begins with a numeral gives 0.
  return at > 0 && line.substr(at).starts_with("、") ? at + std::string_view("、").size() : 0;
}

// The signature under a notice: its date, with or without the office.
bool IsSignature(std::string_view line) {
  // The longer name must be tried first, because 国务院 is also the start of 国务院办公厅.
  for (const std::string_view office : {"国务院办公厅", "国务院"}) {
    if (line.starts_with(office)) {
      line.remove_prefix(office.size());
      break;
    }
  }
  if (line.empty()) return true;
  const Clause clause = ReadClause(line);
  // The date must have year and month and stand alone; a line with any other word or a note beside
  // it is ordinary text.
  return clause.dates.size() == 1 && clause.dates[0].year && clause.dates[0].month &&
         clause.pieces[0].empty() && clause.pieces[1].empty() && clause.dates[0].note.empty();
}

// What one item of a notice says, read clause by clause.
class ItemReader {
 public:
  // The reading is held by reference and receives faults and unread clauses as they are met. Call
  // ReadSentence for the sentences in order, then Finish once.
  ItemReader(NoticeReading& reading, int line, std::string name)
      : reading_(reading), line_(line) {
    holiday_.name = std::move(name);
    holiday_.line = line;
  }

  // Whether the item has grown past what a notice's item holds (said once).
  bool TooLong() {
    // Checked before a clause is read, so one clause may pass the limit on days; Finish checks
    // again. An item over the limit yields no holiday at all.
    if (clauses_ <= kMaxClausesAnItem && days_off_.size() + working_.size() <= kMaxDaysAnItem) return false;
    if (!too_long_) Fault("条目过长，不是通知的写法");
    too_long_ = true;
    return true;
  }

  void ReadSentence(std::string_view sentence) {
    if (sentence.starts_with("鼓励") || sentence.starts_with("提倡")) {
      // Only advice that names a date is reported, since a reader might expect its days to be
      // counted. The 。 lost in splitting is put back.
      if (HasDate(sentence)) {
        reading_.passed_over.push_back(
            {line_, std::string(sentence) + "。", "倡议，不是放假安排，未计入"});
      }
      return;
    }
    // A comma inside brackets does not split, so a date keeps its whole note.
    for (const std::string& clause : SplitOutsideBrackets(sentence, {"，"})) {
      ++clauses_;
      if (TooLong()) return;
      ReadClauseText(clause);
    }
  }

  // After the last sentence: the checks that need every day of the item.
  std::optional<NoticeHoliday> Finish() {
    if (TooLong()) return std::nullopt;
    // Moved rest days become days off first, because the tests of the sources and explanations
    // below need the complete set. The sorting after it is required by the binary search in Off
    // and Holds.
    for (const Moved& moved : moved_) {
      for (const DaySerial target : moved.targets) days_off_.push_back(target);
    }
    Sort(days_off_);
    Sort(working_);
    std::vector<DaySerial> moved_working;
    for (const Moved& moved : moved_) {
      for (const DaySerial source : moved.sources) {
        // A rest day that was moved away becomes a working day, unless the holiday covers it or
        // the notice already lists it as one. Only days derived this way go into
        // moved_working_days.
        if (!Off(source) && !Holds(working_, source)) moved_working.push_back(source);
      }
    }
    Sort(moved_working);
    working_.insert(working_.end(), moved_working.begin(), moved_working.end());
    Sort(working_);
    holiday_.moved_working_days = std::move(moved_working);
    for (const Explained& explained : explained_) {
      const bool fits = std::all_of(explained.days.begin(), explained.days.end(), [&](DaySerial d) {
        // 照常公休 is tested against Saturday and Sunday, any other explanation against the days off.
        // A mismatch is only reported as unread, because an explanation adds no day.
        return explained.weekend ? (WeekdayOf(d) == 0 || WeekdayOf(d) == 6) : Off(d);
      });
      if (!fits) {
        Unread(explained.text, explained.weekend ? "所说的日子不是周末" : "所说的日子不在放假日期之内");
      }
    }
    if (work_starts_) {
      // The extension, if there is one, sets the last day off. With an extension to 2月2日, work
      // must start on 2月3日.
      const DaySerial last = holiday_.extended_to.value_or(days_off_.empty() ? 0 : days_off_.back());
      if (work_starts_->first != last + 1) Unread(work_starts_->second, "上班之日与放假日期不相接");
    }
    for (const DaySerial day : working_) {
      if (Off(day)) Fault(MonthDay(day) + "既列为放假又列为上班");
    }
    holiday_.days_off = days_off_;
    holiday_.working_days = working_;
    // An item whose dates only explain something arranges nothing and gives no holiday.
    if (holiday_.days_off.empty() && holiday_.working_days.empty() && !holiday_.extended_to) {
      return std::nullopt;
    }
    return holiday_;
  }

 private:
  // Sources and targets are kept as two groups, not as pairs of days.
  struct Moved {
    std::vector<DaySerial> sources;
    std::vector<DaySerial> targets;
  };
  struct Explained {
    std::vector<DaySerial> days;
    bool weekend = false;  // 照常公休: weekend days; else days of the holiday
    std::string text;
  };

  static void Sort(std::vector<DaySerial>& days) {
    std::sort(days.begin(), days.end());
    // Removes duplicates too, so a day named in two clauses counts once.
    days.erase(std::unique(days.begin(), days.end()), days.end());
  }
  // `days` sorted.
  static bool Holds(const std::vector<DaySerial>& days, DaySerial day) {
    return std::binary_search(days.begin(), days.end(), day);
  }
  bool Off(DaySerial day) const { return Holds(days_off_, day); }

  void Fault(std::string reason) {
    // Set for the whole item; from then on CheckCount is silent. Unread below does not set it.
    faulted_ = true;
    reading_.faults.push_back({line_, current_, std::move(reason)});
  }
  void Unread(std::string text, std::string reason) {
    reading_.unread.push_back({line_, std::move(text), std::move(reason)});
  }

  // The days of the clause's dates, each checked against the calendar and
  // its weekday note; none after a fault or a date that names no month.
  std::optional<std::vector<DaySerial>> Days(const Clause& clause) {
    std::vector<DaySerial> days;
    // Year and month carry over to the dates after them, so in 10月1日至7日 the second date is 10月7日.
    std::optional<int> year;
    std::optional<int> month;
    for (const WrittenDate& date : clause.dates) {
      if (date.month) {
        month = date.month;
        // A month without a written year takes the year of the notice, except December under 元旦:
        // for 2027, 12月31日 becomes 2026-12-31. The year is set anew with each month, so a
        // following 1月2日 is in 2027 again.
        year = date.year ? date.year
                         : (*date.month == 12 && holiday_.name.find("元旦") != std::string::npos
                                ? reading_.year - 1
                                : reading_.year);
      } else if (date.year) {
        Unread(current_, "日期没有月份");
        return std::nullopt;
      }
      if (!month) {
        Unread(current_, "日期没有月份");
        return std::nullopt;
      }
      // Must come before ToSerial and the weekday test, which need a real calendar day. The year
      // is set whenever the month is.
      if (*month < 1 || *month > 12 || date.day < 1 || date.day > DaysInMonth(*year, *month)) {
        Fault(date.text + "不是日历上的日子");
        return std::nullopt;
      }
      const DaySerial day = ToSerial(*year, *month, date.day);
      // A weekday in the note is a check on the date: if the two disagree, the clause gives no
      // days.
      if (const std::optional<int> weekday = WeekdayIn(date.note); weekday && *weekday != WeekdayOf(day)) {
        Fault(date.text + "与日历不符：" + FullDate(day) + "是" +
              std::string(kWeekdayNames[static_cast<std::size_t>(WeekdayOf(day))]));
        return std::nullopt;
      }
      // Comparing plain calendar years would refuse the December days that the 元旦 rule above puts
      // in the year before.
      if (ArrangementYear(day) != reading_.year) {
        Fault(FullDate(day) + "不在" + std::to_string(reading_.year) + "年的节假日安排之内");
        return std::nullopt;
      }
      days.push_back(day);
    }
    return days;
  }

  // Whether the pieces between the dates from `first` to `last` (indices
  // into pieces, both included) are all "、".
  static bool ListBetween(const Clause& clause, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i <= last; ++i) {
      if (clause.pieces[i] != "、") return false;
    }
    return true;
  }

  // A count after a fault counts days that were not taken: no second fault.
  void CheckCount(int count) {
    if (faulted_) return;
    // Works on a sorted copy of every day off read so far in the item, not just those of the last
    // clause. After 10月1日至7日放假, 共7天 agrees and 共8天 is a fault.
    std::vector<DaySerial> off = days_off_;
    Sort(off);
    if (static_cast<int>(off.size()) != count) {
      Fault("共" + std::to_string(count) + "天与所列放假日期（" + std::to_string(off.size()) +
            "天）不符");
    }
  }

  // Tries the known forms one after another, by the text before, between and after the dates. A
  // form that matches returns even when its dates are bad, since Days has then reported why. A
  // clause with a date that matches no form ends in Unread, so it is not lost silently.
  void ReadClauseText(const std::string& text) {
    // Fault and Days quote this clause, so it must be set before anything is checked.
    current_ = text;
    const Clause clause = ReadClause(text);
    const std::size_t n = clause.dates.size();
    const std::string& head = clause.pieces.front();
    const std::string& tail = clause.pieces.back();
    if (n == 0) {
      if (const std::optional<int> count = CountIn(text, "共")) CheckCount(*count);
      return;  // 其中, 与周末连休, 不调休 and the like explain and arrange nothing
    }
    // Nothing may stand before the first date, and several dates must be joined by 、 alone. A
    // single date is a list of one.
    const bool list = head.empty() && (n == 1 || ListBetween(clause, 1, n - 1));
    const bool range = head.empty() && n == 2 && clause.pieces[1] == "至";

    // Days off.
    const bool off_tail = tail == "放假" || tail == "放假调休" || tail == "放假公休" ||
                          CountIn(tail, "放假").has_value();
    if ((list || range) && (off_tail || tail == "补休")) {
      const auto days = Days(clause);
      if (!days) return;
      if (range) {
        // Refuses a range that runs backwards or covers more than 32 days, which also bounds the
        // loop below.
        if ((*days)[1] < (*days)[0] || (*days)[1] - (*days)[0] > 31) {
          Fault("放假日期" + MonthDay((*days)[0]) + "至" + MonthDay((*days)[1]) + "不成区间");
          return;
        }
        for (DaySerial day = (*days)[0]; day <= (*days)[1]; ++day) days_off_.push_back(day);
      } else {
        days_off_.insert(days_off_.end(), days->begin(), days->end());
      }
      // The count is checked after the days are added, because it includes them.
      if (const std::optional<int> count = CountIn(tail, "放假")) CheckCount(*count);
      return;
    }
    // Make-up working days.
    if (list && (tail == "上班" || tail == "照常上班" || tail == "正常上班")) {
      if (const auto days = Days(clause)) working_.insert(working_.end(), days->begin(), days->end());
      return;
    }
    // The first day of work after an extension.
    if (head.empty() && n == 1 && (tail == "起正常上班" || tail == "起照常上班" || tail == "起上班")) {
      // Only stored here; Finish compares it once the last day off is known.
      if (const auto days = Days(clause)) work_starts_ = {days->front(), text};
      return;
    }
    // Rest days moved: X、Y两个公休日调至Z、W.
    if (head.empty() && tail.empty() && n >= 2) {
      // Piece i stands just before date i, so moved_at is also the number of source dates. In
      // 4月26日、27日两个公休日调至4月29日、30日 it is 2: dates 0 and 1 are the sources, 2 and 3 the targets.
      std::size_t moved_at = 0;
      for (std::size_t i = 1; i < n; ++i) {
        const std::string& piece = clause.pieces[i];
        if (piece == "调至" || piece == "公休日调至" || piece == "两个公休日调至" ||
            piece == "二个公休日调至") {
          moved_at = i;
        }
      }
      // All other pieces must be 、. A second 调至 in the clause fails this test, and the clause goes
      // to Unread.
      if (moved_at > 0 && (moved_at == 1 || ListBetween(clause, 1, moved_at - 1)) &&
          (moved_at + 1 > n - 1 || ListBetween(clause, moved_at + 1, n - 1))) {
        const auto days = Days(clause);
        if (!days) return;
        moved_.push_back({{days->begin(), days->begin() + static_cast<long>(moved_at)},
                          {days->begin() + static_cast<long>(moved_at), days->end()}});
        return;
      }
    }
    // What explains the days already read.
    const bool explains = tail == "为法定节假日" || tail == "为法定假日" || tail == "为公休日";
    if (list && (explains || tail == "照常公休")) {
      // Kept for Finish, because days off may still follow in later clauses.
      if (const auto days = Days(clause)) explained_.push_back({*days, tail == "照常公休", text});
      return;
    }
    // 延长2020年春节假期至2月2日.
    if (n == 1 && tail.empty() && head.starts_with("延长") && head.ends_with("假期至")) {
      // Cuts 延长 (6 bytes) from the front and 假期至 (9 bytes) from the end, which leaves 2020年春节. The
      // year stays in the head because no month or day follows it directly.
      std::string_view name = std::string_view(head).substr(6, head.size() - 6 - 9);
      const auto [value, count] = DigitsAt(name, 0);
      if (count == 4 && name.substr(4).starts_with("年")) {
        if (value != reading_.year) {
          Fault("延长的是" + std::to_string(value) + "年的假期");
          return;
        }
        name.remove_prefix(4 + std::string_view("年").size());
      }
      if (const auto days = Days(clause)) {
        holiday_.extended_to = days->front();
        // A name from the item or the title goes first; this one serves a notice that has neither.
        if (holiday_.name.empty()) holiday_.name = CanonicalHolidayName(name);
      }
      return;
    }
    Unread(text, "无法识别的写法");
  }

  NoticeReading& reading_;
  int line_;
  std::string current_;  // the clause being read
  NoticeHoliday holiday_;
  std::vector<DaySerial> days_off_;
  std::vector<DaySerial> working_;
  std::vector<Moved> moved_;
  std::vector<Explained> explained_;
  // The day work starts again, with its clause for the message.
  std::optional<std::pair<DaySerial, std::string>> work_starts_;
  bool faulted_ = false;
  std::size_t clauses_ = 0;
  bool too_long_ = false;
};

// One item: its name (before the first "：", where no date precedes it, or
// the subject of the notice) and its sentences.
void ReadItem(NoticeReading& reading, int line, std::string_view body) {
  if (!HasDate(body)) return;  // 各地区、各部门要… arranges no day
  std::string name;
  const std::size_t colon = body.find("：");
  // A colon after a date belongs to the sentence and ends no name.
  if (colon != std::string_view::npos && !HasDate(body.substr(0, colon))) {
    name = CanonicalHolidayName(body.substr(0, colon));
    body.remove_prefix(colon + std::string_view("：").size());
  } else if (!reading.subject.empty()) {
    name = reading.subject;
  } else if (!body.starts_with("延长")) {
    reading.unread.push_back({line, std::string(body), "未写明所属的节日"});
    return;
  }
  ItemReader item(reading, line, name);
  for (const std::string& sentence : SplitOutsideBrackets(body, {"。", "；"})) item.ReadSentence(sentence);
  if (std::optional<NoticeHoliday> holiday = item.Finish()) reading.holidays.push_back(std::move(*holiday));
}

}  // namespace

// Brings different writings of a holiday to one key. Known names are joined by 、 in the order they
// occur, so 国庆节和中秋节 becomes 国庆节、中秋节; a text without a known name is kept, less its quotation
// marks.
std::string CanonicalHolidayName(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kHolidays = {
      "元旦", "春节", "清明节", "劳动节", "端午节", "中秋节", "国庆节"};
  std::vector<std::pair<std::size_t, std::string_view>> found;
  for (const std::string_view holiday : kHolidays) {
    const std::size_t at = name.find(holiday);
    if (at != std::string_view::npos) found.emplace_back(at, holiday);
  }
  if (found.empty()) {
    std::string plain(name);
    for (const std::string_view quote : {"“", "”", "\""}) {
      for (std::size_t at; (at = plain.find(quote)) != std::string::npos;) plain.erase(at, quote.size());
    }
    return plain;
  }
  // The pairs sort by position first, so the order of the table above has no effect.
  std::sort(found.begin(), found.end());
  std::string joined;
  for (const auto& [at, holiday] : found) joined += (joined.empty() ? "" : "、") + std::string(holiday);
  return joined;
}

NoticeReading ReadNotice(std::string_view text, int year) {
  NoticeReading reading;
  reading.year = year;
  if (text.size() > kMaxNoticeBytes) {
    reading.faults.push_back({0, {}, "通知文字过长（最多64 KiB），不是一份通知"});
    return reading;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool truncated = false;
  // The code points are read only after the whole text has proved to be UTF-8; one bad byte
  // refuses all of it.
  if (ValidUtf8Prefix(text, truncated) != text.size()) {
    reading.faults.push_back({0, {}, "文字不是UTF-8或GBK编码"});
    return reading;
  }
  // The lines, and the items they make.
  struct Item {
    int line = 0;
    std::string body;
    bool open = true;  // takes the lines after it, up to the signature
  };
  std::vector<Item> items;
  int number = 0;
  // After the last line start becomes size + 1 and the loop ends. A final line break gives one
  // more empty line, which is skipped.
  for (std::size_t start = 0; start <= text.size();) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    const std::string line = Normalized(raw);
    ++number;
    // CR LF counts as one break, and blank lines are counted as well, so the numbers in messages
    // match the lines of the text.
    start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
    if (line.empty()) continue;
    if (const std::size_t marker = ItemMarker(line); marker > 0) {
      items.push_back({number, line.substr(marker), true});
      continue;
    }
    if (IsSignature(line)) {
      // Closes the last item, so that paragraphs under the signature are not added to it.
      if (!items.empty()) items.back().open = false;
      continue;
    }
    if (!items.empty() && items.back().open) {
      // Joins a wrapped line without a separator, so a clause or date broken across lines is read
      // whole. Messages give the line where the item began.
      items.back().body += line;
      continue;
    }
    if (items.empty() && reading.title.empty() && line.find("关于") != std::string::npos &&
        line.find("的通知") != std::string::npos) {
      reading.title = std::string(Trimmed(raw));
      continue;
    }
    // The preamble (…现将2027年元旦…) and the closing paragraph name no day.
    if (HasDate(line)) reading.unread.push_back({number, line, "不在编号的条目之中"});
  }

  if (!reading.title.empty()) {
    const Title title = ReadTitle(Normalized(reading.title));
    reading.kind = title.kind;
    reading.subject = title.subject;
    if (title.year && *title.year != year) {
      reading.faults.push_back({0, reading.title,
                                "通知是" + std::to_string(*title.year) + "年的，所选年份为" +
                                    std::to_string(year) + "年"});
      // Returns before any item is read: a date without a year would otherwise be placed in the
      // chosen year, not the notice's.
      return reading;
    }
  }
  if (items.size() > kMaxItems) {
    reading.faults.push_back({0, {}, "条目过多，不是一份通知"});
    return reading;
  }
  for (const Item& item : items) ReadItem(reading, item.line, item.body);

  // A day belongs to one holiday.
  std::map<DaySerial, std::string> owner;
  for (const NoticeHoliday& holiday : reading.holidays) {
    for (const auto* days : {&holiday.days_off, &holiday.working_days}) {
      for (const DaySerial day : *days) {
        // emplace keeps the first owner. The same day under the same name is accepted, so only two
        // different holidays clash.
        const auto [at, added] = owner.emplace(day, holiday.name);
        if (!added && at->second != holiday.name) {
          reading.faults.push_back({holiday.line, {},
                                    MonthDay(day) + "同时列于" + at->second + "与" + holiday.name});
        }
      }
    }
  }
  // Said only when no other fault explains the empty result.
  if (reading.holidays.empty() && reading.faults.empty()) {
    reading.faults.push_back({0, {}, "没有读到任何放假或上班的日期"});
  }
  return reading;
}

// Starts from base according to the kind: an arrangement discards it, a change drops the days of
// the holidays it names, and an extension keeps it all. The notice's days are then laid over what
// is left.
NoticeOutcome ArrangementAfterNotice(std::vector<ArrangedDay> base, const NoticeReading& notice) {
  NoticeOutcome outcome;
  std::vector<ArrangedDay>& days = outcome.days;
  if (notice.kind == NoticeKind::kArrangement) {
    base.clear();
  } else if (notice.kind == NoticeKind::kChange) {
    for (const NoticeHoliday& holiday : notice.holidays) {
      std::erase_if(base, [&](const ArrangedDay& d) { return d.name == holiday.name; });
    }
  }
  days = std::move(base);
  const auto put = [&days](DaySerial day, bool working, const std::string& name) {
    // Removing the old entry first keeps one entry a day, and the last one put wins whatever its
    // holiday.
    std::erase_if(days, [day](const ArrangedDay& d) { return d.day == day; });
    days.push_back({day, working, name, EntrySource::kNotice});
  };
  for (const NoticeHoliday& holiday : notice.holidays) {
    for (const DaySerial day : holiday.days_off) put(day, false, holiday.name);
    for (const DaySerial day : holiday.working_days) put(day, true, holiday.name);
    if (!holiday.extended_to) continue;
    // The latest run of days off of the holiday.
    std::vector<DaySerial> off;
    for (const ArrangedDay& d : days) {
      if (!d.working && d.name == holiday.name) off.push_back(d.day);
    }
    std::sort(off.begin(), off.end());
    if (off.empty()) {
      // There is nothing to extend from, so the extension is skipped; days the notice listed
      // outright have already been put.
      outcome.problems.push_back("现有安排中没有" + std::to_string(notice.year) + "年的" +
                                 holiday.name + "，无法延长");
      continue;
    }
    // Walks back from the last day off while the day before is off too. With 1月24日 to 1月30日 off,
    // first is 1月24日 and last is 1月30日; an extension to 2月2日 adds 1月31日, 2月1日 and 2月2日.
    DaySerial first = off.back();
    while (std::binary_search(off.begin(), off.end(), first - 1)) --first;
    const DaySerial last = off.back();
    // Applying the same extension again therefore changes nothing.
    if (*holiday.extended_to == last) continue;  // extended already
    if (*holiday.extended_to < last) {
      outcome.problems.push_back("延长至" + FullDate(*holiday.extended_to) + "，早于现有" +
                                 holiday.name + "假期的最后一天" + FullDate(last));
      continue;
    }
    // Make-up working days of any holiday between the start of the run and the new last day are
    // cancelled. The put below would replace only those after the old last day.
    std::erase_if(days, [&](const ArrangedDay& d) {
      return d.working && d.day >= first && d.day <= *holiday.extended_to;
    });
    for (DaySerial day = last + 1; day <= *holiday.extended_to; ++day) put(day, false, holiday.name);
  }
  std::sort(days.begin(), days.end(),
            [](const ArrangedDay& a, const ArrangedDay& b) { return a.day < b.day; });
  return outcome;
}

std::vector<ArrangementChange> ArrangementChanges(const std::vector<ArrangedDay>& before,
                                                  const std::vector<ArrangedDay>& after) {
  // Keyed by day, so each day pairs its entry before with the one after and the result comes out
  // in date order.
  std::map<DaySerial, ArrangementChange> changes;
  for (const ArrangedDay& day : before) changes[day.day].before = day;
  for (const ArrangedDay& day : after) changes[day.day].after = day;
  std::vector<ArrangementChange> differing;
  for (auto& [day, change] : changes) {
    change.day = day;
    // The source is left out: a day that only comes from elsewhere now is not a change. A day
    // present on one side alone is.
    const bool same = change.before && change.after && change.before->working == change.after->working &&
                      change.before->name == change.after->name;
    if (!same) differing.push_back(std::move(change));
  }
  return differing;
}

std::string ArrangementChangeText(const ArrangementChange& change) {
  const auto place = [&change](const std::optional<ArrangedDay>& day) {
    // A day without an entry is described by its weekday. A Saturday turned into a working day for
    // 国庆节 reads 周末 → 上班（国庆节）.
    if (!day) return std::string(WeekdayOf(change.day) == 0 || WeekdayOf(change.day) == 6 ? "周末" : "工作日");
    std::string text = day->working ? "上班" : "放假";
    if (!day->name.empty()) text += "（" + day->name + "）";
    return text;
  };
  return place(change.before) + " → " + place(change.after);
}

}  // namespace tallivo
