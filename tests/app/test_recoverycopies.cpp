#include "TestSupport.h"

#include "app/RecoveryCopies.h"
#include "common/Preferences.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include <sys/resource.h>

using namespace TestSupport;

namespace {

// The file that could not be saved in its place, and what it held.
const QStringList savedLines{QStringLiteral("élève\tpupil"), QStringLiteral("kept at the end\t")};

// The notice of earlier copies in the data folder, for the rows that need one: longer than the copy.
QStringList earlierNotice()
{
    QStringList lines;
    for (int n = 1; n <= 30; ++n) {
        lines.append(QStringLiteral("/home/ada/.config/Tavelo/tavelomaintenance3.txt\t/home/ada/.local/share/Tavelo/"
                                    "tavelomaintenance3-recovered-202401%1.txt")
                         .arg(n, 2, 10, QLatin1Char('0')));
    }
    return lines;
}

// A full disk, as a write sees it: no regular file may grow past the limit while this is held, and a write
// that would is refused with an error (EFBIG) instead of ending the process with SIGXFSZ.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &m_old) != 0) {
            qFatal("cannot read the file-size limit: %s", std::strerror(errno));
        }
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
            qFatal("cannot set a file-size limit of %llu bytes: %s", static_cast<unsigned long long>(bytes),
                   std::strerror(errno));
        }
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old = {};
    void (*m_oldHandler)(int) = SIG_DFL;
};

// The warnings written while this is held, passed on to stderr as well.
class CaughtWarnings
{
public:
    CaughtWarnings()
    {
        s_caught.clear();
        s_previous = qInstallMessageHandler(&CaughtWarnings::handle);
    }
    ~CaughtWarnings() { qInstallMessageHandler(s_previous); }
    CaughtWarnings(const CaughtWarnings&) = delete;
    CaughtWarnings& operator=(const CaughtWarnings&) = delete;

    const QStringList& lines() const { return s_caught; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg) {
            s_caught.append(message);
        }
        if (s_previous != nullptr) {
            s_previous(type, context, message);
        }
    }

    static inline QStringList s_caught;
    static inline QtMessageHandler s_previous = nullptr;
};

// Every name in a folder, hidden ones too, or "<no folder>" when it is not one.
QStringList entriesOf(const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        return {QStringLiteral("<no folder>")};
    }
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// A file that cannot be saved in its place as the program ends goes to a recovery copy in the first folder
// that takes it, and a notice there tells the next start of it. A folder takes it only when the copy and its
// notice were both written; whatever a failed attempt wrote is taken back and the next folder is tried, and
// when none takes it, nothing is left pointing at a copy that is not there and stderr says so.
class TestRecoveryCopies : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyGoesToTheFirstFolderThatTakesIt_data();
    void copyGoesToTheFirstFolderThatTakesIt();

private:
    QString dataFolder() const { return RecoveryCopies::folders().value(0); }
    QString temporaryFolder() const { return RecoveryCopies::folders().value(1); }
    QString noticeIn(const QString& folder) const { return folder + QStringLiteral("/recovered.txt"); }
    void putInTheWay(const QString& obstacle);
    RecoveryCopies::Writer writerThat(const QString& kind) const;

    std::unique_ptr<PreferencesFolder> m_prefs;
    QByteArray m_temporary;
};

void TestRecoveryCopies::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    // The temporary folder, where copies go when the data folder will not take them, is the test's own too.
    m_temporary = qgetenv("TMPDIR");
    const QString temporary = m_prefs->top() + QStringLiteral("/tmp");
    QVERIFY(QDir().mkpath(temporary));
    qputenv("TMPDIR", temporary.toUtf8());
    QVERIFY(QDir().mkpath(m_prefs->folder()));
    QCOMPARE(RecoveryCopies::folders(),
             QStringList({m_prefs->dataFolder(), temporary + QStringLiteral("/") + Preferences::folderId()}));
}

void TestRecoveryCopies::cleanup()
{
    m_temporary.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_temporary);
    m_prefs.reset();
}

