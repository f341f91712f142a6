#pragma once

#include <QDateTime>
#include <QList>
#include <QWidget>

// A line chart of the points of each test, in the order the tests were finished: the points go up the side,
// from the lowest a test can score to the highest, with a line at zero, and the tests go along the bottom,
// labelled with the dates of the first test, the last one and one between. Drawn by hand, so the program
// needs no chart library to start.
class PointsChart : public QWidget
{
    Q_OBJECT

public:
    struct Test
    {
        QDateTime when;
        int points = 0;
    };

    explicit PointsChart(QWidget* parent = nullptr);

    void setTests(QList<Test> tests);
    const QList<Test>& tests() const { return m_tests; }

    // Where the test at index is drawn.
    QPointF pointOf(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF plotArea() const;
    double yOf(int points) const;
    void describe();

    QList<Test> m_tests;
};
