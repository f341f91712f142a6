#pragma once

class QLineEdit;

namespace OneLineField {

// Keeps a text field to one line as the player types or pastes (see OneLine).
void keep(QLineEdit* field);

} // namespace OneLineField
