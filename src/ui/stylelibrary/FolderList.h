#pragma once

#include <QListWidget>

#include <string>

// The pickers' folder list: the folder it shows, its parent ("..") and its
// subfolders. Double-click or Enter on an entry moves into it; the whole file
// system is reachable.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // Moves the list to folder; false (and nothing changes) when it is no folder.
    bool SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // Moves into the entry at row, as a double-click does.
    void Open(int row);

signals:
    void FolderChanged();

private:
    std::string folder_;
};
