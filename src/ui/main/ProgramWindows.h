#pragma once

#include "ui/settings/SettingsWindows.h"

#include <QPointer>

#include <memory>

struct AppContext;
class KeyLockEditor;
class MainWindow;
class SingleKeyEditor;
class StringKeyEditor;

// The desktop program's windows on one context, wired as the program runs
// them: the main window with its links to the settings windows, the key test
// and the three key editors. An editor is made the first time it is opened
// (each holds a whole on-screen keyboard, which a start does not need) and
// kept, under the main window, for the rest of the run.
class ProgramWindows {
public:
    explicit ProgramWindows(AppContext &ctx);
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    MainWindow &mainWindow() { return *m_form; }
    SettingsWindows &settings() { return m_settings; }

    // The editors made so far; null until first opened.
    SingleKeyEditor *singleKeyEditor() const;
    StringKeyEditor *stringKeyEditor() const;
    KeyLockEditor *keyLockEditor() const;

private:
    AppContext &m_ctx;
    SettingsWindows m_settings;  // outlives the main window, which closes them
    std::unique_ptr<MainWindow> m_form;
    // Children of the main window, gone with it.
    QPointer<SingleKeyEditor> m_single;
    QPointer<StringKeyEditor> m_string;
    QPointer<KeyLockEditor> m_lock;
};
