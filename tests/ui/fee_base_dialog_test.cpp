// The fee-base dialog (起算基数设定) and the fee-base file behind it: the
// checks and their messages, saving, leaving without saving, a refused write,
// and the main window reading the bases from the file at every calculation.
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/fees.h"
#include "data/ini_file.h"
#include "data/paths.h"
#include "forms_fixture.h"

namespace tallivo::ui::testing {
namespace {

// Tests compare these texts whole with what the dialog shows, so a changed word in the dialog's
// message must be changed here as well.
constexpr const char* kNotAnInteger = "出错，请确认输入的是小写数字。操作被退回。";
constexpr const char* kDivorceOutOfRange = "离婚案件收费基数设定高于或低于法定数，操作被退回。";
constexpr const char* kPersonalityOutOfRange =
    "人格权侵权案件收费基数设定高于或停低于法定数，操作被退回。";
// What the base button shows before any bases have reached it. The first test expects it to remain
// after a refused save in a freshly restarted window.
constexpr const char* kDesignCaption = "离婚案件、人格权案";

// Works on the fixture's own window and fee-base dialog. The dialog is reached either through the
// base button, which runs it modally, or by show(), which returns at once and lets a test click
// its buttons directly.
class FeeBaseDialogTest : public FormsTest {
 protected:
  WindowParts& f() { return *parts; }
  FeeBaseDialog& d() { return *form2; }

  // Typing is what starts a calculation, and emptying the field keeps the old results. Entering
  // the same amount again therefore makes the window calculate, and so read the base file, once
  // more.
  void EnterAmount(const QString& amount) {
    f().amountEdit->clear();
    Type(f().amountEdit, amount);
  }

  static void Retype(QLineEdit* edit, const QString& text) {
    edit->clear();
    Type(edit, text);
  }

  // Clicks the base button; `in_dialog` acts on the modal dialog and must
  // close it. Should it fail to, the dialog is closed anyway so the test
  // ends.
  void OpenDialog(const std::function<void()>& in_dialog) {
    // The timer must be set before the click: the click does not return while the modal dialog
    // runs, so the callback can only fire from the dialog's own event loop. Because the call
    // blocks until the dialog closes, callers may capture their locals by reference.
    QTimer::singleShot(0, form2.get(), [this, in_dialog] {
      EXPECT_TRUE(d().isVisible());
      in_dialog();
      if (d().isVisible()) {
        ADD_FAILURE() << "the dialog is still open";
        d().reject();
      }
    });
    QTest::mouseClick(f().feeBasesButton, Qt::LeftButton);
  }

