#include "common/PlayerFiles.h"

#include "common/FileProblem.h"
#include "common/RecordFile.h"

#include <QFile>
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
        FileProblem::cannotRead(shownOrNone(parent), path, file.error);
        return std::nullopt;
    }
    return std::move(file.lines);
}

std::optional<QStringList> readOrCreate(const QString& path, const QStringList& defaults)
{
    if (!QFile::exists(path) && !save(nullptr, path, defaults)) {
        return std::nullopt;
    }
    return read(nullptr, path);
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

} // namespace PlayerFiles
