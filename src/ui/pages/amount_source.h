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
  // The amount in words beside the field (empty clears them).
  virtual void SetWords(const QString& words) = 0;
  // The amount for the fee pages, or nothing: an empty field clears the
  // words, a text that is not a positive number is removed (which runs the
  // page again).
  virtual std::optional<double> FeeAmount() = 0;
  // Whether the field holds `amount_text`: a result of another amount (the
  // field emptied or changed since) makes no sheet.
  bool Holds(std::string_view amount_text) const { return text().toStdString() == amount_text; }

 protected:
  ~AmountSource() = default;
};

}  // namespace tallivo::ui
