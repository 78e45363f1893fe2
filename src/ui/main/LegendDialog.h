#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

// Edits the legend of one key or key-lock position: up to three short lines,
// each its own box so the limits are plain while typing. Accepting with all
// three empty removes the legend.
class LegendDialog : public QDialog {
    Q_OBJECT

public:
    // `what` names the key ("Key 7"); `caption` is what its button shows now.
    // The opener gives the title.
    LegendDialog(const QString &what, const QString &caption, const QString &legend, QWidget *parent = nullptr);

    // The lines typed, trailing empty lines dropped, joined by '\n'.
    QString legend() const;

private:
    std::array<QLineEdit *, 3> m_lines{};
};
