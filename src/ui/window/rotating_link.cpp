#include "ui/window/rotating_link.h"

#include <string>
#include <string_view>

#include "data/paths.h"
#include "data/site.h"
#include "ui/messages.h"

namespace tallivo::ui {
namespace {

constexpr const char* kDefaultLinkName = "Kestrin法律软件";

// ReadString's default when a key is missing: a value never holds a line
// break, so this tells a missing key from an empty one.
constexpr std::string_view kMissing = "\n";

}  // namespace

RotatingLink::RotatingLink(QWidget* parent, const std::unique_ptr<data::IniFile>& data_file)
    : ClickableLabel(parent, "Kestrin原创法律软件网站"), dataFile_(data_file) {
  setObjectName("rotatingLink");
  setAlignment(Qt::AlignCenter);
  QFont link = SongFont(13);
  link.setUnderline(true);
  setFont(link);
  SetTextColor(this, kNavy);
  setCursor(Qt::PointingHandCursor);
  address_ = new QLabel(data::SiteBase().toString(), parent);
  address_->hide();
  rotation_ = new QTimer(this);
  rotation_->setInterval(5000);

  ConnectGuarded(this, this, &ClickableLabel::clicked, &RotatingLink::OpenAddress);
  ConnectGuarded(this, this, &ClickableLabel::mouseEntered, [this] { rotation_->stop(); });
  ConnectGuarded(this, this, &ClickableLabel::mouseLeft, [this] { rotation_->start(); });
  ConnectGuarded(this, rotation_, &QTimer::timeout, &RotatingLink::ShowNext);
}

void RotatingLink::ShowNext() {
  const data::IniFile* file = dataFile_.get();
  if (file == nullptr) return;  // the window has closed
  const int total = file->ReadInteger("ad", "total", 1);
  const std::string section = std::to_string(nextEntry_);

  const std::string http = file->ReadString(section, "http", kMissing);
  address_->setText(QStringLiteral("http://") +
                    (http == kMissing ? data::SiteHost() : data::DecodeGbk(http)));
  const std::string name = file->ReadString(section, "name", kMissing);
  setText(name == kMissing ? QString::fromUtf8(kDefaultLinkName) : data::DecodeGbk(name));
  const std::string about = file->ReadString(section, "about", kMissing);
  setToolTip(about == kMissing ? QString() : data::DecodeGbk(about));

  if (nextEntry_ >= total) {
    nextEntry_ = 1;
  } else {
    ++nextEntry_;
  }
}

void RotatingLink::OpenAddress() {
  // Only a web address goes to the browser; a doubled scheme
  // ("http://http://...") or an empty entry opens nothing.
  const QString address = address_->text();
  if (data::IsWebAddress(address)) OpenOutside(QUrl(address, QUrl::StrictMode));
}

}  // namespace tallivo::ui
