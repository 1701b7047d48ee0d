#include "browser/BrowserLoader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>
#include <QTimer>

namespace {

QString libraryFile;
MakeBrowserViewFunction* makeView = nullptr;

// Stands in for the browser when its library is missing: shows why, and
// answers a page load as failed.
class MissingBrowserView final : public QLabel, public BrowserView {
public:
    MissingBrowserView(QWidget* parent, const BrowserView::Events& events, const QString& why)
        : QLabel(why, parent), events_(events) {
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setMargin(12);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    QWidget* Widget() override { return this; }
    void Load(const QUrl& url) override {
        url_ = url;
        if (events_.loadStarted) events_.loadStarted();
        // After the caller has noted the load it started.
        QTimer::singleShot(0, this, [this] {
            if (events_.loadFinished) events_.loadFinished(false);
        });
    }
    QUrl Url() const override { return url_; }
    QString Title() const override { return QString(); }
    void Back() override {}
    void Forward() override {}
    void Stop() override {}
    void Reload() override { Load(url_); }
    void RunJavaScript(const QString&, std::function<void(const QVariant&)> result) override {
        if (result) result(QVariant());
    }

private:
    BrowserView::Events events_;
    QUrl url_;
};

QString LibraryFile() {
    if (!libraryFile.isEmpty()) return libraryFile;
    return QCoreApplication::applicationDirPath() + "/" + KD_BROWSER_LIBRARY;
}

// Loads the library once it is found; the engine in it is never unloaded.
MakeBrowserViewFunction* LoadBrowserLibrary(QString& error) {
    if (makeView) return makeView;
    const QString file = LibraryFile();
    if (!QFileInfo::exists(file)) {
        error = file + " is missing.";
        return nullptr;
    }
    // The engine looks for the shared OpenGL contexts as it loads; the
    // library's entry makes the context before the first view (making it at
    // start would load the OpenGL stack with the program).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QLibrary library(file);
    if (!library.load()) {
        error = library.errorString();
        return nullptr;
    }
    makeView = reinterpret_cast<MakeBrowserViewFunction*>(library.resolve(kMakeBrowserViewName));
    if (!makeView) error = library.fileName() + " has no " + kMakeBrowserViewName + ".";
    return makeView;
}

}  // namespace

BrowserView* MakeBrowserView(QWidget* parent, const BrowserView::Events& events) {
    QString error;
    if (MakeBrowserViewFunction* make = LoadBrowserLibrary(error)) return make(parent, events);
    const QString why = "The browser cannot be shown: its library could not be loaded.\n" + error;
    qWarning("%s", qPrintable(why));
    return new MissingBrowserView(parent, events, why);
}

void SetBrowserLibraryFile(const QString& file) {
    libraryFile = file;
    makeView = nullptr;
}
