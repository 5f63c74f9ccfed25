// One computation of the date page over the largest data file the update run
// accepts (1 MiB): the file read once, both lists taken from it and merged
// with the built-in ones, the end date's note and its roll-over.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/holidays.h"
#include "data/holidays.h"

namespace {

using namespace tallivo;

constexpr std::size_t kLargestDataFile = 1 << 20;

// Both lists at the cap of 10000 keys, the days off one unbroken run from
// 2030-01-01 (so the roll-over walks all of it), and the rest of the MiB
// filled with keys beyond the count that the reader must pass over.
std::string LargestDataFile() {
  const DaySerial first = *ParseIsoDate("2030-01-01");
  std::string text = "[notholiday]\r\nnum=10000\r\n";
  for (int k = 1; k <= data::kMaxListedDays; ++k) {
    text += std::to_string(k) + "=" + FormatCompactDate(first - 2 * k) + "\r\n";
  }
  text += "[holiday]\r\nnum=10000\r\n";
  for (int k = 1; k <= data::kMaxListedDays; ++k) {
    text += std::to_string(k) + "=" + FormatCompactDate(first + k - 1) + "\r\n";
  }
  for (int k = data::kMaxListedDays + 1; text.size() < kLargestDataFile; ++k) {
    text += std::to_string(k) + "=" + FormatCompactDate(first) + "\r\n";
  }
  text.resize(kLargestDataFile);
  return text;
}

void BM_DateComputationOnLargestDataFile(benchmark::State& state) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "tallivo-bench-set";
  std::ofstream(path, std::ios::binary) << LargestDataFile();
  const data::IniFile file(path);
  const DaySerial end = *ParseIsoDate("2030-01-01");
  std::string line;
  for (auto _ : state) {
    const HolidayCalendar calendar = data::ReadHolidayCalendar(&file);
    line = RollOverLine(DescribeEndDate(calendar, end));
    benchmark::DoNotOptimize(line);
  }
  state.SetLabel(line);
  std::filesystem::remove(path);
}
BENCHMARK(BM_DateComputationOnLargestDataFile)->Unit(benchmark::kMillisecond);

// The same computation with no data file: the built-in lists alone.
void BM_DateComputationBuiltInOnly(benchmark::State& state) {
  const DaySerial end = *ParseIsoDate("2026-10-03");
  for (auto _ : state) {
    benchmark::DoNotOptimize(RollOverLine(DescribeEndDate(data::ReadHolidayCalendar(nullptr), end)));
  }
}
BENCHMARK(BM_DateComputationBuiltInOnly);

}  // namespace

BENCHMARK_MAIN();
