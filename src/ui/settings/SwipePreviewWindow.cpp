/*
 * Builds a modeless dialog under the card reader window: a test-card chooser, a read-only text of
 * what the reader would type, and a notes label. refresh works the preview out with previewSwipe
 * from the reader's swipeSettings and the chosen card. It runs once in the constructor, again
 * whenever the card changes, and again on each settingsChanged from the reader. Every refresh ends
 * in fitHeight, which sizes the window to its contents at the fixed width. showBeside places the
 * dialog only when it is hidden; when it is already showing, it only brings it forward.
 */
#include "ui/settings/SwipePreviewWindow.h"

#include "model/SwipePreview.h"
#include "ui/common/WindowPlace.h"
#include "ui/settings/CardReaderWindow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SwipePreviewWindow::SwipePreviewWindow(CardReaderWindow *reader) : QDialog(reader), m_reader(reader)
{
    setObjectName(QStringLiteral("SwipePreviewWindow"));
    setWindowTitle(tr("Preview a swipe"));
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *intro = new QLabel(tr("What the card reader would type for the test card with the settings in effect: "
                                "each ticked field as it stands in the card reader window, the other fields as "
                                "kept in memory. Nothing is sent."),
                             this);
    intro->setWordWrap(true);

    m_card = new QComboBox(this);
    m_card->setObjectName(QStringLiteral("SwipeCard"));
    // Items are added in testCards() order, so refresh can index testCards() directly with the
    // combo's current index.
    for (const TestCard &card : testCards())
        m_card->addItem(QCoreApplication::translate("TestCard", card.name));
    auto *cardLabel = new QLabel(tr("&Test card:"), this);
    cardLabel->setBuddy(m_card);
    auto *cardRow = new QHBoxLayout;
    cardRow->addWidget(cardLabel);
    cardRow->addWidget(m_card, 1);

    m_typed = new QPlainTextEdit(this);
    m_typed->setObjectName(QStringLiteral("SwipeText"));
    m_typed->setReadOnly(true);
    // Track data has no blanks to wrap at.
    m_typed->setWordWrapMode(QTextOption::WrapAnywhere);
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::TypeWriter);
    m_typed->setFont(mono);
    // Room for five lines plus 12 pixels; with a line spacing of 15 that is 87 pixels. Longer text
    // scrolls inside the box rather than growing it.
    m_typed->setFixedHeight(m_typed->fontMetrics().lineSpacing() * 5 + 12);
    m_typed->setAccessibleName(tr("Typed by the card reader"));

    m_notes = new QLabel(this);
    m_notes->setObjectName(QStringLiteral("SwipeNotes"));
    m_notes->setWordWrap(true);
    m_notes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("SwipeClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *column = new QVBoxLayout(this);
    column->addWidget(intro);
    column->addLayout(cardRow);
    column->addWidget(m_typed);
    column->addWidget(m_notes);
    column->addWidget(buttons);
    // fitHeight measures the wrapped texts at this width.
    setFixedWidth(440);

    connect(m_card, &QComboBox::currentIndexChanged, this, &SwipePreviewWindow::refresh);
    // The dialog is the reader's child, so m_reader stays valid for as long as this connection can
    // fire.
    connect(reader, &CardReaderWindow::settingsChanged, this, &SwipePreviewWindow::refresh);
    refresh();
}

void SwipePreviewWindow::refresh()
{
    // currentIndex is -1 when no item is current; qMax turns that into the first card.
    const int card = qMax(0, m_card->currentIndex());
    const SwipePreview preview = previewSwipe(m_reader->swipeSettings(), testCards()[card]);
    m_typed->setPlainText(preview.typed);
    // One note per line.
    m_notes->setText(swipeNoteTexts(preview.notes).join(u'\n'));
    fitHeight();
}

// The wrapped texts take the height they need at the window's fixed width,
// however many lines their words (or a translation's) make; the window's
// size hint alone does not count them.
void SwipePreviewWindow::fitHeight()
{
    resize(width(), layout()->totalHeightForWidth(width()));
}

void SwipePreviewWindow::showBeside(QWidget *reader)
{
    // Placing only a hidden window keeps a later call from moving one the user has placed. A
    // window that was closed and is shown again is placed afresh.
    if (!isVisible()) {
        fitHeight();
        // Runs after fitHeight, so the frame size passed on carries the final height.
        makeRoomBeside(reader, frameRect(this).size());
        placeChildWindow(this, reader);
        show();
    }
    raise();
    activateWindow();
}
