// The browser library: the built-in browser's view on the browser engine.
// The program loads it when the first preview or help page opens, so the
// engine costs nothing at start.

#include "browser/BrowserView.h"

#include <QOpenGLContext>
#include <QPointer>
#include <QTimer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <signal.h>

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
        answerGuard_.setSingleShot(true);
        answerGuard_.setInterval(kAnswerMs);
        connect(&answerGuard_, &QTimer::timeout, this, [this] { EndPageProcess(); });
        endGuard_.setSingleShot(true);
        endGuard_.setInterval(kAnswerMs);
        connect(&endGuard_, &QTimer::timeout, this, [this] { RunCommand(); });
        connect(page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
            if (endGuard_.isActive()) RunCommand();
        });
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override {
        asked_ = url;
        awaitingStart_ = true;
        askedLoading_ = true;
        startGuard_.start();
        // Not setUrl: that reports the asked address as the page's at once,
        // before the engine has started it, so that an end it then reports
        // of an earlier load (the empty page shown during a run) would end
        // the wait, and a move to an anchor of the page would never report
        // its address.
        WhenAnswering([this, url] { load(url); });
    }
    QUrl Url() const override { return url(); }
    QString Title() const override { return title(); }
    void Back() override {
        askedLoading_ = false;
        WhenAnswering([this] { back(); });
    }
    void Forward() override {
        askedLoading_ = false;
        WhenAnswering([this] { forward(); });
    }
    // Only a page still loading has anything to stop.
    void Stop() override {
        askedLoading_ = false;
        if (page()->isLoading()) WhenAnswering([this] { stop(); });
    }
    // While the page last asked for is still on its way (as the run's page
    // is when Refresh has run the converter), the engine would reload the
    // page before it, or the command would replace the load still waiting:
    // that page is asked for again instead.
    void Reload() override {
        if (askedLoading_) {
            Load(asked_);
            return;
        }
        WhenAnswering([this] { reload(); });
    }
    void RunJavaScript(const QString& script, std::function<void(const QVariant&)> result) override {
        page()->runJavaScript(script, [result = std::move(result)](const QVariant& value) {
            if (result) result(value);
        });
    }

private:
    // How long a page process may take to answer before it counts as hung.
    static constexpr int kAnswerMs = 3000;

    // A page process busy in a script that never ends answers nothing, not
    // even a new address or Stop. So a command first asks the page process
    // for an answer; one that gives none in time is ended, and the command
    // goes to the page process the engine starts in its place. A command
    // given meanwhile replaces the one waiting.
    void WhenAnswering(std::function<void()> command) {
        command_ = std::move(command);
        if (answerGuard_.isActive() || endGuard_.isActive()) return;
        if (page()->renderProcessPid() <= 0) {
            RunCommand();
            return;
        }
        answerGuard_.start();
        const int question = ++questions_;
        QPointer<WebEngineBrowserView> self(this);
        page()->runJavaScript("0", [self, question](const QVariant&) {
            if (!self || question != self->questions_ || !self->answerGuard_.isActive()) return;
            self->answerGuard_.stop();
            self->RunCommand();
        });
    }

    void EndPageProcess() {
        const qint64 pid = page()->renderProcessPid();
        if (pid <= 0) {
            RunCommand();
            return;
        }
        // The engine reports the end of the process; should it not, the
        // command goes on after a while all the same.
        endGuard_.start();
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }

    void RunCommand() {
        endGuard_.stop();
        std::function<void()> command = std::move(command_);
        command_ = nullptr;
        if (command) command();
    }

    // The engine reports each load's end apart and late, a replaced load's
    // too (an empty page shown during a run, then the run's page); only the
    // end after which it loads nothing more ends the window's wait. The
    // engine counts as loading only once it has started the navigation, so
    // until the asked address starts, an end belongs to an earlier load.
    void EndIfIdle(bool ok) {
        if (awaitingStart_ || page()->isLoading()) return;
        startGuard_.stop();
        askedLoading_ = false;
        if (events_.loadFinished) events_.loadFinished(ok);
    }

    BrowserView::Events events_;
    QUrl asked_;
    bool awaitingStart_ = false;
    // From a load asked for until the engine is idle after it, or the user
    // goes Back, Forward or stops it.
    bool askedLoading_ = false;
    QTimer startGuard_;
    std::function<void()> command_;
    int questions_ = 0;
    QTimer answerGuard_;
    QTimer endGuard_;
};

}  // namespace

extern "C" Q_DECL_EXPORT BrowserView* KordaneMakeBrowserView(QWidget* parent, const BrowserView::Events& events) {
    if (!QOpenGLContext::globalShareContext()) QtWebEngineCore::initialize();
    return new WebEngineBrowserView(parent, events);
}

static_assert(std::is_same_v<decltype(KordaneMakeBrowserView), MakeBrowserViewFunction>);
