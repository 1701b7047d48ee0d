#pragma once

#include "platform/Platform.h"

#include <QMainWindow>

class QMdiArea;

// The program's main window: an MDI frame holding the project windows.
class frmMain : public QMainWindow, public AppWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    std::string Caption() const override;
    void CloseWindow() override { close(); }
    QMdiArea* MdiArea() const { return mdiArea_; }

private:
    QMdiArea* mdiArea_;
};
