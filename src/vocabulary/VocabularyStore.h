#pragma once

#include "vocabulary/VocabularyTable.h"

// What the quiz asks of whoever keeps the vocabulary: the rows of the table, a chance for the player to
// add words when there are too few for a test, getting the editor out of the way when a test starts, and
// what saving the table needs when the program ends.
class VocabularyStore
{
public:
    virtual VocabularyRows rows() const = 0;
    virtual int rowCount() const = 0;

    // Lets the player edit the vocabulary and returns once they are done.
    virtual void editModally() = 0;
    // Puts the editor away if it is on screen.
    virtual void putAway() = 0;

    // Whether the table is to be written to the vocabulary file as the program ends. A file that could not
    // be read at start is not replaced by an empty table: the player's words may still be in it.
    virtual bool worthSaving() const = 0;
    // Writes the table in the vocabulary file's format to the file at path, telling no one; returns what
    // went wrong, or an empty text. An edit still open in the editor is part of the table.
    virtual QString writeTable(const QString& path) = 0;
    // The program ends: the editor closes with it instead of only hiding.
    virtual void closeWithProgram() = 0;

protected:
    ~VocabularyStore() = default;
};
