#pragma once

#include <QString>

class QWidget;

// A table is cleared only after the player confirms: a caution box with OK and Cancel, where Cancel is
// the default so that Return keeps the table. True when the player chose OK.
bool confirmLastChance(QWidget* parent, const QString& text);
