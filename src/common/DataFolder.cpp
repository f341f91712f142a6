#include "common/DataFolder.h"

#include <QStandardPaths>

namespace DataFolder {

QString path()
{
    // Found by the same rule as the preferences folder, so the game and a test of it agree on it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavelo");
}

} // namespace DataFolder
