#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// The card reader settings window as the main window uses it: shown from the
// menu, refreshed after a file load, asked to send the track options while
// everything is programmed, closed when the program ends.
class MsrWindowAccess {
public:
    virtual ~MsrWindowAccess() = default;
    virtual void showWindow() = 0;  // modeless
    virtual void closeWindow() = 0;
    virtual void fillFromImage() = 0;
    virtual void tickTrackOptions(quint8 byte49, quint8 byte2, quint8 byte70) = 0;
    virtual void sendTrackOption1() = 0;
    virtual void sendTrackOption2() = 0;
    virtual void sendTrackOption3() = 0;
    virtual void sendTrackOption4() = 0;
};

// The windows of the other folders, as the main window opens them. An entry
// left empty keeps its menu entries and image disabled.
struct MainWindowLinks {
    std::function<void(int key)> singleKeyEditor;     // modal: returns when it closes
    std::function<void(int key)> stringKeyEditor;     // modal
    std::function<void(int position)> keyLockEditor;  // modeless, retargeted when open
    // Made on first use, then the same window each time. Parent null when the
    // window is the whole program (a card-reader-only device).
    std::function<MsrWindowAccess &(QWidget *parent)> msrWindow;
    std::function<void()> beepWindow;  // modeless
    std::function<void()> keyTest;     // runs the whole key test
};
