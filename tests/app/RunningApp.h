#pragma once

#include "app/AboutWindow.h"
#include "app/App.h"
#include "app/HelpWindow.h"
#include "app/Menus.h"
#include "app/VersionWindow.h"
#include "common/Settings.h"
#include "common/WindowRegistry.h"
#include "quiz/MainWindow.h"
#include "scores/HighScoresWindow.h"
#include "scores/NameEntryDialog.h"
#include "update/UpdateWindow.h"
#include "vocabulary/VocabularyWindow.h"

#include <QAction>
#include <QTest>

#include <memory>

// Tavelo started as main() starts it, and ended with every window it may have opened.
class RunningApp
{
public:
    ~RunningApp() { end(); }

    // The application object alone, as main() makes it before start-up.
    void create()
    {
        Settings::instance().reset();
        m_app = std::make_unique<App>(m_argc, m_argv);
    }

    void start()
    {
        create();
        m_app->startUp();
        if (!QTest::qWaitForWindowExposed(Windows::existing<MainWindow>())) {
            qWarning("the main window was not exposed");
        }
    }

    void end()
    {
        Windows::discard<UpdateWindow>();
        Windows::discard<VersionWindow>();
        Windows::discard<AboutWindow>();
        Windows::discard<HelpWindow>();
        Windows::discard<NameEntryDialog>();
        Windows::discard<HighScoresWindow>();
        Windows::discard<MainWindow>();
        Windows::discard<VocabularyWindow>();
        AppMenus::destroy();
        m_app.reset();
    }

    App* app() const { return m_app.get(); }

    static QAction* item(const char* name) { return AppMenus::instance()->item(QString::fromLatin1(name)); }

private:
    std::unique_ptr<App> m_app;
    int m_argc = 1;
    char m_name[7] = "tavelo";
    char* m_argv[2] = {m_name, nullptr};
};
