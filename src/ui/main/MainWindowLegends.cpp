// The main window's legends: editing them, showing them on the buttons and
// printing the sheet of keycap inserts.

#include "ui/main/MainWindow.h"

#include "device/AppContext.h"
#include "ui/common/FittedText.h"
#include "ui/main/Controls.h"
#include "ui/main/LegendDialog.h"
#include "ui/main/LegendSheetDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// A caption as the user reads it: one line, a lone "&" single.
QString readable(const QString &caption)
{
    QString text = caption == u"&&" ? QStringLiteral("&") : caption;
    return text.replace(u'\r', u' ');
}

// Buttons take "&" as a mnemonic mark; a legend shows every "&" it has.
QString escaped(const QString &legend) { return QString(legend).replace(u'&', QStringLiteral("&&")); }

// A word too long for the button at any size it is drawn at ("CoffeeSmallCup16")
// would be cut off at both sides: it is broken onto lines, at the largest size
// at which the pieces fit, and the button wraps and sizes the rest as usual.
QString buttonText(const QString &legend, const KeyButton *button)
{
    const QRect area = button->captionArea();
    QFont font = button->font();
    font.setPointSizeF(SmallestCaptionPointSize);
    if (textFits(font, area, KeyButton::CaptionFlags, escaped(legend)))
        return escaped(legend);
    for (qreal size = button->font().pointSizeF(); size >= SmallestCaptionPointSize; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics fm(font);
        QStringList lines;
        for (const QString &line : legend.split(u'\n')) {
            QStringList words;
            for (const QString &word : line.split(u' ')) {
                QString piece;
                for (QChar c : word) {
                    if (!piece.isEmpty() && fm.horizontalAdvance(piece + c) > area.width()) {
                        words << piece + u'\n';
                        piece.clear();
                    }
                    piece += c;
                }
                words << piece;
            }
            lines << words.join(u' ').replace(QStringLiteral("\n "), QStringLiteral("\n"));
        }
        const QString broken = escaped(lines.join(u'\n'));
        if (textFits(font, area, KeyButton::CaptionFlags, broken) || size - 0.5 < SmallestCaptionPointSize)
            return broken;
    }
    return escaped(legend);
}

// What a screen reader says for a button: "Key 7: F7", the legend instead of
// the caption while legends are shown, the caption then as its description.
void nameButton(QPushButton *button, const QString &which, const QString &caption, const QString &legend)
{
    const QString shown = legend.isEmpty() ? readable(caption) : QString(legend).replace(u'\n', u' ');
    button->setAccessibleName(shown.trimmed().isEmpty()
                                  ? which
                                  : QCoreApplication::translate("MainWindow", "%1: %2").arg(which, shown));
    button->setAccessibleDescription(legend.isEmpty() ? QString() : readable(caption));
}

}  // namespace

void MainWindow::buildLegendMenus()
{
    m_legendsMenu = new QMenu(tr("&Legends"), this);
    m_legendsMenu->setObjectName(QStringLiteral("LegendsMenu"));
    m_legendsMenu->menuAction()->setObjectName(QStringLiteral("LegendsMenu"));
    m_showLegends = m_legendsMenu->addAction(tr("&Show legends"));
    m_showLegends->setObjectName(QStringLiteral("ShowLegends"));
    m_showLegends->setCheckable(true);
    m_printLegendSheet = m_legendsMenu->addAction(tr("&Print legend sheet..."));
    m_printLegendSheet->setObjectName(QStringLiteral("PrintLegendSheet"));
    // Next to "File": legends are saved and loaded with the settings files.
    m_menuBar->insertMenu(m_testKey, m_legendsMenu);

    // After copy and paste on a key; on its own for a key-lock position.
    m_keyLegend = m_cpMenu->addAction(tr("&Legend..."));
    m_keyLegend->setObjectName(QStringLiteral("KeyLegend"));
    m_keyLockLegend = m_keyLockMenu->addAction(tr("&Legend..."));
    m_keyLockLegend->setObjectName(QStringLiteral("KeyLockLegend"));

    connect(m_showLegends, &QAction::toggled, this, &MainWindow::setShowLegends);
    connect(m_printLegendSheet, &QAction::triggered, this, &MainWindow::printLegendSheet);
    connect(m_keyLegend, &QAction::triggered, this, &MainWindow::editKeyLegend);
    connect(m_keyLockLegend, &QAction::triggered, this, &MainWindow::editKeyLockLegend);
}

