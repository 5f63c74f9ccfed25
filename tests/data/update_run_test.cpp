// The update run against a real HTTP server on 127.0.0.1 that sends raw
// answers, byte for byte as written here, and real files in a temporary
// data directory.
#include "data/update_run.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>
#include <vector>

#include "data/paths.h"
#include "data/site.h"
#include "data/site_connection.h"

#if defined(__unix__)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#endif

namespace tallivo::data {
namespace {

constexpr int kWaitMs = 20000;

// Runs the event loop until `done` holds or `timeout_ms` has passed.
template <typename Done>
bool WaitFor(Done done, int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > timeout_ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The certificate (and its key) of a site on 127.0.0.1 for https, made for
// these tests and trusted by no system.
QSslCertificate SiteCertificate() {
  QFile file(QStringLiteral(TALLIVO_FIXTURES "/tls/site.crt"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QSslCertificate(file.readAll());
}

QSslConfiguration SiteTls() {
  QFile key(QStringLiteral(TALLIVO_FIXTURES "/tls/site.key"));
  EXPECT_TRUE(key.open(QIODevice::ReadOnly));
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(SiteCertificate());
  tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));
  tls.setPeerVerifyMode(QSslSocket::VerifyNone);
  return tls;
}

// An HTTP server (https with SiteCertificate when `tls`) that answers each
// path with the raw bytes given (status line, header and body as they are),
// at once or one byte every `drip_ms` milliseconds, and then closes the
// connection, or, with kHold, keeps it open.
class RawSite : public QObject {
 public:
  static constexpr int kHold = -1;

  explicit RawSite(bool tls = false) : tls_(tls) {
    if (tls) {
      auto* server = new QSslServer(this);
      server->setSslConfiguration(SiteTls());
      server_ = server;
    } else {
      server_ = new QTcpServer(this);
    }
    EXPECT_TRUE(server_->listen(QHostAddress::LocalHost, 0));
    connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
      while (QTcpSocket* socket = server_->nextPendingConnection()) Serve(socket);
    });
  }
  QUrl base() const {
    return QUrl(QStringLiteral("%1://127.0.0.1:%2").arg(tls_ ? "https" : "http").arg(server_->serverPort()));
  }
  void Answer(const QString& path, const QByteArray& raw, int drip_ms = 0) {
    answers_[path] = {raw, drip_ms};
  }
  int Requests(const QString& path) const { return static_cast<int>(requests_.count(path)); }
  int Requests() const { return static_cast<int>(requests_.size()); }

  // An answer with a correct Content-Length.
  static QByteArray Ok(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
  }

 private:
  struct Raw {
    QByteArray bytes;
    int drip_ms = 0;
  };

  void Serve(QTcpSocket* socket) {
    auto request = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
      request->append(socket->readAll());
      if (!request->contains("\r\n\r\n")) return;
      const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
      const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
      request->clear();
      requests_.append(path);
      const Raw raw = answers_.value(
          path, {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", 0});
      if (raw.drip_ms <= 0) {
        socket->write(raw.bytes);
        if (raw.drip_ms == 0) socket->disconnectFromHost();
        return;
      }
      // One byte per tick, for as long as the client stays.
      auto* timer = new QTimer(socket);
      auto sent = std::make_shared<qsizetype>(0);
      connect(timer, &QTimer::timeout, socket, [socket, timer, sent, bytes = raw.bytes] {
        if (*sent >= bytes.size()) {
          timer->stop();
          socket->disconnectFromHost();
          return;
        }
        socket->write(bytes.mid((*sent)++, 1));
      });
      timer->start(raw.drip_ms);
    });
  }

