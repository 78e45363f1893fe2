/*
 * Plays the keyboard's side of the report exchange for a UsbDriver caller. write() logs each frame
 * and lets an optional reply rule bend the answer; otherwise answer() dispatches on the first byte
 * to handlers that queue an acknowledgement and any data reports, and read() hands those back one
 * at a time. Keys, strings, key-lock positions and the settings image form a memory that changed()
 * writes to an optional state file, either at once or at the end of the outermost sequence. open()
 * and close() take and release a one-program lock, take in changes another program made to the
 * file, and finish a pending reader restart.
 */
#include "sim/SimulatedKeyboard.h"

#include "device/Frames.h"
#include "device/Readback.h"
#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/FileRead.h"
#include "model/FileWrite.h"

#include <QDir>
#include <QThread>

#include <algorithm>

static constexpr quint8 Ack = 0xFA;
static constexpr quint8 Nak = 0xFE;  // what the keyboard answers to a frame it refuses

QString SimulatedKeyboard::Transfer::hex() const
{
    // Output frames start at 0, answers at 1.
    int first = sent ? 0 : 1, end = int(report.size());
    while (end > first && report[end - 1] == 0)
        --end;
    QByteArray bytes(reinterpret_cast<const char *>(report.data()) + first, end - first);
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// The clock started here times both the transcript entries and spend()'s pacing. Every key-lock
// position 1..KeyLockPositionCount starts as an undefined entry, so memoryAsConfiguration's
// m_lock.at(p) finds each one.
SimulatedKeyboard::SimulatedKeyboard(const KeyTables &tables) : m_tables(tables)
{
    m_clock.start();
    m_image = defaultImage();
    for (int p = 1; p <= KeyLockPositionCount; ++p)
        m_lock[p] = {};
}

// Every byte not set below is zero. The '`' default frame copies only option bits back from this
// image, not whole bytes.
std::array<quint8, DeviceImageSize> SimulatedKeyboard::defaultImage()
{
    std::array<quint8, DeviceImageSize> image{};
    image[2] = 0x84;   // MSR function, beep after a good read
    image[49] = 0x07;  // tracks 1..3 enabled
    image[60] = 64;    // key-beep volume
    image[61] = 64;    // buzzer volume
    image[70] = 0x01;  // error beep
    return image;
}

SimulatedKeyboard::~SimulatedKeyboard()
{
    // Whoever was to be told of a failed save may be gone by now.
    m_onSaveFailure = nullptr;
    // With the callback cleared, a first failure here goes to qWarning; if a failure was already
    // reported, this save fails without a word.
    saveMemory();
    // The lock is released only if open() took it and close() has not already let it go.
    if (m_lockHeld && m_releaseLock)
        m_releaseLock();
}

void SimulatedKeyboard::setIdentity(quint16 vendorId, quint16 productId)
{
    m_vendorId = vendorId;
    m_productId = productId;
}

void SimulatedKeyboard::setOpenLock(std::function<bool(QString &, QString &)> acquire, std::function<void()> release)
{
    m_acquireLock = std::move(acquire);
    m_releaseLock = std::move(release);
}

// Looks the pair up in KeyboardIdentities for the open-problem message; a pair not listed there
// gets a generic name.
static QString kindOf(quint16 vendorId, quint16 productId)
{
    for (const KeyboardIdentity &id : KeyboardIdentities) {
        if (id.vendorId == vendorId && id.productId == productId)
            return QString::fromLatin1(id.kind);
    }
    return QStringLiteral("VX63 device");
}

// Returns 1 on success, and 0 when the keyboard is absent, answers as another identity, or the
// lock is refused; only a lock refusal sets openProblem.
int SimulatedKeyboard::open(quint16 vendorId, quint16 productId)
{
    if (!m_present || !answersAs(vendorId, productId))
        return 0;
    // A second open (the card reader window reopens the link) keeps the lock.
    if (!m_lockHeld && m_acquireLock) {
        QString holder, problem;
        // An empty problem means another program holds the lock and holder names it; a non-empty
        // one means the lock itself could not be taken, and the message quotes why.
        if (!m_acquireLock(holder, problem)) {
            const QString which = QStringLiteral("The simulated %1 (%2:%3%4)")
                                      .arg(kindOf(vendorId, productId))
                                      .arg(vendorId, 4, 16, QLatin1Char('0'))
                                      .arg(productId, 4, 16, QLatin1Char('0'))
                                      .arg(m_memoryFile.isEmpty() ? QString()
                                                                  : QStringLiteral(", state file ") +
                                                                        QDir::toNativeSeparators(m_memoryFile));
            m_openProblem = problem.isEmpty()
                ? which + QStringLiteral(" is in use by %1. One program at a time can talk to it: close that program, "
                                         "or let it finish, and try again.")
                              .arg(holder)
                : which + QStringLiteral(" was not opened, since its one-program lock cannot be taken: %1.").arg(problem);
            return 0;
        }
        m_lockHeld = true;
    }
    m_openProblem.clear();
    // This runs before m_open is set, so the program starts from whatever the last program on the
    // same state file wrote.
    takeOutsideChanges();
    m_open = true;
    // A reopen starts with a clean link: any restart in progress is forgotten and answers left
    // from before are dropped.
    m_lost = false;
    m_restarting = false;
    m_restartPending = false;
    m_queue.clear();
    return 1;
}

void SimulatedKeyboard::close()
{
    // Saves before releasing the lock, so the next program that takes it reads the file this one
    // left.
    saveMemory();
    if (m_lockHeld && m_releaseLock)
        m_releaseLock();
    m_lockHeld = false;
    m_open = false;
    m_lost = false;
    m_queue.clear();
    // If the program closes before reading the default frame's acknowledgement, the restart still
    // happens. Either way the keyboard is present again after close, so the next open can succeed.
    if (m_restartPending) {
        m_restartPending = false;
        m_restarting = true;
    }
    // Coming back after the card-reader default restart.
    if (m_restarting) {
        m_restarting = false;
        m_present = true;
    }
}

int SimulatedKeyboard::discardPendingInput()
{
    m_queue.clear();
    return 1;
}

void SimulatedKeyboard::unplug()
{
    m_present = false;
    m_queue.clear();
    if (m_open)
        m_lost = true;
}

void SimulatedKeyboard::plugIn() { m_present = true; }

// The keyboard's time runs on from where its last report ended, so sleeps
// that overshoot do not add up over a long exchange.
void SimulatedKeyboard::spend(int ms)
{
    // Zero or negative times cost nothing and leave the pacing untouched.
    if (ms <= 0)
        return;
    const qint64 now = m_clock.nsecsElapsed();
    // Back to back, the time runs on from the last report; after a pause of the
    // program's own (more than a couple of milliseconds) it starts from now.
    if (now - m_busyUntilNs > 2'000'000)
        m_busyUntilNs = now;
    // Example with m_reportMs = 5: three reports back to back from time 0 push m_busyUntilNs to 5,
    // 10 and 15 ms, so a sleep that overran by 1 ms shortens the next wait instead of adding to
    // it. The initial value of minus one second makes the first call start from now.
    m_busyUntilNs += qint64(ms) * 1'000'000;
    if (m_busyUntilNs > now)
        QThread::usleep(ulong((m_busyUntilNs - now + 999) / 1000));  // never wake early
}

int SimulatedKeyboard::write(const Report &report)
{
    // Writing to a link that is open but unplugged marks it lost; a closed link just fails with 0.
    if (!m_open || !m_present) {
        if (m_open)
            m_lost = true;
        return 0;
    }
    // Each frame is logged before the rule sees it, so refused and silent frames also appear in
    // sentFrames.
    spend(m_reportMs);
    record(true, report);
    const Reply reply = m_rule ? m_rule(report) : Reply::Normal;
    // Silent queues nothing, so the next read waits m_emptyReadMs and returns 0.
    if (reply == Reply::Silent)
        return 1;
    if (reply == Reply::Refuse || reply == Reply::Forget) {
        // Refuse queues a Nak and Forget an Ack. Neither calls answer(), so memory and modes stay
        // as they were.
        acknowledge(reply == Reply::Forget);
        return 1;
    }
    const size_t before = m_queue.size();
    answer(report);
    // answer() queues the acknowledgement first and data after it, so cutting back to before + 1
    // keeps just the acknowledgement. Example: an E7 'c' frame queues three reports, and
    // WithholdData leaves one.
    if (reply == Reply::WithholdData && m_queue.size() > before + 1)
        m_queue.resize(before + 1);  // the acknowledgement only
    return 1;
}

int SimulatedKeyboard::read(Report &report, ReadMode mode)
{
    // Reads never block past the empty-read wait, whatever the mode.
    Q_UNUSED(mode);
    if (!m_open || !m_present) {
        if (m_open)
            m_lost = true;
        return 0;
    }
    if (m_queue.empty()) {
        spend(m_emptyReadMs);
        return 0;
    }
    spend(m_reportMs);
    report = m_queue.front();
    m_queue.pop_front();
    record(false, report);
    // After the default frame the keyboard stays present until its acknowledgement and anything
    // queued after it are read. The read that empties the queue takes it off the bus, and close()
    // brings it back.
    if (m_restartPending && m_queue.empty()) {
        m_restartPending = false;
        m_restarting = true;
        m_present = false;
    }
    return 1;
}

void SimulatedKeyboard::record(bool sent, const Report &report)
{
    m_transcript.push_back({sent, m_clock.elapsed(), report});
    while (m_transcript.size() > m_transcriptLimit)
        m_transcript.pop_front();
}

void SimulatedKeyboard::setTranscriptLimit(size_t reports)
{
    // A limit of 0 is raised to 1; shrinking the limit drops the oldest entries at once.
    m_transcriptLimit = std::max<size_t>(reports, 1);
    while (m_transcript.size() > m_transcriptLimit)
        m_transcript.pop_front();
}

// Ack and Nak go in position 1, like every queued answer; position 0 stays zero.
void SimulatedKeyboard::acknowledge(bool ok) { queueData({ok ? Ack : Nak}); }

void SimulatedKeyboard::queueData(std::initializer_list<quint8> bytes)
{
    Report r{};
    int i = 1;
    for (quint8 b : bytes)
        r[i++] = b;
    m_queue.push_back(r);
}

void SimulatedKeyboard::queueData(const Report &data) { m_queue.push_back(data); }

// Keys are numbered row by row, five to a row. Key 7 is row 1, column 1, giving 1*8+1 = 9; key 40
// is row 7, column 4, giving 39.
quint8 SimulatedKeyboard::positionCode(int key)
{
    const int row = (key - 1) / 5, column = (key - 1) % 5;
    return quint8(column * 8 + row);
}

void SimulatedKeyboard::pressKey(int key)
{
    // Presses count only while the link is open, the keyboard is present and key-test mode is on;
    // other presses are dropped without trace.
    if (!m_open || !m_present || !m_keyTestMode || key < 1 || key > KeyCount)
        return;
    Report r{};
    // A key report carries the position code in position 2 and leaves position 1 zero.
    r[2] = positionCode(key);
    m_queue.push_back(r);
}

// An unknown number gives an empty vector, the same as a string stored empty.
std::vector<quint8> SimulatedKeyboard::string(quint8 number) const
{
    const auto it = m_strings.find(number);
    return it == m_strings.end() ? std::vector<quint8>{} : it->second;
}

// A key holding make 00 and attribute k with a string stored under k is a
// string key; it answers C0 00 k and the string's codes.
Report SimulatedKeyboard::keyAnswer(quint8 matrixCode) const
{
    // An undefined key answers with an all-zero report.
    Report r{};
    const KeyDefinition &d = m_keys[matrixCode];
    if (!d.defined)
        return r;
    const auto it = m_strings.find(d.attribute);
    if (d.make == 0x00 && it != m_strings.end()) {
        r[1] = 0xC0;
        r[2] = 0x00;
        r[3] = d.attribute;
        // Example: a string of 3 codes fills positions 4..6 and puts FF in positions 7..19, so the
        // answer always carries 16 code positions.
        for (int j = 1; j <= 16; ++j)
            r[3 + j] = j <= int(it->second.size()) ? it->second[j - 1] : 0xFF;
    } else {
        r[1] = 0xC2;
        r[2] = d.make;
        r[3] = d.attribute;
    }
    return r;
}

void SimulatedKeyboard::answer(const Report &f)
{
    bool ok = false;
    // Any first byte not listed gets a Nak. E5 and E7 handle their own acknowledgements because
    // data may follow them.
    switch (f[0]) {
    case 0xE5:
        handleE5(f);  // acknowledges and answers itself
        return;
    case 0xE7:
        handleE7(f);
        return;
    case 0xEA:
    case 0xEB:
        ok = handleKeyDefinition(f);
        break;
    case 0xF3:
        // A beep test is accepted only with 7F F3 in positions 1..2 and a kind from BeepSingle to
        // BeepPersist; lastBeepTest keeps the latest accepted one.
        ok = f[1] == 0x7F && f[2] == 0xF3 && f[3] >= BeepSingle && f[3] <= BeepPersist;
        if (ok)
            m_lastBeep = f[3];
        break;
    }
    acknowledge(ok);
}

bool SimulatedKeyboard::handleE5(const Report &f)
{
    switch (f[1]) {
    // Only the pairs 1 2 and 1 1 change key-test mode. Other accepted pairs (first digit 1..3,
    // second 1 or 2) are acknowledged and change nothing.
    case 'E':  // mode frames
        if (f[2] == '1' && f[3] == '2')
            m_keyTestMode = true;
        else if (f[2] == '1' && f[3] == '1')
            m_keyTestMode = false;
        acknowledge(f[2] >= '1' && f[2] <= '3' && (f[3] == '1' || f[3] == '2'));
        return true;
    case 'V': {
        acknowledge(true);
        Report r{};
        // The version text is cut or padded with spaces to exactly 20 characters, in positions
        // 1..20.
        const QByteArray text = m_version.toLatin1().leftJustified(20, ' ', true);
        for (int i = 0; i < 20; ++i)
            r[1 + i] = quint8(text[i]);
        queueData(r);
        return true;
    }
    case 'K':
        acknowledge(true);
        // f[2] is taken as a matrix code; an undefined key gets an Ack followed by an all-zero
        // report.
        queueData(keyAnswer(f[2]));
        return true;
    case 'L': {
        // Positions outside 1..4 get a Nak and no data report.
        const bool known = f[2] >= 1 && f[2] <= 4;
        acknowledge(known);
        if (known)
            queueData({m_lock[f[2]].make, m_lock[f[2]].attribute});
        return true;
    }
    case 'M':
        acknowledge(true);
        queueData({m_lockPosition});
        return true;
    case 'B':
    case 'D':
        // 'B' sets the buzzer volume byte and 'D' the key-beep volume byte, with any value
        // accepted.
        m_image[f[1] == 'B' ? BuzzerVolumeImageByte : KeyBeepVolumeImageByte] = f[2];
        acknowledge(true);
        changed();
        return true;
    }
    // An unknown second byte gets a Nak.
    acknowledge(false);
    return false;
}

bool SimulatedKeyboard::handleE7(const Report &f)
{
    const quint8 code = f[1];
    if (code == 'c') {
        acknowledge(true);
        Report first{}, second{};
        // The image goes out as bytes 0..63 in the first data report and bytes 64..127 in the
        // second, each starting at position 1.
        for (int i = 0; i < 64; ++i) {
            first[1 + i] = m_image[i];
            second[1 + i] = m_image[64 + i];
        }
        queueData(first);
        queueData(second);
        return true;
    }
    if (code == '`') {
        // The reader takes its defaults and restarts: it leaves the bus until
        // the program closes and reopens the link.
        for (const MsrOption &o : MsrOptions) {
            const quint8 mask = quint8(1 << o.bit);
            m_image[o.imageByte] = (m_image[o.imageByte] & ~mask) | (defaultImage()[o.imageByte] & mask);
        }
        for (const AmbleField &a : AmbleFields)
            std::fill_n(m_image.begin() + a.firstImageByte, a.length, 0);
        acknowledge(true);
        changed();
        m_restartPending = true;  // leaves once its acknowledgement was read
        return true;
    }
    for (const MsrOption &o : MsrOptions) {
        if (o.code == code) {
            // An option frame needs '1' or '0' in position 2 and E6 in position 3; anything else
            // gets a Nak and leaves the bit alone.
            const bool ok = (f[2] == '1' || f[2] == '0') && f[3] == 0xE6;
            if (ok) {
                const quint8 mask = quint8(1 << o.bit);
                m_image[o.imageByte] = f[2] == '1' ? (m_image[o.imageByte] | mask) : (m_image[o.imageByte] & ~mask);
                changed();
            }
            acknowledge(ok);
            return ok;
        }
    }
    for (const AmbleField &a : AmbleFields) {
        if (a.code == code) {
            // Field bytes are copied from position 2 onward with no check on their values.
            for (int i = 0; i < a.length; ++i)
                m_image[a.firstImageByte + i] = f[2 + i];
            acknowledge(true);
            changed();
            return true;
        }
    }
    acknowledge(false);
    return false;
}

// EA m E9 c a F4; EA m E9 00 k EA k E8 c.. 00 F4; EB p c a F4.
bool SimulatedKeyboard::handleKeyDefinition(const Report &f)
{
    if (f[0] == 0xEB) {
        const int p = f[1];
        // A lock-position frame needs a position in range and F4 in position 4.
        if (p < 1 || p > KeyLockPositionCount || f[4] != 0xF4)
            return false;
        m_lock[p] = {true, f[2], f[3]};
        changed();
        return true;
    }
    if (f[2] != 0xE9)
        return false;
    // F4 in position 5 marks a plain key: make in position 3 and attribute in position 4, stored
    // under matrix code f[1].
    if (f[5] == 0xF4) {
        m_keys[f[1]] = {true, f[3], f[4]};
        changed();
        return true;
    }
    // Example: EA 12 E9 00 05 EA 05 E8 1C 32 00 F4 passes these checks and defines matrix code 12
    // as string key 5 holding the codes 1C 32.
    if (f[3] != 0x00 || f[5] != 0xEA || f[6] != f[4] || f[7] != 0xE8)
        return false;
    std::vector<quint8> codes;
    int i = 8;
    while (i < 64 && f[i] != 0x00)
        codes.push_back(f[i++]);
    // The codes must end with 00 before position 64 and be followed by F4, and more than 16 codes
    // are refused. A refused frame leaves the key's earlier definition and string in place.
    if (i >= 64 || f[i + 1] != 0xF4 || codes.size() > 16)
        return false;
    m_keys[f[1]] = {true, 0x00, f[4]};
    // Redefining a string number replaces its codes for every key that points to it.
    m_strings[f[4]] = codes;
    changed();
    return true;
}

Configuration SimulatedKeyboard::memoryAsConfiguration() const
{
    Configuration config;
    // Each key is decoded from the report an E5 'K' query would answer, so the file and the live
    // protocol share one decoding path.
    for (int k = 1; k <= KeyCount; ++k)
        decodeKeyReport(m_tables, k, keyAnswer(codeByte(m_tables.MatrixCodeTable, k)), config.KeyTable[k]);
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        // Lock positions are packed the way the 'L' query answers them, with make in position 1
        // and attribute in position 2.
        Report r{};
        r[1] = m_lock.at(p).make;
        r[2] = m_lock.at(p).attribute;
        KeyRecord &rec = config.KeyLockTable[p];
        rec.KeyNumber = qint16(p);
        decodeKeyLockReport(m_tables, r, rec);
    }
    config.DeviceImage = m_image;
    return config;
}

