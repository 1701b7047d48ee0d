#pragma once

#include <QAbstractListModel>

#include <vector>

class GameSelectionLogic;

// The games of the selection dialog as a list with a tick box per row. A row's
// text is built only when the view shows it and the ticks sit in a vector, so
// filling the list and ticking a game cost the same for any number of games.
class GameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit GameListModel(const GameSelectionLogic& logic, QObject* parent = nullptr);

    // Lists the logic's first rows lines anew, all unticked.
    void Reload(size_t rows);
    int TickedCount() const { return ticked_; }
    // The 1-based rows of the ticked games, in list order.
    std::vector<int> TickedRows() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void TicksChanged();

private:
    const GameSelectionLogic& logic_;
    std::vector<char> ticks_;
    int ticked_ = 0;
};
