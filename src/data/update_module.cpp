// The update module's entry points (update_module.h).
#include "data/update_module.h"

#include <QUrl>

#include "data/update_run.h"

using tallivo::data::UpdateRun;

extern "C" Q_DECL_EXPORT QObject* tallivo_update_create(QObject* parent, QObject* receiver,
                                                        const TallivoUpdateEvents* events) {
  auto* run = new UpdateRun(parent);
  // Copied because the lambdas run long after this call returns, when the caller's table may be
  // gone.
  const TallivoUpdateEvents report = *events;
  // With the receiver as context object, Qt drops the connection when it is destroyed, so the
  // captured pointer is not used afterwards.
  QObject::connect(run, &UpdateRun::siteNotServing, receiver,
                   [receiver, report] { report.site_not_serving(receiver); });
  QObject::connect(run, &UpdateRun::dataFileReplaced, receiver,
                   [receiver, report] { report.data_file_replaced(receiver); });
  QObject::connect(run, &UpdateRun::siteServing, receiver,
                   [receiver, report](const QUrl& page) { report.site_serving(receiver, page); });
  return run;
}

extern "C" Q_DECL_EXPORT bool tallivo_update_start(QObject* run) {
  // The cast is unchecked, so `run` must come from tallivo_update_create.
  return static_cast<UpdateRun*>(run)->Start();
}
