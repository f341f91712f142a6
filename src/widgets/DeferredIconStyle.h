#pragma once

#include <QProxyStyle>

// The application's style, unchanged but for the pictures of the arrows a menu bar or tool bar shows when
// what it holds does not fit. Qt reads those pictures as each menu bar is made, through its image format
// plugins, and reading a first picture loads every one of those plugins: more than a millisecond on the way
// to the first window, for a picture Tavelo's menu bars, always wide enough for their menus, never show.
// Here such a picture is read when it is first drawn or measured.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes over the style, which is best a new copy of the application's own.
    explicit DeferredIconStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Puts the application's style, whichever the platform or the player chose, behind this one.
    static void install();
};
