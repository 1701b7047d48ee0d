#pragma once

#include <string>
#include <string_view>

class Layout;
class Pgn;
class WebPage;

// What the option dialogs share outside their windows: where they read and
// write, the value of a number box, and the step to the other page of a
// magazine pair. Everything here is plain C++ so the dialogs' rules can be
// tested without widgets.

// The active style (item lal of cLayouts); KdError when there is none.
Layout& OptionLayout();
// The active project (item lActivePage of cWebPages); KdError when there is none.
WebPage& OptionProject();
// The project's active PGN source (item lActivePgn). A game viewer page has
// none of its own: it uses the same source of its magazine, the project before it.
Pgn& OptionPgnSource();

// A number box keeps the digits only, whether typed or pasted.
std::string DigitsOnly(std::string_view text);
// The number a box's text begins with, 0 when it begins with none; a number
// too large for an int counts as the largest one.
int NumberBoxValue(std::string_view text);

// A check box or option group set by a load: the control's click handling
// runs only when the value really changes, as it would on a click.
template <class T, class Click>
bool SetAndClick(T& control, const T& value, Click&& click) {
    if (control == value) return false;
    control = value;
    click();
    return true;
}

// Moves lal and lActivePage together by step (1: from a magazine to its game
// viewer, -1: back), so that what is stored marks the other page of the
// pair; both indexes return to where they were when the step ends, whichever
// way it ends. KdError when the pair is not there.
class PartnerPageStep {
public:
    explicit PartnerPageStep(int step);
    ~PartnerPageStep();
    PartnerPageStep(const PartnerPageStep&) = delete;
    PartnerPageStep& operator=(const PartnerPageStep&) = delete;

private:
    int layout_;
    int page_;
};

// Runs store on the other page of the pair (see PartnerPageStep).
template <class Store>
void OnPartnerPage(int step, Store&& store) {
    PartnerPageStep on(step);
    store();
}
