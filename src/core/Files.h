#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// Whole text files and the existence tests on files and folders. Paths are
// joined with "/" and folders are held without a trailing "/".

// What became of a file the program meant to write.
enum class SaveResult { Written, Declined, Failed };

// Writes text and one line end (CR LF unless given) to path through a
// temporary file in the same folder that is renamed over the target, so the
// old file survives a failure; temporary files that an earlier save of the
// same file left when it was cut short are removed first (those found when
// the run first saved into the folder). Asks "Replace?" before replacing an
// existing file unless noQuestion; makes the file read-only afterwards when readOnly.
// A file written read-only is one the program keeps so itself, and is
// replaced whatever its bits. Any other file is the user's: one the user may
// not write (no owner write bit, whoever the user is, or not writable by this
// process) is not replaced, and the failure box, not the question, says so.
// The written file keeps the owner, group and permission bits of the file it
// replaces (a new file: 0666 less the umask); only its write bits change,
// all taken away when readOnly, the owner's given back otherwise. A path
// that is a link (or a chain of them) stays one: the file it leads to is
// written, and the temporary file lies beside that.
SaveResult SaveFile(const std::string& path, const std::string& text, bool readOnly, bool noQuestion,
                    const std::string& lineEnd = "\r\n");
// Writes bytes exactly as given (no CR LF added) to a file of the user's in
// the same safe way, and leaves the file writable; no question. A failure, a
// file the user may not write among them, is reported as SaveFile reports it.
SaveResult SaveFileBytes(const std::string& path, const std::string& bytes);
// SaveFileBytes for a file the program keeps read-only itself (a style's
// files and their backups): replaced over a read-only file too.
SaveResult SaveProgramFileBytes(const std::string& path, const std::string& bytes);

// What path leads to, links followed, when it is neither a plain file nor a
// folder: "a fifo", "a socket", "a character device" or "a block device";
// empty for a plain file, a folder or nothing at all. Looked at without
// opening it, so never waited on. Every whole-file read, save and copy below
// refuses such a file, read or replaced, before anything is written.
std::string SpecialFileKind(const std::string& path);
// For a road that names a file of the user's before it reads or replaces it:
// when path leads to a fifo, a socket or a device, shows the box that names
// it and returns true; false, and no box, otherwise.
bool SpecialFileRefused(const std::string& path);
// For a road that reports its own failures: when e is the refusal of a
// fifo, a socket or a device, shows the box every road shows for it and
// returns true; false, and no box, otherwise.
bool ShownAsNotPlainFile(const std::exception& e);

// Puts the whole content of the file into text; false (after a message) when
// it could not be read, text then keeps what it held.
bool LoadTextFile(const std::string& path, std::string& text);
// Opens a plain file for reading, without waiting on what path leads to; the
// caller closes what it gets. Throws KdError naming the file and the reason
// when it cannot be opened or is not a plain file (a folder, or a fifo, a
// socket or a device, which is never opened).
int OpenPlainFileForReading(const std::string& path);
// The whole content of the file in one read; throws KdError when it cannot be
// read, a file that is not a plain file among them.
std::string ReadWholeFile(const std::string& path);

// Copies source over destination in the same safe way as SaveFile: the
// destination holds its old content or the whole copy, which is writable
// whatever the source was. An existing destination keeps its bits; a new one
// takes the source's, less the umask, as a copy with cp does. A destination
// the user may not write is not replaced. Throws KdError naming the file and
// the reason.
void CopyFileWhole(const std::string& source, const std::string& destination);
// Copies each source (first) over its destination (second) as CopyFileWhole
// does, all or none: every destination is looked at, and one the user may
// not write refused, before anything is written; every copy is written
// beside its destination before the first takes its place; and when one
// cannot take its place, those already in place are put back (a file that
// was not there before goes). Throws KdError naming the file and the reason;
// the destinations then hold what they held, and no temporary file stays.
void CopyFilesWhole(const std::vector<std::pair<std::string, std::string>>& copies);
// CopyFileWhole over a file the program keeps read-only itself, which is
// replaced whatever its bits.
void CopyProgramFileWhole(const std::string& source, const std::string& destination);
// CopyFileWhole that reports a failure in a box ("Error Copying File"). Never Declined.
SaveResult CopyFile(const std::string& source, const std::string& destination);
// CopyFile into one of the program's own folders: the copy is the program's
// file, replaced whatever its bits, as CopyProgramFileWhole replaces it.
SaveResult CopyProgramFile(const std::string& source, const std::string& destination);

// For the question asked before a save (SaveFile) or a copy (CopyFile) over
// a file of the user's: when the user may not write the file, shows the box
// that save or copy would show and returns true, so that the box comes
// instead of a question whose Yes could not be done. False, and no box, when
// the file may be replaced.
bool SaveRefused(const std::string& path);
bool CopyRefused(const std::string& destination);

// Tells watcher the path of each save's temporary file once its bytes are
// written, before it takes its final bits and its place; for tests that
// look at the temporary. An empty watcher ends the watching.
void WatchTemporaries(std::function<void(const std::string& temporary)> watcher);

// A path in the application's Backup folder that no file holds yet: name,
// or "2-" + name and so on, so that backups of files sharing a name stay apart.
std::string FreeBackupPath(const std::string& name);

// True when path names an existing plain file.
bool FileCheck(const std::string& path);
// True when path (at least 2 characters) names an existing file or folder.
bool PathExists(const std::string& path);
// True when path (at least 2 characters) names an existing folder (or file).
bool DirExists(const std::string& path);
// True when path names an existing plain file that the user may run.
bool IsExecutableFile(const std::string& path);

// The folder part of a path; an existing folder, or a name without "." that
// names nothing, comes back as it is. "/" for a file in the root folder.
std::string ReturnDir(const std::string& path);
