#pragma once

#include <QWidget>

class QLabel;

// Shows the running version and is the doorway to the update check. It goes away as soon as a check
// starts and does not come back afterwards; "Check Now" opens it anew.
class VersionWindow : public QWidget
{
    Q_OBJECT

public:
    explicit VersionWindow(QWidget* parent = nullptr);

signals:
    // Check for Updates was pressed: the check is to start and take this window's place.
    void checkRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_version = nullptr;
};
