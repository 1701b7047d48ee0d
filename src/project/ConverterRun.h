#pragma once

#include <memory>
#include <string>
#include <vector>

// One run of the converter for the active project and its active PGN source,
// and the housekeeping of the files such runs leave behind.

// Factor applied to every converter time-out before the wait (tests shorten it).
inline double dConverterTimeScale = 1.0;

// How long a run that is expected to write pages pages is waited for:
// 5 seconds a page, at least 10.
int ConverterTimeoutMs(int pages);

class Layout;
class WebPage;

// True when the project's HTML and CSS folders are both existing folders
// given by absolute paths. Otherwise says so ("Missing Html Directory"),
// sets bAbort and returns false: nothing may be written then.
bool ProjectFoldersUsable(const Layout& style);

// For a converter path that leads to what cannot be run, a folder or a file
// the user may not run, shows the box that names the path and what is wrong
// with it and returns true; false, and no box, otherwise (a converter that
// is missing is told by the run).
bool ConverterRefused(const std::string& path);

// Runs the converter on the settings file and collects the pages into the
// HTML folder; sets sPreviewUrl, and bAbort when the run failed. A run whose
// PGN file lies in the HTML folder works on a copy of it in a folder of its
// own, so that the converter never writes into the HTML folder itself.
void ConvertPgn(const std::string& settingsPath);

// Several runs whose files are published together or not at all (a magazine
// pair's two runs). While the step lasts, each run's files wait in a folder
// of the step's own; the run after Last() publishes them with its own. Files
// still waiting when the step ends are never published.
class PublishStep {
public:
    PublishStep();
    ~PublishStep();
    PublishStep(const PublishStep&) = delete;
    PublishStep& operator=(const PublishStep&) = delete;
    // The next run ends the step.
    void Last();

    struct Waiting;

private:
    std::unique_ptr<Waiting> waiting_;
};

// The files in the HTML folder that the coming runs would publish there, as
// far as they are known before the converter runs: the pages of each source
// run (every source, or the active one only) with its script when one is
// always made, or the game viewer's. A magazine's pages are found only after
// its run, and the game viewer's run in the HTML folder publishes nothing.
std::vector<std::string> PagesToPublish(Layout& style, WebPage& page, bool everySource);
// Removes what the active project's runs left outside its HTML folder.
void KillTempFiles();
// Notes the time of the newest file in the first PGN source's folder.
void FindFilesBefore();
// Lists the pages and scripts a magazine run added to that folder.
void FindFilesAfter();
// Deletes the files FindFilesAfter listed.
void CleanSourceFolder();
