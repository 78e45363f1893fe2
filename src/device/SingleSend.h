#pragma once

#include <QString>
#include <QtGlobal>

struct AppContext;

// What the user hears when a setting could not be sent because no keyboard is
// there (or it went away).
inline const QString NotConnectedKeyText =
    QStringLiteral(QT_TRANSLATE_NOOP("Prompter",
                                     "The VX63 keyboard is not connected: the key is kept in this configuration "
                                     "only; program it later with Prog KB."));
inline const QString NotConnectedSettingText =
    QStringLiteral(QT_TRANSLATE_NOOP("Prompter", "The VX63 keyboard is not connected: the setting was not sent."));

// One setting sent on the user's word, in one frame or a few. When a frame of
// it could not be written, the user is told once, as the send ends, unless the
// link has just told them that the keyboard went away. Says nothing while the
// whole keyboard is being programmed, which is not a single send.
class SingleSend {
public:
    SingleSend(AppContext &ctx, QString notSentText);
    ~SingleSend();
    SingleSend(const SingleSend &) = delete;
    SingleSend &operator=(const SingleSend &) = delete;

private:
    AppContext &m_ctx;
    QString m_notSentText;
    bool m_active;
    quint64 m_unsentBefore;
    bool m_lossToldBefore;
};
