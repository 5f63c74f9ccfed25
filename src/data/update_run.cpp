/*
 * Drives a run as a chain of callbacks on the event loop. Start() asks for the check file, and
 * Download() stores the step that CompleteDownload() later calls with the outcome, which leads on
 * to the data file or to Finish(). Within a download, Request() opens a connection whose signals
 * feed reader_, and EndRequest() either requests the redirect's target or hands the answer to
 * CompleteDownload(). connection_, reader_ and next_ serve one request at a time, so each is
 * renewed or cleared before the next one begins.
 */
#include "data/update_run.h"

#include <QDir>
#include <utility>

#include "data/ini_file.h"
#include "data/paths.h"
#include "data/replace_file.h"
#include "data/site.h"
#include "data/site_connection.h"

namespace tallivo::data {
namespace {

// Appends to the base's own path instead of resolving against it, so a base that lies in a
// subdirectory keeps it.
QUrl WithPath(QUrl base, const char* path) {
  base.setPath(base.path() + QString::fromLatin1(path));
  return base;
}

}  // namespace

UpdateRun::UpdateRun(QObject* parent, ConnectionMaker make_connection)
    : QObject(parent), make_connection_(std::move(make_connection)) {
  deadline_.setSingleShot(true);
  deadline_.setInterval(kDefaultRunDeadlineMs);
  connect(&deadline_, &QTimer::timeout, this, &UpdateRun::GiveUp);
  idle_.setSingleShot(true);
  // No interval is set here: each start() passes the transfer timeout in force at that moment.
  connect(&idle_, &QTimer::timeout, this, [this] { EndRequest(true); });
}

UpdateRun::~UpdateRun() {
  // Quietly: the owner may be half destroyed by now.
  blockSignals(true);
  if (SiteConnection* connection = connection_.data()) {
    // Disconnected before Close(), so that nothing the closing signals can call back into an
    // object being destroyed.
    connection->disconnect(this);
    connection->Close();
  }
}

bool UpdateRun::IsWholeFile(const Answer& answer) {
  if (!answer.transfer_ok) return false;
  // Only a successful answer is the file; the body of an error page is not,
  // and 204 or an empty body carries no file at all.
  if (answer.status < 200 || answer.status > 299 || answer.status == 204) return false;
  const qint64 size = answer.body.size();
  if (size == 0 || size > kMaxDownloadBytes) return false;
  // The end must be known: a body without a length or chunks ends where the
  // connection happened to close.
  if (!answer.content_length) return answer.chunked;
  // 80 bytes under a promised length of 100 are refused, and a length of -1 (a header that is no
  // number) equals no size.
  return *answer.content_length == size;
}

bool UpdateRun::Start() { return Start(SiteBase()); }

bool UpdateRun::Start(const QUrl& base) {
  if (running_) return false;
  running_ = true;
  deadline_passed_ = false;
  // Started once for the run, not per file: both downloads and their redirects share this time.
  deadline_.start();
  base_ = base;
  const QDir directory(DataDirectory());
  check_file_ = directory.filePath(QString::fromLatin1(kCheckFileName));
  data_file_ = directory.filePath(QString::fromLatin1(kDataFileName));
  Download(WithPath(base_, kCheckPath), check_file_, &UpdateRun::CheckDownloaded);
  return true;
}

// A failed download returns before the check file is read, so a file left by an earlier run never
// counts as the site's answer.
void UpdateRun::CheckDownloaded(bool succeeded) {
  if (!succeeded) {
    emit siteNotServing();
    Finish();
    return;
  }
  const IniFile check(ToPath(check_file_));
  const bool serving = check.ReadBool("a1", "chk", false);
  const int offered_version = check.ReadInteger("ad", "num", 1);
  if (!serving) {
    emit siteNotServing();
    Finish();
    return;
  }
  emit siteServing(WithPath(base_, kBannerPath));
  const int local_version = IniFile(ToPath(data_file_)).ReadInteger("ad", "num", 0);
  // Any difference counts: 5 offered against 7 held is fetched too, and with no number in either
  // file the defaults 1 and 0 differ.
  if (offered_version == local_version) {
    Finish();
    return;
  }
  Download(WithPath(base_, kDataPath), data_file_, &UpdateRun::DataDownloaded);
}

void UpdateRun::DataDownloaded(bool succeeded) {
  if (succeeded) emit dataFileReplaced();
  Finish();
}

void UpdateRun::Finish() {
  deadline_.stop();
  // Cleared before the signal, so that a slot of finished() can start the next run.
  running_ = false;
  emit finished();
}

void UpdateRun::GiveUp() {
  // The flag outlasts the request: a Download() later in the same run fails at once without
  // opening a connection.
  deadline_passed_ = true;
  if (connection_) EndRequest(true);
}

void UpdateRun::Download(const QUrl& url, const QString& file, Step next) {
  if (deadline_passed_) {
    (this->*next)(false);
    return;
  }
  target_ = file;
  next_ = next;
  redirects_left_ = kMaxRedirects;
  Request(url);
}

void UpdateRun::Request(const QUrl& url) {
  url_ = url;
  // A fresh reader for each request, so that nothing of a redirect's answer is left in the next
  // one.
  reader_ = HttpAnswerReader(kMaxDownloadBytes);
  SiteConnection* connection = make_connection_ ? make_connection_() : new SocketConnection;
  connection->setParent(this);
  connection_ = connection;
  connect(connection, &SiteConnection::connected, this, &UpdateRun::SendRequest);
  connect(connection, &SiteConnection::received, this, &UpdateRun::ReceiveData);
  connect(connection, &SiteConnection::ended, this, &UpdateRun::ConnectionEnded);
  // Started before Open(), so the time spent on connecting is limited as well.
  idle_.start(transfer_timeout_ms_);
  connection->Open(url);
}

void UpdateRun::SendRequest() {
  if (!connection_) return;
  idle_.start(transfer_timeout_ms_);
  connection_->Send(GetRequest(url_));
}

void UpdateRun::ReceiveData() {
  if (!connection_) return;
  idle_.start(transfer_timeout_ms_);
  TakeWaitingBytes();
  if (reader_.state() != HttpAnswerReader::State::kReading) EndRequest(false);
}

void UpdateRun::ConnectionEnded() {
  if (!connection_) return;
  // Bytes that came before the close are read first; End() then tells the reader that no more
  // follow, and its state decides whether the answer was complete.
  TakeWaitingBytes();
  reader_.End();
  EndRequest(false);
}

// What the connection holds, into the reader, until the reader has had
// enough: the rest stays unread and goes with the connection.
void UpdateRun::TakeWaitingBytes() {
  char buffer[16 * 1024];
  while (reader_.state() == HttpAnswerReader::State::kReading) {
    const qint64 got = connection_->Receive(buffer, sizeof buffer);
    if (got <= 0) break;
    reader_.Take(buffer, got);
  }
}

void UpdateRun::EndRequest(bool given_up) {
  idle_.stop();
  if (SiteConnection* connection = connection_.data()) {
    // Cleared first, so the handlers' checks of connection_ stop a late call; deleteLater()
    // because this often runs inside a signal of that same connection.
    connection_.clear();
    connection->disconnect(this);
    connection->Close();
    connection->deleteLater();
  }
  const bool read = !given_up && !deadline_passed_ && reader_.state() == HttpAnswerReader::State::kDone;
  if (read && IsRedirect(reader_.status())) {
    const std::optional<QUrl> target = RedirectTarget(url_, reader_.location());
    // With 50 redirects allowed, a file takes at most 51 requests; a redirect answering the last
    // one fails the download.
    if (target && redirects_left_ > 0) {
      --redirects_left_;
      Request(*target);
      return;
    }
    CompleteDownload(false);
    return;
  }
  CompleteDownload(read);
}

void UpdateRun::CompleteDownload(bool read) {
  Answer answer;
  answer.transfer_ok = read;
  answer.status = reader_.status();
  answer.content_length = reader_.contentLength();
  answer.chunked = reader_.chunkedToTheEnd();
  answer.body = reader_.TakeBody();
  reader_ = HttpAnswerReader(kMaxDownloadBytes);

  bool succeeded = IsWholeFile(answer);
  if (succeeded) {
    try {
      ReplaceFile(ToPath(target_), std::string_view(answer.body.constData(),
                                                    static_cast<std::size_t>(answer.body.size())));
    } catch (const FileWriteError& e) {
      qWarning("Tallivo: %s", e.what());
      succeeded = false;
    }
  }
  // Emptied before the call, because the step may itself call Download() and set next_ anew;
  // clearing it afterwards would lose that step.
  const Step next = std::exchange(next_, nullptr);
  if (next != nullptr) (this->*next)(succeeded);
}

}  // namespace tallivo::data
