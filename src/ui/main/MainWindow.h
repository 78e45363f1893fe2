#pragma once

#include "model/KeyRecord.h"
#include "ui/common/KeyCaptionTarget.h"
#include "ui/common/WindowPlace.h"
#include "model/KeyCaptions.h"
#include "ui/main/MainWindowLinks.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

struct AppContext;
class FileChooser;
class ImageCommand;
class KeyButton;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QProgressBar;
class AboutBox;

// The main window: the 40 key buttons, the four key-lock buttons, the menus,
// the six picture commands and the description of the key under the mouse.
// It owns the start of the program (Start) and its end (closing the window).
class MainWindow : public QWidget, public KeyCaptionTarget, public ReachableParts {
    Q_OBJECT

public:
    // Lays out the window; nothing is sent or loaded until Start.
    explicit MainWindow(AppContext &ctx, QWidget *parent = nullptr);
    ~MainWindow() override;

    enum class StartResult {
        MainWindow,  // show the window: the configuration is loaded and drawn
        ReaderOnly,  // a card-reader-only device: its settings window is the program
        Stopped,     // start-up could not go on (the user was told); end the program
        // No keyboard, and the user chose to try the program on the simulated
        // keyboard: start again on it (nothing was loaded or sent).
        TrySimulated,
    };
    // Opens the keyboard, loads the key tables, reads the keyboard back or
    // loads the default configuration, and draws the captions.
    StartResult start();
    // Whether a start without a keyboard offers the simulated one (the
    // program on a real driver does; off by default).
    void setSimulatedOffer(bool offer) { m_simulatedOffer = offer; }

    // Puts the window where the user left it last time (QSettings), wholly on
    // a screen, and keeps its place from now on whenever it is hidden. Without
    // this call the window neither reads nor writes a remembered place.
    void rememberPlace();

    // The menu entries and the pictures with their captions: the windows
    // opened over this one leave them uncovered. Then the key lock.
    QList<QRect> reachableParts() const override;
    QList<QRect> workingParts() const override;

    // Captions of all keys and key-lock positions from the records.
    void drawKeyCaptions();
    // The same after a file load, which also rebuilds the records' display texts.
    void redrawAfterLoad();

    // KeyCaptionTarget: what the key editors redraw when they close.
    void redrawCaptions(Buttons which) override;
    // A caption as it is to show (lines joined by CR; a lone "&" doubled).
    void setKeyCaption(int key, const QString &caption);
    void setKeyLockCaption(int position, const QString &caption);

    // The commands of the menus and pictures.
    void readAll();  // "ReadAll" and "ReadFromDevice"
    void readKeysOnly();   // the "ReadKB" picture: no settings image
    void openSettingsFile();
    // " " lets the user choose the file; "Mirel" is the default settings file.
    // True when the file was written.
    bool saveSettingsFile(const QString &name);
    void programKeysOnly();      // the "Prog KB" picture
    void programAll();
    void copySetting();
    void pasteSetting();
    void exitPicture();  // the "Exit" picture

    // Legends (MainWindowLegends.cpp): "Legend..." on a key or key-lock
    // position opens its editor; "Show legends" puts them on the buttons.
    void editKeyLegend();
    void editKeyLockLegend();
    void setShowLegends(bool on);
    void printLegendSheet();  // "Print legend sheet..."

    int selectedKey() const { return m_selectedKey; }
    int hoveredKey() const { return m_hoveredKey; }
    bool isShiftHeld() const { return m_captionState.ShiftHeld; }
    // The caption of a key as the program holds it (lines joined by CR).
    QString keyCaption(int key) const;
    QString keyLockCaption(int position) const;

    // The windows of the other folders; their menu entries are enabled as
    // they are connected.
    void connectWindows(const MainWindowLinks &links);
    void setFileChooser(std::unique_ptr<FileChooser> chooser);

signals:
    // The close steps are done: the program ends, closing every other window.
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildWindow();
    void buildMenus();
    void placeMenuBar();
    void buildPictures();
    void buildLegendMenus();
    void connectCommands();

