#pragma once

#include "device/Prompter.h"

#include <QStringList>

#include <deque>

// A prompter without windows that records every message and answers from a
// script (Ok or the first button when the script is empty).
class RecordingPrompter : public Prompter {
public:
    struct Shown {
        QString text, title;
        MessageIcon icon;
        MessageButtons buttons;
    };

    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons) override;
    void pumpEvents(int ms) override;
    void showWaiting() override;
    void closeWaiting() override;

    void answerNext(Answer a) { answers.push_back(a); }
    QStringList texts() const;

    std::vector<Shown> messages;
    std::deque<Answer> answers;
    std::vector<int> waits;       // every pumpEvents time, in order
    QStringList waitingEvents;    // "show: caption" and "close"
};
