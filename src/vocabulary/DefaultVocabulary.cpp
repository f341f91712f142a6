#include "vocabulary/DefaultVocabulary.h"

#include "common/RecordFile.h"

#include <QFile>

namespace DefaultVocabulary {

QByteArray storedText()
{
    QFile resource(QString::fromLatin1(resourcePath));
    if (!resource.open(QIODevice::ReadOnly)) {
        qFatal("The built-in word list is missing from the program's resources");
    }
    return resource.readAll();
}

VocabularyRows parse(const QByteArray& stored)
{
    VocabularyRows rows;
    if (stored.isEmpty()) {
        return rows;
    }
    const QString text = QString::fromUtf8(stored);
    const QStringList lines = text.split(u'\r');
    rows.reserve(lines.size());
    for (const QString& line : lines) {
        RecordFile::Fields fields = RecordFile::split(line);
        rows.append({std::move(fields.first), std::move(fields.second)});
    }
    return rows;
}

VocabularyRows rows()
{
    return parse(storedText());
}

CompactRows compactRows()
{
    // The stored rows are separated by CRs and hold no empty line, which is how the record format reads.
    return CompactRows::fromText(QString::fromUtf8(storedText()));
}

} // namespace DefaultVocabulary
