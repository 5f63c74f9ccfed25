#include "ui/banner_loader.h"

#include <QString>
#include <vector>

#include "ui/banner/banner_module.h"
#include "ui/module_loader.h"

namespace tallivo::ui::banner {
namespace {

// Loaded after the application object, the web engine warns that it should
// have been told about shared OpenGL contexts earlier; the module shares them
// itself (telling Qt earlier would load OpenGL at every start), so those two
// warnings are dropped while the module loads and makes its first view.
QtMessageHandler g_previous_handler = nullptr;

void DropSharedContextWarnings(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  if (type == QtWarningMsg && message.contains(QLatin1String("AA_ShareOpenGLContexts"))) return;
  g_previous_handler(type, context, message);
}

class QuietSharedContextWarnings {
 public:
  QuietSharedContextWarnings() { g_previous_handler = qInstallMessageHandler(DropSharedContextWarnings); }
  ~QuietSharedContextWarnings() { qInstallMessageHandler(g_previous_handler); }
};

struct Module {
  TallivoBannerCreate create = nullptr;
  TallivoBannerHideScrollBars hide_scroll_bars = nullptr;
};

const Module& LoadedModule() {
  static const Module module = [] {
    Module m;
    const std::vector<QFunctionPointer> functions =
        LoadModule("tallivo_banner", TALLIVO_BANNER_BUILD_DIR,
                   {kTallivoBannerCreate, kTallivoBannerHideScrollBars});
    if (!functions.empty()) {
      m.create = reinterpret_cast<TallivoBannerCreate>(functions[0]);
      m.hide_scroll_bars = reinterpret_cast<TallivoBannerHideScrollBars>(functions[1]);
    }
    return m;
  }();
  return module;
}

}  // namespace

QWidget* CreateView(QWidget* parent, QObject* receiver, const TallivoBannerEvents& events) {
  const QuietSharedContextWarnings quiet;
  const Module& module = LoadedModule();
  return module.create != nullptr ? module.create(parent, receiver, &events) : nullptr;
}

void HideScrollBars(QWidget* view) {
  const Module& module = LoadedModule();
  if (module.hide_scroll_bars != nullptr && view != nullptr) module.hide_scroll_bars(view);
}

}  // namespace tallivo::ui::banner
