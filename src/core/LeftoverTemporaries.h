#pragma once

#include <cstddef>
#include <string>

// The hidden temporary files of the safe save: a file is written whole under
// "." + its stem + ".kordane-tmp-" + six letters or digits beside itself and
// then renamed over itself. The stem is the file's name, or for a name too
// long to take the 20 more characters in its folder, as much of the name as
// fits, "~" and 16 hex digits of a hash of the whole name. A save cut short by
// a crash or a kill leaves that file behind. The mark in the middle tells them
// from the user's own hidden files, such as ".games.htm.backup" or
// ".normal.css.before".

// The mkstemp pattern of a save of name into folder.
std::string TemporaryPattern(const std::string& folder, const std::string& name);

// Removes the plain files of name's temporary pattern in folder, and nothing
// else: a name without the mark is never one of ours. The first call for a folder reads it once and notes the leftovers of
// every name it holds; later calls for that folder only remove what was noted
// for their own name, so saving many files into one folder reads it once in a
// run. A folder that cannot be read is passed over. Safe from any thread.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name);

// How many folder entries the calls above have read so far in this run.
std::size_t LeftoverEntriesRead();
