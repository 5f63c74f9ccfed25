// The update run's handling of the site's answer, on arbitrary bytes: a
// server on 127.0.0.1 sends the input, as it is, as the answer to the data
// file download (status line, header and body all the fuzzer's), so that
// the run's client reads it off a real socket as it would a real site's.
// Slow (a socket and the event loop per input); fuzz_update_run covers the
// run's reading of answers made to be read at speed. Whatever it sends, the
// run ends, the data directory holds exactly the check file and the data
// file, and the data file is the old one, or, when the run reports a new
// one, a body of at most 1 MiB that is not empty.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "data/paths.h"
#include "data/site.h"
#include "data/update_run.h"
#include "fuzz_checks.h"
#include "update_run_harness.h"

namespace {

using tallivo::data::UpdateRun;

const QByteArray kCheck =
    "HTTP/1.1 200 OK\r\nContent-Length: 24\r\nConnection: close\r\n\r\n"
    "[a1]\r\nchk=1\r\n[ad]\r\nnum=2";

struct World {
  int argc = 1;
  char name[8] = "fuzz";
  char* argv[2] = {name, nullptr};
  QCoreApplication app{argc, argv};
  QTemporaryDir home;
  QTcpServer server;
  QByteArray answer;
  UpdateRun run;
  int replaced = 0;

  World() {
    QCoreApplication::setApplicationName("tallivo");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    FUZZ_CHECK(server.listen(QHostAddress::LocalHost, 0));
    qputenv(tallivo::data::kSiteEnvironmentVariable,
            QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()).toUtf8());
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QByteArray request = socket->readAll();
          socket->write(request.startsWith("GET /chk.rar ") ? kCheck : answer);
          socket->disconnectFromHost();
        });
      }
    });
    QObject::connect(&run, &UpdateRun::dataFileReplaced, [this] { ++replaced; });
    run.setTransferTimeout(1000);
    run.setRunDeadline(3000);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static World* world = new World;
  world->answer = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  world->replaced = 0;
  const QByteArray now = tallivo::fuzz::RunOnce(world->run, 10);
  if (world->replaced == 0) {
    FUZZ_CHECK(now == tallivo::fuzz::kOldData);
  } else {
    FUZZ_CHECK(world->replaced == 1);
    FUZZ_CHECK(!now.isEmpty() && now.size() <= UpdateRun::kMaxDownloadBytes);
  }
  return 0;
}
