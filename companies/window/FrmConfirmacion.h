#pragma once
// frmConfirmacion, "Proceso Crítico": the user confirms, with a tick and a
// button, that the structure of a company database may be created although a
// database of that company may already hold data. The caller shows it
// through the modal runner and reads Tag afterwards: "SI" after Aceptar,
// "ESC" after Cancelar, empty when the window was closed by its close box;
// anything but "SI" means no.
#include <QDialog>
#include <QString>

namespace kovra::ui {
class RaZaviv2;
class ZrCheck2;
} // namespace kovra::ui
class QLabel;

namespace kovra {

class frmConfirmacion : public QDialog {
    Q_OBJECT
public:
    // `apli` chooses the wording; this program always passes "C". The
    // company shown is the open one (CodEmpresa, NomEmpresa).
    explicit frmConfirmacion(const QString& apli = QStringLiteral("C"), QWidget* parent = nullptr);

    QString Apli;
    QString Tag;

    // Shows the window modally and answers its Tag.
    static QString Pregunta(const QString& apli = QStringLiteral("C"));

private:
    ui::ZrCheck2* chkContinua_;
    ui::RaZaviv2* cmdAceptar_;
    ui::RaZaviv2* cmdSal_;
};

} // namespace kovra
