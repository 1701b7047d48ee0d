#pragma once

#include "common/ScreenPlacement.h"

#include <QObject>

#include <functional>

class QWidget;

// Where a window comes back: its frame as the user last left it on the
// screen, moved, resized, closed or left open at exit. The keeper follows
// the shown window and hands each new frame to keep at once, so what is
// kept is always current, also when the settings are written at exit while
// the window is still open. A frame is never read while the window is
// hidden or minimized: that is not a place on the screen.
class KeptPlace : public QObject {
public:
    KeptPlace(QWidget& window, std::function<void(const PixelRect&)> keep);

    // Puts the window's frame at place (see PlaceFrameOnScreen); shown or not.
    void Restore(const PixelRect& place, int minWidth = 0, int minHeight = 0);
    // Keeps the frame as it is now, when it can be seen.
    void KeepNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    std::function<void(const PixelRect&)> keep_;
};

// A place kept in four twips values of the configuration file, which hold
// 16 bits each: a value that does not fit leaves its old one.
std::function<void(const PixelRect&)> KeepInTwips(int& left, int& top, int& width, int& height);
PixelRect PlaceFromTwips(int left, int top, int width, int height);
