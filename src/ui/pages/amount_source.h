#pragma once
// What a calculator page needs of the disputed amount (标的金额): its text as
// typed, the focus in its field, the words shown beside it, and the amount
// as the fee pages read it. The window's amount band provides it.
#include <QString>
#include <optional>
#include <string_view>

namespace tallivo::ui {

class AmountSource {
 public:
  virtual QString text() const = 0;
  virtual void FocusField() = 0;
  // The amount in words beside the field (empty clears them); they take the
  // place of a message of ShowUnreadable.
  virtual void SetWords(const QString& words) = 0;
  // A text in the field that is no amount (yet): `message` where the words
  // go and a mark on the field, until the text reads or the words are set.
  // The focus stays where it is: no box comes up while the user types.
  virtual void ShowUnreadable(const QString& message) = 0;
  // The amount for the fee pages, or nothing: an empty field clears the
  // words, a group of digits not yet complete ("1,", "1,2") is shown as
  // unreadable and waits for more digits, any other text that is not a
  // positive number is removed (which runs the page again).
  virtual std::optional<double> FeeAmount() = 0;
  // Whether the field holds `amount_text`: a result of another amount (the
  // field emptied or changed since) makes no sheet.
  bool Holds(std::string_view amount_text) const { return text().toStdString() == amount_text; }

 protected:
  ~AmountSource() = default;
};

}  // namespace tallivo::ui
