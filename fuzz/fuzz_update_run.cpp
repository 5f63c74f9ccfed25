// The update run's handling of the site's answer, in-process: a network
// access manager of its own hands the run replies made from the input (the
// status, the Content-Length header, chunking, how the transfer ends and
// the body, delivered in pieces of the input's sizes), and the target plays
// each reply through at once, without a socket, a timer or a turn of the
// event loop, so that thousands of answers a second go through the run's
// reading, its rule and its writing of the files: about 2,600 under the
// sanitizers on a machine otherwise idle. Most of an input's time is the
// run's own work (the two replacements, the three INI reads), then
// libFuzzer's bookkeeping, then the large bodies (a megabyte copied,
// written and read back). Whatever the answer, the run ends, the data
// directory holds exactly the check file and the data file, and the data
// file is the new body exactly when the answer is the whole file by the
// rule written out here, else the old file.
// fuzz_update_run_socket drives the same run through Qt's HTTP client.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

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

// A reply that plays a script when the target says so: headers, the body
// in pieces (a readyRead each), the end, all within Play().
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
  }

  void Play() {
    emit metaDataChanged();
    for (const qsizetype piece : script_.pieces) {
      if (done_) return;  // aborted by the run
      given_ += piece;
      emit readyRead();
    }
    End(script_.error);
  }

  void abort() override { End(QNetworkReply::OperationCanceledError); }
  qint64 bytesAvailable() const override {
    return given_ - read_ + QNetworkReply::bytesAvailable();
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 max) override {
    const qint64 n = std::min<qint64>(max, given_ - read_);
    if (n <= 0) return done_ ? -1 : 0;
    std::memcpy(data, script_.body.constData() + read_, static_cast<std::size_t>(n));
    read_ += n;
    return n;
  }

 private:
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
  qint64 given_ = 0;  // the body up to here has come
  qint64 read_ = 0;
  bool done_ = false;
};

// Makes the replies and keeps them for the target to play, in the order the
// run asked for them (the data file's while the check file's ends).
class ScriptedNetwork : public QNetworkAccessManager {
 public:
  Script data_answer;

  ScriptedReply* TakeNext() {
    while (!waiting_.isEmpty()) {
      if (ScriptedReply* reply = waiting_.takeFirst().data()) return reply;
    }
    return nullptr;
  }

 protected:
  QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override {
    const bool check = request.url().path().endsWith(QLatin1String("/chk.rar"));
    auto* reply = new ScriptedReply(request, check ? CheckAnswer() : data_answer, this);
    waiting_.append(reply);
    return reply;
  }

 private:
  static const Script& CheckAnswer() {
    static const Script check = [] {
      Script s;
      s.content_length = QByteArray::number(kCheck.size());
      s.body = kCheck;
      s.pieces = {kCheck.size()};
      return s;
    }();
    return check;
  }

  QList<QPointer<ScriptedReply>> waiting_;
};

// The input: a status byte, a flag byte, a length adjustment byte, a piece
// size, then the body (its size from the input's size).
Script ScriptFrom(const std::uint8_t* data, std::size_t size) {
  auto take = [&](std::uint8_t def) {
    if (size == 0) return def;
    --size;
    return *data++;
  };
  static constexpr int kStatuses[] = {200, 200, 203, 204, 206, 299, 300, 301, 404, 500, 0, 199};
  Script s;
  const std::uint8_t status = take(0);
  s.status = kStatuses[(status & 0xf) % std::size(kStatuses)];  // the high bits: below
  const std::uint8_t flags = take(0);
  const std::uint8_t adjust = take(0);
  const std::uint8_t piece_size = take(0);
  // The high four bits of the status, the flags and the adjustment all set
  // make the body large: at the limit, or past it. Rarely, as each such
  // input moves megabytes. Its bytes lie in one buffer kept from input to
  // input, filled with ';' once, the input's bytes at its start (put back
  // to ';' at the next large input); the body is a view of it. Fresh memory
  // of that size, or filling it, costs more than the run.
  const bool large = (status >> 4) == 0xf && (flags >> 4) == 0xf && (adjust >> 4) == 0xf;
  if (large) {
    static constexpr qsizetype kRoom = UpdateRun::kMaxDownloadBytes + 1 + 0xff;
    static char* const buffer = [] {
      char* b = new char[kRoom];
      std::memset(b, ';', kRoom);
      return b;
    }();
    static qsizetype written = 0;  // the previous large input's bytes
    std::memset(buffer, ';', static_cast<std::size_t>(written));
    const qsizetype n = UpdateRun::kMaxDownloadBytes + (adjust & 1 ? 1 + adjust : 0);
    written = std::min<qsizetype>(static_cast<qsizetype>(size), n);
    std::memcpy(buffer, data, static_cast<std::size_t>(written));
    s.body = QByteArray::fromRawData(buffer, n);
  } else {
    s.body = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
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
  // At most kMaxPieces deliveries: what the run does with a piece does not
  // depend on its size below the limit, and a body of a few KiB in bytes
  // would cost thousands of them. A large body comes whole: the limit is
  // crossed within one read as within the last of several, and each large
  // input costs more than the paths its other piece sizes would add.
  constexpr qsizetype kMaxPieces = 64;
  const qsizetype step = large || piece_size == 0
                             ? std::max<qsizetype>(n, 1)
                             : std::max<qsizetype>(piece_size, (n + kMaxPieces - 1) / kMaxPieces);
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
  int replaced = 1;  // so that the first input puts the old data file in place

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
  // The old data file back where the last input replaced it.
  if (world->replaced != 0) tallivo::fuzz::PutOldDataFile();
  world->replaced = 0;
  FUZZ_CHECK(world->run.Start());
  // The check file's answer, then, when the run asks for it, the data
  // file's: each played through before the next.
  while (ScriptedReply* reply = world->network->TakeNext()) reply->Play();
  FUZZ_CHECK(!world->run.running());
  // The replies the run let go; then a pass over every posted event, which
  // is the only one that clears the delivered ones from the thread's list
  // (a pass for one event type leaves an empty slot for each, so the list
  // would grow by two with every input and each pass walk all of it).
  // Nothing else is posted: the second pass delivers nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::sendPostedEvents();
  const Script& answer = world->network->data_answer;
  if (WholeFile(answer)) {
    FUZZ_CHECK(world->replaced == 1);
    FUZZ_CHECK(tallivo::fuzz::DataFileIs(answer.body));
  } else {
    FUZZ_CHECK(world->replaced == 0);
    FUZZ_CHECK(tallivo::fuzz::DataFileIs(tallivo::fuzz::kOldData));
  }
  // Nothing of this input is kept for the next: libFuzzer runs an input
  // again, and looks for leaks, whenever more was allocated than freed.
  world->network->data_answer = {};
  return 0;
}
