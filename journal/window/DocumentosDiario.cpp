#include "journal/window/DocumentosDiario.h"

#include "core/data/AperturaVentanas.h"
#include "core/shell/Comandos.h"
#include "journal/AdjuntosDiario.h"
#include "journal/window/FrmBuscaDoc.h"
#include "journal/window/FrmCombinaExtracto.h"
#include "journal/window/FrmImpMar.h"
#include "journal/window/FrmNotApuntes.h"
#include "journal/window/Frmdiario.h"
#include "platform/ui/ModalRunner.h"

#include <QTableView>

namespace kovra::journal {

namespace {

class ElectorVentana : public ElectorDocumento {
public:
    explicit ElectorVentana(QWidget* padre) : padre_(padre) {}
    EleccionDocumento Elige(const std::string& dni) override
    {
        FrmBuscaDoc f(padre_);
        f.dni = dni;
        ui::ModalRunner::exec(f);
        return {f.Accion, f.Tag, f.RutaDoc};
    }

private:
    QWidget* padre_;
};

// The grid again on the entry, on the line it showed.
void recarga(Frmdiario& d, std::int32_t asiento)
{
    const JournalRow* l = d.LineaActual();
    db::Date fecha = l ? l->dia_fecha : db::Date{};
    const std::int32_t linea = l ? l->dia_lin : 1;
    d.FormaSqlDia(7, 0, asiento, fecha);
    std::int32_t a = asiento;
    d.GestDiario().PosicionArray(a, linea, fecha, true, false, {});
}

} // namespace

void AdjuntarDocumentoDiario(Frmdiario& diario, const std::string& cuenta, std::int32_t asiento)
{
    ElectorVentana elector(&diario);
    const auto r = AdjuntarDocumento(cuenta, asiento, elector);
    if (r == ResultadoAdjunto::Adjuntado || r == ResultadoAdjunto::NoCopiado) recarga(diario, asiento);
}

void InstalaDocumentosDiario()
{
    auto& p = puertosDiario();
    p.AdjuntarDocumento = AdjuntarDocumentoDiario;
    // The journal window confirms, then reloads itself.
    p.BorrarAdjunto = [](Frmdiario&, std::int32_t asiento) { BorrarDocumentoAdjunto(asiento); };

    Ventanas::Registra("frmBuscaDoc", [](Ventanas::Propiedades& v) {
        FrmBuscaDoc f;
        f.dni = v["dni"];
        ui::ModalRunner::exec(f);
        v["Accion"] = f.Accion;
        v["Tag"] = f.Tag;
        v["RutaDoc"] = f.RutaDoc;
    });
    Ventanas::Registra("frmCombinaExtracto", [](Ventanas::Propiedades& v) {
        FrmCombinaExtracto f;
        f.Continuo = v["Continuo"] == "S";
        f.CuentaI = v["CuentaI"];
        ui::ModalRunner::exec(f);
    });
    // Modeless: the export window goes on while it is open.
    Ventanas::Registra("FrmImpMar", [](Ventanas::Propiedades& v) {
        auto* f = new FrmImpMar(v["Marcar"] != "N");
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
    });

    const QString gestor = QStringLiteral("Frmdiario.AbrirGestorDocumental");
    Comandos::Registra(gestor, [] {
        if (Frmdiario::instancia()) AbrirGestorDocumentalEmpresa();
    });
    // "Notas Apuntes/SubCta" of the journal's menu opens it by name.
    Ventanas::Registra("FrmNotApuntes", [](Ventanas::Propiedades&) {
        FrmNotApuntes f(Frmdiario::instancia());
        ui::ModalRunner::exec(f);
    });
}

} // namespace kovra::journal
