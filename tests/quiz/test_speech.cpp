/*
 * Checks the speech feature of the quiz by putting a recording engine in place of the system's.
 * Each test hands Speech, the app parts or the running app a SpeechEngines pair. The pair's
 * factory counts how many engines are made, and its engine appends "locale voice: text" to a
 * shared EngineLog. The test reads that log under its mutex while the speech thread writes it, so
 * checks on what was said wait with QTRY_ instead of comparing at once. Alongside speech, the
 * tests cover the SayEachNewWord line of the learner file and when quitting writes it.
 */
#include "AppParts.h"
#include "TestSupport.h"
#include "app/RunningApp.h"

#include "app/QuitSaver.h"
#include "common/Preferences.h"
#include "common/Settings.h"
#include "quiz/MainWindow.h"
#include "quiz/ReviewWindow.h"
#include "quiz/Speech.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMutex>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

using namespace TestSupport;

namespace {

// What the engine in the place of the system's was made to offer, and what it was asked. It is made, asked
// and deleted in the speech thread, and read by the test in its own.
struct EngineLog
{
    // What the engine offers.
    bool works = true;
    // Offered in this order; frenchEngine lists France last, so rows that expect fr_FR cannot be
    // passing on list order alone.
    QList<QLocale> locales;
    // Voices of every language; RecordingEngine::voices filters them by the locale last set, so
    // what is offered changes with setLocale.
    QList<SpeechVoice> voices;

    // What it was asked.
    int made = 0;
    // Names of the last locale and voice set, overwritten on each call rather than kept as a
    // history.
    QString locale;
    QString voice;
    // Appended by say in call order, built from the voice set and not the locale set; voice Paris
    // of fr_FR saying bonjour gives "fr_FR Paris: bonjour".
    QStringList said; // "locale voice: text"

    // Guards made, locale, voice and said, which the speech thread writes and the test reads;
    // mutable so the const readers below can lock it.
    mutable QMutex mutex;

    // Read under the lock, so the test never sees the count while the factory is bumping it.
    int madeCount() const
    {
        const QMutexLocker lock(&mutex);
        return made;
    }
    // Returns a copy taken under the lock, so the test can compare it while say keeps appending.
    QStringList saidLines() const
    {
        const QMutexLocker lock(&mutex);
        return said;
    }
};

// Stands in for the system's engine: it offers what the shared log holds and records every
// setLocale, setVoice and say there. It keeps its own locale and voice as members, so voices and
// say use what this engine was told, while the log only notes the names.
class RecordingEngine : public SpeechEngine
{
public:
    explicit RecordingEngine(std::shared_ptr<EngineLog> log)
        : m_log(std::move(log))
    {
    }

    // works and locales are read without the lock; the tests set them before handing the log to
    // the parts or the app.
    bool works() const override { return m_log->works; }
    QList<QLocale> locales() const override { return m_log->locales; }
    void setLocale(const QLocale& locale) override
    {
        m_locale = locale;
        const QMutexLocker lock(&m_log->mutex);
        m_log->locale = locale.name();
    }
    // As Qt's engines do, the voices of the locale set.
    QList<SpeechVoice> voices() const override
    {
        // Matches on language alone: after setLocale(france), frenchEngine's Quebec, Brussels and
        // Paris all come back and only English is dropped. Picking the country's own voice is left
        // to the caller.
        QList<SpeechVoice> voices;
        for (const SpeechVoice& voice : m_log->voices) {
            if (voice.locale.language() == m_locale.language()) {
                voices.append(voice);
            }
        }
        return voices;
    }
    void setVoice(const SpeechVoice& voice) override
    {
        m_voice = voice;
        const QMutexLocker lock(&m_log->mutex);
        m_log->voice = voice.name;
    }
    void say(const QString& text) override
    {
        const QMutexLocker lock(&m_log->mutex);
        // The line takes the locale of the voice, not the locale set, so a voice from another
        // country shows up in the text.
        m_log->said.append(QStringLiteral("%1 %2: %3").arg(m_voice.locale.name(), m_voice.name, text));
    }

private:
    std::shared_ptr<EngineLog> m_log;
    // C until setLocale is called, so voices() before then matches none of the French voices.
    QLocale m_locale = QLocale::c();
    SpeechVoice m_voice;
};

// Locales named by place; switzerland only feeds the chooseLocale rows, no engine here offers it.
const QLocale france(QLocale::French, QLocale::France);
const QLocale canada(QLocale::French, QLocale::Canada);
const QLocale belgium(QLocale::French, QLocale::Belgium);
const QLocale switzerland(QLocale::French, QLocale::Switzerland);
const QLocale britain(QLocale::English, QLocale::UnitedKingdom);
const QLocale germany(QLocale::German, QLocale::Germany);

// An engine that speaks French of France, Canada and Belgium, and English.
std::shared_ptr<EngineLog> frenchEngine()
{
    // A fresh log for each call, so every test counts its own engines; tests change locales,
    // voices or works before handing it on.
    auto log = std::make_shared<EngineLog>();
    log->locales = {britain, canada, belgium, france};
    log->voices = {{"English", britain}, {"Quebec", canada}, {"Brussels", belgium}, {"Paris", france}};
    return log;
}

// The first callback answers whether an engine is installed, the second makes one. Only the maker
// counts, so asking whether one is installed makes nothing, which startingUpMakesNoEngine relies
// on.
SpeechEngines recordingEngines(const std::shared_ptr<EngineLog>& log, bool installed = true)
{
    return {[installed] { return installed; },
            [log]() -> std::unique_ptr<SpeechEngine> {
                {
                    // The lock is scoped to the count in its own block and released before the
                    // engine is built.
                    const QMutexLocker lock(&log->mutex);
                    ++log->made;
                }
                // Each engine shares the log, so what it recorded stays readable after the speech
                // thread deletes the engine.
                return std::make_unique<RecordingEngine>(log);
            }};
}

} // namespace

