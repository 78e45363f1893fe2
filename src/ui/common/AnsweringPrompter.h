#pragma once

#include "ui/common/QtPrompter.h"

// The desktop program's prompter for unattended runs (the start-up check, the
// benchmarks): every question gets the one answer given, and messages that
// only inform go to standard error instead of a box. The waiting window and the
// event pumping are the real ones.
class AnsweringPrompter : public QtPrompter {
public:
    explicit AnsweringPrompter(Answer answer) : m_answer(answer) {}
    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok) override;

private:
    Answer m_answer;
};
