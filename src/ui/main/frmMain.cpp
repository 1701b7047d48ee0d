#include "main/frmMain.h"

#include <QMdiArea>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
    setObjectName("frmMain");
    setWindowTitle("Kordane");
    setCentralWidget(mdiArea_);
    resize(900, 650);
}

std::string frmMain::Caption() const { return windowTitle().toStdString(); }
