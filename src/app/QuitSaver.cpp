/*
 * Decides at quit which of the player's files need saving, writes them, and deals with the
 * failures. filesToSave gathers PlayerFile entries, each a path and a write function returning an
 * error text, empty on success; save writes each under a wait sign and turns errors into Failure
 * entries. saveAsking then asks the player until nothing fails or the player gives up, while
 * stopAsking can end the asking from outside by setting m_noOneAnswers and rejecting the open
 * dialogs, after which the failed files go to recovery copies, as they always do in
 * saveUnattended.
 */
#include "app/QuitSaver.h"

#include "app/RecoveryCopies.h"
#include "common/Settings.h"
#include "scores/HighScores.h"
#include "vocabulary/Vocabulary.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/WaitSign.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

// beforeSaving may be empty; it runs at the start of every filesToSave, before any file is judged
// worth saving.
QuitSaver::QuitSaver(const Settings& settings, const Vocabulary& vocabulary, HighScores& highScores,
                     std::function<void()> beforeSaving)
    : m_settings(settings)
    , m_vocabulary(vocabulary)
    , m_highScores(highScores)
    , m_beforeSaving(std::move(beforeSaving))
{
}

QList<QuitSaver::PlayerFile> QuitSaver::filesToSave() const
{
    if (m_beforeSaving) {
        m_beforeSaving();
    }
    QList<PlayerFile> files;
    if (m_settings.worthSaving()) {
        // The last field marks a file that may be saved under another name; only the vocabulary
        // has it set. The write functions capture this, so the list must not outlive the saver.
        files.append({Settings::filePath(), [this](const QString& path) { return m_settings.writeTo(path); }, false});
    }
    if (m_settings.learnerWorthSaving()) {
        files.append({Settings::learnerFilePath(),
                      [this](const QString& path) { return m_settings.writeLearnerTo(path); }, false});
    }
    // A vocabulary file that holds the table already is not written again.
    if (m_vocabulary.worthSaving()) {
        files.append(
            {Vocabulary::filePath(), [this](const QString& path) { return m_vocabulary.writeIfChanged(path); }, true});
    }
    // The high scores are written whenever they change; only a change that has not reached the file is
    // saved here, so a file the player edited meanwhile is not written over for nothing.
    if (m_highScores.hasUnsavedChanges()) {
        files.append(
            {HighScores::filePath(), [this](const QString& path) { return m_highScores.writeTo(path); }, false});
    }
    return files;
}

// Each file is written to its own path; an empty error means success. Example: with settings,
// vocabulary and high scores where only the vocabulary fails, the result is one Failure holding
// the vocabulary's path and error.
QList<QuitSaver::Failure> QuitSaver::save(const QList<PlayerFile>& files)
{
    QList<Failure> failures;
    for (const PlayerFile& file : files) {
        // A long vocabulary takes a while to write: the windows go on drawing, under a sign if need be.
        QString error;
        WaitSign::run(QStringLiteral("Saving \"%1\"...").arg(QFileInfo(file.path).fileName()),
                      [&error, &file] { error = file.write(file.path); });
        if (!error.isEmpty()) {
            failures.append({file, file.path, error});
        }
    }
    return failures;
}

// True when the program may quit, false when the player cancels. The flag is cleared first so an
// earlier stopAsking does not skip this question.
bool QuitSaver::saveAsking(QWidget* parent)
{
    m_noOneAnswers = false;
    QList<Failure> failures = save(filesToSave());
    while (!failures.isEmpty()) {
        switch (ask(parent, failures)) {
        // Retry writes again only the failed files, each to its own path, even one that Save As
        // tried elsewhere.
        case Answer::Retry: {
            QList<PlayerFile> files;
            for (const Failure& failure : std::as_const(failures)) {
                files.append(failure.file);
            }
            failures = save(files);
            break;
        }
        // Files saved elsewhere leave the list; the loop asks again about what remains, or ends if
        // nothing does.
        case Answer::SaveAs:
            saveElsewhere(parent, failures);
            break;
        case Answer::QuitWithoutSaving:
            return true;
        case Answer::Cancel:
            return false;
        // stopAsking ended the question: nothing more is asked, and each failed file gets a
        // recovery copy before quitting.
        case Answer::NoOne:
            writeRecoveryCopies(failures);
            return true;
        }
    }
    return true;
}

