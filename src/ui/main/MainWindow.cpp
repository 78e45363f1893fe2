#include "ui/main/MainWindow.h"

#include "device/AppContext.h"
#include "model/KeyText.h"
#include "ui/about/AboutBox.h"
#include "ui/common/KeptSettings.h"
#include "ui/common/Twips.h"
#include "ui/common/WindowPlace.h"
#include "ui/common/WindowsFont.h"
#include "ui/main/Controls.h"
#include "ui/main/FileChooser.h"
#include "ui/main/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSettings>
#include <QWindow>

// Where the window was left, in the program's kept settings.
static const QString PlaceKey = QStringLiteral("MainWindow/place");

static QString indexed(const char *name, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(name), QString::number(index));
}

// Qt breaks lines on a line feed; the program's captions join lines with a CR.
static QString withLineFeeds(QString text) { return text.replace(u'\r', u'\n'); }

MainWindow::MainWindow(AppContext &ctx, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::Tool), m_ctx(ctx),
      m_files(std::make_unique<FileChooser>(this))
{
    // A tool window is kept out of the task bar; it still ends the program
    // when it is the last window to close.
    setAttribute(Qt::WA_QuitOnClose, true);
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(tr("LMVX63 Utility VER1.26"));
    buildWindow();
    buildMenus();
    placeMenuBar();
    buildPictures();
    buildLegendMenus();
    connectCommands();
    chainTabOrder();
    // Without a title bar the window moves by its empty parts (dragWindow).
    for (QWidget *area : std::initializer_list<QWidget *>{m_menuBar, m_frame1, m_frame2})
        area->installEventFilter(this);
    // The settings windows ask through this before they read over the image.
    m_ctx.confirmReplacing = [this] { return confirmReplacing(false); };
}

MainWindow::~MainWindow() { m_ctx.confirmReplacing = nullptr; }

void MainWindow::buildWindow()
{
    const QRect window = twipsRect(3390, 2715, 9270, 6915);
    move(window.topLeft());
    setFixedSize(window.size());

    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("MenuBar"));
    m_menuBar->setNativeMenuBar(false);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("Form7Client"));
    m_client->setMouseTracking(true);
    m_client->installEventFilter(this);
    m_client->setFont(windowsFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_progress = new QProgressBar(m_client);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setGeometry(twipsRect(240, 840, 4815, 375));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->hide();

    m_frame2 = new QGroupBox(tr("KEY LOCK"), m_client);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setGeometry(twipsRect(240, 3720, 3732, 1575));
    m_frame2->setFont(windowsFont(QStringLiteral("MS Sans Serif"), 12));
    m_frame2->setAutoFillBackground(true);
    {
        // Light grey, and the key-lock buttons inside filled white.
        QPalette grey = m_frame2->palette();
        grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        grey.setColor(QPalette::Button, Qt::white);
        grey.setColor(QPalette::ButtonText, Qt::black);
        m_frame2->setPalette(grey);
    }
    static const int lockLeft[4] = {240, 1080, 1920, 2760};
    static const QPoint lockLabel[4] = {{360, 480}, {1320, 480}, {2040, 480}, {2880, 480}};
    for (int p = 1; p <= 4; ++p) {
        auto *label = new QLabel(keyLockPositionName(p), m_frame2);
        label->setObjectName(indexed("LockLabel", p));
        label->move(twipsToPixels(lockLabel[p - 1].x()), twipsToPixels(lockLabel[p - 1].y()));
        label->adjustSize();
        auto *button = new KeyButton(m_frame2);
        button->setObjectName(indexed("Cmd3", p));
        button->setGeometry(twipsRect(lockLeft[p - 1], 840, 735, 615));
        m_locks[p] = button;
    }

    m_frame1 = new QGroupBox(m_client);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twipsRect(5280, 240, 3855, 6135));
    m_frame1->setFont(windowsFont(QStringLiteral("MS Sans Serif"), 12));
    {
        // The key buttons inside are filled white.
        QPalette white = m_frame1->palette();
        white.setColor(QPalette::Button, Qt::white);
        white.setColor(QPalette::ButtonText, Qt::black);
        m_frame1->setPalette(white);
    }
    // The key grid: 8 rows of 5 touching buttons, key 1 at the top left.
    for (int k = 1; k <= KeyCount; ++k) {
        const int row = (k - 1) / 5, column = (k - 1) % 5;
        auto *button = new KeyButton(m_frame1);
        button->setObjectName(indexed("Command2", k));
        button->setGeometry(twipsRect(120 + 720 * column, 240 + 690 * row, 720, 690));
        m_keys[k] = button;
    }

    // rtb2 is the frame around the description while a string key is described.
    auto *rtb2 = new QLabel(m_client);
    rtb2->setObjectName(QStringLiteral("rtb2"));
    rtb2->setGeometry(twipsRect(240, 5400, 4815, 735));
    rtb2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    rtb2->setAutoFillBackground(true);
    rtb2->setBackgroundRole(QPalette::Base);
    m_rtb2 = rtb2;

    m_text1 = new QLineEdit(m_client);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(twipsRect(240, 5400, 4695, 615));
    m_text1->setAlignment(Qt::AlignCenter);
    m_text1->setFont(windowsFont(QStringLiteral("Times New Roman"), 14.25, true));
    m_text1->setReadOnly(true);
    m_text1->setEnabled(false);
    {
        // Disabled so it takes no input, but the description stays legible.
        QPalette legible = m_text1->palette();
        legible.setColor(QPalette::Disabled, QPalette::Text, legible.color(QPalette::Active, QPalette::Text));
        legible.setColor(QPalette::Disabled, QPalette::Base, legible.color(QPalette::Active, QPalette::Base));
        m_text1->setPalette(legible);
    }
    m_text1->raise();
}

