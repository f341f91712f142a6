#include "app/App.h"
#include "quiz/Module1.h"

int main(int argc, char* argv[])
{
    Module1::reset();
    App app(argc, argv);
    app.startUp();
    return App::exec();
}
