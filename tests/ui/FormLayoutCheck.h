#pragma once

#include <QFont>

#include <string>
#include <vector>

class QLineEdit;
class QWidget;

// Sets the application font to scale times its size for the object's life.
// Forms built meanwhile take the scaled font.
class ScaledAppFont {
public:
    explicit ScaledAppFont(double scale);
    ~ScaledAppFont();

private:
    QFont original_;
};

// The font scales forms are judged at: the normal font and one and a half
// times it. On a display that already scales every window up (a desktop set
// to more dots per inch) the forms are judged at the display's own size only.
std::vector<double> FontScales();

// Under a window manager (the tests on the X display): waits until the shown
// window (or the window that holds the shown widget) is framed and exposed
// and its frame and the widget's size have held for a moment, and Qt puts
// it where the X server shows it, so that it is judged as the manager laid
// it out; a window not framed and placed within a minute fails the test
// with what was seen. Offscreen it only lets the shown window
// settle.
void WaitUntilLaidOut(QWidget& window);

// What is wrong with the shown form's layout: a window whose frame does not
// lie on the screen's free area, or whose title needs more width than the
// window has (with room for the frame's buttons); each label, push button,
// check box, radio button or group box whose text needs more room than the
// control has (a word-wrapped label: more height at its shown width); each
// number box that cannot show its widest accepted value; and each control that
// lies outside its parent. Qt's own inner parts of a composite control (scroll
// bars, a combo box's editor, ...) are not judged.
std::vector<std::string> LayoutFaults(QWidget& form);

// The width in which the line edit shows its text.
int ShownTextRoom(const QLineEdit& edit);
