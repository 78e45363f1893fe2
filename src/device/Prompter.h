#pragma once

#include <QString>

enum class MessageIcon { None, Error, Warning, Question, Information };
// A box closed without a button (Escape, the window's close) answers Ok, No
// and Cancel. YesNoEscapeCancels shows Yes and No but answers Cancel when
// closed so: for a question whose No throws work away.
enum class MessageButtons { Ok, YesNo, YesNoCancel, YesNoEscapeCancels };
enum class Answer { Ok, Yes, No, Cancel };

// The title of message boxes that name no title of their own.
inline const QString ApplicationTitle = QStringLiteral("VX63 Utility");

// How the layers below the windows talk to the user and let window events run
// while they wait. Texts keep their carriage returns; only a window turns them
// into line breaks. Texts of these layers are marked
// QT_TRANSLATE_NOOP("Prompter", ...): the desktop program shows them in the
// user's language, vx63ctl and the tests get them as written.
class Prompter {
public:
    virtual ~Prompter() = default;

    virtual Answer message(const QString &text, const QString &title, MessageIcon icon,
                           MessageButtons buttons = MessageButtons::Ok) = 0;
    // Handles pending window events for `ms` milliseconds (once when 0).
    virtual void pumpEvents(int ms) = 0;

    // The waiting window: a small window without input that says the program
    // is busy with the keyboard. Its caption is kept between showings.
    virtual QString waitingCaption() const { return m_waitingCaption; }
    virtual void setWaitingCaption(const QString &caption) { m_waitingCaption = caption; }
    virtual void showWaiting() {}
    virtual void closeWaiting() {}

private:
    QString m_waitingCaption = QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "Reading the Settings"));
};

// Shows the waiting window under a caption of its own and puts the kept caption
// back when it goes out of scope.
class WaitingScope {
public:
    WaitingScope(Prompter &prompter, const QString &caption) : m_prompter(prompter)
    {
        m_kept = prompter.waitingCaption();
        if (!caption.isNull())
            prompter.setWaitingCaption(caption);
        prompter.showWaiting();
    }
    explicit WaitingScope(Prompter &prompter) : WaitingScope(prompter, QString()) {}
    ~WaitingScope()
    {
        m_prompter.closeWaiting();
        m_prompter.setWaitingCaption(m_kept);
    }
    WaitingScope(const WaitingScope &) = delete;
    WaitingScope &operator=(const WaitingScope &) = delete;

private:
    Prompter &m_prompter;
    QString m_kept;
};
