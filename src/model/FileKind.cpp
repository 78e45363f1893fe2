#include "model/FileKind.h"

#include "model/ConfigurationFiles.h"
#include "model/FileError.h"
#include "model/TextLines.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Where the first character that is not blank space is (past a byte-order
// mark); the size when there is none.
qsizetype firstNonBlank(const QByteArray &bytes)
{
    qsizetype i = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i;
}

bool looksLikeJson(const QByteArray &bytes)
{
    const qsizetype i = firstNonBlank(bytes);
    return i < bytes.size() && (bytes[i] == '{' || bytes[i] == '[');
}

FileKind jsonKind(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    const QString format = document.object().value(QStringLiteral("format")).toString();
    if (format == QLatin1String(JsonLayoutFormat))
        return FileKind::JsonLayout;
    if (format == QLatin1String(LegendsFormat))
        return FileKind::LegendsFile;
    return FileKind::OtherJson;
}

// Every one of ours starts with a key number: a file that does not is not
// one of ours, damaged or not.
constexpr int KeyNumberLine = 1;

}  // namespace

FileKind fileKindOf(const QByteArray &bytes)
{
    if (firstNonBlank(bytes) == bytes.size())
        return FileKind::Empty;
    if (looksLikeJson(bytes))
        return jsonKind(bytes);
    try {
        parseKeyFile(bytes, QString());
    } catch (const FileError &e) {
        return e.line() <= KeyNumberLine ? FileKind::Other : FileKind::SettingsFile;
    }
    // The blocks are whole: a key layout when nothing but blank lines follows them.
    TextLines lines(bytes, QString());
    for (int i = 1; i < SettingsBlockFirstLine; ++i)
        lines.next(QString());
    while (!lines.atEnd()) {
        if (!lines.next(QString()).trimmed().isEmpty())
            return FileKind::SettingsFile;
    }
    return FileKind::KeyLayout;
}

QString fileKindText(FileKind kind)
{
    switch (kind) {
    case FileKind::SettingsFile:
        return QStringLiteral("a settings file");
    case FileKind::KeyLayout:
        return QStringLiteral("a key layout (default.txt's form: keys and key-lock positions, no card-reader or "
                              "beep settings)");
    case FileKind::JsonLayout:
        return QStringLiteral("a JSON layout (what \"vx63ctl show --json\" prints)");
    case FileKind::LegendsFile:
        return QStringLiteral("a legends file (the key legends kept beside a settings file)");
    case FileKind::OtherJson:
        return QStringLiteral("JSON of another kind (not a layout of this program's)");
    case FileKind::Empty:
        return QStringLiteral("an empty file");
    case FileKind::Other:
        return QStringLiteral("a file of another kind (its first line is not a key number)");
    }
    return {};
}
