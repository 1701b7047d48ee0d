#include "stylelibrary/FolderList.h"

#include "platform/QtPlatform.h"
#include "stylelibrary/rules/PickerFolder.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder's name, which the entry's text shows after its indent.
constexpr int kNameRole = Qt::UserRole + 1;

}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Open(row(item)); });
}

void FolderList::AddEntry(const std::string& path, const std::string& name, int depth) {
    auto* entry = new QListWidgetItem(QString(depth * 2, ' ') + ToQt(name), this);
    entry->setData(Qt::UserRole, ToQt(path));
    entry->setData(kNameRole, ToQt(name));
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

// Letters typed in quick succession spell the start of a name; the same
// letter again moves on to the next folder that starts with it, round to
// the top past the last. (Qt's own search looks at the entry's text, which
// starts with the indent, and takes a letter typed twice as two letters.)
void FolderList::keyboardSearch(const QString& search) {
    if (search.isEmpty() || count() == 0) {
        typed_.clear();
        return;
    }
    const bool goesOn = typing_.isValid() && typing_.elapsed() <= QApplication::keyboardInputInterval();
    typing_.start();
    typed_ = goesOn ? typed_ + search : search;
    const bool sameLetter = typed_.count(typed_.front()) == typed_.size();
    const QString wanted = sameLetter ? typed_.left(1) : typed_;
    const int here = std::max(currentRow(), 0);
    const int from = sameLetter ? here + 1 : here;
    for (int i = 0; i < count(); ++i) {
        const int row = (from + i) % count();
        if (item(row)->data(kNameRole).toString().startsWith(wanted, Qt::CaseInsensitive)) {
            setCurrentRow(row);
            return;
        }
    }
}
