#pragma once

#include <QDialog>

struct AppContext;
class KeyCaptionTarget;
class SingleChoiceEditor;

// The single key editor: one key code under one modifier state for one of the
// 40 keys. Modal.
class SingleKeyEditor : public QDialog {
    Q_OBJECT
public:
    SingleKeyEditor(AppContext &ctx, KeyCaptionTarget &mainKeys, QWidget *parent);

    // Edits key `setKey` (1..40); returns when the window has closed.
    void openFor(int setKey);

    void done(int result) override;

private:
    SingleChoiceEditor *m_editor;
};