// Speech through an engine that notes what it is asked: what is said, when, in which locale and voice, and
// what the player sees when there is no speech.
class TestSpeech : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Each _data slot fills the rows that QTest runs its namesake once for, each row read back
    // with QFETCH.
    void frenchLocaleIsChosen_data();
    void frenchLocaleIsChosen();
    void frenchVoiceIsChosen_data();
    void frenchVoiceIsChosen();
    void engineSaysInTheLocaleChosen_data();
    void engineSaysInTheLocaleChosen();
    void sayItButtonSaysTheWordOnScreen();
    void sayItButtonSitsBesideTheWordAndIsReachedNext();
    void sayEachNewWordFollowsTheSound_data();
    void sayEachNewWordFollowsTheSound();
    void sayItSpeaksWithSoundOff();
    void menuItemsSayAndSet();
    void withoutSpeechTheSayControlsAreDisabled_data();
    void withoutSpeechTheSayControlsAreDisabled();
    void learnerFileRoundTrip_data();
    void learnerFileRoundTrip();
    void unreadableLearnerFileIsKept_data();
    void unreadableLearnerFileIsKept();
    void quitWritesTheLearnerFileOnlyWhenChanged_data();
    void quitWritesTheLearnerFileOnlyWhenChanged();
    void startingUpMakesNoEngine();
    void reviewSaysTheMissedWords_data();
    void reviewSaysTheMissedWords();

private:
    // Builds the parts without the App, using this engine pair, and shows the main window; the
    // test fails if the window is never exposed.
    void openParts(const std::shared_ptr<EngineLog>& log, bool installed = true);
    // Starts the whole app through RunningApp with the same kind of engine pair; installed false
    // makes the first callback say no engine is there.
    void startApp(const std::shared_ptr<EngineLog>& log, bool installed = true);
    QString frenchWord(QWidget* window) { return child<QLineEdit>(window, "FrenchWord")->text(); }
    void answerRightAndGoOn(QWidget* window);

    // The application object of the checks that make the parts without the App.
    void ensureApplication();

    // Made fresh in init, so no preference file carries over from one test to the next.
    std::unique_ptr<PreferencesFolder> m_prefs;
    // Kept in the object because QApplication holds on to argc and argv for its whole lifetime.
    int m_argc = 1;
    // Twelve chars: the eleven of test_speech and the terminator.
    char m_name[12] = "test_speech";
    char* m_argv[2] = {m_name, nullptr};
    // Set only when ensureApplication had to make the application; reset in cleanup.
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<AppParts> m_parts;
    RunningApp m_app;
};

// QTEST_APPLESS_MAIN makes no application, so checks that build Speech or the parts directly make
// one here, unless one already exists.
void TestSpeech::ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }
}

