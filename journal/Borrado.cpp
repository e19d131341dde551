// Deleting journal lines with what hangs on them: due dates and their
// cash-criterion breakdown, notes, subsidy-book and intra-community book
// rows, the collection or payment lines generated from the entry, the
// bank-statement marks, and the closing entry when the regularisation entry
// goes. One transaction: a failure part-way leaves the company as it was.
#include "core/data/ComunKovUfeCriterioCaja.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"

namespace kovra {

// Where a deletion works and which of its steps apply.
struct ClsDiario::DestinoBorrado {
    std::string cadena;      // the company database
    std::string apli = "C";  // application letter of the notes
    std::int32_t emp = 0;    // company code of the notes
    bool traspaso = false;   // the invoice import's deletion
};

namespace {

using db::SqlText;

std::int64_t ejercicio() { return journal::EjercicioEdicion(); }
bool empieza(const std::string& s, std::string_view prefijo) { return s.rfind(prefijo, 0) == 0; }

// A cash-criterion line whose VAT is closed is never deleted, nor anything
// derived from it.
SqlText NoProtegida()
{
    return {"(coalesce(dia_CriCP, '') <> 'Z' OR cierrei IS NULL OR cierrei < ?)", {db::Date::ymd(1901, 1, 1)}};
}

// The account of a line that creates due-date sets, and the portfolio of
// the sets it creates: 43 and 44 receivables, the others payables.
constexpr const char* kCuentaCreadora =
    "((dia_cuent LIKE '4%' AND dia_cuent NOT LIKE '47%') OR dia_cuent LIKE '173%' OR dia_cuent LIKE '174%' "
    "OR dia_cuent LIKE '175%' OR dia_cuent LIKE '523%' OR dia_cuent LIKE '524%' OR dia_cuent LIKE '525%')";
constexpr const char* kCarteraCreadora =
    "CASE WHEN dia_cuent LIKE '43%' OR dia_cuent LIKE '44%' THEN 'C' ELSE 'P' END";

class Paso {
public:
    explicit Paso(const std::string& cadena) : cadena_(cadena) {}
    void ejecuta(const std::string& sql, const db::Params& p) const { ModSQL::EjecutaSql(sql, cadena_, true, p); }
    void ejecuta(const SqlText& s) const { ejecuta(s.sql, s.params); }
    bool existe(const SqlText& s) const { return ModSQL::ExistenDatos(s.sql, cadena_, s.params); }
    bool hayTabla(const char* tabla) const { return db::Connection(cadena_).tableExists(tabla); }
    bool hayColumna(const char* tabla, const char* columna) const
    {
        return db::Connection(cadena_).columnExists(tabla, columna);
    }
    const std::string& cadena() const { return cadena_; }

private:
    const std::string& cadena_;
};

SqlText operator+(SqlText a, const SqlText& b)
{
    a.append(b);
    return a;
}
SqlText T(std::string s, db::Params p = {}) { return {std::move(s), std::move(p)}; }

// The due dates that the lines in scope had collected or paid become
// pending again (a collection of a previous year's due date included).
void DesmarcaVencimientos(const Paso& paso, const SqlText& alcance)
{
    struct Marca {
        std::int64_t num, eje, plazo;
        std::string carte, criCP;
    };
    std::vector<Marca> marcas;
    db::RowSet rs;
    const SqlText consulta =
        T("SELECT DISTINCT Dia_NumVen, dia_TipoVen, dia_EjerVen, Dia_PlazoVen, coalesce(dia_CriCP, '') FROM diario "
          "WHERE ") +
        alcance + T(" AND Dia_NumVen > 0 AND dia_TipoVen IS NOT NULL AND dia_TipoVen <> '' AND dia_EjerVen > 0");
    ModSQL::AbreRecordset(rs, consulta.sql, 0, paso.cadena(), consulta.params);
    for (; !rs.eof(); rs.moveNext()) {
        const auto n = [&](int i) {
            return static_cast<std::int64_t>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(i))));
        };
        if (n(3) != 0)
            marcas.push_back({n(0), n(2), n(3), ZraRCom::NuloACadena(rs.value(1)), ZraRCom::NuloACadena(rs.value(4))});
    }
    ModSQL::CierraRecordset(rs);
    if (marcas.empty()) return;

    // The collection columns of the cash criterion come with the due dates'
    // own upgrade; a database without them has nothing to empty there.
    std::string sets = "Ven_Ultimo = '', ven_marca = ''";
    db::Params vacias;
    for (const char* c : {"Ven_TipoCobro", "Ven_MedioCobro"})
        if (paso.hayColumna("vencim", c)) sets += std::string(", ") + c + " = ''";
    for (const char* c : {"Ven_FecLiq", "Ven_FecCobro"})
        if (paso.hayColumna("vencim", c)) {
            sets += std::string(", ") + c + " = ?";
            vacias.push_back(db::Date::emptyDate());
        }
    for (const Marca& m : marcas) {
        db::Params p = vacias;
        p.insert(p.end(), {m.num, m.eje, m.plazo, m.carte, m.criCP});
        paso.ejecuta("UPDATE vencim SET " + sets +
                         " WHERE ven_num = ? AND ven_eje = ? AND Ven_plazo = ? AND Ven_carte = ? "
                         "AND coalesce(Ven_CriCP, '') = ?",
                     p);
    }
}

} // namespace

