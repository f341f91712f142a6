/*
 * Draws the points of each test as a hand-painted line chart and keeps an accessible description
 * of the same data in words. setTests replaces the list, rewrites the description and schedules a
 * repaint. paintEvent draws the horizontal grid and its labels, up to three date labels along the
 * bottom, the connecting line and, when they fit, a dot per test. plotArea, yOf and pointOf turn a
 * test's index and points into pixel positions inside the margins, and every drawing step goes
 * through them.
 */
#include "scores/PointsChart.h"

#include "common/HistoryFile.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {

// Room for the labels: the points at the left, the dates below.
constexpr int leftMargin = 40;
// These margins and leftMargin are subtracted from the widget's size in plotArea, so the plot
// shrinks as the widget does.
constexpr int rightMargin = 16;
constexpr int topMargin = 10;
constexpr int bottomMargin = 30;
// The points with a line of their own across the chart.
constexpr int pointsStep = 20;

// Uses the current locale's short date format, the same in the drawn labels and in the accessible
// description.
QString dateText(const QDateTime& when)
{
    return QLocale().toString(when.date(), QLocale::ShortFormat);
}

} // namespace

PointsChart::PointsChart(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Points of Each Test"));
    // Reachable with Tab, so a screen reader can announce the accessible name and description;
    // paintEvent draws a focus frame while it has focus.
    setFocusPolicy(Qt::TabFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    describe();
}

void PointsChart::setTests(QList<Test> tests)
{
    m_tests = std::move(tests);
    describe();
    update();
}

// What the chart shows, in words, for those who cannot see it.
void PointsChart::describe()
{
    // With no tests the min/max scan below would have no first element to start from.
    if (m_tests.isEmpty()) {
        setAccessibleDescription(QStringLiteral("No tests yet."));
        return;
    }
    int lowest = m_tests.first().points;
    int highest = lowest;
    for (const Test& test : std::as_const(m_tests)) {
        lowest = std::min(lowest, test.points);
        highest = std::max(highest, test.points);
    }
    setAccessibleDescription(
        QStringLiteral("%1 tests from %2 to %3; the lowest scored %4 points, the highest %5, the last %6.")
            .arg(m_tests.size())
            .arg(dateText(m_tests.first().when), dateText(m_tests.last().when))
            .arg(lowest)
            .arg(highest)
            .arg(m_tests.last().points));
}

// Example: a 560 by 200 widget gives a plot from (40, 10) that is 504 wide and 160 high.
QRectF PointsChart::plotArea() const
{
    return QRectF(leftMargin, topMargin, width() - leftMargin - rightMargin, height() - topMargin - bottomMargin);
}

double PointsChart::yOf(int points) const
{
    const QRectF area = plotArea();
    // Maps lowestPoints to share 0 (the plot's bottom) and highestPoints to 1 (its top); with a
    // 160-pixel-high plot, a share of 0.5 lies 80 pixels above the bottom.
    const double share =
        double(points - HistoryFile::lowestPoints) / double(HistoryFile::highestPoints - HistoryFile::lowestPoints);
    return area.bottom() - share * area.height();
}

QPointF PointsChart::pointOf(int index) const
{
    const QRectF area = plotArea();
    // Spreads the tests evenly from the left edge to the right edge; example: 5 tests over 504
    // pixels put index 2 at left + 252. A single test, or none, sits in the middle.
    const double x = m_tests.size() < 2 ? area.center().x()
                                         : area.left() + area.width() * index / double(m_tests.size() - 1);
    // QList::value gives a default Test (0 points) for an index out of range.
    return {x, yOf(m_tests.value(index).points)};
}

void PointsChart::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = plotArea();
    const QPalette& colours = palette();
    const QFontMetrics metrics = fontMetrics();

    // The points up the side, each with its line across; the line at zero stronger.
    for (int points = HistoryFile::lowestPoints; points <= HistoryFile::highestPoints; points += pointsStep) {
        const double y = yOf(points);
        QColor line = colours.color(QPalette::Mid);
        // Only the line at exactly 0, if the step reaches it, keeps full strength; the others are
        // faded.
        if (points != 0) {
            line.setAlpha(90);
        }
        painter.setPen(QPen(line, 1));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(QRectF(0, y - metrics.height() / 2.0, leftMargin - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(points));
    }
    painter.setPen(QPen(colours.color(QPalette::Text), 1));
    painter.drawLine(area.bottomLeft(), area.topLeft());

    if (!m_tests.isEmpty()) {
        // The dates of the first test, one in the middle and the last, where they do not overlap.
        const QList<int> labelled = m_tests.size() == 1 ? QList<int>{0}
                                                        : QList<int>{0, int(m_tests.size() - 1) / 2, int(m_tests.size() - 1)};
        double freeFrom = -1;
        for (const int index : labelled) {
            const QString text = dateText(m_tests[index].when);
            const double textWidth = metrics.horizontalAdvance(text);
            const double x = pointOf(index).x();
            // Keeps each label at least 20 pixels from the left edge and 2 pixels inside the right
            // one.
            const double left = std::min(std::max(x - textWidth / 2, leftMargin / 2.0), width() - textWidth - 2);
            if (left < freeFrom) {
                continue;
            }
            freeFrom = left + textWidth + 8;
            painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
            painter.drawText(QRectF(left, area.bottom() + 10, textWidth + 1, metrics.height()),
                             Qt::AlignLeft | Qt::AlignTop, text);
        }

        const QColor ink = colours.color(QPalette::Highlight);
        QPainterPath path(pointOf(0));
        for (int i = 1; i < m_tests.size(); ++i) {
            path.lineTo(pointOf(i));
        }
        painter.setPen(QPen(ink, 2));
        painter.drawPath(path);
        // Each test a dot, while the dots have room to stand apart.
        if (m_tests.size() < 2 || area.width() / (m_tests.size() - 1) >= 6) {
            painter.setBrush(ink);
            painter.setPen(Qt::NoPen);
            for (int i = 0; i < m_tests.size(); ++i) {
                painter.drawEllipse(pointOf(i), 3, 3);
            }
        }
    }

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
