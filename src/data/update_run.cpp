#include "data/update_run.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <utility>

#include "data/ini_file.h"
#include "data/paths.h"
#include "data/replace_file.h"
#include "data/site.h"

namespace tallivo::data {
namespace {

constexpr qint64 kReadAheadBytes = 64 * 1024;

QUrl WithPath(QUrl base, const char* path) {
  base.setPath(base.path() + QString::fromLatin1(path));
  return base;
}

// Qt reads an HTTP answer in a thread of its own, and hears of the reply's
// read-ahead limit only through an event posted after get() has posted the
// start of the transfer. When that thread starts the transfer and the first
// bytes come before the limit's event is posted (the GUI thread held up
// between the two on a busy machine), it reads the body without limit: a
// site that sends fast keeps its socket full, so it never gets back to its
// events, and neither the limit nor the abort past kMaxDownloadBytes reaches
// it while the site sends (hundreds of megabytes). So the limit goes along
// with the start: at get() the transfer's object in that thread
// (QHttpThreadDelegate) is seen as it moves there, and an event filter moved
// with it sets the limit right after the start event, in that thread, before
// anything is read. With a Qt that has no such object the limit set after
// get() is all there is.
class ReadAheadAtStart : public QObject {
 public:
  // Watches the events of the GUI thread while it lives.
  ReadAheadAtStart() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  }
  ~ReadAheadAtStart() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ThreadChange &&
        qstrcmp(watched->metaObject()->className(), "QHttpThreadDelegate") == 0 &&
        watched->metaObject()->indexOfSlot("readBufferSizeChanged(qint64)") >= 0) {
      new LimitAfterStart(watched);  // its child, so it moves along
    }
    return false;
  }

 private:
  // In the transfer's thread: the first event the transfer's object gets is
  // the start; the limit follows it at once.
  class LimitAfterStart : public QObject {
   public:
    explicit LimitAfterStart(QObject* transfer) : QObject(transfer) {
      transfer->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() != QEvent::MetaCall) return false;
      watched->removeEventFilter(this);
      watched->event(event);
      QMetaObject::invokeMethod(watched, "readBufferSizeChanged", Qt::DirectConnection,
                                Q_ARG(qint64, kReadAheadBytes));
      return true;
    }
  };
};

}  // namespace

UpdateRun::UpdateRun(QObject* parent, QNetworkAccessManager* network)
    : QObject(parent), network_(network != nullptr ? network : new QNetworkAccessManager) {
  network_->setParent(this);
  network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  deadline_.setSingleShot(true);
  deadline_.setInterval(kDefaultRunDeadlineMs);
  connect(&deadline_, &QTimer::timeout, this, &UpdateRun::GiveUp);
}

UpdateRun::~UpdateRun() {
  // Quietly: the owner may be half destroyed by now.
  blockSignals(true);
  if (QNetworkReply* reply = reply_.data()) {
    reply->disconnect(this);
    reply->abort();
    delete reply;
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
  return *answer.content_length == size;
}

bool UpdateRun::Start() { return Start(SiteBase()); }

bool UpdateRun::Start(const QUrl& base) {
  if (running_) return false;
  running_ = true;
  deadline_passed_ = false;
  deadline_.start();
  base_ = base;
  const QDir directory(DataDirectory());
  check_file_ = directory.filePath(QString::fromLatin1(kCheckFileName));
  data_file_ = directory.filePath(QString::fromLatin1(kDataFileName));
  Download(WithPath(base_, kCheckPath), check_file_, &UpdateRun::CheckDownloaded);
  return true;
}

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
  running_ = false;
  emit finished();
}

void UpdateRun::GiveUp() {
  deadline_passed_ = true;
  if (QNetworkReply* reply = reply_.data()) reply->abort();  // finished() follows, with an error
}

void UpdateRun::Download(const QUrl& url, const QString& file, Step next) {
  if (deadline_passed_) {
    (this->*next)(false);
    return;
  }
  target_ = file;
  body_.clear();
  oversized_ = false;
  next_ = next;
  QNetworkRequest request(url);
  request.setTransferTimeout(transfer_timeout_ms_);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // The body as sent, so that its size can be held against Content-Length.
  request.setRawHeader("Accept-Encoding", "identity");
  QNetworkReply* reply = nullptr;
  {
    const ReadAheadAtStart limit;
    reply = network_->get(request);
  }
  // Qt reads ahead of the run only this far, so an endless answer is
  // stopped just past the limit rather than after megabytes more (the reply
  // hands the room back as the run reads).
  reply->setReadBufferSize(kReadAheadBytes);
  reply_ = reply;
  connect(reply, &QNetworkReply::readyRead, this, &UpdateRun::ReceiveData);
  connect(reply, &QNetworkReply::finished, this, &UpdateRun::CompleteDownload);
}

void UpdateRun::ReceiveData() {
  QNetworkReply* reply = reply_.data();
  if (reply == nullptr || oversized_) return;
  const QVariant promised = reply->header(QNetworkRequest::ContentLengthHeader);
  // What has come, up to one byte past the limit (a larger read would set
  // aside a buffer of the whole size each time), read straight onto the end
  // of the body.
  const qint64 wanted = std::min(reply->bytesAvailable(), kMaxDownloadBytes + 1 - body_.size());
  if (wanted > 0) {
    const qsizetype had = body_.size();
    body_.resize(had + wanted);
    const qint64 got = reply->read(body_.data() + had, wanted);
    body_.resize(had + std::max<qint64>(got, 0));
  }
  if (body_.size() > kMaxDownloadBytes || (promised.isValid() && promised.toLongLong() > kMaxDownloadBytes)) {
    oversized_ = true;
    reply->abort();  // finished() follows, with an error
  }
}

void UpdateRun::CompleteDownload() {
  QNetworkReply* reply = reply_.data();
  if (reply == nullptr) return;
  if (!oversized_ && reply->isOpen()) ReceiveData();
  Answer answer;
  answer.transfer_ok = reply->error() == QNetworkReply::NoError && !oversized_ && !deadline_passed_;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  bool is_number = false;
  const qint64 length = reply->rawHeader("Content-Length").trimmed().toLongLong(&is_number);
  if (reply->hasRawHeader("Content-Length")) answer.content_length = is_number ? length : -1;
  answer.chunked = reply->rawHeader("Transfer-Encoding").trimmed().toLower().endsWith("chunked");
  answer.body = std::exchange(body_, {});
  reply_.clear();
  reply->disconnect(this);
  reply->deleteLater();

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
  const Step next = std::exchange(next_, nullptr);
  if (next != nullptr) (this->*next)(succeeded);
}

}  // namespace tallivo::data
