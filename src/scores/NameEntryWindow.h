#pragma once

#include <QWidget>

class QLineEdit;
class QPushButton;

// The "Congratulations!" window: asks a player whose finished test reached the top ten for a name. Not
// modal: the game stays usable while it waits. Enter hides it rather than closing it, so the next
// qualifying test shows it again holding the name last entered.
class NameEntryWindow : public QWidget
{
    Q_OBJECT

public:
    // Starts with the name last entered in this run.
    explicit NameEntryWindow(const QString& lastName, QWidget* parent = nullptr);
    ~NameEntryWindow() override;

    // The score that is entered with the player's name.
    void setScore(int points);
    int score() const { return m_points; }
    // The name in the field.
    QString name() const;

signals:
    // The player pressed Enter: the score is to be entered under the name.
    void nameEntered(const QString& name, int points);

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
