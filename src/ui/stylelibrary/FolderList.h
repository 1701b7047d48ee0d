#pragma once

#include <QElapsedTimer>
#include <QListWidget>

#include <string>

// The pickers' folder list: the folders from the root down to the one shown,
// then the shown folder's subfolders, each indented by its depth. A typed
// letter moves to the next entry that starts with it, as in every list;
// double-click or Enter on an entry moves the list there; the whole file
// system is reachable.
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
    // Moves to the next entry whose folder name starts with the letters typed.
    void keyboardSearch(const QString& search) override;

signals:
    void FolderChanged();

private:
    void AddEntry(const std::string& path, const std::string& name, int depth);
    std::string folder_;
    QString typed_;          // the letters typed in quick succession
    QElapsedTimer typing_;   // since the last of them
};
