#pragma once

#include "vocabulary/VocabularyTable.h"

// What the quiz asks of whoever keeps the vocabulary: the rows of the table, a chance for the player to
// add words when there are too few for a test, getting the editor out of the way when a test starts, and
// saving the table when the program ends.
class VocabularyStore
{
public:
    virtual VocabularyRows rows() const = 0;
    virtual int rowCount() const = 0;

    // Lets the player edit the vocabulary and returns once they are done.
    virtual void editModally() = 0;
    // Puts the editor away if it is on screen.
    virtual void putAway() = 0;

    // Saves the table as the program ends; false when the player chose to keep the program running.
    virtual bool saveBeforeQuit() = 0;

protected:
    ~VocabularyStore() = default;
};
