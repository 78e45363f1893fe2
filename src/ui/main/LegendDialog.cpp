/*
 * Edits a legend with one line box per legend line. The boxes are filled from the current legend
 * split on '\n', and each is capped at LegendMaxLineLength characters. legend() reads the boxes
 * back in order, removes control characters, and joins the lines for tidyLegend. A label above the
 * boxes names the key and quotes its current caption on one line.
 */
#include "ui/main/LegendDialog.h"

#include "model/Legends.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// m_lines has a fixed size of 3; the build fails here if LegendMaxLines changes without it.
static_assert(LegendMaxLines == 3, "one box per legend line");

LegendDialog::LegendDialog(const QString &what, const QString &caption, const QString &legend, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("LegendDialog"));

    auto *about = new QLabel(this);
    about->setObjectName(QStringLiteral("LegendAbout"));
    about->setTextFormat(Qt::PlainText);
    about->setWordWrap(true);
    QString shown = caption;
    // A CR in the caption is a line break; it becomes a space so the quoted caption reads as one
    // line in the plain-text label.
    shown.replace(u'\r', u' ');
    about->setText(tr("%1 now shows \"%2\". Name it for what it does in the shop: up to three lines "
                      "of %3 characters, shown on the key with Legends > Show legends and printed on "
                      "the legend sheet.")
                       .arg(what, shown, QString::number(LegendMaxLineLength)));

    auto *form = new QFormLayout;
    const QStringList lines = legend.split(u'\n');
    for (int i = 0; i < LegendMaxLines; ++i) {
        // lines.value(i) is empty past the end, so "A\nB" fills two boxes and leaves the third
        // empty; any lines beyond the third are dropped.
        auto *edit = new QLineEdit(lines.value(i), this);
        edit->setObjectName(QStringLiteral("LegendLine(%1)").arg(i + 1));
        edit->setMaxLength(LegendMaxLineLength);
        form->addRow(tr("Line &%1:").arg(i + 1), edit);
        m_lines[i] = edit;
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("LegendOk"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("LegendCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(360);
}

QString LegendDialog::legend() const
{
    QStringList lines;
    // A pasted control character would make the companion file unreadable.
    for (const QLineEdit *edit : m_lines) {
        QString line = edit->text();
        // Only the Other_Control category is removed, so a pasted tab or CR goes while ordinary
        // characters stay.
        line.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        lines << line;
    }
    // Empty lines are joined as well, e.g. "A\n\n"; tidyLegend gets the full three-line text.
    return tidyLegend(lines.join(u'\n'));
}
