/*
 * Answers OK-only messages by printing "title: text" on one line to standard error and returning
 * Ok; any other buttons get the preset answer with no output.
 */
#include "ui/common/AnsweringPrompter.h"

#include <cstdio>

Answer AnsweringPrompter::message(const QString &text, const QString &title, MessageIcon, MessageButtons buttons)
{
    if (buttons == MessageButtons::Ok) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(displayLines(text).replace(u'\n', u' ')));
        return Answer::Ok;
    }
    return m_answer;
}
