#pragma once

#include <QProxyStyle>

// The application's style with its standard icons (those of the menu bar's
// and the toolbar's overflow buttons and of the toolbar's own buttons) read
// only when they are first drawn: finding one asks the icon theme and loads
// every image format plugin, which would otherwise hold up the main window
// until after all that, though the window shows without them.
class DeferredIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};