// ---- the selector ----

SelectorBorrado SelectorBorrado::asiento(std::int64_t asto)
{
    SelectorBorrado s;
    s.tipo_ = Tipo::Asiento;
    s.a_ = asto;
    return s;
}
SelectorBorrado SelectorBorrado::linea(std::int64_t asto, std::int64_t lin)
{
    SelectorBorrado s;
    s.tipo_ = Tipo::Linea;
    s.a_ = asto;
    s.b_ = lin;
    return s;
}
SelectorBorrado SelectorBorrado::rangoAsientos(std::int64_t desde, std::int64_t hasta)
{
    SelectorBorrado s;
    s.tipo_ = Tipo::RangoAsientos;
    s.a_ = desde;
    s.b_ = hasta;
    return s;
}
SelectorBorrado SelectorBorrado::rangoFechas(const db::Date& desde, const db::Date& hasta)
{
    SelectorBorrado s;
    s.tipo_ = Tipo::RangoFechas;
    s.desde_ = desde;
    s.hasta_ = hasta;
    return s;
}
SelectorBorrado SelectorBorrado::ejercicio()
{
    SelectorBorrado s;
    s.tipo_ = Tipo::Ejercicio;
    return s;
}

bool SelectorBorrado::esRango() const
{
    return tipo_ == Tipo::RangoAsientos || tipo_ == Tipo::RangoFechas || tipo_ == Tipo::Ejercicio;
}

db::SqlText SelectorBorrado::condicion(const std::string& alias) const
{
    const std::string p = alias.empty() ? std::string() : alias + ".";
    switch (tipo_) {
    case Tipo::Asiento: return {p + "dia_asien = ?", {a_}};
    case Tipo::Linea: return {p + "dia_asien = ? AND " + p + "dia_lin = ?", {a_, b_}};
    case Tipo::RangoAsientos: return {p + "dia_asien BETWEEN ? AND ?", {a_, b_}};
    case Tipo::RangoFechas: return {p + "dia_fecha BETWEEN ? AND ?", {desde_, hasta_}};
    case Tipo::Ejercicio: return {"1 = 1", {}};
    }
    return {"1 = 0", {}};
}

// ---- the deletion ----

std::int64_t ClsDiario::NuevoBorrado(const SelectorBorrado& seleccion, std::string& TipoVenci, bool BorrarNotas,
                                     bool BorrarLibroOp)
{
    DestinoBorrado destino;
    destino.cadena = CadenaConexionEmpresa;
    destino.apli = "C";
    destino.emp = CodEmpresa;
    return Borra(seleccion, TipoVenci, BorrarNotas, BorrarLibroOp, destino);
}

