// The banner module: a QWebEngineView for the banner strip, with a page that
// shows no dialogs, opens no windows, hands clicked links to the window and
// is stopped when it goes over its budget (see banner_module.h).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <deque>
#include <optional>
#include <utility>

#include "banner_module.h"
#include "renderer_process.h"

QT_BEGIN_NAMESPACE
// Exported by QtGui for the web engine; the declaration lives in a private
// header, so it is made here.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

// The renderer as a process of the system.
using tallivo::banner::CpuMilliseconds;
using tallivo::banner::KillRenderer;
using tallivo::banner::RendererWatched;
using tallivo::banner::ResidentBytes;

// The web engine draws with an OpenGL context shared with the application's.
// Loaded before the application object, it sets that up by itself; loaded
// later, as here, the shared context is made once before the first view.
void ShareOpenGLContexts() {
  static bool done = false;
  if (done) return;
  done = true;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (QOpenGLContext::globalShareContext() == nullptr) {
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
  }
}

// Where the strip itself may go: web pages and the engine's own blank and
// inline documents. Every other scheme is the desktop's, and never reached
// from here.
bool StaysInTheStrip(const QUrl& url) {
  const QString scheme = url.scheme();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("about") || scheme == QLatin1String("data");
}

// The window's side of the events; calls stop once the receiver is gone.
class Reporter {
 public:
  Reporter(QObject* receiver, const TallivoBannerEvents& events) : receiver_(receiver), events_(events) {}
  void Loaded(bool ok) const {
    if (receiver_ && events_.loaded) events_.loaded(receiver_, ok);
  }
  void Link(const QUrl& url) const {
    if (receiver_ && events_.open_link) events_.open_link(receiver_, url);
  }
  void Stopped() const {
    if (receiver_ && events_.stopped) events_.stopped(receiver_);
  }

 private:
  QPointer<QObject> receiver_;
  TallivoBannerEvents events_;
};

// The user's clicks on the strip. A page may ask for a link from script at
// any time (a.click(), location, window.open, a download); only a mouse
// button the user released on the strip just before lets one link through,
// and each click lets through one.
class UserClicks : public QObject {
 public:
  static constexpr int kFreshMs = 1000;

  explicit UserClicks(QWidget* view) : QObject(view), view_(view) {
    QCoreApplication::instance()->installEventFilter(this);
  }

  // True, once, within kFreshMs of a click on the strip.
  bool Take() {
    if (!last_.isValid() || last_.elapsed() > kFreshMs) return false;
    last_.invalidate();
    return true;
  }

 protected:
  // Events the window system delivered; a page cannot make one.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      if (widget == view_ || view_->isAncestorOf(widget)) last_.start();
    }
    return false;
  }

 private:
  QWidget* view_;
  QElapsedTimer last_;
};

// A link the page asks for: handed to the window only in answer to a click.
void LinkAsked(const QPointer<UserClicks>& clicks, const Reporter& reporter, const QUrl& url) {
  if (clicks && clicks->Take()) {
    reporter.Link(url);
  } else {
    qWarning("Tallivo: banner page asked for %s without a click; not opened",
             qUtf8Printable(url.toDisplayString()));
  }
}

// The page a link meant for a new window would open in: it reports the
// address as a clicked link and goes, without ever loading anything.
class NewWindowCatcher : public QWebEnginePage {
 public:
  NewWindowCatcher(QWebEngineProfile* profile, QObject* parent, const Reporter& reporter,
                   QPointer<UserClicks> clicks)
      : QWebEnginePage(profile, parent), reporter_(reporter), clicks_(std::move(clicks)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    if (!reported_) LinkAsked(clicks_, reporter_, url);
    reported_ = true;
    deleteLater();
    return false;
  }

 private:
  Reporter reporter_;
  QPointer<UserClicks> clicks_;
  bool reported_ = false;
};

class BannerPage : public QWebEnginePage {
 public:
  BannerPage(QObject* parent, const Reporter& reporter, UserClicks* clicks)
      : QWebEnginePage(parent), reporter_(reporter), clicks_(clicks) {
    settings()->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
  }

 protected:
  void javaScriptAlert(const QUrl&, const QString&) override {}
  // Also asked when a page wants to be asked before it is left: yes, so
  // that no page can hold the strip.
  bool javaScriptConfirm(const QUrl&, const QString&) override { return true; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
  QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

  QWebEnginePage* createWindow(WebWindowType) override {
    return new NewWindowCatcher(profile(), this, reporter_, clicks_);
  }

  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override {
    if (type == NavigationTypeLinkClicked) {
      LinkAsked(clicks_, reporter_, url);
      return false;
    }
    return StaysInTheStrip(url);
  }

 private:
  Reporter reporter_;
  QPointer<UserClicks> clicks_;
};

// Watches the page's renderer process and stops it when it goes over its
// budget: too much memory, a script that does not answer for
// kUnansweredMs, or a processor kept busy for most of a window.
class Watchdog : public QObject {
 public:
  static constexpr int kIntervalMs = 500;
  static constexpr int kUnansweredMs = 5000;

  Watchdog(QWebEnginePage* page, const Reporter& reporter) : QObject(page), page_(page), reporter_(reporter) {
    connect(&timer_, &QTimer::timeout, this, &Watchdog::Check);
    // A navigation drops the question asked of the old document.
    connect(page, &QWebEnginePage::loadStarted, this, [this] { asked_.reset(); });
    connect(page, &QWebEnginePage::renderProcessTerminated, this, &Watchdog::Ended);
    timer_.start(kIntervalMs);
    clock_.start();
  }

