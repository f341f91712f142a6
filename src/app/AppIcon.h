#pragma once

#include <QIcon>

// Tavelo's own icon, for the windows' title bars and the task switcher, in the six sizes embedded in the
// program. A picture is decoded each time its size is asked for (as a window is made), and not kept.
QIcon appIcon();
