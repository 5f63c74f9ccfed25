// The update run's reading of the site's answer, in-process: played
// connections (PlayedConnection) hand the run an answer made from the
// input (the status, the Content-Length header, chunks with or without
// extensions and trailer fields, an interim answer or a redirect before it,
// the body, and where the connection ends), in pieces of the input's sizes,
// and the target plays each through at once, without a socket, a timer or
// a turn of the event loop, so that thousands of answers a second go
// through the run's request, its reader, its rule and its writing of the
// files. Most of an input's time is the run's own work (the two
// replacements, the three INI reads), then libFuzzer's bookkeeping, then
// the large bodies (a megabyte copied, written and read back). Whatever the
// answer, the run ends, the data directory holds exactly the check file and
// the data file, and the data file is the new body exactly when the answer
// is the whole file by the rule written out here (from how the answer was
// made, not from reading it), else the old file.
// fuzz_update_run_socket sends arbitrary bytes to the same run over a socket.
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "data/paths.h"
#include "data/site.h"
#include "data/site_connection.h"
#include "data/update_run.h"
#include "fuzz_checks.h"
#include "update_run_harness.h"

namespace {

using tallivo::data::PlayedConnection;
using tallivo::data::UpdateRun;

const QByteArray kCheckAnswer =
    "HTTP/1.1 200 OK\r\nContent-Length: 24\r\n\r\n[a1]\r\nchk=1\r\n[ad]\r\nnum=2";
const QByteArray kRedirectAnswer = "HTTP/1.1 302 Found\r\nLocation: /moved\r\nContent-Length: 0\r\n\r\n";

// One answer as sent, with what the run must make of it.
struct Script {
  QByteArray raw;                   // the answer's bytes
  qsizetype sent = 0;               // how many of them come before the connection ends
  std::vector<qsizetype> pieces;    // sizes of the deliveries, `sent` in all (at least one)
  bool redirect_first = false;      // a redirect to the answer comes first
  std::optional<QByteArray> whole;  // the new data file, when the answer is the whole file
};

// Pieces of at most `step` bytes, `n` in all.
std::vector<qsizetype> Pieces(qsizetype n, qsizetype step) {
  std::vector<qsizetype> pieces;
  for (qsizetype at = 0; at < n; at += step) pieces.push_back(std::min(step, n - at));
  if (pieces.empty()) pieces.push_back(0);  // nothing comes before the end
  return pieces;
}

// The input: a status byte, a flag byte, an adjustment byte, a piece size,
// then the body (its size from the input's size).
void ScriptFrom(const std::uint8_t* data, std::size_t size, Script& s) {
  auto take = [&](std::uint8_t def) {
    if (size == 0) return def;
    --size;
    return *data++;
  };
  // 0: a status line that is none; 100: an interim answer before a 200.
  static constexpr int kStatuses[] = {200, 200, 203, 204, 206, 299, 300, 301, 404, 500, 0, 100};
  const std::uint8_t status_byte = take(0);
  const int status = kStatuses[(status_byte & 0xf) % std::size(kStatuses)];  // the high bits: below
  const std::uint8_t flags = take(0);
  const std::uint8_t adjust = take(0);
  const std::uint8_t piece_size = take(0);
  // The high four bits of the status, the flags and the adjustment all set
  // make the body large: at the limit, or past it. Rarely, as each such
  // input moves megabytes. Its bytes lie in one buffer kept from input to
  // input, filled with ';' once, the input's bytes at its start (put back
  // to ';' at the next large input); the body is a view of it. Fresh memory
  // of that size, or filling it, costs more than the run.
  const bool large = (status_byte >> 4) == 0xf && (flags >> 4) == 0xf && (adjust >> 4) == 0xf;
  QByteArray body;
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
    body = QByteArray::fromRawData(buffer, n);
  } else {
    body = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  }
  const qsizetype n = body.size();

  // The header.
  s.raw.resize(0);  // the buffer stays, from input to input
  s.raw += status == 0     ? QByteArray("HTTP/1.1 OK\r\n")
           : status == 100 ? QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n")
                           : "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
  std::optional<qint64> length;  // the length the header says, when it is one
  bool length_field = true;
  switch (flags & 3) {
    case 0:
      length_field = false;
      break;
    case 1:
      length = n;
      s.raw += "Content-Length: " + QByteArray::number(n) + "\r\n";
      break;
    case 2:
      length = std::max<qint64>(n + static_cast<std::int8_t>(adjust), 0);
      s.raw += "Content-Length: " + QByteArray::number(*length) + "\r\n";
      break;
    case 3:
      if (adjust & 1) {
        s.raw += "Content-Length: " + QByteArray::number(n) + "x\r\n";
      } else {
        length = n;
        s.raw += "Content-Length: \t" + QByteArray::number(n) + " \r\n";
      }
      break;
  }
  const bool chunked = (flags & 4) != 0;
  const bool extras = (flags & 0x40) != 0;  // chunk extensions and a trailer field
  if (chunked) s.raw += "Transfer-Encoding: chunked\r\n";
  s.raw += "\r\n";
  const qsizetype head = s.raw.size();

