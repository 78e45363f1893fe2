#pragma once

#include "ui/main/FileChooser.h"

#include <QFileDialog>

#include <deque>
#include <vector>

// Answers the main window's file dialogs from a script and notes how each was
// prepared, without showing anything.
class ScriptedFiles : public FileChooser {
public:
    struct Seen {
        QFileDialog::AcceptMode mode;
        QString selected;
    };
    std::deque<QString> answers;
    std::vector<Seen> seen;

protected:
    QString run(QFileDialog &dialog) override
    {
        seen.push_back({dialog.acceptMode(), dialog.selectedFiles().value(0)});
        if (answers.empty())
            return QString();
        const QString a = answers.front();
        answers.pop_front();
        return a;
    }
};
