#pragma once
// The interface of the update module: the update run (update_run.h) built as
// a library of its own, which the window loads at its first activation.
// Linked into the program, Qt Network and what it brings along (Kerberos,
// GSSAPI, brotli, the proxy resolver) would be loaded and relocated at every
// start before the window could show.
#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QObject;
class QUrl;
QT_END_NAMESPACE

extern "C" {

// The run's signals, each reported with the `receiver` given at creation
// for as long as the receiver lives.
struct TallivoUpdateEvents {
  void (*site_not_serving)(QObject* receiver);
  void (*site_serving)(QObject* receiver, const QUrl& banner_page);
  void (*data_file_replaced)(QObject* receiver);
};

// A new run (a data::UpdateRun), a child of `parent`.
using TallivoUpdateCreate = QObject* (*)(QObject* parent, QObject* receiver,
                                         const TallivoUpdateEvents* events);
// UpdateRun::Start on a run made above.
using TallivoUpdateStart = bool (*)(QObject* run);
}

inline constexpr const char* kTallivoUpdateCreate = "tallivo_update_create";
inline constexpr const char* kTallivoUpdateStart = "tallivo_update_start";
