// The update run's handling of the site's answer, in-process: a network
// access manager of its own hands the run replies made from the input (the
// status, the Content-Length header, chunking, how the transfer ends and
// the body, delivered in pieces of the input's sizes), with no socket, so
// thousands of answers go through each second. Whatever the answer, the
// run ends, the data directory holds exactly the check file and the data
// file, and the data file is the new body exactly when the answer is the
// whole file by the rule written out here, else the old file.
// fuzz_update_run_socket drives the same run through Qt's HTTP client.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "data/paths.h"
#include "data/site.h"
#include "data/update_run.h"
#include "fuzz_checks.h"
#include "update_run_harness.h"

namespace {

using tallivo::data::UpdateRun;

const QByteArray kCheck = "[a1]\r\nchk=1\r\n[ad]\r\nnum=2";

// One answer as the input describes it.
struct Script {
  int status = 200;
  std::optional<QByteArray> content_length;  // the header's text
  bool chunked = false;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  QByteArray body;
  std::vector<qsizetype> pieces;  // sizes of the readyRead deliveries
};

// A reply that plays a script: headers, the body in pieces, the end.
class ScriptedReply : public QNetworkReply {
 public:
  ScriptedReply(const QNetworkRequest& request, const Script& script, QObject* parent)
      : QNetworkReply(parent), script_(script) {
    setRequest(request);
    setUrl(request.url());
    setOperation(QNetworkAccessManager::GetOperation);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (script_.status != 0) setAttribute(QNetworkRequest::HttpStatusCodeAttribute, script_.status);
    if (script_.content_length) setRawHeader("Content-Length", *script_.content_length);
    if (script_.chunked) setRawHeader("Transfer-Encoding", "chunked");
    QTimer::singleShot(0, this, [this] {
      if (done_) return;
      emit metaDataChanged();
      Deliver(0);
    });
  }

  void abort() override { End(QNetworkReply::OperationCanceledError); }
  qint64 bytesAvailable() const override {
    return available_.size() - read_ + QNetworkReply::bytesAvailable();
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const qint64 n = std::min<qint64>(max, available_.size() - read_);
    if (n <= 0) return done_ ? -1 : 0;
    std::memcpy(data, available_.constData() + read_, static_cast<std::size_t>(n));
    read_ += n;
    return n;
  }

 private:
  void Deliver(std::size_t piece) {
    if (done_) return;
    if (piece == script_.pieces.size()) {
      End(script_.error);
      return;
    }
    available_ += script_.body.mid(given_, script_.pieces[piece]);
    given_ += script_.pieces[piece];
    emit readyRead();
    QTimer::singleShot(0, this, [this, piece] { Deliver(piece + 1); });
  }

  void End(QNetworkReply::NetworkError error) {
    if (done_) return;
    done_ = true;
    if (error != QNetworkReply::NoError) {
      setError(error, QStringLiteral("scripted"));
      emit errorOccurred(error);
    }
    setFinished(true);
    emit finished();
  }

  Script script_;
  QByteArray available_;
  qint64 read_ = 0;
  qsizetype given_ = 0;
  bool done_ = false;
};

class ScriptedNetwork : public QNetworkAccessManager {
 public:
  Script data_answer;

 protected:
  QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
    if (request.url().path().endsWith(QLatin1String("/chk.rar"))) {
      Script check;
      check.content_length = QByteArray::number(kCheck.size());
      check.body = kCheck;
      check.pieces = {kCheck.size()};
      return new ScriptedReply(request, check, this);
    }
    return new ScriptedReply(request, data_answer, this);
  }
};