void SimulatedKeyboard::loadConfiguration(const Configuration &config)
{
    // Loading replaces the whole memory, and every key 1..KeyCount and every lock position comes
    // out defined.
    m_keys = {};
    m_strings.clear();
    for (int k = 1; k <= KeyCount; ++k) {
        const KeyRecord &r = config.KeyTable[k];
        const quint8 m = codeByte(m_tables.MatrixCodeTable, k);
        // A string key stores its string under its own key number. Code index 0 marks an unused
        // slot and is skipped, so gaps close up: indexes 3, 0, 5 become a two-code string.
        if (r.IsStringKey) {
            std::vector<quint8> codes;
            for (int j = 1; j <= 16; ++j) {
                if (r.Codes[j] > 0)
                    codes.push_back(codeByte(m_tables.MakeCodeTable, r.Codes[j]));
            }
            m_keys[m] = {true, 0x00, quint8(k)};
            m_strings[quint8(k)] = codes;
        } else {
            m_keys[m] = {true, codeByte(m_tables.MakeCodeTable, r.MakeIndex),
                         codeByte(m_tables.AttributeCodeTable, r.AttributeIndex)};
        }
    }
    for (int p = 1; p <= KeyLockPositionCount; ++p) {
        const KeyRecord &r = config.KeyLockTable[p];
        m_lock[p] = {true, codeByte(m_tables.MakeCodeTable, r.MakeIndex),
                     codeByte(m_tables.AttributeCodeTable, r.AttributeIndex)};
    }
    // Key-test mode, lock position, version text and last beep are not part of the configuration
    // and keep their values.
    m_image = config.DeviceImage;
}

