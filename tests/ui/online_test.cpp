// The banner strip, the update run and the rotating link, against a real web
// site on 127.0.0.1 that each test starts itself.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QSettings>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#include "data/paths.h"
#include "data/site.h"
#include "data/update_run.h"
#include "forms_fixture.h"
#include "ui/update_process.h"

#ifdef TALLIVO_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#ifdef Q_OS_LINUX
#include <signal.h>
#endif
#endif

namespace tallivo::ui::testing {
namespace {

constexpr int kWaitMs = 20000;

// A small web site: an HTTP server on an ephemeral port of 127.0.0.1 that
// answers by path (anything else is 404) and records the paths asked for.
class TestSite : public QObject {
 public:
  enum class Delivery {
    kWhole,    // the answer, then the connection closes
    kCutOff,   // half the body under a header promising all of it, then close
    kHeld,     // nothing until Release()
    kStalled,  // the header and half the body, the rest at Release()
  };
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray type = "application/octet-stream";
    Delivery delivery = Delivery::kWhole;
  };

  TestSite() {
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
    connect(&server_, &QTcpServer::newConnection, this, &TestSite::Accept);
  }
  ~TestSite() override {
    for (const QPointer<QTcpSocket>& socket : sockets_) {
      if (socket) socket->disconnect(this);
    }
  }

  QUrl base() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()));
  }
  void Serve(const QString& path, const Answer& answer) { answers_[path] = answer; }
  int Requests(const QString& path) const { return static_cast<int>(requests.count(path)); }

  // Sends what held and stalled answers still owe.
  void Release() {
    const auto owed = std::exchange(owed_, {});
    for (const auto& [socket, rest] : owed) {
      if (socket && socket->state() == QAbstractSocket::ConnectedState) {
        socket->write(rest);
        socket->disconnectFromHost();
      }
    }
  }

  QStringList requests;
  int dropped_by_client = 0;  // owed answers whose client went away

 private:
  void Accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
      sockets_.emplace_back(socket);
      auto buffer = std::make_shared<QByteArray>();
      connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        if (!buffer->contains("\r\n\r\n")) return;
        const QList<QByteArray> request_line = buffer->left(buffer->indexOf("\r\n")).split(' ');
        buffer->clear();
        const QString path =
            request_line.size() > 1 ? QString::fromLatin1(request_line[1]) : QString();
        requests.append(path);
        Respond(socket, path);
      });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        for (auto it = owed_.begin(); it != owed_.end(); ++it) {
          if (it->first == socket) {
            ++dropped_by_client;
            owed_.erase(it);
            break;
          }
        }
        socket->deleteLater();
      });
    }
  }

  void Respond(QTcpSocket* socket, const QString& path) {
    const Answer answer = answers_.value(path, Answer{404, "not here", "text/plain"});
    const QByteArray reason = answer.status == 200   ? "OK"
                              : answer.status == 404 ? "Not Found"
                                                     : "Internal Server Error";
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " " + reason +
                            "\r\nContent-Type: " + answer.type +
                            "\r\nContent-Length: " + QByteArray::number(answer.body.size()) +
                            "\r\nConnection: close\r\n\r\n";
    const qsizetype half = answer.body.size() / 2;
    switch (answer.delivery) {
      case Delivery::kWhole:
        socket->write(head + answer.body);
        socket->disconnectFromHost();
        break;
      case Delivery::kCutOff:
        socket->write(head + answer.body.left(half));
        socket->disconnectFromHost();
        break;
      case Delivery::kHeld:
        owed_.push_back({socket, head + answer.body});
        break;
      case Delivery::kStalled:
        socket->write(head + answer.body.left(half));
        owed_.push_back({socket, answer.body.mid(half)});
        break;
    }
  }

  QTcpServer server_;
  QHash<QString, Answer> answers_;
  std::vector<std::pair<QPointer<QTcpSocket>, QByteArray>> owed_;
  std::vector<QPointer<QTcpSocket>> sockets_;
};

// An address where nothing listens: a port that was free a moment ago.
QUrl RefusedBase() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  const quint16 port = probe.serverPort();
  probe.close();
  return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port));
}

