#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// Asks a player whose finished test reached the top ten for a name, then enters the name and score in
// the table of the High Scores window. Not modal: the game stays usable while it waits. Enter hides it
// rather than closing it, so the next qualifying test shows it again holding the name last entered.
class Congratulations : public QWidget
{
    Q_OBJECT

public:
    explicit Congratulations(QWidget* parent = nullptr);
    ~Congratulations() override;

    void Event_Open();
    void sortScores();

signals:
    // The entry is made; the main window takes down its end-of-test banner.
    void nameEntered();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void NameField_TextChange();
    void Enter_Action();

    void buildControls();

    QLineEdit* m_nameField = nullptr;
    QPushButton* m_enter = nullptr;
    QString m_shownName; // the field's text as last reported
};
