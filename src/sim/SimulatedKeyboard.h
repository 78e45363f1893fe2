#pragma once

#include "device/UsbDriver.h"
#include "model/KeyRecord.h"
#include "model/KeyTables.h"

#include <QElapsedTimer>
#include <QString>

#include <deque>
#include <functional>
#include <map>
#include <vector>

// The keyboard's side of the protocol in software: it answers every frame the
// program sends as a VX63 would, keeps its memory (keys by matrix code, strings
// by number, key-lock positions, the settings block) and a transcript of the
// latest reports both ways. Tests drive it; the programs run on it with --simulate.
class SimulatedKeyboard : public UsbDriver {
public:
    struct Transfer {
        bool sent;      // true: program to keyboard
        qint64 ms;      // since the keyboard was made
        Report report;  // as written, or as read (answer from position 1)
        QString hex() const;  // the frame or answer, trailing zero bytes cut
    };

    // How the keyboard answers the frames a rule picks. WithholdData
    // acknowledges a query, but its data reports never come; Forget
    // acknowledges a command and keeps nothing of it.
    enum class Reply { Normal, Refuse, Silent, WithholdData, Forget };

    // `tables` give the matrix codes of the 40 keys and turn the memory file's
    // indexes into codes.
    explicit SimulatedKeyboard(const KeyTables &tables);
    // Saves what the memory file does not hold yet.
    ~SimulatedKeyboard() override;
    SimulatedKeyboard(const SimulatedKeyboard &) = delete;
    SimulatedKeyboard &operator=(const SimulatedKeyboard &) = delete;

    // UsbDriver
    int open(quint16 vendorId, quint16 productId) override;
    void close() override;
    int discardPendingInput() override;
    int write(const Report &report) override;
    int read(Report &report, ReadMode mode) override;
    bool linkLost() const override { return m_lost; }
    QString openProblem() const override { return m_openProblem; }
    void sequenceBegins() override;
    void sequenceEnds() override;

    // Which of the four identities it answers as (default 076C:0102).
    void setIdentity(quint16 vendorId, quint16 productId);
    bool answersAs(quint16 vendorId, quint16 productId) const
    {
        return vendorId == m_vendorId && productId == m_productId;
    }
    bool isOpen() const { return m_open; }

    // One program at a time per keyboard, as the real driver keeps it:
    // `acquire` is asked at each open; when it refuses it names the program
    // that has the keyboard, or says in `problem` why no lock can be taken
    // (openProblem then says so); `release` is called at close. Without them
    // every open is granted.
    void setOpenLock(std::function<bool(QString &holder, QString &problem)> acquire, std::function<void()> release);

    // Faults. The rule sees each frame written and says how to answer it.
    void setReplyRule(std::function<Reply(const Report &)> rule) { m_rule = std::move(rule); }
    void refuseAll() { setReplyRule([](const Report &) { return Reply::Refuse; }); }
    void silenceAll() { setReplyRule([](const Report &) { return Reply::Silent; }); }
    void answerNormally() { m_rule = nullptr; }
    // Off the bus: an open link fails at once; plugging back lets it reopen.
    void unplug();
    void plugIn();

    // Time the keyboard takes for each report, and how long a read waits when
    // nothing comes (as a real driver's short read time-out would).
    void setReportTime(int ms) { m_reportMs = ms; }
    void setEmptyReadWait(int ms) { m_emptyReadMs = ms; }

    // Key test: a key press (1..40) sends a key report while the keyboard is in
    // key-test mode; the key lock stands in position 1..4, or 0xFF for none.
    void pressKey(int key);
    void setLockPosition(quint8 position) { m_lockPosition = position; }
    bool inKeyTestMode() const { return m_keyTestMode; }
    static quint8 positionCode(int key);  // column * 8 + row

    // Memory.
    struct KeyDefinition {
        bool defined = false;
        quint8 make = 0;
        quint8 attribute = 0;
    };
    KeyDefinition key(quint8 matrixCode) const { return m_keys[matrixCode]; }
    std::vector<quint8> string(quint8 number) const;
    KeyDefinition lockPosition(int position) const { return m_lock.at(position); }
    std::array<quint8, DeviceImageSize> &image() { return m_image; }
    void setVersionText(const QString &text) { m_version = text; }
    quint8 lastBeepTest() const { return m_lastBeep; }