QByteArray Gbk(const QString& text) {
  QStringEncoder encoder("GBK");
  return encoder(text);
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray CheckFile(const char* chk, const char* num) {
  QByteArray text;
  if (chk != nullptr) text += QByteArray("[a1]\r\nchk=") + chk + "\r\n";
  if (num != nullptr) text += QByteArray("[ad]\r\nnum=") + num + "\r\n";
  return text;
}

struct LinkEntry {
  QString http;
  QString name;
  QString about;
};

// A data file in the site's code page: the version, the link count and the
// link entries as sections 1, 2, ...
QByteArray LinkDataFile(int version, int total, const std::vector<LinkEntry>& links) {
  QString text =
      QStringLiteral("[holiday]\r\nnum=1\r\n1=20240101\r\n[ad]\r\nnum=%1\r\ntotal=%2\r\n")
          .arg(version)
          .arg(total);
  for (std::size_t i = 0; i < links.size(); ++i) {
    text += QStringLiteral("[%1]\r\nhttp=%2\r\nname=%3\r\nabout=%4\r\n")
                .arg(i + 1)
                .arg(links[i].http, links[i].name, links[i].about);
  }
  return Gbk(text);
}

class RecordedUrls : public data::UrlOpener {
 public:
  void Open(const QUrl& url) override { opened.append(url.toString()); }
  QStringList opened;
};

class OnlineTest : public FormsTest {
 protected:
  void SetUp() override {
    // Chromium refuses to start as root with its sandbox on; the banner
    // tests load real pages. Read when the first browser is made.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    FormsTest::SetUp();
    urls_scope = std::make_unique<data::UrlOpener::Scope>(&urls);
  }
  void TearDown() override {
    urls_scope.reset();
    qputenv(data::kSiteEnvironmentVariable, kClosedSite);
    FormsTest::TearDown();
  }

  static void UseSite(const QUrl& base) {
    qputenv(data::kSiteEnvironmentVariable, base.toString().toUtf8());
  }
  UpdateProcess* Run() const { return form1->updateRun(); }
  // An activation of the main window, and the run it starts, to its end.
  void ActivateAndWait() {
    form1->Activate();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Run()->running(); }, kWaitMs));
  }
  static QStringList DataDirectoryFiles() {
    return QDir(data::DataDirectory()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // Every file of the data directory, hidden ones included, with its bytes:
  // a temporary file left behind or any other file changed shows here.
  static QMap<QString, QByteArray> DataDirectoryContents() {
    QMap<QString, QByteArray> files;
    const QDir dir(data::DataDirectory());
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      files[name] = ReadFile(dir.filePath(name));
    }
    return files;
  }
  bool PictureShown() const { return !parts->bannerPicturePanel->isHidden(); }

  RecordedUrls urls;
  std::unique_ptr<data::UrlOpener::Scope> urls_scope;
};

// ---- the site's address ---------------------------------------------------

TEST(SiteAddressTest, FirstSourceHoldingAValueDecidesAndOnlyWebAddressesCount) {
  const char* kDefault = data::kDefaultSiteBase;
  const struct {
    const char* environment;
    const char* settings;
    const char* base;
  } cases[] = {
      {nullptr, nullptr, kDefault},
      {"http://127.0.0.1:8080/", nullptr, "http://127.0.0.1:8080"},
      {"https://mirror.example/tallivo/", nullptr, "https://mirror.example/tallivo"},
      {nullptr, "http://conf.example", "http://conf.example"},
      {"http://env.example", "http://conf.example", "http://env.example"},
      {"ftp://files.example", "http://conf.example", kDefault},
      {"http://http://x.example", nullptr, kDefault},
      {"javascript:alert(1)", nullptr, kDefault},
      {"http://user:secret@x.example", nullptr, kDefault},
      {"http://x.example/?q=1", nullptr, kDefault},
      {nullptr, "file:///etc/passwd", kDefault},
  };
  const QString settings_file = data::SiteSettingsFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.environment ? c.environment : "(no variable)") << " / "
                                      << (c.settings ? c.settings : "(no file)"));
    QFile::remove(settings_file);
    if (c.settings != nullptr) {
      QSettings settings(settings_file, QSettings::IniFormat);
      settings.setValue(data::kSiteSettingsKey, QString::fromLatin1(c.settings));
    }
    if (c.environment != nullptr) {
      qputenv(data::kSiteEnvironmentVariable, c.environment);
    } else {
      qunsetenv(data::kSiteEnvironmentVariable);
    }
    EXPECT_EQ(data::SiteBase().toString(), QString::fromLatin1(c.base));
  }
  QFile::remove(settings_file);
  qputenv(data::kSiteEnvironmentVariable, kClosedSite);
}

