#include "common/KeptChoice.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

void KeepOneRowChosen(QAbstractItemView* view) {
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    QItemSelectionModel* selection = view->selectionModel();
    const auto choose = [selection](const QModelIndex& row) {
        if (row.isValid() && !selection->isSelected(row))
            selection->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // A view moves its cursor without selecting when it takes the focus and
    // on Ctrl with the arrow keys; the row moved to is the choice all the same.
    QObject::connect(selection, &QItemSelectionModel::currentChanged, view,
                     [choose](const QModelIndex& current) { choose(current); });
    QObject::connect(selection, &QItemSelectionModel::selectionChanged, view,
                     [selection, choose] {
                         if (!selection->hasSelection()) choose(selection->currentIndex());
                     });
}
