// The main window's legends: editing them, showing them on the buttons and
// printing the sheet of keycap inserts.

#include "ui/main/MainWindow.h"

#include "device/AppContext.h"
#include "ui/main/Controls.h"
#include "ui/main/LegendDialog.h"
#include "ui/main/LegendSheetDialog.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {

// A caption as the user reads it: one line, a lone "&" single.
QString readable(const QString &caption)
{
    QString text = caption == u"&&" ? QStringLiteral("&") : caption;
    return text.replace(u'\r', u' ');
}

// Buttons take "&" as a mnemonic mark; a legend shows every "&" it has.
QString buttonText(const QString &legend) { return QString(legend).replace(u'&', QStringLiteral("&&")); }

}  // namespace

void MainWindow::buildLegendMenus()
{
    m_legendsMenu = new QMenu(QStringLiteral("Legends"), this);
    m_legendsMenu->setObjectName(QStringLiteral("LegendsMenu"));
    m_legendsMenu->menuAction()->setObjectName(QStringLiteral("LegendsMenu"));
    m_showLegends = m_legendsMenu->addAction(QStringLiteral("Show legends"));
    m_showLegends->setObjectName(QStringLiteral("ShowLegends"));
    m_showLegends->setCheckable(true);
    m_printLegendSheet = m_legendsMenu->addAction(QStringLiteral("Print legend sheet..."));
    m_printLegendSheet->setObjectName(QStringLiteral("PrintLegendSheet"));
    // Next to "File": legends are saved and loaded with the settings files.
    m_menuBar->insertMenu(m_testKey, m_legendsMenu);

    // After copy and paste on a key; on its own for a key-lock position.
    m_keyLegend = m_cpMenu->addAction(QStringLiteral("Legend..."));
    m_keyLegend->setObjectName(QStringLiteral("KeyLegend"));
    m_keyLockLegend = m_keyLockMenu->addAction(QStringLiteral("Legend..."));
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
        button->setText(buttonText(legend));
        // What the key sends stays at hand.
        button->setToolTip(QString::number(key) + u'\n' + readable(m_keyCaptions[key]));
    } else {
        showCaption(button, m_keyCaptions[key]);
        button->setToolTip(QString::number(key));
    }
}

void MainWindow::showKeyLockText(int position)
{
    KeyButton *button = m_locks[position];
    const QString &legend = m_ctx.legends.locks[position];
    if (m_showLegends->isChecked() && !legend.isEmpty()) {
        button->setText(buttonText(legend));
        button->setToolTip(readable(m_lockCaptions[position]));
    } else {
        showCaption(button, m_lockCaptions[position]);
        button->setToolTip(QString());
    }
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
    editLegend(m_ctx.legends.keys[k], QStringLiteral("Key %1").arg(k), readable(m_keyCaptions[k]), k, 0);
}

void MainWindow::editKeyLockLegend()
{
    const int p = m_selectedKey;
    if (p < 1 || p > KeyLockLegendCount)
        return;
    editLegend(m_ctx.legends.locks[p],
               QStringLiteral("Key-lock position %1 (%2)").arg(QString::number(p), keyLockPositionName(p)),
               readable(m_lockCaptions[p]), 0, p);
}

// Opens the editor without blocking; the legend changes when it is accepted.
void MainWindow::editLegend(QString &legend, const QString &what, const QString &caption, int key, int position)
{
    auto *dialog = new LegendDialog(what, caption, legend, this);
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
        ? QDir(QDir::homePath()).filePath(QStringLiteral("legends.pdf"))
        : m_settingsFile + QStringLiteral(" legend sheet.pdf");
    auto makeSheet = [this, name](const SheetGeometry &geometry) {
        return makeLegendSheet(m_ctx.legends, m_keyCaptions, name, QDate::currentDate(), geometry);
    };
    auto *dialog = new LegendSheetDialog(makeSheet, suggested, m_ctx.prompter, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}
