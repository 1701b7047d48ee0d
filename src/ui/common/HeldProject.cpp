#include "common/HeldProject.h"

#include "common/MdiActivation.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace {
int holds = 0;
}  // namespace

HeldProject::HeldProject(QMdiArea* area) : area_(area), window_(area ? area->currentSubWindow() : nullptr) {
    ++holds;
}

HeldProject::~HeldProject() {
    if (--holds > 0 || !area_) return;
    // currentSubWindow is also the one the area activates again when the
    // main window comes back from another window, such as the preview.
    if (window_ && area_->subWindowList().contains(window_) && area_->currentSubWindow() != window_)
        area_->setActiveSubWindow(window_);
    MdiActivation::CatchUp(area_);
}

bool HeldProject::Holding() { return holds > 0; }
