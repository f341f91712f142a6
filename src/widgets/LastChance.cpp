/*
 * Shows an untitled warning box; any answer but OK, closing it or Escape included, returns false.
 */
#include "widgets/LastChance.h"

#include <QMessageBox>

bool confirmLastChance(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QString(), text, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok;
}
