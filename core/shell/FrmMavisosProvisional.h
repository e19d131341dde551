#pragma once
// A small, read-only notices window that shows the dated notices until the
// notices window of the mail and notices library takes its place (through
// MMain::enganches().MuestraAvisos). In its automatic mode (Mostrar) it
// lists the pending notices, otherwise every notice; CodEmp limits it to one
// company. Notices of companies denied to the user are not listed.
#include <QDialog>
#include <string>
#include <vector>

#include "platform/db/Value.h"

class QTreeWidget;

namespace kovra::provisional {

class FrmMavisos : public QDialog {
    Q_OBJECT
public:
    FrmMavisos(bool mostrar, const std::string& codEmp, QWidget* parent = nullptr);

    const bool Mostrar;
    const std::string CodEmp;

    struct Aviso {
        long linea = 0;
        long ope = 0;
        db::Date fecha;
        std::string aviso;
        int dias = 0;
        bool anulado = false;
    };
    static std::vector<Aviso> Avisos(bool soloPendientes, const std::string& codEmp);

    // Shows the window modally.
    static void Muestra(bool mostrar, const std::string& codEmp);

    QTreeWidget* GDat() const { return lista_; }

private:
    QTreeWidget* lista_;
};

} // namespace kovra::provisional
