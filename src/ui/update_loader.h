#pragma once
// Loads the update module (data/update_module.h) at the window's first
// activation. Without the module there is no update run: the banner keeps
// its picture and the data file stays as it is.
#include "data/update_module.h"

namespace tallivo::ui::update {

// A new update run (a data::UpdateRun) as a child of `parent`, its signals
// reported with `receiver`; null when the module is missing.
QObject* CreateRun(QObject* parent, QObject* receiver, const TallivoUpdateEvents& events);
// Starts a run made above unless one is under way (UpdateRun::Start).
bool StartRun(QObject* run);

}  // namespace tallivo::ui::update
