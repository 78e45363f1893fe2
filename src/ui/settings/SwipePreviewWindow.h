#pragma once

#include <QDialog>

class CardReaderWindow;
class QComboBox;
class QLabel;
class QPlainTextEdit;

// "Preview a swipe": what the card reader would type for a chosen test card,
// with the settings as they now stand in the card reader window, kept up to
// date as they change there. Sends nothing. A child of the card reader window,
// which it goes with.
class SwipePreviewWindow : public QDialog {
    Q_OBJECT
public:
    explicit SwipePreviewWindow(CardReaderWindow *reader);

    // Shows it beside the card reader window, wholly on that window's screen.
    void showBeside(QWidget *reader);

    // Works the preview out again from the reader window.
    void refresh();

private:
    void fitHeight();

    CardReaderWindow *m_reader;
    QComboBox *m_card;
    QPlainTextEdit *m_typed;
    QLabel *m_notes;
};
