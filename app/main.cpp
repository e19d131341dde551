#include "app/Edition.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow win;
    win.setObjectName("Frmini1");
    win.setWindowTitle(QStringLiteral("Kovra %1").arg(kovraEditionYear()));
    win.resize(1024, 700);
    win.show();
    return app.exec();
}