void TestSpeech::init()
{
    m_prefs = std::make_unique<PreferencesFolder>();
    // Vocabulary whose French words answerRightAndGoOn turns into the right English answer by
    // replacing mot with word.
    m_prefs->write(Preferences::vocabularyFile, numberedVocabulary(40));
}

void TestSpeech::cleanup()
{
    // Pending answers are cancelled while the app still exists. Then ownership unwinds in reverse
    // of making: the running app, the parts, the application they used, and the preferences folder
    // last.
    cancelPendingAnswers();
    m_app.end();
    m_parts.reset();
    m_application.reset();
    m_prefs.reset();
}

void TestSpeech::openParts(const std::shared_ptr<EngineLog>& log, bool installed)
{
    ensureApplication();
    WindowSeams seams;
    seams.speech = recordingEngines(log, installed);
    m_parts = std::make_unique<AppParts>(std::move(seams));
    m_parts->open();
    // Showing and waiting for exposure lets the later checks on focus, geometry and key clicks act
    // on a real window.
    m_parts->windows().main()->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_parts->windows().main()));
}

void TestSpeech::startApp(const std::shared_ptr<EngineLog>& log, bool installed)
{
    WindowSeams seams;
    seams.speech = recordingEngines(log, installed);
    m_app.start(std::move(seams));
}

// Answers the question on screen right, and moves on at once.
void TestSpeech::answerRightAndGoOn(QWidget* window)
{
    auto* box = child<QComboBox>(window, "AnswerBox");
    // The right answer is the French word with mot replaced by word; a French word holding mot 3
    // would be answered word 3.
    box->setEditText(frenchWord(window).replace("mot", "word"));
    child<QPushButton>(window, "MyAnswer")->click();
    // Next is clicked straight after the answer, with no wait, so words handed to speech in quick
    // turn pile up, as sayEachNewWordFollowsTheSound counts.
    child<QPushButton>(window, "NextQuestion")->click();
}

void TestSpeech::frenchLocaleIsChosen_data()
{
    // The rows fix the preference: fr_FR wherever it stands, fr_CA when listed before fr_BE, fr_CH
    // when it is the only French, and none without French.
    QTest::addColumn<QList<QLocale>>("offered");
    QTest::addColumn<QString>("chosen"); // "none" when no locale is French

    QTest::addRow("france_alone") << QList<QLocale>{france} << "fr_FR";
    QTest::addRow("france_after_canada_and_belgium") << QList<QLocale>{canada, belgium, france} << "fr_FR";
    QTest::addRow("france_first") << QList<QLocale>{france, canada} << "fr_FR";
    QTest::addRow("canada_before_belgium") << QList<QLocale>{britain, canada, belgium} << "fr_CA";
    QTest::addRow("switzerland_alone") << QList<QLocale>{germany, switzerland} << "fr_CH";
    QTest::addRow("no_french") << QList<QLocale>{britain, germany} << "none";
    QTest::addRow("nothing") << QList<QLocale>{} << "none";
}

void TestSpeech::frenchLocaleIsChosen()
{
    QFETCH(QList<QLocale>, offered);
    QFETCH(QString, chosen);
    // An empty optional is compared as the word none.
    const std::optional<QLocale> locale = Speech::chooseLocale(offered);
    QCOMPARE(locale ? locale->name() : QStringLiteral("none"), chosen);
}

void TestSpeech::frenchVoiceIsChosen_data()
{
    // Each voice is written as name=locale and split apart in the test body.
    QTest::addColumn<QStringList>("voices"); // name=locale
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("chosen"); // "none" when no voice speaks French

    // The rows expect the voice of the locale itself, the first of two (Paris over Lyon); failing
    // that, the first French voice of another country (Quebec over Brussels); and none for
    // English, German or an empty list.
    QTest::addRow("the_locales_own") << QStringList{"Quebec=fr_CA", "Paris=fr_FR", "Lyon=fr_FR"} << france << "Paris";
    QTest::addRow("another_french_when_none_of_the_locale")
        << QStringList{"London=en_GB", "Quebec=fr_CA", "Brussels=fr_BE"} << france << "Quebec";
    QTest::addRow("no_french") << QStringList{"London=en_GB", "Berlin=de_DE"} << france << "none";
    QTest::addRow("nothing") << QStringList{} << france << "none";
}

