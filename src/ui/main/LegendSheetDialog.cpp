/*
 * Lets the user set the insert size and key pitch in two spin boxes, filled from QSettings, which
 * together form a SheetGeometry. "Save as PDF" and "Print" each check the geometry first. Each
 * then builds the sheet through the m_makeSheet callback, writes or paints it, and stores the
 * sizes and closes the dialog only when that worked. Every failure or cancel goes through the
 * Prompter, or silently, and leaves the dialog open. choosePdfPath and choosePrinter default to
 * the real Qt dialogs in the constructor.
 */
#include "ui/main/LegendSheetDialog.h"

#include "device/Prompter.h"
#include "model/FileError.h"
#include "ui/common/KeptSettings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

// Separates the two parts of a message, e.g. the failure sentence and the file error's own text.
static constexpr QChar CR = u'\r';

namespace {

// The sizes the user set last, kept between runs.
const QString &SettingsOrganisation = KeptSettingsOrganisation;
// The sizes go into the same kept-settings store as the program's other settings.
const QString &SettingsProgram = KeptSettingsProgram;
const QString InsertKey = QStringLiteral("LegendSheet/insertMm");
const QString PitchKey = QStringLiteral("LegendSheet/pitchMm");

QDoubleSpinBox *millimetres(const char *name, double min, double max, double value, QWidget *parent)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setDecimals(2);
    box->setSingleStep(0.5);
    // The range is set before the value, so QDoubleSpinBox clamps a stored value into [min, max];
    // in the other order it would be clamped to the spin box's default range first.
    box->setRange(min, max);
    box->setSuffix(LegendSheetDialog::tr(" mm"));
    box->setValue(value);
    return box;
}

QString defaultPdfPath(const QString &suggested)
{
    // Returns the empty string on cancel; savePdf treats that as "do nothing".
    return QFileDialog::getSaveFileName(nullptr, LegendSheetDialog::tr("Save the legend sheet"), suggested,
                                        LegendSheetDialog::tr("PDF files (*.pdf)"), nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

}  // namespace

LegendSheetDialog::LegendSheetDialog(std::function<LegendSheet(const SheetGeometry &)> makeSheet,
                                     QString suggestedPdf, Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_makeSheet(std::move(makeSheet)), m_suggestedPdf(std::move(suggestedPdf)),
      m_prompter(prompter)
{
    setObjectName(QStringLiteral("LegendSheetDialog"));
    setWindowTitle(tr("Print legend sheet"));
    choosePdfPath = defaultPdfPath;
    // The print dialog gets this dialog as its parent; true only when the user accepts it.
    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return dialog.exec() == QDialog::Accepted;
    };

    const QSettings settings(SettingsOrganisation, SettingsProgram);
    const SheetGeometry defaults;
    // When nothing is stored, the value falls back to the SheetGeometry default.
    m_pitch = millimetres("KeyPitch", MinPitchMm, MaxPitchMm, settings.value(PitchKey, defaults.pitchMm).toDouble(),
                          this);
    m_insert = millimetres("InsertSize", MinInsertMm, MaxPitchMm,
                           settings.value(InsertKey, defaults.insertMm).toDouble(), this);

    auto *about = new QLabel(tr("One square per key, 8 rows of 5 as on the keyboard, each the size of "
                                "the paper insert under the keycap. Keys without a legend show their "
                                "caption in grey. Print at 100% (no \"fit to page\") so the squares "
                                "keep their size."),
                             this);
    about->setWordWrap(true);
    auto *form = new QFormLayout;
    form->addRow(tr("&Insert size (square):"), m_insert);
    form->addRow(tr("Key &pitch:"), m_pitch);

    auto *buttons = new QDialogButtonBox(this);
    auto *pdf = buttons->addButton(tr("&Save as PDF..."), QDialogButtonBox::AcceptRole);
    pdf->setObjectName(QStringLiteral("SavePdf"));
    auto *printButton = buttons->addButton(tr("P&rint..."), QDialogButtonBox::AcceptRole);
    printButton->setObjectName(QStringLiteral("PrintSheet"));
    auto *close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("CloseSheet"));
    // The buttons act themselves; the box's accept role would close first.
    disconnect(buttons, nullptr, this, nullptr);
    // Each button closes the dialog itself, only after its action succeeds.
    connect(pdf, &QPushButton::clicked, this, &LegendSheetDialog::savePdf);
    connect(printButton, &QPushButton::clicked, this, &LegendSheetDialog::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(about);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

SheetGeometry LegendSheetDialog::geometry() const { return {m_insert->value(), m_pitch->value()}; }

bool LegendSheetDialog::checkGeometry()
{
    const QString problem = sheetGeometryProblem(geometry());
    // Only a null string means the geometry is fine; an empty but non-null string still counts as
    // a problem.
    if (problem.isNull())
        return true;
    m_prompter.message(problem, ApplicationTitle, MessageIcon::Warning);
    return false;
}

void LegendSheetDialog::remember() const
{
    QSettings settings(SettingsOrganisation, SettingsProgram);
    settings.setValue(InsertKey, m_insert->value());
    settings.setValue(PitchKey, m_pitch->value());
}

void LegendSheetDialog::savePdf()
{
    if (!checkGeometry())
        return;
    // A cancel writes nothing and stores no sizes.
    const QString path = choosePdfPath(m_suggestedPdf);
    if (path.isEmpty())
        return;
    try {
        // Only FileError is caught here; any other exception from m_makeSheet or the writer leaves
        // this method.
        writeLegendSheetPdf(path, m_makeSheet(geometry()));
    } catch (const FileError &e) {
        m_prompter.message(tr("The legend sheet could not be saved.") + CR + e.message(),
                           ApplicationTitle, MessageIcon::Error);
        return;
    }
    // The sizes are stored only after the file was written, so a failed try leaves the previous
    // sizes in place.
    remember();
    m_prompter.message(tr("The legend sheet was saved to %1.").arg(QDir::toNativeSeparators(path)),
                       ApplicationTitle, MessageIcon::Information);
    accept();
}

void LegendSheetDialog::print()
{
    if (!checkGeometry())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // A4 is only the starting paper size; the print dialog may change it.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!choosePrinter(printer))
        return;
    QPainter painter;
    // If the painter cannot start on the printer, nothing is printed and no sizes are stored.
    if (!painter.begin(&printer)) {
        m_prompter.message(tr("The printer could not be started; nothing was printed."), ApplicationTitle,
                           MessageIcon::Error);
        return;
    }
    const bool painted = paintLegendSheet(painter, m_makeSheet(geometry()));
    // paintLegendSheet returns false when the sheet does not fit; the job is aborted while the
    // painter is still active, then the painter is ended.
    if (!painted)
        printer.abort();
    painter.end();
    if (!painted) {
        // The needed size is rounded for the message, e.g. 123.4 x 187.6 mm is shown as 123 x 188.
        const QSizeF need = legendSheetSizeMm(geometry());
        m_prompter.message(tr("The legend sheet needs %1 x %2 mm inside the page margins; choose a "
                              "larger paper size. Nothing was printed.")
                               .arg(qRound(need.width()))
                               .arg(qRound(need.height())),
                           ApplicationTitle, MessageIcon::Error);
        return;
    }
    // Reached only after a full paint: the sizes are stored, then the dialog closes.
    remember();
    accept();
}
