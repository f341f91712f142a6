#include "widgets/UrlOpening.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

bool openOrTell(QWidget* parent, const QUrl& url)
{
    if (QDesktopServices::openUrl(url)) {
        return true;
    }
    // For mail the player needs the address itself, not the mailto: form a browser would take.
    const bool mail = url.scheme() == QLatin1String("mailto");
    const QString address = mail ? url.path() : url.toString();
    const QString text = mail ? QStringLiteral("Tavelo could not open a mail program. The address is:\n\n%1")
                              : QStringLiteral("Tavelo could not open a web browser. The address is:\n\n%1");
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavelo"), text.arg(address), QMessageBox::Ok, parent);
    // An address is shown as the characters it holds, and can be selected and copied.
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.setInformativeText(mail ? QStringLiteral("Copy it into your mail program to write to it.")
                                : QStringLiteral("Copy it into your web browser to go there."));
    box.exec();
    return false;
}
