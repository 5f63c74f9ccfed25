#pragma once
// A service with a real implementation (message boxes, file dialogs, the
// desktop's browser) for which a test installs a stand-in of its own, for as
// long as the returned Scope lives. Scopes nest: the one made last wins, and
// its end brings back what was installed before it.

namespace tallivo::data {

template <class Interface>
class StandInFor {
 public:
  // The installed stand-in, or null for the real service.
  static Interface* Installed() { return installed_; }

  class Scope {
   public:
    explicit Scope(Interface* stand_in) : previous_(installed_) { installed_ = stand_in; }
    ~Scope() { installed_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Interface* previous_;
  };

 private:
  static inline Interface* installed_ = nullptr;
};

}  // namespace tallivo::data