// Reading and parsing finish before anything changes, so a FileError leaves the memory as it was.
void SimulatedKeyboard::loadMemoryFile(const QString &path)
{
    const QByteArray bytes = readTextFile(path);
    loadConfiguration(parseSettingsFile(bytes, path));
    // Remembering these bytes lets saveMemory skip rewriting identical content and lets
    // takeOutsideChanges tell the file's own state from an outside change.
    m_fileBytes = bytes;
    m_fileBytesOf = path;
    m_unsaved = false;
}

// Another program on the same state file (one after the other, as the lock
// allows) may have changed it since it was read: the keyboard holds what the
// last one sent, as a real one would.
void SimulatedKeyboard::takeOutsideChanges()
{
    // Unsaved changes win over the file, since taking the file in then would throw away what the
    // program sent.
    if (m_memoryFile.isEmpty() || m_unsaved || fileIsAbsent(m_memoryFile))
        return;
    try {
        const QByteArray bytes = readTextFile(m_memoryFile);
        // Bytes unchanged since this same file was last read or written need no reparse.
        if (m_fileBytesOf == m_memoryFile && bytes == m_fileBytes)
            return;
        loadConfiguration(parseSettingsFile(bytes, m_memoryFile));
        m_fileBytes = bytes;
        m_fileBytesOf = m_memoryFile;
    } catch (const FileError &) {
        // Unreadable now: the memory stays as it is, and the next save mends the file.
    }
}

