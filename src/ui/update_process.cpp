#include "ui/update_process.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <utility>

#include "data/paths.h"
#include "data/site.h"
#include "data/update_reports.h"
#include "data/update_run.h"
#include "ui/desktop_programs.h"

namespace tallivo::ui {
namespace {

// The program's own deadline, and time enough beyond it to write a file
// and end.
constexpr int kWatchdogMs = tallivo::data::UpdateRun::kDefaultRunDeadlineMs + 15000;

}  // namespace

QString UpdateProcess::FindProgram() {
  const QString name = ProgramFileName(data::kUpdateProgramName);
  const QStringList dirs = data::ModuleDirectories(
      QCoreApplication::applicationDirPath(), QStringLiteral(TALLIVO_MODULE_RELATIVE_DIR),
      QStringLiteral(TALLIVO_BUILD_ROOT), QStringLiteral(TALLIVO_UPDATE_BUILD_DIR));
  for (const QString& dir : dirs) {
    const QFileInfo program(QDir(dir).filePath(name));
    if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
  }
  return {};
}

UpdateProcess::UpdateProcess(QObject* parent, QString program)
    : QObject(parent), program_(std::move(program)) {
  watchdog_.setSingleShot(true);
  watchdog_.setInterval(kWatchdogMs);
  connect(&watchdog_, &QTimer::timeout, this, [this] {
    qWarning("Tallivo: the update program did not end in time and was stopped");
    EndProcess();
  });
}

UpdateProcess::~UpdateProcess() {
  if (process_ != nullptr) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(5000);
    delete process_;
  }
}

bool UpdateProcess::Start() {
  if (process_ != nullptr || program_.isEmpty()) return false;
  base_ = data::SiteBase();
  pending_.clear();
  received_ = 0;
  reported_ = false;
  replaced_ = false;
  QStringList arguments = {QStringLiteral("--site"), base_.toString(QUrl::FullyEncoded)};
  if (transferTimeoutMs_ > 0)
    arguments << QStringLiteral("--transfer-timeout") << QString::number(transferTimeoutMs_);
  process_ = new QProcess(this);
  // Its warnings (a file it could not write) go to the window's log.
  process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process_->setStandardInputFile(QProcess::nullDevice());
  connect(process_, &QProcess::readyReadStandardOutput, this, &UpdateProcess::ReadReports);
  connect(process_, &QProcess::finished, this, [this] {
    ReadReports();  // what came just before the end
    Ended();
  });
  connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      qWarning("Tallivo: the update program %s did not start", qUtf8Printable(program_));
      Ended();
    }
  });
  watchdog_.start();
  process_->start(program_, arguments, QIODevice::ReadOnly);
  return true;
}

void UpdateProcess::ReadReports() {
  if (process_ == nullptr) return;
  const QByteArray got = process_->read(kMaxReportBytes + 1 - received_);
  received_ += got.size();
  if (received_ > kMaxReportBytes) {
    qWarning("Tallivo: the update program said more than a run reports and was stopped");
    EndProcess();
    return;
  }
  pending_ += got;
  qsizetype end;
  while ((end = pending_.indexOf('\n')) >= 0) {
    const QByteArray line = pending_.left(end).trimmed();
    pending_.remove(0, end + 1);
    // A run reports the site's state once, and a new data file once after
    // it; anything else, or a report again, changes nothing.
    if (line == data::kReportNotServing && !reported_) {
      reported_ = true;
      emit siteNotServing();
    } else if (line == data::kReportServing && !reported_) {
      reported_ = true;
      QUrl page = base_;
      page.setPath(page.path() + QString::fromLatin1(data::kBannerPath));
      emit siteServing(page);
    } else if (line == data::kReportReplaced && reported_ && !replaced_) {
      replaced_ = true;
      emit dataFileReplaced();
    }
  }
}

void UpdateProcess::EndProcess() {
  if (process_ == nullptr) return;
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(5000);
  Ended();
}

void UpdateProcess::Ended() {
  if (process_ == nullptr) return;
  QProcess* process = std::exchange(process_, nullptr);
  watchdog_.stop();
  process->disconnect(this);
  process->deleteLater();
  // A program that ended without a word on the site (it did not start,
  // crashed or was stopped): as a site not reached.
  if (!reported_) emit siteNotServing();
  emit finished();
}

}  // namespace tallivo::ui
