#include "ui/common/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

std::vector<QPointer<QTranslator>> &installed()
{
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

void removeInstalled()
{
    for (const QPointer<QTranslator> &t : installed()) {
        if (t) {
            QCoreApplication::removeTranslator(t);
            delete t.data();
        }
    }
    installed().clear();
}

void install(std::unique_ptr<QTranslator> translator)
{
    QCoreApplication::installTranslator(translator.get());
    installed().emplace_back(translator.release());
}

}  // namespace

QString installTranslations(const QStringList &uiLanguages, const QStringList &folders)
{
    removeInstalled();
    for (const QString &language : uiLanguages) {
        const QLocale locale(language);
        if (locale.language() == QLocale::English) {
            QLocale::setDefault(locale);
            return QString();
        }
        // "C" and "POSIX" are English too; a name Qt does not know is passed over.
        if (locale.language() == QLocale::C) {
            if (language == u"C" || language == u"POSIX") {
                QLocale::setDefault(QLocale::c());
                return QString();
            }
            continue;
        }
        auto program = std::make_unique<QTranslator>(QCoreApplication::instance());
        bool found = false;
        for (const QString &folder : folders) {
            if ((found = program->load(locale, TranslationCatalog, QStringLiteral("_"), folder)))
                break;
        }
        if (!found)
            continue;
        const QString path = program->filePath();
        install(std::move(program));
        // Qt's own texts, where the system has them.
        auto qt = std::make_unique<QTranslator>(QCoreApplication::instance());
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            install(std::move(qt));
        // Numbers, sizes and dates read as the texts around them do, whatever
        // LANG or LC_NUMERIC say (LANGUAGE alone may have chosen the texts).
        QLocale::setDefault(locale);
        return path;
    }
    // The source texts: English numbers and dates beside them.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::system().territory()));
    return QString();
}