  // Makes a new reader at each call, so a check never relies on an object made before the dialog
  // saved.
  static data::IniFile FeeBaseFile() {
    return data::IniFile(data::DataFilePath(data::kFeeBaseFileName));
  }
  // A file that cannot be opened gives empty bytes, just as an empty one does. Compare only with
  // content that is not empty, or a missing file would pass.
  static QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(FeeBaseDialogTest, ChecksTheTwoBasesAndSavesOnlyValidOnes) {
  // The rows sit on and just outside the limits, 50 to 300 for divorce and 100 to 500 for
  // personality rights. They also fix the order of the checks: blanks, then integers, then the
  // divorce range, then the personality range. So "abc" with a blank reports the blank, and "abc"
  // with 20 reports the integer. -60 is an integer and fails on range, while 99999999999 does not
  // fit an int and counts as no integer.
  const struct {
    const char* divorce;
    const char* personality;
    const char* message;  // nullptr: none
    const char* caption;  // nullptr: not saved
  } cases[] = {
      {"50", "100", nullptr, "离婚50元 人格权100元"},
      {"300", "500", nullptr, "离婚300元 人格权500元"},
      {"80", "200", nullptr, "离婚80元 人格权200元"},
      {"49", "100", kDivorceOutOfRange, nullptr},
      {"301", "100", kDivorceOutOfRange, nullptr},
      {"-60", "100", kDivorceOutOfRange, nullptr},
      {"50", "99", kPersonalityOutOfRange, nullptr},
      {"50", "501", kPersonalityOutOfRange, nullptr},
      {"20", "20", kDivorceOutOfRange, nullptr},  // the divorce check comes first
      {"60.5", "100", kNotAnInteger, nullptr},
      {"50", "60.5", kNotAnInteger, nullptr},
      {"abc", "100", kNotAnInteger, nullptr},
      {"50", "abc", kNotAnInteger, nullptr},
      {"abc", "20", kNotAnInteger, nullptr},  // before any range check
      {"99999999999", "100", kNotAnInteger, nullptr},
      // Blanks: the message names what is missing, before any other check.
      {"", "100", "请填写离婚案件的收费基数。", nullptr},
      {"   ", "100", "请填写离婚案件的收费基数。", nullptr},
      {"50", "", "请填写人格权侵权案件的收费基数。", nullptr},
      {"abc", " ", "请填写人格权侵权案件的收费基数。", nullptr},
      {"", " ", "请填写离婚案件和人格权侵权案件的收费基数。", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.divorce) + " / " + c.personality);
    // Each row starts with no file and a restarted window. Otherwise the caption and file left by
    // the saved 80 / 200 row would make the refused rows after it fail.
    QFile::remove(DataFile(data::kFeeBaseFileName));
    recorded.messages.clear();
    Restart();
    // Shown without the base button, so no nested event loop runs and the click on save has taken
    // full effect when it returns.
    d().show();
    Child<QLineEdit>(d(), "divorceBaseEdit")->setText(c.divorce);
    Child<QLineEdit>(d(), "personalityBaseEdit")->setText(c.personality);
    Child<QPushButton>(d(), "saveButton")->click();

    EXPECT_EQ(recorded.messages, c.message != nullptr ? QStringList{c.message} : QStringList{});
    EXPECT_TRUE(recorded.errors.isEmpty());
    if (c.caption != nullptr) {
      EXPECT_FALSE(d().isVisible());
      EXPECT_EQ(d().result(), QDialog::Accepted);
      // No amount was typed in this window, so the new caption comes from the save itself and not
      // from a calculation started by typing.
      EXPECT_EQ(f().feeBasesButton->text(), c.caption);
      // The fallback -1 lies outside both legal ranges, so a key that was not written cannot pass
      // for a saved base.
      EXPECT_EQ(FeeBaseFile().ReadInteger("tlv", "lihun", -1), QString(c.divorce).toInt());
      EXPECT_EQ(FeeBaseFile().ReadInteger("tlv", "renge", -1), QString(c.personality).toInt());
    } else {
      EXPECT_TRUE(d().isVisible());
      EXPECT_EQ(Child<QLineEdit>(d(), "divorceBaseEdit")->text(), c.divorce);  // left as typed, for correction
      EXPECT_EQ(Child<QLineEdit>(d(), "personalityBaseEdit")->text(), c.personality);
      EXPECT_EQ(f().feeBasesButton->text(), kDesignCaption);
      EXPECT_FALSE(QFile::exists(DataFile(data::kFeeBaseFileName)));
    }
    // A refused entry leaves the dialog open, so it is hidden here before the next row.
    d().hide();
  }
}

// The dialog checks with the rule the acceptance command and the batch use:
// around every bound of both ranges and at the ends of the integers, it
// refuses with the rule's message exactly what the rule refuses, and saves
// the rest.
TEST_F(FeeBaseDialogTest, RefusesExactlyWhatTheSharedRuleRefuses) {
  // The smallest int is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  const int divorce_bases[] = {-2147483647 - 1, kMinDivorceBase - 1, kMinDivorceBase,
                               kMaxDivorceBase, kMaxDivorceBase + 1, 2147483647};
  const int personality_bases[] = {-2147483647 - 1, kMinPersonalityBase - 1, kMinPersonalityBase,
                                   kMaxPersonalityBase, kMaxPersonalityBase + 1, 2147483647};
  for (const int divorce : divorce_bases) {
    for (const int personality : personality_bases) {
      SCOPED_TRACE(std::to_string(divorce) + " / " + std::to_string(personality));
      // The expected outcome and message come from the rule itself, so this test holds if the
      // limits move. The table in the test before it pins the actual numbers and wording.
      const std::string_view error = FeeBasesError(divorce, personality);
      // With the file gone before each pair, a file found after a refusal can only have been
      // written by that refused save. The window is not restarted between pairs, so its caption is
      // left unchecked here.
      QFile::remove(DataFile(data::kFeeBaseFileName));
      recorded.messages.clear();
      d().show();
      Child<QLineEdit>(d(), "divorceBaseEdit")->setText(QString::number(divorce));
      Child<QLineEdit>(d(), "personalityBaseEdit")->setText(QString::number(personality));
      Child<QPushButton>(d(), "saveButton")->click();
      if (error.empty()) {
        EXPECT_TRUE(recorded.messages.isEmpty());
        EXPECT_FALSE(d().isVisible());
        EXPECT_EQ(FeeBaseFile().ReadInteger("tlv", "lihun", -1), divorce);
        EXPECT_EQ(FeeBaseFile().ReadInteger("tlv", "renge", -1), personality);
      } else {
        // A string_view need not end in a null character, so its length is passed along.
        EXPECT_EQ(recorded.messages, QStringList{QString::fromUtf8(error.data(), error.size())});
        EXPECT_TRUE(d().isVisible());
        EXPECT_FALSE(QFile::exists(DataFile(data::kFeeBaseFileName)));
      }
      d().hide();
    }
  }
  // The error list is not cleared in the loop, so this one check covers all the pairs.
  EXPECT_TRUE(recorded.errors.isEmpty());
}

TEST_F(FeeBaseDialogTest, SavedBasesHoldForCalculationsAndSurviveARestart) {
  // With no base file yet, the defaults 50 and 100 apply.
  EnterAmount("100000");
  EXPECT_EQ(f().feeBasesButton->text(), "离婚50元 人格权100元");
  QString shown_divorce, shown_personality;
  QWidget* focus = nullptr;
  QWidget* after_tab = nullptr;
  OpenDialog([&] {
    shown_divorce = Child<QLineEdit>(d(), "divorceBaseEdit")->text();
    shown_personality = Child<QLineEdit>(d(), "personalityBaseEdit")->text();
    // The dialog's own focusWidget() names the child holding focus within it, even when the test
    // window is not the active one.
    focus = d().focusWidget();
    QTest::keyClick(d().focusWidget(), Qt::Key_Tab);
    after_tab = d().focusWidget();
    Retype(Child<QLineEdit>(d(), "divorceBaseEdit"), "80");
    Retype(Child<QLineEdit>(d(), "personalityBaseEdit"), "200");
    QTest::mouseClick(Child<QPushButton>(d(), "saveButton"), Qt::LeftButton);
  });
  EXPECT_EQ(shown_divorce, "50");
  EXPECT_EQ(shown_personality, "100");
  EXPECT_EQ(focus, Child<QLineEdit>(d(), "personalityBaseEdit"));  // the personality-rights edit comes first
  EXPECT_EQ(after_tab, Child<QLineEdit>(d(), "divorceBaseEdit"));
  EXPECT_EQ(d().result(), QDialog::Accepted);
  EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
  // The amount was not typed again: closing the dialog recalculates. At 100000 the divorce fee is
  // the base itself, 80, and the personality fee is the base plus 500, so 200 gives 700.
  EXPECT_EQ(f().divorceFeeButton->text(), "80.00");
  EXPECT_EQ(f().personalityFeeButton->text(), "700.00");
  EXPECT_TRUE(recorded.messages.isEmpty());

  // After the restart 80 and 200 can only come from the file, both in the results and in the
  // fields of the reopened dialog.
  Restart();
  EnterAmount("100000");
  EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
  EXPECT_EQ(f().divorceFeeButton->text(), "80.00");
  OpenDialog([&] {
    shown_divorce = Child<QLineEdit>(d(), "divorceBaseEdit")->text();
    shown_personality = Child<QLineEdit>(d(), "personalityBaseEdit")->text();
    Child<QPushButton>(d(), "backButton")->click();
  });
  EXPECT_EQ(shown_divorce, "80");
  EXPECT_EQ(shown_personality, "200");
}

TEST_F(FeeBaseDialogTest, ARejectedEntryKeepsTheDialogOpenForCorrection) {
  EnterAmount("100000");
  OpenDialog([&] {
    // Only the divorce base is retyped. The personality field keeps the 100 it was filled with,
    // which is why the final caption shows 100.
    Retype(Child<QLineEdit>(d(), "divorceBaseEdit"), "301");
    QTest::mouseClick(Child<QPushButton>(d(), "saveButton"), Qt::LeftButton);
    EXPECT_TRUE(d().isVisible());
    EXPECT_EQ(recorded.messages, QStringList{kDivorceOutOfRange});
    Retype(Child<QLineEdit>(d(), "divorceBaseEdit"), "300");
    QTest::mouseClick(Child<QPushButton>(d(), "saveButton"), Qt::LeftButton);
  });
  // Still the one message from 301: saving 300 added none.
  EXPECT_EQ(recorded.messages, QStringList{kDivorceOutOfRange});
  EXPECT_EQ(f().feeBasesButton->text(), "离婚300元 人格权100元");
  EXPECT_EQ(f().divorceFeeButton->text(), "300.00");
}

TEST_F(FeeBaseDialogTest, LeavingWithoutConfirmingSavesNothing) {
  // The bytes are compared, so even a rewrite with the same values but other line ends would fail.
  // The entries typed below, 120 and 300, are legal, so only the way of leaving keeps them out of
  // the file.
  const QByteArray stored = "[tlv]\r\nlihun=80\r\nrenge=200\r\n";
  const struct {
    const char* how;
    std::function<void(FeeBaseDialog&)> leave;
  } ways[] = {
      {"返回", [](FeeBaseDialog& dialog) { QTest::mouseClick(Child<QPushButton>(dialog, "backButton"), Qt::LeftButton); }},
      {"close box", [](FeeBaseDialog& dialog) { dialog.close(); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    // The file is written before the amount is typed, so that this calculation already uses 80 and
    // 200.
    WriteDataFile(data::kFeeBaseFileName, stored);
    EnterAmount("100000");
    OpenDialog([&] {
      Retype(Child<QLineEdit>(d(), "divorceBaseEdit"), "120");
      Retype(Child<QLineEdit>(d(), "personalityBaseEdit"), "300");
      way.leave(d());
    });
    EXPECT_EQ(d().result(), QDialog::Rejected);
    EXPECT_EQ(FileBytes(DataFile(data::kFeeBaseFileName)), stored);
    EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
    EXPECT_EQ(f().divorceFeeButton->text(), "80.00");
  }
  EXPECT_TRUE(recorded.messages.isEmpty());
}

// However the dialog closes, the window reads the file again.
TEST_F(FeeBaseDialogTest, TheBasesAreReadAgainWhenTheDialogCloses) {
  EnterAmount("100000");
  OpenDialog([&] {
    // The file changes while the dialog is open, and the dialog is left without saving, so 120 can
    // only come from a new read. The missing renge key falls back to 100.
    WriteDataFile(data::kFeeBaseFileName, "[tlv]\nlihun=120\n");
    Child<QPushButton>(d(), "backButton")->click();
  });
  EXPECT_EQ(f().feeBasesButton->text(), "离婚120元 人格权100元");
  EXPECT_EQ(f().divorceFeeButton->text(), "120.00");
}

// The file cannot be written where a directory stands in its place.
TEST_F(FeeBaseDialogTest, ARefusedWriteShowsTheErrorBoxAndTheDialogStaysOpen) {
  // Reading fails here as well as writing, so the window calculates with the defaults 50 and 100
  // until the directory is gone.
  ASSERT_TRUE(QDir().mkpath(DataFile(data::kFeeBaseFileName)));
  EnterAmount("100000");
  d().show();
  Child<QLineEdit>(d(), "divorceBaseEdit")->setText("80");
  Child<QLineEdit>(d(), "personalityBaseEdit")->setText("200");
  Child<QPushButton>(d(), "saveButton")->click();
  // Must stop the test on failure, since the next lines index the first error.
  ASSERT_EQ(recorded.errors.size(), 1);
  EXPECT_TRUE(recorded.errors[0].contains(DataFile(data::kFeeBaseFileName)))
      << recorded.errors[0].toStdString();
  EXPECT_TRUE(recorded.errors[0].endsWith('.'));
  EXPECT_TRUE(recorded.messages.isEmpty());
  EXPECT_TRUE(d().isVisible());
  EXPECT_EQ(f().feeBasesButton->text(), "离婚50元 人格权100元");

  // Once the way is clear, the same entry goes through.
  ASSERT_TRUE(QDir(DataFile(data::kFeeBaseFileName)).removeRecursively());
  // The fields were not filled again; they still hold 80 and 200 from the refused attempt.
  Child<QPushButton>(d(), "saveButton")->click();
  EXPECT_EQ(recorded.errors.size(), 1);
  EXPECT_FALSE(d().isVisible());
  EXPECT_EQ(f().feeBasesButton->text(), "离婚80元 人格权200元");
}

// Every calculation reads the file as it is on disk at that moment; the
// legal ranges are checked only when the dialog saves.
TEST_F(FeeBaseDialogTest, EveryCalculationReadsTheBasesFromTheFile) {
  // Section and key names match in any case, blanks around a value are dropped, and 0x64 and $C8
  // are read as hexadecimal 100 and 200. A value that is no number, an empty one or one in another
  // section gives the default. 5 and 1000 are used although the dialog would refuse them: 1000
  // gives a personality fee of 1500.
  const struct {
    const char* content;  // nullptr: no file
    const char* caption;
    const char* divorce_fee;  // at 100000: the divorce base
    const char* personality_fee;
  } cases[] = {
      {nullptr, "离婚50元 人格权100元", "50.00", "600.00"},
      {"[tlv]\r\nlihun=0x64\r\n", "离婚100元 人格权100元", "100.00", "600.00"},
      {"[TLV]\nLiHun = $C8 \nRENGE=  300\n", "离婚200元 人格权300元", "200.00", "800.00"},
      {"[tlv]\nlihun=5\nrenge=1000\n", "离婚5元 人格权1000元", "5.00", "1500.00"},
      {"[tlv]\nlihun=80元\nrenge=\n", "离婚50元 人格权100元", "50.00", "600.00"},
      {"[other]\nlihun=80\nrenge=200\n", "离婚50元 人格权100元", "50.00", "600.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    if (c.content != nullptr) {
      WriteDataFile(data::kFeeBaseFileName, c.content);
    } else {
      QFile::remove(DataFile(data::kFeeBaseFileName));
    }
    EnterAmount("100000");
    EXPECT_EQ(f().feeBasesButton->text(), c.caption);
    EXPECT_EQ(f().divorceFeeButton->text(), c.divorce_fee);
    EXPECT_EQ(f().personalityFeeButton->text(), c.personality_fee);
  }
}

// The window as the program starts it, with no dialog given: each dialog is
// made at its first opening, once, and works as one made at start.
TEST_F(FeeBaseDialogTest, TheWindowMakesEachDialogAtItsFirstOpening) {
  // OpenDialog cannot serve in this test, as it acts on the fixture's dialog and this window makes
  // its own.
  QFile::remove(DataFile(data::kFeeBaseFileName));
  MainWindow window;
  window.BuildAllPages();
  WindowParts own(window);
  EXPECT_EQ(window.findChildren<FeeBaseDialog*>().size(), 0);
  EXPECT_EQ(window.findChildren<FeeSplitDialog*>().size(), 0);

  // The first round makes the dialog and the second must reuse it, which the count of one after
  // the loop confirms.
  for (const char* divorce : {"80", "90"}) {
    QTimer::singleShot(0, &window, [&window, divorce] {
      // Looked up inside the callback because the dialog does not exist until the click below
      // makes it.
      FeeBaseDialog* dialog = window.findChild<FeeBaseDialog*>();
      ASSERT_NE(dialog, nullptr);
      EXPECT_TRUE(dialog->isVisible());
      Child<QLineEdit>(*dialog, "divorceBaseEdit")->setText(divorce);
      Child<QLineEdit>(*dialog, "personalityBaseEdit")->setText("200");
      Child<QPushButton>(*dialog, "saveButton")->click();
      // If the save was refused, this ends the modal loop so that the click returns, and the
      // caption check then reports the failure.
      if (dialog->isVisible()) dialog->reject();
    });
    QTest::mouseClick(own.feeBasesButton, Qt::LeftButton);
    EXPECT_EQ(own.feeBasesButton->text(), QString("离婚%1元 人格权200元").arg(divorce));
  }
  EXPECT_EQ(window.findChildren<FeeBaseDialog*>().size(), 1);

  Type(own.amountEdit, "250000");
  // The split dialog opens from a click on the property row's title and is modal too, so it is
  // again closed from a timer set beforehand.
  QTimer::singleShot(0, &window, [&window] {
    FeeSplitDialog* dialog = window.findChild<FeeSplitDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    dialog->reject();
  });
  QTest::mouseClick(own.propertyTitle, Qt::LeftButton);
  EXPECT_EQ(window.findChildren<FeeSplitDialog*>().size(), 1);
}

}  // namespace
}  // namespace tallivo::ui::testing
