#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// Asks a player whose finished test reached the top ten for a name, then enters the name and score in
// the table of the High Scores window. Not modal: the game stays usable while it waits. Enter hides it
// rather than closing it, so the next qualifying test shows it again holding the name last entered.
class NameEntryDialog : public QWidget
{
    Q_OBJECT

public:
    explicit NameEntryDialog(QWidget* parent = nullptr);
    ~NameEntryDialog() override;

    // Fills the name field with the name last entered in this run.
    void initialize();
    // The score the dialog enters with the player's name.
    void setScore(int points);
    void sortScores();

    // The name last entered in this run, which a new dialog starts with.
    static QString lastName();
    static void setLastName(const QString& name);

signals:
    // The entry is made; the main window takes down its end-of-test banner.
    void nameEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void makeEnterTheDefault();
    void enterName();

    void buildControls();

    QLineEdit* m_nameField = nullptr;
    QPushButton* m_enter = nullptr;
    QString m_shownName; // the field's text as last reported
    int m_points = 0;
};
