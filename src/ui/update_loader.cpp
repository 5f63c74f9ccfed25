/*
 * Looks up the update module's two entry points on first use and keeps the result for the rest of
 * the process, so a failed load is not tried again. CreateRun and StartRun both go through that
 * one cached result.
 */
#include "ui/update_loader.h"

#include <vector>

#include "ui/module_loader.h"

namespace tallivo::ui::update {
namespace {

struct Module {
  TallivoUpdateCreate create = nullptr;
  TallivoUpdateStart start = nullptr;
};

const Module& LoadedModule() {
  static const Module module = [] {
    const std::vector<QFunctionPointer> functions = LoadModule(
        "tallivo_update", TALLIVO_UPDATE_BUILD_DIR, {kTallivoUpdateCreate, kTallivoUpdateStart});
    if (functions.empty()) return Module{};
    return Module{reinterpret_cast<TallivoUpdateCreate>(functions[0]),
                  reinterpret_cast<TallivoUpdateStart>(functions[1])};
  }();
  return module;
}

}  // namespace

QObject* CreateRun(QObject* parent, QObject* receiver, const TallivoUpdateEvents& events) {
  const Module& module = LoadedModule();
  return module.create != nullptr ? module.create(parent, receiver, &events) : nullptr;
}

// A null run, which is what CreateRun gives without the module, returns false before `start`, null
// as well then, could be called.
bool StartRun(QObject* run) { return run != nullptr && LoadedModule().start(run); }

}  // namespace tallivo::ui::update
