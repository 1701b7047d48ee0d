#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QWidget;

// A page view of the built-in browser. The browser engine is large, so the
// view that uses it lives in a library of its own, loaded when the first view
// is made (BrowserLoader.h); the windows know it only through this interface.
class BrowserView {
public:
    // What the view tells its window.
    struct Events {
        std::function<void()> loadStarted;
        // The engine has stopped loading: the last navigation started has
        // ended. A load that a newer one replaced reports nothing.
        std::function<void(bool ok)> loadFinished;
        // The address of the page shown changed, as soon as its navigation
        // commits, whether or not its end of load is ever reported.
        std::function<void(const QUrl& url)> urlChanged;
        // The page's title changed; it may come before or after the end of load.
        std::function<void()> titleChanged;
    };

    virtual ~BrowserView() = default;
    // The view's widget. Its parent owns it, and this view with it.
    virtual QWidget* Widget() = 0;
    virtual void Load(const QUrl& url) = 0;
    virtual QUrl Url() const = 0;
    virtual QString Title() const = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Stop() = 0;
    virtual void Reload() = 0;
    // Runs script in the shown page and hands its value to result.
    virtual void RunJavaScript(const QString& script, std::function<void(const QVariant&)> result) = 0;
};

// The one function the browser library exports, by this name: makes a view inside parent.
using MakeBrowserViewFunction = BrowserView*(QWidget* parent, const BrowserView::Events& events);
inline constexpr const char* kMakeBrowserViewName = "KordaneMakeBrowserView";
