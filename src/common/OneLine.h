#pragma once

#include <QString>

class QLineEdit;

// A cell of a record file never holds a tab or a line break: either would split the record. What the
// player types or pastes is kept on one line by turning each one (a CR LF pair counting as one) into a
// single space.
namespace OneLine {

QString text(const QString& typed);

// Keeps a text field to one line as the player types or pastes.
void keep(QLineEdit* field);

} // namespace OneLine
