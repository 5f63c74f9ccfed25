/*
 * Carries out the rates and holidays commands, each of which either prints the tables or edits the
 * data file. The two functions at the end check which options came together and pass the work on.
 * An edit settles which file it changes, builds tables from that file's present content, checks
 * the new entry or notice against them, and only then saves. A refusal is thrown as BadUsage,
 * BadValue or BadFile before the save. Results go to `out` as tab-separated lines, remarks to
 * `notes`.
 */
#include "data_commands.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "core/input_text.h"
#include "core/money.h"
#include "core/notice.h"
#include "core/publications.h"
#include "core/rates.h"
#include "csv.h"
#include "data/calculation_data.h"
#include "data/data_file_edits.h"
#include "data/ini_file.h"
#include "data/read_file.h"
#include "data/user_data.h"
#include "data/utf8_path.h"
#include "gbk_decoder.h"
#include "today.h"

namespace tallivo::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRatesUsage =
    "rates [--data FILE | --built-in] | rates --add-lpr DATE,ONE,FIVE [--data FILE] | "
    "rates --remove-lpr DATE [--data FILE]";
constexpr std::string_view kHolidaysUsage =
    "holidays --list YYYY [--data FILE | --built-in] | "
    "holidays --import-notice FILE --year YYYY [--data FILE]";

void Line(std::ostream& out, std::string_view name, std::string_view text) {
  out << name << '\t' << text << '\n';
}

// A line said on stdout as 提示 and on stderr as it is.
void Note(std::ostream& out, std::ostream& notes, const std::string& text) {
  Line(out, "提示", text);
  notes << text << '\n';
}

// The data file a command changes: --data FILE, else the window's own (its
// folder made where missing).
struct EditedFile {
  fs::path path;
  std::string name;  // as the messages name it
};
// Settles which file an edit goes to. A path given with --data is taken as it stands, without
// making its folder; only the window's own file gets that. --built-in is refused because the
// built-in tables are not a file that could be changed.
EditedFile DataFileToEdit(const CommandLine& cl) {
  if (cl.flags.count("--built-in")) throw BadUsage("修改数据文件时不能用 --built-in");
  const auto given = cl.values.find("--data");
  if (given != cl.values.end()) return {data::PathFromUtf8(given->second), given->second};
  EditedFile file{data::UserDataFilePath(data::kDataFileName), {}};
  file.name = data::Utf8Text(file.path);
  std::error_code error;
  // A folder that already exists is no error here, so this can run on every edit. The error_code
  // form reports a failure in `error` instead of throwing, and it then becomes a BadFile.
  fs::create_directories(file.path.parent_path(), error);
  if (error) throw BadFile("无法创建数据目录 " + data::Utf8Text(file.path.parent_path()) + "：" + error.message());
  return file;
}

// Its content now (empty when there is none yet).
std::string ContentOf(const EditedFile& file) {
  data::FileContent content = data::ReadWholeFile(file.path);
  // Only a missing file counts as empty, so that a first edit can go ahead. Any other refusal
  // stops the command, since going on with an empty text would check the edit against tables that
  // lack the user's entries.
  if (content.refusal == data::ReadRefusal::kMissing) return {};
  if (content.refusal != data::ReadRefusal::kNone) {
    throw BadFile("无法读取数据文件 " + file.name + "：" + data::ReadProblemText(content));
  }
  return std::move(content.text);
}

// The file replaced whole with what `edit` makes of its content.
void Save(const EditedFile& file, const std::function<std::string(std::string_view)>& edit) {
  data::IniFile ini(file.path);
  try {
    // `edit` is handed the content as a parameter and has to work from that, not from a text read
    // earlier. Only a failed write is turned into BadFile here; other exceptions pass through.
    data::EditDataFile(ini, edit);
  } catch (const data::FileWriteError& e) {
    throw BadFile(e.what());
  }
}

