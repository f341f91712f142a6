#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "common/FileNotices.h"

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace TestSupport {

// Runs the answer on the next modal window of kind T that comes up (other modal windows are passed
// over); queue it before the call that blocks. The returned flag tells whether it was seen at all.
template <class T = QWidget, class Answer>
std::shared_ptr<bool> whenModal(Answer answer, int timeoutMs = 5000)
{
    auto seen = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("modal-answer"));
    auto waited = std::make_shared<int>(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, seen, waited, timeoutMs] {
        *waited += 10;
        T* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) {
            if (*waited > timeoutMs) {
                timer->stop();
                timer->deleteLater();
            }
            return;
        }
        timer->stop();
        timer->deleteLater();
        *seen = true;
        answer(modal);
    });
    timer->start();
    return seen;
}

// Drops answers queued by a test that never needed them, so they cannot answer the next test's boxes.
inline void cancelPendingAnswers()
{
    if (qApp == nullptr) {
        return;
    }
    const auto timers = qApp->findChildren<QTimer*>(QStringLiteral("modal-answer"), Qt::FindDirectChildrenOnly);
    for (QTimer* timer : timers) {
        timer->stop();
        delete timer;
    }
}

// Presses the named standard button of the next message box, remembering its text.
inline std::shared_ptr<bool> answerMessageBox(QMessageBox::StandardButton button, QString* text = nullptr,
                                              QMessageBox::StandardButton* defaultButton = nullptr,
                                              QString* informativeText = nullptr)
{
    return whenModal([=](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box != nullptr,
                 qPrintable(QStringLiteral("expected a message box, found ") + modal->metaObject()->className()));
        if (text) {
            *text = box->text();
        }
        if (defaultButton) {
            *defaultButton = box->standardButton(box->defaultButton());
        }
        if (informativeText) {
            *informativeText = box->informativeText();
        }
        box->button(button)->click();
    });
}

// Chooses a file in the next file dialog, or cancels it when path is empty.
inline std::shared_ptr<bool> answerFileDialog(const QString& path, QString* title = nullptr, QString* folder = nullptr)
{
    return whenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog != nullptr,
                 qPrintable(QStringLiteral("expected a file dialog, found ") + modal->metaObject()->className()));
        if (title) {
            *title = dialog->windowTitle();
        }
        if (folder) {
            *folder = dialog->directory().absolutePath();
        }
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        // selectFile() leaves the name field alone while it has the focus, so type into it instead.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY2(name != nullptr, "the file dialog has no name field");
        name->setText(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

template <class T>
T* child(QWidget* window, const char* name)
{
    T* widget = window->findChild<T*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        qFatal("no control named %s of the expected kind", name);
    }
    return widget;
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write test fixture %s", qPrintable(path));
    }
}

// What stands at path, told without opening anything that is not an ordinary file (opening a pipe would
// wait for a writer): for a file, its size and its first bytes.
inline QString fileState(const QString& path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        return QStringLiteral("<missing>");
    }
    if (S_ISFIFO(status.st_mode)) {
        return QStringLiteral("<pipe>");
    }
    if (S_ISDIR(status.st_mode)) {
        return QStringLiteral("<folder>");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("<unopenable>");
    }
    return QString::number(status.st_size) + u' ' + QString::fromLatin1(file.read(1 << 16).toHex());
}

// Named pipe: opening it for reading waits until something writes to it.
inline void makePipe(const QString& path)
{
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
        qFatal("cannot make the pipe %s", qPrintable(path));
    }
}

// Puts something Tavelo cannot read where a file belongs: a named pipe ("pipe"), bytes that are not text
// ("binary", binaryBytes), or a folder ("folder"); "missing" leaves nothing there.
inline void makeUnreadable(const QString& kind, const QString& path,
                           const QByteArray& binaryBytes = QByteArray("PK\x03\x04\x14\0\0\0\x08\0word\tmot\n", 20))
{
    if (kind == QLatin1String("pipe")) {
        makePipe(path);
    } else if (kind == QLatin1String("binary")) {
        writeFile(path, binaryBytes);
    } else if (kind == QLatin1String("folder")) {
        if (!QDir().mkpath(path)) {
            qFatal("cannot make the folder %s", qPrintable(path));
        }
    } else if (kind != QLatin1String("missing")) {
        qFatal("no such kind of file: %s", qPrintable(kind));
    }
}

// The rows of a table of unreadable files, one per kind that makeUnreadable makes, in a column "kind";
// "missing" too when asked.
inline void addUnreadableKinds(bool missingToo = false)
{
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"missing", "pipe", "binary", "folder"}) {
        if (missingToo || QLatin1String(kind) != QLatin1String("missing")) {
            QTest::newRow(kind) << QString::fromLatin1(kind);
        }
    }
}

// A file of the given size that takes no time and no disk to make.
inline void makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size)) {
        qFatal("cannot make the sparse file %s", qPrintable(path));
    }
}

