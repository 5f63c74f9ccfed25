// Screenshots of every page and both dialogs, for checking by eye or by
// `compare` that a change of the window code left the pixels alone.
// Reaches the widgets only by type, caption and tool tip, so that it runs
// against older builds of the window as well. Run by scripts/screenshots.sh.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <cstdio>
#include <functional>

#include "ui/application.h"
#include "ui/dialogs/fee_base_dialog.h"
#include "ui/dialogs/fee_split_dialog.h"
#include "ui/pages/deadline_page.h"
#include "ui/window/main_window.h"

namespace {

QString g_out_dir;

bool Save(QWidget* widget, const QString& name) {
  const QString path = QDir(g_out_dir).filePath(name + ".png");
  const bool ok = widget->grab().save(path);
  std::fprintf(stderr, "%s %s\n", ok ? "wrote" : "FAILED", qPrintable(path));
  return ok;
}

QToolButton* ButtonWithToolTip(QWidget* window, const QString& tip) {
  for (QToolButton* button : window->findChildren<QToolButton*>()) {
    if (button->toolTip() == tip) return button;
  }
  return nullptr;
}

// Clicks a button that opens a modal dialog, saves the dialog and closes it.
bool CaptureDialog(QAbstractButton* opener, const QString& name) {
  if (opener == nullptr) return false;
  bool ok = false;
  QTimer::singleShot(300, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog != nullptr) {
      QTest::qWait(200);
      ok = Save(dialog, name);
      dialog->close();
    }
  });
  opener->click();
  return ok;
}

// The button of `window` with that caption.
QPushButton* ButtonWithCaption(QWidget* window, const QString& caption) {
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    if (button->text() == caption) return button;
  }
  return nullptr;
}

