#pragma once
// The tests' clock: the program's today (data/today.h) is the day of
// TALLIVO_TODAY, a day before the December 2026 LPR was due, so that no test
// depends on the day it runs; a test that wants another day sets it for its
// own length (TestToday).
#include <cstdlib>
#include <optional>
#include <string>

namespace tallivo::testing {

inline constexpr const char* kTestToday = "2026-12-16";

inline void SetTodayVariable(const char* day) {
#ifdef _WIN32
  _putenv_s("TALLIVO_TODAY", day);
#else
  setenv("TALLIVO_TODAY", day, 1);
#endif
}

// TALLIVO_TODAY set to kTestToday unless it is set already.
inline void UseTestToday() {
  if (std::getenv("TALLIVO_TODAY") == nullptr) SetTodayVariable(kTestToday);
}

// Today is `day` while it lives.
class TestToday {
 public:
  explicit TestToday(const char* day) {
    if (const char* before = std::getenv("TALLIVO_TODAY")) before_ = before;
    SetTodayVariable(day);
  }
  ~TestToday() { SetTodayVariable(before_ ? before_->c_str() : kTestToday); }
  TestToday(const TestToday&) = delete;
  TestToday& operator=(const TestToday&) = delete;

 private:
  std::optional<std::string> before_;
};

}  // namespace tallivo::testing
