/*
 * Keeps the user's free-text legends for keys and key-lock positions, and moves them to and from a
 * JSON file named after the settings file. Writing goes through legendsJson and numbered, which
 * store each non-empty legend as a list of lines under its decimal number. Reading goes through
 * parseLegendsJson and readNumbered: they check the document, its format and its version, then
 * check each entry with legendProblem and keep it tidied by tidyLegend. readLegendsFile and
 * writeLegendsFile add the file-level rules: no file means no legends, and no legends means no
 * file.
 */
#include "model/Legends.h"

#include "model/FileError.h"
#include "model/FileKind.h"
#include "model/FileRead.h"
#include "model/FileWrite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QStringList>

namespace {

// parseLegendsJson accepts this version only.
constexpr int FormatVersion = 1;

QJsonObject numbered(const QString *legends, int count)
{
    QJsonObject out;
    // Slot 0 is skipped because numbering starts at 1. Legend 7 holding "TOTAL\nSUB" is written as
    // "7": ["TOTAL", "SUB"].
    for (int i = 1; i <= count; ++i) {
        if (!legends[i].isEmpty())
            out.insert(QString::number(i), QJsonArray::fromStringList(legends[i].split(u'\n')));
    }
    return out;
}

// Fills legends[1..count] from {"7": ["line", ...], ...}.
void readNumbered(const QJsonValue &value, const QString &member, const QString &what, QString *legends,
                  int count, const QString &fileName)
{
    // Every problem throws a FileError for the file as a whole, with 0 passed as the line.
    auto fail = [&](const QString &problem) { throw FileError(fileName, 0, problem); };
    // A missing member is allowed; every legend of that kind then stays empty.
    if (value.isUndefined())
        return;
    if (!value.isObject())
        fail(QStringLiteral("\"%1\" must be an object of %2 numbers and their lines").arg(member, what));
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool isNumber = false;
        const int n = it.key().toInt(&isNumber);
        // Comparing the key with the number printed back refuses spellings that toInt accepts but
        // numbered never writes, such as "07" or "+7".
        if (!isNumber || n < 1 || n > count || it.key() != QString::number(n))
            fail(QStringLiteral("\"%1\" names %2 %3; they are numbered 1 to %4")
                     .arg(member, what, quotedLine(it.key()), QString::number(count)));
        const QString legendOf = QStringLiteral("the legend of ") + what + u' ' + QString::number(n);
        if (!it.value().isArray())
            fail(legendOf + QStringLiteral(" must be a list of lines"));
        QStringList lines;
        for (const QJsonValue &line : it.value().toArray()) {
            if (!line.isString())
                fail(legendOf + QStringLiteral(" must be a list of texts"));
            lines << line.toString();
        }
        // The lines are joined back with '\n', so the same checks apply as for a legend typed in
        // the program.
        const QString text = lines.join(u'\n');
        const QString problem = legendProblem(text);
        if (!problem.isNull())
            fail(legendOf + u' ' + problem);
        // Stored tidied, so trailing blank lines in the file are dropped.
        legends[n] = tidyLegend(text);
    }
}

}  // namespace

bool Legends::isEmpty() const
{
    // Every slot is checked, including the unused slot 0.
    for (const QString &k : keys) {
        if (!k.isEmpty())
            return false;
    }
    for (const QString &p : locks) {
        if (!p.isEmpty())
            return false;
    }
    return true;
}

QString tidyLegend(const QString &text)
{
    QStringList lines = text.split(u'\n');
    // Only blank lines at the end are dropped, including lines of whitespace only; blank lines
    // between text lines stay. "A\n\nB\n \n" gives "A\n\nB".
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(u'\n');
}

QString legendProblem(const QString &text)
{
    // The tidied text is checked, so trailing blank lines do not count toward LegendMaxLines. The
    // empty text splits into one empty line and passes.
    const QStringList lines = tidyLegend(text).split(u'\n');
    if (lines.size() > LegendMaxLines)
        return QStringLiteral("has %1 lines; a legend has at most %2").arg(lines.size()).arg(LegendMaxLines);
    for (const QString &line : lines) {
        // size() counts UTF-16 code units, so a character outside the Basic Multilingual Plane
        // counts as two.
        if (line.size() > LegendMaxLineLength)
            return QStringLiteral("has the line %1 of %2 characters; a line has at most %3")
                .arg(quotedLine(line), QString::number(line.size()), QString::number(LegendMaxLineLength));
        for (QChar c : line) {
            // Line breaks are already gone after the split, so this test catches controls such as
            // a tab inside a line.
            if (c.category() == QChar::Other_Control)
                return QStringLiteral("holds a control character in the line ") + quotedLine(line);
        }
    }
    return QString();
}

QString legendsFilePath(const QString &settingsPath) { return settingsPath + QStringLiteral(".legends.json"); }

QByteArray legendsJson(const Legends &legends)
{
    QJsonObject root;
    root.insert(QStringLiteral("format"), QLatin1String(LegendsFormat));
    root.insert(QStringLiteral("version"), FormatVersion);
    root.insert(QStringLiteral("keys"), numbered(legends.keys.data(), KeyCount));
    root.insert(QStringLiteral("keyLock"), numbered(legends.locks.data(), KeyLockLegendCount));
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

Legends parseLegendsJson(const QByteArray &json, const QString &fileName)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw FileError(fileName, 0,
                        QStringLiteral("is not JSON (%1 at character %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        throw FileError(fileName, 0, QStringLiteral("must hold one JSON object"));
    const QJsonObject root = document.object();
    // A missing "format" reads as the empty text and fails this test.
    if (root.value(QStringLiteral("format")).toString() != QLatin1String(LegendsFormat))
        throw FileError(fileName, 0, QStringLiteral("is not a legends file (its \"format\" is not \"%1\")")
                                         .arg(QLatin1String(LegendsFormat)));
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number equal to FormatVersion: 1.0 passes, but the string "1"
    // does not.
    if (!version.isDouble() || version.toDouble() != FormatVersion)
        throw FileError(fileName, 0, QStringLiteral("has a \"version\" this program does not know (it reads %1)")
                                         .arg(FormatVersion));
    Legends legends;
    readNumbered(root.value(QStringLiteral("keys")), QStringLiteral("keys"), QStringLiteral("key"),
                 legends.keys.data(), KeyCount, fileName);
    readNumbered(root.value(QStringLiteral("keyLock")), QStringLiteral("keyLock"),
                 QStringLiteral("key-lock position"), legends.locks.data(), KeyLockLegendCount, fileName);
    return legends;
}

Legends readLegendsFile(const QString &settingsPath)
{
    const QString path = legendsFilePath(settingsPath);
    // An absent file is not an error; it means there are no legends.
    if (fileIsAbsent(path))
        return Legends{};
    return parseLegendsJson(readTextFile(path), path);
}

void writeLegendsFile(const QString &settingsPath, const Legends &legends)
{
    const QString path = legendsFilePath(settingsPath);
    if (!legends.isEmpty()) {
        writeFileAtomically(path, legendsJson(legends));
        return;
    }
    // With no legends, an old companion file is removed; if no file exists, nothing happens.
    QFile stale(path);
    if (stale.exists() && !stale.remove())
        throw FileError(path, 0, QStringLiteral("is from an earlier save and cannot be removed (%1)")
                                     .arg(stale.errorString()));
}
