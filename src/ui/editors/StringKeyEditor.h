#pragma once

#include "ui/editors/StringSequence.h"

#include <QDialog>

struct AppContext;
class KeyCaptionTarget;
class OnScreenKeyboard;
class QLabel;
class QPlainTextEdit;

// The string key editor: a sequence of up to 16 key codes, modifier presses
// and releases included, for one of the 40 keys. Modal. The sequence is built
// in the key's record; closing without "OK" or "Set" gives it back its codes.
class StringKeyEditor : public QDialog {
    Q_OBJECT
public:
    StringKeyEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent);

    // Edits key `setKey` (1..40); returns when the window has closed.
    void openFor(int setKey);

    void done(int result) override;

private:
    void keyClicked(int index);
    void modifierPressed(Modifier m);
    void modifierReleased(Modifier m);
    void appendPending();
    void back();
    void clearAll();
    void commit(bool sendNow);
    void showSequence(std::optional<StringSequence::Append> result);
    void showPlaceholderToScreenReaders();

    AppContext &m_ctx;
    KeyCaptionTarget &m_mainKeys;
    int m_setKey = 1;
    StringSequence m_sequence;
    OnScreenKeyboard *m_keyboard;
    QPlainTextEdit *m_text;
    QLabel *m_pending;
    QLabel *m_keyLine;
};
