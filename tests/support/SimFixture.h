#pragma once

#include "RecordingPrompter.h"
#include "device/AppContext.h"
#include "sim/SimulatedKeyboard.h"

#include <QTemporaryDir>

#include <memory>

// A fresh context on a simulated keyboard, with the shipped key tables loaded
// and an application folder of its own (a copy of the data files), so nothing a
// test writes lands in the build folder.
struct SimFixture {
    SimFixture();

    QTemporaryDir dir;
    RecordingPrompter prompter;
    KeyTables tables;
    std::unique_ptr<SimulatedKeyboard> keyboard;
    std::unique_ptr<AppContext> ctx;

    // Opens the link as the start does.
    void open();
};

// A report from hex text, "E7 2E 0D 00 00": an output frame from position 0.
Report frameBytes(const QString &hex);
// An answer from hex text, placed from position 1.
Report answerBytes(const QString &hex);

// True when the frames written since the transcript was last cleared are
// exactly these, every byte of each 65-byte report.
bool sentExactly(const SimulatedKeyboard &keyboard, const QStringList &expected);
#define COMPARE_SENT(kb, ...)                                                                              \
    QVERIFY2(sentExactly(kb, QStringList{__VA_ARGS__}),                                                     \
             qPrintable(QStringLiteral("sent: ") + (kb).sentFrames().join(QStringLiteral(" | "))))

// The data folder of the build (key tables, default.txt).
QString dataDir();

// A file's bytes, or "(absent)" when it cannot be read.
QByteArray fileBytes(const QString &path);
