#pragma once

#include "vocabulary/VocabularyTable.h"

#include <QTest>

// Lets QCOMPARE print a vocabulary row that differs.
inline char* toString(const VocabularyRow& row)
{
    return QTest::toString(QStringLiteral("(\"%1\", \"%2\")").arg(row.english, row.french));
}
