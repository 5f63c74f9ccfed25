#include "ui/pages/about_page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "data/site.h"
#include "ui/dialogs/data_dialog.h"
#include "ui/messages.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// The text, with the site's address (as SiteAddress gives it) for %1.
constexpr const char* kAboutText =
    "Tallivo 诉讼费用计算\n"
    "\n"
    "按《诉讼费用交纳办法》计算案件受理费、申请费，\n"
    "按中国人民银行同期贷款基准利率计算迟延履行期间\n"
    "的债务利息与逾期违约金，推算诉讼期间，分担诉讼费。\n"
    "\n"
    "Kestrin原创法律软件\n"
    "网站：%1\n"
    "计算结果仅供参考，请以法律文书为准。";

// The configured site as people write it: host, port and path without the
// scheme ("www.tallivo.example" for the built-in default).
QString SiteAddress() {
  const QUrl base = data::SiteBase();
  return base.authority() + base.path();
}

}  // namespace

AboutPage::AboutPage(const std::unique_ptr<data::IniFile>& data_file,
                     std::function<QString()> update_check)
    : dataFile_(data_file), updateCheck_(std::move(update_check)) {
  setFont(SongFont(11));
  auto* panel = new QWidget(this);
  panel->setGeometry(8, 8, 603, 280);
  auto* frame = MakeBevel(panel, {0, 0, 603, 280});
  frame->lower();
  auto* picture = new QLabel(panel);
  picture->setGeometry(16, 16, 93, 123);
  picture->setPixmap(PngPixmap(":/about.png"));
  picture->setScaledContents(true);
  auto* upright = new QFrame(panel);
  upright->setGeometry(124, 16, 4, 248);
  SetBackground(upright, kNavy);
  auto* rule = new QFrame(panel);
  rule->setGeometry(140, 150, 440, 1);
  SetBackground(rule, kGray);
  auto* about = new QPlainTextEdit(panel);
  about->setObjectName("aboutText");
  about->setGeometry(140, 16, 450, 130);
  about->setReadOnly(true);
  about->setFrameShape(QFrame::NoFrame);
  about->setLineWrapMode(QPlainTextEdit::NoWrap);
  about->setFont(SongFont(13));
  about->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  about->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SetBackground(about, palette().color(QPalette::Button));
  about->setPlainText(QString(kAboutText).arg(SiteAddress()));
  auto* version = MakeLabel(panel, QString("版本 %1").arg(TALLIVO_VERSION), SongFont(12), kGray,
                            {140, 160, 300, 18});
  version->setObjectName("versionLabel");
  auto* data = new QPushButton("数据…", panel);
  data->setObjectName("dataButton");
  data->setGeometry(140, 188, 90, 26);
  MakeLabel(panel, "利率、LPR与节假日安排：收录范围、来源、手工录入与导入", SongFont(12), kGray,
            {238, 192, 350, 18});
  ConnectGuarded(this, data, &QPushButton::clicked, [this] { OpenDataDialog(); });
}

DataDialog* AboutPage::OpenDataDialog() {
  if (dataDialog_ == nullptr) dataDialog_ = new DataDialog(window(), dataFile_, updateCheck_);
  dataDialog_->Refresh();
  dataDialog_->open();
  return dataDialog_;
}

}  // namespace tallivo::ui
