// The main window's online parts: the banner strip (built-in picture in
// front, the live banner page behind it), the update run started at each
// activation, and the rotating link in the status bar.
#include <QDesktopServices>
#include <string>
#include <string_view>

#include "data/paths.h"
#include "data/site.h"
#include "data/update_run.h"
#include "ui/Unit1.h"
#include "ui/banner_loader.h"
#include "ui/messages.h"

namespace tallivo::ui {

// The window's update run: a child object of the window, so that it goes
// with the window, aborting a transfer under way.
class UpdateRun : public data::UpdateRun {
 public:
  using data::UpdateRun::UpdateRun;
};

TForm1::~TForm1() = default;

namespace {

constexpr const char* kDefaultLinkName = "Kestrin法律软件";

// ReadString's default when a key is missing: a value never holds a line
// break, so this tells a missing key from an empty one.
constexpr std::string_view kMissing = "\n";

// Hands an address to the desktop's browser; the outcome is not used.
void OpenOutside(const QUrl& url) {
  if (data::UrlOpener* opener = data::UrlOpener::Installed()) {
    opener->Open(url);
  } else {
    QDesktopServices::openUrl(url);
  }
}

// The browser's signals reach the window through this object, a child of
// Panel7 made before the browser: when the window is destroyed it goes first,
// so the browser, destroyed after it, reaches no handler of a window half gone.
class BrowserEvents : public QObject {
 public:
  BrowserEvents(TForm1* form, QObject* parent) : QObject(parent), form(form) {}
  TForm1* form;
};

void OnBannerLoaded(QObject* receiver, bool ok) {
  TForm1* form = static_cast<BrowserEvents*>(receiver)->form;
  Guarded(form, [form, ok] {
    if (ok) {
      form->WebBrowser1DocumentComplete();
    } else {
      form->WebBrowser1NavigateError();
    }
  });
}

// A link clicked on the banner page follows the status-bar link's rule: only
// a web address opens, in the user's browser.
void OnBannerLink(QObject* receiver, const QUrl& url) {
  TForm1* form = static_cast<BrowserEvents*>(receiver)->form;
  Guarded(form, [&url] {
    const QString address = url.toString(QUrl::FullyEncoded);
    if (data::IsWebAddress(address)) OpenOutside(QUrl(address, QUrl::StrictMode));
  });
}

// The page went over its budget and was stopped: the picture comes back.
void OnBannerStopped(QObject* receiver) {
  TForm1* form = static_cast<BrowserEvents*>(receiver)->form;
  Guarded(form, [form] { form->Panel11->show(); });
}

// The site is serving: the picture goes and the browser behind it shows the
// banner page. The browser is made the first time, never at start-up; where
// there is none (no web engine), the picture stays.
void ShowBannerPage(TForm1* form, BrowserEvents* events, const QUrl& page) {
  if (form->WebBrowser1 == nullptr) {
    static constexpr TallivoBannerEvents kEvents{OnBannerLoaded, OnBannerLink, OnBannerStopped};
    QWidget* view = banner::CreateView(form->Panel7, events, kEvents);
    if (view == nullptr) return;
    view->setGeometry(form->Panel7->rect());
    form->WebBrowser1 = view;
    view->show();
  }
  form->Panel11->hide();
  form->WebBrowser1->setProperty("url", page);
}

}  // namespace

void TForm1::BuildOnline() {
  Labelhttp->setText(data::SiteBase().toString());

  update_run_ = new UpdateRun(this);
  connect(update_run_, &data::UpdateRun::siteNotServing, this, [this] { Panel11->show(); });
  connect(update_run_, &data::UpdateRun::dataFileReplaced, this, [this] {
    // A closed window has released its handle and takes no new one.
    if (SetIni) SetIni = std::make_unique<data::IniFile>(data::DataFilePath(data::kDataFileName));
  });

  auto* browser_events = new BrowserEvents(this, Panel7);
  connect(update_run_, &data::UpdateRun::siteServing, this,
          [this, browser_events](const QUrl& page) { ShowBannerPage(this, browser_events, page); });

  connect(Label32, &Label::clicked, this, [this] { Guarded(this, [this] { Label32Click(); }); });
  connect(Label32, &Label::mouseEntered, this,
          [this] { Guarded(this, [this] { Label32MouseEnter(); }); });
  connect(Label32, &Label::mouseLeft, this,
          [this] { Guarded(this, [this] { Label32MouseLeave(); }); });
  connect(Image3, &Label::clicked, this, [this] { Guarded(this, [this] { Image3Click(); }); });
  connect(Timer1, &QTimer::timeout, this, [this] { Guarded(this, [this] { Timer1Timer(); }); });
  Timer1->start();
}

void TForm1::StartUpdateRun() { update_run_->Start(); }

void TForm1::Timer1Timer() {
  if (!SetIni) return;  // the window has closed
  const int total = SetIni->ReadInteger("ad", "total", 1);
  const std::string section = std::to_string(LinkIndex);

  const std::string http = SetIni->ReadString(section, "http", kMissing);
  Labelhttp->setText(QStringLiteral("http://") +
                     (http == kMissing ? data::SiteHost() : data::DecodeGbk(http)));
  const std::string name = SetIni->ReadString(section, "name", kMissing);
  Label32->setText(name == kMissing ? QString::fromUtf8(kDefaultLinkName) : data::DecodeGbk(name));
  const std::string about = SetIni->ReadString(section, "about", kMissing);
  Label32->setToolTip(about == kMissing ? QString() : data::DecodeGbk(about));

  if (LinkIndex >= total) {
    LinkIndex = 1;
  } else {
    ++LinkIndex;
  }
}

void TForm1::Label32Click() {
  // Only a web address goes to the browser; a doubled scheme
  // ("http://http://...") or an empty entry opens nothing.
  const QString address = Labelhttp->text();
  if (data::IsWebAddress(address)) OpenOutside(QUrl(address, QUrl::StrictMode));
}

void TForm1::Label32MouseEnter() { Timer1->stop(); }

void TForm1::Label32MouseLeave() { Timer1->start(); }

void TForm1::Image3Click() { OpenOutside(data::SiteBase()); }

void TForm1::WebBrowser1DocumentComplete() { banner::HideScrollBars(WebBrowser1); }

// The browser shows its own error page in the strip; the picture comes back
// with the next run that finds the site down.
void TForm1::WebBrowser1NavigateError() {}

}  // namespace tallivo::ui
