#pragma once

#include "vocabulary/CompactRows.h"
#include "vocabulary/VocabularyTable.h"

#include <QByteArray>

// The built-in list of 1024 pairs, carried as a resource: one UTF-8 text whose rows are separated by a
// single CR, with one tab inside each row and nothing after the last row.
namespace DefaultVocabulary {

inline constexpr char resourcePath[] = ":/default-vocabulary.txt";

QByteArray storedText();
VocabularyRows parse(const QByteArray& stored);
VocabularyRows rows();
// The same rows kept compactly, made straight from the stored text: what the game starts with.
CompactRows compactRows();

} // namespace DefaultVocabulary
