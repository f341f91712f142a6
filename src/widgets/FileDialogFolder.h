#pragma once

#include <QString>

// Where the word-list file dialogs open: the player's Documents folder when there is one, otherwise the
// home folder. A Documents folder that does not exist must not be handed to a file dialog, which would
// open in the folder above and type "Documents" in as the file's name.
QString fileDialogFolder();