// Makes the data folder (or, for the rows that say so, every folder) refuse the copy or its notice.
void TestRecoveryCopies::putInTheWay(const QString& obstacle)
{
    const QString dataHome = QFileInfo(dataFolder()).path();
    if (obstacle == QLatin1String("none")) {
        return;
    }
    if (obstacle == QLatin1String("data_folder_is_a_file")) {
        QVERIFY(QDir().mkpath(dataHome));
        writeFile(dataFolder(), "a file where the data folder should be");
    } else if (obstacle == QLatin1String("data_home_is_a_file")) {
        writeFile(dataHome, "a file where the folder of every program's data should be");
    } else if (obstacle == QLatin1String("every_folder_is_a_file")) {
        QVERIFY(QDir().mkpath(dataHome));
        writeFile(dataFolder(), "a file where the data folder should be");
        writeFile(temporaryFolder(), "a file where the temporary folder should be");
    } else if (obstacle == QLatin1String("notice_is_a_folder")) {
        makeUnreadable(QStringLiteral("folder"), noticeIn(dataFolder()));
    } else if (obstacle == QLatin1String("notice_is_not_text")) {
        QVERIFY(QDir().mkpath(dataFolder()));
        makeUnreadable(QStringLiteral("binary"), noticeIn(dataFolder()));
    } else if (obstacle == QLatin1String("notice_past_the_file_size_limit")) {
        QVERIFY(QDir().mkpath(dataFolder()));
        QCOMPARE(RecordFile::saveFile(noticeIn(dataFolder()), earlierNotice()), QString());
    } else {
        QFAIL(qPrintable(QStringLiteral("no such obstacle: ") + obstacle));
    }
}

// "saves" writes the file as the program does; the others fail as a writer can: giving up part way after
// writing some of it ("breaks_off_…"), or reporting success without having written anything
// ("writes_nothing_…"), in the data folder alone or everywhere.
RecoveryCopies::Writer TestRecoveryCopies::writerThat(const QString& kind) const
{
    const QString data = dataFolder() + QStringLiteral("/");
    return [kind, data](const QString& path) -> QString {
        const bool here = kind.endsWith(QLatin1String("_everywhere")) || path.startsWith(data);
        if (kind.startsWith(QLatin1String("breaks_off")) && here) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly)) {
                return file.errorString();
            }
            file.write(RecordFile::encode(savedLines).left(7));
            return QStringLiteral("No space left on device");
        }
        if (kind.startsWith(QLatin1String("writes_nothing")) && here) {
            return QString();
        }
        return RecordFile::saveFile(path, savedLines);
    };
}

void TestRecoveryCopies::copyGoesToTheFirstFolderThatTakesIt_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::addColumn<QString>("writer");
    QTest::addColumn<qulonglong>("fileSizeLimit"); // 0: none
    QTest::addColumn<int>("copyIn");               // the folder that takes the copy, or -1 for none

    const qulonglong copyBytes = static_cast<qulonglong>(RecordFile::encode(savedLines).size());
    const qulonglong noticeBytes = static_cast<qulonglong>(RecordFile::encode(earlierNotice()).size());
    // Room for the copy and a notice of it alone, not for a notice of thirty earlier copies.
    const qulonglong roomForOneNotice = 1024;
    QVERIFY(copyBytes < roomForOneNotice && roomForOneNotice * 2 < noticeBytes);

    QTest::addRow("data_folder_takes_it") << "none"
                                          << "saves" << 0ULL << 0;

    // The data folder fails; the copy goes to the temporary folder and nothing is noted in the data folder.
    QTest::addRow("data_folder_is_a_file") << "data_folder_is_a_file"
                                           << "saves" << 0ULL << 1;
    QTest::addRow("data_home_is_a_file") << "data_home_is_a_file"
                                         << "saves" << 0ULL << 1;
    QTest::addRow("notice_cannot_be_replaced") << "notice_is_a_folder"
                                               << "saves" << 0ULL << 1;
    QTest::addRow("notice_of_earlier_copies_unreadable") << "notice_is_not_text"
                                                         << "saves" << 0ULL << 1;
    // A full disk: the copy is written, the notice of earlier copies it would join is not.
    QTest::addRow("data_folder_full_for_the_notice") << "notice_past_the_file_size_limit"
                                                     << "saves" << roomForOneNotice << 1;
    QTest::addRow("writer_breaks_off_in_the_data_folder") << "none"
                                                          << "breaks_off_in_the_data_folder" << 0ULL << 1;
    QTest::addRow("writer_writes_nothing_in_the_data_folder") << "none"
                                                              << "writes_nothing_in_the_data_folder" << 0ULL << 1;

    // No folder takes it: no copy, no notice, and stderr says so.
    QTest::addRow("every_folder_is_a_file") << "every_folder_is_a_file"
                                            << "saves" << 0ULL << -1;
    QTest::addRow("disk_full_everywhere") << "none"
                                          << "saves" << (copyBytes / 2) << -1;
    QTest::addRow("writer_breaks_off_everywhere") << "none"
                                                  << "breaks_off_everywhere" << 0ULL << -1;
    QTest::addRow("writer_writes_nothing_everywhere") << "none"
                                                      << "writes_nothing_everywhere" << 0ULL << -1;
    QTest::addRow("data_folder_is_a_file_and_the_writer_breaks_off") << "data_folder_is_a_file"
                                                                     << "breaks_off_everywhere" << 0ULL << -1;
}