    // The memory in settings-file terms, and whole memory files. With a memory
    // file set, the memory is saved to it as a whole: once a sequence of
    // commands has ended (a ProgramAll writes it once), after a change outside
    // a sequence, at close and when asked. A kill at any moment leaves the file
    // as it was before the sequence or as it was after it; a failed save
    // leaves the file as it was. At open, a file that another program changed
    // since is taken in.
    Configuration memoryAsConfiguration() const;
    void loadConfiguration(const Configuration &config);
    void loadMemoryFile(const QString &path);  // throws FileError
    void setMemoryFile(const QString &path) { m_memoryFile = path; }
    QString memoryFile() const { return m_memoryFile; }
    // Saves a memory changed since the last save now; false when that failed.
    bool saveMemory();
    // Why the memory file does not hold the memory (the FileError message of
    // the last save), or empty when it does.
    QString memorySaveProblem() const { return m_saveProblem; }
    // Told the first failed save's message, once.
    void setOnSaveFailure(std::function<void(const QString &)> onFailure) { m_onSaveFailure = std::move(onFailure); }

    // The card reader's own defaults, as the default frame restores them.
    static std::array<quint8, DeviceImageSize> defaultImage();

    // The latest reports both ways, oldest first: at most `transcriptLimit`,
    // enough for the whole of any sequence and its verify, so that a keyboard
    // left running for hours does not take ever more memory.
    static constexpr size_t DefaultTranscriptLimit = 4096;
    const std::deque<Transfer> &transcript() const { return m_transcript; }
    void clearTranscript() { m_transcript.clear(); }
    void setTranscriptLimit(size_t reports);
    size_t transcriptLimit() const { return m_transcriptLimit; }
    // The frames written, as hex text (trailing zeros cut) and as whole reports.
    QStringList sentFrames() const;
    std::vector<Report> sentReports() const;

private:
    void answer(const Report &frame);
    void acknowledge(bool ok);
    void queueData(std::initializer_list<quint8> bytes);
    void queueData(const Report &data);
    void changed();
    void record(bool sent, const Report &report);
    void takeOutsideChanges();
    void spend(int ms);
    Report keyAnswer(quint8 matrixCode) const;
    bool handleKeyDefinition(const Report &f);
    bool handleE5(const Report &f);
    bool handleE7(const Report &f);

    const KeyTables &m_tables;
    quint16 m_vendorId = 0x076C, m_productId = 0x0102;
    bool m_present = true, m_open = false, m_lost = false, m_restarting = false, m_restartPending = false;
    std::function<Reply(const Report &)> m_rule;
    int m_reportMs = 0, m_emptyReadMs = 0;
    std::deque<Report> m_queue;
    std::deque<Transfer> m_transcript;
    size_t m_transcriptLimit = DefaultTranscriptLimit;
    QElapsedTimer m_clock;
    qint64 m_busyUntilNs = -1'000'000'000;  // idle: the first report starts from its own time

    std::array<KeyDefinition, 256> m_keys{};
    std::map<quint8, std::vector<quint8>> m_strings;
    std::map<int, KeyDefinition> m_lock;
    std::array<quint8, DeviceImageSize> m_image{};
    QString m_version = QStringLiteral("VX63 V1.20");
    bool m_keyTestMode = false;
    quint8 m_lockPosition = 0xFF;
    quint8 m_lastBeep = 0;
    QString m_memoryFile;
    // What the memory file held when last read or written, and which file
    // that was: a save of the same bytes is left out, and a change by
    // another program is seen at open.
    QByteArray m_fileBytes;
    QString m_fileBytesOf;
    bool m_unsaved = false;
    int m_sequenceDepth = 0;
    std::function<bool(QString &, QString &)> m_acquireLock;
    std::function<void()> m_releaseLock;
    bool m_lockHeld = false;
    QString m_openProblem;
    QString m_saveProblem;
    bool m_saveFailureTold = false;
    std::function<void(const QString &)> m_onSaveFailure;
};
