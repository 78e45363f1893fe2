#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The open and save dialogs of the main window: one chooser for both, with no
// title, filter or default extension of ours, each starting at the path chosen
// last in either of them. Returns the chosen path, or the empty text when the
// user cancels.
class FileChooser {
public:
    explicit FileChooser(QWidget *parent = nullptr);
    virtual ~FileChooser();

    QString openPath();
    QString savePath();

    // The path chosen last; empty before the first choice.
    QString lastPath() const { return m_lastPath; }

protected:
    // Shows the prepared dialog and returns the chosen path, or the empty text.
    // Tests replace this to answer without showing anything.
    virtual QString run(QFileDialog &dialog);

private:
    QString choose(bool save);

    QWidget *m_parent;
    QString m_lastPath;
};
