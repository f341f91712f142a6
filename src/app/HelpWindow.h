#pragma once

#include <QMainWindow>

class QPlainTextEdit;

// The help window: the program's help text in an editable text area. What the player types there is
// printed by Print Help while the window is open, but it is never saved; a new window starts with the
// help text again.
class HelpWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    QPlainTextEdit* textArea() const { return m_textArea; }

    // The help text as the program ships it.
    static QString helpText();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_textArea = nullptr;
};
