#pragma once

#include <QListWidget>

#include <string>

// The pickers' folder list: the folders from the root down to the one shown,
// then the shown folder's subfolders, each indented by its depth. Double-click
// or Enter on an entry moves the list there; the whole file system is reachable.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    // Moves the list to folder; false (and nothing changes) when it is no folder.
    bool SetFolder(const std::string& folder);
    const std::string& Folder() const { return folder_; }
    // Moves to the entry at row, as a double-click does.
    void Open(int row);
    // The row of this folder, -1 when the list does not show it.
    int Row(const std::string& folder) const;

signals:
    void FolderChanged();

private:
    void AddEntry(const std::string& path, const std::string& name, int depth);
    std::string folder_;
};
