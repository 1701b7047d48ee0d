#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

// The yardstick of the start-up benchmark: the least a Qt widget program
// does before its main window is mapped and its File menu opens on Alt+F.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Empty main window");
    window.menuBar()->addMenu("&File")->addAction("E&xit", &app, &QApplication::quit);
    window.show();
    return app.exec();
}
