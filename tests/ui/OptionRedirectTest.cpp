/*
 * Checks the redirect dialog, which keeps one page in two forms: the full path in the layout and,
 * in Ini3, the address as seen from the HTML folder. The tests fill the path box by typing or
 * through the file picker, whose answers are queued before Browse is clicked. OK writes both forms
 * together, and Cancel writes neither.
 */
#include "OptionDialogTestSupport.h"

#include "options/frmRedirect.h"

#include <QPushButton>
#include <QToolButton>

using namespace optiondialogs;

namespace {

class RedirectTest : public OptionDialogTest {
protected:
    // Sets oldPage and newPage, so it must run before a test uses them. Both files lie in site/ns4
    // beside site/html, which makes their addresses start with ../ns4/.
    Layout& Page() {
        NewProject("iframe");
        Layout& layout = ActiveLayout();
        layout.SetPathHtml(dir / "site/html");
        std::filesystem::create_directories(dir / "site/html");
        oldPage = WritePgn(dir / "site/ns4", "old.htm", "<p>old</p>");
        newPage = WritePgn(dir / "site/ns4", "new.htm", "<p>new</p>");
        return layout;
    }
    QLineEdit* Box(frmRedirect& d) { return Control<QLineEdit>(d, "txtRedirect"); }
    void Browse(frmRedirect& d) { Control<QToolButton>(d, "imgBrowse")->click(); }
    void Ok(frmRedirect& d) { Control<QPushButton>(d, "cmdOK")->click(); }
    std::string oldPage, newPage;
};

TEST_F(RedirectTest, BrowseAndOkStoreThePageAndItsAddressFromTheHtmlFolder) {
    Layout& layout = Page();
    frmRedirect dialog(nullptr);
    dialog.Load();
    dialog.show();
    EXPECT_EQ("", Text(Box(dialog)));
    // Cancelled without a page at opening: nothing happens.
    p.QueueOpenFile(FileDialogAnswer{});
    Browse(dialog);
    EXPECT_EQ("Show Path To Redirection File", p.openRequests.back().title);
    // Without a page at opening, the picker starts in the HTML folder.
    EXPECT_EQ(dir / "site/html", p.openRequests.back().initDir);
    EXPECT_EQ("", Text(Box(dialog)));
    p.QueueOpenFile(newPage);
    Browse(dialog);
    EXPECT_EQ(newPage, Text(Box(dialog)));
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(newPage, layout.PathRedirect());
    // From site/html the address goes up to site and then down to ns4/new.htm.
    EXPECT_EQ("../ns4/new.htm", layout.Ini3().ns4redirect());
}

TEST_F(RedirectTest, WithAPageAtOpeningBrowseStartsBesideItAndRefusesAMissingFile) {
    Layout& layout = Page();
    layout.SetPathRedirect(oldPage);
    frmRedirect dialog(nullptr);
    dialog.Load();
    EXPECT_EQ(oldPage, Text(Box(dialog)));
    p.QueueOpenFile(FileDialogAnswer{});
    Browse(dialog);
    // With a page at opening, the picker starts in that page's own folder instead.
    EXPECT_EQ(dir / "site/ns4", p.openRequests.back().initDir);
    EXPECT_EQ(oldPage, Text(Box(dialog)));
    // Page() writes only old.htm and new.htm, so this answer names a file that does not exist.
    // Browse refuses it and leaves the earlier path in the box.
    p.QueueOpenFile(dir / "site/ns4/gone.htm");
    p.ExpectBox(MsgResult::OK, "Invalid Path");
    Browse(dialog);
    EXPECT_EQ("Invalid Path", p.boxes.back().text);
    EXPECT_EQ(MsgIcon::Critical, p.boxes.back().icon);
    EXPECT_EQ(oldPage, Text(Box(dialog)));
}

TEST_F(RedirectTest, EveryOkWithAPathFollowsTheHtmlFolderAndAnEmptyBoxClearsBoth) {
    Layout& layout = Page();
    const std::string typed = dir / "site/ns4/typed.htm";   // need not exist
    layout.SetPathRedirect(oldPage);
    layout.Ini3().Setns4redirect("../ns4/old.htm");
    // The box text and the HTML folder go in; the path and address are what OK must store. In the
    // first row the path stays the same and only the folder changes, yet the address is worked out
    // anew: from site/html/deeper it takes two steps up, giving ../../ns4/old.htm. The typed file
    // is accepted though it does not exist, as OK does not check for it.
    struct Case {
        std::string box;
        std::string html;
        std::string path, address;
    } cases[] = {{oldPage, dir / "site/html/deeper", oldPage, "../../ns4/old.htm"},
                 {typed, dir / "site", typed, "ns4/typed.htm"},
                 {"", dir / "site", "", ""}};
    for (const Case& c : cases) {
        // The layout carries over from case to case, so the last row starts with a path and an
        // address that the empty box must clear.
        layout.SetPathHtml(c.html);
        frmRedirect dialog(nullptr);
        dialog.Load();
        Box(dialog)->setText(QString::fromStdString(c.box));
        Ok(dialog);
        EXPECT_EQ(c.path, layout.PathRedirect()) << c.box;
        EXPECT_EQ(c.address, layout.Ini3().ns4redirect()) << c.box;
    }
}

TEST_F(RedirectTest, CancelStoresNothingAndHelpIsTheButtonsOnly) {
    Layout& layout = Page();
    layout.SetPathRedirect(oldPage);
    // Clears the mark left by the setup, so Changed() below reports on the dialog only.
    layout.SetChanged(false);
    frmRedirect dialog(nullptr);
    dialog.Load();
    dialog.show();
    Box(dialog)->setText("/elsewhere.htm");
    PressF1(Box(dialog));
    EXPECT_TRUE(helpPages.empty());
    projectdialogs::MouseUp(Control<QToolButton>(dialog, "cmdHelp"), Qt::LeftButton);
    EXPECT_EQ(std::vector<std::string>{"/manual/ini/ns4redirect.htm"}, helpPages);
    // Opening the help must leave unsaved typing in the box.
    EXPECT_EQ("/elsewhere.htm", Text(Box(dialog)));
    Control<QPushButton>(dialog, "cmdCancel")->click();
    EXPECT_EQ(oldPage, layout.PathRedirect());
    EXPECT_FALSE(layout.Changed());
}

}  // namespace
