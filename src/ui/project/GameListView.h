#pragma once

#include <QListView>

// The list of the game selection dialog. Its rows all have one height, and a
// tick changes no row's size, so a tick repaints just its row: QListView itself
// lays out every row again on any change of data, which at 200,000 games made
// each tick as slow as the list was long.
class GameListView : public QListView {
public:
    explicit GameListView(QWidget* parent = nullptr);

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
