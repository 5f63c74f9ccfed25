#pragma once
// The interface of the banner module: the web browser of the banner strip,
// built as a library of its own and loaded by the window the first time a
// banner page is shown. Linked into the program, the web engine and the
// OpenGL it sets up would be loaded at every start (a quarter of a second and
// some 80 MB) for a strip that most runs never show.
//
// The banner page is the site's, so the browser keeps it on a short leash:
//   * no JavaScript dialogs (alert, confirm, prompt, leaving the page), no
//     file choosers, no new windows: none of them can trap the user or keep
//     the program alive once its main window has closed;
//   * a click on a link never navigates the strip and never reaches the
//     desktop's handler for the link's scheme: the address goes to the
//     window (`open_link`), which decides whether it opens in the user's
//     browser; navigations to anything but web addresses are refused;
//   * only the user's click opens a link: a mouse button released on the
//     strip within a second before lets one link through. Links the page
//     asks for by itself (a.click(), location, window.open) open nothing,
//     and no download is ever saved;
//   * a page whose renderer uses more than kTallivoBannerMaxRendererBytes of
//     memory, or keeps the processor busy for most of
//     kTallivoBannerBusyWindowMs (a stuck or runaway script) or for much of
//     kTallivoBannerLongBusyWindowMs (a script busy in bursts), has its
//     renderer stopped, and the window hears of it (`stopped`).
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QObject;
class QUrl;
class QWidget;
QT_END_NAMESPACE

inline constexpr qint64 kTallivoBannerMaxRendererBytes = 256LL * 1024 * 1024;
// Within any window of this length, the renderer may use at most
// kTallivoBannerMaxBusyPercent of one processor: a script that spins.
inline constexpr int kTallivoBannerBusyWindowMs = 4000;
inline constexpr int kTallivoBannerMaxBusyPercent = 75;
// Within any window of this length, at most this much: a page that keeps a
// processor busy most of every second, pausing now and then, however short
// its bursts. An animated banner takes a few percent.
inline constexpr int kTallivoBannerLongBusyWindowMs = 20000;
inline constexpr int kTallivoBannerMaxLongBusyPercent = 25;

extern "C" {

// What the browser reports, each with the `receiver` given at creation, for
// as long as it lives.
struct TallivoBannerEvents {
  // A page has loaded (`ok`) or failed to load.
  void (*loaded)(QObject* receiver, bool ok);
  // The user clicked a link on the page (any scheme).
  void (*open_link)(QObject* receiver, const QUrl& url);
  // The page went over its budget and its renderer was stopped.
  void (*stopped)(QObject* receiver);
};

// A browser view inside `parent`. Navigate it through its "url" property.
using TallivoBannerCreate = QWidget* (*)(QWidget* parent, QObject* receiver,
                                         const TallivoBannerEvents* events);
// Switches off the scroll bars of the page shown in `view`.
using TallivoBannerHideScrollBars = void (*)(QWidget* view);

}

inline constexpr const char* kTallivoBannerCreate = "tallivo_banner_create";
inline constexpr const char* kTallivoBannerHideScrollBars = "tallivo_banner_hide_scroll_bars";
