#pragma once
// The 执行款 page: what the enforcement ledger answers, and the button that
// opens it in a resizable window of its own (the main window is small).
#include <QWidget>
#include <memory>

class QPushButton;

namespace tallivo::data {
class IniFile;
}

namespace tallivo::ui {

class LedgerWindow;

class LedgerPage : public QWidget {
  Q_OBJECT
 public:
  explicit LedgerPage(const std::unique_ptr<data::IniFile>& data_file);

  // Shows the ledger window (made on first use) and brings it to the front.
  void OpenLedger();
  // The window, once made.
  LedgerWindow* ledgerWindow() const { return window_; }
  // Closes the window if it is open, which asks about a case not saved:
  // false when the user keeps it open.
  bool CloseLedger();

 private:
  const std::unique_ptr<data::IniFile>& dataFile_;
  QPushButton* open_ = nullptr;
  LedgerWindow* window_ = nullptr;
};

}  // namespace tallivo::ui
