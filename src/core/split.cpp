/*
 * Splits a fee among four parties in proportion to their parts of an amount. A changed row is
 * subtracted from the amount together with the rows above it, and the rest goes into the next row,
 * whose own handler runs before the outer one goes on. Unless the amount is overdrawn, the
 * outermost handler therefore writes the shares and the note last. Activate must come first, as
 * the handlers compute with its fee and amount.
 */
#include "core/split.h"

#include <algorithm>
#include <cmath>

#include "core/readers.h"
#include "core/money.h"
#include "core/texts.h"

namespace tallivo {
namespace {

double ParseOrThrow(std::string_view text) {
  const auto value = ParseAmount(text);
  if (!value) throw ConversionError(text);
  return *value;
}

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

ConversionError::ConversionError(std::string_view text)
    : std::runtime_error(ConversionErrorText(text)), text_(text) {}

std::optional<Money> ShareOf(double part, double amount, double fee) {
  if (amount == 0) return std::nullopt;  // no proportion of a zero amount
  // Widening `part` first makes the whole expression run in Extended: 30000 of 100000 with a fee
  // of 2300 gives 0.3 × 2300 = 690.
  return Money(static_cast<Extended>(part) / amount * fee);
}

std::string BalanceNote(double fee, const std::array<std::string, 4>& share_texts) {
  Extended sum = 0;
  for (const auto& text : share_texts) {
    if (text.empty()) return std::string(texts::kSplitZeroAmount);
    sum += ParseOrThrow(text);
  }
  // Three equal parts of a fee of 100 show 33.33 each, sum to 99.99 and leave a difference of
  // 0.01.
  const std::string difference = FormatMoney(static_cast<Extended>(fee) - sum);
  if (difference != "0.00") return std::string(texts::kSplitDifference) + difference;
  return std::string(texts::kSplitBalanced);
}

void FeeSplit::Activate(std::string_view fee_text, std::string_view amount_text) {
  fee_ = ParseOrThrow(fee_text);
  amount_ = ParseOrThrow(amount_text);
  Reset();
}

void FeeSplit::Reset() {
  // Top down, because a handler pushes the rest into the row below, which the next step sets back
  // to 0. Shares and locks are cleared afterwards, since the handlers fill them.
  for (int i = 0; i < kRows; ++i) SetRowText(i, "0");
  shares_ = {};
  share_figures_ = {};
  open_ = {true, false, false, false};
}

void FeeSplit::SetRowText(int row, std::string text) {
  if (rows_[row] == text) return;
  rows_[row] = std::move(text);
  if (row < kRows - 1) RowChanged(row);  // the last row has no handler
}

bool FeeSplit::HasNegative() const {
  const auto negative = [](const std::string& text) {
    const auto value = ParseAmount(text);
    return value && *value < 0;
  };
  return std::any_of(rows_.begin(), rows_.end(), negative) ||
         std::any_of(shares_.begin(), shares_.end(), negative);
}

double FeeSplit::Number(int row) const { return ParseOrThrow(rows_[row]); }

std::vector<std::string> FeeSplit::TakeMessages() {
  std::vector<std::string> out;
  out.swap(messages_);
  return out;
}

void FeeSplit::Raise(std::string_view message) {
  if (sink_) {
    sink_(std::string(message));
  } else {
    messages_.emplace_back(message);
  }
}

void FeeSplit::RowChanged(int row) {
  if (IsBlank(rows_[row])) return;
  for (int i = 0; i < kRows; ++i) {
    if (i != row && rows_[i].empty()) SetRowText(i, "0");
  }
  std::array<double, kRows> parts{};
  for (int i = 0; i < kRows; ++i) parts[i] = Number(i);  // every row must hold a number

  Extended rest_extended = amount_;
  for (int i = 0; i <= row; ++i) rest_extended -= parts[i];
  double rest = static_cast<double>(rest_extended);
  // A rest written into the next row is rounded to the cent, so the next
  // handler may find the amount overdrawn by up to half a cent although every
  // part is right; that is a rest of zero, not an input error.
  const double noise = 0.005 + std::fabs(amount_) * 1e-15;
  // With an amount of 100, a part of 33.333 writes 66.67 below; the next handler gets -0.003,
  // which becomes 0.
  if (rest < 0 && rest >= -noise) rest = 0;

  // An overdrawn rest is written before the message: 130 of 100 leaves -30 in the next row, whose
  // handler runs with it.
  SetRowText(row + 1, FormatMoney(rest));
  if (rest < 0) {
    Raise(texts::kSplitInputError);
    return;
  }
  for (int i = 0; i < kRows; ++i) {
    const double part = i <= row ? parts[i] : (i == row + 1 ? rest : 0.0);
    share_figures_[i] = ShareOf(part, amount_, fee_);
    shares_[i] = share_figures_[i] ? share_figures_[i]->Text() : std::string();
  }
  note_ = BalanceNote(fee_, shares_);
  if (row + 1 < kRows - 1) open_[row + 1] = Number(row + 1) > 0;
}

}  // namespace tallivo
