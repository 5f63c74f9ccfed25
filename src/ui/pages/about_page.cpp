/*
 * Lays out a fixed page with the program text, the version and two buttons, and finds and opens
 * the installed user's guide. The guide button runs OpenUserGuide, which asks UserGuidePath for
 * the file and throws when there is none or it cannot be opened; ConnectGuarded turns that into
 * the error box. The data button shows a dialog that is made at its first opening and reused
 * afterwards.
 */
#include "ui/pages/about_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <stdexcept>

#include "data/paths.h"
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
    "按《诉讼费用交纳办法》计算各类案件的受理费、申请费\n"
    "及其他诉讼费用，并按比例分担诉讼费；\n"
    "迟延履行期间的债务利息：2014年8月1日起按法释〔2014〕8号；\n"
    "逾期违约金：约定利率、同期贷款基准利率或LPR的倍数；\n"
    "执行款：部分清偿后尚欠的本金、利息与费用及其抵偿；\n"
    "诉讼期间的届满日，遇法定节假日顺延。\n"
    "\n"
    "Kestrin原创法律软件\n"
    "网站：%1\n"
    "计算结果仅供参考，请以法律文书为准。";

// The configured site as people write it: host, port and path without the
// scheme ("www.tallivo.example" for the built-in default).
QString SiteAddress() {
  // authority() includes a port if one is set: host h, port 8080 and path /a give "h:8080/a".
  const QUrl base = data::SiteBase();
  return base.authority() + base.path();
}

}  // namespace

QString UserGuidePath() {
  const QString name = QString::fromUtf8(kUserGuideFileName);
  const QStringList dirs = data::ModuleDirectories(
      QCoreApplication::applicationDirPath(), QStringLiteral(TALLIVO_GUIDE_RELATIVE_DIR),
      QStringLiteral(TALLIVO_BUILD_ROOT), QString::fromUtf8(TALLIVO_GUIDE_BUILD_DIR));
  // The first directory holding the guide wins, so the order of the list decides between several
  // copies; isFile() passes over a directory of that name.
  for (const QString& dir : dirs) {
    const QFileInfo guide(QDir(dir).filePath(name));
    if (guide.isFile()) return guide.absoluteFilePath();
  }
  return {};
}

void OpenUserGuide() {
  const QString path = UserGuidePath();
  if (path.isEmpty()) {
    throw std::runtime_error("找不到使用说明（" + std::string(kUserGuideFileName) +
                             "），请重新安装本程序");
  }
  // fromLocalFile keeps a "#" or "%" in the path as part of the file name, where parsing the path
  // as a URL would not.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
    throw std::runtime_error("无法打开使用说明 " + QDir::toNativeSeparators(path).toStdString());
  }
}

// The page refers to the caller's unique_ptr itself, so that pointer must outlive the page.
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
  rule->setGeometry(140, 204, 440, 1);
  SetBackground(rule, kGray);
  auto* about = new QPlainTextEdit(panel);
  about->setObjectName("aboutText");
  about->setGeometry(140, 16, 450, 184);
  about->setReadOnly(true);
  about->setFrameShape(QFrame::NoFrame);
  about->setLineWrapMode(QPlainTextEdit::NoWrap);
  about->setFont(SongFont(13));
  about->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  about->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Without frame and scroll bars and in the button colour, the editor looks like a label, yet its
  // text can be selected. A longer text would be cut off with no bar to show it.
  SetBackground(about, palette().color(QPalette::Button));
  about->setPlainText(QString(kAboutText).arg(SiteAddress()));
  auto* version = MakeLabel(panel, QString("版本 %1").arg(TALLIVO_VERSION), SongFont(12), kGray,
                            {140, 212, 300, 18});
  version->setObjectName("versionLabel");
  auto* guide = new QPushButton("使用说明", panel);
  guide->setObjectName("userGuideButton");
  guide->setGeometry(480, 210, 100, 26);
  ConnectGuarded(this, guide, &QPushButton::clicked, &OpenUserGuide);
  // The tables and their sources, what is missing, the user's additions.
  auto* data = new QPushButton("数据…", panel);
  data->setObjectName("dataButton");
  data->setToolTip("利率、LPR与节假日安排：收录范围、来源、手工录入与导入");
  data->setGeometry(370, 210, 100, 26);
  ConnectGuarded(this, data, &QPushButton::clicked, [this] { OpenDataDialog(); });
}

DataDialog* AboutPage::OpenDataDialog() {
  // window() is asked here because the page has no parent during its constructor and would be its
  // own window there.
  if (dataDialog_ == nullptr) dataDialog_ = new DataDialog(window(), dataFile_, updateCheck_);
  dataDialog_->Refresh();
  dataDialog_->open();
  return dataDialog_;
}

}  // namespace tallivo::ui
