/*
 * FileProblem builds each message and shows it in a modal box titled Tavelo, with the reason as
 * informative text. FileMessages passes each notice of the FileNotices interface on to those
 * functions, with the active visible window as the box's parent. Notices that a file was not saved
 * over, or was converted, are shown only once per kind and absolute path for as long as the
 * FileMessages object lives; failures to read or write are shown every time.
 */
#include "widgets/FileProblem.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace FileProblem {

namespace {

void tell(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& reason)
{
    // exec() runs a nested event loop until the player presses OK, so the caller waits for the box
    // before it goes on.
    QMessageBox box(icon, QStringLiteral("Tavelo"), text, QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

QString quoted(const QString& path)
{
    // Native separators show the path as the platform writes it, and the quotes mark where a path
    // with spaces begins and ends.
    return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(path));
}

} // namespace

void cannotRead(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QMessageBox::Warning, QStringLiteral("Tavelo could not read the file %1.").arg(quoted(path)), reason);
}

void cannotWrite(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QMessageBox::Warning, QStringLiteral("Tavelo could not save the file %1.").arg(quoted(path)),
         reason + QStringLiteral("\nThe file that stood there before, if any, is unchanged."));
}

void cannotReadKept(QWidget* parent, const QString& path, const QString& reason)
{
    // Kept files share cannotRead's heading; only the reason gains a sentence saying the file will
    // not be written over.
    cannotRead(parent, path, reason + QStringLiteral("\nTavelo leaves the file as it is and does not save over it."));
}

void notSavedOverUnread(QWidget* parent, const QString& path, const QString& what)
{
    tell(parent, QMessageBox::Warning,
         QStringLiteral("Tavelo cannot save %1 to the file %2 this time.").arg(what, quoted(path)),
         QStringLiteral("The file could not be read, so Tavelo leaves it as it is rather than write over what it "
                        "may hold. What changes in this run is not kept."));
}

void converted(QWidget* parent, const QString& path, const TextDecoding::Conversion& conversion)
{
    const QString encoding = TextDecoding::name(conversion.from);
    // A whole-file conversion is told before the line count is looked at; otherwise the count
    // picks singular or plural wording, so 3 lines gives "Tavelo read 3 lines of the file".
    if (conversion.wholeFile) {
        tell(parent, QMessageBox::Information,
             QStringLiteral("Tavelo read the file %1 as %2 text.").arg(quoted(path), encoding),
             QStringLiteral("It is not in UTF-8, the encoding Tavelo uses. Its words have been converted, and Tavelo "
                            "will save them as UTF-8."));
    } else if (conversion.lines == 1) {
        tell(parent, QMessageBox::Information,
             QStringLiteral("Tavelo read one line of the file %1 as %2 text.").arg(quoted(path), encoding),
             QStringLiteral("The rest of the file is in UTF-8, the encoding Tavelo uses, but that line is not. Its "
                            "words have been converted, and Tavelo will save them as UTF-8."));
    } else {
        tell(parent, QMessageBox::Information,
             QStringLiteral("Tavelo read %1 lines of the file %2 as %3 text.")
                 .arg(QString::number(conversion.lines), quoted(path), encoding),
             QStringLiteral("The rest of the file is in UTF-8, the encoding Tavelo uses, but those lines are not. "
                            "Their words have been converted, and Tavelo will save them as UTF-8."));
    }
}

} // namespace FileProblem

namespace {

QWidget* frontWindow()
{
    QWidget* front = QApplication::activeWindow();
    // With no active window, or one that is hidden, the box gets no parent and comes up on its
    // own.
    return front != nullptr && front->isVisible() ? front : nullptr;
}

} // namespace

void FileMessages::cannotRead(const QString& path, const QString& reason)
{
    FileProblem::cannotRead(frontWindow(), path, reason);
}

void FileMessages::cannotWrite(const QString& path, const QString& reason)
{
    FileProblem::cannotWrite(frontWindow(), path, reason);
}

void FileMessages::cannotReadKept(const QString& path, const QString& reason)
{
    FileProblem::cannotReadKept(frontWindow(), path, reason);
}

void FileMessages::notSavedOverUnread(const QString& path, const QString& what)
{
    // Once the key for this kind and file is in m_told, later calls return without a box.
    if (firstTime("not saved", path)) {
        FileProblem::notSavedOverUnread(frontWindow(), path, what);
    }
}

void FileMessages::converted(const QString& path, const TextDecoding::Conversion& conversion)
{
    if (firstTime("converted", path)) {
        FileProblem::converted(frontWindow(), path, conversion);
    }
}

bool FileMessages::firstTime(const char* what, const QString& path)
{
    // The kind and the absolute path are joined with a newline, for example
    // "converted\n/data/words.txt", so "words.txt" and "./words.txt" from the same working
    // directory give one key.
    const QString key = QLatin1String(what) + u'\n' + QFileInfo(path).absoluteFilePath();
    if (m_told.contains(key)) {
        return false;
    }
    m_told.insert(key);
    return true;
}