TEST(SiteAddressTest, WebAddresses) {
  const struct {
    const char* text;
    bool web;
  } cases[] = {
      {"http://www.court.example", true},
      {"https://law.example/db?id=3", true},
      {"http://127.0.0.1:8000/x", true},
      {"http://http://www.court.example", false},
      {"http://https://www.court.example", false},
      {"http://", false},
      {"ftp://files.example", false},
      {"mailto:clerk@court.example", false},
      {"www.court.example", false},
      {"http://a b.example", false},
      {"http://user:pw@www.court.example/", false},
      {"http://www.court.example@evil.example/", false},
      {"http://:@www.court.example/", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data::IsWebAddress(QString::fromLatin1(c.text)), c.web) << c.text;
  }
}

// ---- the update run -------------------------------------------------------

TEST_F(OnlineTest, SiteDownOrNotServingBringsThePictureBackAndKeepsTheData) {
  TestSite site;
  const QByteArray data_file = LinkDataFile(4, 1, {{"www.court.example", "法院", ""}});
  const QByteArray serving_check = CheckFile("1", "4");
  const struct {
    const char* what;
    bool refused;
    TestSite::Answer check;
    bool check_stored;
  } cases[] = {
      {"refused port", true, {}, false},
      {"404", false, {404, "gone", "text/plain"}, false},
      {"500", false, {500, "broken", "text/plain"}, false},
      {"cut off",
       false,
       {200, CheckFile("0", "9"), "text/plain", TestSite::Delivery::kCutOff},
       false},
      {"no a1/chk", false, {200, CheckFile(nullptr, "9")}, true},
      {"a1/chk=0", false, {200, CheckFile("0", "9")}, true},
  };
  WriteDataFile(data::kDataFileName, data_file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // First the site serves, with the local version: the picture goes.
    UseSite(site.base());
    site.Serve("/chk.rar", {200, serving_check});
    ActivateAndWait();
    ASSERT_EQ(ReadFile(DataFile(data::kCheckFileName)), serving_check);
#ifdef TALLIVO_HAS_WEBENGINE
    EXPECT_FALSE(PictureShown());
#endif
    // Then it is down or stops serving.
    site.requests.clear();
    if (c.refused) {
      UseSite(RefusedBase());
    } else {
      site.Serve("/chk.rar", c.check);
    }
    ActivateAndWait();
    EXPECT_TRUE(PictureShown());
    EXPECT_EQ(ReadFile(DataFile(data::kCheckFileName)),
              c.check_stored ? c.check.body : serving_check);
    EXPECT_EQ(ReadFile(DataFile(data::kDataFileName)), data_file);
    EXPECT_EQ(site.Requests("/tlv/set.rar"), 0);
    EXPECT_EQ(site.Requests("/chk.rar"), c.refused ? 0 : 1);
    EXPECT_EQ(DataDirectoryFiles(), (QStringList{"chk1.ini", "set"}));
  }
}

TEST_F(OnlineTest, EqualVersionsShowTheBannerPageWithoutScrollBarsAndDownloadNothing) {
  TestSite site;
  // A base address with a path of its own and a trailing slash.
  QUrl base = site.base();
  base.setPath("/mirror/");
  UseSite(base);
  const QByteArray data_file = LinkDataFile(4, 1, {{"www.court.example", "法院", ""}});
  WriteDataFile(data::kDataFileName, data_file);
  site.Serve("/mirror/chk.rar", {200, CheckFile("1", "4")});
  site.Serve("/mirror/gg.asp",
             {200, "<html><body><div style='height:400px;width:2000px'>banner</div></body></html>",
              "text/html; charset=utf-8"});
  EXPECT_EQ(parts->banner->browser(), nullptr);  // no browser until a run needs one

  ActivateAndWait();

  EXPECT_EQ(site.Requests("/mirror/tlv/set.rar"), 0);
  EXPECT_EQ(ReadFile(DataFile(data::kDataFileName)), data_file);
#ifdef TALLIVO_HAS_WEBENGINE
  EXPECT_FALSE(PictureShown());
  auto* view = qobject_cast<QWebEngineView*>(parts->banner->browser());
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->parentWidget(), parts->bannerBrowserPanel);
  EXPECT_EQ(view->url().toString(), site.base().toString() + "/mirror/gg.asp");
  // Once the page has loaded, its body lets nothing scroll.
  QString overflow;
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        view->page()->runJavaScript("document.body ? document.body.style.overflow : ''",
                                    [&](const QVariant& value) { overflow = value.toString(); });
        QTest::qWait(50);
        return overflow == "hidden";
      },
      kWaitMs));
  EXPECT_EQ(site.Requests("/mirror/gg.asp"), 1);
