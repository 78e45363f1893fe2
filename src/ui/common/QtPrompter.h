#pragma once

#include "device/Prompter.h"

#include "ui/common/WaitingWindow.h"

#include <QPointer>
#include <QWidget>


// The desktop program's prompter: message boxes, event pumping through a
// local event loop, and the waiting window.
//
// A box closed without a button (Escape or the window's close) answers as
// its safe button: Ok for an OK box, No for Yes/No, Cancel for Yes/No/Cancel
// and for a Yes/No question whose No would throw work away.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(QWidget *parentWindow = nullptr);
    ~QtPrompter() override;

    // The window the waiting window belongs to (the main window), and message
    // boxes when no window of the program is active.
    void setParentWindow(QWidget *window);

    Answer message(const QString &text, const QString &title, MessageIcon icon,
                   MessageButtons buttons = MessageButtons::Ok) override;
    void pumpEvents(int ms) override;

    void setWaitingCaption(const QString &caption) override;
    void showWaiting() override;
    void closeWaiting() override;

    // The waiting window, once it has been shown; null before.
    WaitingWindow *waitingWindow() const { return m_waiting; }

private:
    QPointer<QWidget> m_parent;
    QPointer<WaitingWindow> m_waiting;
};

// What a window shows for a prompter text: lines joined by a bare CR (or CR LF)
// become line feeds.
QString displayLines(QString text);

// A prompter text or title in the user's language. The layers below the windows
// mark theirs QT_TRANSLATE_NOOP("Prompter", ...) and join lines and parts with
// CR: the text is looked up whole, then line by line, a line also with its
// numbers as %1, %2... ("no more than 6 digits"). Lines without a translation
// (a file name, a reason from the system, a window's own text, translated
// already) stay as they are.
QString translatedPrompterText(const QString &text);
