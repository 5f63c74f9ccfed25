#pragma once
// The window's side of the update run: the run itself (data/update_run.h)
// goes on in the update program, tallivo-update, a process of its own
// (data/update_reports.h), so that Qt Network is never loaded into the
// window's process and the site's answers are read outside it. This object
// starts that program, turns its reports into the run's signals and ends
// with it.
//
// The program is looked for where the modules are (data::ModuleDirectories):
// beside the window's program, where the package installs it and, run from
// the build tree, in the build tree. Without it there is no update run: the
// banner keeps its picture and the data file stays as it is.
//
// What the program says is read as it comes, at most kMaxReportBytes in all,
// and each report counts once a run;
// a program that says more, says nothing before it ends (it could not start,
// it crashed) or outlives the run's deadline by far is ended and counts as
// a site not serving. Runs never overlap: Start() during a run does nothing.
// Destroying the object ends the program at once, without a further signal:
// a transfer under way is dropped, and a file being replaced stays whole
// (the old one or the new one).
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

class QProcess;

namespace tallivo::ui {

class UpdateProcess : public QObject {
  Q_OBJECT
 public:
  // Far more than the three reports a run makes.
  static constexpr qsizetype kMaxReportBytes = 4096;

  // `program` is the update program to run; none given: looked for as above.
  explicit UpdateProcess(QObject* parent = nullptr, QString program = FindProgram());
  ~UpdateProcess() override;

  // The installed or built update program, empty when there is none.
  static QString FindProgram();
  // Whether there is a program to run.
  bool available() const { return !program_.isEmpty(); }

  // Starts a run against the site's current base address (data::SiteBase)
  // unless one is under way or there is no program. True when it started.
  bool Start();
  bool running() const { return process_ != nullptr; }

  // How long a transfer may go without receiving anything before it fails
  // (the program's default when not set).
  void setTransferTimeout(int milliseconds) { transferTimeoutMs_ = milliseconds; }

 signals:
  void siteNotServing();
  void siteServing(const QUrl& banner_page);
  void dataFileReplaced();
  void finished();

 private:
  void ReadReports();
  void Ended();
  void EndProcess();

  QString program_;
  QProcess* process_ = nullptr;
  QUrl base_;
  QByteArray pending_;  // the start of a report line not yet ended
  qsizetype received_ = 0;
  bool reported_ = false;  // the site's state has been reported this run
  bool replaced_ = false;  // so has a new data file
  int transferTimeoutMs_ = 0;
  QTimer watchdog_;
};

}  // namespace tallivo::ui
