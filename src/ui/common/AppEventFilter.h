#pragma once

#include <QApplication>
#include <QPointer>

// Puts one Filter on the application as an event filter, owned by it; a
// second call while it is there does nothing.
template <class Filter>
void InstallAppEventFilterOnce() {
    static QPointer<Filter> filter;
    if (filter) return;
    filter = new Filter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
}
