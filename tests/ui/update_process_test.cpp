// The window's side of the update run: the update program it starts, what
// it makes of the program's reports, and a program that misbehaves. The
// real program runs against a closed port; stand-ins are small shell
// scripts.
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

#include "data/site.h"
#include "forms_fixture.h"
#include "ui/update_process.h"

namespace tallivo::ui::testing {
namespace {

constexpr int kWaitMs = 20000;

struct Outcome {
  int not_serving = 0;
  QStringList serving;
  int replaced = 0;
  int finished = 0;
};

// Runs one update run with `process` to its end and counts its signals.
Outcome RunToEnd(UpdateProcess& process) {
  Outcome outcome;
  QObject::connect(&process, &UpdateProcess::siteNotServing, [&] { ++outcome.not_serving; });
  QObject::connect(&process, &UpdateProcess::siteServing,
                   [&](const QUrl& page) { outcome.serving << page.toString(); });
  QObject::connect(&process, &UpdateProcess::dataFileReplaced, [&] { ++outcome.replaced; });
  QObject::connect(&process, &UpdateProcess::finished, [&] { ++outcome.finished; });
  EXPECT_TRUE(process.Start());
  EXPECT_TRUE(process.running());
  EXPECT_FALSE(process.Start());  // runs never overlap
  EXPECT_TRUE(QTest::qWaitFor([&] { return !process.running(); }, kWaitMs));
  return outcome;
}

class UpdateProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scripts.isValid());
    qputenv(data::kSiteEnvironmentVariable, "http://127.0.0.1:9/tallivo");
  }
  void TearDown() override { qputenv(data::kSiteEnvironmentVariable, kClosedSite); }

  // A stand-in for the update program: a shell script of `body`.
  QString Script(const char* name, const QByteArray& body) {
    const QString path = scripts.filePath(QString::fromLatin1(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  QTemporaryDir scripts;
};

// Every window and update program the tests start asks a closed port of
// this machine unless the test names a site of its own: no test looks up the
// default site or reaches outside.
TEST(TestSite, IsAClosedPortOfThisMachine) {
  EXPECT_EQ(data::SiteBase().toString(), QString::fromLatin1(kClosedSite));
}

TEST_F(UpdateProcessTest, TheRealProgramRunsOutsideTheWindowsProcess) {
  UpdateProcess process(nullptr);
  ASSERT_TRUE(process.available()) << "no tallivo-update found";

  const Outcome outcome = RunToEnd(process);

  EXPECT_EQ(outcome.not_serving, 1);
  EXPECT_EQ(outcome.finished, 1);
  // The run went on in the program: this process never loaded Qt Network.
  QFile maps("/proc/self/maps");
  if (maps.open(QIODevice::ReadOnly)) {
    EXPECT_FALSE(maps.readAll().contains("libQt6Network"));
  }
}

TEST_F(UpdateProcessTest, ReportsBecomeTheRunsSignals) {
  UpdateProcess process(nullptr, Script("reports", "echo serving; echo noise; printf 'repl'; "
                                                   "sleep 0.2; echo aced; echo replaced; "
                                                   "echo not-serving; echo serving"));
  const Outcome outcome = RunToEnd(process);

  EXPECT_EQ(outcome.serving, QStringList{"http://127.0.0.1:9/tallivo/gg.asp"});
  EXPECT_EQ(outcome.replaced, 1);  // a report split across two reads, and once only
  EXPECT_EQ(outcome.not_serving, 0);
  EXPECT_EQ(outcome.finished, 1);
}

TEST_F(UpdateProcessTest, AProgramThatFailsOrFloodsIsASiteNotServing) {
  const struct {
    const char* what;
    QByteArray body;
  } cases[] = {
      {"ends without a word", "exit 1"},
      {"crashes", "kill -SEGV $$"},
      {"says more than a run reports, without end", "while :; do echo replaced; done"},
      {"one endless line", "exec cat /dev/zero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UpdateProcess process(nullptr, Script("stand-in", c.body));
    const Outcome outcome = RunToEnd(process);
    EXPECT_EQ(outcome.not_serving, 1);
    EXPECT_TRUE(outcome.serving.isEmpty());
    EXPECT_EQ(outcome.replaced, 0);  // no new data file without a site serving
    EXPECT_EQ(outcome.finished, 1);
  }
}

TEST_F(UpdateProcessTest, AProgramThatCannotStartIsASiteNotServing) {
  UpdateProcess process(nullptr, scripts.filePath("none"));
  const Outcome outcome = RunToEnd(process);
  EXPECT_EQ(outcome.not_serving, 1);
  EXPECT_EQ(outcome.finished, 1);

  UpdateProcess without(nullptr, QString());
  EXPECT_FALSE(without.available());
  EXPECT_FALSE(without.Start());
}

TEST_F(UpdateProcessTest, DestroyingTheRunEndsTheProgramWithoutASignal) {
  const QString pid_file = scripts.filePath("pid");
  auto process = std::make_unique<UpdateProcess>(
      nullptr, Script("slow", "echo $$ > '" + pid_file.toUtf8() + "'; exec sleep 60"));
  int signals_seen = 0;
  QObject::connect(process.get(), &UpdateProcess::finished, [&] { ++signals_seen; });
  QObject::connect(process.get(), &UpdateProcess::siteNotServing, [&] { ++signals_seen; });
  ASSERT_TRUE(process->Start());
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(pid_file).size() > 0; }, kWaitMs));
  QFile file(pid_file);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray pid = file.readAll().trimmed();

  process.reset();

  EXPECT_EQ(signals_seen, 0);
  EXPECT_FALSE(QFile::exists("/proc/" + QString::fromLatin1(pid)));
}

}  // namespace
}  // namespace tallivo::ui::testing
