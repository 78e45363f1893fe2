/*
 * Walks a report descriptor one item at a time and keeps three kinds of state: the global fields,
 * which Push and Pop save and restore on a stack; the first local Usage since the last main item;
 * and the collection depth. Each top-level Collection becomes an Application. Input and Output
 * items add the ids they use to the open application and add their bits to the length of their
 * report id. commandReportsOf then picks one output and one input id from an application and turns
 * their bits into byte lengths. Malformed input gives nullopt, with the byte offset in the error
 * text.
 */
#include "hid/ReportDescriptor.h"

#include <algorithm>

namespace {

// Item tags with their type bits (HID 1.11, 6.2.2.4 to 6.2.2.8); the size
// bits are masked off.
enum : quint8 {
    // Values with the two size bits cleared, to match prefix & 0xFC. For example, prefix 0x75
    // (Report Size, one data byte) becomes 0x74.
    Input = 0x80, Output = 0x90, Feature = 0xB0, Collection = 0xA0, EndCollection = 0xC0,
    UsagePage = 0x04, ReportSize = 0x74, ReportId = 0x84, ReportCount = 0x94, Push = 0xA4, Pop = 0xB4,
    Usage = 0x08,
};
constexpr quint8 LongItem = 0xFE;

// hidraw takes reports of at most 16 KiB; a bigger one is no real device's.
constexpr qint64 MostReportBits = 16384 * 8;
// Deeper than any real device nests; bounds what a hostile descriptor costs.
constexpr int MostDepth = 32;

// Global item state, copied whole by Push and restored by Pop. reportId stays 0 until a Report ID
// item is seen, which means reports carry no id byte.
struct Globals {
    quint16 usagePage = 0;
    quint32 reportSize = 0;
    quint32 reportCount = 0;
    quint8 reportId = 0;
};

// Keeps the order in which ids are first seen, so front() in commandReportsOf is the first id
// declared in the collection.
void addOnce(std::vector<quint8> &ids, quint8 id)
{
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

std::optional<ReportDescriptor> failed(QString *error, const QString &text, qsizetype offset)
{
    if (error)
        *error = QStringLiteral("%1 at byte %2").arg(text).arg(offset);
    return std::nullopt;
}

}  // namespace

int ReportDescriptor::inputBytes(quint8 id) const
{
    const auto it = reports.find(id);
    // Rounds bits up to whole bytes, so 12 bits gives (12+7)/8 = 2. An id with no entry gives 0,
    // which commandReportsOf refuses.
    return it == reports.end() ? 0 : (it->second.inputBits + 7) / 8;
}

int ReportDescriptor::outputBytes(quint8 id) const
{
    const auto it = reports.find(id);
    return it == reports.end() ? 0 : (it->second.outputBits + 7) / 8;
}

std::optional<ReportDescriptor> parseReportDescriptor(const QByteArray &bytes, QString *error)
{
    ReportDescriptor d;
    Globals globals;
    std::vector<Globals> pushed;
    // The first Usage since the last main item, with its page when the item gave one.
    quint32 usage = 0;
    bool haveUsage = false, usageHasPage = false;
    int depth = 0;

    const auto *p = reinterpret_cast<const quint8 *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype at = i;
        const quint8 prefix = p[i++];
        // A long item is the prefix, a data-size byte, a tag byte, then the data. That is why 2 +
        // size is skipped after the prefix, and why both bytes must exist first.
        if (prefix == LongItem) {
            // Long items carry nothing this reads; skip their data.
            if (i + 2 > n)
                return failed(error, QStringLiteral("long item cut short"), at);
            i += 2 + p[i];
            if (i > n)
                return failed(error, QStringLiteral("long item cut short"), at);
            continue;
        }
        // Size code 3 means four data bytes, not three. For example, prefix 0x27 reads four bytes.
        const int size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        if (i + size > n)
            return failed(error, QStringLiteral("item cut short"), at);
        quint32 value = 0;
        // Data bytes are little-endian: bytes 0x34 0x12 give 0x1234.
        for (int b = 0; b < size; ++b)
            value |= quint32(p[i + b]) << (8 * b);
        i += size;

        switch (quint8(prefix & 0xFC)) {
        case UsagePage:
            globals.usagePage = quint16(value);
            break;
        case ReportSize:
            globals.reportSize = value;
            break;
        case ReportCount:
            globals.reportCount = value;
            break;
        case ReportId:
            // Id 0 is refused because 0 stands for unnumbered reports here, and a value above 0xFF
            // would not fit the quint8 key.
            if (value == 0 || value > 0xFF)
                return failed(error, QStringLiteral("report id %1").arg(value), at);
            globals.reportId = quint8(value);
            d.numbered = true;
            break;
        case Push:
            if (pushed.size() >= size_t(MostDepth))
                return failed(error, QStringLiteral("Push nested too deep"), at);
            pushed.push_back(globals);
            break;
        case Pop:
            if (pushed.empty())
                return failed(error, QStringLiteral("Pop without Push"), at);
            globals = pushed.back();
            pushed.pop_back();
            break;
        case Usage:
            if (!haveUsage) {
                usage = value;
                haveUsage = true;
                usageHasPage = size == 4;
            }
            break;
        case Collection:
            if (depth >= MostDepth)
                return failed(error, QStringLiteral("collections nested too deep"), at);
            // Only top-level collections become applications, so d.applications.back() always
            // exists while depth > 0.
            if (depth == 0) {
                ReportDescriptor::Application a;
                a.usagePage = usageHasPage ? quint16(usage >> 16) : globals.usagePage;
                a.usage = quint16(usage);
                d.applications.push_back(a);
            }
            ++depth;
            break;
        case EndCollection:
            if (depth == 0)
                return failed(error, QStringLiteral("End Collection without a collection"), at);
            --depth;
            break;
        case Input:
        case Output:
        case Feature: {
            // Multiplied in 64 bits and checked before the addition, so neither the product nor
            // the int total can overflow.
            const quint64 bits = quint64(globals.reportSize) * globals.reportCount;
            ReportDescriptor::Lengths &l = d.reports[globals.reportId];
            int &total = (prefix & 0xFC) == Input ? l.inputBits : (prefix & 0xFC) == Output ? l.outputBits : l.featureBits;
            if (quint64(total) + bits > quint64(MostReportBits))
                return failed(error, QStringLiteral("report %1 longer than a report can be").arg(globals.reportId), at);
            total += int(bits);
            // Items outside every collection still count toward lengths but join no application.
            // Feature ids never do.
            if (depth > 0 && (prefix & 0xFC) != Feature) {
                ReportDescriptor::Application &a = d.applications.back();
                addOnce((prefix & 0xFC) == Input ? a.inputIds : a.outputIds, globals.reportId);
            }
            break;
        }
        default:
            break;  // logical and physical ranges, units, designators, strings, delimiters
        }
        // Local items last until the next main item.
        if ((prefix & 0x0C) == 0x00) {
            usage = 0;
            haveUsage = usageHasPage = false;
        }
    }
    if (depth != 0)
        return failed(error, QStringLiteral("collection not closed"), n);
    return d;
}

bool isInputUsage(quint16 usagePage, quint16 usage)
{
    constexpr quint16 Mouse = 0x02, Keyboard = 0x06, Keypad = 0x07;
    return (usagePage == GenericDesktopPage && (usage == Mouse || usage == Keyboard || usage == Keypad)) ||
           usagePage == ConsumerPage;
}

std::optional<CommandReports> commandReportsOf(const ReportDescriptor &d, const ReportDescriptor::Application &a)
{
    if (a.outputIds.empty() || a.inputIds.empty())
        return std::nullopt;
    CommandReports r;
    r.outputId = a.outputIds.front();
    // Prefers an input id equal to the output id. With outputs {2} and inputs {1, 2}, inputId is
    // 2.
    const bool sameId = std::find(a.inputIds.begin(), a.inputIds.end(), r.outputId) != a.inputIds.end();
    r.inputId = sameId ? r.outputId : a.inputIds.front();
    r.outputLength = d.outputBytes(r.outputId);
    r.inputLength = d.inputBytes(r.inputId);
    // A report declared with zero bits gives length 0 and is not usable for commands.
    if (r.outputLength == 0 || r.inputLength == 0)
        return std::nullopt;
    return r;
}