// No question at all: every file that fails goes straight to a recovery copy.
void QuitSaver::saveUnattended()
{
    writeRecoveryCopies(save(filesToSave()));
}

QuitSaver::Answer QuitSaver::ask(QWidget* parent, const QList<Failure>& failures)
{
    // After stopAsking no box is shown, so the loop in saveAsking ends at once.
    if (m_noOneAnswers) {
        return Answer::NoOne;
    }
    QStringList what;
    QStringList why;
    bool words = false;
    // One line per failed file in the text and one error per file in the informative text; words
    // becomes true when any of them can be saved elsewhere. Example: settings and vocabulary
    // failing give two lines, two errors and the extra Save As button.
    for (const Failure& failure : failures) {
        what.append(
            QStringLiteral("Tavelo could not save the file \"%1\".").arg(QDir::toNativeSeparators(failure.path)));
        why.append(failure.error);
        words = words || failure.file.savableElsewhere;
    }
    // The empty entry puts a blank line between the errors and the advice.
    why.append(QString());
    why.append(words ? QStringLiteral("Retry once the cause is removed, save your words in another file, or quit "
                                      "without saving them. Cancel keeps Tavelo open.")
                     : QStringLiteral("Retry once the cause is removed, or quit without saving. Cancel keeps "
                                      "Tavelo open."));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tavelo"), what.join(u'\n'),
                    QMessageBox::Retry | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setInformativeText(why.join(u'\n'));
    if (words) {
        box.addButton(QMessageBox::Save)->setText(QStringLiteral("Save As…"));
    }
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Quit Without Saving"));
    box.setDefaultButton(QMessageBox::Retry);
    box.setEscapeButton(QMessageBox::Cancel);

    // m_asking is true only while the box is open; stopAsking rejects the box, so the flag is
    // checked again after exec, before the clicked button is read.
    m_asking = true;
    box.exec();
    m_asking = false;
    if (m_noOneAnswers) {
        return Answer::NoOne;
    }
    // A box closed by Escape maps to Cancel, as does any button not listed.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Save:
        return Answer::SaveAs;
    case QMessageBox::Discard:
        return Answer::QuitWithoutSaving;
    default:
        return Answer::Cancel;
    }
}

// Every failed file that can be saved elsewhere is written to the one path chosen; those that
// succeed leave the list, the others keep the chosen path and the new error, so the next question
// names that path.
void QuitSaver::saveElsewhere(QWidget* parent, QList<Failure>& failures)
{
    QFileDialog dialog(parent, QStringLiteral("Save As"), fileDialogFolder());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    m_asking = true;
    // Cancel, or a dialog with no file, leaves the failures as they were.
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    m_asking = false;
    if (!chosen || m_noOneAnswers) {
        return; // asked again, or ended with recovery copies
    }
    const QString path = dialog.selectedFiles().constFirst();
    for (auto failure = failures.begin(); failure != failures.end();) {
        if (!failure->file.savableElsewhere) {
            ++failure;
            continue;
        }
        const QString error = failure->file.write(path);
        if (error.isEmpty()) {
            // erase returns the next element, so the iterator is not advanced here.
            failure = failures.erase(failure);
            continue;
        }
        failure->path = path;
        failure->error = error;
        ++failure;
    }
}

void QuitSaver::stopAsking()
{
    // The flag is set before the dialogs are rejected, so the code waiting in exec reads it as
    // soon as exec returns. Every visible modal top-level dialog of the application is rejected,
    // whichever object opened it.
    m_noOneAnswers = true;
    // The question, or the file dialog with a confirmation of its own on top.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (auto* dialog = qobject_cast<QDialog*>(window);
            dialog != nullptr && dialog->isVisible() && dialog->isModal()) {
            dialog->reject();
        }
    }
}

void QuitSaver::writeRecoveryCopies(const QList<Failure>& failures)
{
    for (const Failure& failure : failures) {
        // Each copy is made from the file's own path and write function, not from a Save As path;
        // when RecoveryCopies::write returns an empty text, the only trace is this warning with
        // the last error.
        if (RecoveryCopies::write(failure.file.path, failure.file.write).isEmpty()) {
            qWarning("Tavelo could not save the file %s, nor a copy of it anywhere: %s", qPrintable(failure.file.path),
                     qPrintable(failure.error));
        }
    }
}