CalculationData TablesOf(std::string_view content) {
  CalculationData tables = data::CalculationDataIn(content);
  tables.set_today(Today());
  return tables;
}

void AddLpr(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  const std::string& given = cl.values.at("--add-lpr");
  const std::size_t first = given.find(',');
  const std::size_t last = given.rfind(',');
  // Exactly two commas are needed: none gives npos, one makes `first` equal `last`, and with three
  // or more the next comma after `first` is not `last`. In 2026-12-21,3.00,3.50 they stand at 10
  // and 15, so the pieces below are characters 0 to 9, 11 to 14 and from 16 on.
  if (first == std::string::npos || first == last || given.find(',', first + 1) != last) {
    throw BadUsage("--add-lpr 应写作 公布日,一年期,五年期以上（如 2026-12-21,3.00,3.50）");
  }
  const EditedFile file = DataFileToEdit(cl);
  const LprEntryCheck check =
      CheckLprEntry(TablesOf(ContentOf(file)), std::string_view(given).substr(0, first),
                    std::string_view(given).substr(first + 1, last - first - 1),
                    std::string_view(given).substr(last + 1));
  if (!check.error.empty()) throw BadValue(check.error);
  Save(file, [&check](std::string_view content) {
    return data::WithLprEntry(content, check.entry, EntrySource::kManual);
  });
  Line(out, "已保存", LprEntrySummary(check));
  Line(out, "数据文件", file.name);
  for (const std::string& warning : check.warnings) Note(out, notes, warning);
}

void RemoveLpr(const CommandLine& cl, std::ostream& out) {
  const DaySerial date = Date(cl.values.at("--remove-lpr"));
  const EditedFile file = DataFileToEdit(cl);
  const std::string content = ContentOf(file);
  const CalculationData before = TablesOf(content);
  // The removal is tried on the text first, without saving, to learn whether the file has an entry
  // for the date. The built-in list is looked at only when that fails, and just to choose the
  // message, so an entry of the file that shares its date with a built-in one can be removed.
  if (!data::WithoutLprEntry(content, date)) {
    const bool built_in = std::any_of(BuiltInLprPublications.begin(), BuiltInLprPublications.end(),
                                      [date](const LprPublication& p) { return p.date == date; });
    throw BadValue(FormatIsoDate(date) + (built_in ? "的LPR为内置，不能删除；更正请用 --add-lpr"
                                                   : "的LPR不在数据文件中"));
  }
  // If the entry is no longer in the text handed over at this point, that text goes back
  // unchanged.
  Save(file, [date](std::string_view now) { return data::WithoutLprEntry(now, date).value_or(std::string(now)); });
  // Read again after saving, so that the 现为 line shows what the tables now hold for the date, or 无
  // when no publication is left.
  const CalculationData after = TablesOf(ContentOf(file));
  const auto rates = [](const CalculationData& tables, DaySerial day) -> std::string {
    for (const LprPublication& p : tables.lpr()) {
      if (p.date == day) {
        return FormatMoney(p.one_year) + "\t" + FormatMoney(p.over_five_years) + "\t" +
               std::string(EntrySourceText(tables.LprSourceOf(day)));
      }
    }
    return "无";
  };
  Line(out, "已删除", FormatIsoDate(date) + "\t" + rates(before, date));
  Line(out, "现为", FormatIsoDate(date) + "\t" + rates(after, date));
  Line(out, "数据文件", file.name);
}

int Year(std::string_view text) {
  const int year = Integer(text);
  if (year < 1900 || year > 9998) throw BadValue("年份应在1900至9998之间");
  return year;
}

std::string_view Place(const ArrangedDay& day) { return day.working ? "上班" : "放假"; }

