#pragma once

#include "ui/editors/SingleKeyChoice.h"

#include <QObject>

struct AppContext;
struct KeyRecord;
class KeyCaptionTarget;
class OnScreenKeyboard;
class QDialog;
class QLabel;
class ResultLabel;

// The working part of the single key and key lock editors, which differ only
// in the record they write, the operation "Set" runs, the right-alt label and
// whether "No input" counts as a change. Owned by its window.
class SingleChoiceEditor : public QObject {
    Q_OBJECT
public:
    enum class Kind { SingleKey, KeyLock };

    SingleChoiceEditor(QDialog *window, AppContext &ctx, KeyCaptionTarget &mainKeys, Kind kind);

    // The opening steps, for key or position `setKey`.
    void open(int setKey);
    // A new key or position for the open window; choice and modifiers stay.
    void retarget(int setKey);
    // The closing steps: the main window's captions, every modifier let go.
    void close();

    int setKey() const { return m_setKey; }

private:
    void keyClicked(int index);
    void modifierPressed(Modifier m);
    void modifierReleased(Modifier m);
    void confirm(bool sendNow);
    void cancel();
    void showChoice();
    void showKeyLine();
    void showCurrent();
    KeyRecord &record();

    QDialog *m_window;
    AppContext &m_ctx;
    KeyCaptionTarget &m_mainKeys;
    Kind m_kind;
    int m_setKey = 1;
    SingleKeyChoice m_choice;
    OnScreenKeyboard *m_keyboard;
    ResultLabel *m_label;
    ResultLabel *m_current;  // the key's definition as the window opened
    QLabel *m_keyLine;
};
