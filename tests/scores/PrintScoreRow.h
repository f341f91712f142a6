#pragma once

#include "scores/HighScoreTable.h"

#include <QTest>

// Lets QCOMPARE print a high-score row that differs.
inline char* toString(const ScoreRow& row)
{
    return QTest::toString(QStringLiteral("(\"%1\", \"%2\")").arg(row.name, row.score));
}