#else
  EXPECT_TRUE(PictureShown());  // without a browser the picture stays
#endif
}

TEST_F(OnlineTest, DifferentVersionsReplaceTheDataFile) {
  const std::vector<LinkEntry> links = {{"www.court.example", "最高人民法院", "法律法规查询"},
                                        {"law.example", "法律法规库", ""}};
  const struct {
    const char* what;
    const char* local_version;    // null: no local data file
    const char* offered_version;  // null: the check file has no ad/num
    int served_version;
  } cases[] = {
      {"offered 3, local 5", "5", "3", 3},
      {"no local file, nothing offered", nullptr, nullptr, 1},
      {"offered 2, local 1", "1", "2", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestSite site;
    UseSite(site.base());
    QFile::remove(DataFile(data::kDataFileName));
    if (c.local_version != nullptr) {
      WriteDataFile(data::kDataFileName, QByteArray("[ad]\r\nnum=") + c.local_version + "\r\n");
    }
    const QByteArray served = LinkDataFile(c.served_version, 2, links);
    site.Serve("/chk.rar", {200, CheckFile("1", c.offered_version)});
    site.Serve("/tlv/set.rar", {200, served});

    ActivateAndWait();

    EXPECT_EQ(site.Requests("/tlv/set.rar"), 1);
    EXPECT_EQ(ReadFile(DataFile(data::kDataFileName)), served);
    EXPECT_EQ(DataDirectoryFiles(), (QStringList{"chk1.ini", "set"}));
    ASSERT_NE(form1->dataFile(), nullptr);
    EXPECT_EQ(form1->dataFile()->ReadInteger("ad", "num", 0), c.served_version);
    // The next tick shows the new file's first link, decoded from GBK.
    parts->link->SetNextEntry(1);
    parts->link->ShowNext();
    EXPECT_EQ(parts->link->text(), links[0].name);
    EXPECT_EQ(parts->link->toolTip(), links[0].about);
  }
}

TEST_F(OnlineTest, FailedDataDownloadKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const QByteArray old_file = LinkDataFile(5, 1, {{"www.court.example", "法院", "旧"}});
  const QByteArray new_file = LinkDataFile(6, 1, {{"law.example", "法律", "新"}});
  const struct {
    const char* what;
    TestSite::Answer answer;
  } cases[] = {
      {"404", {404, new_file}},
      {"500", {500, new_file}},
      {"cut off", {200, new_file, "application/octet-stream", TestSite::Delivery::kCutOff}},
      {"larger than any data file",
       {200, QByteArray(data::UpdateRun::kMaxDownloadBytes + 1024, ';')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestSite site;
    UseSite(site.base());
    WriteDataFile(data::kDataFileName, old_file);
    site.Serve("/chk.rar", {200, CheckFile("1", "6")});
    site.Serve("/tlv/set.rar", c.answer);

    ActivateAndWait();

    EXPECT_EQ(site.Requests("/tlv/set.rar"), 1);
    EXPECT_EQ(DataDirectoryContents(),
              (QMap<QString, QByteArray>{{"chk1.ini", CheckFile("1", "6")}, {"set", old_file}}));
    EXPECT_EQ(form1->dataFile()->ReadInteger("ad", "num", 0), 5);
  }
}

TEST_F(OnlineTest, ActivationsDuringARunStartNone) {
  TestSite site;
  UseSite(site.base());
  site.Serve("/chk.rar", {200, CheckFile("0", "1"), "text/plain", TestSite::Delivery::kHeld});

  for (int i = 0; i < 3; ++i) form1->Activate();
  ASSERT_TRUE(QTest::qWaitFor([&] { return site.Requests("/chk.rar") >= 1; }, kWaitMs));
  EXPECT_TRUE(Run()->running());
  form1->StartUpdateRun();
  site.Release();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Run()->running(); }, kWaitMs));

  // Once it is over, the next activation starts the next run.
  site.Serve("/chk.rar", {200, CheckFile("0", "1")});
  ActivateAndWait();
  EXPECT_EQ(site.Requests("/chk.rar"), 2);
}

