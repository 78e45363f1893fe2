#include "ui/main/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

FileChooser::FileChooser(QWidget *parent) : m_parent(parent) {}

FileChooser::~FileChooser() = default;

QString FileChooser::openPath() { return choose(false); }

QString FileChooser::savePath() { return choose(true); }

QString FileChooser::choose(bool save)
{
    // A dialog of its own for each use, gone when the choice is made: a dialog
    // kept hidden between uses keeps its name box's completion list on screen.
    QFileDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    // Qt's own dialog behaves alike everywhere; we ask the overwrite question ourselves.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!m_lastPath.isEmpty()) {
        const QFileInfo last(m_lastPath);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    }
    const QString chosen = run(dialog);
    if (!chosen.isEmpty())
        m_lastPath = chosen;
    return chosen;
}

QString FileChooser::run(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}
