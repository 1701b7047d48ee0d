/*
 * Checks what a write to one of a layout's settings objects marks as changed. A setter stores the
 * value, marks its own object, then marks the current layout, the one lal selects, and the active
 * project. The current layout need not be the one that owns the object. Most tests therefore clear
 * the marks first, act once, and look at which marks came back.
 */
#include "StyleTestFixture.h"

#include "core/KdError.h"
#include "styles/Ini1.h"
#include "styles/Ini2.h"
#include "styles/Ini3.h"

#include <functional>

namespace {

class SettingsObjectsTest : public StyleTest {};

TEST_F(SettingsObjectsTest, EverySetMarksTheObjectTheCurrentLayoutAndTheActiveProject) {
    Layout& layout = Open("club");
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> objectMark;
    };
    const Case cases[] = {
        {"number", [&] { layout.Ini1().SetPcSize(0); }, [&] { return layout.Ini1().Changed(); }},
        {"keyword", [&] { layout.Ini2().SetHtmlType("normal"); }, [&] { return layout.Ini2().Changed(); }},
        {"text", [&] { layout.Ini3().SetTitleText(""); }, [&] { return layout.Ini3().Changed(); }},
        {"player list", [&] { layout.Ini3().SetPlayer(std::make_shared<PlayerList>()); },
         [&] { return layout.Ini3().Changed(); }},
    };
    for (const Case& c : cases) {
        // The case before has set these marks, so without clearing them a setter that marks
        // nothing would pass.
        layout.Ini1().SetChanged(false);
        layout.Ini2().SetChanged(false);
        layout.Ini3().SetChanged(false);
        layout.SetChanged(false);
        cWebPages->Item(1).SetChanged(false);
        c.set();   // the value it already held still counts as a change
        EXPECT_TRUE(c.objectMark()) << c.what;
        EXPECT_TRUE(layout.Changed()) << c.what;
        EXPECT_TRUE(cWebPages->Item(1).Changed()) << c.what;
    }
}

TEST_F(SettingsObjectsTest, ClearingOrReadingMarksNothingElse) {
    Layout& layout = Open("club");
    layout.Ini2().SetChanged(false);
    layout.SetChanged(false);
    cWebPages->Item(1).SetChanged(false);
    layout.WriteNewIni();   // reads every setting
    EXPECT_FALSE(layout.Ini2().Changed());
    EXPECT_FALSE(layout.Changed());
    EXPECT_FALSE(cWebPages->Item(1).Changed());
}

TEST_F(SettingsObjectsTest, SettingsOfAnotherLayoutMarkTheCurrentOne) {
    Layout& first = Open("first");
    Layout& second = Open("second");   // now current
    first.SetChanged(false);
    second.SetChanged(false);
    // The object belongs to first, but second was opened last and is current, so the mark goes
    // there while the value 5 stays with first.
    first.Ini1().SetPadding(5);
    EXPECT_TRUE(second.Changed());
    EXPECT_FALSE(first.Changed());
    EXPECT_EQ(5, first.Ini1().Padding());
}

TEST_F(SettingsObjectsTest, SetWithoutCurrentLayoutStoresThenFails) {
    Layout& layout = Open("club");
    // Only one layout is open, so position 7 finds none. The value is stored and the object marked
    // before that lookup throws, and neither is undone.
    lal = 7;
    EXPECT_THROW(layout.Ini3().SetViewerName("viewer.htm"), KdError);
    EXPECT_EQ("viewer.htm", layout.Ini3().ViewerName());
    EXPECT_TRUE(layout.Ini3().Changed());
}

TEST_F(SettingsObjectsTest, PlayerListIsAbsentUntilSetAndSharedByReference) {
    Layout& layout = Open("club");
    EXPECT_EQ(nullptr, layout.Ini3().Player());
    layout.Ini3().SetPlayer(std::make_shared<PlayerList>());
    layout.Ini3().SetChanged(false);
    layout.SetChanged(false);
    // Adding through the shared list goes past SetPlayer, so no mark is set, yet the next
    // WriteNewIni writes the new entry.
    layout.Ini3().Player()->push_back("Berg, Anna:WIM:2290:NOR");
    EXPECT_FALSE(layout.Ini3().Changed());
    EXPECT_FALSE(layout.Changed());
    layout.WriteNewIni();
    EXPECT_NE(std::string::npos, layout.NewIni().find("player = \"Berg, Anna:WIM:2290:NOR\"\r\n"));
}

TEST_F(SettingsObjectsTest, ObjectsDrawConsecutiveSerialNumbers) {
    Ini1 a;
    Ini3 b;
    // Both classes draw from one counter, so nothing may be created between a and b.
    EXPECT_EQ(a.ClassDebugID() + 1, b.ClassDebugID());
}

TEST(NamePatternTest, StoredPatternSelectsItsOptionWithoutRegardToCase) {
    // The whole word must match: lastname is not taken for last, option 4, but falls back to 0
    // like an empty pattern.
    const std::pair<const char*, int> cases[] = {
        {"full", 0}, {"firstlast", 1}, {"Short", 2}, {"initlast", 3}, {"LAST", 4}, {"", 0}, {"lastname", 0}};
    for (const auto& [pattern, option] : cases) EXPECT_EQ(option, NamePatternOption(pattern)) << pattern;
}

}  // namespace
