#include "companies/ActBd.h"
#include "platform/os/ProcessState.h"

#include "companies/BasesCompartidas.h"
#include "companies/CreaBDemp.h"
#include "platform/os/Interaction.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <cctype>

namespace kovra::ActBd {
namespace {

int anyo() { return std::stoi(EjercicioActual); }

// Takes the table for writing until the transaction ends.
void bloquea(db::Connection& c, const std::string& tabla) { db::lockTableForWrite(c, tabla); }

bool existe(const std::string& tabla, const std::string& columnas)
{
    return ModSQL::ExisteTabla(tabla, columnas, CadenaConexionEmpreKovra);
}

void TraspasaParticipaciones()
{
    if (!existe("PartComu", "Apli, Ejer, emp")) return;
    const std::int64_t y = anyo();
    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpreKovra);
    bloquea(c, "PartComu");
    ModSQL::EjecutaSql(
        "INSERT INTO PartComu (Apli, Ejer, cod, emp, p1t, p2t, p3t, p4t, p184, Activo, DiasAño, c4001t, c4002t, "
        "c4003t, c4004t, Hip) "
        "SELECT a.Apli, ?, a.cod, a.emp, a.p4t, a.p4t, a.p4t, a.p4t, a.p4t, a.Activo, 365, 0, 0, 0, 0, a.Hip "
        "FROM PartComu a WHERE a.Apli = 'C' AND a.Ejer = ? AND coalesce(a.Activo, 'S') = 'S' "
        "AND NOT EXISTS (SELECT 1 FROM PartComu b WHERE b.Apli = 'C' AND b.Ejer = ? AND b.emp = a.emp)",
        CadenaConexionEmpreKovra, true, {y, y - 1, y});
    tx.commit();
}

bool veinteCifras(const std::string& s)
{
    return s.size() == 20 && std::all_of(s.begin(), s.end(), [](unsigned char x) { return std::isdigit(x); });
}

// The co-owners' accounts of the old domestic format get their IBAN, and
// the IBANs their BIC from the bank table.
void ActualizaBicComuneros()
{
    if (!existe("Comuneros", "Com_Ban, Com_Cta, Com_Iban, Com_Bic")) return;
    os::progress().report(true, "Actualizando Codigos Bic", false);
    try {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT com_emp, com_cod, Com_Ban, Com_Cta, Com_Iban, Com_Bic FROM Comuneros "
                              "WHERE Apli = 'C' AND (Com_Iban IS NULL OR Com_Iban = '')",
                              0, CadenaConexionEmpreKovra);
        const bool hayBancos = ModSQL::ExisteTabla("bicbanco", "Bic, Cod", CadenaConexionVarnel);
        db::TransactionScope tx;
        for (; !rs.eof(); rs.moveNext()) {
            const std::string cuenta = rs.text("Com_Ban") + rs.text("Com_Cta");
            if (!veinteCifras(cuenta)) continue;
            const std::string iban = Mutilidades::CalculaIban(cuenta, true);
            if (iban.empty()) continue;
            std::string bic = rs.text("Com_Bic");
            if (bic.empty() && hayBancos) bic = Mutilidades::DameBic(cuenta.substr(0, 4));
            ModSQL::EjecutaSql("UPDATE Comuneros SET Com_Iban = ?, Com_Bic = ? WHERE Apli = 'C' AND com_emp = ? "
                               "AND com_cod = ?",
                               CadenaConexionEmpreKovra, true, {iban, bic, rs.value("com_emp"), rs.value("com_cod")});
        }
        tx.commit();
    } catch (...) {
        os::progress().report(false, {}, true);
        throw;
    }
    os::progress().report(false, {}, true);
}

// The schema of the shared databases in place of the launcher's fixed update
// files: the first failing step is shown and ends this step alone.
void EjecutaFicherosGestor(const db::SchemaRegistry& registro)
{
    try {
        companies::CreaBasesCompartidas(CadenaConexionEmpreKovra, registro);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
    }
}

void TraspasaMascarasImpresos(const db::SchemaRegistry& registro)
{
    if (!existe("MascarasImpresos15", "Emp_cod")) return;
    const auto tabla = registro.table(db::kEmpreKovra, "MascarasImpresos15");
    if (!tabla) return;
    std::string destino, origen;
    for (const auto& c : tabla->columns) {
        destino += (destino.empty() ? "" : ", ") + c.name;
        origen += (origen.empty() ? "" : ", ") + (c.name == "Ejer" ? std::string("?") : "a." + c.name);
    }
    const std::int64_t y = anyo();
    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpreKovra);
    bloquea(c, "MascarasImpresos15");
    ModSQL::EjecutaSql("INSERT INTO MascarasImpresos15 (" + destino + ") SELECT " + origen +
                           " FROM MascarasImpresos15 a WHERE a.Ejer = ? AND NOT EXISTS (SELECT 1 FROM "
                           "MascarasImpresos15 b WHERE b.Emp_cod = a.Emp_cod AND b.Ejer = ?)",
                       CadenaConexionEmpreKovra, true, {y, y - 1, y});
    tx.commit();
}