void ListYear(const CalculationData& tables, int year, std::ostream& out) {
  const std::vector<ArrangedDay> days = tables.holidays().Arrangement(year);
  // An empty arrangement is an answer and not an error: the command ends normally with a hint on
  // how to import the year's notice.
  if (days.empty()) {
    Line(out, "提示", UncoveredYearText(year) + "；可用 tallivo-calc holidays --import-notice FILE --year " +
                        std::to_string(year) + " 导入其通知");
    return;
  }
  out << "日期\t安排\t节日\t来源\n";
  for (const ArrangedDay& day : days) {
    out << FormatIsoDate(day.day) << '\t' << Place(day) << '\t' << day.name << '\t'
        << EntrySourceText(day.source) << '\n';
  }
}

// The notice's text as UTF-8: UTF-8 (a byte-order mark dropped) or GBK.
std::string ReadNoticeFile(const std::string& path) {
  data::FileContent file = data::ReadWholeFile(data::PathFromUtf8(path));
  if (file.refusal != data::ReadRefusal::kNone) {
    throw BadFile("无法读取通知 " + path + "：" + data::ReadProblemText(file));
  }
  if (file.text.size() > kMaxNoticeBytes) throw BadFile("无法读取通知 " + path + "：文件过大，不是一份通知");
  bool truncated = false;
  // UTF-8 is tried first and must hold for the whole text, because Chinese text in UTF-8 can often
  // be read as GBK byte pairs too, with wrong characters as the result.
  if (ValidUtf8Prefix(file.text, truncated) == file.text.size()) return std::move(file.text);
  std::string text;
  try {
    std::string raw = std::move(file.text);
    // Decode also returns true when the text ends in the middle of a character, and leaves that
    // byte in `raw`. The whole file is here and no next chunk will complete it, so `raw` has to be
    // empty as well. A CsvError, thrown where the system cannot convert GBK, leads to the same
    // BadFile as bad bytes.
    if (NewGbkDecoder()->Decode(raw, text) && raw.empty()) return text;
  } catch (const CsvError&) {
  }
  throw BadFile("无法读取通知 " + path + "：文字不是UTF-8或GBK编码");
}

std::string Where(const NoticeText& piece) {
  return piece.line > 0 ? "第" + std::to_string(piece.line) + "行：" : std::string();
}

void ImportNotice(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  if (!cl.values.count("--year")) throw BadUsage("用法：tallivo-calc " + std::string(kHolidaysUsage));
  const int year = Year(cl.values.at("--year"));
  const std::string& path = cl.values.at("--import-notice");
  const NoticeReading notice = ReadNotice(ReadNoticeFile(path), year);
  // Nothing is guessed: a fault or text it cannot read leaves the file alone.
  for (const NoticeText& fault : notice.faults) notes << Where(fault) << fault.reason << '\n';
  for (const NoticeText& unread : notice.unread) {
    notes << Where(unread) << "未能读取：" << Excerpt(unread.text) << "（" << unread.reason << "）\n";
  }
  // Thrown only after the faults and unread pieces are all on `notes`, so the user sees them
  // together; 2 faults and 1 unread piece give 3 in the message.
  if (!notice.faults.empty() || !notice.unread.empty()) {
    throw BadValue("通知 " + path + " 有" + std::to_string(notice.faults.size() + notice.unread.size()) +
                   "处有误或未能读取，数据文件未改动");
  }
  const EditedFile file = DataFileToEdit(cl);
  const CalculationData tables = TablesOf(ContentOf(file));
  const std::vector<ArrangedDay> before = tables.holidays().Arrangement(year);
  // `before` has to come from the file's present content: the notice is applied to it here, and
  // the changes shown further down are measured from it.
  const NoticeOutcome outcome = ArrangementAfterNotice(before, notice);
  if (!outcome.problems.empty()) throw BadValue(outcome.problems.front());

  if (!notice.title.empty()) Line(out, "通知", Printable(notice.title));
  for (const NoticeText& passed : notice.passed_over) {
    Line(out, "未计入", Printable(passed.text) + "（" + passed.reason + "）");
  }
  int off = 0;
  for (const ArrangedDay& day : outcome.days) {
    // Only days off are counted; the closing line gets the working days by subtraction, so 10 days
    // with 7 off give 3.
    off += day.working ? 0 : 1;
    out << FormatIsoDate(day.day) << '\t' << Place(day) << '\t' << day.name << '\n';
  }
  for (const NoticeHoliday& holiday : notice.holidays) {
    for (const DaySerial day : holiday.moved_working_days) {
      Line(out, "说明", FormatIsoDate(day) + " 的公休日调至" + holiday.name + "假期之内，按上班计");
    }
  }
  const std::vector<ArrangementChange> changes = ArrangementChanges(before, outcome.days);
  // The arrangement has been printed by now; when it equals what the tables hold, the file is not
  // rewritten.
  if (changes.empty()) {
    Line(out, "提示", "与现有的" + std::to_string(year) + "年安排相同，数据文件未改动");
    return;
  }
  for (const ArrangementChange& change : changes) {
    Line(out, "变化", FormatIsoDate(change.day) + "\t" + ArrangementChangeText(change));
  }
  Save(file, [&](std::string_view content) { return data::WithArrangement(content, year, outcome.days); });
  Line(out, "已保存", std::to_string(year) + "年节假日安排：放假" + std::to_string(off) + "天，上班" +
                          std::to_string(outcome.days.size() - static_cast<std::size_t>(off)) + "天");
  Line(out, "数据文件", file.name);
}

}  // namespace

