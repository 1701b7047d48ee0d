/*
 * Carries out the stylesheet window's commands on the active style's sheets and keeps the selector
 * trees, font list and CSS text in step. Adding or removing a selector changes both the sheet and
 * its tree, then marks the sheet changed. Font commands take their index from lboFontFamily but
 * edit the rule's own list, so DisplaySelectorFonts() must have run for the selected rule first.
 * Errors are caught by Trapped at each command.
 */
#include "styleeditor/rules/SelectorCommands.h"

#include "core/KdError.h"
#include "core/SharedState.h"
#include "platform/Platform.h"
#include "project/ProjectRoad.h"
#include "project/WebPage.h"
#include "styles/Layout.h"
#include "styleeditor/rules/FontOrder.h"
#include "styleeditor/rules/SelectorName.h"
#include "styleeditor/rules/SelectorTables.h"
#include "styleeditor/rules/SelectorTrees.h"
#include "styleeditor/rules/SheetAccess.h"
#include "styleeditor/rules/Trapped.h"
#include "core/Text.h"

// Asks again after each refusal, and checks against the target sheet's keys, so a name used only
// in another sheet is accepted. An empty answer ends the loop before the check.
std::string SelectorCommands::AskSelectorName(const CssSheet& target) {
    for (;;) {
        std::string name = platform().InputBox("Name of new selector:", "Selector Name", "");
        if (name.empty()) return name;
        auto refusal = CheckSelectorName(name, RuleKeys(target));
        if (!refusal) return name;
        platform().MsgBox(refusal->text, MsgButtons::OK, MsgIcon::None, refusal->title);
    }
}

void SelectorCommands::cmdNewSelector_Click() {
    Trapped("Error adding new selector. Procedure cmdNewSelector in frmPgnText.", [&] {
        CssSheet& sheet = RequiredSheet(ActiveStyle().StyleSheet());
        std::string name = AskSelectorName(sheet);
        if (name.empty()) return;
        sheet.Add(name, name);
        sheet.SetChanged(true);
        // The selector serves as both key and visible text. The index is made anew afterwards,
        // once sheet and tree both hold the new rule.
        trees_.tvwSelectors.Add(SelectorNode{name, name, trees_.PageAttachKey()});
        trees_.MakeTreeIndex();
    });
}

void SelectorCommands::cmdNewCross_Click() {
    Trapped("Error adding new selector to crosstable stylesheet. Procedure cmdNewCross in frmPgnText.", [&] {
        // The sheet the second tree shows, whichever tree was clicked last.
        const bool cross = trees_.SecondSheet() == "cross";
        // With no second sheet shown there is nothing to add to; any name other than "cross" is
        // taken as the iframe sheet.
        if (trees_.SecondSheet().empty()) return;
        CssSheet& sheet = CrossOrIframe(cross);
        std::string name = AskSelectorName(sheet);
        if (name.empty()) return;
        trees_.tvwCross.Add(SelectorNode{name, name, "BODY"});
        sheet.Add(name, name);
        sheet.SetChanged(true);
        if (cross)
            trees_.MakeCrossTreeIndex();
        else
            trees_.MakeIframeTreeIndex();
    });
}

void SelectorCommands::cmdRemoveSelector_Click() {
    // Tree selections count from 1, so 0 means that nothing is selected.
    if (trees_.tvwSelectors.Selected() == 0) return;
    Trapped("Error removing selector.", [&] {
        CssSheet& sheet = RequiredSheet(ActiveStyle().StyleSheet());
        // The rule is removed by the position in lAS, not by the tree's selection, so the two must
        // name the same rule. The tree is then filled again from the sheet.
        sheet.Remove(lAS);
        sheet.SetChanged(true);
        trees_.FillTree();
        trees_.MakeTreeIndex();
        trees_.removeSelectorVisible = false;
        trees_.tvwSelectors.Select(1);
        // The CSS text and font list showed the removed rule; show the one now selected.
        if (trees_.showSelectedRule) trees_.showSelectedRule();
    });
}

void SelectorCommands::cmdRemoveCross_Click() {
    if (trees_.tvwCross.Selected() == 0) return;
    Trapped("Error removing selector.", [&] {
        Layout& layout = ActiveStyle();
        // Unlike cmdNewCross_Click, this follows the active sheet: while that is "page", nothing
        // is removed even if the second tree has a selection.
        const std::string active = ActivePage().ActiveSheet();
        if (SameText(active, "cross")) {
            CssSheet& sheet = RequiredSheet(layout.CrossStyle());
            sheet.Remove(lASCross);
            sheet.SetChanged(true);
            trees_.FillCrossTree();
        } else if (SameText(active, "iframe")) {
            CssSheet& sheet = RequiredSheet(layout.Iframe());
            sheet.Remove(lASIframe);
            sheet.SetChanged(true);
            trees_.FillIframeTree();
        } else {
            return;
        }
        trees_.removeCrossVisible = false;
        trees_.tvwCross.Select(1);
        if (trees_.showSelectedRule) trees_.showSelectedRule();
    });
}

// Moving entry 1 of {Georgia, Arial, serif} up gives {Arial, Georgia, serif} with entry 0
// selected, so repeated clicks keep moving the same font.
void SelectorCommands::cmdFontOrder_Click(int index) {
    Trapped("Error in procedure cmdFontOrder_Click, frmPgnText.", [&] {
        if (fontSelected < 0 || lboFontFamily.empty()) return;
        WithSelectedRule(false, [&](CssSheet& sheet, int position) {
            CssBlock& rule = sheet.Item(position);
            if (!rule.FontFamily()) return;
            // The command works on a copy, so one that changes nothing leaves the rule unmarked.
            FontList fonts = *rule.FontFamily();
            FontOrderResult result = ApplyFontOrder(fonts, fontSelected, index);
            if (!result.changed) return;
            // Through the setter, so the rule and its sheet are marked changed.
            rule.SetFontFamily(fonts);
            lboFontFamily = fonts;
            fontSelected = result.selected;
            UpdateCssToolBar();
        });
    });
}

void SelectorCommands::DisplaySelectorFonts() {
    // Cleared before the lookup, so that with no selected rule, no fonts or an error the list is
    // empty instead of showing the previous rule's fonts.
    lboFontFamily.clear();
    fontSelected = -1;
    Trapped("Error updating fonts list. Procedure DisplaySelectorFonts.", [&] {
        WithSelectedRule(false, [&](CssSheet& sheet, int position) {
            if (const FontList* fonts = sheet.Item(position).FontFamily()) lboFontFamily = *fonts;
        });
    });
}

void SelectorCommands::UpdateCssToolBar() {
    Trapped("Error in Procedure UpdateCssToolBar.", [&] {
        WithSelectedRule(true, [&](CssSheet& sheet, int position) {
            std::string text;
            sheet.WriteCssBlock(position, text);
            // The text is built from the sheet at each call, so callers must change the rule
            // first.
            if (showCssText) showCssText("Properties of the selected CSS item:\r\n\r\n" + text);
        });
    });
}
