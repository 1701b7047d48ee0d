/*
 * Checks the function that moves or deletes one entry of a font list in place, then reports
 * whether the list changed and which entry to select next. It needs no project, page or
 * stylesheet, so a table of lists and commands is enough.
 */
#include "styleeditor/rules/FontOrder.h"

#include <gtest/gtest.h>

TEST(FontOrder, MovesAndDeletesTheSelectedFont) {
    using Fonts = std::vector<std::string>;
    struct Case {
        const char* name;
        Fonts before;
        int selected;
        int command;
        Fonts after;
        bool changed;
        int selectedAfter;
    };
    // A command that can't act leaves the list as it was and returns -1, whatever was selected.
    // Deleting the only font also returns -1, but with changed set.
    const Case cases[] = {
        {"up", {"A", "B", "C"}, 1, kFontMoveUp, {"B", "A", "C"}, true, 0},
        {"down", {"A", "B", "C"}, 1, kFontMoveDown, {"A", "C", "B"}, true, 2},
        {"delete", {"A", "B", "C"}, 1, kFontDelete, {"A", "C"}, true, 0},
        {"up on first", {"A", "B"}, 0, kFontMoveUp, {"A", "B"}, false, -1},
        {"down on last", {"A", "B"}, 1, kFontMoveDown, {"A", "B"}, false, -1},
        {"up on single", {"A"}, 0, kFontMoveUp, {"A"}, false, -1},
        {"down on single", {"A"}, 0, kFontMoveDown, {"A"}, false, -1},
        {"delete only font", {"A"}, 0, kFontDelete, {}, true, -1},
        {"nothing selected", {"A", "B"}, -1, kFontDelete, {"A", "B"}, false, -1},
        {"empty list", {}, 0, kFontDelete, {}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fonts fonts = c.before;
        FontOrderResult result = ApplyFontOrder(fonts, c.selected, c.command);
        EXPECT_EQ(fonts, c.after);
        EXPECT_EQ(result.changed, c.changed);
        EXPECT_EQ(result.selected, c.selectedAfter);
    }
}