void TestRecoveryCopies::copyGoesToTheFirstFolderThatTakesIt()
{
    QFETCH(QString, obstacle);
    QFETCH(QString, writer);
    QFETCH(qulonglong, fileSizeLimit);
    QFETCH(int, copyIn);

    putInTheWay(obstacle);
    if (QTest::currentTestFailed()) {
        return;
    }
    const QStringList folders = RecoveryCopies::folders();
    QStringList entriesBefore;
    QStringList noticesBefore;
    for (const QString& folder : folders) {
        entriesBefore.append(entriesOf(folder).join(u'|'));
        noticesBefore.append(fileState(noticeIn(folder)));
    }
    const QString original = m_prefs->path(Preferences::vocabularyFile);

    QString copy;
    QStringList warnings;
    {
        CaughtWarnings caught;
        std::unique_ptr<FileSizeLimit> limit;
        if (fileSizeLimit > 0) {
            limit = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(fileSizeLimit));
        }
        copy = RecoveryCopies::write(original, writerThat(writer));
        warnings = caught.lines();
    }

    if (copyIn < 0) {
        QCOMPARE(copy, QString());
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith(
                     QStringLiteral("Tavelo could not write a recovery copy of \"%1\"").arg(original)),
                 qPrintable(warnings.first()));
        // Why each folder did not take it.
        for (const QString& folder : folders) {
            QVERIFY2(warnings.first().contains(QStringLiteral("\"") + folder), qPrintable(warnings.first()));
        }
    } else {
        QCOMPARE(warnings, QStringList());
        QCOMPARE(QFileInfo(copy).path(), folders.at(copyIn));
        QVERIFY2(QFileInfo(copy).fileName().startsWith(QStringLiteral("tavelomaintenance3-recovered-")),
                 qPrintable(copy));
        QCOMPARE(fileBytes(copy), RecordFile::encode(savedLines));
        QCOMPARE(fileBytes(noticeIn(folders.at(copyIn))),
                 RecordFile::encode(QStringList{original + QStringLiteral("\t") + copy}));
    }
    // Every other folder is as it was: no copy or piece of one, no notice, no file of a save left behind.
    for (int n = 0; n < folders.size(); ++n) {
        if (n == copyIn) {
            QStringList expected = entriesBefore.at(n) == QLatin1String("<no folder>")
                                       ? QStringList()
                                       : entriesBefore.at(n).split(u'|', Qt::SkipEmptyParts);
            expected << QFileInfo(copy).fileName() << QStringLiteral("recovered.txt");
            expected.removeDuplicates();
            expected.sort();
            QCOMPARE(entriesOf(folders.at(n)), expected);
            continue;
        }
        const QStringList entries = entriesOf(folders.at(n));
        QVERIFY2(entries.join(u'|') == entriesBefore.at(n)
                     // An attempt may have made the folder before failing, and leaves it empty.
                     || (entriesBefore.at(n) == QLatin1String("<no folder>") && entries.isEmpty()),
                 qPrintable(folders.at(n) + QStringLiteral(" holds ") + entries.join(QStringLiteral(", "))));
        QCOMPARE(fileState(noticeIn(folders.at(n))), noticesBefore.at(n));
    }
}

QTEST_GUILESS_MAIN(TestRecoveryCopies)
#include "test_recoverycopies.moc"
