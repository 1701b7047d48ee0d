/*
 * Keeps ten coupled boxes consistent and turns them into a keyword text and back. Load reads the
 * stored text and marks the boxes, Click applies the coupling after a change, and Ok builds the
 * text again. While busy_ is set, Click does nothing, so boxes can be marked in bulk without
 * setting off the coupling.
 */
#include "options/rules/GamelinkInfo.h"

#include "options/rules/OptionFrame.h"
#include "styles/Layout.h"

#include <algorithm>
#include <cctype>

const char* const GamelinkInfo::kKeywords[10] = {"result", "round", "moves", "event", "site",
                                                 "date",   "title", "elo",   "all",   "none"};

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

std::string GamelinkInfo::Concat(const std::string& sTxt) const {
    return text_.empty() ? sTxt : text_ + ", " + sTxt;
}

bool GamelinkInfo::bIntext(const std::string& sTxt) const {
    return Lower(text_).find(Lower(sTxt)) != std::string::npos;
}

void GamelinkInfo::Load() {
    form = Form();
    busy_ = false;
    text_ = OptionLayout().Ini2().GameLinkInfo();
    // Empty text counts as "none", so storing no details at all comes back as the None box.
    if (text_.empty() || bIntext("none")) {
        Check(kNone);
    } else if (bIntext("all")) {
        Check(kAll);
    } else {
        busy_ = true;
        for (int i = 0; i < kDetails; ++i)
            if (bIntext(kKeywords[i])) form.checked[i] = true;
        busy_ = false;
    }
}

void GamelinkInfo::Check(int box) {
    SetAndClick(form.checked[box], true, [&] { Click(box); });
}

void GamelinkInfo::Click(int box) {
    if (busy_) return;
    const bool on = form.checked[box];
    if (box == kAll) {
        if (!on) return;
        busy_ = true;
        for (int i = 0; i < kDetails; ++i) form.checked[i] = true;
        form.checked[kNone] = false;
        // All can't be unticked directly; clearing a detail or ticking None frees it again.
        form.allEnabled = false;
        busy_ = false;
    } else if (box == kNone) {
        if (!on) return;
        busy_ = true;
        form.allEnabled = true;
        for (int i = 0; i <= kAll; ++i) form.checked[i] = false;
        busy_ = false;
    } else if (on) {
        form.checked[kNone] = false;
        // The last missing detail turns on All through a nested Click, which also disables that
        // box.
        if (std::all_of(form.checked, form.checked + kDetails, [](bool b) { return b; })) Check(kAll);
    } else {
        form.allEnabled = true;
        form.checked[kAll] = false;
    }
}

bool GamelinkInfo::Ok() {
    text_.clear();
    if (form.checked[kNone]) {
        text_ = "none";
    } else if (form.checked[kAll]) {
        text_ = "all";
    } else {
        // Details keep the keyword order: boxes 0 and 2 give "result, moves".
        for (int i = 0; i < kDetails; ++i)
            if (form.checked[i]) text_ = Concat(kKeywords[i]);
    }
    OptionLayout().Ini2().SetGameLinkInfo(text_);
    return true;
}
