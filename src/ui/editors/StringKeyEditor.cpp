/*
 * Builds and runs the string key editor, a modal dialog in which on-screen key clicks and modifier
 * presses build a sequence of key codes for one key, kept by a StringSequence and shown in a
 * read-only text box. Each keyboard signal goes to the sequence, and its result passes through
 * showSequence(), which redraws the text, the hidden pending label and the modifier buttons, and
 * reports a full sequence or an unknown label. openFor() loads the key's stored codes into the
 * sequence but starts the text box empty, showing the stored definition as a placeholder. OK and
 * Set mark the record as a string key and commit the sequence.
 */
#include "ui/editors/StringKeyEditor.h"

#include "device/AppContext.h"
#include "device/Programming.h"
#include "ui/common/KeyCaptionTarget.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlace.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/OnScreenKeyboard.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

StringKeyEditor::StringKeyEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent)
    : QDialog(parent), m_ctx(ctx), m_mainKeys(mainKeys), m_sequence(ctx.tables)
{
    setUpEditorWindow(this, QStringLiteral("KeyBoardString"), tr("SetKeyBoardString"));
    addEditorTitle(this, tr("KeyBoard String Define "));
    setModal(true);

    m_keyLine = addKeyLine(this);
    QGroupBox *frame = addResultFrame(this, tr("Setting Key String"));
    // Shows the sequence; typing into it changes nothing.
    m_text = new QPlainTextEdit(frame);
    m_text->setObjectName(QStringLiteral("Text1"));
    // Read-only, so the box only shows the sequence; changes come through the keyboard, BACK and
    // CLS.
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setFont(QFont(QStringLiteral("MS Sans Serif"), 11));
    m_text->setGeometry(twipsRect(180, 420, 5100, 1440));
    // The label of the entry being appended, never shown.
    m_pending = new QLabel(frame);
    m_pending->setObjectName(QStringLiteral("Label1"));
    m_pending->hide();

    m_keyboard = new OnScreenKeyboard(this);
    connect(m_keyboard, &OnScreenKeyboard::keyClicked, this, &StringKeyEditor::keyClicked);
    connect(m_keyboard, &OnScreenKeyboard::modifierPressed, this, &StringKeyEditor::modifierPressed);
    connect(m_keyboard, &OnScreenKeyboard::modifierReleased, this, &StringKeyEditor::modifierReleased);

    QPushButton *backButton = addCommandButton(this, QStringLiteral("Command200"), tr("BACK"),
                                               QString(), commandPlace(0, CommandRow1), QStyle::SP_ArrowBack);
    QPushButton *cls = addCommandButton(this, QStringLiteral("Command3"), tr("CLS"), QString(),
                                        commandPlace(1, CommandRow1), QStyle::SP_DialogResetButton);
    QPushButton *plus = addCommandButton(this, QStringLiteral("Command300"), QStringLiteral("+"), QString(),
                                         commandPlace(2, CommandRow1), QStyle::SP_CustomBase);
    // The "+" button is wired to appendPending() but starts hidden.
    plus->hide();
    QPushButton *ok = addCommandButton(this, QStringLiteral("Command4"), tr("OK"), tr("When Program All Will Set It"),
                                       commandPlace(0, CommandRow2), QStyle::SP_DialogOkButton);
    QPushButton *set = addCommandButton(this, QStringLiteral("Command2"), tr("Set"), tr("Set It Immediately"),
                                        commandPlace(1, CommandRow2),
                                        QStyle::SP_DialogApplyButton);
    QPushButton *cancel = addCommandButton(this, QStringLiteral("Command5"), tr("Cancel"), tr("Not Do Anything"),
                                           commandPlace(2, CommandRow2),
                                           QStyle::SP_DialogCancelButton);
    connect(backButton, &QPushButton::clicked, this, &StringKeyEditor::back);
    connect(cls, &QPushButton::clicked, this, &StringKeyEditor::clearAll);
    connect(plus, &QPushButton::clicked, this, &StringKeyEditor::appendPending);
    connect(ok, &QPushButton::clicked, this, [this] { commit(false); });
    connect(set, &QPushButton::clicked, this, [this] { commit(true); });
    // Cancel leaves the sequence to done(), which closes it like every other way out.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void StringKeyEditor::openFor(int setKey)
{
    // Keys outside 1..KeyCount, or a call while the dialog already shows, are ignored.
    if (setKey < 1 || setKey > KeyCount || isVisible())
        return;
    m_setKey = setKey;
    m_keyLine->setText(keyLine(setKey));
    placeChildWindow(this);  // beside the main window where it fits, wholly on its screen
    // false keeps the NULL key disabled here, unlike in the single key editor.
    m_keyboard->open(m_ctx.tables, false);
    // Shown greyed while the new sequence is empty: the edit starts from
    // nothing, but the user sees what the key holds.
    m_text->setPlaceholderText(currentDefinitionText(m_ctx.tables, m_ctx.config.KeyTable[setKey]));
    // The sequence starts from the stored codes while the text box is cleared.
    m_sequence.open(m_ctx.config.KeyTable[setKey].Codes);
    m_text->clear();
    m_pending->clear();
    // Called after the clear, so the empty box's description is the stored definition.
    showPlaceholderToScreenReaders();
    m_keyboard->focus();  // typing picks keys at once
    // Blocks until done() ends the dialog.
    exec();
}

void StringKeyEditor::done(int result)
{
    // Every way out (OK, Set, Cancel, the close box, Esc) ends here.
    m_sequence.close();
    // The main window's string-key captions are redrawn on every close, whatever the result.
    m_mainKeys.redrawCaptions(KeyCaptionTarget::Buttons::StringKeys);
    QDialog::done(result);
}

// A placeholder is drawn but not told to screen readers: while it shows,
// it is the text box's description.
void StringKeyEditor::showPlaceholderToScreenReaders()
{
    m_text->setAccessibleDescription(m_text->document()->isEmpty() ? m_text->placeholderText() : QString());
}

void StringKeyEditor::showSequence(std::optional<StringSequence::Append> result)
{
    m_text->setPlainText(m_sequence.text());
    // The cursor goes to the end so the newest entry is in view.
    m_text->moveCursor(QTextCursor::End);
    showPlaceholderToScreenReaders();
    m_pending->setText(m_sequence.pendingLabel());
    m_keyboard->showHeld(m_sequence.held());
    // back() and clearAll() pass nullopt, so only a click, a modifier or an append can raise a
    // message.
    if (result == StringSequence::Append::Full)
        m_ctx.prompter.message(tr("Over 16 keys"), ApplicationTitle, MessageIcon::None);
    else if (result == StringSequence::Append::UnknownLabel)
        m_ctx.prompter.message(tr("error input"), ApplicationTitle, MessageIcon::None);
}

void StringKeyEditor::keyClicked(int index) { showSequence(m_sequence.click(index)); }

void StringKeyEditor::modifierPressed(Modifier m) { showSequence(m_sequence.press(m)); }

void StringKeyEditor::modifierReleased(Modifier m) { showSequence(m_sequence.release(m)); }

// Appends the pending entry by its label, the text showSequence() last copied into m_pending.
void StringKeyEditor::appendPending() { showSequence(m_sequence.append(m_pending->text())); }

void StringKeyEditor::back()
{
    m_sequence.back();
    showSequence(std::nullopt);
}

void StringKeyEditor::clearAll()
{
    m_sequence.clear();
    showSequence(std::nullopt);
}

void StringKeyEditor::commit(bool sendNow)
{
    KeyRecord &r = m_ctx.config.KeyTable[m_setKey];
    r.IsStringKey = true;
    // Set passes r.Codes to setStringKey() before m_sequence.commit() runs.
    if (sendNow)
        setStringKey(m_ctx, m_setKey, r.Codes);
    r.KeyNumber = qint16(m_setKey);
    m_sequence.commit();
    // Both OK and Set mark the configuration changed, then close the dialog as accepted.
    m_ctx.ConfigModified = true;
    accept();
}