void TestSpeech::frenchVoiceIsChosen()
{
    QFETCH(QStringList, voices);
    QFETCH(QLocale, locale);
    QFETCH(QString, chosen);
    QList<SpeechVoice> offered;
    for (const QString& voice : voices) {
        // Split on = into the voice name and a locale name that QLocale parses, such as fr_CA.
        const QStringList parts = voice.split('=');
        offered.append({parts[0], QLocale(parts[1])});
    }
    const std::optional<SpeechVoice> voice = Speech::chooseVoice(offered, locale);
    QCOMPARE(voice ? voice->name : QStringLiteral("none"), chosen);
}

void TestSpeech::engineSaysInTheLocaleChosen_data()
{
    QTest::addColumn<QList<QLocale>>("locales");
    QTest::addColumn<QString>("said");

    // Each expected line pairs the chosen locale with that country's voice from frenchEngine;
    // offering Britain, Canada and Belgium gives fr_CA with Quebec.
    QTest::addRow("france_among_others") << QList<QLocale>{britain, canada, belgium, france} << "fr_FR Paris: bonjour";
    QTest::addRow("canada_and_belgium") << QList<QLocale>{britain, canada, belgium} << "fr_CA Quebec: bonjour";
    QTest::addRow("belgium_alone") << QList<QLocale>{belgium} << "fr_BE Brussels: bonjour";
}

void TestSpeech::engineSaysInTheLocaleChosen()
{
    QFETCH(QList<QLocale>, locales);
    QFETCH(QString, said);
    ensureApplication();
    auto log = frenchEngine();
    log->locales = locales;
    // Settings with its own notice sink, handed to Speech; nothing here changes it.
    FileMessages notices;
    Settings settings(notices);
    Speech speech(settings, recordingEngines(log));
    // The spy is attached before anything is said, so the started signal cannot be missed.
    QSignalSpy started(&speech, &Speech::started);
    speech.setWordOnScreen(QStringLiteral("bonjour"));
    // Saying is what brings the engine up; QTRY_COMPARE waits for the speech thread to record the
    // line.
    speech.sayWordOnScreen();
    QTRY_COMPARE(log->saidLines(), QStringList{said});
    QCOMPARE(started.count(), 1);
    // The locale Speech reports matches the first word of the line, fr_FR for "fr_FR Paris:
    // bonjour".
    QCOMPARE(speech.locale().name(), said.section(' ', 0, 0));
    QCOMPARE(log->madeCount(), 1);
    QVERIFY(speech.available());
}

void TestSpeech::sayItButtonSaysTheWordOnScreen()
{
    auto log = frenchEngine();
    openParts(log);
    MainWindow* main = m_parts->windows().main();
    auto* sayIt = child<QPushButton>(main, "SayIt");
    QCOMPARE(sayIt->text(), QString("Say It"));
    QCOMPARE(sayIt->accessibleName(), QString("Say the French word"));
    // Before a test starts no word is on screen, so there is nothing to say.
    QVERIFY(!sayIt->isEnabled()); // no word yet
    child<QPushButton>(main, "StartTest")->click();
    QVERIFY(sayIt->isEnabled());
    const QString first = frenchWord(main);
    QVERIFY(!first.isEmpty());
    sayIt->click();
    QTRY_COMPARE(log->saidLines(), QStringList{"fr_FR Paris: " + first});
    answerRightAndGoOn(main);
    const QString second = frenchWord(main);
    QVERIFY(second != first);
    sayIt->click();
    // The braced list is in parentheses because its comma would otherwise split the QTRY_COMPARE
    // macro arguments.
    QTRY_COMPARE(log->saidLines(), (QStringList{"fr_FR Paris: " + first, "fr_FR Paris: " + second}));
    // The second word is said by the engine made for the first.
    QCOMPARE(log->madeCount(), 1);
    // Quit takes the word away, and Say It with it.
    child<QPushButton>(main, "Quit")->click();
    QVERIFY(!sayIt->isEnabled());
    QCOMPARE(m_parts->speech().wordOnScreen(), QString());
}

void TestSpeech::sayItButtonSitsBesideTheWordAndIsReachedNext()
{
    openParts(frenchEngine());
    MainWindow* main = m_parts->windows().main();
    auto* sayIt = child<QPushButton>(main, "SayIt");
    auto* word = child<QLineEdit>(main, "FrenchWord");
    // Tab from the word lands on the button next.
    QCOMPARE(word->nextInFocusChain(), static_cast<QWidget*>(sayIt));
    QVERIFY(sayIt->focusPolicy() & Qt::TabFocus);
    // The exact rectangle is pinned, so moving the button fails here.
    QCOMPARE(sayIt->geometry(), QRect(440, 108, 70, 26));
    QVERIFY(sayIt->parentWidget()->rect().contains(sayIt->geometry()));
    // No other control, shown or shown later, shares its place.
    for (QWidget* other : sayIt->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != sayIt) {
            // The name of any overlapping control goes into the failure message.
            QVERIFY2(!other->geometry().intersects(sayIt->geometry()), qPrintable(other->objectName()));
        }
    }
}

