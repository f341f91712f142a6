#pragma once

#include <QIcon>

// Tavelo's own icon, for the windows' title bars and the task switcher. The pictures are decoded only when a
// size is first drawn.
QIcon appIcon();
