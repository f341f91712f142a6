#include "app/RecoveryCopies.h"

#include "common/DataFolder.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace RecoveryCopies {

namespace {

// Each folder that holds copies not yet reported lists them here: the file's own path, a tab, the copy's.
constexpr char noticeFile[] = "recovered.txt";

QString freeName(const QDir& folder, const QString& original)
{
    const QFileInfo info(original);
    const QString stem = info.completeBaseName() + QStringLiteral("-recovered-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString suffix = info.suffix().isEmpty() ? QString() : QStringLiteral(".") + info.suffix();
    QString path = folder.filePath(stem + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n) {
        path = folder.filePath(QStringLiteral("%1-%2%3").arg(stem).arg(n).arg(suffix));
    }
    return path;
}

// The notes in a folder; error tells why a notice that is there could not be read.
RecordFile::ReadResult readNotice(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(noticeFile));
    if (!QFileInfo::exists(path)) {
        return {};
    }
    RecordFile::ReadResult notice = RecordFile::readFile(path);
    notice.lines.removeAll(QString());
    return notice;
}

} // namespace

QStringList folders()
{
    return {DataFolder::path(), QDir(QDir::tempPath()).filePath(Preferences::folderId())};
}

QString write(const QString& original, const Writer& writer)
{
    QStringList failures; // one per folder that did not take the copy, saying why
    for (const QString& folderPath : folders()) {
        const QDir folder(folderPath);
        if (!QDir().mkpath(folderPath)) {
            failures.append(
                QStringLiteral("\"%1\": the folder cannot be made").arg(QDir::toNativeSeparators(folderPath)));
            continue;
        }
        const QString copy = freeName(folder, original);
        QString error = writer(copy);
        // The note is written only for a copy that is really there: one pointing at nothing would send the
        // player looking for words that are gone.
        if (error.isEmpty() && !QFileInfo(copy).isFile()) {
            error = QStringLiteral("the copy was not there once written");
        }
        if (!error.isEmpty()) {
            // Whatever a failed write left under the copy's name is not a copy of anything; the name was
            // free before, so nothing of the player's goes with it.
            QFile::remove(copy);
            failures.append(QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(copy), error));
            continue;
        }
        // A copy the player would never hear of is as good as lost: it counts only with its notice. A notice
        // that cannot be read is not written over, since the copies it tells of would be lost instead.
        const QString noticePath = folder.filePath(QString::fromLatin1(noticeFile));
        RecordFile::ReadResult notice = readNotice(folderPath);
        if (notice.ok()) {
            notice.lines.append(RecordFile::join(QDir::toNativeSeparators(original), QDir::toNativeSeparators(copy)));
            error = RecordFile::saveFile(noticePath, notice.lines);
            if (error.isEmpty()) {
                return copy;
            }
        } else {
            error = notice.error;
        }
        QFile::remove(copy);
        failures.append(QStringLiteral("\"%1\": %2").arg(QDir::toNativeSeparators(noticePath), error));
    }
    // Nothing is left for the next start to tell, so this is the one place the loss is told.
    qWarning("Tavelo could not write a recovery copy of \"%s\" in any folder: %s",
             qPrintable(QDir::toNativeSeparators(original)), qPrintable(failures.join(QStringLiteral("; "))));
    return QString();
}

void tellAboutEarlierCopies(QWidget* parent)
{
    QStringList told;
    QStringList noticed;
    bool words = false;
    for (const QString& folder : folders()) {
        const QStringList lines = readNotice(folder).lines;
        if (lines.isEmpty()) {
            continue;
        }
        noticed.append(QDir(folder).filePath(QString::fromLatin1(noticeFile)));
        for (const QString& line : lines) {
            const RecordFile::Fields fields = RecordFile::split(line);
            words = words || QFileInfo(fields.first).fileName() == QLatin1String(Preferences::vocabularyFile);
            told.append(QStringLiteral("Tavelo could not save the file \"%1\" when it last ended. A copy is in \"%2\".")
                            .arg(fields.first, fields.second));
        }
    }
    if (told.isEmpty()) {
        return;
    }
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tavelo"), told.join(u'\n'), QMessageBox::Ok, parent);
    if (words) {
        box.setInformativeText(QStringLiteral("Load File in the Maintenance window reads a copy of your words back."));
    }
    box.exec();
    // A message closed by anything but the player (the program being ended) is shown again next time.
    if (box.clickedButton() != box.button(QMessageBox::Ok)) {
        return;
    }
    for (const QString& notice : noticed) {
        QFile::remove(notice);
    }
}

} // namespace RecoveryCopies
