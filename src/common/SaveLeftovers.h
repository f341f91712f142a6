#pragma once

#include <QString>

// Files are saved through a temporary file beside them that replaces them once it is complete. A save
// that was killed part-way can leave that temporary file behind.
namespace SaveLeftovers {

// Removes the temporary files that saves of the file at path left beside it, and nothing else.
void removeBeside(const QString& path);

} // namespace SaveLeftovers
