#pragma once

#include "app/App.h"
#include "app/AppWindows.h"
#include "app/Menus.h"
#include "quiz/MainWindow.h"

#include <QAction>
#include <QTest>

#include <memory>

// Tavelo started as main() starts it, and ended with every window it opened.
class RunningApp
{
public:
    ~RunningApp() { end(); }

    // The application object alone, as main() makes it before start-up, with the given seams.
    void create(WindowSeams seams = {}) { m_app = std::make_unique<App>(m_argc, m_argv, std::move(seams)); }

    void start(WindowSeams seams = {})
    {
        create(std::move(seams));
        m_app->startUp();
        if (!QTest::qWaitForWindowExposed(m_app->windows().main())) {
            qWarning("the main window was not exposed");
        }
    }

    void end() { m_app.reset(); }

    App* app() const { return m_app.get(); }
    AppWindows& windows() const { return m_app->windows(); }
    MainWindow* main() const { return m_app->windows().main(); }

    // A menu item by its object name, the name of its accessor (quit, soundOn, ...).
    QAction* item(const char* name) const
    {
        auto* action = m_app->menus().findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) {
            qFatal("no menu item named %s", name);
        }
        return action;
    }

private:
    std::unique_ptr<App> m_app;
    int m_argc = 1;
    char m_name[7] = "tavelo";
    char* m_argv[2] = {m_name, nullptr};
};
