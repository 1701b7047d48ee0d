#pragma once

#include <QApplication>
#include <QFont>

// The application font at scale times its size while the object lives;
// windows made meanwhile take it, as at a desktop's larger font size.
class AppFontScale {
public:
    explicit AppFontScale(double scale) : original_(QApplication::font()) {
        QFont font = original_;
        font.setPointSizeF(original_.pointSizeF() * scale);
        QApplication::setFont(font);
    }
    ~AppFontScale() { QApplication::setFont(original_); }

private:
    QFont original_;
};
