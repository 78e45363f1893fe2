#pragma once

#include "sheet/LegendSheet.h"

#include <QDialog>

#include <functional>

class Prompter;
class QDoubleSpinBox;
class QPrinter;

// "Print legend sheet...": the insert size and key pitch (remembered between
// runs), then the sheet saved as a PDF or sent to a printer.
class LegendSheetDialog : public QDialog {
    Q_OBJECT

public:
    // `makeSheet` gives the sheet for a geometry; `suggestedPdf` is where the
    // save dialog starts.
    LegendSheetDialog(std::function<LegendSheet(const SheetGeometry &)> makeSheet, QString suggestedPdf,
                      Prompter &prompter, QWidget *parent = nullptr);

    SheetGeometry geometry() const;

    // The PDF file chosen, or empty when cancelled; the printer set up, or
    // false when cancelled. Tests answer these without showing a dialog.
    std::function<QString(const QString &suggested)> choosePdfPath;
    std::function<bool(QPrinter &)> choosePrinter;

    void savePdf();
    void print();

private:
    bool checkGeometry();
    void remember() const;

    std::function<LegendSheet(const SheetGeometry &)> m_makeSheet;
    QString m_suggestedPdf;
    Prompter &m_prompter;
    QDoubleSpinBox *m_insert = nullptr;
    QDoubleSpinBox *m_pitch = nullptr;
};
