#pragma once

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

// The window type of a modeless window that belongs to `parent` (the main
// window). Window managers keep a window above the one it is transient for, and
// X11 marks only dialog-like windows transient: as a plain window it could go
// behind the main window when that is raised (by a file dialog, say). Without
// a parent it is a window of its own.
inline Qt::WindowFlags childWindowType(const QWidget *parent) { return parent ? Qt::Dialog : Qt::Window; }

// Escape closes `window` (its close event decides what closing does), as it
// closes a dialog.
inline void closeOnEscape(QWidget *window)
{
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    QObject::connect(escape, &QShortcut::activated, window, &QWidget::close);
}
