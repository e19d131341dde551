#include "platform/ui/Application.h"

#include <QLocale>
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
}

} // namespace kovra::ui
