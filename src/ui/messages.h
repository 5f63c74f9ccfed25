#pragma once
// The one way the program shows a message box or the error box, so that tests
// can record what would have been shown instead of blocking on a modal loop.
#include <QObject>
#include <QString>
#include <functional>
#include <type_traits>

#include "data/stand_in.h"

class QWidget;

namespace tallivo::ui {

class Messages : public data::StandInFor<Messages> {
 public:
  virtual ~Messages() = default;
  // A fixed message: information box, one OK button, titled "Tallivo".
  virtual void ShowMessage(QWidget* parent, const QString& text) = 0;
  // An error that ended an event handler: stop icon, one OK button, titled
  // "Tallivo"; the text already carries its full stop.
  virtual void ShowError(QWidget* parent, const QString& text) = 0;
  // Before changes that were not saved go (a window closing, another file
  // opened): the question with 保存, 不保存 and 取消, titled "Tallivo".
  enum class SaveChoice { kSave, kDiscard, kCancel };
  virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& question) = 0;

  // The process-wide messages; message boxes unless a test installed others.
  static Messages& Current();
};

inline constexpr const char* kApplicationTitle = "Tallivo";

// Runs an event handler; an error that escapes it is shown in the error box
// (its text plus the full-stop rule) and the program goes on.
void Guarded(QWidget* owner, const std::function<void()>& handler);

// Connects a signal to an event handler of `owner` (a member function or a
// callable without arguments) that runs through Guarded.
template <typename Owner, typename Sender, typename Signal, typename Handler>
void ConnectGuarded(Owner* owner, const Sender* sender, Signal signal, Handler handler) {
  QObject::connect(sender, signal, owner, [owner, handler] {
    Guarded(owner, [owner, &handler] {
      if constexpr (std::is_member_function_pointer_v<Handler>) {
        (owner->*handler)();
      } else {
        handler();
      }
    });
  });
}

}  // namespace tallivo::ui
