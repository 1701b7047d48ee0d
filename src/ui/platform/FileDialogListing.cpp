#include "platform/FileDialogListing.h"

#include "common/WrappedTip.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QListView>
#include <QMouseEvent>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTreeView>

#include <algorithm>

namespace {

// The names of a view: in the list view no wider than the view, so that a
// long one is shortened rather than widening its column of names past the
// view's edge; a name shown shortened shows whole in its tool tip.
class Names : public QStyledItemDelegate {
public:
    Names(QAbstractItemView& view, bool withinView) : QStyledItemDelegate(&view), view_(view), withinView_(withinView) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize hint = QStyledItemDelegate::sizeHint(option, index);
        if (withinView_) hint.setWidth(std::min(hint.width(), view_.viewport()->width() - 1));
        return hint;
    }

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() == QEvent::ToolTip && index.column() == 0 &&
            QStyledItemDelegate::sizeHint(option, index).width() > option.rect.width()) {
            ShowWrappedTip(event->globalPos(), index.data().toString(), view->viewport(), option.rect);
            return true;
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    QAbstractItemView& view_;
    bool withinView_;
};

// The dialog's views with their names shortened in the middle and the detail
// view's columns fitted to each folder listed.
class ListingInView : public QObject {
public:
    explicit ListingInView(QFileDialog& dialog) : QObject(&dialog) {
        tree_ = dialog.findChild<QTreeView*>();
        list_ = dialog.findChild<QListView*>("listView");
        auto* model = dialog.findChild<QFileSystemModel*>();
        if (!tree_ || !list_ || !model) return;
        // The end of a name tells its kind (".pgn", ".css"): the middle goes.
        tree_->setTextElideMode(Qt::ElideMiddle);
        list_->setTextElideMode(Qt::ElideMiddle);
        tree_->setItemDelegate(new Names(*tree_, false));
        list_->setItemDelegate(new Names(*list_, true));
        tree_->installEventFilter(this);
        tree_->header()->viewport()->installEventFilter(this);
        connect(tree_->header(), &QHeaderView::sectionResized, this, [this](int column) { NoteUserWidth(column); });
        connect(model, &QFileSystemModel::directoryLoaded, this, [this] { FitDetails(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == tree_ && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) FitDetails();
        if (watched == tree_->header()->viewport()) {
            // A section resized while a button is down on the header is the user's doing.
            if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
                userDragging_ = true;
            if (event->type() == QEvent::MouseButtonRelease) userDragging_ = false;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The stretched last column follows the others and the view, never the user.
    void NoteUserWidth(int column) {
        const QHeaderView& header = *tree_->header();
        const bool stretched = header.stretchLastSection() && header.visualIndex(column) == header.count() - 1;
        if (userDragging_ && !stretched) userSized_.insert(column);
    }

    // Qt starts the size, type and date columns narrower than what they show
    // ("84.54 MiB", "shared library", a date with its year): they widen to what
    // the files listed show, and the name column narrows to the room left. A
    // column the user sized keeps the user's width while the dialog is open.
    // Measured only while the detail view is shown: a hidden view's width is
    // not the one the user sees.
    void FitDetails() {
        if (!tree_->isVisible()) return;
        const QAbstractItemView& listed = *tree_;   // where the width of what is listed is public
        int details = 0;
        for (int column = 1; column <= 3; ++column) {
            if (!userSized_.contains(column))
                tree_->setColumnWidth(column, std::max(tree_->columnWidth(column), listed.sizeHintForColumn(column)));
            details += tree_->columnWidth(column);
        }
        if (userSized_.contains(0)) return;
        const int room = tree_->viewport()->width() - details;
        const int fewestLetters = tree_->fontMetrics().horizontalAdvance(QString(8, 'w'));
        if (tree_->columnWidth(0) > room) tree_->setColumnWidth(0, std::max(room, fewestLetters));
    }

    QTreeView* tree_ = nullptr;
    QListView* list_ = nullptr;
    bool userDragging_ = false;
    QSet<int> userSized_;
};

}  // namespace

void KeepListingInView(QFileDialog& dialog) { new ListingInView(dialog); }
