#include "ui/main/FileChooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

FileChooser::FileChooser(QWidget *parent) : m_parent(parent) {}

FileChooser::~FileChooser() { delete m_dialog; }

QString FileChooser::openPath() { return choose(false); }

QString FileChooser::savePath() { return choose(true); }

QString FileChooser::choose(bool save)
{
    if (!m_dialog) {
        m_dialog = new QFileDialog(m_parent);
        m_dialog->setObjectName(QStringLiteral("CommonDialog1"));
        // Qt's own dialog behaves alike everywhere; we ask the overwrite question ourselves.
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite);
    }
    QFileDialog &dialog = *m_dialog;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!m_lastPath.isEmpty()) {
        const QFileInfo last(m_lastPath);
        dialog.setDirectory(last.absolutePath());
        dialog.selectFile(last.fileName());
    } else {
        dialog.selectFile(QString());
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
