/*
 * Decides which game information options are available, and checks and stores them. Load fills the
 * form and replays the clicks on the main boxes, so loading and user clicks share the same
 * enabling rules. The private flags info_, showFlags_, classifying_ and namePatternSet_ remember
 * choices apart from the enabled state, which lets a group that was switched off come back as it
 * was. A click method expects the form to hold the new mark already. Ok checks the folder and file
 * the options need, then Store writes the form to the page or to both pages of a magazine pair.
 */
#include "options/rules/GameInfo.h"

#include "core/Files.h"
#include "core/SharedState.h"
#include "core/Text.h"
#include "core/Urls.h"
#include "options/rules/OptionFrame.h"
#include "options/rules/OptionText.h"
#include "platform/Platform.h"
#include "project/Pgn.h"
#include "project/PgnFiles.h"
#include "project/StyleSheetWindow.h"
#include "project/WebPage.h"
#include "styles/Ini2.h"
#include "styles/Layout.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace {

bool On(const std::string& value) { return OnOffToInt(value) == 1; }

// The error_code form makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool IsFile(const std::string& folder, const std::string& name) {
    std::error_code error;
    return !folder.empty() && fs::is_regular_file(fs::path(folder) / name, error);
}

// Equal names need no look at the disk. equivalent finds one folder under two spellings, and an
// error, such as a folder that doesn't exist, counts as different.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

}  // namespace

bool GameInfo::Kind(std::initializer_list<const char*> kinds) const {
    const std::string& kind = OptionLayout().Ini2().HtmlType();
    return std::any_of(kinds.begin(), kinds.end(), [&](const char* k) { return SameText(kind, k); });
}

void GameInfo::Load() {
    form = Form();
    info_ = namePatternSet_ = showFlags_ = classifying_ = ecoList_ = false;
    missingEco_.clear();
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();

    // The header box comes first because its click sets info_, which the flag and classification
    // clicks below depend on.
    SetAndClick(form.pgnHeader, On(ini2.PgnHeader()), [&] { ClickPgnHeader(); });
    form.gameInfoMode = layout.Ini1().GameInfoMode() == 1;
    if (info_) {
        // On a database page namePatternSet_ stays false, so a later click on the header box
        // doesn't enable the name patterns either.
        if (Kind({"database"}))
            form.namePatternEnabled = false;
        else
            InitNamePattern();
    }
    InitEco();
    SetAndClick(form.flags, On(ini2.Flags()), [&] { ClickFlags(); });
    // ClickFlags returns without recording anything while game information is off, so the stored
    // choice is taken over here in any case.
    showFlags_ = form.flags;
    form.flagUrl = layout.PathFlags();
    form.flagUrlGrey = !showFlags_;
    // These two kinds show no choice for the drop-down list. As dbEnabled is false, Store then
    // leaves their list settings untouched.
    if (Kind({"magazine", "magviewer"})) {
        form.dbFrameEnabled = form.dbEnabled = false;
        form.dbNamePattern = -1;
        form.dbTags[0] = form.dbTags[1] = false;
    } else {
        InitDbNamePattern();
    }
    form.help = "Want help? - Select an item and press F1";
}

void GameInfo::InitNamePattern() {
    form.namePattern = NamePatternOption(OptionLayout().Ini2().NamePattern());
    namePatternSet_ = true;
}

void GameInfo::InitDbNamePattern() {
    const Ini2& ini2 = OptionLayout().Ini2();
    form.dbNamePattern = NamePatternOption(ini2.DbNamePattern());
    std::string tags = ini2.DbTags();
    std::transform(tags.begin(), tags.end(), tags.begin(), [](unsigned char c) { return std::tolower(c); });
    // Looks for the words anywhere in the lowered text, so order and separators don't matter.
    form.dbTags[0] = tags.find("result") != std::string::npos;
    form.dbTags[1] = tags.find("eco") != std::string::npos;
}