// The input: a status byte, a flag byte, a length adjustment byte, piece
// sizes, then the body (its size from the input's size).
Script ScriptFrom(const std::uint8_t* data, std::size_t size) {
  auto take = [&](std::uint8_t def) {
    if (size == 0) return def;
    --size;
    return *data++;
  };
  static constexpr int kStatuses[] = {200, 200, 203, 204, 206, 299, 300, 301, 404, 500, 0, 199};
  Script s;
  const std::uint8_t status = take(0);
  s.status = kStatuses[status % std::size(kStatuses)];
  const std::uint8_t flags = take(0);
  const std::uint8_t adjust = take(0);
  const std::uint8_t piece_size = take(0);
  // The high four bits of the flags and of the adjustment all set make the
  // body large (rarely: each such input costs megabytes of copies): at the
  // limit, or past it.
  const bool large = (flags >> 4) == 0xf && (adjust >> 4) == 0xf;
  s.body = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (large) {
    s.body =
        s.body.leftJustified(UpdateRun::kMaxDownloadBytes + (adjust & 1 ? 1 + adjust : 0), ';');
  }
  const qsizetype n = s.body.size();
  switch (flags & 3) {
    case 0:
      break;  // no Content-Length
    case 1:
      s.content_length = QByteArray::number(n);
      break;
    case 2:
      s.content_length = QByteArray::number(n + static_cast<std::int8_t>(adjust));
      break;
    case 3:
      s.content_length = QByteArray(" ") + QByteArray::number(n) + (adjust & 1 ? "x" : " ");
      break;
  }
  s.chunked = (flags & 4) != 0;  // bits 3 to 5: the error, below
  static constexpr QNetworkReply::NetworkError kErrors[] = {QNetworkReply::NoError,
                                                            QNetworkReply::NoError,
                                                            QNetworkReply::RemoteHostClosedError,
                                                            QNetworkReply::TimeoutError,
                                                            QNetworkReply::OperationCanceledError,
                                                            QNetworkReply::ProtocolFailure,
                                                            QNetworkReply::NoError,
                                                            QNetworkReply::NoError};
  s.error = kErrors[(flags >> 3) & 7];
  const qsizetype step =
      piece_size == 0 ? std::max<qsizetype>(n, 1) : piece_size * (large ? 16384 : 1);
  for (qsizetype at = 0; at < n; at += step) s.pieces.push_back(std::min(step, n - at));
  return s;
}

// The rule, written out on its own: a success other than 204, a body of 1
// byte to 1 MiB that came without a transfer error, and a known end.
bool WholeFile(const Script& s) {
  if (s.error != QNetworkReply::NoError) return false;
  if (s.status < 200 || s.status > 299 || s.status == 204) return false;
  if (s.body.isEmpty() || s.body.size() > UpdateRun::kMaxDownloadBytes) return false;
  if (!s.content_length) return s.chunked;
  bool number = false;
  const qint64 length = s.content_length->trimmed().toLongLong(&number);
  return number && length == s.body.size();
}

struct World {
  int argc = 1;
  char name[8] = "fuzz";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  // Memory-backed where there is such a place: the run flushes each file it
  // replaces to the disk.
  QTemporaryDir home{QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/tallivo-fuzz-XXXXXX")
                                               : QDir::tempPath() + "/tallivo-fuzz-XXXXXX"};
  ScriptedNetwork* network = new ScriptedNetwork;
  UpdateRun run{nullptr, network};
  int replaced = 0;

  World() {
    QCoreApplication::setApplicationName("tallivo");
    FUZZ_CHECK(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv(tallivo::data::kSiteEnvironmentVariable, "http://site.invalid");
    QObject::connect(&run, &UpdateRun::dataFileReplaced, [this] { ++replaced; });
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  world->network->data_answer = ScriptFrom(data, size);
  world->replaced = 0;
  const QByteArray now = tallivo::fuzz::RunOnce(world->run, 0);
  const Script& answer = world->network->data_answer;
  if (WholeFile(answer)) {
    FUZZ_CHECK(world->replaced == 1);
    FUZZ_CHECK(now == answer.body);
  } else {
    FUZZ_CHECK(world->replaced == 0);
    FUZZ_CHECK(now == tallivo::fuzz::kOldData);
  }
  return 0;
}
