#include "OptionDialogTestSupport.h"

#include "core/SharedState.h"
#include "main/frmMain.h"
#include "options/frmHeaderFooter.h"

#include <QLineEdit>

using namespace optiondialogs;

namespace {

// With no manual path set, F1 on a setting asks for the path first; the page
// then opened is the setting's page under the path just chosen, the same page
// every later press opens.
TEST_F(OptionDialogTest, TheFirstManualPageAfterMissingPathHasItsSeparator) {
    frmMain window;   // offers the Path To Vantrel Manual command
    window.endProgram = [] {};
    WebPage& page = NewProject("normal");
    AddSource(page, WritePgn(dir / "pgn", "games.pgn", Games(1)));
    sPathVanManual.clear();
    sManualSep.clear();

    frmHeaderFooter dialog(nullptr);
    dialog.Load();
    dialog.show();
    auto* header = Control<QLineEdit>(dialog, "txtHeadFoot_0");
    p.ExpectBox(MsgResult::OK, "Missing Path");
    p.ExpectBox(MsgResult::Yes, "Via Internet?");
    PressF1(header);
    PressF1(header);
    EXPECT_EQ((std::vector<std::string>{"https://vantrel.example/manual/ini/headerfile.htm",
                                        "https://vantrel.example/manual/ini/headerfile.htm"}),
              helpPages);
    EXPECT_EQ(2u, p.boxes.size());
}

}  // namespace
