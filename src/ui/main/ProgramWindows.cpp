/*
 * Builds the main window on one context and gives it a set of links, each a closure that opens a
 * key editor or runs the key test. Each editor is made on its first call, parented to the main
 * window, and reused on later calls. The settings windows are given the same links before the main
 * window is.
 */
#include "ui/main/ProgramWindows.h"

#include "device/AppContext.h"
#include "ui/editors/KeyLockEditor.h"
#include "ui/editors/SingleKeyEditor.h"
#include "ui/editors/StringKeyEditor.h"
#include "ui/keytest/KeyTest.h"
#include "ui/main/MainWindow.h"
#include "ui/main/MainWindowLinks.h"

ProgramWindows::ProgramWindows(AppContext &ctx)
    : m_ctx(ctx), m_settings(ctx), m_form(std::make_unique<MainWindow>(ctx))
{
    MainWindow &form = *m_form;
    MainWindowLinks links;
    links.singleKeyEditor = [this, &form](int key) {
        // m_single is a QPointer, so it reads null again if the editor has been deleted, and the
        // next call makes a new one.
        if (!m_single)
            m_single = new SingleKeyEditor(m_ctx, form, &form);
        m_single->openFor(key);
    };
    links.stringKeyEditor = [this, &form](int key) {
        if (!m_string)
            m_string = new StringKeyEditor(m_ctx, form, &form);
        m_string->openFor(key);
    };
    links.keyLockEditor = [this, &form](int position) {
        if (!m_lock)
            m_lock = new KeyLockEditor(m_ctx, form, &form);
        m_lock->openFor(position);
    };
    // The key test is handed a closure that redraws the main window's key captions.
    links.keyTest = [this, &form] { runKeyTest(m_ctx, &form, [&form] { form.drawKeyCaptions(); }); };
    // The settings windows are connected before the main window takes the links.
    m_settings.connectTo(links, &form);
    form.connectWindows(links);
}

ProgramWindows::~ProgramWindows() = default;

SingleKeyEditor *ProgramWindows::singleKeyEditor() const { return m_single; }
StringKeyEditor *ProgramWindows::stringKeyEditor() const { return m_string; }
KeyLockEditor *ProgramWindows::keyLockEditor() const { return m_lock; }
