#include "ui/messages.h"

#include <QMessageBox>
#include <exception>

#include "core/amount.h"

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

Messages* g_current = nullptr;

}  // namespace

Messages& Messages::Current() {
  static MessageBoxes boxes;
  return g_current != nullptr ? *g_current : boxes;
}

Messages::Scope::Scope(Messages* messages) : previous_(g_current) { g_current = messages; }

Messages::Scope::~Scope() { g_current = previous_; }

void Guarded(QWidget* owner, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    Messages::Current().ShowError(owner, QString::fromStdString(WithFullStop(e.what())));
  }
}

}  // namespace tallivo::ui