 private:
  struct Sample {
    qint64 at_ms;
    qint64 cpu_ms;
  };

  void Check() {
    if (!RendererWatched()) return;
    const qint64 pid = page_->renderProcessPid();
    // No renderer yet, one that has ended, or one running inside this
    // process (a single-process engine), which cannot be stopped alone.
    if (pid <= 0 || pid == endedPid_ || pid == QCoreApplication::applicationPid()) {
      Reset(0);
      return;
    }
    if (pid != pid_) Reset(pid);
    const qint64 now = clock_.elapsed();

    if (const qint64 bytes = ResidentBytes(pid); bytes > kTallivoBannerMaxRendererBytes) {
      return Stop(QStringLiteral("its renderer uses %1 MB").arg(bytes >> 20));
    }
    if (asked_ && now - *asked_ > kUnansweredMs) {
      return Stop(QStringLiteral("its script has not answered for %1 ms").arg(now - *asked_));
    }
    if (!asked_) {
      asked_ = now;
      QPointer<Watchdog> self(this);
      page_->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                           [self](const QVariant&) {
                             if (self) self->asked_.reset();
                           });
    }

    if (const std::optional<qint64> cpu = CpuMilliseconds(pid)) {
      samples_.push_back({now, *cpu});
      while (samples_.size() > 1 && now - samples_[1].at_ms >= kTallivoBannerLongBusyWindowMs) {
        samples_.pop_front();
      }
      struct Limit {
        int window_ms;
        int percent;
      };
      static constexpr Limit kLimits[] = {
          {kTallivoBannerBusyWindowMs, kTallivoBannerMaxBusyPercent},
          {kTallivoBannerLongBusyWindowMs, kTallivoBannerMaxLongBusyPercent}};
      for (const auto& [window, percent] : kLimits) {
        if (const std::optional<qint64> busy = BusyOver(window, now, *cpu);
            busy && *busy * 100 > qint64{window} * percent) {
          return Stop(QStringLiteral("it kept the processor busy for %1 ms of the last %2 ms")
                          .arg(*busy)
                          .arg(window));
        }
      }
    }
  }

  // Processor time over about the last `window` ms (scaled to exactly that
  // span), once the samples reach that far back.
  std::optional<qint64> BusyOver(int window, qint64 now, qint64 cpu) const {
    for (auto it = samples_.rbegin(); it != samples_.rend(); ++it) {
      const qint64 span = now - it->at_ms;
      if (span >= window) return (cpu - it->cpu_ms) * window / span;
    }
    return std::nullopt;
  }

  void Reset(qint64 pid) {
    pid_ = pid;
    asked_.reset();
    samples_.clear();
  }

  void Stop(const QString& reason) {
    qWarning("Tallivo: banner page stopped: %s", qUtf8Printable(reason));
    if (KillRenderer(pid_)) ++ownKills_;
    endedPid_ = pid_;
    Reset(0);
    reporter_.Stopped();
  }

  // The engine reports a renderer gone. The report of one stopped here may
  // come late, after the next page has started in a new renderer, which is
  // then watched as any other. A renderer that ended by itself (a crash, the
  // system's out-of-memory killer, a kill from outside) leaves an empty
  // strip: the picture comes back.
  void Ended(QWebEnginePage::RenderProcessTerminationStatus status, int code) {
    if (ownKills_ > 0) {
      --ownKills_;
      return;
    }
    const qint64 pid = page_->renderProcessPid();
    endedPid_ = pid > 0 ? pid : pid_;
    Reset(0);
    qWarning("Tallivo: banner page ended by itself (status %d, code %d)", int(status), code);
    reporter_.Stopped();
  }

  QWebEnginePage* page_;
  Reporter reporter_;
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 pid_ = 0;
  qint64 endedPid_ = 0;  // the renderer last stopped or reported gone
  int ownKills_ = 0;     // stops whose report has not come yet
  std::optional<qint64> asked_;  // when the unanswered question was asked
  std::deque<Sample> samples_;
};

}  // namespace

extern "C" Q_DECL_EXPORT QWidget* tallivo_banner_create(QWidget* parent, QObject* receiver,
                                                        const TallivoBannerEvents* events) {
  ShareOpenGLContexts();
  const Reporter reporter(receiver, *events);
  auto* view = new QWebEngineView(parent);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  auto* page = new BannerPage(view, reporter, new UserClicks(view));
  view->setPage(page);
  // Nothing is ever saved from the strip: a download the page starts (or a
  // navigation that turns out to be one) is cancelled.
  QObject::connect(page->profile(), &QWebEngineProfile::downloadRequested, view,
                   [](QWebEngineDownloadRequest* download) {
                     qWarning("Tallivo: banner download of %s cancelled",
                              qUtf8Printable(download->url().toDisplayString()));
                     download->cancel();
                   });
  new Watchdog(page, reporter);
  QObject::connect(page, &QWebEnginePage::loadFinished, view, [reporter](bool ok) { reporter.Loaded(ok); });
  return view;
}

extern "C" Q_DECL_EXPORT void tallivo_banner_hide_scroll_bars(QWidget* view) {
  // As a body with scroll="no": the strip is 57 pixels high. A document
  // without a body is left as it is.
  if (auto* web = qobject_cast<QWebEngineView*>(view)) {
    web->page()->runJavaScript(
        QStringLiteral("if (document.body) { document.body.style.overflow = 'hidden'; }"));
  }
}
