#include "app/FrenchTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

#include "app/RenamedContextTranslator.h"

bool FrenchTranslations::install(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool installed = false;
    for (const char* catalogue : {"qtbase_fr"}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(QString::fromLatin1(catalogue), folder)) continue;
        app.installTranslator(translator.get());
        m_translators.push_back(std::move(translator));
        installed = true;
    }
    if (installed) {
        auto fileTypes = std::make_unique<RenamedContextTranslator>(
            *m_translators.front(), "QAbstractFileIconProvider", "QFileDialog");
        app.installTranslator(fileTypes.get());
        m_translators.push_back(std::move(fileTypes));
    }
    // Dates and numbers that Qt writes itself follow the same language.
    if (installed) QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    return installed;
}
