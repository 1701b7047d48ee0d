/*
 * Serves the selection dialog's rows to a view, taking the text from the logic and the ticks from
 * its own vector. Reload sets the row count, and setData keeps ticked_ equal to the number of set
 * ticks. The logic is held by reference and must outlive the model.
 */
#include "ui/project/GameListModel.h"

#include "platform/QtPlatform.h"
#include "project/GameSelectionLogic.h"

GameListModel::GameListModel(const GameSelectionLogic& logic, QObject* parent)
    : QAbstractListModel(parent), logic_(logic) {}

void GameListModel::Reload(size_t rows) {
    beginResetModel();
    ticks_.assign(rows, 0);
    ticked_ = 0;
    endResetModel();
    // Sent after the reset, so that a listener reads the new count of zero.
    emit TicksChanged();
}

std::vector<int> GameListModel::TickedRows() const {
    std::vector<int> rows;
    rows.reserve(static_cast<size_t>(ticked_));
    // Ticks on rows 0 and 2 give 1 and 3.
    for (size_t row = 0; row < ticks_.size(); ++row)
        if (ticks_[row]) rows.push_back(static_cast<int>(row) + 1);
    return rows;
}

int GameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(ticks_.size());
}

QVariant GameListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || static_cast<size_t>(index.row()) >= ticks_.size()) return {};
    const auto row = static_cast<size_t>(index.row());
    if (role == Qt::DisplayRole) return ToQt(logic_.Line(row));
    if (role == Qt::CheckStateRole) return ticks_[row] ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool GameListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::CheckStateRole || !index.isValid() || static_cast<size_t>(index.row()) >= ticks_.size())
        return false;
    char& tick = ticks_[static_cast<size_t>(index.row())];
    const char now = value.toInt() == Qt::Checked ? 1 : 0;
    // An unchanged tick succeeds but is not counted again, and sends no signal.
    if (tick == now) return true;
    tick = now;
    ticked_ += now ? 1 : -1;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit TicksChanged();
    return true;
}

Qt::ItemFlags GameListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
}