std::int64_t ClsDiario::BorradoTraspasoFac(const SelectorBorrado& seleccion, const std::string& MiApli,
                                           std::int32_t CodEmp, std::string& TipoVenci)
{
    DestinoBorrado destino;
    const std::string base = std::string(MiApli == "O" ? "ViVev" : db::kCompanyPrefix) + std::to_string(CodEmp);
    destino.cadena = db::ConnectionString::parse(CadenaConexionEmpresa).withDatabase(base).str();
    destino.apli = MiApli;
    destino.emp = CodEmp;
    destino.traspaso = true;
    return Borra(seleccion, TipoVenci, true, false, destino);
}

std::int64_t ClsDiario::Borra(const SelectorBorrado& seleccion, std::string& TipoVenci, bool BorrarNotas,
                              bool BorrarLibroOp, const DestinoBorrado& destino)
{
    const std::int64_t ejer = ejercicio();
    const bool edicion2019 = journal::EjercicioEdicion() == 2019;
    const bool libroOp = BorrarLibroOp && !destino.traspaso && !edicion2019;
    const Paso paso(destino.cadena);
    // The selected lines: the selector's, in the year, not protected.
    const SqlText X = T("(") + seleccion.condicion() + T(") AND ejer = ? AND ", {ejer}) + NoProtegida();
    const SqlText asientosX = T("SELECT dia_asien FROM diario WHERE ") + X;
    const db::Params notasDe{std::to_string(destino.emp), destino.apli, ejer};
    const std::string notas = "DELETE FROM Varnel.Notas WHERE Emp = ? AND Apli = ? AND Ejer = ? AND Apte ";

    db::TransactionScope tx;
    const bool libSub = paso.hayTabla("LibSub");
    const bool libSubCerrado = edicion2019 && libSub && paso.hayColumna("LibSub", "FecCie");
    const bool extractos = !destino.traspaso && db::Connection(CadenaConexionEmpreKovra).tableExists("norma43");
    const SqlText cerrado = T("FecCie IS NOT NULL AND FecCie >= ?", {db::Date::ymd(1901, 1, 1)});

    std::int64_t A = 0;
    std::string C;
    if (seleccion.esRango()) {
        if (BorrarNotas) paso.ejecuta(T(notas + "IN (", notasDe) + asientosX + T(")"));
        if (libSub)
            paso.ejecuta(T("DELETE FROM LibSub WHERE Ejer = ? AND dia_asien IN (", {ejer}) + asientosX + T(")") +
                         (libSubCerrado ? T(" AND NOT (") + cerrado + T(")") : T("")));
        if (libroOp) paso.ejecuta(T("DELETE FROM LibOpIntra WHERE Ejer = ? AND Asto IN (", {ejer}) + asientosX + T(")"));
        TipoVenci.clear();
        // Only the sets the selected lines created, each in the portfolio of
        // the line that created it: a set of the same number in the other
        // portfolio belongs to another invoice.
        ComunKovUfe::BorraConjuntosVencimiento(
            paso.cadena(), ejer,
            T(std::string("SELECT dia_ven, ") + kCarteraCreadora + " FROM diario WHERE ") + X +
                T(std::string(" AND dia_ven > 0 AND ") + kCuentaCreadora));
        DesmarcaVencimientos(paso, X);
        if (extractos && !edicion2019)
            paso.ejecuta(T("UPDATE EmpreKovra.norma43 SET Kovra = 0, asto = 0 WHERE apli = 'C' AND emp = ? AND "
                           "(asto, fecha) IN (SELECT dia_asien, dia_fecha FROM diario WHERE ",
                           {std::int64_t{destino.emp}}) +
                         X + T(")"));
    } else {
        A = seleccion.asientoNombrado();
        if (seleccion.seleccionaLineas()) {
            // The line's entry runs the entry-level steps; nothing found, none.
            db::RowSet rs;
            const SqlText primera = T("SELECT dia_asien, dia_cuent FROM diario WHERE ") + X + T(" ORDER BY dia_lin");
            ModSQL::AbreRecordset(rs, primera.sql, 0, paso.cadena(), primera.params);
            if (rs.eof()) {
                A = 0;
            } else {
                C = ZraRCom::NuloACadena(rs.value(1));
            }
            ModSQL::CierraRecordset(rs);
        }
    }

    if (A > 0) {
        DameValoresFicherosAdjuntos();
        const SqlText entrada = T("dia_asien = ? AND ejer = ? AND ", {A, ejer}) + NoProtegida();
        if (paso.existe(T("SELECT dia_asien FROM diario WHERE ") + entrada)) {
            if (BorrarNotas) paso.ejecuta(notas + "= ?", {std::to_string(destino.emp), destino.apli, ejer, A});
            if (libSub && !destino.traspaso)
                paso.ejecuta("DELETE FROM LibSub WHERE Ejer = ? AND dia_asien = ?", {ejer, A});
            if (libroOp) paso.ejecuta("DELETE FROM LibOpIntra WHERE Ejer = ? AND Asto = ?", {ejer, A});
        }
        const SqlText generadas = T("dia_NumAsto = ? AND dia_EjerAsto = ? AND ", {A, ejer}) + NoProtegida();
        if (BorrarNotas)
            paso.ejecuta(T(notas + "IN (SELECT dia_asien FROM diario WHERE ", notasDe) + generadas + T(")"));
        DesmarcaVencimientos(paso, entrada);
        if (destino.traspaso)
            paso.ejecuta(T("DELETE FROM diario WHERE ") + generadas);
        else
            paso.ejecuta(T("DELETE FROM diario WHERE ") + generadas +
                         T(" AND (dia_TipoVen = ? OR dia_TipoVen = '' OR dia_TipoVen IS NULL)", {TipoVenci}));
        if (extractos)
            paso.ejecuta("UPDATE EmpreKovra.norma43 SET Kovra = 0, asto = 0 WHERE apli = 'C' AND emp = ? AND asto = ? "
                         "AND fecha IN (SELECT dia_fecha FROM diario WHERE dia_Concilia = 'C' AND dia_asien = ? "
                         "AND ejer = ?)",
                         {std::int64_t{destino.emp}, A, A, ejer});
    }

    if (!TipoVenci.empty()) {
        const SqlText numeros = T("SELECT dia_ven FROM diario WHERE ") + X;
        paso.ejecuta(T("DELETE FROM vencim WHERE ven_eje = ? AND Ven_Carte = ? AND ven_num IN (", {ejer, TipoVenci}) +
                     numeros + T(")"));
        paso.ejecuta(T("DELETE FROM VencimDes WHERE Des_Eje = ? AND Des_Carte = ? AND Des_num IN (", {ejer, TipoVenci}) +
                     numeros + T(")"));
    }

    if (!seleccion.esRango() && libSub &&
        (C.empty() || empieza(C, "740") || empieza(C, "130") || empieza(C, "131") || empieza(C, "132"))) {
        if (!C.empty())
            paso.ejecuta("DELETE FROM LibSub WHERE Ejer = ? AND dia_asien = ?", {ejer, A});
        else
            paso.ejecuta(T("DELETE FROM LibSub WHERE Ejer = ? AND dia_asien IN (", {ejer}) + asientosX + T(")"));
    }

    // Deleting the year's regularisation entry takes its closing entry along.
    if (!seleccion.seleccionaLineas() && paso.existe(T("SELECT dia_asien FROM diario WHERE ") + X + T(" AND dia_t_dia = 'C1'")))
        paso.ejecuta(T("DELETE FROM diario WHERE ejer = ? AND dia_t_dia = 'C2' AND ", {ejer}) + NoProtegida());

    SqlText borra = T("DELETE FROM diario WHERE ") + X;
    if (seleccion.esRango() && libSubCerrado)
        borra = borra + T(" AND dia_asien NOT IN (SELECT dia_asien FROM LibSub WHERE Ejer = ? AND dia_asien IS NOT NULL "
                          "AND ", {ejer}) + cerrado + T(")");
    paso.ejecuta(borra);
    tx.commit();
    return A;
}

} // namespace kovra
