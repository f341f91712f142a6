/*
 * Builds the About box by hand at fixed pixel positions: a large bold product title, a version
 * line, plain-text credits and two bold buttons. The version label is created first and then
 * filled by StaticText4_Open, so that call must come after the label exists. Each button's clicked
 * signal runs its own action, which hands either a mailto address or the home page address to
 * QDesktopServices and leaves the box open.
 */
#include "app/AboutBox.h"

#include "BuildConfig.h"
#include "app/Layout.h"
#include "update/updateWindow.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using Layout::place;

// The flags give a title bar with only a close button, and the fixed size keeps every widget at
// the rectangles given below.
AboutBox::AboutBox(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(264, 258);

    auto* name = place<QLabel>(this, "StaticText1", {20, 20, 224, 45});
    name->setFont(Layout::arial(font(), true, 30));
    name->setAlignment(Qt::AlignCenter);
    name->setText(QStringLiteral("Tavelo"));

    auto* versionCaption = place<QLabel>(this, "StaticText3", {72, 60, 56, 20});
    versionCaption->setFont(Layout::arial(font(), true, 12));
    versionCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    versionCaption->setText(QStringLiteral("Version:"));

    m_staticText4 = place<QLabel>(this, "StaticText4", {113, 60, 79, 20});
    m_staticText4->setFont(Layout::arial(font(), true, 12));
    m_staticText4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_staticText4->setText(QStringLiteral("1.4.0 Intel"));
    // Overwrites the text set just above with the build's long version; it needs m_staticText4
    // already assigned.
    StaticText4_Open();

    auto* credits = place<QLabel>(this, "StaticText2", {80, 86, 104, 87});
    credits->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    credits->setTextFormat(Qt::PlainText);
    credits->setText(QStringLiteral("Developed by\nthe Tavelo team\n\nSr. Beta Tester\nour first players"));

    QFont bold = font();
    bold.setBold(true);
    // Gives each button the same bold font and ties its clicked signal to the member action passed
    // in.
    const auto button = [&](const char* objectName, QRect geometry, const QString& caption,
                            void (AboutBox::*action)()) {
        auto* widget = place<QPushButton>(this, objectName, geometry);
        widget->setText(caption);
        widget->setFont(bold);
        // Not an auto-default button, so taking the focus does not make it the default one.
        widget->setAutoDefault(false);
        connect(widget, &QPushButton::clicked, this, action);
    };
    button("PushButton1", {72, 180, 120, 21}, QStringLiteral("Email Author"), &AboutBox::PushButton1_Action);
    button("PushButton2", {72, 217, 120, 21}, QStringLiteral("Visit Web Site"), &AboutBox::PushButton2_Action);
}

QUrl AboutBox::authorMailUrl()
{
    // Static, so the address can be built without a box; the author address is read as Latin-1.
    return QUrl(QStringLiteral("mailto:") + QLatin1String(BuildConfig::authorEmail));
}

void AboutBox::StaticText4_Open()
{
    m_staticText4->setText(QString::fromUtf8(BuildConfig::longVersion));
}

void AboutBox::PushButton1_Action()
{
    QDesktopServices::openUrl(authorMailUrl());
}

void AboutBox::PushButton2_Action()
{
    QDesktopServices::openUrl(updateWindow::homePageUrl());
}
