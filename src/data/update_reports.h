#pragma once
// What the update program (tallivo-update, update_main.cpp) tells the window
// that started it: one line on its standard output for each of the run's
// signals (update_run.h), as the run gets there. Its exit ends the run.
//
//   tallivo-update --site BASE [--transfer-timeout MS]
//
// BASE is the site's base address as SiteBase gives it; the program refuses
// (exit status 2, nothing fetched) anything SiteBase would not take.
namespace tallivo::data {

inline constexpr const char* kUpdateProgramName = "tallivo-update";

inline constexpr const char* kReportNotServing = "not-serving";  // siteNotServing()
inline constexpr const char* kReportServing = "serving";         // siteServing(<base>/gg.asp)
inline constexpr const char* kReportReplaced = "replaced";       // dataFileReplaced()

}  // namespace tallivo::data
