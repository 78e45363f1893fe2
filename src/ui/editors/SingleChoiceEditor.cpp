/*
 * Builds and drives the shared body of the single key and key lock editor windows: a key line, a
 * green-on-black result label with a grey label of the key's current definition laid over it, the
 * on-screen keyboard, and Set, OK and Cancel. Keyboard signals go to a SingleKeyChoice, and after
 * each change showChoice() redraws the result label and the modifier buttons from it. open()
 * resets the choice and readies the keyboard, so it runs before the window is executed. Confirming
 * writes the chosen make and attribute indexes into the record picked by m_kind and m_setKey, and
 * Set also sends them at once.
 */
#include "ui/editors/SingleChoiceEditor.h"

#include "device/AppContext.h"
#include "device/Programming.h"
#include "ui/common/KeyCaptionTarget.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlace.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/OnScreenKeyboard.h"

#include <QDialog>
#include <QGroupBox>
#include <QPushButton>

// The choice gets key-lock labels only for the key lock kind, so only there is a right-alt press
// named by its make label.
SingleChoiceEditor::SingleChoiceEditor(QDialog *window, AppContext &ctx, KeyCaptionTarget &mainKeys, Kind kind)
    : QObject(window), m_window(window), m_ctx(ctx), m_mainKeys(mainKeys), m_kind(kind),
      m_choice(ctx.tables, kind == Kind::KeyLock)
{
    m_keyLine = addKeyLine(window);
    QGroupBox *frame = addResultFrame(window, tr("Setting Key"));
    m_label = new ResultLabel(frame);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setAlignment(Qt::AlignCenter);
    // One font for both labels, so the grey current text and the chosen label look alike in the
    // same place.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(13.5);
    f.setBold(true);
    m_label->setFont(f);
    m_label->setGeometry(twipsRect(240, 480, 4980, 1260));
    // Over the empty result label until the user chooses: what the key holds.
    m_current = new ResultLabel(frame);
    m_current->setObjectName(QStringLiteral("CurrentKey"));
    m_current->setAlignment(Qt::AlignCenter);
    m_current->setFont(f);
    // Same rectangle as the result label: the grey text stands exactly where a chosen label will
    // appear.
    m_current->setGeometry(m_label->geometry());
    QPalette grey = m_current->palette();
    grey.setColor(QPalette::WindowText, QColor(0xB0, 0xB0, 0xB0));
    m_current->setPalette(grey);
    // Clicks pass through the overlay to the widgets beneath it.
    m_current->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The keyboard's buttons become children of this window; its signals drive the choice.
    m_keyboard = new OnScreenKeyboard(window);
    connect(m_keyboard, &OnScreenKeyboard::keyClicked, this, &SingleChoiceEditor::keyClicked);
    connect(m_keyboard, &OnScreenKeyboard::modifierPressed, this, &SingleChoiceEditor::modifierPressed);
    connect(m_keyboard, &OnScreenKeyboard::modifierReleased, this, &SingleChoiceEditor::modifierReleased);

    QPushButton *set = addCommandButton(window, QStringLiteral("Command2"), tr("Set"), tr("Set It Immediately"),
                                        commandPlace(0, CommandRow1),
                                        QStyle::SP_DialogApplyButton);
    QPushButton *ok = addCommandButton(window, QStringLiteral("Command3"), tr("OK"), tr("When Program All Will Set It"),
                                       commandPlace(1, CommandRow1), QStyle::SP_DialogOkButton);
    QPushButton *cancel = addCommandButton(window, QStringLiteral("Command4"), tr("Cancel"), tr("Exit"),
                                           commandPlace(2, CommandRow1),
                                           QStyle::SP_DialogCancelButton);
    // Set sends the definition to the device at once; OK only stores it in the configuration.
    connect(set, &QPushButton::clicked, this, [this] { confirm(true); });
    connect(ok, &QPushButton::clicked, this, [this] { confirm(false); });
    connect(cancel, &QPushButton::clicked, this, &SingleChoiceEditor::cancel);
}

KeyRecord &SingleChoiceEditor::record()
{
    // m_setKey indexes the table directly; open() and retarget() set it, so the record always
    // follows the key the window is on.
    return m_kind == Kind::KeyLock ? m_ctx.config.KeyLockTable[m_setKey] : m_ctx.config.KeyTable[m_setKey];
}

