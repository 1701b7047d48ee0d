/*
 * Gives tests throwaway folders on disk and helpers to read, write and compare their contents.
 * Both folder classes take their root from MakeTempFolder and delete the whole tree in their
 * destructors. FolderEntries reads regular files through ReadBytes, so maps taken before and after
 * a step can be compared for equality.
 */
#include "TestAppFolder.h"

#include <cctype>
#include <cstdlib>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// The preview warns of any address with "www" in it, whatever the case, so
// a test's folder, whose name ends in six random letters, never holds it.
bool HoldsWww(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.find("www") != std::string::npos;
}

fs::path MakeTempFolder() {
    for (;;) {
        std::string pattern = (fs::temp_directory_path() / "kordane-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern then holds the real path.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        // Only the last component is tested; a "www" higher up would recur on every try and never
        // end the loop.
        if (!HoldsWww(fs::path(pattern).filename().string())) return fs::path(pattern);
        fs::remove(pattern);
    }
}
}  // namespace

TestAppFolder::TestAppFolder(bool empty) : root_(MakeTempFolder()) {
    if (!empty && fs::exists(DataDir())) fs::copy(DataDir(), root_, fs::copy_options::recursive);
    // Folders the copy already brought are left as they are.
    for (const char* sub : {"Resource", "help", "CrossCss", "IframCss", "Backup"})
        fs::create_directories(root_ / sub);
}

TestAppFolder::~TestAppFolder() {
    // Taking an error code keeps a failed removal from throwing out of the destructor, which would
    // end the program.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

TempDir::TempDir() : root_(MakeTempFolder()) {}
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(root_, ec);
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string DataDir() { return KD_DATA_DIR; }
std::string FixturesDir() { return KD_FIXTURES_DIR; }
std::string StandinPath() { return KD_STANDIN_PATH; }

std::map<std::string, std::string> FolderEntries(const std::string& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string& seen = entries[entry.path().lexically_relative(folder).string()];
        struct stat st{};
        // Links come first because the other two tests follow them. Bits are printed in decimal:
        // mode 0644 shows as 420.
        if (entry.is_symlink())
            seen = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            seen = "folder";
        else if (entry.is_regular_file() && ::stat(entry.path().c_str(), &st) == 0)
            seen = ReadBytes(entry.path().string()) + " (bits " + std::to_string(st.st_mode & 07777) +
                   ", inode " + std::to_string(st.st_ino) + ")";
        else
            seen = "other";
    }
    return entries;
}
