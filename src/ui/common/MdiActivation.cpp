#include "common/MdiActivation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

MdiActivation::MdiActivation(QWidget* document, QMdiArea* area, std::function<void()> activate,
                             std::function<void()> deactivate)
    : QObject(document), document_(document), activate_(std::move(activate)),
      deactivate_(std::move(deactivate)) {
    connect(area, &QMdiArea::subWindowActivated, this, &MdiActivation::Activated);
}

void MdiActivation::Activated(QMdiSubWindow* window) {
    const bool mine = window && window == document_->parentWidget();
    if (mine == active_) return;
    active_ = mine;
    if (!mine) {
        deactivate_();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (active_) activate_();
    });
}