void TestSpeech::sayEachNewWordFollowsTheSound_data()
{
    // Only the row with both on hands words over; every other row expects nothing handed over and
    // no engine made.
    QTest::addColumn<bool>("sayEachNewWord");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<bool>("said");

    QTest::addRow("each_on_sound_on") << true << true << true;
    QTest::addRow("each_on_sound_off") << true << false << false;
    QTest::addRow("each_off_sound_on") << false << true << false;
    QTest::addRow("each_off_sound_off") << false << false << false;
}

void TestSpeech::sayEachNewWordFollowsTheSound()
{
    QFETCH(bool, sayEachNewWord);
    QFETCH(bool, soundOn);
    QFETCH(bool, said);
    auto log = frenchEngine();
    openParts(log);
    m_parts->settings().setSayEachNewWord(sayEachNewWord);
    m_parts->settings().setSoundOn(soundOn);
    MainWindow* main = m_parts->windows().main();
    child<QPushButton>(main, "StartTest")->click();
    // The first word counts too: four words for three moves on.
    QStringList shown{frenchWord(main)};
    for (int question = 2; question <= 4; ++question) {
        answerRightAndGoOn(main);
        shown.append(frenchWord(main));
    }
    // handedOver lists every word passed on, in order, including those the engine may never have
    // said.
    QCOMPARE(m_parts->speech().handedOver(), said ? shown : QStringList());
    if (said) {
        // Words handed over while the engine was starting are passed over for the latest.
        QTRY_VERIFY(!log->saidLines().isEmpty() && log->saidLines().last() == "fr_FR Paris: " + shown.last());
        // However many words were queued during start-up, one engine serves them all.
        QCOMPARE(log->madeCount(), 1);
    } else {
        QCOMPARE(log->madeCount(), 0);
        // With nothing to say, the engine is not even requested.
        QVERIFY(!m_parts->speech().engineRequested());
    }
}

void TestSpeech::sayItSpeaksWithSoundOff()
{
    auto log = frenchEngine();
    openParts(log);
    // With sound off and say-each-word on, StartTest hands nothing over, yet the button still
    // speaks.
    m_parts->settings().setSoundOn(false);
    m_parts->settings().setSayEachNewWord(true);
    MainWindow* main = m_parts->windows().main();
    child<QPushButton>(main, "StartTest")->click();
    QCOMPARE(m_parts->speech().handedOver(), QStringList());
    child<QPushButton>(main, "SayIt")->click();
    QTRY_COMPARE(log->saidLines(), QStringList{"fr_FR Paris: " + frenchWord(main)});
}

void TestSpeech::reviewSaysTheMissedWords_data()
{
    QTest::addColumn<bool>("frenchVoice");
    QTest::addRow("french_voice") << true;
    QTest::addRow("no_french_voice") << false;
}

// The review's Say It speaks through the same speech as the main window: the row's French in the French
// voice, or, where the engine turns out to have no French voice, nothing, with the button off and saying why.
void TestSpeech::reviewSaysTheMissedWords()
{
    QFETCH(bool, frenchVoice);
    auto log = frenchEngine();
    if (!frenchVoice) {
        // Only English is left, so no offered locale or voice is French.
        log->locales = {britain};
        log->voices = {{"English", britain}};
    }
    openParts(log);
    MainWindow* main = m_parts->windows().main();
    child<QPushButton>(main, "StartTest")->click();
    const QString firstFrench = frenchWord(main);
    // Every answer is wrong, so every question is missed and the review has rows; Next is not
    // clicked after the last one.
    for (int question = 1; question <= Quiz::questionsPerTest; ++question) {
        child<QComboBox>(main, "AnswerBox")->setEditText(QStringLiteral("not a word of the list"));
        child<QPushButton>(main, "MyAnswer")->click();
        if (question < Quiz::questionsPerTest) {
            child<QPushButton>(main, "NextQuestion")->click();
        }
    }
    m_parts->windows().showReview();
    ReviewWindow* review = m_parts->windows().existingReview();
    QVERIFY(review != nullptr);
    auto* sayIt = child<QPushButton>(review, "SayIt");
    // Enabled before the click: the lack of a French voice only comes out once the engine has
    // started.
    QVERIFY(sayIt->isEnabled());
    sayIt->click();
    if (frenchVoice) {
        // The expected line is the first French word shown in the test.
        QTRY_COMPARE(log->saidLines(), QStringList{"fr_FR Paris: " + firstFrench});
        return;
    }
    QTRY_VERIFY(!sayIt->isEnabled());
    QCOMPARE(sayIt->toolTip(), m_parts->speech().unavailableReason());
    // The reason on the button carries the install advice, naming the espeak-ng voices package.
    QVERIFY(sayIt->toolTip().contains("speech-dispatcher-espeak-ng"));
    QCOMPARE(log->saidLines(), QStringList());
}

