#pragma once

#include "pgneditor/rules/PlayerTags.h"

#include <functional>
#include <string>

class Pgn;
class WebPage;
struct WrittenText;

// What the PGN editor window does with its project, apart from the text:
// which project and source it belongs to, the backup copy, the project
// update after a save or restore, the toolbar buttons it shows, the player
// tags update and the question before unsaved text is dropped.
class PgnEditorRules {
public:
    // What loading found. Without a file the editor is bound to no project.
    struct Loaded {
        bool refused = false;      // the file is a fifo, a socket or a device: told, no editor
        bool fileFound = false;
        std::string path;          // the first source's file
        std::string caption;       // the file's name without its folder
        bool magazine = false;     // the column break command is offered
        bool oneEventEnabled = false;
    };

    // Binds the editor to the active project's first source, when its file
    // exists. Each step throws on failure; the steps done so far stay done.
    Loaded Load();
    // Copies the file as it is now to the source's own backup.
    void TakeBackup();
    // The project has its editor open; the toolbar buttons to show are known.
    void MarkOpen();

    const std::string& Tag() const { return tag_; }
    const std::string& Caption() const { return caption_; }
    // The first toolbar position the editor shows; 0 while it is bound to no project.
    int FirstButton() const { return firstButton_; }

    // The editor's project (by its tag) and its first source; nullptr when gone.
    WebPage* Page() const;
    Pgn* Source() const;
    std::string FilePath() const;
    // The chess pieces folder of the project's style.
    std::string PiecesFolder() const;

    // After a save: the project is marked changed and brought up to date.
    void Saved();
    // The same, its game index taken from the bytes the editor wrote.
    void Saved(const WrittenText& written);
    // Copies the backup over the file; false (after the copy's message) when it failed.
    bool RestoreFile();
    // After a restore that was read back.
    void Restored() { Saved(); }
    // The project becomes the active one and its game index and player list
    // are rebuilt, the index from written when given (the bytes of the
    // project's first source, just written), else from the file.
    void UpdateParent(const WrittenText* written = nullptr);
    // The editor closed: the project may open an editor again. Nothing for
    // an editor that was never marked open.
    void Closed();

    // The changes of the player tags update to text (index 0: all games, 1:
    // one event, chosen in the event chooser); none when the text stays as it was.
    TagEdits PlayersTags(int index, const std::string& text, const std::function<void()>& showEventChooser);

    // Before unsaved text would be dropped: "Save changes to <file>?". Yes
    // runs save (false when it failed); No drops the text; Cancel gives false.
    bool QuerySave(const std::function<bool()>& save) const;
    // Before a Windows-1252 file would turn UTF-8 on saving (its text holds a
    // character that Windows-1252 has no byte for): true when the user says Yes.
    bool MaySaveAsUtf8() const;

private:
    std::string tag_;
    std::string caption_;
    int firstButton_ = 0;
    bool magazine_ = false;
    bool marked_ = false;   // MarkOpen was called and Closed not yet
};
