// The per-user data folder on Windows: %APPDATA%, read as UTF-16.
#include <cstdlib>

#include "data/user_data.h"

namespace tallivo::data {

std::filesystem::path DataHome() {
  const wchar_t* app_data = _wgetenv(L"APPDATA");
  return app_data != nullptr ? std::filesystem::path(app_data) : std::filesystem::path();
}

}  // namespace tallivo::data
