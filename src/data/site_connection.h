#pragma once
// The byte stream one request of the update run goes over: a TCP connection
// to the address's host and port, TLS for https (the certificate checked
// against the system's authorities and the host name), or a stand-in that
// plays bytes (tests, fuzz targets). The run (update_run.h) writes its
// request and reads the answer through it with its own reader
// (http_reader.h), so how much of an answer is held in memory is the run's
// to decide: the socket keeps at most kReadBufferBytes that the run has not
// taken, and stops reading from the system until it has.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>
#include <vector>

class QAbstractSocket;

namespace tallivo::data {

class SiteConnection : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Starts connecting to the host and port of `url`; connected() or
  // ended() follows from the event loop.
  virtual void Open(const QUrl& url) = 0;
  // Sends bytes over the connection once it is connected.
  virtual void Send(const QByteArray& bytes) = 0;
  // Takes at most `max` of the bytes that have come; 0 when none are waiting.
  virtual qint64 Receive(char* to, qint64 max) = 0;
  // Drops the connection and what it holds; no signal follows.
  virtual void Close() = 0;

 signals:
  void connected();
  // More bytes wait to be taken.
  void received();
  // The other side closed, or the connection failed or broke: nothing more
  // comes, but what had come may still be taken. Once.
  void ended();
};

// The connection through the system's sockets.
class SocketConnection : public SiteConnection {
  Q_OBJECT
 public:
  static constexpr qint64 kReadBufferBytes = 64 * 1024;

  // `extra_authorities` are trusted for https besides the system's (tests).
  explicit SocketConnection(QObject* parent = nullptr, QList<QSslCertificate> extra_authorities = {});

  void Open(const QUrl& url) override;
  void Send(const QByteArray& bytes) override;
  qint64 Receive(char* to, qint64 max) override;
  void Close() override;

 private:
  void End();

  QList<QSslCertificate> extra_authorities_;
  QAbstractSocket* socket_ = nullptr;
  bool ended_ = false;
};

// A connection that plays an answer given beforehand (tests, fuzz targets),
// without a socket or the event loop: Play() connects (the run sends its
// request), hands the bytes over in pieces of the sizes given, a received()
// each, and ends, all before it returns, unless the run closes it first.
class PlayedConnection : public SiteConnection {
  Q_OBJECT
 public:
  // Pieces left out: the answer in one.
  explicit PlayedConnection(QByteArray answer, std::vector<qsizetype> pieces = {});

  void Open(const QUrl& url) override { url_ = url; }
  void Send(const QByteArray& bytes) override { request_ += bytes; }
  qint64 Receive(char* to, qint64 max) override;
  void Close() override { closed_ = true; }

  void Play();
  const QUrl& url() const { return url_; }
  const QByteArray& request() const { return request_; }
  // Whether the run let the connection end, rather than closing it first.
  bool playedToTheEnd() const { return played_to_the_end_; }

 private:
  QByteArray answer_;
  std::vector<qsizetype> pieces_;
  QUrl url_;
  QByteArray request_;
  qint64 given_ = 0;  // the answer up to here has come
  qint64 read_ = 0;
  bool closed_ = false;
  bool played_to_the_end_ = false;
};

}  // namespace tallivo::data
