// The intra-community operations book row of a journal entry.
#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace kovra {
namespace {

const std::string& cadena() { return CadenaConexionEmpresa; }
std::int64_t ejercicio() { return journal::EjercicioEdicion(); }
std::string texto(const db::RowSet& rs, int i) { return ZraRCom::NuloACadena(rs.value(i)); }
int entero(const db::RowSet& rs, int i)
{
    return static_cast<int>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value(i))));
}

// Name and address of the other party in the directory, each empty when a
// part of it is missing (or there is no such row).
void DatosDirectorio(const std::string& nif, int ndir, std::string& nombre, std::string& direccion)
{
    nombre.clear();
    direccion.clear();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dir_ape1, dir_ape2, dir_nom, Dir_dom, dir_num FROM DirKov WHERE dir_nif = ? "
                          "AND dir_ndir = ?",
                          0, CadenaConexionEmpreKovra, {nif, std::int64_t{ndir}});
    if (!rs.eof()) {
        if (!db::isNull(rs.value(0)) && !db::isNull(rs.value(1)) && !db::isNull(rs.value(2)))
            nombre = texto(rs, 0) + " " + texto(rs, 1) + " " + texto(rs, 2);
        if (!db::isNull(rs.value(3)) && !db::isNull(rs.value(4))) direccion = ComunC::interno::Recorta(texto(rs, 3) + " " + texto(rs, 4));
    }
    ModSQL::CierraRecordset(rs);
}

} // namespace

bool ClsDiario::CargaLibIntra()
{
    db::RowSet rs;
    if (journal::EjercicioEdicion() == 2019)
        ModSQL::AbreRecordset(rs,
                              "SELECT dia_intraope, dia_intracla, dia_intrapai, dia_intrapla, dia_intrades, "
                              "dia_intradoc FROM diario WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                              0, cadena(), {Asto, Lin, ejercicio()});
    else
        ModSQL::AbreRecordset(rs,
                              "SELECT TipoOpe, Clave, Pais, Plazo, Descr, Doc FROM LibOpIntra WHERE Ejer = ? AND Asto = ?",
                              0, cadena(), {ejercicio(), Asto});
    if (!rs.eof()) {
        IntraOpe = texto(rs, 0);
        IntraCla = texto(rs, 1);
        IntraPai = texto(rs, 2);
        IntraPla = entero(rs, 3);
        IntraDes = texto(rs, 4);
        IntraDoc = texto(rs, 5);
    }
    ModSQL::CierraRecordset(rs);
    return true;
}

void ClsDiario::GrabarLibIntra(bool Borrado)
{
    const std::int64_t ejer = ejercicio();
    const int edicion = journal::EjercicioEdicion();
    db::TransactionScope tx;
    ModSQL::EjecutaSql("UPDATE diario SET dia_intraope = ?, dia_intracla = ?, dia_intrapai = ?, dia_intrapla = ?, "
                       "dia_intrades = ?, dia_intradoc = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                       cadena(), true,
                       {IntraOpe, IntraCla, IntraPai, std::int64_t{IntraPla}, IntraDes, IntraDoc, Asto, Lin, ejer});
    if (edicion == 2019) { // that edition keeps the operation on the line alone
        tx.commit();
        return;
    }
    {
        // A new operation's number is drawn by one workstation at a time.
        db::Connection c(cadena());
        db::lockTableForWrite(c, "LibOpIntra");
    }
    std::int64_t numOp = 0;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT MIN(NumOp) FROM LibOpIntra WHERE Ejer = ? AND Asto = ?", 0, cadena(),
                          {ejer, Asto});
    if (!rs.eof() && !db::isNull(rs.value(0))) numOp = entero(rs, 0);
    ModSQL::CierraRecordset(rs);

    if (Borrado) {
        ModSQL::EjecutaSql("DELETE FROM LibOpIntra WHERE Ejer = ? AND Asto = ?", cadena(), true, {ejer, Asto});
        tx.commit();
        return;
    }
    std::string nombre, direccion;
    DatosDirectorio(CliNif, Ndir, nombre, direccion);
    if (edicion == 2020) direccion.clear();

    // The entry keeps one row: a rewrite changes it in place, so the SII
    // work's state, marks and errors stay with the operation the agency
    // already knows, and it is not sent again as a new one.
    const db::Params valores{IntraOpe, IntraPai, CliNif, std::int64_t{Ndir}, nombre, std::string(), Fecha, IntraDes,
                             IntraDoc, Factura, IntraCla, std::int64_t{IntraPla}, db::Date::ymd(1900, 1, 1),
                             direccion, std::string(), 0.0, 0.0, 0.0, BaseImpOpIntra};
    if (numOp != 0) {
        ModSQL::EjecutaSql("DELETE FROM LibOpIntra WHERE Ejer = ? AND Asto = ? AND NumOp <> ?", cadena(), true,
                           {ejer, Asto, numOp});
        db::Params p = valores;
        p.insert(p.end(), {ejer, numOp});
        ModSQL::EjecutaSql("UPDATE LibOpIntra SET TipoOpe = ?, Pais = ?, Nif = ?, NDir = ?, Operador = ?, "
                           "PaisDepSus = '', NifDepSus = ?, Fecha = ?, Descr = ?, Doc = ?, Factura = ?, Clave = ?, "
                           "Plazo = ?, FechaLlegDev = ?, Direccion = ?, Motivo = ?, Cant = ?, Precio = ?, Valor = ?, "
                           "BaseImp = ? WHERE Ejer = ? AND NumOp = ?",
                           cadena(), true, p);
    } else {
        ModSQL::AbreRecordset(rs, "SELECT MAX(NumOp) FROM LibOpIntra WHERE Ejer = ?", 0, cadena(), {ejer});
        numOp = (rs.eof() || db::isNull(rs.value(0)) ? 0 : entero(rs, 0)) + 1;
        ModSQL::CierraRecordset(rs);
        db::Params p{numOp, ejer};
        p.insert(p.end(), valores.begin(), valores.end());
        p.push_back(Asto);
        ModSQL::EjecutaSql("INSERT INTO LibOpIntra (NumOp, Ejer, TipoOpe, Pais, Nif, NDir, Operador, NifDepSus, "
                           "Fecha, Descr, Doc, Factura, Clave, Plazo, FechaLlegDev, Direccion, Motivo, Cant, Precio, "
                           "Valor, BaseImp, PaisDepSus, Asto) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)",
                           cadena(), true, p);
    }
    tx.commit();
}

} // namespace kovra
