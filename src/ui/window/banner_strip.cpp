#include "ui/window/banner_strip.h"

#include <QUrl>

#include "data/site.h"
#include "ui/banner_loader.h"
#include "ui/messages.h"
#include "ui/widgets.h"
#include "ui/widgets/clickable_label.h"

namespace tallivo::ui {

// The browser's signals reach the strip through this object, a child of the
// browser panel made before the browser: when the window is destroyed it goes
// first, so the browser, destroyed after it, reaches no handler of a strip
// half gone.
class BrowserEvents : public QObject {
 public:
  BrowserEvents(BannerStrip* strip, QObject* parent) : QObject(parent), strip(strip) {}
  BannerStrip* strip;

  static void Loaded(QObject* receiver, bool ok) {
    BannerStrip* strip = static_cast<BrowserEvents*>(receiver)->strip;
    Guarded(strip, [strip, ok] {
      if (ok) {
        strip->BannerLoaded();
      } else {
        strip->BannerFailed();
      }
    });
  }

  // A link clicked on the banner page follows the status-bar link's rule:
  // only a web address opens, in the user's browser.
  static void Link(QObject* receiver, const QUrl& url) {
    BannerStrip* strip = static_cast<BrowserEvents*>(receiver)->strip;
    Guarded(strip, [&url] {
      const QString address = url.toString(QUrl::FullyEncoded);
      if (data::IsWebAddress(address)) OpenOutside(QUrl(address, QUrl::StrictMode));
    });
  }

  // The page went over its budget and was stopped: the picture comes back.
  static void Stopped(QObject* receiver) {
    BannerStrip* strip = static_cast<BrowserEvents*>(receiver)->strip;
    Guarded(strip, [strip] { strip->ShowPicture(); });
  }
};

BannerStrip::BannerStrip(QWidget* parent) : QWidget(parent) {
  // The browser panel behind, the picture panel in front.
  browserPanel_ = new QWidget(this);
  browserPanel_->setObjectName("bannerBrowserPanel");
  browserPanel_->setGeometry(0, 0, 625, 57);
  picturePanel_ = new QWidget(this);
  picturePanel_->setObjectName("bannerPicturePanel");
  picturePanel_->setGeometry(0, 0, 625, 57);
  picture_ = new ClickableLabel(picturePanel_);
  picture_->setObjectName("bannerPicture");
  picture_->setGeometry(0, 0, 625, 57);
  picture_->setPixmap(PngPixmap(kBannerImage));
  picture_->setScaledContents(true);
  picture_->setCursor(Qt::PointingHandCursor);
  connect(picture_, &ClickableLabel::clicked, this,
          [this] { Guarded(this, [] { OpenOutside(data::SiteBase()); }); });
  browserEvents_ = new BrowserEvents(this, browserPanel_);
}

void BannerStrip::ShowBannerPage(const QUrl& page) {
  if (browser_ == nullptr) {
    static constexpr TallivoBannerEvents kEvents{BrowserEvents::Loaded, BrowserEvents::Link,
                                                 BrowserEvents::Stopped};
    QWidget* view = banner::CreateView(browserPanel_, browserEvents_, kEvents);
    if (view == nullptr) return;
    view->setGeometry(browserPanel_->rect());
    browser_ = view;
    view->show();
  }
  picturePanel_->hide();
  browser_->setProperty("url", page);
}

void BannerStrip::ShowPicture() { picturePanel_->show(); }

void BannerStrip::BannerLoaded() { banner::HideScrollBars(browser_); }

// The browser shows its own error page in the strip; the picture comes back
// with the next run that finds the site down.
void BannerStrip::BannerFailed() {}

}  // namespace tallivo::ui