TEST_F(OnlineTest, SilentSiteEndsTheRunAfterTheTransferTimeout) {
  TestSite site;
  UseSite(site.base());
  site.Serve("/chk.rar", {200, CheckFile("1", "1"), "text/plain", TestSite::Delivery::kHeld});
  Run()->setTransferTimeout(300);
  parts->bannerPicturePanel->hide();

  ActivateAndWait();

  EXPECT_TRUE(PictureShown());
  EXPECT_EQ(DataDirectoryContents(), (QMap<QString, QByteArray>{}));
}

TEST_F(OnlineTest, WindowDestroyedDuringADownloadLeavesTheOldFile) {
  TestSite site;
  UseSite(site.base());
  const QByteArray old_file = LinkDataFile(5, 1, {{"www.court.example", "法院", ""}});
  WriteDataFile(data::kDataFileName, old_file);
  site.Serve("/chk.rar", {200, CheckFile("1", "6")});
  site.Serve("/tlv/set.rar", {200, LinkDataFile(6, 1, {{"law.example", "法律", ""}}),
                              "application/octet-stream", TestSite::Delivery::kStalled});

  form1->Activate();
  // The new file is on its way: the site has sent half of it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return site.Requests("/tlv/set.rar") == 1; }, kWaitMs));
  frmfen.reset();
  form2.reset();
  form1.reset();

  ASSERT_TRUE(QTest::qWaitFor([&] { return site.dropped_by_client == 1; }, kWaitMs));
  site.Release();
  EXPECT_EQ(DataDirectoryContents(),
            (QMap<QString, QByteArray>{{"chk1.ini", CheckFile("1", "6")}, {"set", old_file}}));
}

// ---- what a banner page may do ----------------------------------------------

#ifdef TALLIVO_HAS_WEBENGINE
// Records every address that reaches the desktop's URL handlers, and every
// window other than the program's own that shows up (closing it).
class DesktopWatch : public QObject {
  Q_OBJECT
 public:
  explicit DesktopWatch(const QList<QWidget*>& own) : own_(own) {
    for (const char* scheme : {"http", "https", "mailto", "tel", "xdgprobe"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Handle");
    }
    connect(&timer_, &QTimer::timeout, this, [this] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && !own_.contains(window)) {
          windows.append(window->metaObject()->className());
          window->close();
        }
      }
    });
    timer_.start(20);
  }
  ~DesktopWatch() override {
    for (const char* scheme : {"http", "https", "mailto", "tel", "xdgprobe"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
  }
  QStringList handed;
  QStringList windows;

 public slots:
  void Handle(const QUrl& url) { handed.append(url.toString()); }

 private:
  QList<QWidget*> own_;
  QTimer timer_;
};

class BannerPageTest : public OnlineTest {
 protected:
  // Shows `html` as the banner page and waits until it has loaded.
  QWebEngineView* ShowBanner(const QByteArray& html) {
    UseSite(site.base());
    site.Serve("/chk.rar", {200, CheckFile("1", "1")});
    site.Serve("/gg.asp", {200, html, "text/html; charset=utf-8"});
    WriteDataFile(data::kDataFileName, LinkDataFile(1, 1, {{"www.court.example", "法院", ""}}));
    form1->show();
    ActivateAndWait();
    auto* view = qobject_cast<QWebEngineView*>(parts->banner->browser());
    if (view == nullptr) return nullptr;
    // Answers may come after this function has returned.
    auto state = std::make_shared<QString>();
    const bool loaded = QTest::qWaitFor(
        [&] {
          view->page()->runJavaScript("document.readyState",
                                      [state](const QVariant& value) { *state = value.toString(); });
          QTest::qWait(50);
          return *state == "complete";
        },
        kWaitMs);
    return loaded ? view : nullptr;
  }
  QString Title(QWebEngineView* view, const QString& wanted) {
    (void)QTest::qWaitFor([&] { return view->title() == wanted; }, kWaitMs);
    return view->title();
  }
  QList<QWidget*> OwnWindows() const { return {form1.get(), form2.get(), frmfen.get()}; }

  TestSite site;
};

TEST_F(BannerPageTest, NoDialogsAndNoWindows) {
  DesktopWatch watch(OwnWindows());
  QWebEngineView* view = ShowBanner(
      "<html><body><script>"
      "for (var i = 0; i < 20; ++i) alert('trapped ' + i);"
      "var answers = [confirm('sure?'), prompt('name?', 'x')];"
      "window.open('http://popup.example/');"
      "window.onbeforeunload = function (e) { e.preventDefault(); return 'stay'; };"
      "document.title = 'done ' + answers.join(',');"
      "</script></body></html>");
  ASSERT_NE(view, nullptr);
  // confirm() says yes, prompt() gets no text.
  EXPECT_EQ(Title(view, "done true,"), "done true,");
  // A page that asks to be kept does not hold the strip.
  view->setUrl(QUrl(site.base().toString() + "/gg.asp?again"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return view->url().toString().endsWith("again"); }, kWaitMs));
  QTest::qWait(300);
  EXPECT_EQ(watch.windows, QStringList{});
  EXPECT_EQ(watch.handed, QStringList{});
  EXPECT_EQ(urls.opened, QStringList{});
}