// The menu bar takes the top of the window; the places of the controls count
// from below it.
void MainWindow::placeMenuBar()
{
    const int menuHeight = m_menuBar->heightForWidth(width()) > 0 ? m_menuBar->heightForWidth(width())
                                                                  : m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
}

void MainWindow::buildMenus()
{
    // Captions are marked QT_TR_NOOP where they are given.
    auto action = [this](QWidget *owner, const char *name, const char *caption) {
        auto *a = new QAction(tr(caption), owner);
        a->setObjectName(QLatin1String(name));
        owner->addAction(a);
        return a;
    };
    auto menu = [this](const char *name, const char *caption) {
        auto *m = new QMenu(tr(caption), this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };

    m_fileMenu = menu("filef", QT_TR_NOOP("&File"));
    m_readF = action(m_fileMenu, "ReadF", QT_TR_NOOP("&ReadFile"));
    m_writeF = action(m_fileMenu, "writef", QT_TR_NOOP("&WriteFile"));
    m_readDevice = action(m_fileMenu, "ReadDevice", QT_TR_NOOP("ReadFrom&Device"));
    m_menuBar->addMenu(m_fileMenu);
    m_testKey = action(m_menuBar, "TestKey", QT_TR_NOOP("&TestKey"));
    m_msrSet = action(m_menuBar, "MsrSet", QT_TR_NOOP("&MsrSetting"));
    m_beepSet = action(m_menuBar, "Beepset", QT_TR_NOOP("&BeepSet"));
    m_readAll = action(m_menuBar, "ReadAll", QT_TR_NOOP("&ReadAll"));
    m_programAll = action(m_menuBar, "ProgramAll", QT_TR_NOOP("&ProgramAll"));
    m_about = action(m_menuBar, "aboutFun", QT_TR_NOOP("&About"));
    m_exit = action(m_menuBar, "exitme", QT_TR_NOOP("&Exit"));

    // Popup menus only, not on the bar.
    m_keyDefineMenu = menu("Kdefine", QT_TR_NOOP("Key Define"));
    m_singleKeyDefine = action(m_keyDefineMenu, "SingleKeydefine2", QT_TR_NOOP("&SingleKeydefine"));
    m_stringKeyDefine = action(m_keyDefineMenu, "StringKeydefine2", QT_TR_NOOP("S&tringKeydefine"));
    m_keyLockMenu = menu("KeyLockDefine", QT_TR_NOOP("Key Lock Define"));
    m_keyLockDefine = action(m_keyLockMenu, "KeyLockDefine2", QT_TR_NOOP("&KeyLockDefine"));
    m_cpMenu = menu("cp", QT_TR_NOOP("cp"));
    m_copySetting = action(m_cpMenu, "CopySetting", QT_TR_NOOP("&CopySetting"));
    m_pasteSetting = action(m_cpMenu, "PasteSetting", QT_TR_NOOP("&PasteSetting"));

    // The desktop's usual keys. The captions keep their letters: each is
    // underlined, not changed, to make it the entry's Alt (or menu) key.
    m_readF->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    m_writeF->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    m_exit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    // The windows behind these come from elsewhere; connectWindows enables them.
    for (QAction *a : {m_testKey, m_msrSet, m_beepSet, m_singleKeyDefine, m_stringKeyDefine, m_keyLockDefine})
        a->setEnabled(false);
}

void MainWindow::buildPictures()
{
    struct PictureCommand {
        const char *image, *label, *caption, *tooltip;
        Picture picture;
        QRect place;
        QPoint labelAt;
        bool hand;
    };
    static const PictureCommand commands[6] = {
        {"Img1", "Label1", QT_TR_NOOP("Open File"), QT_TR_NOOP("Read Setting From File"), Picture::OpenFile,
         {360, 120, 360, 345}, {240, 480}, true},
        {"Image1", "Label2", QT_TR_NOOP("Save File"), QT_TR_NOOP("Write Setting To File"), Picture::SaveFile,
         {1200, 120, 360, 345}, {1080, 480}, true},
        {"Image2", "Label10", QT_TR_NOOP("ReadKB"), nullptr, Picture::ReadKeyboard,
         {2040, 0, 480, 480}, {2040, 480}, false},
        {"Image3", "Label4", QT_TR_NOOP("Prog KB"), QT_TR_NOOP("Program Key"), Picture::ProgramKeyboard,
         {3000, 120, 360, 345}, {2880, 480}, true},
        {"Image4", "Label5", QT_TR_NOOP("Test Key"), QT_TR_NOOP("Test Key"), Picture::TestKey,
         {3720, 120, 480, 360}, {3720, 480}, true},
        {"img5", "Label6", QT_TR_NOOP("Exit"), QT_TR_NOOP("Exit"), Picture::Exit,
         {4560, 120, 480, 360}, {4680, 480}, true},
    };
    for (int i = 0; i < 6; ++i) {
        const PictureCommand &s = commands[i];
        auto *image = new ImageCommand(m_client);
        image->setObjectName(QLatin1String(s.image));
        image->setGeometry(twipsRect(s.place.x(), s.place.y(), s.place.width(), s.place.height()));
        image->setPixmap(drawPicture(s.picture, image->size(), devicePixelRatioF()));
        if (s.tooltip)
            image->setToolTip(tr(s.tooltip));
        // A screen reader names it by the caption under it.
        image->setAccessibleName(tr(s.caption));
        if (s.hand)
            image->setCursor(Qt::PointingHandCursor);
        connect(image, &ImageCommand::mouseMoved, this, [this, i] { boldPictureLabel(i); });
        // Bold for the focus only while it is there; under the mouse it stays.
        connect(image, &ImageCommand::focusLeft, this, [this, image, i] {
            if (m_pictureLabels[i]->font().bold() && !image->underMouse())
                boldPictureLabel(-1);
        });
        m_pictures[i] = image;

        auto *label = new QLabel(tr(s.caption), m_client);
        label->setObjectName(QLatin1String(s.label));
        label->move(twipsToPixels(s.labelAt.x()), twipsToPixels(s.labelAt.y()));
        label->adjustSize();
        m_pictureLabels[i] = label;
    }
    m_pictures[4]->setEnabled(false);  // "Test Key": enabled when the key test is connected
}

void MainWindow::connectCommands()
{
    connect(m_readF, &QAction::triggered, this, &MainWindow::openSettingsFile);
    connect(m_writeF, &QAction::triggered, this, [this] { saveSettingsFile(QStringLiteral(" ")); });
    connect(m_readDevice, &QAction::triggered, this, &MainWindow::readAll);
    connect(m_readAll, &QAction::triggered, this, &MainWindow::readAll);
    connect(m_programAll, &QAction::triggered, this, &MainWindow::programAll);
    connect(m_about, &QAction::triggered, this, &MainWindow::showAbout);
    connect(m_exit, &QAction::triggered, this, &MainWindow::close);
    connect(m_copySetting, &QAction::triggered, this, &MainWindow::copySetting);
    connect(m_pasteSetting, &QAction::triggered, this, &MainWindow::pasteSetting);

    connect(m_pictures[0], &ImageCommand::clicked, this, &MainWindow::openSettingsFile);
    connect(m_pictures[1], &ImageCommand::clicked, this, [this] { saveSettingsFile(QStringLiteral(" ")); });
    connect(m_pictures[2], &ImageCommand::clicked, this, &MainWindow::readKeysOnly);
    connect(m_pictures[3], &ImageCommand::clicked, this, &MainWindow::programKeysOnly);
    connect(m_pictures[5], &ImageCommand::clicked, this, &MainWindow::exitPicture);

    // The editors act on selectedKey, which the press that opened the menu set.
    connect(m_singleKeyDefine, &QAction::triggered, this, [this] {
        if (m_links.singleKeyEditor)
            m_links.singleKeyEditor(m_selectedKey);
    });
    connect(m_stringKeyDefine, &QAction::triggered, this, [this] {
        if (m_links.stringKeyEditor)
            m_links.stringKeyEditor(m_selectedKey);
    });
    connect(m_keyLockDefine, &QAction::triggered, this, [this] {
        if (m_links.keyLockEditor)
            m_links.keyLockEditor(m_selectedKey);
    });
    connect(m_msrSet, &QAction::triggered, this, [this] {
        if (MsrWindowAccess *msr = msrWindow(this))
            msr->showWindow();
    });
    connect(m_beepSet, &QAction::triggered, this, [this] {
        if (m_links.beepWindow)
            m_links.beepWindow();
    });
    // The test runs until it is stopped: started once the menu bar has done
    // with the click or Alt key, so its entry is not left highlighted meanwhile.
    connect(m_testKey, &QAction::triggered, this, &MainWindow::runKeyTest, Qt::QueuedConnection);
    connect(m_pictures[4], &ImageCommand::clicked, this, &MainWindow::runKeyTest);

    for (int k = 1; k <= KeyCount; ++k) {
        connect(m_keys[k], &KeyButton::mousePressed, this,
                [this, k](Qt::MouseButton button, QPoint at) { keyPressed(k, button, at); });
        connect(m_keys[k], &KeyButton::clicked, this, [this, k] { keyClicked(k); });
        connect(m_keys[k], &KeyButton::mouseMoved, this, [this, k] { describeKey(k); });
    }
    for (int p = 1; p <= 4; ++p) {
        connect(m_locks[p], &KeyButton::mousePressed, this,
                [this, p](Qt::MouseButton, QPoint at) { keyLockPressed(p, at); });
        connect(m_locks[p], &KeyButton::clicked, this, [this, p] { keyClicked(p); });
        connect(m_locks[p], &KeyButton::mouseMoved, this, [this, p] { describeKeyLock(p); });
    }
}

void MainWindow::connectWindows(const MainWindowLinks &links)
{
    m_links = links;
    m_singleKeyDefine->setEnabled(bool(links.singleKeyEditor));
    m_stringKeyDefine->setEnabled(bool(links.stringKeyEditor));
    m_keyLockDefine->setEnabled(bool(links.keyLockEditor));
    m_msrSet->setEnabled(bool(links.msrWindow));
    m_beepSet->setEnabled(bool(links.beepWindow));
    m_testKey->setEnabled(bool(links.keyTest));
    m_pictures[4]->setEnabled(bool(links.keyTest));
}

void MainWindow::setFileChooser(std::unique_ptr<FileChooser> chooser) { m_files = std::move(chooser); }

MsrWindowAccess *MainWindow::msrWindow(QWidget *parent)
{
    if (!m_msr && m_links.msrWindow)
        m_msr = &m_links.msrWindow(parent);
    return m_msr;
}

void MainWindow::showAbout()
{
    if (!m_aboutBox)
        m_aboutBox = new AboutBox(m_ctx, this);
    if (!m_aboutBox->isVisible())
        placeChildWindow(m_aboutBox);  // beside this window, its menus and pictures uncovered
    m_aboutBox->show();
    m_aboutBox->raise();
    m_aboutBox->activateWindow();
}

void MainWindow::runKeyTest()
{
    if (!m_links.keyTest)
        return;
    // A new test reads the keys back over the configuration; a running one
    // only comes forward.
    if (!m_ctx.endKeyTest && !confirmReplacing(false))
        return;
    m_links.keyTest();
}

// ---- Mouse events -----------------------------------------------------------

void MainWindow::keyPressed(int key, Qt::MouseButton button, QPoint globalPos)
{
    m_selectedKey = key;
    // The press that opens the menu is the click the user makes on a key:
    // the menu takes the release, so the click is counted here.
    m_ctx.SavedSinceEdit = false;
    QMenu *menu = button == Qt::RightButton ? m_cpMenu : m_keyDefineMenu;
    if (menu->isEnabled())
        menu->popup(globalPos);
}

void MainWindow::keyLockPressed(int position, QPoint globalPos)
{
    m_selectedKey = position;
    m_ctx.SavedSinceEdit = false;
    if (m_keyLockMenu->isEnabled())
        m_keyLockMenu->popup(globalPos);
}

void MainWindow::keyClicked(int key)
{
    m_selectedKey = key;
    m_ctx.SavedSinceEdit = false;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Under some window managers Qt at times loses where this frameless
    // window is (it takes it for 0,0). A press's screen position comes from
    // the window system: the window is put right where it is, so that the
    // windows opened beside it, and its kept place, count on the truth.
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == m_client || watched == m_frame1 || watched == m_frame2 || watched == m_menuBar)) {
        const auto *press = static_cast<QMouseEvent *>(event);
        const QPoint at = press->globalPosition().toPoint() -
                          static_cast<QWidget *>(watched)->mapTo(this, press->position().toPoint());
        if (at != pos())
            move(at);
    }
    // The client area and the two frames see a press only where no control
    // took it: an empty part, a label, the description.
    if ((watched == m_client || watched == m_frame1 || watched == m_frame2 || watched == m_menuBar) &&
        dragWindow(static_cast<QWidget *>(watched), event))
        return true;
    // Over the window itself, outside every control: the description goes.
    if (watched == m_client && event->type() == QEvent::MouseMove) {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (!m_client->childAt(move->position().toPoint()))
            clearDescription();
    }
    return QWidget::eventFilter(watched, event);
}

