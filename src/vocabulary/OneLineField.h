#pragma once

class QLineEdit;

// Keeps a text field to one line of the record format: a tab or line break typed or pasted into it
// becomes a single space at once, as it would in the table.
void keepOnOneLine(QLineEdit* field);
