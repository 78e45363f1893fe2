#pragma once

#include <QString>
#include <QStringList>

class Run;

// The options a command takes besides --device, --quiet, --help and --version.
enum CtlOption : unsigned {
    OptOutput = 1u << 0,     // -o FILE, --output=FILE
    OptEach = 1u << 1,       // --each
    OptVerify = 1u << 2,     // --verify
    OptKeyboard = 1u << 3,   // --keyboard: the attached keyboard stands for the file
    OptJson = 1u << 4,       // --json
    OptSheetSize = 1u << 5,  // --insert=MM, --pitch=MM
    OptKeysOnly = 1u << 6,   // --keys-only
    OptAllowEmpty = 1u << 7, // --allow-empty-settings
    OptSettingsFrom = 1u << 8,  // --settings-from FILE
    OptCheck = 1u << 9,      // --check: say what would be sent, send nothing
};

// One vx63ctl command line, taken apart.
struct CommandLine {
    QString command;
    QStringList files;
    bool help = false;
    bool version = false;
    bool quiet = false;
    QString device;  // --device; empty: none given
    QString outFile;
    bool each = false;
    bool verifyAfter = false;
    bool keyboard = false;
    bool json = false;
    bool keysOnly = false;
    QString insert, pitch;  // legends only
    bool allowEmptySettings = false;
    bool check = false;
    QString settingsFrom;
};

// A vx63ctl command: its name, help, what it takes and what it does. Each
// command's file defines one, `extern const CtlCommand NameCommand = {...}`;
// the dispatcher lists them.
struct CtlCommand {
    const char *name;
    const char *help;
    unsigned options;    // CtlOption flags
    int files;           // how many file names it takes (--keyboard stands for one)
    const char *needs;   // what "NAME needs ..." says when they are missing
    bool readsFilesOnly; // --device has nothing to choose (unless --keyboard)
    int (*run)(Run &run, const CommandLine &line);
};
