// tallivo-update: one update run (update_run.h) in a process of its own. The
// window starts it at its activations and reads its reports
// (update_reports.h), so that Qt Network, and what it brings along
// (Kerberos, GSSAPI, brotli, the proxy resolver), is loaded only while a run
// is under way and never into the window's process, and an answer of the
// site is read in a process that holds nothing else.
#include <QCoreApplication>
#include <QStringList>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "data/site.h"
#include "data/update_reports.h"
#include "data/update_run.h"

namespace {

void Report(const char* line) {
  std::fputs(line, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

[[noreturn]] void Usage(const char* problem) {
  std::fprintf(stderr, "tallivo-update: %s\nusage: tallivo-update --site BASE [--transfer-timeout MS]\n",
               problem);
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The same data directory as the window's: ~/.local/share/tallivo.
  QCoreApplication::setApplicationName("tallivo");
  QCoreApplication::setOrganizationName(QString());

  QUrl base;
  int transfer_timeout_ms = tallivo::data::UpdateRun::kDefaultTransferTimeoutMs;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); i += 2) {
    if (i + 1 >= args.size()) Usage("an option without its value");
    const QString& value = args[i + 1];
    if (args[i] == QLatin1String("--site")) {
      if (!tallivo::data::IsSiteBase(value)) Usage("the site is not an http or https base address");
      base = QUrl(value, QUrl::StrictMode);
    } else if (args[i] == QLatin1String("--transfer-timeout")) {
      bool number = false;
      transfer_timeout_ms = value.toInt(&number);
      if (!number || transfer_timeout_ms <= 0) Usage("the transfer timeout is not a positive number");
    } else {
      Usage("an unknown option");
    }
  }
  if (base.isEmpty()) Usage("no site");

  tallivo::data::UpdateRun run;
  run.setTransferTimeout(transfer_timeout_ms);
  QObject::connect(&run, &tallivo::data::UpdateRun::siteNotServing,
                   [] { Report(tallivo::data::kReportNotServing); });
  QObject::connect(&run, &tallivo::data::UpdateRun::siteServing,
                   [] { Report(tallivo::data::kReportServing); });
  QObject::connect(&run, &tallivo::data::UpdateRun::dataFileReplaced,
                   [] { Report(tallivo::data::kReportReplaced); });
  // Every file is written and its report out: the process ends at once,
  // without waiting for a name look-up still under way in Qt's threads.
  QObject::connect(&run, &tallivo::data::UpdateRun::finished, [] {
    std::fflush(stdout);
    std::_Exit(0);
  });
  run.Start(base);
  return QCoreApplication::exec();
}
