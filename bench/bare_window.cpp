// The floor Tavelo's start-up is measured against: the least a Qt Widgets program of the same Qt does to put
// a window with a table on screen. A main window holding an empty table view, nothing else; bench/startup.sh
// starts it beside Tavelo and finds it by its title.
#include <QApplication>
#include <QMainWindow>
#include <QTableView>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    auto* table = new QTableView(&window);
    window.setCentralWidget(table);
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