void RatesCommand(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  ExpectPositional(cl, 0, 0, kRatesUsage);
  const bool add = cl.values.count("--add-lpr") > 0;
  const bool remove = cl.values.count("--remove-lpr") > 0;
  if (add && remove) throw BadUsage("用法：tallivo-calc " + std::string(kRatesUsage));
  if (add) return AddLpr(cl, out, notes);
  if (remove) return RemoveLpr(cl, out);

  const CalculationData tables = ReadCalculationData(cl);
  out << "利率\t调整日期";
  for (int t = 0; t < 5; ++t) out << '\t' << RateTierLabel(RateTier(t));
  out << '\n';
  // Periods count from 1 and tiers from 0. The inner loop runs over the same five tiers as the
  // header, so each figure stands under its label.
  for (int k = 1; k <= kRatePeriodCount; ++k) {
    out << "基准\t" << FormatIsoDate(tables.rates().PeriodStart(k));
    for (int t = 0; t < 5; ++t) out << '\t' << FormatMoney(tables.rates().Rate(k, RateTier(t)));
    out << '\n';
  }
  out << "利率\t公布日期\t一年期\t五年期以上\t来源\n";
  for (const LprPublication& p : tables.lpr()) {
    out << "LPR\t" << FormatIsoDate(p.date) << '\t' << FormatMoney(p.one_year) << '\t'
        << FormatMoney(p.over_five_years) << '\t' << EntrySourceText(tables.LprSourceOf(p.date)) << '\n';
  }
  // Every publication due by today.
  if (const auto missing = MissingLprPublication(tables, FirstLprDate(), *tables.today() + 1)) {
    Note(out, notes, MissingLprText(*missing));
  }
}

void HolidaysCommand(const CommandLine& cl, std::ostream& out, std::ostream& notes) {
  ExpectPositional(cl, 0, 0, kHolidaysUsage);
  const bool list = cl.values.count("--list") > 0;
  const bool import = cl.values.count("--import-notice") > 0;
  // `list == import` holds when both are given or neither is. --year belongs to the import alone,
  // since --list carries its own year.
  if (list == import || (list && cl.values.count("--year"))) {
    throw BadUsage("用法：tallivo-calc " + std::string(kHolidaysUsage));
  }
  if (import) return ImportNotice(cl, out, notes);
  ListYear(ReadCalculationData(cl), Year(cl.values.at("--list")), out);
}

}  // namespace tallivo::cli