TEST_F(BannerPageTest, ClickedLinksOpenWebAddressesInTheBrowserOnly) {
  DesktopWatch watch(OwnWindows());
  const char* links[] = {
      "xdgprobe:run-something", "mailto:clerk@court.example", "tel:+8610000000",
      "http://user:pw@www.court.example/", "http://www.court.example/a", "https://law.example/b#blank",
  };
  QByteArray html = "<html><body style='margin:0'>";
  for (int i = 0; i < static_cast<int>(std::size(links)); ++i) {
    html += "<a href='" + QByteArray(links[i]) + "'" +
            (QByteArray(links[i]).endsWith("#blank") ? " target='_blank'" : "") +
            " style='position:absolute;top:0;height:50px;width:90px;left:" +
            QByteArray::number(i * 100) + "px'>" + QByteArray::number(i) + "</a>";
  }
  QWebEngineView* view = ShowBanner(html + "</body></html>");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->focusProxy(), nullptr);
  const QUrl banner = view->url();
  for (int i = 0; i < static_cast<int>(std::size(links)); ++i) {
    QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(i * 100 + 40, 25));
    QTest::qWait(200);
  }
  EXPECT_TRUE(QTest::qWaitFor([&] { return urls.opened.size() >= 2; }, kWaitMs));
  QTest::qWait(500);
  EXPECT_EQ(urls.opened, (QStringList{"http://www.court.example/a", "https://law.example/b#blank"}));
  EXPECT_EQ(watch.handed, QStringList{});
  EXPECT_EQ(watch.windows, QStringList{});
  EXPECT_EQ(view->url(), banner);  // the strip itself went nowhere
}

// A page asks for links by itself (a.click() on a link, a download, a new
// window, a new location), over and over: nothing opens, the strip stays.
// Only the user's click opens a link, one link for one click, even when the
// page's click handler asks for more.
TEST_F(BannerPageTest, OnlyTheUsersClickOpensALinkAndOnlyOne) {
  DesktopWatch watch(OwnWindows());
  site.Serve("/dl/evil.sh", {200, "#!/bin/sh\necho owned\n", "application/x-sh"});
  QWebEngineView* view = ShowBanner(
      "<html><body style='margin:0'>"
      "<a id='user' href='http://www.court.example/user'"
      " style='position:absolute;left:0;top:0;width:200px;height:50px'>user</a>"
      "<a id='scripted' href='http://www.court.example/scripted' target='_blank'>s</a>"
      "<a id='same' href='http://www.court.example/same'>t</a>"
      "<a id='dl' href='/dl/evil.sh' download>d</a>"
      "<script>"
      "var user = document.getElementById('user');"
      "user.onclick = function () {"
      "  document.getElementById('same').click(); document.getElementById('scripted').click();"
      "};"
      "var rounds = 0;"
      "var timer = setInterval(function () {"
      "  document.getElementById('scripted').click();"
      "  document.getElementById('same').click();"
      "  document.getElementById('dl').click();"
      "  window.open('http://www.court.example/window');"
      "  if (++rounds == 15) { clearInterval(timer); location.href = "
      "'http://www.court.example/loc'; }"
      "  document.title = 'round ' + rounds;"
      "}, 100);"
      "</script></body></html>");
  ASSERT_NE(view, nullptr);
  const QUrl banner = view->url();
  EXPECT_EQ(Title(view, "round 15"), "round 15");
  QTest::qWait(1500);
  EXPECT_EQ(urls.opened, QStringList{});
  EXPECT_EQ(watch.handed, QStringList{});
  EXPECT_EQ(view->url(), banner);

  ASSERT_NE(view->focusProxy(), nullptr);
  QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(100, 25));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !urls.opened.isEmpty(); }, kWaitMs));
  QTest::qWait(1500);
  EXPECT_EQ(urls.opened.size(), 1) << urls.opened.join(' ').toStdString();
  EXPECT_EQ(watch.handed, QStringList{});
  EXPECT_EQ(watch.windows, QStringList{});
  EXPECT_EQ(view->url(), banner);
}

