#include "model/AppPaths.h"
#include "model/FileError.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestAppPaths : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString folder(const QString &name)
    {
        const QString path = dir.filePath(name);
        QDir().mkpath(path);
        return path;
    }
    void touch(const QString &path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

    // Where "Mirel" goes for an installed program: XDG_DATA_HOME on Linux, set
    // by initTestCase; the user's AppData\Local on Windows.
    QString userDataFolder() const
    {
#if defined(Q_OS_WIN)
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vx63-utility");
#else
        return dir.filePath(QStringLiteral("home-data/vx63-utility"));
#endif
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The user's data folder of these tests.
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("home-data")).toLocal8Bit());
    }

    // Each file is taken from the first folder that holds it.
    void dataFileFirstFolderWins()
    {
        const QString first = folder(QStringLiteral("first")), second = folder(QStringLiteral("second"));
        touch(QDir(first).filePath(QStringLiteral("matrix.txt")));
        touch(QDir(second).filePath(QStringLiteral("matrix.txt")));
        touch(QDir(second).filePath(QStringLiteral("attr.txt")));
        const AppPaths paths({first, second}, first);
        QCOMPARE(paths.dataFile(QStringLiteral("matrix.txt")), QDir(first).filePath(QStringLiteral("matrix.txt")));
        QCOMPARE(paths.dataFile(QStringLiteral("attr.txt")), QDir(second).filePath(QStringLiteral("attr.txt")));
    }

    void missingDataFileNamesEveryPlace()
    {
        const QString first = folder(QStringLiteral("empty1")), second = folder(QStringLiteral("empty2"));
        try {
            AppPaths({first, second}, first).dataFile(QStringLiteral("makecode.txt"));
            QFAIL("a missing file must fail");
        } catch (const FileError &e) {
            QCOMPARE(e.file(), QStringLiteral("makecode.txt"));
            for (const QString &f : {first, second}) {
                const QString place = QDir::toNativeSeparators(QDir(f).filePath(QStringLiteral("makecode.txt")));
                QVERIFY2(e.message().contains(place), qPrintable(e.message()));
            }
        }
    }

    // An install: bin/ holds no data files, so they come from share/ and
    // "Mirel" goes to the user's data folder, never into bin/.
    void installedLayout()
    {
        const QString bin = folder(QStringLiteral("prefix/bin"));
        const QString share = folder(QStringLiteral("prefix/share/vx63-utility"));
        const AppPaths paths = AppPaths::forExecutable(bin);
        QCOMPARE(paths.dataFolders, (QStringList{bin, share}));
        const QString userData = userDataFolder();
        QCOMPARE(paths.settingsFolder, userData);
        QCOMPARE(paths.defaultSettingsFile(), userData + QStringLiteral("/Mirel"));
        const QString help = paths.describe();
        QVERIFY2(help.contains(QDir::toNativeSeparators(share)), qPrintable(help));
        QVERIFY2(help.contains(QDir::toNativeSeparators(userData + QStringLiteral("/Mirel"))), qPrintable(help));
    }

    // Every program finds the data files of the tree it was installed in:
    // vx63-utility and vx63ctl in bin/, the legend sheet's helper in
    // libexec/vx63-utility, under any prefix and moved under DESTDIR.
    void dataFileFromEachLayout_data()
    {
        QTest::addColumn<QString>("program");  // the program's folder
        QTest::addColumn<QString>("data");     // where the data files lie
        QTest::newRow("build folder") << "build" << "build";
        QTest::newRow("prefix, bin") << "opt/bin" << "opt/share/vx63-utility";
        QTest::newRow("prefix, libexec") << "opt/libexec/vx63-utility" << "opt/share/vx63-utility";
        QTest::newRow("DESTDIR, bin") << "root/usr/bin" << "root/usr/share/vx63-utility";
        QTest::newRow("DESTDIR, libexec") << "root/usr/libexec/vx63-utility" << "root/usr/share/vx63-utility";
    }
    void dataFileFromEachLayout()
    {
        QFETCH(QString, program);
        QFETCH(QString, data);
        QTemporaryDir tree;
        QVERIFY(QDir(tree.path()).mkpath(program) && QDir(tree.path()).mkpath(data));
        const QString attr = QDir(tree.filePath(data)).filePath(QStringLiteral("attr.txt"));
        touch(attr);
        const AppPaths paths = AppPaths::forExecutable(tree.filePath(program));
        QCOMPARE(paths.dataFile(QStringLiteral("attr.txt")), attr);
        // An install: the program's folder, then the data folder, nowhere else.
        if (program != data)
            QCOMPARE(paths.dataFolders, (QStringList{tree.filePath(program), tree.filePath(data)}));
    }

    // The build folder or a portable copy: data files beside the program,
    // and "Mirel" with them, as the program has always kept it.
    void portableLayout()
    {
        const QString portable = folder(QStringLiteral("portable"));
        touch(QDir(portable).filePath(QStringLiteral("default.txt")));
        const AppPaths paths = AppPaths::forExecutable(portable);
        QCOMPARE(paths.dataFolders.first(), portable);
        QCOMPARE(paths.settingsFolder, portable);
    }

    // Windows: a program installed under Program Files keeps its data files
    // beside it, but "Mirel" goes to the user's AppData: the folder is the
    // system's even where this user could write it (an administrator, or Wine).
    void programFilesKeepsNoSettings()
    {
#if defined(Q_OS_WIN)
        const QString programFiles = qEnvironmentVariable("ProgramFiles");
        QVERIFY(!programFiles.isEmpty());
        QTemporaryDir installed(QDir(programFiles).filePath(QStringLiteral("vx63-apppaths-XXXXXX")));
        if (!installed.isValid())
            QSKIP("Program Files cannot be written here, so no copy can be put there");
        touch(QDir(installed.path()).filePath(QStringLiteral("default.txt")));
        const AppPaths paths = AppPaths::forExecutable(installed.path());
        QCOMPARE(paths.dataFolders.first(), installed.path());
        QCOMPARE(paths.settingsFolder, userDataFolder());
        QVERIFY2(paths.describe().contains(QDir::toNativeSeparators(userDataFolder())), qPrintable(paths.describe()));
#else
        QSKIP("Program Files is Windows' folder of installed programs");
#endif
    }
};

QTEST_GUILESS_MAIN(TestAppPaths)
#include "tst_apppaths.moc"
