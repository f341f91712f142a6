#pragma once

#include "vocabulary/VocabularyTable.h"

#include <QTest>

// Lets QCOMPARE print a vocabulary row that differs.
inline char* toString(const VocabularyRow& row)
{
    return QTest::toString(QStringLiteral("(\"%1\", \"%2\")").arg(row.english, row.french));
}

// Lets QCOMPARE print the rows of a table that differs: its first twenty, and how many there are.
inline char* toString(const CompactRows& rows)
{
    QStringList shown;
    for (qsizetype i = 0; i < qMin(rows.size(), qsizetype(20)); ++i) {
        shown.append(QStringLiteral("(\"%1\", \"%2\")").arg(rows.cell(i, 0), rows.cell(i, 1)));
    }
    return QTest::toString(QStringLiteral("%1 rows: %2").arg(rows.size()).arg(shown.join(u", ")));
}
