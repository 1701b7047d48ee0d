#pragma once

#include "common/ScreenPlacement.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

// Where a window comes back: its frame as the user last left it on the
// screen, moved, resized, closed or left open at exit. The keeper follows
// the shown window and hands each new frame to keep at once, so what is
// kept is always current, also when the settings are written at exit while
// the window is still open. A frame is never read while the window is
// hidden, minimized, maximized or not yet framed by the window manager:
// those would keep a guess, not the place the user saw. Each time the window
// manager frames the window anew it is put at its place.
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
    PixelRect ClampedPlace() const;

    QWidget& window_;
    std::function<void(const PixelRect&)> keep_;
    std::optional<PixelRect> place_;   // where the frame belongs
    int minWidth_ = 0, minHeight_ = 0;
    int placingTries_ = 0;             // left for putting a newly framed window at place_
};

// A place kept in four twips values of the configuration file, which hold
// 16 bits each: a value that does not fit leaves its old one.
std::function<void(const PixelRect&)> KeepInTwips(int& left, int& top, int& width, int& height);
PixelRect PlaceFromTwips(int left, int top, int width, int height);