// The dialog of that title a click opened without waiting for it.
QWidget* OpenedDialog(QAbstractButton* opener, const QString& title) {
  if (opener == nullptr) return nullptr;
  opener->click();
  QTest::qWait(300);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && widget->windowTitle() == title) return widget;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  tallivo::ui::SetUpApplication(app);
  QApplication::setCursorFlashTime(0);  // a caret that does not blink
  g_out_dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  QDir().mkpath(g_out_dir);

  tallivo::ui::MainWindow window;
  tallivo::ui::FeeBaseDialog fee_base(&window, window.feeBaseFile());
  tallivo::ui::FeeSplitDialog fee_split(&window);
  window.SetDialogs(&fee_base, &fee_split);
  window.show();
  // The first tick of the status-bar link comes after five seconds.
  QTest::qWait(5600);

  bool ok = true;
  auto* tabs = window.findChild<QTabWidget*>();
  auto* amount = window.findChild<QLineEdit*>("edtBd");
  if (tabs == nullptr || amount == nullptr) return 2;
  for (const char* typed : {"", "300000"}) {
    amount->setText(QString::fromLatin1(typed));
    for (int i = 0; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      QTest::qWait(150);
      ok &= Save(&window, QString("page%1%2").arg(i).arg(*typed ? "-amount" : ""));
    }
  }
  // The date page with a deadline that runs on past a holiday, with a period
  // in months and with the longest roll-over line (left out where a build has
  // no such controls).
  auto* start = window.findChild<QDateEdit*>("deadlineStart");
  auto* count = window.findChild<QLineEdit*>("dayCountEdit");
  auto* unit = window.findChild<QComboBox*>("periodUnit");
  auto* date_page = window.findChild<tallivo::ui::DeadlinePage*>();
  if (start != nullptr && count != nullptr && unit != nullptr && date_page != nullptr) {
    tabs->setCurrentWidget(date_page);
    const struct {
      QDate start;
      int unit;
      const char* count;
      const char* name;
    } dates[] = {{{2026, 9, 18}, 0, "15", "page-dates-rollover"},
                 {{2014, 5, 28}, 1, "3", "page-dates-months"},
                 {{2028, 3, 1}, 0, "11", "page-dates-uncovered-year"}};
    for (const auto& d : dates) {
      unit->setCurrentIndex(d.unit);
      start->setDate(d.start);
      count->setText(QString::fromLatin1(d.count));
      QTest::qWait(150);
      ok &= Save(&window, QString::fromLatin1(d.name));
    }
    // A statutory period picked, its end in the Spring Festival of 2027.
    if (auto* appeal = date_page->findChild<QAction*>("appeal-judgment")) {
      start->setDate({2027, 1, 22});
      appeal->trigger();
      QTest::qWait(150);
      ok &= Save(&window, "page-dates-period");
    }
  }
  // The 迟延利息 page with a worked example and the 违约金 page under the LPR
  // option with a result (skipped by builds without these widgets).
  {
    auto* interest_start = window.findChild<QDateEdit*>("interestStart");
    auto* interest_end = window.findChild<QDateEdit*>("interestEnd");
    auto* damages_start = window.findChild<QDateEdit*>("damagesStart");
    auto* damages_end = window.findChild<QDateEdit*>("damagesEnd");
    auto* lpr_option = window.findChild<QAbstractButton*>("lprOption");
    auto* rate = window.findChild<QLineEdit*>("rateEdit");
    if (interest_start && interest_end && damages_start && damages_end && lpr_option && rate) {
      amount->setText("10000");
      tabs->setCurrentWidget(interest_start->parentWidget());
      interest_start->setDate(QDate(2012, 1, 8));
      interest_end->setDate(QDate(2012, 12, 8));
      QTest::qWait(150);
      ok &= Save(&window, "delay-interest-example");
      tabs->setCurrentWidget(damages_start->parentWidget());
      lpr_option->click();
      damages_start->setDate(QDate(2019, 5, 20));
      damages_end->setDate(QDate(2019, 10, 20));
      rate->setText("1.5");
      QTest::qWait(150);
      ok &= Save(&window, "damages-lpr");
    }
  }
  // On 2027-01-04, the day after which the December 2026 LPR is missing: the
  // 违约金 page's warning, the 数据 dialog's pages and a notice imported (the
  // first 2019 notice, whose 劳动节 the built-in year has as later changed).
  // Skipped by builds without them.
  qputenv("TALLIVO_TODAY", "2027-01-04");
  const QString kept_amount = amount->text();  // the dialogs below show it
  {
    auto* damages_start = window.findChild<QDateEdit*>("damagesStart");
    auto* damages_end = window.findChild<QDateEdit*>("damagesEnd");
    auto* rate = window.findChild<QLineEdit*>("rateEdit");
    if (damages_start && damages_end && rate) {
      tabs->setCurrentWidget(damages_start->parentWidget());
      amount->setText("100000");
      damages_start->setDate(QDate(2026, 6, 1));
      damages_end->setDate(QDate(2027, 1, 4));
      rate->setText("1");
      QTest::qWait(150);
      ok &= Save(&window, "damages-lpr-missing");
    }
    tabs->setCurrentIndex(tabs->count() - 1);
    QTest::qWait(150);
    if (QWidget* data = OpenedDialog(ButtonWithCaption(&window, "数据…"), "数据")) {
      auto* data_tabs = data->findChild<QTabWidget*>();
      for (int i = 0; data_tabs != nullptr && i < data_tabs->count(); ++i) {
        data_tabs->setCurrentIndex(i);
        QTest::qWait(150);
        ok &= Save(data, QString("dialog-data%1").arg(i));
      }
      if (data_tabs != nullptr) data_tabs->setCurrentIndex(data_tabs->count() - 1);
      QFile notice(TALLIVO_FIXTURES "/notices/2019.txt");
      QWidget* import = OpenedDialog(ButtonWithCaption(data, "导入通知…"), "导入节假日安排通知");
      if (import != nullptr && notice.open(QIODevice::ReadOnly)) {
        import->findChild<QSpinBox*>()->setValue(2019);
        for (QPlainTextEdit* edit : import->findChildren<QPlainTextEdit*>()) {
          if (!edit->isReadOnly()) edit->setPlainText(QString::fromUtf8(notice.readAll()));
        }
        QTest::qWait(150);
        ok &= Save(import, "dialog-notice-import");
        import->close();
      }
      data->close();
    }
  }
  qunsetenv("TALLIVO_TODAY");
  amount->setText(kept_amount);
  tabs->setCurrentIndex(0);
  QTest::qWait(150);
  ok &= CaptureDialog(ButtonWithToolTip(&window, "点击此处，设置起算基数"), "dialog-fee-base");
  ok &= CaptureDialog(ButtonWithToolTip(&window, "点击进入分配窗口"), "dialog-fee-split");
  return ok ? 0 : 1;
}
