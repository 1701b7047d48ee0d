#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class ScriptedPlatform;

// Files that are not plain files, for the tests of the roads that must
// neither wait on them nor replace them.
struct NotPlainFile {
    const char* what;   // as a test names the case
    const char* kind;   // as the program's messages name it
    bool rootOnly;      // only root may make it: a test skips it otherwise
    // Makes such a file at path; "" when done, otherwise what failed.
    std::function<std::string(const std::string& path)> make;
};

// A fifo, a socket, a link to a zero device and a zero device's node. The
// link leads to a device node made beside path (in "devices/") where the
// tests run as root, so that a road that replaced it would never reach the
// system's own; to the system's zero device otherwise, which no ordinary
// user may replace. The node itself can be made by root only.
const std::vector<NotPlainFile>& NotPlainFiles();
// Why this user may not make file (a test then skips it); empty when it may.
std::string WhyNotMadeByThisUser(const NotPlainFile& file);
// How a failed test names the case.
void PrintTo(const NotPlainFile& file, std::ostream* out);
// The case's name as a parameterised test's name: its letters and digits.
std::string TestNameOf(const NotPlainFile& file);

// What each entry under folder (in its subfolders too) is: its kind, inode,
// device number and bits, and a plain file's bytes; a link as where it leads.
std::map<std::string, std::string> EntriesAndKinds(const std::string& folder);

// What a road came to, run in a child process so that one that waits on a
// file or reads without end fails its test instead of stopping the run.
struct GuardedOutcome {
    bool finished = false;        // within the time allowed, and the child ended normally
    std::string report;           // what the road returned
};
// Runs road in a child process, whose memory is held to a little more than
// it starts with, for at most seconds; the child is killed when it takes
// longer, and what it started (a converter) is ended with it. What the road changes in the files stays; what it changes in
// memory does not come back.
GuardedOutcome RunGuarded(const std::function<std::string()>& road, int seconds = 20);
// While it lives, a scope that takes longer than seconds ends the test
// program with a message naming it: a road of a window that waits on a file
// then fails its test instead of stopping the run.
class Deadline {
public:
    Deadline(std::string what, int seconds);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    struct Watch;
    std::unique_ptr<Watch> watch_;
};

// Runs road with OK queued for a few boxes; the report says how many boxes
// came ("boxes 1"), then what road returned or threw, then each box's title
// and text, each after "; ".
std::string ToldBy(ScriptedPlatform& p, const std::function<std::string()>& road);
