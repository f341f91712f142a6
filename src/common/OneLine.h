#pragma once

#include <QString>

// A cell of a record file never holds a tab or a line break: either would split the record. What the
// player types or pastes is kept on one line by turning each one (a CR LF pair counting as one) into a
// single space.
namespace OneLine {

QString text(const QString& typed);

} // namespace OneLine
