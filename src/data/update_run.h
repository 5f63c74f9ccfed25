#pragma once
// The update run: at each activation of the main window the program asks the
// maker's site whether it is serving, and when the site offers another
// version of the data file than the local one, fetches it.
//
// One run, in this order:
//   1. download <base>/chk.rar to the check file chk1.ini;
//   2. failed: siteNotServing(), end;
//   3. read a1/chk (default false) and ad/num (default 1, the offered
//      version) from the check file;
//   4. a1/chk false: siteNotServing(), end;
//   5. siteServing(<base>/gg.asp); read ad/num of the data file (default 0,
//      the local version); when the two versions differ (either way),
//      download <base>/tlv/set.rar to the data file `set` and, when that
//      went through, dataFileReplaced(). A failed data download changes
//      nothing;
//   6. finished().
//
// Everything happens on the thread that owns the object (the GUI thread):
// the transfers are asynchronous, so neither the window nor the run ever
// waits, and the signals reach the window in the order of the steps.
//
// A download is written to a temporary file beside its target and renamed
// over it only once it is complete (QSaveFile), so a reader sees the old file
// or the new one, never a part. A transfer that fails, is cut off, stalls
// longer than the transfer timeout, answers with an error status (404, 500)
// or grows beyond kMaxDownloadBytes leaves the old file untouched and no
// temporary file behind.
//
// Runs never overlap: Start() during a run does nothing. Destroying the
// object aborts a transfer under way without a further signal or write.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace tallivo::data {

class UpdateRun : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultTransferTimeoutMs = 15000;
  // The two files are a few kilobytes; anything this large is not one.
  static constexpr qint64 kMaxDownloadBytes = 8 * 1024 * 1024;

  explicit UpdateRun(QObject* parent = nullptr);
  ~UpdateRun() override;

  // Starts a run against the site's current base address (SiteBase) and the
  // files of the data directory, unless a run is under way. True when a run
  // started.
  bool Start();
  bool running() const { return running_; }

  // How long a transfer may go without receiving anything before it fails.
  void setTransferTimeout(int milliseconds) { transfer_timeout_ms_ = milliseconds; }
  int transferTimeout() const { return transfer_timeout_ms_; }

 signals:
  // The site is unreachable or not serving: show the built-in banner picture.
  void siteNotServing();
  // The site is serving: hide the picture and show this page in the banner.
  void siteServing(const QUrl& banner_page);
  // The data file on disk is a new one; reach it through a fresh handle.
  void dataFileReplaced();
  // The run is over; the next Start() begins a new one.
  void finished();

 private:
  using Step = void (UpdateRun::*)(bool succeeded);

  void Download(const QUrl& url, const QString& file, Step next);
  void ReceiveData();
  void CompleteDownload();
  void DiscardDownload();
  void CheckDownloaded(bool succeeded);
  void DataDownloaded(bool succeeded);
  void Finish();

  QNetworkAccessManager* network_;
  QPointer<QNetworkReply> reply_;
  std::unique_ptr<QSaveFile> target_;
  qint64 received_ = 0;
  Step next_ = nullptr;
  bool running_ = false;
  int transfer_timeout_ms_ = kDefaultTransferTimeoutMs;
  QUrl base_;
  QString check_file_;
  QString data_file_;
};

}  // namespace tallivo::data
