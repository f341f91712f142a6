#include "app/HelpWindow.h"

#include "widgets/Keyboard.h"
#include "widgets/Layout.h"

#include <QFile>
#include <QKeyEvent>
#include <QLayout>
#include <QPalette>
#include <QPlainTextEdit>

namespace {

// Tab moves the focus on; it never becomes part of the text, even when there is nowhere to move to.
class HelpTextArea : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
        if (tab && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Help"));

    // The content area has the fixed size; a menu bar, where the desktop puts it inside the window,
    // makes the window taller instead of covering the text.
    auto* content = new QWidget(this);
    content->setFixedSize(400, 300);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_textArea = Layout::place<HelpTextArea>(content, "HelpText", {20, 20, 360, 260});
    m_textArea->setAccessibleName(QStringLiteral("Help"));
    m_textArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textArea->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_textArea->setTabChangesFocus(true);

    // Black on white whatever the desktop's colours, and a selection that shows only while the text area
    // has the focus: without it the inactive selection colours are those of the text itself.
    QPalette colours = m_textArea->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    m_textArea->setPalette(colours);

    m_textArea->setPlainText(helpText());
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (!Keyboard::closeOnEscape(this, event)) {
        QMainWindow::keyPressEvent(event);
    }
}

QString HelpWindow::helpText()
{
    QFile file(QStringLiteral(":/help.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}
