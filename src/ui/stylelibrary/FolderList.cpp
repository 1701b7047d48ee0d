#include "stylelibrary/FolderList.h"

#include "platform/QtPlatform.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Open(row(item)); });
}

bool FolderList::SetFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    std::string absolute = fs::weakly_canonical(fs::absolute(folder), ec).string();
    if (ec || absolute.empty()) absolute = folder;
    folder_ = WithoutTrailingSlash(absolute);
    const bool blocked = blockSignals(true);
    clear();
    if (folder_ != "/") addItem("..");
    for (const std::string& name : SubFolders(folder_)) addItem(ToQt(name));
    blockSignals(blocked);
    emit FolderChanged();
    return true;
}

void FolderList::Open(int row) {
    QListWidgetItem* entry = item(row);
    if (!entry) return;
    const std::string name = FromQt(entry->text());
    if (name == "..") {
        size_t slash = folder_.find_last_of('/');
        SetFolder(slash == 0 ? "/" : folder_.substr(0, slash));
    } else {
        SetFolder(JoinPath(folder_, name));
    }
}
