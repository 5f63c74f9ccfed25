#pragma once
// The banner strip at the top of the window: the built-in picture in front,
// and behind it the live banner page of the site, shown while an update run
// finds the site serving. A click on the picture opens the site.
#include <QUrl>
#include <QWidget>

namespace tallivo::ui {

class ClickableLabel;

class BannerStrip : public QWidget {
  Q_OBJECT
 public:
  explicit BannerStrip(QWidget* parent);

  // The site is serving: the picture goes and the browser behind it shows
  // the banner page. The browser is made the first time, never at start-up;
  // where there is none (no web engine), the picture stays.
  void ShowBannerPage(const QUrl& page);
  // The site is not serving: the picture comes back in front.
  void ShowPicture();

  // The banner browser, or none before the first banner page.
  QWidget* browser() const { return browser_; }

 private:
  friend class BrowserEvents;
  void BannerLoaded();
  void BannerFailed();

  QWidget* browserPanel_ = nullptr;
  QWidget* browser_ = nullptr;
  QWidget* picturePanel_ = nullptr;
  ClickableLabel* picture_ = nullptr;
  QObject* browserEvents_ = nullptr;
};

}  // namespace tallivo::ui
