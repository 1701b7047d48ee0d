#include "common/MdiPlacement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

void FitIntoArea(QMdiSubWindow* sub, const QSize& wanted) {
    QMdiArea* area = sub->mdiArea();
    QWidget* content = sub->widget();
    if (!area || !content) return;
    const QSize room = area->viewport()->size();
    sub->resize(sub->size() + (wanted - content->size()));
    sub->move(std::clamp(sub->x(), 0, std::max(room.width() - sub->width(), 0)),
              std::clamp(sub->y(), 0, std::max(room.height() - sub->height(), 0)));
}
