#include <QApplication>
#include <QMainWindow>

// The yardstick of the start-up benchmark: the least a Qt widget program
// does before its main window is mapped.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Empty main window");
    window.show();
    return app.exec();
}
