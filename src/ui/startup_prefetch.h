#pragma once
// Start-up work that needs neither the GUI thread nor, at first, the
// application object, done on a second thread while the GUI thread sets up
// the application and connects to the display:
// - the system's font configuration is read: fontconfig parses its XML
//   files and maps its font caches, which Qt's font database would have the
//   GUI thread do at the first font (a fifth of the work before the window
//   shows);
// - once the application object exists, the PNG images the window shows at
//   start are decoded, while the GUI thread sets up Qt's font database.
// Where the process may run on more than one processor, the thread keeps
// off the one the GUI thread runs on when it starts: a new thread otherwise
// starts on its creator's processor and may hold it for a whole time slice
// while the GUI thread waits.
//
// Everything here but the thread's own work is for the GUI thread only.
#include <QImage>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tallivo::ui {

class StartupPrefetch {
 public:
  // Starts the thread, which reads the font configuration and then waits
  // for ApplicationMade before it decodes `images` (resource paths, in
  // that order). Without a thread (none could be started) nothing is
  // prefetched, and each user does its own work.
  explicit StartupPrefetch(QStringList images);
  // Finish.
  ~StartupPrefetch();
  StartupPrefetch(const StartupPrefetch&) = delete;
  StartupPrefetch& operator=(const StartupPrefetch&) = delete;

  // The application object exists: the images may be decoded. Returns once
  // the font configuration has been read.
  void ApplicationMade();
  // Ends the prefetch: the images not decoded yet are left, and the call
  // returns once the thread has ended. Then Take finds nothing.
  void Finish();

  // The image at `path` as the running prefetch decoded it, waiting for it;
  // each image is given once. Nothing where no prefetch runs, where the
  // application object was not announced yet, or where `path` is not one of
  // its images or was taken already.
  static std::optional<QImage> Take(const QString& path);

 private:
  struct Entry {
    QString path;
    QImage image;
    bool decoded = false;
    bool taken = false;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Entry> entries_;
  bool fontsRead_ = false;
  bool applicationMade_ = false;
  bool finishing_ = false;
  std::thread thread_;
};

}  // namespace tallivo::ui
