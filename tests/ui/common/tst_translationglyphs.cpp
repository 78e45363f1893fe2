// Every translated text of every shipped language can be drawn: laid out in
// each font the windows and the legend sheet ask for, after the system's
// fallback, no character comes out as the missing glyph. A machine without a
// font for a language's script shows empty boxes instead of its texts.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QSet>
#include <QTextLayout>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The fonts asked for by name (with the style hint each is asked with) and the
// default font the other windows take.
QList<QFont> programFonts()
{
    auto font = [](QStringList families, QFont::StyleHint hint) {
        QFont f;
        f.setFamilies(families);
        f.setStyleHint(hint);
        return f;
    };
    return {QGuiApplication::font(),
            font({QStringLiteral("MS Sans Serif")}, QFont::SansSerif),
            font({QStringLiteral("Times New Roman")}, QFont::Serif),
            font({QStringLiteral("Courier New")}, QFont::TypeWriter),
            font({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")},
                 QFont::SansSerif)};  // the legend sheet
}

// Every translation a .ts file holds, numerus forms included.
QStringList translations(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"translation" || xml.name() == u"numerusform") {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (!text.isEmpty())
                texts << text;
        }
    }
    return xml.hasError() ? QStringList() : texts;
}

// True when the font, with the fallbacks the system gives it, draws the
// character as a glyph of its own, not as the missing glyph.
bool drawn(char32_t c, const QFont &font)
{
    QTextLayout layout(QString::fromUcs4(&c, 1), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.isEmpty())
        return false;
    for (const QGlyphRun &run : runs) {
        for (quint32 glyph : run.glyphIndexes()) {
            if (glyph == 0)
                return false;
        }
    }
    return true;
}

}  // namespace

class TestTranslationGlyphs : public QObject {
    Q_OBJECT

private slots:
    void everyTextDrawn_data()
    {
        QTest::addColumn<QString>("ts");
        const QDir dir(QStringLiteral(VX63_SOURCE_DIR "/translations"));
        const QStringList files = dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
        QVERIFY(files.size() >= 4);
        for (const QString &name : files)
            QTest::newRow(qPrintable(name)) << dir.filePath(name);
    }
    void everyTextDrawn()
    {
        QFETCH(QString, ts);
        const QStringList texts = translations(ts);
        QVERIFY2(texts.size() > 100, qPrintable(ts));
        // Each character once: a font draws it or not wherever it stands.
        QSet<char32_t> characters;
        for (const QString &text : texts) {
            for (char32_t c : text.toUcs4()) {
                if (!QChar::isSpace(c) && QChar::category(c) != QChar::Other_Control)
                    characters.insert(c);
            }
        }
        for (const QFont &font : programFonts()) {
            QString missing;
            for (char32_t c : std::as_const(characters)) {
                if (!drawn(c, font))
                    missing += QString::fromUcs4(&c, 1);
            }
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 in \"%2\": no glyph for \"%3\"")
                                                       .arg(QFileInfo(ts).fileName(), font.families().join(u", "),
                                                            missing.left(40))));
        }
    }
};

QTEST_MAIN(TestTranslationGlyphs)
#include "tst_translationglyphs.moc"