// A press alone moves nothing: the drag starts once the mouse has gone the
// platform's drag distance with the left button held, and ends with its release.
bool MainWindow::dragWindow(QWidget *area, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton || m_drag == Drag::Moving)
            return false;
        if (area == m_menuBar && m_menuBar->actionAt(press->position().toPoint()))
            return false;  // an entry of the bar opens its menu
        m_drag = Drag::Pressed;
        m_dragStart = press->globalPosition().toPoint();
        m_dragOffset = m_dragStart - pos();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *motion = static_cast<QMouseEvent *>(event);
        const QPoint at = motion->globalPosition().toPoint();
        if (m_drag == Drag::Pressed) {
            if (!(motion->buttons() & Qt::LeftButton)) {
                m_drag = Drag::None;  // its release went elsewhere
                return false;
            }
            if ((at - m_dragStart).manhattanLength() < QApplication::startDragDistance())
                return true;
            // Under Wayland only the compositor can move a window. Elsewhere the
            // window moves itself: a window manager's move keeps the release
            // (no end to put the window back on the screen at), and one
            // started after a quick click waits for a release that has passed.
            if (QGuiApplication::platformName().startsWith(u"wayland") && windowHandle() &&
                windowHandle()->startSystemMove()) {
                m_drag = Drag::None;
                return true;
            }
            m_drag = Drag::Moving;
            area->grabMouse();
        }
        if (m_drag != Drag::Moving)
            return false;
        move(at - m_dragOffset);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton ||
            (m_drag != Drag::Pressed && m_drag != Drag::Moving))
            return false;
        if (m_drag == Drag::Moving)
            area->releaseMouse();
        endDrag();
        return true;
    default:
        return false;
    }
}