  bool tls_;
  QTcpServer* server_;
  QHash<QString, Raw> answers_;
  QStringList requests_;
};

QByteArray CheckFile(int version) {
  return "[a1]\r\nchk=1\r\n[ad]\r\nnum=" + QByteArray::number(version) + "\r\n";
}

QByteArray DataFile(int version, qsizetype padding = 0) {
  QByteArray text = "[ad]\r\nnum=" + QByteArray::number(version) + "\r\ntotal=1\r\n";
  while (padding > 0) {
    const qsizetype line = std::min<qsizetype>(padding, 80);
    text += ";" + QByteArray(line - 3, 'x') + "\r\n";
    padding -= line;
  }
  return text;
}

// The body as chunks of at most 7 bytes, without the closing empty chunk.
QByteArray Chunked(const QByteArray& body) {
  QByteArray chunks;
  for (qsizetype at = 0; at < body.size(); at += 7) {
    const QByteArray piece = body.mid(at, 7);
    chunks += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
  }
  return chunks;
}

class UpdateRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home_.path().toUtf8());
    qputenv(kSiteEnvironmentVariable, site_.base().toString().toUtf8());
    run_ = std::make_unique<UpdateRun>();
    QObject::connect(run_.get(), &UpdateRun::siteNotServing, [this] { ++not_serving_; });
    QObject::connect(run_.get(), &UpdateRun::siteServing, [this] { ++serving_; });
    QObject::connect(run_.get(), &UpdateRun::dataFileReplaced, [this] { ++replaced_; });
  }
  void TearDown() override {
    run_.reset();
    qunsetenv(kSiteEnvironmentVariable);
  }

  static QString FilePath(const char* name) { return QDir(DataDirectory()).filePath(name); }
  static void Write(const char* name, const QByteArray& bytes) {
    QFile file(FilePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // Every file of the data directory, hidden ones included, with its bytes.
  static QMap<QString, QByteArray> Snapshot() {
    QMap<QString, QByteArray> files;
    const QDir dir(DataDirectory());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      QFile file(dir.filePath(name));
      files[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
    }
    return files;
  }
  void RunToTheEnd() {
    ASSERT_TRUE(run_->Start());
    ASSERT_TRUE(WaitFor([this] { return !run_->running(); }, kWaitMs));
  }
  // A run of `make` in place of the one SetUp made, counted the same way.
  void UseRun(UpdateRun::ConnectionMaker make) {
    run_ = std::make_unique<UpdateRun>(nullptr, std::move(make));
    QObject::connect(run_.get(), &UpdateRun::siteNotServing, [this] { ++not_serving_; });
    QObject::connect(run_.get(), &UpdateRun::siteServing, [this] { ++serving_; });
    QObject::connect(run_.get(), &UpdateRun::dataFileReplaced, [this] { ++replaced_; });
  }
  // One run to its end over played connections, without a socket, a timer
  // or a turn of the event loop: the check file (version 6), then `answer`
  // in `pieces`. True when the run needed the end of the connection, false
  // when it closed the connection itself, having read enough.
  bool RunPlayed(const QByteArray& answer, const std::vector<qsizetype>& pieces = {}) {
    std::vector<QPointer<PlayedConnection>> made;
    UseRun([&] {
      auto* connection = made.empty() ? new PlayedConnection(RawSite::Ok(CheckFile(6)))
                                      : new PlayedConnection(answer, pieces);
      made.emplace_back(connection);
      return connection;
    });
    EXPECT_TRUE(run_->Start());
    for (std::size_t i = 0; i < made.size(); ++i) made[i]->Play();
    EXPECT_FALSE(run_->running());
    EXPECT_EQ(made.size(), 2u);
    const bool to_the_end = made.size() == 2 && made[1]->playedToTheEnd();
    UseRun({});
    return to_the_end;
  }

  QTemporaryDir home_;
  RawSite site_;
  std::unique_ptr<UpdateRun> run_;
  int not_serving_ = 0;
  int serving_ = 0;
  int replaced_ = 0;
};

TEST_F(UpdateRunTest, OnlyAWholeAnswerReplacesTheDataFile) {
  const QByteArray old_file = DataFile(5);
  const QByteArray new_file = DataFile(6);
  const QByteArray largest = DataFile(6, UpdateRun::kMaxDownloadBytes - DataFile(6).size());
  ASSERT_EQ(largest.size(), UpdateRun::kMaxDownloadBytes);
  const QByteArray too_large = largest + ";";
  const struct {
    const char* what;
    QByteArray raw;
    QByteArray stored;  // empty: the old file stays
  } cases[] = {
      {"204 without a body", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n", {}},
      {"empty 200", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n", {}},
      {"empty 200 without a length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", {}},
      {"cut off",
       "HTTP/1.1 200 OK\r\nContent-Length: 999\r\nConnection: close\r\n\r\n" + new_file,
       {}},
      {"length not a number",
       "HTTP/1.1 200 OK\r\nContent-Length: 2x\r\nConnection: close\r\n\r\n" + new_file,
       {}},
      {"one byte over the limit", RawSite::Ok(too_large), {}},
      {"over the limit without a length",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + too_large,
       {}},
      {"500", "HTTP/1.1 500 Oops\r\nContent-Length: 4\r\nConnection: close\r\n\r\n;x\r\n", {}},
      // Without a length the end of the body is where the connection
      // closed, which may be anywhere: even a whole file is not taken.
      {"without a length", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + new_file, {}},
      {"cut off without a length",
       "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + new_file.left(new_file.size() / 3),
       {}},
      // Chunks end with an empty one: the end is known.
      {"chunked",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
           Chunked(new_file) + "0\r\n\r\n",
       new_file},
      {"chunked, cut off",
       "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
           Chunked(new_file),
       {}},
      {"the largest accepted", RawSite::Ok(largest), largest},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kDataFileName, old_file);
    site_.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
    site_.Answer("/tlv/set.rar", c.raw);
    replaced_ = 0;

    RunToTheEnd();

    const QByteArray stored = c.stored.isEmpty() ? old_file : c.stored;
    EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", stored}}));
    EXPECT_EQ(replaced_, c.stored.isEmpty() ? 0 : 1);
  }
  EXPECT_EQ(site_.Requests("/tlv/set.rar"), static_cast<int>(std::size(cases)));
}

#if defined(__unix__)
// A site on a thread of its own, so that it goes on sending while the
// program's event loop is busy: the check file, then a data file answer
// without a length, or in chunks, that sends ';' for as long as the client
// takes it (up to 256 MiB). `sent` counts what the client's side took, `closed_by_client`
// tells that the client closed the connection before that cap, and
// `send_buffer` and `receive_buffer` are what the two sockets hold: the
// site's own, and the client's, which is found among this process's files
// and kept small too where the system shows them (Linux), so that the
// system's buffers (tens of MiB when it tunes them) stay out of the count.
class EndlessSite {
 public:
  static constexpr qint64 kCap = qint64{256} << 20;

  EndlessSite(const QByteArray& check, bool chunked) : chunked_(chunked) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    EXPECT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
    EXPECT_EQ(::listen(listener_, 4), 0);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, check] { Serve(check); });
  }
  ~EndlessSite() {
    stop_ = true;
    thread_.join();
    ::close(listener_);
  }
  QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port_)); }
  // Waits (without the event loop) until the data answer has ended.
  bool WaitForTheEnd() const {
    for (int waited = 0; !answered_; waited += 10) {
      if (waited > kWaitMs) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  std::atomic<qint64> sent{0};
  std::atomic<bool> closed_by_client{false};
  std::atomic<qint64> send_buffer{0};
  std::atomic<qint64> receive_buffer{0};  // 0: not found

 private:
  void Serve(const QByteArray& check) {
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      QByteArray request;
      char buffer[4096];
      while (!request.contains("\r\n\r\n")) {
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, n);
      }
      if (request.startsWith("GET /chk.rar ")) {
        Send(client, RawSite::Ok(check));
      } else {
        // A small send buffer of a known size, so that what the site's side
        // holds is counted in the bound.
        int size = 64 * 1024;
        ::setsockopt(client, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        socklen_t length = sizeof size;
        ::getsockopt(client, SOL_SOCKET, SO_SNDBUF, &size, &length);
        send_buffer = size;
        receive_buffer = ShrinkPeerReceiveBuffer(client);
        bool open = Send(client, chunked_ ? "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                            "Connection: close\r\n\r\n"
                                          : "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray semicolons(64 * 1024, ';');
        const QByteArray chunk = chunked_ ? "10000\r\n" + semicolons + "\r\n" : semicolons;
        while (open && !stop_ && sent < kCap) {
          open = Send(client, chunk);
          if (open) sent += chunk.size();
        }
        closed_by_client = !open;
        answered_ = true;
      }
      ::close(client);
    }
  }
  // The client's end of `socket` in this process, given a small receive
  // buffer; its size then, or 0 where it is not found.
  static qint64 ShrinkPeerReceiveBuffer(int socket) {
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::System | QDir::NoDotAndDotDot)) {
      const int fd = name.toInt();
      sockaddr_in local{};
      length = sizeof local;
      if (fd == socket || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
          local.sin_family != AF_INET || local.sin_port != peer.sin_port) {
        continue;
      }
      int size = 64 * 1024;
      ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
      length = sizeof size;
      if (::getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, &length) == 0) return size;
    }
    return 0;
  }
  static bool Send(int socket, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
      const ssize_t n = ::send(socket, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
      if (n <= 0) return false;
      done += n;
    }
    return true;
  }

  bool chunked_;
  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

