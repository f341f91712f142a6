#include "app/AppIcon.h"

#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <array>

namespace {

// The sizes of the pictures embedded in the program.
constexpr std::array<int, 6> pictureSizes = {16, 32, 48, 64, 128, 256};

// The icon reads a picture when a size of it is asked for (the platform asks for every size as a window is
// made, to hand them to the desktop), and keeps none: a window icon is handed over once per window, so
// holding the decoded pictures would only keep a third of a mebibyte for nothing.
class AppIconEngine : public QIconEngine
{
public:
    QIconEngine* clone() const override { return new AppIconEngine; }
    QString key() const override { return QStringLiteral("TaveloAppIcon"); }

    QList<QSize> availableSizes(QIcon::Mode = QIcon::Normal, QIcon::State = QIcon::Off) override
    {
        QList<QSize> sizes;
        for (int size : pictureSizes) {
            sizes.append(QSize(size, size));
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int side = std::min(size.width(), size.height());
        return QSize(side, side).boundedTo(QSize(pictureSizes.back(), pictureSizes.back()));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize wanted = actualSize(size, QIcon::Normal, QIcon::Off);
        if (wanted.isEmpty()) {
            return {};
        }
        // The smallest picture at least as large, scaled down when it is larger.
        int picture = pictureSizes.back();
        for (int candidate : pictureSizes) {
            if (candidate >= wanted.width()) {
                picture = candidate;
                break;
            }
        }
        // Read as PNG, the format it is in: left to guess, the reader would load every image format plugin
        // to ask each whether it knows the file.
        QImageReader reader(QStringLiteral(":/icons/tavelo-%1.png").arg(picture), "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        if (image.isNull()) {
            return {};
        }
        if (image.size() != wanted) {
            image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        return QPixmap::fromImage(std::move(image));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
};

} // namespace

QIcon appIcon()
{
    return QIcon(new AppIconEngine);
}