void GameInfo::InitEco() {
    // A game viewer page classifies with its magazine's source and settings.
    std::optional<PartnerPageStep> toMagazine;
    // The optional lets the step be made for one page kind only and still last until the function
    // returns, early returns included. The layout and project are fetched after it for the same
    // reason: they have to be the magazine's.
    if (Kind({"magviewer"})) toMagazine.emplace(-1);
    Layout& layout = OptionLayout();
    const WebPage& page = OptionProject();
    pgnFolder_.clear();
    // Without PGN files the folder stays empty, which IsFolder and IsFile both reject.
    if (page.PgnFiles() && page.PgnFiles()->Count() > 0) pgnFolder_ = OptionPgnSource().PgnDir();
    vantrelFolder_ = sPathVantrel.empty() ? std::string() : ReturnDir(sPathVantrel) + "/";

    // Names from the PGN folder lead the list. The program folder then adds only names not listed
    // yet, letter case aside, so Main.eco and main.ECO appear as one entry; it is skipped if both
    // are the same folder.
    FillEcoArray(pgnFolder_, false);
    if (!vantrelFolder_.empty() && !SameFolder(vantrelFolder_, pgnFolder_))
        FillEcoArray(vantrelFolder_, !form.ecoFiles.empty());

    if (form.ecoFiles.empty()) {
        form.ecoLabel = "No ECO files available";
        ecoList_ = false;
        layout.Ini3().SetEcoFileName("");
        return;
    }
    ecoList_ = true;
    const std::string& stored = layout.Ini3().EcoFileName();
    // No stored name means that classification is off. The first file is preselected so that
    // ticking the box has an entry to work with.
    if (stored.empty()) {
        form.ecoFile = 0;
        return;
    }
    // The stored name must match a listed one exactly, letter case included.
    auto found = std::find(form.ecoFiles.begin(), form.ecoFiles.end(), stored);
    if (found != form.ecoFiles.end()) {
        form.ecoFile = static_cast<int>(found - form.ecoFiles.begin());
    } else {
        // Never swapped silently for another file: nothing is shown and OK keeps it.
        missingEco_ = stored;
        form.ecoLabel = stored + " is missing";
    }
    SetAndClick(form.classify, true, [&] { ClickClassify(); });
    classifying_ = true;
    form.opening = On(layout.Ini2().ToolTipOpening()) ? 1 : 0;
}

// Sorts the names of this folder without regard to case and appends them. The list as a whole
// isn't sorted again, so two folders give two sorted runs.
void GameInfo::FillEcoArray(const std::string& folder, bool merge) {
    if (!IsFolder(folder)) return;
    std::vector<std::string> names;
    std::error_code error;
    // A folder that can't be opened gives an iterator already at its end, so nothing is added.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // The length test leaves out a file named just ".eco" and keeps substr from starting
        // before the text.
        if (name.size() > 4 && SameText(name.substr(name.size() - 4), ".eco") && entry.is_regular_file(error))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
        });
    });
    for (const std::string& name : names) {
        const bool listed = std::any_of(form.ecoFiles.begin(), form.ecoFiles.end(),
                                        [&](const std::string& e) { return SameText(e, name); });
        if (!merge || !listed) form.ecoFiles.push_back(name);
    }
}

void GameInfo::EnableFlagUrl(bool on) {
    form.flagUrlEnabled = on;
    form.flagUrlGrey = !on;
}

// Switching off disables the dependent controls but keeps showFlags_ and classifying_. Switching
// on reads them to decide what to enable: the opening choice, for example, needs both classifying_
// and the information mode.
void GameInfo::ClickPgnHeader() {
    if (!form.pgnHeader) {
        info_ = false;
        SuppressOptions();
        return;
    }
    info_ = true;
    form.gameInfoModeEnabled = true;
    form.flagsEnabled = true;
    if (showFlags_) EnableFlagUrl(true);
    form.classifyEnabled = true;
    if (classifying_) {
        form.ecoEnabled = true;
        if (form.gameInfoMode) form.openingEnabled = true;
    }
    if (namePatternSet_) form.namePatternEnabled = true;
    SuppressDropDownList();
}

void GameInfo::SuppressDropDownList() {
    if (Kind({"normal", "static", "muliframe", "overview", "batch", "ebook"})) form.dbEnabled = false;
}

void GameInfo::SuppressOptions() {
    form.namePatternEnabled = false;
    form.openingEnabled = false;
    form.gameInfoModeEnabled = false;
    form.classifyEnabled = false;
    form.flagsEnabled = false;
    // On these four kinds the drop-down list options don't depend on the header box.
    if (!Kind({"frames", "database", "iframe", "overdb"})) form.dbEnabled = false;
    form.ecoEnabled = false;
    EnableFlagUrl(false);
}