// A connection that holds the event loop up for 50 ms right after it has
// sent the request, as when the GUI thread is held up just then on a busy
// machine: the site's first bytes come before the run reads any.
class HeldUpConnection : public SocketConnection {
 public:
  void Send(const QByteArray& bytes) override {
    SocketConnection::Send(bytes);
    QThread::msleep(50);
  }
};

// The most a TCP socket of this system may hold for its reader where the
// client's socket is not found (Linux's tcp_rmem; 6 MiB, Linux's default,
// where it cannot be read).
qint64 MaxReceiveBuffer() {
  QFile file(QStringLiteral("/proc/sys/net/ipv4/tcp_rmem"));
  if (file.open(QIODevice::ReadOnly)) {
    const QList<QByteArray> fields = file.readAll().simplified().split(' ');
    bool ok = false;
    const qint64 most = fields.size() == 3 ? fields[2].toLongLong(&ok) : 0;
    if (ok && most > 0) return most;
  }
  return qint64{6} << 20;
}

// An answer that never ends is given up with little of it read, even while
// the window keeps the event loop busy, and when the window was held up just
// after the request went out: one without a length when its header is read
// (its end would be where the connection closed), one in chunks as soon as
// a chunk would take the body past the limit. The run reads from its socket
// only as it takes the bytes, and the socket holds at most 64 KiB it has not
// taken, so what crossed is the 1 MiB, those 64 KiB and what the sockets
// held in the system. The bound keeps room for the client's receive buffer
// twice, as a client that reads a socket's whole content into a buffer of
// its own and then hands it on holds it twice.
TEST_F(UpdateRunTest, EndlessAnswerStopsJustPastTheLimit) {
  for (const bool chunked : {false, true}) {
    for (const bool held_up : {false, true}) {
      SCOPED_TRACE(std::string(chunked ? "chunked, " : "without a length, ") +
                   (held_up ? "held up after the start" : "busy"));
      EndlessSite endless(CheckFile(6), chunked);
      qputenv(kSiteEnvironmentVariable, endless.base().toString().toUtf8());
      Write(kDataFileName, DataFile(5));
      run_ = std::make_unique<UpdateRun>(
          nullptr, held_up ? UpdateRun::ConnectionMaker([] { return new HeldUpConnection; })
                           : UpdateRun::ConnectionMaker());
      QObject::connect(run_.get(), &UpdateRun::dataFileReplaced, [this] { ++replaced_; });
      replaced_ = 0;
      // The event loop answers only every 200 ms.
      QTimer busy;
      QObject::connect(&busy, &QTimer::timeout, [] { QThread::msleep(200); });
      busy.start(0);
      RunToTheEnd();
      busy.stop();
      EXPECT_EQ(replaced_, 0);
      EXPECT_EQ(Snapshot(),
                (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", DataFile(5)}}));
      ASSERT_TRUE(endless.WaitForTheEnd());
      EXPECT_TRUE(endless.closed_by_client) << endless.sent;
      const qint64 receive_buffer =
          endless.receive_buffer > 0 ? endless.receive_buffer.load() : MaxReceiveBuffer();
      const qint64 held = 2 * receive_buffer + endless.send_buffer;
      EXPECT_LT(endless.sent, UpdateRun::kMaxDownloadBytes + 64 * 1024 + held)
          << endless.sent << " with " << held << " in the sockets";
    }
  }
}
#endif

// The end of a chunked body is its last chunk and the end of its trailer as
// the run read them: wherever the connection ends before, at any moment,
// the old file stays.
TEST_F(UpdateRunTest, ACutOffChunkedAnswerKeepsTheOldFileWhereverTheConnectionEnds) {
  const QByteArray old_file = DataFile(5);
  const QByteArray new_file = DataFile(6);
  const QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n" +
                            Chunked(new_file) + "0\r\n\r\n";
  for (qsizetype cut = 0; cut <= answer.size(); ++cut) {
    SCOPED_TRACE("ended after " + std::to_string(cut) + " of " + std::to_string(answer.size()) + " bytes");
    Write(kDataFileName, old_file);
    replaced_ = 0;
    // All that came, in one piece or byte by byte.
    for (const bool bytes : {false, true}) {
      RunPlayed(answer.left(cut), bytes ? std::vector<qsizetype>(cut, 1) : std::vector<qsizetype>{cut});
      const bool whole = cut == answer.size();
      EXPECT_EQ(Snapshot(),
                (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", whole ? new_file : old_file}}));
      EXPECT_EQ(replaced_, whole ? 1 : 0);
      Write(kDataFileName, old_file);
      replaced_ = 0;
    }
  }
}

// What the run makes of an answer as its bytes come: taken or refused by
// the reader's rules, and refused without waiting for more when what has
// come is enough to tell (a length or a chunk past the limit before any of
// the body, a header past its bound).
TEST_F(UpdateRunTest, AnAnswerIsTakenOrRefusedAsItComes) {
  const QByteArray old_file = DataFile(5);
  const QByteArray new_file = DataFile(6);
  const QByteArray ok = "HTTP/1.1 200 OK\r\n";
  const QByteArray length = "Content-Length: " + QByteArray::number(new_file.size()) + "\r\n";
  const struct {
    const char* what;
    QByteArray answer;
    bool stored;         // the new file replaced the old one
    bool needs_the_end;  // the run waited for the connection's end
  } cases[] = {
      {"chunk extensions and a trailer",
       ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(new_file.size(), 16) + ";v=1\r\n" +
           new_file + "\r\n0\r\nChecksum: 1\r\n\r\n",
       true, false},
      {"an interim answer first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + length + "\r\n" + new_file, true,
       false},
      {"bytes after the body", ok + length + "\r\n" + new_file + "garbage", true, false},
      {"a length past the limit, and no body",
       ok + "Content-Length: " + QByteArray::number(UpdateRun::kMaxDownloadBytes + 1) + "\r\n\r\n", false,
       false},
      {"a chunk past the limit, and no data",
       ok + "Transfer-Encoding: chunked\r\n\r\n" + QByteArray::number(UpdateRun::kMaxDownloadBytes + 1, 16) +
           "\r\n",
       false, false},
      {"a header past its bound", ok + "X: " + QByteArray(kMaxHeadBytes, 'x'), false, false},
      {"a length and chunks",
       ok + length + "Transfer-Encoding: chunked\r\n\r\n" + Chunked(new_file) + "0\r\n\r\n", false, false},
      {"a coding it does not read", ok + "Transfer-Encoding: gzip\r\n\r\n" + new_file, false, false},
      {"cut off in the body", ok + length + "\r\n" + new_file.left(10), false, true},
      {"cut off in the header", ok + length, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kDataFileName, old_file);
    replaced_ = 0;
    EXPECT_EQ(RunPlayed(c.answer), c.needs_the_end);
    EXPECT_EQ(Snapshot(),
              (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", c.stored ? new_file : old_file}}));
    EXPECT_EQ(replaced_, c.stored ? 1 : 0);
  }
}

// Over a socket too: a site that promises more than the limit and then
// sends nothing more ends the run at its header, long before any timeout.
TEST_F(UpdateRunTest, ALengthPastTheLimitEndsTheRunAtTheHeader) {
  Write(kDataFileName, DataFile(5));
  site_.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
  site_.Answer("/tlv/set.rar",
               "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(UpdateRun::kMaxDownloadBytes + 1) +
                   "\r\n\r\n",
               RawSite::kHold);
  run_->setTransferTimeout(10 * kWaitMs);
  RunToTheEnd();
  EXPECT_EQ(replaced_, 0);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", DataFile(5)}}));
}

// Redirects are followed as the run has always followed them: 301, 302,
// 303, 305, 307 and 308 with a Location (relative ones from the address
// asked), to http or https, 50 for one file at most.
TEST_F(UpdateRunTest, RedirectsAreFollowedAsTheyAlwaysWere) {
  const QByteArray new_file = DataFile(6);
  const auto redirect = [](int status, const QByteArray& location) {
    return "HTTP/1.1 " + QByteArray::number(status) + " Moved\r\n" +
           (location.isNull() ? QByteArray() : "Location: " + location + "\r\n") +
           "Content-Length: 3\r\nConnection: close\r\n\r\nabc";
  };
  // A chain of `n` redirects from the data file's path to the file.
  const auto chain = [&](int n) {
    QHash<QString, QByteArray> answers;
    QString from = QStringLiteral("/tlv/set.rar");
    for (int i = 1; i <= n; ++i) {
      const QString to = QStringLiteral("/r%1").arg(i);
      answers[from] = redirect(302, to.toLatin1());
      from = to;
    }
    answers[from] = RawSite::Ok(new_file);
    return answers;
  };
  struct Case {
    std::string what;
    QHash<QString, QByteArray> answers;  // besides the check file; BASE: the site's base
    bool stored;
  };
  std::vector<Case> cases = {
      {"relative, without a slash", {{"/tlv/set.rar", redirect(302, "moved")}, {"/tlv/moved", RawSite::Ok(new_file)}},
       true},
      {"absolute", {{"/tlv/set.rar", redirect(302, "BASE/b?x=1#f")}, {"/b?x=1", RawSite::Ok(new_file)}}, true},
      {"without a Location", {{"/tlv/set.rar", redirect(302, {})}, {"/b", RawSite::Ok(new_file)}}, false},
      {"to another scheme", {{"/tlv/set.rar", redirect(302, "ftp://127.0.0.1/b")}, {"/b", RawSite::Ok(new_file)}},
       false},
      {"50 redirects", chain(50), true},
      {"51 redirects", chain(51), false},
  };
  for (const int status : {300, 301, 302, 303, 304, 305, 306, 307, 308}) {
    cases.push_back({"status " + std::to_string(status),
                     {{"/tlv/set.rar", redirect(status, "/b")}, {"/b", RawSite::Ok(new_file)}},
                     status != 300 && status != 304 && status != 306});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RawSite site;
    qputenv(kSiteEnvironmentVariable, site.base().toString().toUtf8());
    site.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
    for (auto it = c.answers.begin(); it != c.answers.end(); ++it) {
      site.Answer(it.key(), QByteArray(it.value()).replace("BASE", site.base().toEncoded()));
    }
    Write(kDataFileName, DataFile(5));
    replaced_ = 0;
    RunToTheEnd();
    EXPECT_EQ(replaced_, c.stored ? 1 : 0);
    EXPECT_EQ(Snapshot(),
              (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", c.stored ? new_file : DataFile(5)}}));
    // The file's place asked for only when followed to.
    if (c.answers.contains("/b")) {
      EXPECT_EQ(site.Requests("/b"), c.stored ? 1 : 0);
    }
  }
}

// https: the site's certificate is checked (a certificate no authority of
// the system signed gets no request at all), and a redirect never leads
// from https to http.
TEST_F(UpdateRunTest, HttpsChecksTheCertificateAndNeverRedirectsToHttp) {
  RawSite secure(true);
  RawSite plain;
  const QByteArray new_file = DataFile(6);
  for (RawSite* site : {&secure, &plain}) {
    site->Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
    site->Answer("/tlv/moved.rar", RawSite::Ok(new_file));
  }
  const auto moved = [](const RawSite& to) {
    return "HTTP/1.1 302 Found\r\nLocation: " + to.base().toEncoded() +
           "/tlv/moved.rar\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
  };
  const UpdateRun::ConnectionMaker trusting = [] { return new SocketConnection(nullptr, {SiteCertificate()}); };
  const struct {
    const char* what;
    RawSite* site;
    QByteArray data_answer;
    bool trusted;
    int serving;
    bool stored;
  } cases[] = {
      {"a certificate no one signed", &secure, RawSite::Ok(new_file), false, 0, false},
      {"the certificate trusted", &secure, RawSite::Ok(new_file), true, 1, true},
      {"from http to https", &plain, moved(secure), true, 1, true},
      {"from https to http", &secure, moved(plain), true, 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(FilePath(kCheckFileName));
    Write(kDataFileName, DataFile(5));
    c.site->Answer("/tlv/set.rar", c.data_answer);
    const int secure_requests = secure.Requests();
    const int moved_to_plain = plain.Requests("/tlv/moved.rar");
    UseRun(c.trusted ? trusting : UpdateRun::ConnectionMaker());
    serving_ = replaced_ = 0;
    qputenv(kSiteEnvironmentVariable, c.site->base().toString().toUtf8());
    RunToTheEnd();
    EXPECT_EQ(serving_, c.serving);
    EXPECT_EQ(replaced_, c.stored ? 1 : 0);
    QMap<QString, QByteArray> expected{{"set", c.stored ? new_file : DataFile(5)}};
    if (c.serving == 1) expected["chk1.ini"] = CheckFile(6);
    EXPECT_EQ(Snapshot(), expected);
    if (!c.trusted) {
      EXPECT_EQ(secure.Requests(), secure_requests);
    }
    EXPECT_EQ(plain.Requests("/tlv/moved.rar"), moved_to_plain);
  }
}

TEST_F(UpdateRunTest, EmptyCheckAnswerKeepsTheOldCheckFile) {
  Write(kCheckFileName, CheckFile(3));
  site_.Answer("/chk.rar", "HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
  RunToTheEnd();
  EXPECT_EQ(not_serving_, 1);
  EXPECT_EQ(serving_, 0);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(3)}}));
}

#if defined(__unix__)
// A nearly full disk, and a full one, stood in for by a limit on the size of
// the files this process may write.
TEST_F(UpdateRunTest, FullDiskKeepsTheOldFilesAndTheRunFails) {
  const QByteArray old_check = CheckFile(5);
  const QByteArray old_file = DataFile(5);
  const QByteArray new_file = DataFile(6, 20000);
  const struct {
    const char* what;
    rlim_t limit;
    QByteArray check_stored;
    int serving;
  } cases[] = {
      {"room for 8 KiB", 8192, CheckFile(6), 1},
      {"no room at all", 0, old_check, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Write(kCheckFileName, old_check);
    Write(kDataFileName, old_file);
    site_.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
    site_.Answer("/tlv/set.rar", RawSite::Ok(new_file));
    serving_ = replaced_ = 0;

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = c.limit;
    const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RunToTheEnd();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);

    EXPECT_EQ(serving_, c.serving);
    EXPECT_EQ(replaced_, 0);
    EXPECT_EQ(Snapshot(),
              (QMap<QString, QByteArray>{{"chk1.ini", c.check_stored}, {"set", old_file}}));
  }
  // With room again, the next run finds the old version and brings the new.
  RunToTheEnd();
  EXPECT_EQ(replaced_, 1);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", new_file}}));
}

TEST_F(UpdateRunTest, ReadOnlyDataFileStaysAndALinkIsWrittenThrough) {
  site_.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
  site_.Answer("/tlv/set.rar", RawSite::Ok(DataFile(6)));

  Write(kDataFileName, DataFile(5));
  QFile::setPermissions(FilePath(kDataFileName), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  RunToTheEnd();
  EXPECT_EQ(replaced_, 0);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", DataFile(5)}}));

  QFile::remove(FilePath(kDataFileName));
  QTemporaryDir elsewhere;
  const QString target = QDir(elsewhere.path()).filePath("set.ini");
  QFile file(target);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(DataFile(5));
  file.close();
  ASSERT_TRUE(QFile::link(target, FilePath(kDataFileName)));
  RunToTheEnd();
  EXPECT_EQ(replaced_, 1);
  EXPECT_EQ(QFileInfo(FilePath(kDataFileName)).symLinkTarget(), target);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", DataFile(6)}}));
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"set.ini"});
}
#endif

// A site that sends one byte now and then never trips the idle timeout;
// the run's deadline ends the run, and the next activation starts one.
TEST_F(UpdateRunTest, DrippingSiteEndsAtTheRunDeadline) {
  Write(kDataFileName, DataFile(5));
  site_.Answer("/chk.rar", RawSite::Ok(CheckFile(6)));
  site_.Answer("/tlv/set.rar", RawSite::Ok(DataFile(6, 400)), 50);  // some 25 s
  run_->setTransferTimeout(1000);
  run_->setRunDeadline(1500);

  ASSERT_TRUE(run_->Start());
  ASSERT_TRUE(WaitFor([this] { return !run_->running(); }, 8000));
  EXPECT_EQ(replaced_, 0);
  EXPECT_EQ(Snapshot(), (QMap<QString, QByteArray>{{"chk1.ini", CheckFile(6)}, {"set", DataFile(5)}}));

  site_.Answer("/tlv/set.rar", RawSite::Ok(DataFile(6)));
  RunToTheEnd();
  EXPECT_EQ(replaced_, 1);
  EXPECT_EQ(site_.Requests("/chk.rar"), 2);
}

TEST(DownloadAnswerTest, WholeFileRule) {
  using Answer = UpdateRun::Answer;
  const QByteArray body = "[ad]\r\nnum=1\r\n";
  const struct {
    Answer answer;
    bool whole;
  } cases[] = {
      {{true, 200, std::nullopt, body}, false},
      {{true, 200, std::nullopt, body, true}, true},
      {{true, 200, body.size(), body}, true},
      {{true, 203, body.size(), body}, true},
      {{false, 200, body.size(), body}, false},
      {{true, 200, body.size() + 1, body}, false},
      {{true, 200, -1, body}, false},
      {{true, 204, std::nullopt, body}, false},
      {{true, 200, 0, {}}, false},
      {{true, 301, std::nullopt, body}, false},
      {{true, 0, std::nullopt, body}, false},
      {{true, 200, std::nullopt, QByteArray(UpdateRun::kMaxDownloadBytes + 1, ';')}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UpdateRun::IsWholeFile(c.answer), c.whole)
        << c.answer.status << " length " << c.answer.content_length.value_or(-2) << " body "
        << c.answer.body.size();
  }
}

}  // namespace
}  // namespace tallivo::data
