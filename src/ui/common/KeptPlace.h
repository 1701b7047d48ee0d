#pragma once

#include "common/ScreenPlacement.h"

#include <QObject>
#include <QRect>

#include <deque>
#include <functional>
#include <optional>

class QWidget;

// Where a window comes back: its frame as the user last left it on the
// screen. A frame is kept only when the user set it, moving or resizing the
// window through the window manager, or, where no place is stored for the
// window, as the program first placed it when it is closed. What the
// program or Qt does to a window's frame (a minimum size grown at a larger
// font size, a frame a pixel off where Qt's pixels are a fraction of the
// screen's) is not kept over the stored place, so a window left alone keeps
// the stored place exactly, whatever font sizes it is shown at.
class KeptPlace : public QObject {
public:
    KeptPlace(QWidget& window, std::function<void(const PixelRect&)> keep);

    // Puts the window's frame at place (see PlaceFrameOnScreen); shown or not.
    void Restore(const PixelRect& place, int minWidth = 0, int minHeight = 0);
    // No place is stored for the window: the frame it has when it is closed
    // is kept, unless the user set another before.
    void KeepFirstPlace();
    // Keeps the frame as it is now, when it can be seen and no place is
    // stored for the window; the user's own frames are kept as they come.
    void KeepNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(bool fromWindowSystem);
    bool AskedFor(const QRect& inside, const QRect& frame) const;
    void Keep();

    QWidget& window_;
    std::function<void(const PixelRect&)> keep_;
    bool stored_ = true;
    QRect shownFrame_;             // the frame at the last move or resize, Qt's pixels
    QPoint lastInside_;            // the inside's place at the last move or resize
    std::deque<QRect> askedFor_;   // the insides the program last gave the window
    std::optional<PixelRect> restored_;   // the place last put back, until the user sets one
};

// A place kept in four twips values of the configuration file, which hold
// 16 bits each: a value that does not fit leaves its old one.
std::function<void(const PixelRect&)> KeepInTwips(int& left, int& top, int& width, int& height);
PixelRect PlaceFromTwips(int left, int top, int width, int height);
