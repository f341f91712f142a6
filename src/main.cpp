#include "app/App.h"
#include "quiz/Speech.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    int status = 0;
    bool speechStillStarting = false;
    {
        App app(argc, argv);
        // A second launch hands over to the copy that runs and ends, having touched none of the player's
        // files; so does one whose player chose to quit at a lock no running copy answers for.
        if (!app.runAsOnlyCopy()) {
            return 0;
        }
        app.startUp();
        status = App::exec();
        speechStillStarting = app.speech().engineStarting();
    }
    if (speechStillStarting) {
        // Everything of the player's is saved, the lock given up and every window closed; only the speech
        // thread is left, still starting its engine (see Speech::~Speech). The process ends here rather than
        // run its static clean-up under that thread. Only the program's own output is flushed: the speech
        // service's client reads its connection through a stream it holds locked while it waits.
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(status);
    }
    return status;
}
