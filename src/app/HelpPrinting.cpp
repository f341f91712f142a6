#include "app/HelpPrinting.h"

#include "widgets/Layout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace HelpPrinting {

namespace {

// One design unit is one point, unless the page's drawing area is smaller than the design area: then the
// whole area shrinks to fit, so the footer is never cut off.
void scaleToPage(QPainter& painter, QPrinter& printer)
{
    const qreal perPointX = printer.logicalDpiX() / 72.0;
    const qreal perPointY = printer.logicalDpiY() / 72.0;
    const qreal fit =
        std::min({1.0, printer.width() / (designWidth * perPointX), printer.height() / (designHeight * perPointY)});
    painter.scale(perPointX * fit, perPointY * fit);
}

void drawFooter(QPainter& painter, int page, const QString& stamp)
{
    painter.setFont(footerFont());
    painter.setPen(Qt::black);
    painter.drawText(QPointF(pageNumberX, footerBaseline), pageLabel(page));
    painter.drawText(QPointF(dateStampX, footerBaseline), stamp);
}

void drawBody(QPainter& painter, const QTextDocument& document, const PageBlock& block)
{
    painter.save();
    painter.translate(bodyLeft, bodyTop - block.top);
    const QRectF shown(0, block.top, bodyWidth, block.height);
    painter.setClipRect(shown);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout draws every line that touches its clip, and the lines just above and below the block
    // touch its edges; a printer keeps clipped text in the job, so they must not be drawn at all.
    context.clip = shown.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}

} // namespace

QFont bodyFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier"), QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(10);
    font.setBold(true);
    return font;
}

QFont footerFont()
{
    return Layout::arial(QFont(), false, 10);
}

QString dateStamp(const QDateTime& when, const QLocale& locale)
{
    return locale.toString(when.time(), QLocale::ShortFormat) + QStringLiteral(", ")
           + locale.toString(when.date(), QLocale::ShortFormat);
}

QString pageLabel(int page)
{
    return QStringLiteral("page ") + QString::number(page);
}

std::unique_ptr<QTextDocument> layOut(const QString& text)
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(bodyFont());
    // Glyph widths from the font's design, not from a screen's hinting, so the lines break the same
    // whichever device measures them.
    document->setUseDesignMetrics(true);
    document->setPlainText(text);
    document->setTextWidth(bodyWidth);
    // Lay out the whole text now, so its lines can be read before anything is drawn.
    document->size();
    return document;
}

QList<PageBlock> pageBlocks(const QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QList<PageBlock> pages;
    PageBlock page;
    bool pageHasLines = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const qreal blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.height();
            if (pageHasLines && bottom > page.top + bodyHeight) {
                pages.append(page);
                page = PageBlock{top, 0};
            }
            if (!pageHasLines) {
                page.top = top;
                pageHasLines = true;
            }
            page.height = bottom - page.top;
        }
    }
    // A document always has a block with at least one line, even when empty; the guard keeps the
    // promise of one page regardless.
    pages.append(page);
    return pages;
}

void printText(QPrinter& printer, const QString& text, const QString& stamp)
{
    const std::unique_ptr<QTextDocument> document = layOut(text);
    const QList<PageBlock> pages = pageBlocks(*document);

    QPainter painter;
    if (!painter.begin(&printer)) {
        return;
    }
    scaleToPage(painter, printer);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            printer.newPage();
        }
        drawBody(painter, *document, pages[i]);
        drawFooter(painter, i + 1, stamp);
    }
    painter.end();
}

bool askWithDialog(QPrinter& printer)
{
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

} // namespace HelpPrinting