    void keyPressed(int key, Qt::MouseButton button, QPoint globalPos);
    void keyLockPressed(int position, QPoint globalPos);
    void keyClicked(int key);
    void describeKey(int key);
    void describeKeyLock(int position);
    void clearDescription();
    void boldPictureLabel(int index);

    void showCaption(KeyButton *button, const QString &caption);
    class LockScope;
    // The caption, or the legend while legends are shown.
    void showKeyText(int key);
    void showKeyLockText(int position);
    void editLegend(QString &legend, const QString &what, const QString &caption, int key, int position);
    void setLocked(bool locked);
    void sendSettings();
    void tellLeftOut(bool settingsToo);
    void readBack(bool withImage);
    // Before something loads over the configuration: true when nothing
    // unsaved is lost by it (nothing unsaved, saved now, or discarded by the
    // user); false when the user cancelled. Legends count when the command
    // replaces them too.
    bool confirmReplacing(bool legendsToo);
    void runKeyTest();
    bool askToSaveBeforeClosing();
    // Dragging an empty part of the window or its menu bar moves the window.
    bool dragWindow(QWidget *area, QEvent *event);
    void endDrag();
    void keepPlace();
    void chainTabOrder();
    void stopTestBeep();
    MsrWindowAccess *msrWindow(QWidget *parent);
    void showAbout();

    AppContext &m_ctx;
    CaptionState m_captionState;  // ShiftHeld, carried between captions and descriptions
    int m_selectedKey = 0;
    int m_hoveredKey = 0;  // 0: none yet; -1: the mouse left the keys for the window

    KeyCopyBuffer m_copy;  // "CopySetting" and "PasteSetting"
    QString m_copiedLegend;  // goes along with the copied definition

    QWidget *m_client = nullptr;  // the window below the menu bar
    QMenuBar *m_menuBar = nullptr;
    std::array<KeyButton *, KeyCount + 1> m_keys{};  // 1..40
    std::array<KeyButton *, 5> m_locks{};            // 1..4
    std::array<QString, KeyCount + 1> m_keyCaptions;
    std::array<QString, 5> m_lockCaptions;
    std::array<ImageCommand *, 6> m_pictures{};
    std::array<QLabel *, 6> m_pictureLabels{};
    QGroupBox *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    QProgressBar *m_progress = nullptr;
    QLineEdit *m_text1 = nullptr;
    QWidget *m_rtb2 = nullptr;

    QMenu *m_fileMenu = nullptr, *m_keyDefineMenu = nullptr, *m_keyLockMenu = nullptr, *m_cpMenu = nullptr;
    QAction *m_readF = nullptr, *m_writeF = nullptr, *m_readDevice = nullptr;
    QAction *m_testKey = nullptr, *m_msrSet = nullptr, *m_beepSet = nullptr, *m_readAll = nullptr;
    QAction *m_programAll = nullptr, *m_about = nullptr, *m_exit = nullptr;
    QAction *m_singleKeyDefine = nullptr, *m_stringKeyDefine = nullptr, *m_keyLockDefine = nullptr;
    QAction *m_copySetting = nullptr, *m_pasteSetting = nullptr;
    QMenu *m_legendsMenu = nullptr;
    QAction *m_showLegends = nullptr, *m_printLegendSheet = nullptr, *m_keyLegend = nullptr,
            *m_keyLockLegend = nullptr;
    bool m_legendsModified = false;  // legends changed since the last file save or load
    QString m_settingsFile;          // saved or loaded last: the legend sheet names it

    MainWindowLinks m_links;
    MsrWindowAccess *m_msr = nullptr;  // once made
    QPointer<AboutBox> m_aboutBox;
    std::unique_ptr<FileChooser> m_files;
    std::vector<std::pair<QObject *, bool>> m_lockedStates;  // what programming disabled
    bool m_locked = false;  // programming: the controls are disabled and a close is refused
    bool m_ended = false;
    bool m_simulatedOffer = false;
    bool m_remembersPlace = false;
    enum class Drag { None, Pressed, Moving };
    Drag m_drag = Drag::None;
    QPoint m_dragStart;   // where the left button went down
    QPoint m_dragOffset;  // from the window's top left to the mouse
};
