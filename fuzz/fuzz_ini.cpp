// The INI rules on arbitrary content (the data and check files come from a
// web site): reads never crash or return more than 2047 bytes, and a value
// written with WriteInteger reads back as the integer written. The rules run
// on the content in memory; one execution in 4096 also goes through a real file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "data/ini_file.h"
#include "fuzz_checks.h"

namespace {

namespace detail = tallivo::data::detail;

std::filesystem::path ScratchFile() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tallivo-fuzz-ini-" + std::to_string(getpid()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // The keys the program reads, and names taken from the input itself.
  const std::string word(text.substr(0, size < 8 ? size : 8));
  for (const char* section : {"holiday", "notholiday", "ad", "a1", "1", "tlv"}) {
    (void)detail::IntegerIn(text, section, "num");
    const auto value = detail::ValueIn(text, section, "http");
    FUZZ_CHECK(!value || value->size() <= tallivo::data::IniFile::kMaxValueBytes);
    (void)detail::ValueIn(text, section, word);
    (void)detail::IntegerIn(text, word, section);
  }

  const std::int32_t number =
      size >= 4 ? static_cast<std::int32_t>(data[0] | data[1] << 8 | data[2] << 16 |
                                            static_cast<std::uint32_t>(data[3]) << 24)
                : -5;
  const std::pair<std::string, std::string> names[] = {
      {"tlv", "lihun"}, {word, "renge"}, {"ad", word}, {" TLV ", " LiHun "}};
  for (const auto& [section, key] : names) {
    std::string written;
    try {
      written = detail::WithInteger(text, section, key, number);
    } catch (const std::invalid_argument&) {
      continue;  // a name that cannot be written as one line is refused
    }
    FUZZ_CHECK(detail::IntegerIn(written, section, key) == number);
  }

  static unsigned executions = 0;
  if (++executions % 4096 == 1) {
    const std::filesystem::path path = ScratchFile();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    tallivo::data::IniFile ini(path);
    FUZZ_CHECK(ini.ReadInteger("tlv", "lihun", 50) ==
               detail::IntegerIn(text, "tlv", "lihun").value_or(50));
    ini.WriteInteger("tlv", "renge", number);
    FUZZ_CHECK(ini.ReadInteger("tlv", "renge", number == 0 ? 1 : 0) == number);
  }
  return 0;
}
