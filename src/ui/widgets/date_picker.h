#pragma once
// A date picker in the Chinese locale, its pop-up calendar too. userChanged
// fires when the user changes the date, never for SetDate from the program.
//
// Besides the calendar and the arrow keys, the field takes a date typed or
// pasted whole in any form the core's day reader takes (2022-11-15,
// 2022/11/15, 20221115, 2022年11月15日): a key that edits the text makes the
// field a plain text field (Pending) until the typing ends — Enter, the
// focus leaving it or a pop-up opening take the text when it is a date, Esc
// goes back to the date. Meanwhile the field keeps its last date and reports
// nothing, so that no text on the way ("2022-11-1" of 2022-11-15) is
// computed from; a text that is no date wears a red frame and names the
// reader's message in its tool tip (fault) and stays until it is one.
#include <QDateEdit>
#include <QString>

namespace tallivo::ui {

class DatePicker : public QDateEdit {
  Q_OBJECT
 public:
  explicit DatePicker(QWidget* parent);
  // Sets the date without reporting it; text being typed gives way to it.
  void SetDate(const QDate& date);

  // A text is being typed, not taken yet: date() is the date before it.
  bool Pending() const { return typing_; }
  // Why the text typed is no date, the day reader's message; empty while it
  // is one (or nothing is typed).
  const QString& fault() const { return fault_; }
  // Ends the typing by taking the text when it is a date (reported as a
  // user change, also when it is the date the field had, since what waited
  // for it is to be computed now); false, typing on, when it is none.
  bool TakeTyped();
  // The field as the core reads it: the text typed while it is no date (so
  // that the reader names it), else the date as yyyy-mm-dd.
  QString DayText() const;

 signals:
  void userChanged();
  // The text typed became no date, or stopped being none.
  void faultChanged();

 protected:
  // A click or a key may open the pop-up calendar, which is made on first use.
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Tab and Backtab: through the sections of the date, as the spin box has
  // it, or out of the field while a text is typed (which is taken then).
  bool focusNextPrevChild(bool next) override;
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
  // The text typed read for its mark.
  void ReadTyped();
  // Back to the date shown as yyyy-mm-dd, the text typed dropped; the mark
  // goes.
  void EndTyping();
  void SetFault(const QString& fault);

  bool calendarPrepared_ = false;
  bool typing_ = false;
  bool forwarding_ = false;  // the event filter hands a mouse event on
  bool editing_ = false;     // EditText hands an event to the text
  QString fault_;
  QString toolTip_;  // the tool tip before the mark took its place
};

// Whether a date picker of `form` holds a text typed and not taken, and the
// message of the first that is no date (empty when none is).
bool AnyDatePending(const QWidget& form);
QString PendingDateMessage(const QWidget& form);
// Takes the text typed into every date picker of `form` that holds a date
// (before a sheet is made of what the form shows).
void TakeTypedDates(const QWidget& form);

}  // namespace tallivo::ui
