#include "common/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

void FitIntoArea(QMdiSubWindow* sub, const QSize& wanted) {
    QMdiArea* area = sub->mdiArea();
    QWidget* content = sub->widget();
    // Opened while the active window is maximised, it opens maximised and
    // already fills the area; a size given now would undo that.
    if (!area || !content || sub->isMaximized()) return;
    const QSize room = area->viewport()->size();
    const QSize frame = sub->size() - content->size();
    // Made smaller where the area is smaller, so the whole window shows; its
    // text areas and lists scroll instead. Never below what the contents need.
    sub->resize((wanted + frame).boundedTo(room).expandedTo(content->minimumSizeHint() + frame));
    sub->move(std::clamp(sub->x(), 0, std::max(room.width() - sub->width(), 0)),
              std::clamp(sub->y(), 0, std::max(room.height() - sub->height(), 0)));
}
