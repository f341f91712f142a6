#include "app/WindowRegistry.h"
#include "quiz/Module1.h"
#include "vocabulary/Maintenance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tavelo"));
    Module1::reset();

    Maintenance* maintenance = Windows::get<Maintenance>();
    QObject::connect(maintenance, &Maintenance::hidden, &app, [maintenance] {
        maintenance->savePlist1();
        QApplication::quit();
    });
    maintenance->show();
    return app.exec();
}
