#include "common/MdiActivation.h"

#include "common/HeldProject.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {
std::vector<MdiActivation*>& Followers() {
    static std::vector<MdiActivation*> followers;
    return followers;
}
}  // namespace

MdiActivation::MdiActivation(QWidget* document, QMdiArea* area, std::function<void()> activate,
                             std::function<void()> deactivate)
    : QObject(document), document_(document), area_(area), activate_(std::move(activate)),
      deactivate_(std::move(deactivate)) {
    connect(area, &QMdiArea::subWindowActivated, this, &MdiActivation::Activated);
    Followers().push_back(this);
}

MdiActivation::~MdiActivation() { std::erase(Followers(), this); }

void MdiActivation::CatchUp(QMdiArea* area) {
    // A copy: a window's own activation may open or close others.
    const std::vector<MdiActivation*> followers = Followers();
    for (MdiActivation* follower : followers)
        if (follower->area_ == area && std::ranges::find(Followers(), follower) != Followers().end())
            follower->Activated(area->activeSubWindow());
}

void MdiActivation::Activated(QMdiSubWindow* window) {
    if (HeldProject::Holding()) return;
    const bool mine = window && window == document_->parentWidget();
    if (mine == active_) return;
    active_ = mine;
    // A window that steps down before its activation ran still steps down:
    // its stylesheet window may already have handed on the activation.
    if (!mine) {
        deactivate_();
        return;
    }
    QTimer::singleShot(0, this, [this] {
        if (!active_) return;
        // Caught up when the command that holds its project ends.
        if (HeldProject::Holding()) {
            active_ = false;
            return;
        }
        activate_();
    });
}
