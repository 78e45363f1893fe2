// The yardstick for vx63ctl's start: a Qt Core program that reads a settings
// file and prints its line count, and nothing more (see bench/ctl_start.py).
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QFile f(QString::fromLocal8Bit(argv[1]));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    std::printf("%lld\n", static_cast<long long>(f.readAll().count('\n')));
    return 0;
}