  // The body, and the byte after which the answer is complete.
  std::optional<qsizetype> complete_at;
  std::optional<QByteArray> new_file;
  if (chunked) {
    const qsizetype chunk = large ? 64 * 1024 : std::max<qsizetype>(piece_size, 1);
    for (qsizetype at = 0; at < n; at += chunk) {
      const qsizetype m = std::min(chunk, n - at);
      s.raw += QByteArray::number(m, 16) + (extras ? "; name=\"v\"\r\n" : "\r\n");
      s.raw.append(QByteArrayView(body).sliced(at, m));
      s.raw += "\r\n";
    }
    s.raw += extras ? "0;last\r\nTrailer-Field: x\r\n\r\n" : "0\r\n\r\n";
    if (!length_field) {
      complete_at = s.raw.size();
      new_file = body;
    }
  } else {
    s.raw += body;
    if (length && *length <= n) {
      complete_at = head + *length;
      new_file = body.left(*length);
    }
  }
  // Where the connection ends.
  const qsizetype all = s.raw.size();
  switch ((flags >> 3) & 7) {
    case 2:
      s.sent = std::max<qsizetype>(all - 1 - adjust, 0);
      break;
    case 3:
      s.sent = all * adjust / 256;
      break;
    case 4:
      s.sent = complete_at ? *complete_at - 1 : all;
      break;
    case 5:
      s.sent = complete_at ? *complete_at : all;
      break;
    default:
      s.sent = all;
  }
  s.redirect_first = (flags & 0x80) != 0;

  // The rule, written out on its own: a success other than 204, a body of 1
  // byte to 1 MiB, and a known end that came before the connection ended.
  const bool success = status == 100 || (status >= 200 && status <= 299 && status != 204);
  s.whole.reset();
  if (success && complete_at && s.sent >= *complete_at && !new_file->isEmpty() &&
      new_file->size() <= UpdateRun::kMaxDownloadBytes) {
    s.whole = *new_file;
  }

  // At most kMaxPieces deliveries: what the run does with a piece does not
  // depend on its size below the limit, and a body of a few KiB in bytes
  // would cost thousands of them. A large body comes whole.
  constexpr qsizetype kMaxPieces = 64;
  const qsizetype step = large || piece_size == 0
                             ? std::max<qsizetype>(s.sent, 1)
                             : std::max<qsizetype>(piece_size, (s.sent + kMaxPieces - 1) / kMaxPieces);
  s.pieces = Pieces(s.sent, step);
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
  Script script;
  int opened = 0;                               // connections of this input
  QList<QPointer<PlayedConnection>> waiting;  // in the order the run opened them
  UpdateRun run{nullptr, [this] { return Connect(); }};
  int replaced = 1;  // so that the first input puts the old data file in place

  World() {
    QCoreApplication::setApplicationName("tallivo");
    FUZZ_CHECK(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    qputenv(tallivo::data::kSiteEnvironmentVariable, "http://site.invalid");
    QObject::connect(&run, &UpdateRun::dataFileReplaced, [this] { ++replaced; });
  }

  // The run's next connection, with the answer for its place in the run:
  // the check file's, then the redirect when there is one, then the data
  // file's.
  tallivo::data::SiteConnection* Connect() {
    const int place = opened++;
    auto* connection = new PlayedConnection(place == 0                              ? kCheckAnswer
                                            : place == 1 && script.redirect_first ? kRedirectAnswer
                                                                                  : script.raw,
                                            place == 0 || (place == 1 && script.redirect_first)
                                                ? std::vector<qsizetype>{}
                                                : script.pieces);
    waiting.append(connection);
    return connection;
  }
  PlayedConnection* TakeNext() {
    while (!waiting.isEmpty()) {
      if (PlayedConnection* connection = waiting.takeFirst().data()) return connection;
    }
    return nullptr;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  ScriptFrom(data, size, world->script);
  // The old data file back where the last input replaced it.
  if (world->replaced != 0) tallivo::fuzz::PutOldDataFile();
  world->replaced = 0;
  world->opened = 0;
  FUZZ_CHECK(world->run.Start());
  // The check file's answer, then, when the run asks for it, the data
  // file's (a redirect first, when the input says so): each played through
  // before the next.
  const bool redirect = world->script.redirect_first;
  const char* const paths[] = {"/chk.rar", "/tlv/set.rar", "/moved"};
  int played = 0;
  while (PlayedConnection* connection = world->TakeNext()) {
    FUZZ_CHECK(played < (redirect ? 3 : 2));
    const QByteArray path = paths[played];
    FUZZ_CHECK(connection->url().path() == QLatin1String(path));
    connection->Play();
    // The whole request, for the path asked for, went out before the answer.
    FUZZ_CHECK(connection->request().startsWith("GET " + path + " HTTP/1.1\r\n") &&
               connection->request().endsWith("\r\nConnection: close\r\n\r\n"));
    ++played;
  }
  FUZZ_CHECK(!world->run.running());
  FUZZ_CHECK(played == (redirect ? 3 : 2));
  // The connections the run let go; then a pass over every posted event,
  // which is the only one that clears the delivered ones from the thread's
  // list (a pass for one event type leaves an empty slot for each, so the
  // list would grow by two with every input and each pass walk all of it).
  // Nothing else is posted: the second pass delivers nothing.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::sendPostedEvents();
  if (world->script.whole) {
    FUZZ_CHECK(world->replaced == 1);
    FUZZ_CHECK(tallivo::fuzz::DataFileIs(*world->script.whole));
  } else {
    FUZZ_CHECK(world->replaced == 0);
    FUZZ_CHECK(tallivo::fuzz::DataFileIs(tallivo::fuzz::kOldData));
  }
  // Nothing of this input is kept for the next but the answer's buffer:
  // libFuzzer runs an input again, and looks for leaks, whenever more was
  // allocated than freed.
  world->script.whole.reset();
  return 0;
}
