#include "companies/Herramientas.h"

#include "companies/CreaBDemp.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace kovra::companies {

// ---- co-owner quarterly percentage ----

int DiasTrimestre(int trimestre, int ejercicio)
{
    const db::Date desde = ZraRCom::FechaPeriodo(trimestre, ejercicio, true, "", false);
    const db::Date hasta = ZraRCom::FechaPeriodo(trimestre, ejercicio, false, "", false);
    return static_cast<int>(std::lround(hasta.serial() - desde.serial())) + 1;
}

double PorcentajeTrimestral(double porcentaje1, int dias1, double porcentaje2, int dias2, int diasTrimestre)
{
    if (diasTrimestre <= 0) return 0;
    return (porcentaje1 * dias1 + porcentaje2 * dias2) / diasTrimestre;
}

std::string TextoPorcentaje(double valor)
{
    char b[64];
    const db::Value r = ZraRCom::Redondea(db::Value{valor}, 2);
    std::snprintf(b, sizeof b, "%.2f", std::holds_alternative<double>(r) ? std::get<double>(r) : valor);
    std::string s = b;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

// ---- entry-screen settings ----

std::string& CampoEntrada(ModComKovUfeRen::OpcionesEntrada& r, const std::string& c)
{
    if (c == "IFacCuo") return r.IFacCuo;
    if (c == "PDes") return r.PDes;
    if (c == "CodIncr") return r.CodIncr;
    if (c == "PedCod") return r.PedCod;
    if (c == "pedTipoFac") return r.PedTipoFac;
    if (c == "pedClRegEsp") return r.PedClRegEsp;
    if (c == "CtaGto") return r.CtaGto;
    if (c == "CtaSup") return r.CtaSup;
    if (c == "Operacion") return r.Operacion;
    if (c == "FecOper") return r.FecOper;
    if (c == "BaseDed") return r.BaseDed;
    if (c == "CuoIva") return r.CuoIva;
    if (c == "PedSup") return r.PedSup;
    if (c == "Inc347") return r.Inc347;
    if (c == "Cla303") return r.Cla303;
    if (c == "PClaRen") return r.PClaRen;
    if (c == "PReten") return r.PReten;
    if (c == "PlaVen") return r.PlaVen;
    throw std::invalid_argument("columna de configuración desconocida: " + c);
}

std::vector<std::string> MarcasConfigEnt(bool)
{
    return {"IFacCuo", "PDes", "CodIncr", "PedCod", "pedTipoFac", "pedClRegEsp"};
}

void GuardaConfigEnt(std::int32_t empresa, bool gastos, const std::map<std::string, bool>& marcas,
                     const std::string& ctaGto, const std::string& ctaSup)
{
    const db::Value tipo{std::string(gastos ? "G" : "I")};
    const db::Value codigo{std::int64_t{empresa}};
    const bool hay = ModSQL::ExistenDatos("SELECT Emp FROM Configuracion WHERE Apli = 'C' AND Tipo = ? AND Emp = ?",
                                          CadenaConexionEmpreKovra, {tipo, codigo});
    if (!hay) {
        ModComKovUfeRen::OpcionesEntrada r;
        ModComKovUfeRen::LeeConfiguracionEntrada(empresa, r, gastos);
        for (const std::string& c : MarcasConfigEnt(gastos)) {
            const auto it = marcas.find(c);
            if (it != marcas.end()) CampoEntrada(r, c) = it->second ? "S" : "N";
        }
        r.PDes = "N";
        if (gastos) r.CtaGto = ctaGto;
        r.CtaSup = ctaSup;
        ModComKovUfeRen::GrabaConfiguracionEntrada(empresa, r, gastos);
        return;
    }
    std::string sql = "UPDATE Configuracion SET PDes = 'N', CtaSup = ?";
    db::Params p{db::Value{ctaSup}};
    if (gastos) {
        sql += ", CtaGto = ?";
        p.push_back(db::Value{ctaGto});
    }
    for (const std::string& c : MarcasConfigEnt(gastos)) {
        const auto it = marcas.find(c);
        if (c == "PDes" || it == marcas.end()) continue;
        // Columns of later versions are written only where the table has them.
        if (!ModSQL::ExisteCampo("Configuracion", c, CadenaConexionEmpreKovra)) continue;
        sql += ", " + c + " = ?";
        p.push_back(db::Value{std::string(it->second ? "S" : "N")});
    }
    sql += " WHERE Apli = 'C' AND Tipo = ? AND Emp = ?";
    p.push_back(tipo);
    p.push_back(codigo);
    ModSQL::EjecutaSql(sql, CadenaConexionEmpreKovra, true, p);
}

// ---- template copy ----

namespace {

struct CopiaMaestro {
    const char* tabla;
    std::vector<std::string> columnas;
    std::vector<std::string> subcuentas;  // lengthened as subaccounts
    std::vector<std::string> predefinido; // lengthened as shortened accounts
};

std::vector<std::string> numeradas(const char* prefijo)
{
    std::vector<std::string> r;
    for (int i = 1; i <= 4; ++i) r.push_back(prefijo + std::to_string(i));
    return r;
}

const CopiaMaestro* maestro(FicheroTipo f)
{
    static const CopiaMaestro conceptos{"concecta", {"Con_cod", "Con_nom", "Con_esp"}, {}, {}};
    static const CopiaMaestro formas = [] {
        CopiaMaestro m{"fpagos", {"Fpa_cod", "Fpa_des", "Fpa_tipo", "Fpa_fpago"}, {}, {}};
        for (const char* p : {"Fpa_plazo", "Fpa_por", "Fpa_dia"})
            for (auto& c : numeradas(p)) m.columnas.push_back(c);
        return m;
    }();
    static const CopiaMaestro plan{"plan", {"Plan_cta", "Plan_nom", "Plan_niv", "Plan_per", "Plan_amor"}, {}, {}};
    static const CopiaMaestro mayor{
        "mayor",
        {"May_cuenta", "May_cobro", "May_contra", "May_titulo", "May_nif", "May_fpago", "May_amor", "May_clamor",
         "May_banco", "May_cta", "May_tiva", "May_trec", "May_tret", "May_rec", "May_intra", "may_esp", "may_tipiva",
         "may_anot", "may_190", "Ndir", "may_pr", "may_347", "may_PNif"},
        {"May_cuenta", "May_cobro", "May_contra"},
        {}};
    static const CopiaMaestro predefin{
        "predefin",
        {"Pre_cod", "Pre_nom", "Pre_rep", "Pre_cta", "Pre_debe", "Pre_haber", "Pre_cpto", "Pre_lin", "Pre_Cen"},
        {},
        {"Pre_cta"}};
    switch (f) {
    case FicheroTipo::Conceptos: return &conceptos;
    case FicheroTipo::FormasPago: return &formas;
    case FicheroTipo::Plan: return &plan;
    case FicheroTipo::Subcuentas: return &mayor;
    case FicheroTipo::Predefinidos: return &predefin;
    case FicheroTipo::Fijos: return nullptr;
    }
    return nullptr;
}

} // namespace

std::string SentenciaCopiaTipo(FicheroTipo fichero, int nivel)
{
    const CopiaMaestro* m = maestro(fichero);
    if (!m) return {};
    std::string destino, origen;
    for (const std::string& c : m->columnas) {
        std::string expr = c;
        if (nivel > 8) {
            for (const auto& s : m->subcuentas)
                if (s == c) expr = CreaBDemp::ExpCambioNivel(8, c, nivel, 5, "");
            for (const auto& s : m->predefinido)
                if (s == c) expr = CreaBDemp::ExpCambioNivelPredefinido(8, c, nivel, "");
        }
        destino += (destino.empty() ? "" : ", ") + c;
        origen += (origen.empty() ? "" : ", ") + expr;
    }
    return std::string("INSERT INTO ") + m->tabla + " (" + destino + ") SELECT " + origen + " FROM " + db::kEmpreKovra +
           "." + m->tabla;
}

int CopiaFicherosTipo(const std::vector<FicheroTipo>& ficheros, const std::function<void(int)>& hecho)
{
    if (ficheros.empty()) {
        os::interaction().message("Debe elegir algún fichero a traspasar", 64, "");
        return -1;
    }
    const int nivel = NivelSubcuenta > 0 ? NivelSubcuenta : 8;
    int hechos = 0;
    // In the order of the window, whatever order they were checked in.
    for (FicheroTipo f : {FicheroTipo::Conceptos, FicheroTipo::FormasPago, FicheroTipo::Plan, FicheroTipo::Subcuentas,
                          FicheroTipo::Predefinidos, FicheroTipo::Fijos}) {
        if (std::find(ficheros.begin(), ficheros.end(), f) == ficheros.end()) continue;
        const std::string sql = SentenciaCopiaTipo(f, nivel);
        if (!sql.empty()) {
            // Each master in its own transaction: a failing one leaves the company's table as it was.
            try {
                db::TransactionScope tx;
                db::Connection(CadenaConexionEmpresa).execute(sql);
                tx.commit();
            } catch (const db::DbError& e) {
                ModSQL::ReportaError(e.number(), e.message(), sql);
                return hechos;
            }
        }
        ++hechos;
        if (hecho) hecho(hechos);
    }
    return hechos;
}

} // namespace kovra::companies
