#include "common/FileProblem.h"

#include <QDir>
#include <QMessageBox>

namespace FileProblem {

namespace {

void tell(QWidget* parent, const QString& what, const QString& path, const QString& reason)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavelo"),
                    QStringLiteral("%1 \"%2\".").arg(what, QDir::toNativeSeparators(path)), QMessageBox::Ok, parent);
    box.setInformativeText(reason);
    box.exec();
}

} // namespace

void cannotRead(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QStringLiteral("Tavelo could not read the file"), path, reason);
}

void cannotWrite(QWidget* parent, const QString& path, const QString& reason)
{
    tell(parent, QStringLiteral("Tavelo could not save the file"), path,
         reason + QStringLiteral("\nThe file that stood there before, if any, is unchanged."));
}

} // namespace FileProblem
