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

void FolderList::AddEntry(const std::string& path, const std::string& name, int depth) {
    auto* entry = new QListWidgetItem(QString(depth * 2, ' ') + ToQt(name), this);
    entry->setData(Qt::UserRole, ToQt(path));
}

bool FolderList::SetFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    std::string absolute = fs::weakly_canonical(fs::absolute(folder), ec).string();
    if (ec || absolute.empty()) absolute = folder;
    folder_ = WithoutTrailingSlash(absolute);
    const bool blocked = blockSignals(true);
    clear();
    AddEntry("/", "/", 0);
    int depth = 0;
    std::string path;
    for (const auto& part : fs::path(folder_).relative_path()) {
        path += "/" + part.string();
        AddEntry(path, part.string(), ++depth);
    }
    setCurrentRow(count() - 1);
    for (const std::string& name : SubFolders(folder_)) AddEntry(JoinPath(folder_, name), name, depth + 1);
    blockSignals(blocked);
    emit FolderChanged();
    return true;
}

void FolderList::Open(int row) {
    if (QListWidgetItem* entry = item(row)) SetFolder(FromQt(entry->data(Qt::UserRole).toString()));
}

int FolderList::Row(const std::string& folder) const {
    for (int i = 0; i < count(); ++i)
        if (FromQt(item(i)->data(Qt::UserRole).toString()) == folder) return i;
    return -1;
}
