#include "platform/ui/Application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <clocale>

namespace kovra::ui {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const QString& applicationName)
{
    auto app = std::make_unique<QApplication>(argc, argv);
    configureApplication(*app, applicationName);
    return app;
}

void configureApplication(QApplication& app, const QString& applicationName)
{
    app.setApplicationName(applicationName);
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    // QApplication takes the environment's locale for the C library; keep its
    // numbers in the "C" form (see the header).
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own texts (standard buttons, file and print dialogs, the window
    // menu of child windows) in Spanish, from the translations Qt ships.
    // Without them installed Qt speaks English; the program still works.
    auto* qt = new QTranslator(&app);
    qt->setObjectName(QStringLiteral("TraduccionQt"));
    if (qt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}

} // namespace kovra::ui