// The standard lines of the income-tax masks (kind R) of a company's own
// set, and their editable flags.
void CompletaMascarasR(int n, std::int64_t empresa)
{
    const std::string& cs = CadenaConexionEmpreKovra;
    if (!ModSQL::ExistenDatos("SELECT 1 FROM MascarasKovra2019 WHERE TipMas = 'R' AND emp = ?", cs, {empresa}))
        return;
    struct Linea {
        int proceso;
        const char* grup1;
        const char* titulo;
        int orden;
    };
    static const Linea lineas[] = {
        {1, "G", "Gastos de manutención del contribuyente", 10},
        {1, "G", "Suministros (Agua,Gas,Telefonía…)", 14},
        {2, "I", "Exceso amortización deducida respecto a amortización deducible", 4},
    };
    for (const auto& l : lineas) {
        if (l.proceso != n) continue;
        const std::int64_t orden = l.orden;
        if (ModSQL::ExistenDatos("SELECT 1 FROM MascarasKovra2019 WHERE TipMas = 'R' AND emp = ? AND Orden = ?", cs,
                                 {empresa, orden}))
            continue;
        ModSQL::EjecutaSql("INSERT INTO MascarasKovra2019 (TipMas, A_P, GRUP, SGRU, GRUP1, TIP, TIT, CTAS, Suma, "
                           "Clsuma, Ctaanu1, Ctaanu2, Total, Orden, emp, Editable) "
                           "VALUES ('R', '', 1, 1, ?, 'T', ?, '', '', 0, '', '', '', ?, ?, 'S')",
                           cs, true, {std::string(l.grup1), std::string(l.titulo), orden, empresa});
    }
    if (n == 1) {
        ModSQL::EjecutaSql("UPDATE MascarasKovra2019 SET Editable = 'S' WHERE TipMas = 'R' AND Orden IN (3, 4, 10, 14)",
                           cs);
        ModSQL::EjecutaSql(
            "UPDATE MascarasKovra2019 SET Editable = 'N' WHERE TipMas = 'R' AND Orden NOT IN (3, 4, 10, 14)", cs);
    } else {
        const std::string patron = "perdidas por deterioro de elementos patrimoniales%";
        if (ModSQL::ExistenDatos("SELECT 1 FROM MascarasKovra2019 WHERE TipMas = 'R' AND TIT LIKE ?", cs, {patron}))
            ModSQL::EjecutaSql("UPDATE MascarasKovra2019 SET TIT = ? WHERE TipMas = 'R' AND emp = ? AND TIT LIKE ?",
                               cs, true, {std::string("Pérdidas por insolvencia de deudores"), empresa, patron});
    }
}

} // namespace

Enganches& enganches()
{
    static Enganches e;
    return e;
}

namespace {
[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("ActBd::enganches", enganches(), [](const Enganches& e, os::PictureWriter& f) {
        f("revisaMascarasRenta", e.revisaMascarasRenta);
        f("revisaDatosDirectorio", e.revisaDatosDirectorio);
    });
    return true;
}();
} // namespace

void ActualizaBdInicio(const db::SchemaRegistry& registro)
{
    TraspasaParticipaciones();
    ActualizaBicComuneros();
    EjecutaFicherosGestor(registro);
    TraspasaMascarasImpresos(registro);
    if (enganches().revisaMascarasRenta) enganches().revisaMascarasRenta();
}

void ActualizaBdEmpresa(std::int64_t empresa, bool)
{
    ComunC::ConexionEmpresa(empresa);
    os::progress().report(true, "Actualizando Bd empresa: " + std::to_string(empresa), true);
    NivelSubcuenta = ComunKovUfe::DameNivel(std::to_string(empresa));
    bool recrear = true;
    if (CreaBDemp::CreaProcedimiento("spActCuenIva", CadenaConexionEmpresa, recrear)) {
        try {
            db::Connection(CadenaConexionEmpresa).callProcedure("spActCuenIva", {std::int64_t{NivelSubcuenta}});
        } catch (const db::DbError& e) {
            ModSQL::ReportaError(e.number(), e.message(), e.sql().empty() ? "EXEC spActCuenIva" : e.sql());
            throw;
        }
    }
    if (enganches().revisaDatosDirectorio)
        enganches().revisaDatosDirectorio(empresa);
    else
        ComunKovUfe::RevisaDatosDirectorio(static_cast<std::int32_t>(empresa));
}

bool EjecutaProceso(int proceso, const std::string& aplicacion, std::int64_t empresa)
{
    if (aplicacion == "C" && (proceso == 1 || proceso == 2)) CompletaMascarasR(proceso, empresa);
    return true;
}

bool EjecutaProceso(int proceso, const std::string& aplicacion)
{
    return EjecutaProceso(proceso, aplicacion, CodEmpresa);
}

void AsignaBicClientes() {}

} // namespace kovra::ActBd
