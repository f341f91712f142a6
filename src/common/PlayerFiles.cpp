#include "common/PlayerFiles.h"

#include "common/FileProblem.h"
#include "common/RecordFile.h"

#include <QFileInfo>
#include <QWidget>

namespace PlayerFiles {

namespace {

QWidget* shownOrNone(QWidget* parent)
{
    return parent != nullptr && parent->isVisible() ? parent : nullptr;
}

} // namespace

std::optional<QStringList> read(QWidget* parent, const QString& path)
{
    RecordFile::ReadResult file = RecordFile::readFile(path);
    if (!file.ok()) {
        FileProblem::cannotReadKept(shownOrNone(parent), path, file.error);
        return std::nullopt;
    }
    if (file.encoding != TextDecoding::Encoding::Utf8) {
        FileProblem::converted(shownOrNone(parent), path, TextDecoding::name(file.encoding));
    }
    return std::move(file.lines);
}

std::optional<QStringList> readOrCreate(const QString& path, const QStringList& defaults)
{
    if (!QFileInfo::exists(path) && !save(nullptr, path, defaults)) {
        return std::nullopt;
    }
    return read(nullptr, path);
}

bool standsUnread(const std::optional<QStringList>& lines, const QString& path)
{
    return !lines && QFileInfo::exists(path);
}

bool save(QWidget* parent, const QString& path, const QStringList& lines)
{
    const QString error = RecordFile::saveFile(path, lines);
    if (!error.isEmpty()) {
        FileProblem::cannotWrite(shownOrNone(parent), path, error);
        return false;
    }
    return true;
}

void tellNotSavedOverUnread(QWidget* parent, const QString& path, const QString& what)
{
    FileProblem::notSavedOverUnread(shownOrNone(parent), path, what);
}

} // namespace PlayerFiles
