#pragma once

#include "quiz/QuestionDraw.h"

#include <QMainWindow>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The main window: the quiz itself. It is the only window visible after start-up, and closing it ends
// the program after the settings and the vocabulary have been saved.
class Window1 : public QMainWindow
{
    Q_OBJECT

public:
    explicit Window1(QWidget* parent = nullptr);
    ~Window1() override;

    void Event_Open();

    void Enter_Action();
    void Quit_Action();
    void StartTest_Action();
    void ComboBox1_TextChanged();
    void Timer1_Action();
    void NextQuestion_Action();
    void Timer2_Action();
    void Timer3_Action();
    void Support_Action();
    void AddMenuHandlers();
    bool _FilePrintHelp_Action();

    void Initialize();
    void getPlist();
    bool savePlist();
    void CheckScore();
    void HandleChoices();
    void Setup();

    // Lets a test replay a run of questions.
    void seedRandom(unsigned seed) { m_random.seed(seed); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void stopTimers();
    void showPoints();
    void hideTestOver();

    QuestionDraw::Random m_random;
    bool m_closing = false;
    QLineEdit* m_chosenWord = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_enter = nullptr;
    QLabel* m_nPoints = nullptr;
    QPushButton* m_startTest = nullptr;
    QLabel* m_banner = nullptr;
    QComboBox* m_comboBox1 = nullptr;
    QLabel* m_questionNo = nullptr;
    QTimer* m_timer1 = nullptr;
    QLabel* m_answer = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_nextQuestion = nullptr;
    QTimer* m_timer2 = nullptr;
    QTimer* m_timer3 = nullptr;
    QLabel* m_testOver = nullptr;
};
