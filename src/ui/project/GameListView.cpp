/*
 * Passes a change of ticks alone past QListView to its base class.
 */
#include "ui/project/GameListView.h"

GameListView::GameListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
}

void GameListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                               const QList<int>& roles) {
    // An empty role list means anything may have changed, so it takes the full route.
    if (uniformItemSizes() && roles == QList<int>{Qt::CheckStateRole})
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);   // repaints the rows
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}
