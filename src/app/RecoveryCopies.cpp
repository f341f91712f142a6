#include "app/RecoveryCopies.h"

#include "common/Preferences.h"
#include "common/RecordFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>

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

QStringList noticeLines(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(noticeFile));
    if (!QFileInfo::exists(path)) {
        return {};
    }
    QStringList lines = RecordFile::readFile(path).lines;
    lines.removeAll(QString());
    return lines;
}

} // namespace

QStringList folders()
{
    // Found by the same rule as the preferences folder, so the game and a test of it agree on it.
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavelo"),
            QDir(QDir::tempPath()).filePath(Preferences::folderId())};
}

QString write(const QString& original, const Writer& writer)
{
    for (const QString& folderPath : folders()) {
        const QDir folder(folderPath);
        if (!QDir().mkpath(folderPath)) {
            continue;
        }
        const QString copy = freeName(folder, original);
        if (!writer(copy).isEmpty()) {
            continue;
        }
        // A copy the player would never hear of is as good as lost: it counts only with its notice.
        const QStringList notice = noticeLines(folderPath) << RecordFile::join(QDir::toNativeSeparators(original),
                                                                               QDir::toNativeSeparators(copy));
        if (RecordFile::saveFile(folder.filePath(QString::fromLatin1(noticeFile)), notice).isEmpty()) {
            return copy;
        }
        QFile::remove(copy);
    }
    return QString();
}

void tellAboutEarlierCopies(QWidget* parent)
{
    QStringList told;
    QStringList noticed;
    bool words = false;
    for (const QString& folder : folders()) {
        const QStringList lines = noticeLines(folder);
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
