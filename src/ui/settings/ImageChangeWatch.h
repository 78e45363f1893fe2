#pragma once

#include "device/AppContext.h"

// A settings window that changes the settings image leaves the configuration
// unsaved, so closing the program offers to save it: otherwise preambles kept
// with "Save Data" or volumes kept on close would be lost without a word.
class ImageChangeWatch {
public:
    explicit ImageChangeWatch(AppContext &ctx) : m_ctx(ctx), m_before(ctx.config.DeviceImage) {}
    ~ImageChangeWatch()
    {
        if (m_ctx.config.DeviceImage != m_before)
            m_ctx.markModified();  // after a save too: ProgramAll's, say
    }
    ImageChangeWatch(const ImageChangeWatch &) = delete;
    ImageChangeWatch &operator=(const ImageChangeWatch &) = delete;

private:
    AppContext &m_ctx;
    const std::array<quint8, DeviceImageSize> m_before;
};
