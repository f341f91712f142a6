#pragma once

#include <QLockFile>
#include <QObject>

class QLocalServer;

// Tavelo runs once per player: two copies would each write their own stale table, sound setting and
// high scores over what the other saved. The copy that runs holds a lock in the preferences folder and
// listens for later launches; a later launch finds the lock held, asks the running copy to come to the
// front and ends without touching the player's files.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the one to run. A lock left by a copy that crashed or was killed is taken
    // over; a folder where no lock can be made at all does not stop the player from playing.
    bool claim();

    // Asks the copy that holds the lock to come to the front; false when it could not be reached.
    bool handOver();

    // The copy is ending: a later launch is not handed over to it, but waits for the lock instead.
    void stopListening();

    // Where the two copies meet: one name per preferences folder, and so per player.
    QString serverName() const { return m_serverName; }

signals:
    // A later launch asked this copy to come forward. The token, when the desktop gave the launch one, is
    // what lets a window take the focus on Wayland.
    void launchedAgain(const QString& activationToken);

private:
    void listen();
    void readHandOver();

    QLockFile m_lock;
    QString m_serverName;
    QLocalServer* m_server = nullptr;
};
