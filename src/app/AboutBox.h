#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

// Shows the product, the running version and the credits, and hands the author's mail address and the
// maker's web site to the system. Its buttons leave it open; only its close box ends it.
class AboutBox : public QWidget
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

    static QUrl authorMailUrl();

private:
    void StaticText4_Open();
    void PushButton1_Action();
    void PushButton2_Action();

    QLabel* m_staticText4 = nullptr;
};