void TestSpeech::menuItemsSayAndSet()
{
    auto log = frenchEngine();
    startApp(log);
    MainWindow* main = m_app.main();
    QAction* sayIt = m_app.item("sayIt");
    QAction* sayEachNewWord = m_app.item("sayEachNewWord");
    // Ctrl+L is the shortcut for saying the word.
    QCOMPARE(sayIt->shortcut(), QKeySequence("Ctrl+L"));
    QVERIFY(!sayIt->isEnabled());
    QVERIFY(sayEachNewWord->isEnabled());
    QVERIFY(sayEachNewWord->isCheckable());
    QVERIFY(!sayEachNewWord->isChecked());

    // With no word on screen the item says nothing.
    sayIt->trigger();
    // handedOver stays empty, so the item passes nothing on without a word.
    QCOMPARE(m_app.app()->speech().handedOver(), QStringList());

    child<QPushButton>(main, "StartTest")->click();
    QVERIFY(sayIt->isEnabled());
    main->activateWindow();
    // The shortcut only reaches the window once it is active, hence the wait before the key click.
    QVERIFY(QTest::qWaitForWindowActive(main));
    QTest::keyClick(main, Qt::Key_L, Qt::ControlModifier);
    QTRY_COMPARE(log->saidLines(), QStringList{"fr_FR Paris: " + frenchWord(main)});

    // The check mark and the setting go together, both ways.
    sayEachNewWord->trigger();
    QVERIFY(m_app.app()->settings().sayEachNewWord());
    QVERIFY(sayEachNewWord->isChecked());
    m_app.app()->settings().setSayEachNewWord(false);
    // Changing the setting from code also moves the check mark.
    QVERIFY(!sayEachNewWord->isChecked());
}

void TestSpeech::withoutSpeechTheSayControlsAreDisabled_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("works");
    QTest::addColumn<bool>("french");
    QTest::addColumn<QString>("reason");

    // The reason comes before the advice: empty when no engine is installed, a start failure, or
    // no French voice.
    QTest::addRow("no_engine_installed") << false << true << true << "";
    QTest::addRow("engine_does_not_start") << true << false << true << "Speech could not start. ";
    QTest::addRow("no_french_voice") << true << true << false << "No French voice was found. ";
}

