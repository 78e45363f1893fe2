/*
 * Stands in for the user in tests. Every message is logged before it is answered, and scripted
 * answers are used oldest first. Waits and waiting-window events are only recorded, though pending
 * events are still handled.
 */
#include "RecordingPrompter.h"

#include <QCoreApplication>

Answer RecordingPrompter::message(const QString &text, const QString &title, MessageIcon icon,
                                  MessageButtons buttons)
{
    messages.push_back({text, title, icon, buttons});
    if (!answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the script empty, a box with only OK answers Ok and every other box answers Yes.
    return buttons == MessageButtons::Ok ? Answer::Ok : Answer::Yes;
}

void RecordingPrompter::pumpEvents(int ms)
{
    waits.push_back(ms);
    QCoreApplication::processEvents();
}

void RecordingPrompter::showWaiting() { waitingEvents << QStringLiteral("show: ") + waitingCaption(); }

void RecordingPrompter::closeWaiting() { waitingEvents << QStringLiteral("close"); }

QStringList RecordingPrompter::texts() const
{
    QStringList t;
    for (const Shown &m : messages)
        t << m.text;
    return t;
}
