#pragma once

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QWidget>
#include <gtest/gtest.h>

// Qt's own route for a key press to the shortcuts of the window in front
// (the one its test library uses); exported by Qt GUI.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text = QString(), bool autorep = false,
                                               ushort count = 1);

// Keys typed while no widget has the focus (on a display: before the window
// manager has activated the window) reach nothing; the test fails instead of
// the run crashing.
inline bool HasKeyTarget(const QWidget* widget) {
    if (!widget) ADD_FAILURE() << "a key is typed while no widget has the focus";
    return widget != nullptr;
}

// Shows the dialog as the user gets it: in front, its first control holding the focus.
inline void ShowActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    for (int i = 0; i < 100 && !dialog.isActiveWindow(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Types text into widget key by key, as the keyboard would.
inline void TypeKeys(QWidget* widget, const QString& text) {
    if (!HasKeyTarget(widget)) return;
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Presses a key in widget; a shortcut that claims it takes it first.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!HasKeyTarget(widget)) return;
    if (qt_sendShortcutOverrideEvent(widget, 0, key, modifiers)) return;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(widget, &release);
}

// Puts text on the clipboard and pastes it into widget with Ctrl+V.
inline void PasteWithKeys(QWidget* widget, const QString& text) {
    QApplication::clipboard()->setText(text);
    PressKey(widget, Qt::Key_V, Qt::ControlModifier);
}

// Edits the text area that has the focus as a user would: a letter at the
// end of the second line and one at the end of the text, Ctrl+S; then a new
// line, Ctrl+S.
inline void TypeInTwoPlacesSaveThenANewLine(QWidget* focus) {
    PressKey(focus, Qt::Key_Home, Qt::ControlModifier);
    PressKey(focus, Qt::Key_Down);
    PressKey(focus, Qt::Key_End);
    TypeKeys(focus, "x");
    PressKey(focus, Qt::Key_End, Qt::ControlModifier);
    TypeKeys(focus, "z");
    PressKey(focus, Qt::Key_S, Qt::ControlModifier);
    PressKey(focus, Qt::Key_Return);
    PressKey(focus, Qt::Key_S, Qt::ControlModifier);
}
