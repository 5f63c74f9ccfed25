/*
 * Runs event handlers so that an exception they let out ends in an error box, shown by the
 * installed Messages or, when none is installed, by Qt's own modal boxes.
 */
#include "ui/messages.h"

#include <QMessageBox>
#include <cerrno>
#include <exception>
#include <new>

#include "core/readers.h"
#include "data/system_error_text.h"

namespace tallivo::ui {
namespace {

class MessageBoxes : public Messages {
 public:
  void ShowMessage(QWidget* parent, const QString& text) override {
    QMessageBox::information(parent, kApplicationTitle, text);
  }
  void ShowError(QWidget* parent, const QString& text) override {
    QMessageBox::critical(parent, kApplicationTitle, text);
  }
};

}  // namespace

Messages& Messages::Current() {
  static MessageBoxes boxes;
  return Installed() != nullptr ? *Installed() : boxes;
}

void Guarded(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so its handler has to come first or the one
    // below would take it.
    Messages::Current().ShowError(owner, QString::fromStdString(data::SystemErrorText(ENOMEM) + "。"));
  } catch (const std::exception& e) {
    Messages::Current().ShowError(owner, QString::fromStdString(WithFullStop(e.what())));
  }
}

}  // namespace tallivo::ui
