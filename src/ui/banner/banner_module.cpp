// The banner module: a QWebEngineView for the banner strip.
#include <QCoreApplication>
#include <QOpenGLContext>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "banner_module.h"

QT_BEGIN_NAMESPACE
// Exported by QtGui for the web engine; the declaration lives in a private
// header, so it is made here.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace {

// The web engine draws with an OpenGL context shared with the application's.
// Loaded before the application object, it sets that up by itself; loaded
// later, as here, the shared context is made once before the first view.
void ShareOpenGLContexts() {
  static bool done = false;
  if (done) return;
  done = true;
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  if (QOpenGLContext::globalShareContext() == nullptr) {
    auto* context = new QOpenGLContext(QCoreApplication::instance());
    context->create();
    qt_gl_set_global_share_context(context);
  }
}

}  // namespace

extern "C" Q_DECL_EXPORT QWidget* tallivo_banner_create(QWidget* parent, QObject* receiver,
                                                        TallivoBannerLoaded loaded) {
  ShareOpenGLContexts();
  auto* view = new QWebEngineView(parent);
  view->setContextMenuPolicy(Qt::NoContextMenu);
  QObject::connect(view, &QWebEngineView::loadFinished, receiver,
                   [receiver, loaded](bool ok) { loaded(receiver, ok); });
  return view;
}

extern "C" Q_DECL_EXPORT void tallivo_banner_hide_scroll_bars(QWidget* view) {
  // As a body with scroll="no": the strip is 57 pixels high. A document
  // without a body is left as it is.
  if (auto* web = qobject_cast<QWebEngineView*>(view)) {
    web->page()->runJavaScript(
        QStringLiteral("if (document.body) { document.body.style.overflow = 'hidden'; }"));
  }
}