void TestSpeech::withoutSpeechTheSayControlsAreDisabled()
{
    QFETCH(bool, installed);
    QFETCH(bool, works);
    QFETCH(bool, french);
    QFETCH(QString, reason);
    // The install advice that every reason row expects to end the tooltip.
    const QString advice = "Speech needs speech-dispatcher and its espeak-ng voices: sudo apt install "
                           "speech-dispatcher speech-dispatcher-espeak-ng qt6-speech-speechd-plugin";
    auto log = frenchEngine();
    log->works = works;
    if (!french) {
        // Only English and German are offered, though the voice list still holds the French
        // voices.
        log->locales = {britain, germany};
    }
    startApp(log, installed);
    MainWindow* main = m_app.main();
    auto* sayIt = child<QPushButton>(main, "SayIt");
    child<QPushButton>(main, "StartTest")->click();
    // An engine is only made when one is installed; otherwise the test expects the controls off
    // without any use.
    if (installed) {
        // Found out on first use.
        QVERIFY(sayIt->isEnabled());
        sayIt->click();
    }
    QTRY_VERIFY(!sayIt->isEnabled());
    QCOMPARE(sayIt->toolTip(), reason + advice);
    // The menu items show the same reason as the button.
    for (const char* name : {"sayIt", "sayEachNewWord"}) {
        QVERIFY2(!m_app.item(name)->isEnabled(), name);
        QCOMPARE(m_app.item(name)->toolTip(), reason + advice);
    }
    QMenu* soundMenu = nullptr;
    for (QMenu* menu : m_app.app()->menus().menus()) {
        if (menu->objectName() == QLatin1String("SoundMenu")) {
            soundMenu = menu;
        }
    }
    // The sound menu must show tooltips, since a QMenu hides the tooltips of its actions unless
    // told otherwise.
    QVERIFY(soundMenu != nullptr && soundMenu->toolTipsVisible());
    QCOMPARE(log->saidLines(), QStringList());
    // One engine is made when installed, even if it fails; none when nothing is installed.
    QCOMPARE(log->madeCount(), installed ? 1 : 0);

    // The game plays on.
    const int question = main->quiz().questionNumber();
    answerRightAndGoOn(main);
    QCOMPARE(main->quiz().questionNumber(), question + 1);
    // One right answer is worth 5 points here; without speech, scoring goes on unchanged.
    QCOMPARE(main->quiz().points(), 5);
    QVERIFY(!sayIt->isEnabled());
}

void TestSpeech::learnerFileRoundTrip_data()
{
    // fileBytes gives <missing> for an absent file, so the marker compares directly with its
    // result.
    QTest::addColumn<QByteArray>("file"); // "<missing>" for none
    QTest::addColumn<bool>("read");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QByteArray>("written"); // "<missing>" when nothing is written

    // Only the exact line SayEachNewWord, a tab and True reads as on; lowercase, no value or other
    // text reads as off. Writing keeps other lines where they are, replaces the SayEachNewWord
    // line in place or appends it, and writes \n even where \r\n was read.
    QTest::addRow("missing_stays_off") << QByteArray("<missing>") << false << false << QByteArray("<missing>");
    QTest::addRow("missing_set_on") << QByteArray("<missing>") << false << true
                                    << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("true") << QByteArray("SayEachNewWord\tTrue\n") << true << true
                          << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("true_set_off") << QByteArray("SayEachNewWord\tTrue\n") << true << false
                                  << QByteArray("SayEachNewWord\tFalse\n");
    QTest::addRow("false") << QByteArray("SayEachNewWord\tFalse\n") << false << false
                           << QByteArray("SayEachNewWord\tFalse\n");
    QTest::addRow("false_set_on") << QByteArray("SayEachNewWord\tFalse\r\n") << false << true
                                  << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("lowercase_is_off") << QByteArray("SayEachNewWord\ttrue\n") << false << true
                                      << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("no_value_is_off") << QByteArray("SayEachNewWord\n") << false << true
                                     << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("unknown_lines_are_off") << QByteArray("Sag jedes Wort\nyes\n") << false << true
                                           << QByteArray("Sag jedes Wort\nyes\nSayEachNewWord\tTrue\n");
    QTest::addRow("empty_is_off") << QByteArray("") << false << true << QByteArray("SayEachNewWord\tTrue\n");
    QTest::addRow("other_lines_kept") << QByteArray("Later\tx\nSayEachNewWord\tFalse\nMore\ty\n") << false << true
                                      << QByteArray("Later\tx\nSayEachNewWord\tTrue\nMore\ty\n");
}

void TestSpeech::learnerFileRoundTrip()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, read);
    QFETCH(bool, set);
    QFETCH(QByteArray, written);
    const QString path = m_prefs->path(Preferences::learnerFile);
    // The learner file lives in the preferences folder made in init.
    QCOMPARE(Settings::learnerFilePath(), path);
    if (file != "<missing>") {
        m_prefs->write(Preferences::learnerFile, file);
    }
    CollectedNotices notices;
    {
        Settings settings(notices);
        settings.load();
        QCOMPARE(settings.sayEachNewWord(), read);
        // A missing file is not made by reading.
        QCOMPARE(fileBytes(path), file);
        settings.setSayEachNewWord(set);
        // Written only when the settings count the learner part as worth saving; a missing file
        // left off stays missing.
        if (settings.learnerWorthSaving()) {
            QCOMPARE(settings.writeLearnerTo(path), QString());
        }
        QCOMPARE(fileBytes(path), written == "<missing>" ? QByteArray("<missing>") : written);
    }
    // No cannot notice from reading or writing.
    QCOMPARE(notices.lines.filter("cannot"), QStringList());
    if (written != "<missing>") {
        // Read back as set.
        Settings again(notices);
        again.load();
        QCOMPARE(again.sayEachNewWord(), set);
        // Settings freshly loaded are not worth saving.
        QVERIFY(!again.learnerWorthSaving());
    }
}

