#pragma once
// The interface of the banner module: the web browser of the banner strip,
// built as a library of its own and loaded by the window the first time a
// banner page is shown. Linked into the program, the web engine and the
// OpenGL it sets up would be loaded at every start (a quarter of a second and
// some 80 MB) for a strip that most runs never show.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QObject;
class QWidget;
QT_END_NAMESPACE

extern "C" {

// Called when a page has loaded (`ok`) or failed to load, for as long as
// `receiver` lives.
using TallivoBannerLoaded = void (*)(QObject* receiver, bool ok);

// A browser view inside `parent`. Navigate it through its "url" property.
using TallivoBannerCreate = QWidget* (*)(QWidget* parent, QObject* receiver,
                                         TallivoBannerLoaded loaded);
// Switches off the scroll bars of the page shown in `view`.
using TallivoBannerHideScrollBars = void (*)(QWidget* view);

}

inline constexpr const char* kTallivoBannerCreate = "tallivo_banner_create";
inline constexpr const char* kTallivoBannerHideScrollBars = "tallivo_banner_hide_scroll_bars";
