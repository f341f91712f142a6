/*
 * Builds the About window at fixed pixel positions: a title, the build's long version, the credits
 * and two bold buttons made by Layout::pushButton and wired to emailAuthor and visitWebSite. Both
 * buttons pass a URL to openOrTell together with this window: the mail address from authorMailUrl,
 * or the home page of the UpdateSite kept at construction. keyPressEvent handles Return and Escape
 * before any other key reaches QWidget.
 */
#include "app/AboutWindow.h"

#include "BuildConfig.h"
#include "widgets/DefaultButton.h"
#include "widgets/Keyboard.h"
#include "widgets/Layout.h"
#include "widgets/UrlOpening.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

using Layout::place;

// The site is held by value in m_site, so the window does not rely on the caller's UpdateSite
// staying alive.
AboutWindow::AboutWindow(const UpdateSite& site, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_site(site)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About..."));
    setFixedSize(264, 258);

    auto* name = place<QLabel>(this, "Title", {20, 20, 224, 45});
    name->setFont(Layout::arial(font(), true, 30));
    name->setAlignment(Qt::AlignCenter);
    name->setText(QStringLiteral("Tavelo"));

    auto* versionCaption = place<QLabel>(this, "VersionCaption", {72, 60, 56, 20});
    versionCaption->setFont(Layout::arial(font(), true, 12));
    versionCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    versionCaption->setText(QStringLiteral("Version:"));

    auto* version = place<QLabel>(this, "Version", {113, 60, 79, 20});
    version->setFont(Layout::arial(font(), true, 12));
    version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Filled straight from the build's long version when the label is made.
    version->setText(QString::fromUtf8(BuildConfig::longVersion));

    auto* credits = place<QLabel>(this, "Credits", {80, 86, 104, 87});
    credits->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    credits->setTextFormat(Qt::PlainText);
    credits->setText(QStringLiteral("Developed by\nthe Tavelo team\n\nSr. Beta Tester\nour first players"));

    QFont bold = font();
    bold.setBold(true);
    const auto button = [&](const char* objectName, QRect geometry, const QString& caption,
                            void (AboutWindow::*action)()) {
        // Layout::pushButton makes, places and connects the button; only the bold font is added
        // here.
        Layout::pushButton(this, objectName, geometry, caption, this, action)->setFont(bold);
    };
    button("EmailAuthor", {72, 180, 120, 21}, QStringLiteral("Email Author"), &AboutWindow::emailAuthor);
    button("VisitWebSite", {72, 217, 120, 21}, QStringLiteral("Visit Web Site"), &AboutWindow::visitWebSite);
}

// Return is tried first; Escape is looked at only when Return did not handle the key, and any
// other key goes to QWidget.
void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // The window has no default button: Return presses the button that has the focus, if any.
    if (!DefaultButton::pressOnReturn(this, event) && !Keyboard::closeOnEscape(this, event)) {
        QWidget::keyPressEvent(event);
    }
}

QUrl AboutWindow::authorMailUrl()
{
    return QUrl(QStringLiteral("mailto:") + QLatin1String(BuildConfig::authorEmail));
}

void AboutWindow::emailAuthor()
{
    openOrTell(this, authorMailUrl());
}

void AboutWindow::visitWebSite()
{
    // The home page comes from the stored site, not from the build settings.
    openOrTell(this, m_site.homePageUrl());
}