void TestSpeech::unreadableLearnerFileIsKept_data()
{
    addUnreadableKinds();
}

void TestSpeech::unreadableLearnerFileIsKept()
{
    QFETCH(QString, kind);
    const QString path = m_prefs->path(Preferences::learnerFile);
    // The folder is made first, so makeUnreadable has somewhere to put the file.
    QDir().mkpath(m_prefs->folder());
    makeUnreadable(kind, path);
    // A snapshot, to show later that nothing touched the file.
    const QString before = fileState(path);
    ensureApplication();
    CollectedNotices notices;
    Settings settings(notices);
    settings.load();
    QVERIFY(!settings.sayEachNewWord());
    // Exactly one notice, naming the path.
    QCOMPARE(notices.lines, QStringList{"cannot read: " + path});
    settings.setSayEachNewWord(true);
    // Even after a change, the learner part is not worth saving, so the unreadable file is not
    // written over.
    QVERIFY(!settings.learnerWorthSaving());
    // Nor does quitting write over it.
    FileMessages messages;
    Vocabulary words(messages);
    HighScores scores(messages);
    QuitSaver(settings, words, scores).saveUnattended();
    QCOMPARE(fileState(path), before);
    // The settings as a whole still count as worth saving; only the learner file is held back.
    QVERIFY(settings.worthSaving());
}

void TestSpeech::quitWritesTheLearnerFileOnlyWhenChanged_data()
{
    QTest::addColumn<bool>("change");
    QTest::addRow("changed") << true;
    QTest::addRow("unchanged") << false;
}

void TestSpeech::quitWritesTheLearnerFileOnlyWhenChanged()
{
    QFETCH(bool, change);
    const QString path = m_prefs->path(Preferences::learnerFile);
    startApp(frenchEngine());
    if (change) {
        m_app.item("sayEachNewWord")->trigger();
    }
    // Settings count as worth saving whether or not the flag moved; the learner file is written
    // only when it did.
    QVERIFY(m_app.app()->settings().worthSaving());
    QuitSaver(m_app.app()->settings(), m_app.app()->vocabulary(), m_app.app()->highScores()).saveUnattended();
    QCOMPARE(fileBytes(path), change ? QByteArray("SayEachNewWord\tTrue\n") : QByteArray("<missing>"));
    // The settings file keeps its one line.
    QCOMPARE(fileBytes(m_prefs->path(Preferences::settingsFile)), QByteArray("True\n"));
    m_app.end();

    startApp(frenchEngine());
    // A restart reads the flag back and sets the check mark to match.
    QCOMPARE(m_app.app()->settings().sayEachNewWord(), change);
    QCOMPARE(m_app.item("sayEachNewWord")->isChecked(), change);
}

void TestSpeech::startingUpMakesNoEngine()
{
    auto log = frenchEngine();
    // The learner file turns say-each-word on, yet starting up must not make an engine.
    m_prefs->write(Preferences::learnerFile, "SayEachNewWord\tTrue\n");
    startApp(log);
    QVERIFY(m_app.app()->settings().sayEachNewWord());
    // Queued events run, so any start put off until the event loop would show here.
    QCoreApplication::processEvents();
    QCOMPARE(log->madeCount(), 0);
    QVERIFY(!m_app.app()->speech().engineRequested());
    m_app.end();

    // Nor does the system's speech, which is only asked whether an engine is installed.
    m_app.start();
    QVERIFY(!m_app.app()->speech().engineRequested());
    m_app.end();

    // Nor the main window made on its own.
    openParts(log);
    QVERIFY(!m_parts->speech().engineRequested());
    QCOMPARE(log->madeCount(), 0);
    // The first word said makes it.
    child<QPushButton>(m_parts->windows().main(), "StartTest")->click();
    // QTRY_COMPARE, since the engine is made off the test thread.
    QTRY_COMPARE(log->madeCount(), 1);
}

// No application is made by the macro; tests make it through RunningApp or ensureApplication as
// they need it.
QTEST_APPLESS_MAIN(TestSpeech)
#include "test_speech.moc"