void GameInfo::ClickClassify() {
    if (form.classify) {
        if (info_) {
            form.ecoEnabled = true;
            if (form.gameInfoMode) form.openingEnabled = true;
        }
        // Recorded even while game information is off, so that ClickPgnHeader can enable the ECO
        // controls later.
        classifying_ = true;
    } else {
        form.ecoEnabled = false;
        form.openingEnabled = false;
        classifying_ = false;
    }
}

void GameInfo::ClickFlags() {
    if (!info_) return;
    EnableFlagUrl(form.flags);
    showFlags_ = form.flags;
}

void GameInfo::ClickGameInfoMode() {
    // The flag and opening controls follow the box whether or not ECO files were found.
    if (!info_) return;
    if (form.gameInfoMode) {
        if (classifying_) form.openingEnabled = true;
        form.flagsEnabled = true;
        if (showFlags_) EnableFlagUrl(true);
    } else {
        // classifying_ and showFlags_ are kept, so ticking the box again restores the controls.
        if (classifying_) form.openingEnabled = false;
        form.flagsEnabled = false;
        EnableFlagUrl(false);
    }
}

bool GameInfo::Ok() {
    if (info_) {
        // The folder is checked only if flags are on and the information mode is set; otherwise a
        // bad path doesn't stop OK.
        if (form.gameInfoMode && showFlags_ && !IsFolder(form.flagUrl)) {
            platform().MsgBox("The flags directory is invalid", MsgButtons::OK, MsgIcon::Critical,
                              "Invalid Directory");
            return false;
        }
        // The file may have gone since the list was filled, so it is looked up again in both
        // folders. An index of -1, as after a missing stored file, skips the check.
        if (classifying_ && form.ecoFile >= 0) {
            const std::string& name = form.ecoFiles[form.ecoFile];
            if (!IsFile(pgnFolder_, name) && !IsFile(vantrelFolder_, name)) {
                platform().MsgBox("The eco file does not exist", MsgButtons::OK, MsgIcon::Critical, "No Such File");
                return false;
            }
        }
    }
    const std::string& kind = OptionLayout().Ini2().HtmlType();
    // Both pages of a pair get the same form, and the magazine is written before its viewer
    // whichever of the two is active.
    if (SameText(kind, "magazine")) {
        Store();
        OnPartnerPage(1, [&] { Store(); });
    } else if (SameText(kind, "magviewer")) {
        OnPartnerPage(-1, [&] { Store(); });
        Store();
    } else {
        Store();
    }
    // The stylesheet window shows the information box's rule only while the box setting is 1.
    if (auto* window = FindWindow<StyleSheetWindow>(OptionLayout().CaptionName(), true)) window->FillTree();
    return true;
}

// Fetches the layout anew at each call, so a call made through OnPartnerPage writes to the partner
// page. It changes nothing in the form and can run twice.
void GameInfo::Store() const {
    Layout& layout = OptionLayout();
    Ini2& ini2 = layout.Ini2();
    ini2.SetPgnHeader(IntToOnOff(form.pgnHeader ? 1 : 0));
    layout.Ini1().SetGameInfoMode(form.gameInfoMode ? 1 : 0);
    if (classifying_) {
        // A stored file that is missing stays named until the user picks another.
        if (form.ecoFile >= 0)
            layout.Ini3().SetEcoFileName(form.ecoFiles[form.ecoFile]);
        else if (missingEco_.empty())
            layout.Ini3().SetEcoFileName("");
        ini2.SetToolTipOpening(BoolToOnOff(form.opening == 1));
    } else {
        // The empty name is how a style records that classification is off; InitEco reads it that
        // way.
        layout.Ini3().SetEcoFileName("");
    }
    if (showFlags_) {
        layout.SetPathFlags(form.flagUrl);
        layout.Ini3().SetFlagUrl(MakeUrl(layout.PathHtml(), form.flagUrl));
        ini2.SetFlags("on");
    } else {
        ini2.SetFlags("off");
    }
    // A disabled group isn't written, so the style keeps its former pattern.
    if (form.namePatternEnabled && form.namePattern >= 0) ini2.SetNamePattern(kNamePatterns[form.namePattern]);
    if (form.dbEnabled) {
        if (form.dbNamePattern >= 0) ini2.SetDbNamePattern(kNamePatterns[form.dbNamePattern]);
        ini2.SetDbTags(form.dbTags[0] && form.dbTags[1] ? "result,eco"
                       : form.dbTags[0]                 ? "result"
                       : form.dbTags[1]                 ? "eco"
                                                        : "");
    }
}
