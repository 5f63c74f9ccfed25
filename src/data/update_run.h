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
// Everything happens on the thread that owns the object: the transfers are
// asynchronous, so the run never waits, and the signals come in the order
// of the steps. The program runs it in the update program (update_main.cpp),
// whose reports the window reads (ui/update_process.h).
//
// Each file is fetched by the run's own HTTP/1.1 client: one GET over a
// connection of its own (site_connection.h: TCP, TLS with the certificate
// checked for https), read by the run's reader (http_reader.h), which holds
// every part of the answer to a bound and decides where its body ends by
// what it read itself, never by how the connection ended. Redirects (301,
// 302, 303, 305, 307, 308 with a Location) are followed to http or https
// addresses, never from https to http, at most kMaxRedirects for one file.
// A request goes out once: a connection that fails or breaks before the
// answer is read is a failed download, not a reason to ask again.
//
// A download is kept in memory (at most kMaxDownloadBytes) and written over
// its file (ReplaceFile, replace_file.h) only when the answer is the whole
// file: a success status other than 204, a body that is not empty, no more
// than kMaxDownloadBytes, and an end that is known: every byte the
// Content-Length header promised, or a chunked body to its last chunk and
// the end of its trailer. A body that simply stops when the connection
// closes may have been cut off anywhere, and is never taken (nor read). An
// answer is stopped as soon as it would pass kMaxDownloadBytes: a length
// over it when the header is read, a chunk when its size is; the socket
// holds at most SocketConnection::kReadBufferBytes besides.
// ReplaceFile puts it on the disk in full or not at all (a full disk, a
// read-only file), so a reader sees the old file or the new one. Anything
// else (no answer, a cut-off, refused or oversized answer, an error status,
// a transfer idle longer than the transfer timeout, a write the system
// refused) is a failed download: the old file stays and nothing else appears
// in the data directory.
//
// A run has an overall deadline besides the idle timeout, so a site that
// sends a byte now and then cannot hold it (and with it every later run).
//
// Runs never overlap: Start() during a run does nothing. Destroying the
// object aborts a transfer under way without a further signal or write.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

#include "data/http_reader.h"
#include "data/ini_file.h"

namespace tallivo::data {

class SiteConnection;  // site_connection.h

class UpdateRun : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDefaultTransferTimeoutMs = 15000;
  static constexpr int kDefaultRunDeadlineMs = 60000;
  // The two files are a few kilobytes; anything this large is not one (nor
  // read as one, ini_file.h).
  static constexpr qint64 kMaxDownloadBytes = kMaxFileBytes;
  static constexpr int kMaxRedirects = 50;

  // What a finished transfer brought: whether the answer was read to its
  // end (the reader's, see http_reader.h), the HTTP status (0 without one),
  // the Content-Length header's value (none when absent, -1 when not a
  // number), whether the body came in chunks and its last chunk and the end
  // of its trailer were read, and the body.
  struct Answer {
    bool transfer_ok = false;
    int status = 0;
    std::optional<qint64> content_length;
    QByteArray body;
    bool chunked = false;
  };
  // True when the answer is the whole file and may replace the old one.
  static bool IsWholeFile(const Answer& answer);

  // Makes the connection of each request (a SocketConnection when none is
  // given); the run takes it as its child.
  using ConnectionMaker = std::function<SiteConnection*()>;
  explicit UpdateRun(QObject* parent = nullptr, ConnectionMaker make_connection = {});
  ~UpdateRun() override;

  // Starts a run against the site's current base address (SiteBase), or the
  // base given, and the files of the data directory, unless a run is under
  // way. True when a run started.
  bool Start();
  bool Start(const QUrl& base);
  bool running() const { return running_; }

  // How long a transfer may go without receiving anything before it fails.
  void setTransferTimeout(int milliseconds) { transfer_timeout_ms_ = milliseconds; }
  int transferTimeout() const { return transfer_timeout_ms_; }
  // How long one run may take in all before its transfer is given up.
  void setRunDeadline(int milliseconds) { deadline_.setInterval(milliseconds); }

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
  void Request(const QUrl& url);
  void SendRequest();
  void ReceiveData();
  void ConnectionEnded();
  void TakeWaitingBytes();
  void EndRequest(bool given_up);
  void CompleteDownload(bool read);
  void GiveUp();
  void CheckDownloaded(bool succeeded);
  void DataDownloaded(bool succeeded);
  void Finish();

  ConnectionMaker make_connection_;
  QPointer<SiteConnection> connection_;
  QUrl url_;  // of the request under way
  HttpAnswerReader reader_;
  int redirects_left_ = 0;
  QTimer idle_;
  QString target_;
  Step next_ = nullptr;
  QTimer deadline_;
  bool deadline_passed_ = false;
  bool running_ = false;
  int transfer_timeout_ms_ = kDefaultTransferTimeoutMs;
  QUrl base_;
  QString check_file_;
  QString data_file_;
};

}  // namespace tallivo::data
