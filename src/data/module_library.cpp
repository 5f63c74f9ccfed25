/*
 * Builds the ordered list of module directories, adding the build tree's one only when the
 * resolved paths show that the program runs inside that tree.
 */
#include "data/module_library.h"

#include <algorithm>
#include <system_error>

namespace tallivo::data {

std::vector<std::filesystem::path> ModuleDirectories(
    const std::filesystem::path& program_dir, const std::filesystem::path& installed_relative_dir,
    const std::filesystem::path& build_root, const std::filesystem::path& build_module_dir) {
  if (!program_dir.is_absolute()) return {};
  std::vector<std::filesystem::path> dirs = {program_dir, program_dir / installed_relative_dir};
  if (InsideDirectory(program_dir, build_root)) dirs.push_back(build_module_dir);
  return dirs;
}

bool InsideDirectory(const std::filesystem::path& dir, const std::filesystem::path& root) {
  std::error_code ec;
  const std::filesystem::path real_dir = std::filesystem::canonical(dir, ec);
  // A path that cannot be resolved counts as outside, so a build tree that is gone adds no
  // directory.
  if (ec) return false;
  const std::filesystem::path real_root = std::filesystem::canonical(root, ec);
  if (ec) return false;
  // Component by component: /build-other is not below /build.
  const auto [root_end, dir_end] =
      std::mismatch(real_root.begin(), real_root.end(), real_dir.begin(), real_dir.end());
  // True once the root's components are used up: /a/b against /a/b/c stops at c, and equal paths
  // match too.
  return root_end == real_root.end();
}

}  // namespace tallivo::data
