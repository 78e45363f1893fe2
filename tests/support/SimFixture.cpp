/*
 * Builds each test's setting. The shipped data files are copied into a temporary folder, and the
 * key tables loaded from that copy go to both the simulated keyboard and the context. The
 * remaining helpers turn hex text into reports and compare them with what the keyboard was sent.
 */
#include "SimFixture.h"

#include "model/KeyTables.h"

#include <QDir>
#include <QFile>

QString dataDir() { return QStringLiteral(VX63_DATA_DIR); }

SimFixture::SimFixture()
{
    for (const char *name : {"attr.txt", "attrkey.txt", "matrix.txt", "makecode.txt", "makecodekey.txt",
                             "default.txt"})
        QFile::copy(QDir(dataDir()).filePath(QLatin1String(name)), dir.filePath(QLatin1String(name)));
    // The tables are read from the copied folder, the same one the context is given as its
    // application folder.
    loadKeyTables(dir.path(), tables);
    keyboard = std::make_unique<SimulatedKeyboard>(tables);
    ctx = std::make_unique<AppContext>(*keyboard, prompter, dir.path());
    ctx->tables = tables;
}

void SimFixture::open()
{
    // Only a return of 1 from openKeyboard counts as a keyboard found.
    ctx->KeyboardFound = ctx->link.openKeyboard() == 1;
}

static Report bytesAt(const QString &hex, int first)
{
    Report r{};
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    // Bytes past the report's end are dropped. With first = 1, "AA BB" fills positions 1 and 2 and
    // leaves position 0 at zero.
    for (int i = 0; i < bytes.size() && first + i < int(r.size()); ++i)
        r[first + i] = quint8(bytes[i]);
    return r;
}

Report frameBytes(const QString &hex) { return bytesAt(hex, 0); }
Report answerBytes(const QString &hex) { return bytesAt(hex, 1); }

bool sentExactly(const SimulatedKeyboard &keyboard, const QStringList &expected)
{
    const std::vector<Report> sent = keyboard.sentReports();
    // A different number of frames fails before any bytes are compared.
    if (sent.size() != size_t(expected.size()))
        return false;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (sent[size_t(i)] != frameBytes(expected[i]))
            return false;
    }
    return true;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}
