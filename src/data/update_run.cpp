#include "data/update_run.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

#include "data/ini_file.h"
#include "data/paths.h"
#include "data/site.h"

namespace tallivo::data {
namespace {

QUrl WithPath(QUrl base, const char* path) {
  base.setPath(base.path() + QString::fromLatin1(path));
  return base;
}

}  // namespace

UpdateRun::UpdateRun(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
  network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

UpdateRun::~UpdateRun() {
  // Quietly: the owner may be half destroyed by now.
  blockSignals(true);
  if (QNetworkReply* reply = reply_.data()) {
    reply->disconnect(this);
    reply->abort();
    delete reply;
  }
  DiscardDownload();
}

bool UpdateRun::Start() {
  if (running_) return false;
  running_ = true;
  base_ = SiteBase();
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
  running_ = false;
  emit finished();
}

void UpdateRun::Download(const QUrl& url, const QString& file, Step next) {
  target_ = std::make_unique<QSaveFile>(file);
  received_ = 0;
  if (!target_->open(QIODevice::WriteOnly)) {
    target_.reset();
    (this->*next)(false);
    return;
  }
  next_ = next;
  QNetworkRequest request(url);
  request.setTransferTimeout(transfer_timeout_ms_);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* reply = network_->get(request);
  reply_ = reply;
  connect(reply, &QNetworkReply::readyRead, this, &UpdateRun::ReceiveData);
  connect(reply, &QNetworkReply::finished, this, &UpdateRun::CompleteDownload);
}

void UpdateRun::ReceiveData() {
  QNetworkReply* reply = reply_.data();
  if (reply == nullptr || target_ == nullptr) return;
  const QByteArray chunk = reply->readAll();
  received_ += chunk.size();
  if (received_ > kMaxDownloadBytes) {
    reply->abort();  // finished() follows, with an error
    return;
  }
  target_->write(chunk);
}

void UpdateRun::CompleteDownload() {
  QNetworkReply* reply = reply_.data();
  if (reply == nullptr) return;
  bool succeeded = reply->error() == QNetworkReply::NoError && target_ != nullptr;
  // Only a successful answer is the file; the body of an error page is not.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (status < 200 || status > 299) succeeded = false;
  if (succeeded) {
    const QByteArray rest = reply->readAll();
    received_ += rest.size();
    succeeded =
        received_ <= kMaxDownloadBytes && target_->write(rest) == rest.size() && target_->commit();
  }
  reply_.clear();
  reply->disconnect(this);
  reply->deleteLater();
  DiscardDownload();
  const Step next = next_;
  next_ = nullptr;
  if (next != nullptr) (this->*next)(succeeded);
}

void UpdateRun::DiscardDownload() {
  // A QSaveFile that was not committed removes its temporary file.
  if (target_ != nullptr) {
    if (target_->isOpen()) target_->cancelWriting();
    target_.reset();
  }
}

}  // namespace tallivo::data
