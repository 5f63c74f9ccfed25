#include "ui/startup_prefetch.h"

#include <system_error>
#include <utility>

#ifdef TALLIVO_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include "ui/processor_affinity.h"
#include "ui/widgets.h"

namespace tallivo::ui {
namespace {

// The prefetch that runs now; set and read on the GUI thread only.
StartupPrefetch* running = nullptr;

}  // namespace

StartupPrefetch::StartupPrefetch(QStringList images) {
  for (QString& path : images) entries_.push_back(Entry{std::move(path), QImage()});
  const int creator_processor = CurrentProcessor();
  try {
    thread_ = std::thread([this, creator_processor] {
      KeepOffProcessor(creator_processor);
      Run();
    });
  } catch (const std::system_error&) {
    return;  // no thread: nothing is prefetched
  }
  running = this;
}

StartupPrefetch::~StartupPrefetch() { Finish(); }

void StartupPrefetch::ApplicationMade() {
  std::unique_lock lock(mutex_);
  applicationMade_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return fontsRead_ || !thread_.joinable(); });
}

void StartupPrefetch::Finish() {
  if (running == this) running = nullptr;
  {
    std::lock_guard lock(mutex_);
    finishing_ = true;
    changed_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

std::optional<QImage> StartupPrefetch::Take(const QString& path) {
  StartupPrefetch* prefetch = running;
  if (prefetch == nullptr) return std::nullopt;
  std::unique_lock lock(prefetch->mutex_);
  if (!prefetch->applicationMade_) return std::nullopt;
  for (Entry& entry : prefetch->entries_) {
    if (entry.path != path || entry.taken) continue;
    prefetch->changed_.wait(lock, [&] { return entry.decoded; });
    entry.taken = true;
    return std::move(entry.image);
  }
  return std::nullopt;
}

void StartupPrefetch::Run() {
#ifdef TALLIVO_HAS_FONTCONFIG
  // Qt's font database asks fontconfig for this same configuration when it
  // is first set up, and then finds it loaded.
  FcInit();
#endif
  std::unique_lock lock(mutex_);
  fontsRead_ = true;
  changed_.notify_all();
  changed_.wait(lock, [this] { return applicationMade_ || finishing_; });
  for (Entry& entry : entries_) {
    // Entries are decoded in order and each is marked decoded, image or
    // none, so that Take never waits for one that will not come.
    if (!finishing_) {
      const QString path = entry.path;
      lock.unlock();
      QImage image = ReadPng(path);
      lock.lock();
      entry.image = std::move(image);
    }
    entry.decoded = true;
    changed_.notify_all();
  }
}

}  // namespace tallivo::ui
