#pragma once
// Loads the banner module (banner/banner_module.h) when a banner page is
// first shown. Without the module (a build without Qt WebEngine) there is no
// browser and the banner strip keeps its picture.
#include <QObject>

#include "ui/banner/banner_module.h"

class QWidget;

namespace tallivo::ui::banner {

// A browser view inside `parent`, or null when the module is missing. The
// events (banner_module.h) are reported with `receiver`.
QWidget* CreateView(QWidget* parent, QObject* receiver, const TallivoBannerEvents& events);
// Switches off the scroll bars of the page shown in a view made above.
void HideScrollBars(QWidget* view);

}  // namespace tallivo::ui::banner
