#include "core/data/ComunKovUfeMascarasInmob.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <utility>
#include <vector>

namespace ComunKovUfe {
namespace {

using kovra::db::Params;
namespace ModSQL = kovra::ModSQL;
namespace db = kovra::db;

RevisaTablaMascaras revisaTabla;
ImportesPendientes pendientes1{};
ImportesPendientes pendientes2{};

const char* const kTabla = "MascarasInmobiliario";

int AnoAbierto() { return std::stoi(kovra::EjercicioActual); }

void Ejecuta(db::Connection& c, const std::string& sql, const Params& p = {})
{
    try {
        c.execute(sql, p);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

std::string Texto(const std::string& s) { return db::Dialect::quoteText(s); }

// The columns of a mask row, in the order the inserts below write them.
const char* const kColumnasMascara = "Emp, Apli, Ejer, linea, referencia, titulo, cuentas, Grupo, SubGrupo, Grupo1, "
                                     "Tipo, Editable";

struct LineaNueva {
    int linea;
    const char* titulo;
    int grupo, subGrupo, grupo1;
    const char* tipo;
    const char* editable;
};

// The eleven lines that the upgrade adds to every mask set.
const LineaNueva kLineasNuevas[] = {
    {51, "    GASTOS DE COMUNIDAD", 5, 1, 0, "S", "S"},
    {52, "    GASTOS DE FORMALIZACION DEL CONTRATO", 5, 1, 0, "S", "S"},
    {53, "    GASTOS DE DEFENSA JURIDICA", 5, 1, 0, "S", "S"},
    {54, "    OTRAS CANTIDADES DEVENGADAS POR TERCEROS POR SERVICIOS PERSONALES", 5, 1, 0, "S", "S"},
    {91, "    SERVICIOS Y SUMINISTROS", 9, 1, 1, "T", "N"},
    {92, "       GASTOS POR SUMINISTRO ELECTRICO", 9, 1, 1, "S", "S"},
    {93, "       GASTOS POR SUMINISTRO DE AGUA", 9, 1, 1, "S", "S"},
    {94, "       GASTOS POR SUMINISTRO DE GAS", 9, 1, 1, "S", "S"},
    {95, "       GASTOS POR SUMINISTRO DE TELEFONIA E INTERNET", 9, 1, 1, "S", "S"},
    {96, "       OTROS SUMINISTROS", 9, 1, 1, "S", "S"},
    {97, "    RESTO DE GASTOS FISCALMENTE DEDUCIBLES", 9, 1, 0, "S", "S"},
};

// Inserts the line into every mask set (company, application, year and
// reference) that lacks it.
void AnadeLineaATodas(db::Connection& c, const LineaNueva& l)
{
    Ejecuta(c, std::string("INSERT INTO MascarasInmobiliario (") + kColumnasMascara +
            ") SELECT DISTINCT m.Emp, m.Apli, m.Ejer, " + std::to_string(l.linea) + ", m.referencia, " +
            Texto(l.titulo) + ", '', " + std::to_string(l.grupo) + ", " + std::to_string(l.subGrupo) + ", " +
            std::to_string(l.grupo1) + ", " + Texto(l.tipo) + ", " + Texto(l.editable) +
            " FROM MascarasInmobiliario m WHERE NOT EXISTS (SELECT 1 FROM MascarasInmobiliario x "
            "WHERE x.Emp = m.Emp AND x.Apli = m.Apli AND x.Ejer = m.Ejer AND coalesce(x.referencia, '') = coalesce(m.referencia, '') "
            "AND x.linea = " +
            std::to_string(l.linea) + ")");
}

void CuentasLinea97Generales(db::Connection& c)
{
    Ejecuta(c, "UPDATE MascarasInmobiliario SET cuentas = ? WHERE Emp = 0 AND Ejer IN (2019, 2020) AND linea = 97 "
            "AND Apli = 'C'",
            {std::string("620,621,623,624,626,627,634,636,639,65")});
    Ejecuta(c, "UPDATE MascarasInmobiliario SET cuentas = ? WHERE Emp = 0 AND Ejer IN (2019, 2020) AND linea = 97 "
            "AND Apli = 'O'",
            {std::string("621,623,650")});
}

void AnadeColumna(db::Connection& c, const db::ColumnDef& columna)
{
    try {
        c.addColumn(kTabla, columna);
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

// ---- carry-over -------------------------------------------------------------

// A holder that still holds the reference after the year's transfers.
const char* const kSigueTitular =
    "(coalesce(%a.PorTitularidad, 0) - coalesce(%a.PorTransmision, 0) > 0 OR "
    "coalesce(%a.PorUsufructo, 0) - coalesce(%a.PorTransUsuf, 0) > 0)";

std::string SigueTitular(const std::string& alias)
{
    std::string s = kSigueTitular;
    for (std::size_t p; (p = s.find("%a")) != std::string::npos;) s.replace(p, 2, alias);
    return s;
}

struct Rangos {
    bool activos = false;
    std::string nifDesde, nifHasta, refDesde, refHasta;

    // " AND <alias>.Ref BETWEEN ? AND ? AND <alias>.Nif BETWEEN ? AND ?", its values appended.
    std::string condicion(const std::string& alias, Params& p) const
    {
        if (!activos) return {};
        p.insert(p.end(), {refDesde, refHasta, nifDesde, nifHasta});
        return " AND " + alias + ".Ref BETWEEN ? AND ? AND " + alias + ".Nif BETWEEN ? AND ?";
    }
};

std::vector<std::pair<std::string, std::string>> ReglasDatosEconomicos(int ejercicio)
{
    const std::string fechaVacia = db::Connection(kovra::CadenaConexionEmpreKovra)
                                       .dialect()
                                       .dateLiteral(db::Date::ymd(1900, 1, 1));
    std::vector<std::pair<std::string, std::string>> r;
    r.emplace_back("Ejer", std::to_string(ejercicio));
    for (const char* c : {"Ref", "Nif", "VCatastral", "VCatastralSuelo", "VAdqTotal", "VAdqSuelo", "FechaAdquisicion",
                          "Revisado", "CriterioAmortizacion", "Uso", "Epigrafe", "Titularidad", "ValorUtilizado",
                          "VPatrimonio", "Oneroso", "Lucrativa", "GtosAdq", "VCatastralconst", "PorVCatastralconst",
                          "AnoRevision", "CtaRefPrin", "VUsufructo"})
        r.emplace_back(c, std::string("o.") + c);
    r.emplace_back("PorTitularidad", "coalesce(o.PorTitularidad, 0) - coalesce(o.PorTransmision, 0)");
    r.emplace_back("PorUsufructo", "coalesce(o.PorUsufructo, 0) - coalesce(o.PorTransUsuf, 0)");
    r.emplace_back("MejorasAnt", "coalesce(o.MejorasAnt, 0) + coalesce(o.MejorasAct, 0)");
    r.emplace_back("MejorasAct", "0");
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i), s = std::to_string(i + 1);
        r.emplace_back("Dias" + n, "o.Dias" + s);
        r.emplace_back("Intereses" + n, "o.PendInter" + s);
        r.emplace_back("Gastos" + n, "o.PendGtosRep" + s);
    }
    std::vector<std::string> ceros = {"Dias5", "Intereses5", "Gastos5", "PorTransmision", "PorTransUsuf", "PorOtroUso",
                                      "NifExOtro", "RentaImputada", "DerechoReduc", "ArrendFamili", "ImpRefMejoraR",
                                      "DiasRefMejoraR"};
    for (int i = 2; i <= 5; ++i) {
        ceros.push_back("PendInter" + std::to_string(i));
        ceros.push_back("PendGtosRep" + std::to_string(i));
    }
    for (int i = 10; i <= 17; ++i) ceros.push_back("NDias" + std::to_string(i));
    std::vector<std::string> vacios = {"NifEx", "NifContribuyente", "RefPrin"};
    std::vector<std::string> fechas = {"FechaTransmision"};
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        ceros.insert(ceros.end(), {"NifArrOtro" + n, "ImpRefMejora" + n, "DiasRefMejora" + n});
        vacios.insert(vacios.end(), {"NifArr" + n, "CtaRefMejora" + n, "NifRefMejora" + n, "DescRefMejora" + n});
        fechas.insert(fechas.end(), {"FecCon" + n, "FecRefMejora" + n});
    }
    for (const auto& c : ceros) r.emplace_back(c, "0");
    for (const auto& c : vacios) r.emplace_back(c, "''");
    for (const auto& c : fechas) r.emplace_back(c, fechaVacia);
    r.emplace_back("PorcenAmor", "100");
    return r;
}

// Records the full carry-over of the year; false when it is recorded already
// (by this or another workstation: the second one waits here for the first).
bool AnotaTraspaso(int ejercicio)
{
    db::Connection c(kovra::CadenaConexionEmpreKovra);
    try {
        c.execute("INSERT INTO TraspasoInmobEjercicio (Ejer, Fecha, Puesto) VALUES (?, " + c.dialect().currentDateTime() +
                      ", ?)",
                  {std::int64_t{ejercicio}, kovra::NomEquipo});
        return true;
    } catch (const db::DbError& e) {
        if (e.kind() == db::ErrorKind::UniqueViolation) return false;
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
}

} // namespace

void setRevisaTablaMascaras(RevisaTablaMascaras revisa) { revisaTabla = std::move(revisa); }

void RevisaMascarasInmob()
{
    if (revisaTabla) {
        revisaTabla();
        return;
    }
    // Without the masks object of the rental income the start-up still brings
    // the table up to date, by the same tests that object makes.
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    if (!ModSQL::ExisteTabla(kTabla, "linea", cadena)) return;
    const auto lineaGeneral = [&cadena](int linea, const char* apli) {
        std::string sql = "SELECT linea FROM MascarasInmobiliario WHERE Emp = 0 AND Ejer IN (2019, 2020) AND linea = ?";
        Params p{std::int64_t{linea}};
        if (apli) {
            sql += " AND Apli = ?";
            p.push_back(std::string(apli));
        }
        return ModSQL::ExistenDatos(sql, cadena, p);
    };
    if (!lineaGeneral(75, "O")) AnadeLineaAmortizacionInmob();
}

void ActualizaTablaMascarasInmob(db::Connection& c)
{
    if (!c.tableExists(kTabla)) return;
    for (const char* col : {"Grupo", "SubGrupo", "Grupo1"})
        if (!c.columnExists(kTabla, col)) AnadeColumna(c, db::col::integer(col));
    if (!c.columnExists(kTabla, "Tipo")) AnadeColumna(c, db::col::text("Tipo", 1));
    if (!c.columnExists(kTabla, "Editable")) {
        AnadeColumna(c, db::col::text("Editable", 1));
        Ejecuta(c, "UPDATE MascarasInmobiliario SET linea = linea * 10");
        Ejecuta(c, "UPDATE MascarasInmobiliario SET Editable = 'S' WHERE linea <> 50 AND linea <> 90");
        Ejecuta(c, "UPDATE MascarasInmobiliario SET titulo = ? WHERE linea = 30", {std::string("TRIBUTOS RECARGOS Y TASAS")});
        for (int linea : {10, 20, 30, 40, 60, 70, 80})
            Ejecuta(c, "UPDATE MascarasInmobiliario SET Grupo = ?, SubGrupo = 0, Grupo1 = 0, Tipo = 'S' WHERE linea = ?",
                    {std::int64_t{linea / 10}, std::int64_t{linea}});
        for (int linea : {50, 90})
            Ejecuta(c, "UPDATE MascarasInmobiliario SET Grupo = ?, SubGrupo = 1, Grupo1 = 0, Tipo = 'T', Editable = 'N' "
                    "WHERE linea = ?",
                    {std::int64_t{linea / 10}, std::int64_t{linea}});
        for (const auto& l : kLineasNuevas) AnadeLineaATodas(c, l);
        for (auto [de, a] : {std::pair{50, 54}, std::pair{90, 97}})
            Ejecuta(c, "UPDATE MascarasInmobiliario SET cuentas = (SELECT o.cuentas FROM MascarasInmobiliario o "
                    "WHERE o.Emp = MascarasInmobiliario.Emp AND o.Apli = MascarasInmobiliario.Apli "
                    "AND o.Ejer = MascarasInmobiliario.Ejer AND coalesce(o.referencia, '') = coalesce(MascarasInmobiliario.referencia, '') "
                    "AND o.linea = ?) WHERE linea = ? AND EXISTS (SELECT 1 FROM MascarasInmobiliario o "
                    "WHERE o.Emp = MascarasInmobiliario.Emp AND o.Apli = MascarasInmobiliario.Apli "
                    "AND o.Ejer = MascarasInmobiliario.Ejer AND coalesce(o.referencia, '') = coalesce(MascarasInmobiliario.referencia, '') "
                    "AND o.linea = ? AND o.cuentas IS NOT NULL AND o.cuentas <> '')",
                    {std::int64_t{de}, std::int64_t{a}, std::int64_t{de}});
        Ejecuta(c, "UPDATE MascarasInmobiliario SET cuentas = '' WHERE linea = 50 OR linea = 90");
        const char* const generales = " WHERE Emp = 0 AND Ejer IN (2019, 2020)";
        Ejecuta(c, std::string("UPDATE MascarasInmobiliario SET cuentas = '625'") + generales + " AND linea = 60 AND Apli = 'O'");
        Ejecuta(c, std::string("UPDATE MascarasInmobiliario SET cuentas = '628,629'") + generales + " AND linea = 96");
        CuentasLinea97Generales(c);
    }
}

void AnadeLineaAmortizacionInmob()
{
    db::TransactionScope tx;
    db::Connection c(kovra::CadenaConexionEmpreKovra);
    AnadeLineaATodas(c, {75, "AMORTIZACION DE INMUEBLES ACCESORIOS", 10, 0, 0, "S", "S"});
    CuentasLinea97Generales(c);
    tx.commit();
}

bool TraspasoInmobRealizado(int ejercicio)
{
    return ModSQL::ExistenDatos("SELECT Ejer FROM TraspasoInmobEjercicio WHERE Ejer = ?", kovra::CadenaConexionEmpreKovra,
                                {std::int64_t{ejercicio}});
}

void CopiaMascarasInmobEjercicio(bool todo, const std::string& nifDesde, const std::string& nifHasta,
                                 const std::string& refDesde, const std::string& refHasta)
{
    const int ano = AnoAbierto();
    const int anterior = ano - 1;
    const std::string y = std::to_string(ano), p = std::to_string(anterior);
    const Rangos rangos{!todo, nifDesde, nifHasta, refDesde, refHasta};

    db::TransactionScope tx;
    db::Connection c(kovra::CadenaConexionEmpreKovra);
    if (todo) {
        if (!AnotaTraspaso(ano)) return;
        // Economic data of the open year already exist: the year was started by hand.
        if (ModSQL::ExistenDatos("SELECT Ref FROM RefCatDatEco WHERE Ejer = ?", kovra::CadenaConexionEmpreKovra,
                                 {std::int64_t{ano}})) {
            tx.commit();
            return;
        }
    }

    // A mask line is copied only where the open year lacks it.
    const std::string faltaEnAno = " AND NOT EXISTS (SELECT 1 FROM MascarasInmobiliario x WHERE x.Emp = m.Emp "
                                   "AND x.Apli = m.Apli AND x.Ejer = " +
                                   y + " AND coalesce(x.referencia, '') = coalesce(m.referencia, '') AND x.linea = m.linea)";
    const std::string seleccionMascara = "SELECT m.Emp, m.Apli, " + y +
                                         ", m.linea, m.referencia, m.titulo, m.cuentas, m.Grupo, m.SubGrupo, "
                                         "m.Grupo1, m.Tipo, m.Editable FROM MascarasInmobiliario m ";

    // 1. The general masks the open year lacks.
    if (todo)
        Ejecuta(c, std::string("INSERT INTO MascarasInmobiliario (") + kColumnasMascara + ") " + seleccionMascara +
                "WHERE m.Emp = 0 AND m.Ejer = " + p + faltaEnAno);

    // 2. Economic data of the open year.
    {
        Params prm{std::int64_t{ano}};
        Ejecuta(c, "DELETE FROM RefCatDatEco WHERE Ejer = ?" + rangos.condicion("RefCatDatEco", prm), prm);
    }

    // 3. Rows of holders that still hold the reference, with the year moved on.
    {
        const auto reglas = ReglasDatosEconomicos(ano);
        std::string columnas, valores;
        for (const auto& [columna, valor] : reglas) {
            columnas += (columnas.empty() ? "" : ", ") + columna;
            valores += (valores.empty() ? "" : ", ") + valor;
        }
        Params prm;
        const std::string sql = "INSERT INTO RefCatDatEco (" + columnas + ") SELECT " + valores +
                                " FROM RefCatDatEco o WHERE o.Ejer = " + p + " AND " + SigueTitular("o") +
                                rangos.condicion("o", prm);
        Ejecuta(c, sql, prm);
    }

    // 4-5. Masks of the companies that still hold the reference.
    {
        Params prm;
        const std::string condicion = rangos.condicion("d", prm);
        Ejecuta(c, std::string("INSERT INTO MascarasInmobiliario (") + kColumnasMascara + ") " + seleccionMascara +
                    "WHERE m.Ejer = " + p + " AND m.Emp <> 0" + faltaEnAno +
                    " AND EXISTS (SELECT 1 FROM RefCatDatEco d JOIN EmpKovra e ON e.Emp_cif = d.Nif "
                    "WHERE e.emp_cod = m.Emp AND e.Apli = m.Apli AND d.Ref = m.referencia AND d.Ejer = " +
                    p + " AND " + SigueTitular("d") + condicion + ")",
                prm);
    }

    // 6. Co-owners of the open year.
    {
        const kovra::db::Value ejercicio = std::int64_t{ano};
        Params prm{ejercicio};
        std::string sql = "DELETE FROM NifRefCatComuEje WHERE Ejer = ?";
        if (rangos.activos) {
            prm.push_back(ejercicio);
            sql += " AND Refcomu IN (SELECT d.Ref FROM RefCatDatEco d WHERE d.Ejer = ?" + rangos.condicion("d", prm) +
                   ")";
        }
        Ejecuta(c, sql, prm);
    }

    // 7. Co-owners of the entities that still hold the reference.
    {
        Params prm;
        const std::string condicion = rangos.condicion("d", prm);
        Ejecuta(c, "INSERT INTO NifRefCatComuEje (Ejer, Refcomu, nifcomuni, nifcomunero, claveDec, Porcentitu) SELECT " +
                    y + ", c.Refcomu, c.nifcomuni, c.nifcomunero, c.claveDec, c.Porcentitu FROM NifRefCatComuEje c "
                        "WHERE c.Ejer = " +
                    p + " AND EXISTS (SELECT 1 FROM RefCatDatEco d WHERE d.Ref = c.Refcomu AND d.Nif = c.nifcomuni "
                        "AND d.Ejer = " +
                    p + " AND " + SigueTitular("d") + condicion + ")",
                prm);
    }
    tx.commit();
}

void GuardaDatosInmueble(const ImportesPendientes& primero, const ImportesPendientes& segundo)
{
    pendientes1 = primero;
    pendientes2 = segundo;
}

void CopiaDatosInmueble(ImportesPendientes& primero, ImportesPendientes& segundo)
{
    primero = pendientes1;
    segundo = pendientes2;
}

} // namespace ComunKovUfe
