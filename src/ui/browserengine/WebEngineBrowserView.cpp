// The browser library: the built-in browser's view on the browser engine.
// The program loads it when the first preview or help page opens, so the
// engine costs nothing at start.

#include "browser/BrowserView.h"

#include <QOpenGLContext>
#include <QTimer>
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
    WebEngineBrowserView(QWidget* parent, const BrowserView::Events& events)
        : QWebEngineView(parent), events_(events) {
        connect(page(), &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
            if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                if (info.url() == asked_) awaitingStart_ = false;
                if (events_.loadStarted) events_.loadStarted();
                return;
            }
            EndIfIdle(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
        });
        connect(this, &QWebEngineView::urlChanged, this, [this](const QUrl& url) {
            if (events_.urlChanged) events_.urlChanged(url);
            // A move to an anchor of the page shown reports no load of its own.
            if (url == asked_ && awaitingStart_) {
                awaitingStart_ = false;
                EndIfIdle(true);
            }
        });
        connect(this, &QWebEngineView::titleChanged, this, [this] {
            if (events_.titleChanged) events_.titleChanged();
        });
        // Should the engine never report the asked navigation's start, the
        // window's wait still ends once the engine is idle.
        startGuard_.setSingleShot(true);
        startGuard_.setInterval(20000);
        connect(&startGuard_, &QTimer::timeout, this, [this] {
            awaitingStart_ = false;
            EndIfIdle(true);
        });
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override {
        asked_ = url;
        awaitingStart_ = true;
        startGuard_.start();
        // Not setUrl: that reports the asked address as the page's at once,
        // before the engine has started it, so that an end it then reports
        // of an earlier load (the empty page shown during a run) would end
        // the wait, and a move to an anchor of the page would never report
        // its address.
        load(url);
    }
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

private:
    // The engine reports each load's end apart and late, a replaced load's
    // too (an empty page shown during a run, then the run's page); only the
    // end after which it loads nothing more ends the window's wait. The
    // engine counts as loading only once it has started the navigation, so
    // until the asked address starts, an end belongs to an earlier load.
    void EndIfIdle(bool ok) {
        if (awaitingStart_ || page()->isLoading()) return;
        startGuard_.stop();
        if (events_.loadFinished) events_.loadFinished(ok);
    }

    BrowserView::Events events_;
    QUrl asked_;
    bool awaitingStart_ = false;
    QTimer startGuard_;
};

}  // namespace

extern "C" Q_DECL_EXPORT BrowserView* KordaneMakeBrowserView(QWidget* parent, const BrowserView::Events& events) {
    if (!QOpenGLContext::globalShareContext()) QtWebEngineCore::initialize();
    return new WebEngineBrowserView(parent, events);
}

static_assert(std::is_same_v<decltype(KordaneMakeBrowserView), MakeBrowserViewFunction>);
