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
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <memory>

#include "data/paths.h"
#include "data/site.h"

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

// An HTTP server that answers each path with the raw bytes given (status
// line, header and body as they are), at once or one byte every
// `drip_ms` milliseconds, and then closes the connection.
class RawSite : public QObject {
 public:
  RawSite() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
  }
  QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort())); }
  void Answer(const QString& path, const QByteArray& raw, int drip_ms = 0) {
    answers_[path] = {raw, drip_ms};
  }
  int Requests(const QString& path) const { return static_cast<int>(requests_.count(path)); }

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
      if (raw.drip_ms == 0) {
        socket->write(raw.bytes);
        socket->disconnectFromHost();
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

  QTcpServer server_;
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
// without a length that sends ';' for as long as the client takes it (up to
// 256 MiB). `sent` counts what the client's side took, `closed_by_client`
// tells that the client closed the connection before that cap, and
// `send_buffer` and `receive_buffer` are what the two sockets hold: the
// site's own, and the client's, which is found among this process's files
// and kept small too where the system shows them (Linux), so that the
// system's buffers (tens of MiB when it tunes them) stay out of the count.
class EndlessSite {
 public:
  static constexpr qint64 kCap = qint64{256} << 20;

  explicit EndlessSite(const QByteArray& check) {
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
        bool open = Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const QByteArray chunk(64 * 1024, ';');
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

  int listener_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> answered_{false};
  std::thread thread_;
};

// A network whose get() returns only 50 ms after it has started the
// transfer, as when the GUI thread is held up just then on a busy machine:
// whatever the run sets on the reply after get() comes late.
class HeldUpNetwork : public QNetworkAccessManager {
 protected:
  QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request,
                               QIODevice* data) override {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, data);
    QThread::msleep(50);
    return reply;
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

// An answer without a length that never ends is given up as soon as it
// passes the limit, even while the window keeps the event loop busy, and
// when the window was held up just after the transfer started: Qt reads only
// a little ahead of the run, and the connection is closed at the limit, so
// what crossed it is the 1 MiB, Qt's 64 KiB ahead and what the sockets held.
// Qt's HTTP thread reads a socket's whole content at a time (into its own
// buffer, then into the socket's again), so the client's receive buffer
// counts twice. A limit that reached Qt after the first bytes let Qt read on
// as fast as the site sent, past the abort too, up to the site's cap.
TEST_F(UpdateRunTest, EndlessAnswerStopsJustPastTheLimit) {
  for (const bool held_up : {false, true}) {
    SCOPED_TRACE(held_up ? "held up after the start" : "busy");
    EndlessSite endless(CheckFile(6));
    qputenv(kSiteEnvironmentVariable, endless.base().toString().toUtf8());
    Write(kDataFileName, DataFile(5));
    run_ = std::make_unique<UpdateRun>(nullptr, held_up ? new HeldUpNetwork : nullptr);
    QObject::connect(run_.get(), &UpdateRun::dataFileReplaced, [this] { ++replaced_; });
    replaced_ = 0;
    // The event loop answers only every 200 ms, while the transfer goes on
    // in Qt's own thread.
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
#endif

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
