/*
 * Builds the same fixed-size version window under form-style object names and fills its label with
 * the build's long version. Pressing the button runs the update window modally, then closes
 * whichever selfTest is still open. Only Return gets special handling from the keyboard.
 */
#include "app/selfTest.h"

#include "BuildConfig.h"
#include "app/DefaultButton.h"
#include "app/Layout.h"
#include "app/WindowRegistry.h"
#include "update/updateWindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using Layout::place;

selfTest::selfTest(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("selfTest"));
    setWindowTitle(QStringLiteral("Self Test"));
    setFixedSize(231, 92);

    auto* caption = place<QLabel>(this, "StaticText1", {45, 20, 67, 20});
    caption->setFont(Layout::arial(font(), true, 12));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setText(QStringLiteral("Version:"));

    m_staticText2 = place<QLabel>(this, "StaticText2", {92, 19, 93, 20});
    QFont bold = font();
    bold.setBold(true);
    m_staticText2->setFont(bold);
    m_staticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_staticText2->setText(QStringLiteral("1.4.0 Intel"));
    // This replaces the text set just above with BuildConfig::longVersion, so it must run after
    // m_staticText2 has been assigned.
    StaticText2_Open();

    auto* check = place<QPushButton>(this, "PushButton1", {45, 51, 140, 21});
    check->setFont(Layout::arial(font(), true, 12));
    check->setText(QStringLiteral("Check for Updates"));
    // Without autoDefault the button does not become the default just by taking focus; setDefault
    // then makes it the default explicitly.
    check->setAutoDefault(false);
    check->setDefault(true);
    connect(check, &QPushButton::clicked, this, &selfTest::PushButton1_Action);
}

void selfTest::StaticText2_Open()
{
    m_staticText2->setText(QString::fromUtf8(BuildConfig::longVersion));
}

void selfTest::PushButton1_Action()
{
    // Opening the update window starts the request and closes this window, which may be gone by the
    // time the check is over: nothing of this object is touched after the wait.
    updateWindow* check = Windows::get<updateWindow>();
    check->exec();
    // The window is looked up again rather than using this, and nothing is closed when no selfTest
    // is open any more.
    if (selfTest* stillOpen = Windows::existing<selfTest>()) {
        stillOpen->close();
    }
}

void selfTest::keyPressEvent(QKeyEvent* event)
{
    // Unlike VersionWindow, Escape is not handled here: any key that pressOnReturn does not take
    // goes straight to QWidget.
    if (!DefaultButton::pressOnReturn(this, event)) {
        QWidget::keyPressEvent(event);
    }
}
