#include "app/App.h"

int main(int argc, char* argv[])
{
    App app(argc, argv);
    // A second launch hands over to the copy that runs and ends, having touched none of the player's files;
    // so does one whose player chose to quit at a lock no running copy answers for.
    if (!app.runAsOnlyCopy()) {
        return 0;
    }
    app.startUp();
    return App::exec();
}