void MainWindow::endDrag()
{
    const bool moved = m_drag == Drag::Moving;
    m_drag = Drag::None;
    if (!moved)
        return;
    keepOnScreen(this);  // never left partly off the screen
    keepPlace();
}

void MainWindow::rememberPlace()
{
    m_remembersPlace = true;
    const QVariant kept = QSettings(KeptSettingsOrganisation, KeptSettingsProgram).value(PlaceKey);
    if (kept.isValid())
        move(kept.toPoint());
    // Never off-screen: a screen since removed, a smaller one, the place given
    // at first on a small screen.
    keepOnScreen(this);
}

QList<QRect> MainWindow::reachableParts() const
{
    QList<QRect> parts;
    for (QAction *a : m_menuBar->actions()) {
        const QRect entry = m_menuBar->actionGeometry(a);
        if (a->isVisible() && !entry.isEmpty())
            parts << QRect(m_menuBar->mapToGlobal(entry.topLeft()), entry.size());
    }
    for (int i = 0; i < 6; ++i) {
        for (const QWidget *w : {static_cast<const QWidget *>(m_pictures[i]), static_cast<const QWidget *>(m_pictureLabels[i])})
            parts << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return parts;
}

QList<QRect> MainWindow::workingParts() const
{
    return {QRect(m_frame2->mapToGlobal(QPoint(0, 0)), m_frame2->size())};
}

void MainWindow::keepPlace()
{
    if (m_remembersPlace)
        QSettings(KeptSettingsOrganisation, KeptSettingsProgram).setValue(PlaceKey, pos());
}

void MainWindow::hideEvent(QHideEvent *event)
{
    // Closing hides it too: the place it was left at is kept for the next run.
    keepPlace();
    QWidget::hideEvent(event);
}

// Tab goes through the pictures, the keys in their order, then the key-lock
// positions; the menu bar is reached with Alt.
void MainWindow::chainTabOrder()
{
    QList<QWidget *> chain;
    for (ImageCommand *picture : m_pictures)
        chain << picture;
    for (int k = 1; k <= KeyCount; ++k)
        chain << m_keys[k];
    for (int p = 1; p <= 4; ++p)
        chain << m_locks[p];
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::boldPictureLabel(int index)
{
    for (int i = 0; i < 6; ++i) {
        QFont font = m_pictureLabels[i]->font();
        if (font.bold() != (i == index)) {
            font.setBold(i == index);
            m_pictureLabels[i]->setFont(font);
            m_pictureLabels[i]->adjustSize();  // room for the bold form, or back to the plain one
        }
    }
}

// ---- Captions and descriptions ----------------------------------------------

// The button takes "&" as a mnemonic mark. A lone "&" comes doubled already;
// any other "&" (the "<&>" of a shifted 7 in a string) is doubled here so it shows.
void MainWindow::showCaption(KeyButton *button, const QString &caption)
{
    QString shown = withLineFeeds(caption);
    if (caption != u"&&")
        shown.replace(u'&', QStringLiteral("&&"));
    button->setText(shown);
}

QString MainWindow::keyCaption(int key) const { return key >= 1 && key <= KeyCount ? m_keyCaptions[key] : QString(); }

QString MainWindow::keyLockCaption(int position) const
{
    return position >= 1 && position <= 4 ? m_lockCaptions[position] : QString();
}

void MainWindow::setKeyCaption(int key, const QString &caption)
{
    if (key < 1 || key > KeyCount)
        return;
    m_keyCaptions[key] = caption;
    showKeyText(key);
}

void MainWindow::setKeyLockCaption(int position, const QString &caption)
{
    if (position < 1 || position > 4)
        return;
    m_lockCaptions[position] = caption;
    showKeyLockText(position);
}

void MainWindow::drawKeyCaptions()
{
    for (int k = 1; k <= KeyCount; ++k)
        m_keys[k]->setToolTip(QString::number(k));
    redrawCaptions(Buttons::AllKeys);
    redrawCaptions(Buttons::KeyLockPositions);
}

void MainWindow::redrawCaptions(Buttons which)
{
    if (which == Buttons::KeyLockPositions) {
        for (const CaptionUpdate &u : drawnKeyLockCaptions(m_ctx.tables, m_ctx.config))
            setKeyLockCaption(u.button, u.caption);
        return;
    }
    for (const CaptionUpdate &u :
         drawnKeyCaptions(m_ctx.tables, m_ctx.config, m_captionState, which == Buttons::StringKeys))
        setKeyCaption(u.button, u.caption);
}

void MainWindow::redrawAfterLoad()
{
    // As drawKeyCaptions, and the display texts become the captions. A lone "&"
    // is still shown as one ampersand on the button.
    for (int k = 1; k <= KeyCount; ++k) {
        KeyRecord &r = m_ctx.config.KeyTable[k];
        m_keys[k]->setToolTip(QString::number(k));
        QString displayText;
        const QString caption = ::keyCaption(m_ctx.tables, r, m_captionState, true, &displayText);
        r.DisplayText = displayText;
        setKeyCaption(k, buttonCaption(caption));
    }
    for (int p = 1; p <= 4; ++p) {
        KeyRecord &r = m_ctx.config.KeyLockTable[p];
        const QString caption = ::keyLockCaption(m_ctx.tables, r, true);
        r.DisplayText = caption;
        setKeyLockCaption(p, buttonCaption(caption));
    }
}

void MainWindow::describeKey(int key)
{
    if (m_hoveredKey == key)
        return;
    m_hoveredKey = key;
    m_text1->clear();
    const Description d = keyDescription(m_ctx.tables, m_ctx.config.KeyTable[key], m_captionState);
    m_text1->setText(d.text);
    if (d.showRtb2)
        m_rtb2->setVisible(*d.showRtb2);
}

void MainWindow::describeKeyLock(int position)
{
    const Description d = keyLockDescription(m_ctx.tables, m_ctx.config.KeyLockTable[position]);
    m_text1->setText(d.text);
    if (d.showRtb2)
        m_rtb2->setVisible(*d.showRtb2);
}

void MainWindow::clearDescription()
{
    m_text1->clear();
    m_hoveredKey = -1;
}
