#pragma once
// Loads the banner module (banner/banner_module.h) when a banner page is
// first shown. Without the module (a build without Qt WebEngine) there is no
// browser and the banner strip keeps its picture.
#include <QObject>

class QWidget;

namespace tallivo::ui::banner {

using Loaded = void (*)(QObject* receiver, bool ok);

// A browser view inside `parent`, or null when the module is missing.
// `loaded` is called with `receiver` whenever a page has loaded or failed.
QWidget* CreateView(QWidget* parent, QObject* receiver, Loaded loaded);
// Switches off the scroll bars of the page shown in a view made above.
void HideScrollBars(QWidget* view);

}  // namespace tallivo::ui::banner
