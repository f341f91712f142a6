#include "app/App.h"
#include "common/Settings.h"

int main(int argc, char* argv[])
{
    Settings::instance().reset();
    App app(argc, argv);
    app.startUp();
    return App::exec();
}
