// The browser library: the built-in browser's view on the browser engine.
// The program loads it when the first preview or help page opens, so the
// engine costs nothing at start.

#include "browser/BrowserView.h"

#include <QOpenGLContext>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

// The engine's own set-up of the OpenGL context its views share with the
// program's windows. It runs it by itself only when loaded before the
// application object exists; loaded later, as here, it is left to us. The
// engine's library exports it; its header is not among the public ones.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace {

class WebEngineBrowserView final : public QWebEngineView, public BrowserView {
public:
    WebEngineBrowserView(QWidget* parent, const BrowserView::Events& events) : QWebEngineView(parent) {
        connect(page(), &QWebEnginePage::loadingChanged, this, [this, events](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                if (events.loadStarted) events.loadStarted();
                return;
            }
            // A load that a newer address replaced (an empty page the window
            // showed during a run, then the run's page) ends nothing: the
            // window waits for the page it asked for last.
            if (info.url() != url()) return;
            if (events.loadFinished) events.loadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
        });
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override { setUrl(url); }
    QUrl Url() const override { return url(); }
    QString Title() const override { return title(); }
    void Back() override { back(); }
    void Forward() override { forward(); }
    void Stop() override { stop(); }
    void Reload() override { reload(); }
    void RunJavaScript(const QString& script, std::function<void(const QVariant&)> result) override {
        page()->runJavaScript(script, [result = std::move(result)](const QVariant& value) {
            if (result) result(value);
        });
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT BrowserView* KordaneMakeBrowserView(QWidget* parent, const BrowserView::Events& events) {
    if (!QOpenGLContext::globalShareContext()) QtWebEngineCore::initialize();
    return new WebEngineBrowserView(parent, events);
}

static_assert(std::is_same_v<decltype(KordaneMakeBrowserView), MakeBrowserViewFunction>);
