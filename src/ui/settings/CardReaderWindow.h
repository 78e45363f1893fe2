#pragma once

#include "model/SwipePreview.h"
#include "ui/settings/DeferredClose.h"

#include <QPointer>
#include <QWidget>

#include <array>

struct AppContext;
struct AmbleCheckResult;
struct AmbleField;
struct MsrOption;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SwipePreviewWindow;

// The card reader settings window: the eight preamble and postamble fields,
// the eight reader options, and the commands that read, default, set and keep
// them. A child of the main window while the full keyboard is connected;
// otherwise the whole program, owning the link.
//
// It is made hidden and runs its load step in the constructor, so the routines
// below work at once, shown or not. Closing it ends it: it deletes itself, so
// keep it in a QPointer and make a new one for the next opening.
class CardReaderWindow : public QWidget {
    Q_OBJECT

public:
    CardReaderWindow(AppContext &ctx, QWidget *parent);
    ~CardReaderWindow() override;

    // Fills the option boxes and the eight fields from the settings image.
    void fillFromImage();
    // Ticks the eight option boxes from image bytes 49, 2 and 70; sends nothing.
    void tickTrackOptions(quint8 byte49, quint8 byte2, quint8 byte70);
    // Each sends one track option as its box stands: 40, 41, 42, 73.
    void sendTrackOption1();
    void sendTrackOption2();
    void sendTrackOption3();
    void sendTrackOption4();

    // How long "Default Settings" keeps trying to reopen the keyboard once its
    // 4-second restart wait is over, and how often it tries.
    static constexpr int DefaultReopenTimeLimitMs = 30000;
    static constexpr int ReopenRetryMs = 500;
    void setReopenTimeLimit(int ms) { m_reopenLimitMs = ms; }

    // The reader settings in effect as the window now stands (track enables,
    // "MSR SEND SS/ES", each ticked field's text, the others as held), for
    // "Preview a swipe".
    SwipeSettings swipeSettings() const;

    // True once the window has ended the program; it then never shows.
    bool endingProgram() const { return m_ending; }

    void setVisible(bool visible) override;

signals:
    // The program is to end: the window owned the link and was closed, or it
    // found no device when it loaded (then delivered once the event loop runs,
    // so a connection made just after construction still hears it).
    void programEnded();
    // A field's text or a check box changed, by the user or from the image.
    void settingsChanged();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Field {
        QCheckBox *check;
        QLineEdit *text;
        const AmbleField *field;
    };
    struct Option {
        QCheckBox *box;
        const MsrOption *option;
    };
    // Commands run with window events going on; a close asked for meanwhile
    // waits until the outermost one ends, so the window outlives them.

    void buildControls();
    void load();
    void readSettings();
    void restoreDefaults();
    void sendAmbles();
    void saveData();
    // The first two steps of "Save Data": track enables into byte 49, then each
    // ticked field checked and kept. False at a refused field (told and focused).
    bool keepFields();
    void refuse(const AmbleCheckResult &result, QLineEdit *text);
    void sendTrackOption(int index);
    void endProgram();
    void showSwipePreview();

    AppContext &m_ctx;
    std::array<Field, 8> m_fields{};
    std::array<Option, 8> m_options{};  // Check1 .. Check8
    QGroupBox *m_trackFrame = nullptr;
    QPushButton *m_defaultButton = nullptr;
    bool m_restoring = false;  // "Default Settings" runs
    int m_reopenLimitMs = DefaultReopenTimeLimitMs;
    DeferredClose m_deferredClose{this};
    bool m_ending = false;
    QPointer<SwipePreviewWindow> m_swipePreview;
};