void SingleChoiceEditor::open(int setKey)
{
    m_setKey = setKey;
    placeChildWindow(m_window);  // beside the main window where it fits, wholly on its screen
    // The result label's colours are set again on every opening.
    QPalette p = m_label->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::green);
    m_label->setPalette(p);
    m_label->setAutoFillBackground(true);
    // Reset before showChoice(), so the label starts empty and every modifier button is drawn up.
    m_choice.reset();
    m_keyboard->open(m_ctx.tables, true);
    showChoice();
    showKeyLine();
    // Runs after showChoice(): with the label empty, the grey current definition is shown.
    showCurrent();
    m_keyboard->focus();  // typing picks keys at once
}

void SingleChoiceEditor::showCurrent()
{
    // A "&" in a label is shown as it is, not taken as a mnemonic.
    m_current->setShownText(currentDefinitionText(m_ctx.tables, record()).replace(u'&', QStringLiteral("&&")));
    // Visible only while nothing has been chosen.
    m_current->setVisible(m_choice.label().isEmpty());
}

void SingleChoiceEditor::retarget(int setKey)
{
    m_setKey = setKey;
    showKeyLine();
    // A hidden current label means the user has chosen, so it stays hidden; otherwise it shows the
    // new key's definition.
    if (!m_current->isHidden())
        showCurrent();
}

void SingleChoiceEditor::showKeyLine()
{
    m_keyLine->setText(m_kind == Kind::KeyLock ? keyLockLine(m_setKey) : keyLine(m_setKey));
}

void SingleChoiceEditor::close()
{
    m_mainKeys.redrawCaptions(m_kind == Kind::KeyLock ? KeyCaptionTarget::Buttons::KeyLockPositions
                                                      : KeyCaptionTarget::Buttons::AllKeys);
    // Only the held modifiers clear here; the pending choice and label were already cleared by
    // confirm() or discard().
    m_choice.releaseAll();
}

void SingleChoiceEditor::showChoice()
{
    m_label->setShownText(m_choice.label());
    m_keyboard->showHeld(m_choice.held());
    // Once the user has chosen, the result label speaks for the key.
    if (!m_choice.label().isEmpty())
        m_current->hide();
}

void SingleChoiceEditor::keyClicked(int index)
{
    m_choice.click(index);
    showChoice();
}

void SingleChoiceEditor::modifierPressed(Modifier m)
{
    m_choice.press(m);
    showChoice();
}

void SingleChoiceEditor::modifierReleased(Modifier m)
{
    m_choice.release(m);
    showChoice();
}

void SingleChoiceEditor::confirm(bool sendNow)
{
    // confirm() clears the pending choice, so the following showChoice() empties the result label.
    const std::optional<SingleKeyChoice::Choice> choice = m_choice.confirm();
    showChoice();
    if (choice) {
        KeyRecord &r = record();
        // Stores the choice as a single-code key, not a string key, numbered by the key being
        // edited.
        r.MakeIndex = choice->makeIndex;
        r.AttributeIndex = choice->attributeIndex;
        r.IsStringKey = false;
        r.KeyNumber = qint16(m_setKey);
        if (sendNow) {
            if (m_kind == Kind::KeyLock)
                setKeyLock(m_ctx, m_setKey, r.MakeIndex, r.AttributeIndex);
            else
                setSingleKey(m_ctx, m_setKey, r.MakeIndex, r.AttributeIndex);
        }
        // A stored key-lock definition is unsaved work too: without this the
        // program would close without offering to save it.
        if (m_kind == Kind::KeyLock)
            m_ctx.markModified();  // the editor stays open across a save
    } else {
        // With nothing chosen the user is told, and the window still closes as accepted.
        m_ctx.prompter.message(tr("No input"), ApplicationTitle, MessageIcon::None);
    }
    // For the single key editor even "No input" marks the configuration changed; the key lock
    // editor marks a change only when a choice was stored.
    if (m_kind == Kind::SingleKey)
        m_ctx.ConfigModified = true;
    m_window->accept();
}

void SingleChoiceEditor::cancel()
{
    // Clears the pending choice before closing; the held modifiers are let go in close().
    m_choice.discard();
    showChoice();
    m_window->reject();
}
