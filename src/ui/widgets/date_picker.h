#pragma once
// A date picker in the Chinese locale, its pop-up calendar too. userChanged
// fires when the user changes the date, never for SetDate from the program.
//
// Besides the calendar and the arrow keys, the field takes a date typed or
// pasted whole in any form the core's day reader takes (2022-11-15,
// 2022/11/15, 20221115, 2022年11月15日): a key that edits the text makes the
// field a plain text field until the text is a date again and the editing
// ends (Enter, the focus leaving, Esc back to the date). While the text is
// no date the field keeps its last date, reports nothing, wears a red frame
// and names the reader's message in its tool tip (Pending); a text that
// reads is the date at once.
#include <QDateEdit>
#include <QString>

namespace tallivo::ui {

class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent);
  // Sets the date without reporting it; text being typed gives way to it.
  void SetDate(const QDate& date);

  // The text typed is no date (yet): date() is the last one read.
  bool Pending() const { return !fault_.isEmpty(); }
  // Why, while Pending: the day reader's message.
  const QString& fault() const { return fault_; }
  // The field as the core reads it: the text while it is typed, else the
  // date as yyyy-mm-dd.
  QString DayText() const;

 signals:
  void userChanged();
  // The field became Pending or stopped being so.
  void pendingChanged();

 protected:
  // A click or a key may open the pop-up calendar, which is made on first use.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // While the text is typed: the day reader decides, and the text stays as
  // typed (the spin box would otherwise write the date over it).
  QValidator::State validate(QString& text, int& position) const override;
  QDateTime dateTimeFromText(const QString& text) const override;
  QString textFromDateTime(const QDateTime& date_time) const override;
  void fixup(QString& text) const override;
  // A step from the keys, the wheel or the buttons: from the date, never
  // from a text that is none.
  void stepBy(int steps) override;

 private:
  void PrepareCalendar();
  // Hands an event that edits the text to the line edit, out of the spin
  // box's sight (it would move the cursor between its sections), and takes
  // the text that results.
  void EditText(QEvent* event);
  void Paste();
  // The text typed read: a date is taken (and reported, also when it is the
  // date the field had, since the text changed); anything else is Pending.
  void ReadTyped();
  // Back to the date shown as yyyy-mm-dd; the mark goes.
  void EndTyping();
  void SetFault(const QString& fault);

  bool calendarPrepared_ = false;
  bool typing_ = false;
  bool reading_ = false;     // ReadTyped is setting the date
  bool forwarding_ = false;  // the event filter hands a mouse event on
  bool editing_ = false;     // EditText hands an event to the text
  QString fault_;
  QString toolTip_;  // the tool tip before the mark took its place
};

// Whether a date picker of `form` holds a text that is no date, and the
// message of the first such one (empty when none does).
bool AnyDatePending(const QWidget& form);
QString PendingDateMessage(const QWidget& form);

}  // namespace tallivo::ui
