/*
 * The proxy style answers the two tool bar extension arrows with an icon whose engine holds only
 * the base style, the arrow's kind and the layout direction, and passes every other standard icon
 * on to the base style. The engine fetches the real icon from the base style when it is first
 * asked to paint, give a pixmap or give sizes, then forwards that request and each later one to
 * it. install() puts a new copy of the current style behind the proxy.
 */
#include "widgets/DeferredIconStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// An icon that asks the style for its pictures the first time anything about them is needed.
class DeferredIconEngine : public QIconEngine
{
public:
    // The style is held through a QPointer, so an engine that outlives its base style reads
    // nothing and reports itself null instead of calling into a deleted style.
    DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style)
        , m_which(which)
        , m_direction(direction)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The style's arrows are pictures; that they are there is known without reading them.
    bool isNull() override { return m_style == nullptr; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    // A clone copies m_read and m_icon as they stand: one made after the first read carries the
    // picture already fetched, one made before reads it itself.
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    // The first call settles the answer for good: m_read is set even when the style is gone, so a
    // later call never retries and keeps returning the empty icon.
    const QIcon& icon()
    {
        if (!m_read) {
            m_read = true;
            if (m_style != nullptr) {
                QStyleOption option;
                option.direction = m_direction;
                m_icon = m_style->standardIcon(m_which, &option);
            }
        }
        return m_icon;
    }

    QPointer<const QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    bool m_read = false;
    QIcon m_icon;
};

} // namespace

DeferredIconStyle::DeferredIconStyle(QStyle* base)
    : QProxyStyle(base)
{
}

QIcon DeferredIconStyle::standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const
{
    switch (which) {
    case SP_ToolBarHorizontalExtensionButton:
    case SP_ToolBarVerticalExtensionButton: {
        // The style turns the arrows for right-to-left layouts, which it reads from the option.
        const Qt::LayoutDirection direction = option != nullptr ? option->direction
                                              : widget != nullptr ? widget->layoutDirection()
                                                                  : QGuiApplication::layoutDirection();
        // The engine asks baseStyle(), not this proxy, so reading the picture later does not come
        // back here and build yet another deferred icon.
        return QIcon(new DeferredIconEngine(baseStyle(), which, direction));
    }
    default:
        return QProxyStyle::standardIcon(which, option, widget);
    }
}

void DeferredIconStyle::install()
{
    // A style the factory cannot make by the current style's name gives null, and the application
    // then keeps its style without the proxy.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        QApplication::setStyle(new DeferredIconStyle(base));
    }
}
