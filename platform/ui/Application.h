#pragma once
// Start-up shared by the three editions: the QApplication with the program's
// name and the Spanish way of showing numbers and dates.
//
//   int main(int argc, char** argv)
//   {
//       auto app = kovra::ui::startApplication(argc, argv, QStringLiteral("Kovra21"));
//       ...
//       return app->exec();
//   }
//
// Qt's own texts (standard buttons, file and print dialogs) are Spanish too,
// from Qt's translations (qtbase_es.qm) when they are installed.
//
// The Spanish locale is Qt's default locale (QLocale() formats "1.234,56" and
// "dd/MM/yyyy"). The C library's numeric locale stays "C" whatever the user's
// environment says, because the plain C++ layers read and write numbers in
// files and statements with "." as the decimal point.
#include <QApplication>
#include <QString>
#include <memory>

namespace kovra::ui {

std::unique_ptr<QApplication> startApplication(int& argc, char** argv, const QString& applicationName);

// What startApplication does to an application that already exists.
void configureApplication(QApplication& app, const QString& applicationName);

} // namespace kovra::ui
