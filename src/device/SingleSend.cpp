/*
 * Warns the user once, as the object goes out of scope, when the link's unsent-frame count grew
 * during the send; it stays quiet while Program All runs or when a link-loss notice has just been
 * given.
 */
#include "device/SingleSend.h"

#include "device/AppContext.h"

SingleSend::SingleSend(AppContext &ctx, QString notSentText)
    : m_ctx(ctx), m_notSentText(std::move(notSentText)), m_active(!ctx.ProgramAllRunning),
      m_unsentBefore(ctx.link.unsentFrames()), m_lossToldBefore(ctx.link.lossReported())
{
}

SingleSend::~SingleSend()
{
    if (!m_active || m_ctx.link.unsentFrames() == m_unsentBefore)
        return;
    // The notice that the keyboard went away has just said it.
    if (m_ctx.link.lossReported() && !m_lossToldBefore)
        return;
    m_ctx.prompter.message(m_notSentText, ApplicationTitle, MessageIcon::Warning);
}