void MainWindow::showKeyText(int key)
{
    KeyButton *button = m_keys[key];
    const QString &legend = m_ctx.legends.keys[key];
    if (m_showLegends->isChecked() && !legend.isEmpty()) {
        button->setText(buttonText(legend, button));
        // What the key sends stays at hand.
        button->setToolTip(QString::number(key) + u'\n' + readable(m_keyCaptions[key]));
    } else {
        showCaption(button, m_keyCaptions[key]);
        button->setToolTip(QString::number(key));
    }
    nameButton(button, tr("Key %1").arg(key), m_keyCaptions[key], m_showLegends->isChecked() ? legend : QString());
}

void MainWindow::showKeyLockText(int position)
{
    KeyButton *button = m_locks[position];
    const QString &legend = m_ctx.legends.locks[position];
    if (m_showLegends->isChecked() && !legend.isEmpty()) {
        button->setText(buttonText(legend, button));
        button->setToolTip(readable(m_lockCaptions[position]));
    } else {
        showCaption(button, m_lockCaptions[position]);
        button->setToolTip(QString());
    }
    nameButton(button, tr("Key lock %1").arg(keyLockPositionName(position)), m_lockCaptions[position],
               m_showLegends->isChecked() ? legend : QString());
}

void MainWindow::setShowLegends(bool on)
{
    if (m_showLegends->isChecked() != on) {
        m_showLegends->setChecked(on);  // comes back here through toggled
        return;
    }
    for (int k = 1; k <= KeyCount; ++k)
        showKeyText(k);
    for (int p = 1; p <= KeyLockLegendCount; ++p)
        showKeyLockText(p);
}

void MainWindow::editKeyLegend()
{
    const int k = m_selectedKey;
    if (k < 1 || k > KeyCount)
        return;
    // Its own text: it opens the dialog's sentence, where a language may want an article.
    editLegend(m_ctx.legends.keys[k], tr("Key %1", "the subject of the legend dialog's first sentence").arg(k),
               readable(m_keyCaptions[k]), k, 0);
}

void MainWindow::editKeyLockLegend()
{
    const int p = m_selectedKey;
    if (p < 1 || p > KeyLockLegendCount)
        return;
    editLegend(m_ctx.legends.locks[p],
               tr("Key-lock position %1 (%2)").arg(QString::number(p), keyLockPositionName(p)),
               readable(m_lockCaptions[p]), 0, p);
}

// Opens the editor without blocking; the legend changes when it is accepted.
void MainWindow::editLegend(QString &legend, const QString &what, const QString &caption, int key, int position)
{
    auto *dialog = new LegendDialog(what, caption, legend, this);
    // The key in lower case in English ("Legend of key 7"); a language may keep its capitals.
    dialog->setWindowTitle(key ? tr("Legend of key %1").arg(key)
                               : tr("Legend of key-lock position %1 (%2)")
                                     .arg(QString::number(position), keyLockPositionName(position).toLower()));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog, &legend, key, position] {
        const QString typed = dialog->legend();
        if (typed == legend)
            return;
        legend = typed;
        m_legendsModified = true;
        if (key)
            showKeyText(key);
        else
            showKeyLockText(position);
    });
    dialog->open();
}

void MainWindow::printLegendSheet()
{
    const QString name = m_settingsFile.isEmpty() ? QString() : QFileInfo(m_settingsFile).fileName();
    const QString suggested = m_settingsFile.isEmpty()
        ? QDir(QDir::homePath()).filePath(tr("legends.pdf"))
        : m_settingsFile + tr(" legend sheet.pdf");
    auto makeSheet = [this, name](const SheetGeometry &geometry) {
        return makeLegendSheet(m_ctx.legends, m_keyCaptions, name, QDate::currentDate(), geometry);
    };
    auto *dialog = new LegendSheetDialog(makeSheet, suggested, m_ctx.prompter, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
