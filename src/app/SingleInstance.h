#pragma once

#include <QLockFile>
#include <QObject>

class QSocketNotifier;

// Tavelo runs once per player: two copies would each write their own stale table, sound setting and
// high scores over what the other saved. The copy that runs holds a lock in the preferences folder and
// listens for later launches; a later launch finds the lock held, asks the running copy to come to the
// front and ends without touching the player's files. The copy starts listening once its window is up,
// a moment after it took the lock: a launch in between waits for it. A copy that is ending no longer
// listens: a launch then waits for its lock, which goes once its files are saved.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the one to run. A lock left by a copy that crashed or was killed is taken
    // over; a folder where no lock can be made at all does not stop the player from playing. The copy
    // does not listen yet.
    bool claim();

    // Asks the copy that holds the lock to come to the front; false when it could not be reached.
    bool handOver();

    // Whether a copy running on this computer holds the lock: one that is ending holds it until its files
    // are saved. A lock left behind (by a copy on another computer sharing the folder, or one that ended
    // without removing it) or something else in its place is held by no one.
    bool heldByRunningCopy() const;

    // The player chose to start although the lock could not be claimed: a lock that no running copy holds
    // is removed and claimed, where the player's rights allow; otherwise this copy runs without it. Either
    // way it runs as if it had claimed the lock.
    void takeOver();

    // The copy that runs starts hearing later launches, unless it is ending already.
    void listen();
    bool isListening() const { return m_listener >= 0; }

    // The copy is ending: a later launch is not handed over to it, but waits for the lock instead.
    void stopListening();
    // The player chose to keep playing after all: later launches are handed over again.
    void resumeListening();

    QString lockPath() const { return m_lock.fileName(); }

    // Where the two copies meet: one name per preferences folder, and so per player. A name that is not a path
    // stands for a local socket of that name in the temporary folder.
    QString serverName() const { return m_serverName; }

signals:
    // A later launch asked this copy to come forward. The token, when the desktop gave the launch one, is
    // what lets a window take the focus on Wayland.
    void launchedAgain(const QString& activationToken);

private:
    void acceptLaunches();

    QLockFile m_lock;
    QString m_serverName;
    // The copy listens on a local (Unix domain) socket of its own making: Qt's local server would bring Qt
    // Network and its libraries into every start for this one socket.
    int m_listener = -1;
    QSocketNotifier* m_listening = nullptr;
    bool m_ending = false;
};
