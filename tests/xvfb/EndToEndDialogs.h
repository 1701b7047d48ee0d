#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

// Works the program's own modal dialogs as a user would: waits until the
// named dialog is the active modal window, then runs the next step of the
// script on it. A dialog that the script does not expect, or that stays up
// without being answered, fails the test and is closed so the road cannot hang.
class EndToEndDialogs {
public:
    EndToEndDialogs();
    ~EndToEndDialogs();   // fails the test if steps were never reached

    // When the modal dialog of this class (or object name) is up, act on it.
    void When(const std::string& dialog, std::function<void(QWidget&)> act);
    bool Done() const { return steps_.empty(); }
    std::string Pending() const;

private:
    struct Step {
        std::string dialog;
        std::function<void(QWidget&)> act;
    };
    void Poll();

    QTimer timer_;
    std::deque<Step> steps_;
    QPointer<QWidget> answered_;   // the dialog acted on last, until it is gone
    QPointer<QWidget> stuck_;
    int stuckPolls_ = 0;
};

// Helpers for the steps: a control of the dialog by object name (the test
// fails when it is missing), and a press of one of its buttons.
void Click(QWidget& dialog, const char* button);

template <class Control>
Control& ControlOf(QWidget& dialog, const char* name) {
    Control* control = dialog.findChild<Control*>(name);
    if (!control) {
        ADD_FAILURE() << dialog.metaObject()->className() << " has no control " << name;
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *control;
}
