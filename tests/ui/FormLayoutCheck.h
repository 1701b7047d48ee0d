#pragma once

#include <QFont>

#include <string>
#include <vector>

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

// What is wrong with the shown form's layout: each label, push button, check
// box or radio button whose text needs more room than the control has, and
// each control that lies outside its parent. Qt's own inner parts of a
// composite control (scroll bars, a combo box's editor, ...) are not judged.
std::vector<std::string> LayoutFaults(QWidget& form);