// What a screen reader calls the control.
inline QString accessibleName(QWidget* widget)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
}

// A vocabulary file whose rows are easy to check: "word7" means "mot7".
inline QByteArray numberedVocabulary(int rows)
{
    QByteArray bytes;
    for (int i = 0; i < rows; ++i) {
        bytes += QStringLiteral("word%1\tmot%1\n").arg(i).toUtf8();
    }
    return bytes;
}

// A file's bytes in UTF-16 after a byte-order mark.
inline QByteArray utf16WithMark(const QString& text, bool littleEndian)
{
    QStringEncoder encoder(littleEndian ? QStringEncoder::Utf16LE : QStringEncoder::Utf16BE);
    return QByteArray(littleEndian ? "\xFF\xFE" : "\xFE\xFF") + QByteArray(encoder.encode(text));
}

// Notices that the player would have been shown, collected instead, one line each ("cannot read: path").
class CollectedNotices : public FileNotices
{
public:
    void cannotRead(const QString& path, const QString&) override { told(QStringLiteral("cannot read"), path); }
    void cannotWrite(const QString& path, const QString&) override { told(QStringLiteral("cannot write"), path); }
    void cannotReadKept(const QString& path, const QString&) override { told(QStringLiteral("cannot read"), path); }
    void notSavedOverUnread(const QString& path, const QString&) override { told(QStringLiteral("not saved"), path); }
    // "converted from Windows-1252: path" for a whole file, "converted 2 lines from Windows-1252: path"
    // when only some lines were.
    void converted(const QString& path, const TextDecoding::Conversion& conversion) override
    {
        QString what = QStringLiteral("converted ");
        if (!conversion.wholeFile) {
            what += QStringLiteral("%1 line%2 ").arg(conversion.lines).arg(conversion.lines == 1 ? "" : "s");
        }
        told(what + QStringLiteral("from ") + TextDecoding::name(conversion.from), path);
    }

    QStringList lines;

private:
    void told(const QString& what, const QString& path) { lines.append(what + QStringLiteral(": ") + path); }
};

// A fresh, empty preferences folder for one test; the program finds it through XDG_CONFIG_HOME. The data
// folder, where recovery copies go, is a fresh one beside it (XDG_DATA_HOME).
class PreferencesFolder
{
public:
    PreferencesFolder()
    {
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    }
    QString path(const char* file) const { return m_dir.filePath(QStringLiteral("Tavelo/") + QLatin1String(file)); }
    QString folder() const { return m_dir.filePath(QStringLiteral("Tavelo")); }
    QString dataFolder() const { return m_dir.filePath(QStringLiteral("data/Tavelo")); }
    QString top() const { return m_dir.path(); }
    void write(const char* file, const QByteArray& bytes) const
    {
        QDir().mkpath(folder());
        writeFile(path(file), bytes);
    }

private:
    QTemporaryDir m_dir;
};

// A fresh, empty home folder for one test (HOME), where a test makes the player's Documents folder or
// leaves it out.
class HomeFolder
{
public:
    HomeFolder()
        : m_saved(qgetenv("HOME"))
    {
        qputenv("HOME", m_dir.path().toUtf8());
    }
    ~HomeFolder() { qputenv("HOME", m_saved); }
    HomeFolder(const HomeFolder&) = delete;
    HomeFolder& operator=(const HomeFolder&) = delete;

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// Where the next file dialog opened and what its name field held then; the dialog is cancelled.
struct FileDialogStart
{
    QString folder;
    QString name;
};

inline std::shared_ptr<bool> noteFileDialogStart(FileDialogStart* start)
{
    return whenModal<QFileDialog>([start](QFileDialog* dialog) {
        start->folder = dialog->directory().absolutePath();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        start->name = name != nullptr ? name->text() : QStringLiteral("<no name field>");
        dialog->reject();
    });
}

// While it lives, the system finds no program to open an address with: the PATH is an empty folder and no
// browser is named in the environment, so an address that no handler of the test takes is not opened, as
// on a machine without a web browser or mail program (the offscreen platform opens none anyway).
class NoSystemOpener
{
public:
    NoSystemOpener()
    {
        for (const char* name : {"PATH", "BROWSER", "DEFAULT_BROWSER"}) {
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        qputenv("PATH", m_emptyFolder.path().toLocal8Bit());
    }
    ~NoSystemOpener()
    {
        for (const Saved& saved : m_saved) {
            if (saved.set) {
                qputenv(saved.name, saved.value);
            } else {
                qunsetenv(saved.name);
            }
        }
    }
    NoSystemOpener(const NoSystemOpener&) = delete;
    NoSystemOpener& operator=(const NoSystemOpener&) = delete;

private:
    struct Saved
    {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir m_emptyFolder;
    QList<Saved> m_saved;
};

} // namespace TestSupport
