#include "platform/FolderLock.h"

#include "HeldToPermissions.h"
#include "TestAppFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Every entry of folder with its kind, bytes and time of last change.
std::map<std::string, std::string> Listing(const std::string& folder) {
    std::map<std::string, std::string> listing;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string& seen = listing[entry.path().filename().string()];
        if (entry.is_symlink())
            seen = "link to " + fs::read_symlink(entry.path()).string();
        else if (entry.is_regular_file())
            seen = ReadBytes(entry.path()) + " changed " +
                   std::to_string(entry.last_write_time().time_since_epoch().count());
        else
            seen = "other";
    }
    return listing;
}

struct Folder {
    const char* what;
    std::function<void(const std::string& folder)> make;
};

}  // namespace

// Whatever the lock file is, or whether one can be made at all, a folder that
// can be read is owned by one FolderLock at a time; the second one leaves the
// folder as it was, and takes it once the first has let go. Nothing is made
// outside the folder.
TEST(FolderLock, AFolderThatCanBeReadHasOneOwnerWhateverItsLockFile) {
    const std::string lock = FolderLock::kFileName;
    const Folder folders[] = {
        {"a folder without a lock file", [](const std::string&) {}},
        {"a lock file left by an earlier run",
         [&](const std::string& f) { WriteBytes(f + "/" + lock, ""); }},
        {"a lock file that may not be read or written",
         [&](const std::string& f) {
             WriteBytes(f + "/" + lock, "");
             fs::permissions(f + "/" + lock, fs::perms::none);
         }},
        {"a lock file that is a link to itself",
         [&](const std::string& f) { fs::create_symlink(lock, f + "/" + lock); }},
        {"a lock file that is a link into a missing folder",
         [&](const std::string& f) { fs::create_symlink("missing/" + lock, f + "/" + lock); }},
        {"a lock file that is a link to a file not there, outside the folder",
         [&](const std::string& f) { fs::create_symlink("../outside", f + "/" + lock); }},
        // Opened for reading, a fifo waits for a writer that never comes.
        {"a lock file that is a fifo that may only be read",
         [&](const std::string& f) { ASSERT_EQ(mkfifo((f + "/" + lock).c_str(), 0444), 0); }},
        {"a lock file that is a folder",
         [&](const std::string& f) { fs::create_directory(f + "/" + lock); }},
        {"a read-only folder without a lock file",
         [](const std::string& f) {
             WriteBytes(f + "/kordane", "program");
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
         }},
        {"a read-only folder with a read-only lock file",
         [&](const std::string& f) {
             WriteBytes(f + "/" + lock, "");
             fs::permissions(f + "/" + lock, fs::perms::owner_read);
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_exec);
         }},
    };
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.what);
        TempDir dir;
        const std::string path = dir / "app";
        fs::create_directory(path);
        folder.make(path);
        {
            HeldToPermissions asAnyUser;
            FolderLock first, second;
            const FolderLock::Claim taken = first.Take(path);
            EXPECT_EQ(taken, FolderLock::Claim::Held);
            if (taken == FolderLock::Claim::Held) {
                const auto before = Listing(path);
                EXPECT_EQ(second.Take(path), FolderLock::Claim::HeldByAnother);
                EXPECT_EQ(Listing(path), before);
                EXPECT_EQ(first.Take(path), FolderLock::Claim::Held);
                first.Release();
                EXPECT_EQ(second.Take(path), FolderLock::Claim::Held);
                EXPECT_EQ(first.Take(path), FolderLock::Claim::HeldByAnother);
            }
        }
        EXPECT_FALSE(fs::exists(dir / "outside")) << "a file was made outside the folder";
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
    }
}

// The lock goes with the descriptors: taking another folder lets go of the
// first. A copy that locks only the lock file (an earlier build) owns the
// folder too. In a folder that may not be read the lock file alone decides;
// a folder that is not there, or one that may be neither read nor written and
// has no lock file, cannot be owned.
TEST(FolderLock, WhoElseHoldsTheFolderOrItsLockFile) {
    TempDir one, two;
    FolderLock lock, other;
    ASSERT_EQ(lock.Take(one.Path()), FolderLock::Claim::Held);
    ASSERT_EQ(lock.Take(two.Path()), FolderLock::Claim::Held);
    EXPECT_EQ(other.Take(one.Path()), FolderLock::Claim::Held);
    EXPECT_EQ(other.Take(two.Path()), FolderLock::Claim::HeldByAnother);
    lock.Release();

    const int earlier = open((two / FolderLock::kFileName).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(earlier, 0);
    ASSERT_EQ(flock(earlier, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(lock.Take(two.Path()), FolderLock::Claim::HeldByAnother);
    close(earlier);
    EXPECT_EQ(lock.Take(two.Path()), FolderLock::Claim::Held);

    const std::string unread = one / "unread", shut = one / "shut";
    fs::create_directory(unread);
    fs::create_directory(shut);
    fs::permissions(unread, fs::perms::owner_write | fs::perms::owner_exec);
    fs::permissions(shut, fs::perms::owner_exec);
    {
        HeldToPermissions asAnyUser;
        EXPECT_EQ(lock.Take(unread), FolderLock::Claim::Held);
        EXPECT_EQ(other.Take(unread), FolderLock::Claim::HeldByAnother);
        EXPECT_EQ(other.Take(shut), FolderLock::Claim::NotPossible);
    }
    EXPECT_EQ(other.Take(one / "missing"), FolderLock::Claim::NotPossible);
    fs::permissions(unread, fs::perms::owner_all);
    fs::permissions(shut, fs::perms::owner_all);
}
