#include "StyleTestFixture.h"
#include "HeldToPermissions.h"

#include "styles/StyleFiles.h"

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class StyleFolderCopyTest : public StyleTest {};

// A library sheet copied into a CSS folder that is one of the application's
// style folders, named by its own path or through a link to the folder: into
// its own library folder it is the copy already and is left alone (same
// file, same time); into the Resource folder the older read-only copy there
// is the program's own and is replaced, read-only again.
TEST_F(StyleFolderCopyTest, ACopyIntoAStyleFolderKnowsTheFolderThroughALink) {
    const TempDir links;
    fs::create_directory_symlink(app / "CrossCss", links / "cross");
    fs::create_directory_symlink(app / "Resource", links / "resource");
    const std::string library = app / "CrossCss/classic.css";
    WriteBytes(library, "TABLE { color: red; }\r\n");
    ::chmod(library.c_str(), 0444);
    const struct {
        const char* what;
        std::string copy;
        bool itself;   // the copy is the library sheet
    } cases[] = {
        {"its own folder", library, true},
        {"a link to its own folder", links / "cross/classic.css", true},
        {"the Resource folder", Resource("classic.css"), false},
        {"a link to the Resource folder", links / "resource/classic.css", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(InStyleFolder(c.copy));
        if (!c.itself) {
            WriteBytes(Resource("classic.css"), "old copy");
            ::chmod(Resource("classic.css").c_str(), 0444);
        }
        const auto libraryBefore = FolderEntries(app / "CrossCss");
        {
            HeldToPermissions asAnyUser;
            EXPECT_EQ(CopyIntoCssFolder(library, c.copy), SaveResult::Written);
        }
        EXPECT_TRUE(p.boxes.empty()) << (p.boxes.empty() ? "" : p.boxes.back().text);
        p.boxes.clear();
        EXPECT_EQ(FolderEntries(app / "CrossCss"), libraryBefore) << "the library sheet was touched";
        EXPECT_EQ(ReadBytes(c.copy), "TABLE { color: red; }\r\n");
        EXPECT_TRUE(IsReadOnly(c.copy));
        if (!c.itself) {
            ::chmod(Resource("classic.css").c_str(), 0644);
            fs::remove(Resource("classic.css"));
        }
    }
}

}  // namespace