void SimulatedKeyboard::sequenceBegins() { ++m_sequenceDepth; }

void SimulatedKeyboard::sequenceEnds()
{
    // Calls nest, and only the outermost end saves; an end with no begin is ignored.
    if (m_sequenceDepth > 0 && --m_sequenceDepth == 0)
        saveMemory();
}

// Inside a sequence the file is written once, at its end: every write is a
// sync to the disk, and 61 of them made a ProgramAll slow on a busy disk.
void SimulatedKeyboard::changed()
{
    m_unsaved = true;
    if (m_sequenceDepth == 0)
        saveMemory();
}

bool SimulatedKeyboard::saveMemory()
{
    // With no file set or nothing changed, it reports success without touching the disk.
    if (m_memoryFile.isEmpty() || !m_unsaved)
        return true;
    const QByteArray bytes = settingsFileBytes(memoryAsConfiguration());
    try {
        // Bytes identical to the last read or write of this same file skip the write, yet the
        // state is still marked saved.
        if (m_fileBytesOf != m_memoryFile || bytes != m_fileBytes)
            writeFileAtomically(m_memoryFile, bytes);
        m_fileBytes = bytes;
        m_fileBytesOf = m_memoryFile;
        m_unsaved = false;
        m_saveProblem.clear();
        return true;
    } catch (const FileError &e) {
        // m_unsaved stays true, so the next change, sequence end or close tries again.
        m_saveProblem = e.message();
        // Only the first failure in the keyboard's life is passed on, since m_saveFailureTold is
        // never cleared; later failures only update memorySaveProblem.
        if (m_saveFailureTold)
            return false;
        m_saveFailureTold = true;
        if (m_onSaveFailure)
            m_onSaveFailure(m_saveProblem);
        else
            qWarning("Simulated keyboard: its memory could not be saved: %s", qPrintable(m_saveProblem));
        return false;
    }
}

QStringList SimulatedKeyboard::sentFrames() const
{
    QStringList frames;
    // Only transfers still in the transcript are listed; frames dropped by the limit or by
    // clearTranscript are gone.
    for (const Transfer &t : m_transcript) {
        if (t.sent)
            frames << t.hex();
    }
    return frames;
}

std::vector<Report> SimulatedKeyboard::sentReports() const
{
    std::vector<Report> reports;
    for (const Transfer &t : m_transcript) {
        if (t.sent)
            reports.push_back(t.report);
    }
    return reports;
}
