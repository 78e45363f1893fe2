/*
 * Hosts the single key editor as a modal dialog and hands all its work to a SingleChoiceEditor of
 * the single-key kind. openFor() ignores keys outside 1..KeyCount and calls made while the dialog
 * shows; done() closes the editor before the dialog ends.
 */
#include "ui/editors/SingleKeyEditor.h"

#include "model/KeyRecord.h"
#include "ui/editors/EditorWindow.h"
#include "ui/editors/SingleChoiceEditor.h"


SingleKeyEditor::SingleKeyEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent) : QDialog(parent)
{
    setUpEditorWindow(this, QStringLiteral("KeyBoardSingle"), tr("KeyBoardSingle"));
    addEditorTitle(this, tr("KeyBoard SingleKey Define"));
    m_editor = new SingleChoiceEditor(this, ctx, mainKeys, SingleChoiceEditor::Kind::SingleKey);
    setModal(true);
}

void SingleKeyEditor::openFor(int setKey)
{
    if (setKey < 1 || setKey > KeyCount || isVisible())
        return;
    m_editor->open(setKey);
    exec();
}

void SingleKeyEditor::done(int result)
{
    // Every way out (OK, Set, Cancel, the close box, Esc) ends here.
    m_editor->close();
    QDialog::done(result);
}
