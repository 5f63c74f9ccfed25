#pragma once
// The fee-burden split (诉讼费负担): the case fee borne by up to four parties
// in proportion to their parts of the disputed amount.
//
// The four row texts behave like the dialog's edits: setting a row to a
// different text runs that row's change handler at once, to its end, before
// the setter returns, so a change of row 1 writes the rest into row 2, whose
// handler writes row 3, whose handler writes row 4, and each outer handler
// then goes on. Setting a text equal to the current one runs nothing. The
// dialog mirrors this model; the command-line companion drives it directly.
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/cents.h"
#include "core/precision.h"

namespace tallivo {

// A row or label text that is not a number; what() is the conversion error.
class ConversionError : public std::runtime_error {
 public:
  explicit ConversionError(std::string_view text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// part ÷ amount × fee, the division first, rounded once; none for a zero
// amount.
std::optional<Money> ShareOf(double part, double amount, double fee);
// The note under the rows: balanced, or the difference of the rounded shares.
std::string BalanceNote(double fee, const std::array<std::string, 4>& share_texts);

class FeeSplit {
 public:
  static constexpr int kRows = 4;

  // Activation: fee and amount are read from their label texts (the fee as
  // FormatMoney shows it, the amount as typed), then the rows are reset.
  // Throws ConversionError when a text is not a number.
  void Activate(std::string_view fee_text, std::string_view amount_text);
  // "分项清零重算": rows to "0" (each may run its handler), shares emptied,
  // rows 2 to 4 locked. The note keeps its text.
  void Reset();
  // A row text changed, by the user or by a handler. Throws ConversionError.
  void SetRowText(int row, std::string text);

  const std::string& row(int i) const { return rows_[i]; }
  // A share as the dialog shows it ("" before any, or of a zero amount), and
  // its figure.
  const std::string& share(int i) const { return shares_[i]; }
  const std::optional<Money>& share_figure(int i) const { return share_figures_[i]; }
  bool open(int i) const { return open_[i]; }
  const std::string& note() const { return note_; }
  double fee() const { return fee_; }
  double amount() const { return amount_; }
  // A row or a share below zero (an overdraw left in the rows): the split is
  // then no result, whatever its note says.
  bool HasNegative() const;
  // Messages shown since the last call ("数值输入有误！").
  std::vector<std::string> TakeMessages();
  // Where a message goes instead: at the moment the handler raises it, before
  // the outer handlers go on (a dialog shows its box there).
  void SetMessageSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

 private:
  void RowChanged(int row);
  double Number(int row) const;
  void Raise(std::string_view message);

  double fee_ = 0;
  double amount_ = 0;
  std::array<std::string, kRows> rows_{"0", "0", "0", "0"};
  std::array<std::string, kRows> shares_{};
  std::array<std::optional<Money>, kRows> share_figures_{};
  std::array<bool, kRows> open_{true, false, false, false};
  std::string note_;
  std::vector<std::string> messages_;
  std::function<void(const std::string&)> sink_;
};

}  // namespace tallivo