// A page that takes 384 MB, 32 MB at a time, from 1.5 s after it has loaded.
constexpr char kGreedyScript[] =
    "var kept = [];"
    "function grow() {"
    "  for (var i = 0; i < 2; ++i) { var b = new Uint8Array(16 << 20); b.fill(1); kept.push(b); }"
    "  if (kept.length < 24) setTimeout(grow, 20);"
    "}"
    "setTimeout(grow, 1500);";

TEST_F(BannerPageTest, PageOverItsBudgetIsStoppedAndThePictureComesBack) {
  const struct {
    const char* what;
    const char* script;
  } cases[] = {
      {"stuck script", "setTimeout(function () { for (;;) {} }, 1500);"},
      {"memory", kGreedyScript},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QWebEngineView* view = ShowBanner(QByteArray("<html><body>banner<script>") + c.script +
                                      "</script></body></html>");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(PictureShown());
    EXPECT_TRUE(QTest::qWaitFor([this] { return PictureShown(); }, kWaitMs));
  }
}

#ifdef Q_OS_LINUX
// A page busy in bursts (680 ms of every second) never trips the short
// window, yet is stopped over the long one; an animated banner is left
// running.
TEST_F(BannerPageTest, PageBusyMostOfEverySecondIsStoppedAnAnimationIsNot) {
  constexpr int kJudgedOverMs = 20000;  // the long window of the load
  QWebEngineView* view = ShowBanner(
      "<html><body>banner<script>"
      "setInterval(function () { var end = Date.now() + 680; while (Date.now() < end) {} }, 1000);"
      "</script></body></html>");
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(PictureShown());
  EXPECT_TRUE(QTest::qWaitFor([this] { return PictureShown(); }, kJudgedOverMs + kWaitMs));

  view = ShowBanner(
      "<html><head><style>"
      "@keyframes slide { from { left: 0 } to { left: 500px } }"
      "#box { position: absolute; top: 10px; width: 40px; height: 30px; background: #c00;"
      " animation: slide 2s linear infinite alternate }"
      "</style></head><body><div id='box'></div><span id='n'></span><script>"
      "var n = 0;"
      "function tick() { document.getElementById('n').textContent = ++n; "
      "requestAnimationFrame(tick); }"
      "requestAnimationFrame(tick);"
      "</script></body></html>");
  ASSERT_NE(view, nullptr);
  const qint64 pid = view->page()->renderProcessPid();
  EXPECT_FALSE(PictureShown());
  QTest::qWait(kJudgedOverMs + 3000);
  EXPECT_FALSE(PictureShown());
  EXPECT_EQ(view->page()->renderProcessPid(), pid);
}
#endif

#ifdef Q_OS_LINUX
// A renderer may end without being stopped here: a crash, the system's
// out-of-memory killer, a kill from outside. The strip does not stay empty,
// and the page shown next is watched as before.
TEST_F(BannerPageTest, RendererEndedFromOutsideBringsThePictureBack) {
  QWebEngineView* view = ShowBanner("<html><body>banner</body></html>");
  ASSERT_NE(view, nullptr);
  const qint64 pid = view->page()->renderProcessPid();
  ASSERT_GT(pid, 0);
  ASSERT_NE(pid, QCoreApplication::applicationPid());
  EXPECT_FALSE(PictureShown());
  ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return PictureShown(); }, kWaitMs));

  view = ShowBanner(QByteArray("<html><body>banner<script>") + kGreedyScript + "</script></body></html>");
  ASSERT_NE(view, nullptr);
  EXPECT_NE(view->page()->renderProcessPid(), pid);
  EXPECT_FALSE(PictureShown());
  EXPECT_TRUE(QTest::qWaitFor([this] { return PictureShown(); }, kWaitMs));
}
#endif
#endif

// ---- the rotating link ----------------------------------------------------

class LinkTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    UseSite(QUrl("http://home.example:8080"));
    Restart();              // the window takes the home address when it is made
    parts->link->rotation()->stop();  // the tests tick themselves
  }
  // What the link shows for an entry; a missing entry shows the defaults.
  void ExpectLink(const LinkEntry* entry) const {
    EXPECT_EQ(parts->link->text(), entry ? entry->name : QStringLiteral("Kestrin法律软件"));
    EXPECT_EQ(parts->link->toolTip(), entry ? entry->about : QString());
    EXPECT_EQ(parts->link->address(), "http://" + (entry ? entry->http : "home.example:8080"));
  }

  const std::vector<LinkEntry> links = {{"www.court.example", "最高人民法院", "法律法规查询"},
                                        {"law.example/db", "法律法规库", "条文检索"},
                                        {"fees.example", "诉讼费用计算", ""},
                                        {"four.example", "第四", "4"},
                                        {"five.example", "第五", "5"}};
};

TEST_F(LinkTest, TicksCycleThroughTheEntries) {
  const struct {
    const char* what;
    int total;  // 0 and below: no data file
    int entries;
    std::vector<int> shown;  // the entry each tick shows; 0 for the defaults
  } cases[] = {
      {"total 3", 3, 3, {1, 2, 3, 1, 2, 3, 1}},
      {"total 0", 0, 3, {1, 1, 1}},
      {"total 1", 1, 3, {1, 1, 1}},
      {"no data file", -1, 0, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(DataFile(data::kDataFileName));
    if (c.total >= 0) {
      WriteDataFile(data::kDataFileName,
                    LinkDataFile(1, c.total, {links.begin(), links.begin() + c.entries}));
    }
    parts->link->SetNextEntry(1);
    for (const int entry : c.shown) {
      parts->link->ShowNext();
      ExpectLink(entry == 0 ? nullptr : &links[entry - 1]);
    }
  }
}

TEST_F(LinkTest, LoweredTotalShowsTheCurrentIndexOnceThenTheFirst) {
  WriteDataFile(data::kDataFileName, LinkDataFile(1, 5, links));
  for (int i = 0; i < 3; ++i) parts->link->ShowNext();
  ExpectLink(&links[2]);
  // An update brings a file with two entries while the index stands at 4.
  WriteDataFile(data::kDataFileName, LinkDataFile(2, 2, {links[0], links[1]}));
  parts->link->ShowNext();
  ExpectLink(nullptr);
  parts->link->ShowNext();
  ExpectLink(&links[0]);
}

TEST_F(LinkTest, ClicksOpenWebAddressesOnly) {
  // Before the first tick the link leads to the home page, as the picture does.
  QTest::mouseClick(parts->link, Qt::LeftButton);
  QTest::mouseClick(parts->bannerPicture, Qt::LeftButton);
  EXPECT_EQ(urls.opened, (QStringList{"http://home.example:8080", "http://home.example:8080"}));

  const struct {
    const char* http;
    const char* opened;  // null: nothing opens
  } cases[] = {
      {"www.court.example/list.asp?id=2", "http://www.court.example/list.asp?id=2"},
      {"http://www.court.example", nullptr},  // "http://http://www.court.example"
      {"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.http);
    urls.opened.clear();
    WriteDataFile(data::kDataFileName, LinkDataFile(1, 1, {{c.http, "链接", ""}}));
    parts->link->ShowNext();
    EXPECT_EQ(parts->link->address(), QStringLiteral("http://") + c.http);
    QTest::mouseClick(parts->link, Qt::LeftButton);
    EXPECT_EQ(urls.opened, c.opened ? QStringList{c.opened} : QStringList{});
  }
}

TEST_F(OnlineTest, TimerAdvancesTheLinkAndRestsWhileThePointerIsOnIt) {
  EXPECT_TRUE(parts->link->rotation()->isActive());
  EXPECT_EQ(parts->link->rotation()->interval(), 5000);
  WriteDataFile(data::kDataFileName,
                LinkDataFile(1, 2, {{"a.example", "甲", ""}, {"b.example", "乙", ""}}));
  parts->link->rotation()->setInterval(50);
  ASSERT_TRUE(QTest::qWaitFor([&] { return parts->link->text() == "甲"; }, kWaitMs));

  QEnterEvent enter(QPointF(3, 3), QPointF(3, 3), QPointF(3, 3));
  QCoreApplication::sendEvent(parts->link, &enter);
  EXPECT_FALSE(parts->link->rotation()->isActive());
  EXPECT_EQ(parts->link->text(), "甲");

  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(parts->link, &leave);
  EXPECT_TRUE(parts->link->rotation()->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return parts->link->text() == "乙"; }, kWaitMs));
}

}  // namespace
}  // namespace tallivo::ui::testing

#include "online_test.moc"
