// The CSV reader and the batch command on arbitrary bytes. Every record the
// reader hands out is written back and read again unchanged; the batch
// command, when it accepts a file, gives exactly one output row per input
// row (blank lines are not rows), with every cell of it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "batch.h"
#include "csv.h"
#include "fuzz_checks.h"

namespace {

using tallivo::cli::CsvError;
using tallivo::cli::CsvReader;
using tallivo::cli::InputEncoding;

tallivo::cli::ByteSource FromString(const std::string& bytes) {
  auto offset = std::make_shared<std::size_t>(0);
  return [&bytes, offset](char* buffer, std::size_t size) {
    const std::size_t n = std::min(size, bytes.size() - *offset);
    std::memcpy(buffer, bytes.data() + *offset, n);
    *offset += n;
    return n;
  };
}

// The records of `bytes`, or false for a CSV fault.
bool ReadAll(const std::string& bytes, std::vector<std::vector<std::string>>& records) {
  CsvReader reader(FromString(bytes), InputEncoding::Utf8);
  std::vector<std::string> fields;
  try {
    while (reader.Next(fields)) records.push_back(fields);
  } catch (const CsvError&) {
    return false;
  }
  return true;
}

std::string ScratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("tallivo-fuzz-csv-" + std::to_string(getpid()) + ".csv"))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::vector<std::string>> records;
  if (!ReadAll(input, records)) return 0;

  // Written back, every record reads again the same. The text starts with a
  // byte-order mark as the batch output does, so that a first field that
  // itself begins with one keeps it.
  std::string written = "\xEF\xBB\xBF";
  for (const auto& record : records) {
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0) written += ',';
      tallivo::cli::AppendCsvField(written, record[i]);
    }
    written += "\r\n";
  }
  std::vector<std::vector<std::string>> again;
  FUZZ_CHECK(ReadAll(written, again));
  FUZZ_CHECK(again == records);

  // One output row per input row.
  const std::string path = ScratchFile();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::ostringstream out;
  std::ostringstream err;
  const int status = tallivo::cli::RunBatch({path}, out, err);
  if (status == 2) return 0;  // not a file the command takes (no amount column, …)
  FUZZ_CHECK(status == 0 || status == 1);
  std::vector<const std::vector<std::string>*> input_rows;
  for (std::size_t i = 1; i < records.size(); ++i) {
    if (!(records[i].size() == 1 && records[i][0].empty())) input_rows.push_back(&records[i]);
  }
  std::vector<std::vector<std::string>> output;
  FUZZ_CHECK(ReadAll(out.str(), output));
  FUZZ_CHECK(!output.empty());
  FUZZ_CHECK(output.size() - 1 == input_rows.size());
  // Each row as wide as the output header, and a row wider than the input
  // header keeps its extra cells at the end.
  const std::size_t width = records[0].size();
  for (std::size_t k = 1; k < output.size(); ++k) {
    const auto& in = *input_rows[k - 1];
    const std::size_t extra = in.size() > width ? in.size() - width : 0;
    FUZZ_CHECK(output[k].size() == output[0].size() + extra);
    for (std::size_t e = 0; e < extra; ++e) {
      FUZZ_CHECK(output[k][output[0].size() + e] == in[width + e]);
    }
  }
  return 0;
}
