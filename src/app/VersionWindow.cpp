/*
 * Builds a small fixed-size window with a "Version:" caption, the build's long version from
 * BuildConfig in bold, and one button whose press is passed on as checkRequested. Return and
 * Escape are handled in keyPressEvent before the base class sees a key.
 */
#include "app/VersionWindow.h"

#include "BuildConfig.h"
#include "widgets/DefaultButton.h"
#include "widgets/Keyboard.h"
#include "widgets/Layout.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

using Layout::place;

VersionWindow::VersionWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("VersionWindow"));
    setWindowTitle(QStringLiteral("Self Test"));
    setFixedSize(231, 92);

    auto* caption = place<QLabel>(this, "VersionCaption", {45, 20, 67, 20});
    caption->setFont(Layout::arial(font(), true, 12));
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setText(QStringLiteral("Version:"));

    m_version = place<QLabel>(this, "Version", {92, 19, 93, 20});
    QFont bold = font();
    bold.setBold(true);
    m_version->setFont(bold);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The text comes from BuildConfig::longVersion, so it always matches the running build.
    m_version->setText(QString::fromUtf8(BuildConfig::longVersion));

    QPushButton* check = Layout::pushButton(this, "CheckForUpdates", {45, 51, 140, 21},
                                            QStringLiteral("Check for Updates"), this, &VersionWindow::checkRequested);
    check->setFont(Layout::arial(font(), true, 12));
    check->setDefault(true);
}

// The && short-circuits: closeOnEscape is tried only when pressOnReturn did not take the key, and
// QWidget gets only a key that neither helper took.
void VersionWindow::keyPressEvent(QKeyEvent* event)
{
    if (!DefaultButton::pressOnReturn(this, event) && !Keyboard::closeOnEscape(this, event)) {
        QWidget::keyPressEvent(event);
    }
}
