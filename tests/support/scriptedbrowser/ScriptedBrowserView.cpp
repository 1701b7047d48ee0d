// A browser library whose view loads nothing: the engine's reports come from
// the test, in the order it gives, so a window is tried on orders the real
// engine shows only now and then.

#include "browser/BrowserView.h"

#include <QLabel>

namespace {

class ScriptedBrowserView final : public QLabel, public BrowserView {
public:
    ScriptedBrowserView(QWidget* parent, const BrowserView::Events& events) : QLabel(parent), events_(events) {}
    ~ScriptedBrowserView() override;

    // One report of the engine: "started", "address <url>", "title <text>" or "finished".
    void Report(const QString& report) {
        const QString word = report.section(' ', 0, 0), rest = report.section(' ', 1);
        if (word == "started" && events_.loadStarted) events_.loadStarted();
        if (word == "finished" && events_.loadFinished) events_.loadFinished(true);
        if (word == "address") {
            shown_ = QUrl(rest);
            title_.clear();
            if (events_.urlChanged) events_.urlChanged(shown_);
        }
        if (word == "title") {
            title_ = rest;
            if (events_.titleChanged) events_.titleChanged();
        }
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl&) override {}
    QUrl Url() const override { return shown_; }
    QString Title() const override { return title_; }
    void Back() override {}
    void Forward() override {}
    void Stop() override {}
    void Reload() override {}
    void RunJavaScript(const QString&, std::function<void(const QVariant&)> result) override {
        if (result) result(QVariant());
    }

private:
    BrowserView::Events events_;
    QUrl shown_;
    QString title_;
};

ScriptedBrowserView* latest = nullptr;

ScriptedBrowserView::~ScriptedBrowserView() {
    if (latest == this) latest = nullptr;
}

}  // namespace

extern "C" Q_DECL_EXPORT BrowserView* KordaneMakeBrowserView(QWidget* parent, const BrowserView::Events& events) {
    latest = new ScriptedBrowserView(parent, events);
    return latest;
}

// Hands the latest view one report; false when there is no view.
extern "C" Q_DECL_EXPORT bool KordaneScriptedReport(const char* report) {
    if (!latest) return false;
    latest->Report(QString::fromUtf8(report));
    return true;
}

static_assert(std::is_same_v<decltype(KordaneMakeBrowserView), MakeBrowserViewFunction>);
