// Every translated text of every shipped language can be drawn: laid out in
// each font the windows and the legend sheet ask for, after the system's
// fallback, no character comes out as the missing glyph. A machine without a
// font for a language's script shows empty boxes instead of its texts.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QGuiApplication>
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

// The characters of a text that the font, with its fallbacks, draws as the
// missing glyph.
QString undrawn(const QString &text, const QFont &font)
{
    QString shown = text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = u' ';  // line breaks are not drawn
    }
    QTextLayout layout(shown, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<qsizetype> at = run.stringIndexes();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (glyphs[i] == 0 && i < at.size() && !shown[at[i]].isSpace())
                missing += shown[at[i]];
        }
    }
    return missing;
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
        for (const QFont &font : programFonts()) {
            QString missing;
            QString example;
            for (const QString &text : texts) {
                const QString here = undrawn(text, font);
                if (!here.isEmpty() && example.isEmpty())
                    example = text;
                for (QChar c : here) {
                    if (!missing.contains(c))
                        missing += c;
                }
            }
            QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 in \"%2\": no glyph for \"%3\", as in \"%4\"")
                                                       .arg(QFileInfo(ts).fileName(), font.families().join(u", "),
                                                            missing.left(40), example)));
        }
    }
};

QTEST_MAIN(TestTranslationGlyphs)
#include "tst_translationglyphs.moc"
