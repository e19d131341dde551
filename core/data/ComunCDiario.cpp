#include "core/data/ComunCDiario.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCInterno.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Procedures.h"
#include "platform/db/Transaction.h"

#include <stdexcept>

namespace kovra::ComunC {
namespace {

using db::Date;
using db::Params;
using db::RowSet;
using db::Value;
using interno::kSaltoLinea;

Value anoActual() { return Value{std::int64_t{AnoActual()}}; }

const db::Dialect& dialecto() { return db::Connection(CadenaConexionEmpresa).dialect(); }

// The VAT type is a text holding a digit; an empty one counts as 0.
std::string tipoIvaNumerico(const db::Dialect& d) { return d.castToBigInt("coalesce(nullif(dia_tiva, ''), '0')"); }

void anadeExtra(SqlConParametros& sql, const SqlConParametros& extra)
{
    if (interno::Recorta(extra.sql).empty()) return;
    sql.append(" AND (" + extra.sql + ")", extra.params);
}

// The notes of the year's entries, for the mark of lines that have one.
std::string uneNotas(Params& p)
{
    p.push_back(anoActual());
    p.push_back(Value{std::to_string(CodEmpresa)});
    return "Left outer Join (SELECT apte FROM Varnel.Notas where apli = 'C' and apte > 0 And Ejer = ? And Emp = ?) "
           "MNotas On diario.Dia_asien = MNotas.Apte ";
}

std::optional<LineaDiario> primeraLinea(const SqlConParametros& condicion, const std::string& posterior,
                                        const Params& parametrosPosterior)
{
    const db::Dialect& d = dialecto();
    Params p = condicion.params;
    p.insert(p.end(), parametrosPosterior.begin(), parametrosPosterior.end());
    p.push_back(anoActual());
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dia_fecha, dia_asien, dia_lin FROM diario WHERE (" + condicion.sql + ")" + posterior +
                              " And ejer = ? Order by dia_fecha, dia_asien, dia_lin" + d.limit(1),
                          0, CadenaConexionEmpresa, p);
    std::optional<LineaDiario> linea;
    if (!rs.eof()) linea = LineaDiario{rs.integer("dia_asien"), rs.integer("dia_lin"), rs.date("dia_fecha")};
    ModSQL::CierraRecordset(rs);
    return linea;
}

double total(const std::string& sql, std::int64_t asiento)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpresa, {anoActual(), Value{asiento}});
    double t = 0;
    if (!rs.eof() && !rs.isNull("Total")) t = rs.number("Total");
    ModSQL::CierraRecordset(rs);
    return ZraRCom::Redondea(t, 2);
}

// SpVerificaInicio17 (year, subaccount length): the entries of the year that
// do not balance and the lines whose subaccount has another length.
RowSet verificaInicio(db::Connection& c, const Params& p)
{
    if (p.size() < 2) throw db::DbError(db::ErrorKind::Usage, db::errnum::kUsage, "SpVerificaInicio17: faltan argumentos");
    const Value ano = interno::Numero(db::toText(p[0]));
    const Value nivel = interno::Numero(db::toText(p[1]));
    const db::Dialect& d = c.dialect();
    RowSet descuadres = c.query("SELECT dia_asien As Asiento, Min(dia_fecha) As Fecha FROM diario WHERE ejer = ? "
                                "GROUP BY dia_asien HAVING " +
                                    d.round("Sum(Coalesce(dia_debe, 0)) - Sum(Coalesce(dia_haber, 0))", 2) + " <> 0 ORDER BY dia_asien",
                                {ano});
    RowSet longitud = c.query("SELECT dia_asien As Asiento, dia_fecha As Fecha, dia_cuent As Cuenta FROM diario "
                              "WHERE ejer = ? And len(dia_cuent) <> ? ORDER BY dia_asien, dia_lin",
                              {ano, nivel});
    std::vector<db::FieldInfo> campos{{"Asiento", db::FieldType::Integer},
                                      {"Fecha", db::FieldType::Date},
                                      {"Cuenta", db::FieldType::WChar},
                                      {"Alerta", db::FieldType::WChar}};
    std::vector<std::vector<Value>> filas;
    for (; !descuadres.eof(); descuadres.moveNext())
        filas.push_back({descuadres.value("Asiento"), descuadres.value("Fecha"), Value{std::string()},
                         Value{std::string("Asiento descuadrado")}});
    for (; !longitud.eof(); longitud.moveNext())
        filas.push_back({longitud.value("Asiento"), longitud.value("Fecha"), longitud.value("Cuenta"),
                         Value{std::string("Subcuenta de longitud distinta al nivel de la empresa")}});
    return RowSet(std::move(campos), std::move(filas));
}

} // namespace

// ---- journal window navigation ----------------------------------------------------

void BuscaApunte(NavegacionDiario& ventana, std::int64_t asiento, const Date& fecha, const SqlConParametros& condicion,
                 const std::string& tipo)
{
    if (tipo == "A") {
        ventana.FormaSqlDia(6, asiento, fecha);
    } else if (tipo == "F") {
        ventana.FormaSqlDia(7, asiento, fecha);
    } else {
        const auto linea = primeraLinea(condicion, "", {});
        if (!linea) {
            interno::Mensaje("No existen datos en la condición especificada", 64);
        } else if (linea->asiento != 0) {
            ventana.PosicionArray(*linea);
            ventana.PonCondicionBusqueda(condicion);
            ventana.MuestraIndicadorBusqueda(true);
            ventana.FocoRejilla();
        }
    }
    if (ventana.Habilitada()) ventana.FocoRejilla();
}

void SiguienteApunte(NavegacionDiario& ventana)
{
    const auto actual = ventana.FilaActual();
    const SqlConParametros condicion = ventana.CondicionBusqueda();
    std::optional<LineaDiario> siguiente;
    if (actual) {
        const Value f{actual->fecha}, a{actual->asiento}, l{actual->linea};
        siguiente = primeraLinea(condicion,
                                 " And ((dia_fecha = ? And dia_asien = ? And dia_lin > ?) Or "
                                 "(dia_fecha = ? And dia_asien > ?) Or dia_fecha > ?)",
                                 {f, a, l, f, a, f});
    } else {
        siguiente = primeraLinea(condicion, "", {});
    }
    if (siguiente) {
        ventana.PosicionArray(*siguiente);
        return;
    }
    if (interno::Mensaje(std::string("No existen más coincidencias en el Diario") + kSaltoLinea + kSaltoLinea +
                             "¿Repetimos la búsqueda desde el principio?",
                         36) == 6) {
        const auto primera = primeraLinea(condicion, "", {});
        if (primera) {
            ventana.PosicionArray(*primera);
            return;
        }
        if (actual) ventana.PosicionArray(*actual);
    }
    ventana.Escape();
}

void PosicionaApunte(RowSet& rs, std::int64_t asiento, std::int64_t linea)
{
    if (rs.size() == 0) return;
    rs.moveFirst();
    const bool hallado = rs.find({"dia_asien", db::Criterion::Op::Eq, Value{asiento}});
    if (hallado && linea != 0) rs.find({"dia_lin", db::Criterion::Op::Eq, Value{linea}});
    if (rs.eof()) rs.moveLast();
}

// ---- VAT lines of an entry ----------------------------------------------------

SqlConParametros SqlIvaSoportado(const SqlConParametros& extra)
{
    const db::Dialect& d = dialecto();
    SqlConParametros s;
    s.sql =
        "SELECT Dia_Asien,dia_NumDoc,dia_lin,Dia_fecha,Dia_fact,Dia_ctacv,Dia_Cen,Dia_basei,dia_descr,"
        "CASE WHEN diario.dia_contra = '' THEN '*' ELSE diario.dia_contra END AS Cp,"
        "CASE WHEN diario.dia_contra = '' THEN '*' ELSE diario.dia_contra END AS dia_contra,"
        "Dia_iva,Dia_debe-dia_haber as dia_debe,Dia_tiva,Dia_m347,Dia_ArrendLN,dia_nif,dia_cpago,dia_cv,"
        "dia_cl190,dia_cl193,dia_subcla,dia_tip,dia_binver,dia_intra,"
        "dia_impret,dia_ctar,dia_baser,dia_ret,year(dia_fecha) As dia_ano,dia_pais,ndir,dia_ctagas,"
        "case when dia_CriCP = 'Z' and (diario.dia_clop IS NULL Or diario.dia_clop = '') then 'Z' "
        "else diario.dia_clop End as dia_clop,"
        "dia_BaseF,dia_cuotaF,Dia_FecE,Dia_FecO,dia_BaseC,dia_NumF,dia_PriF,dia_UltF,dia_Frect, "
        "dia_IntraOpe,dia_intracla,dia_intrapai,dia_intrapla,dia_intrades,dia_intradoc,"
        "dia_prorra,dia_ClaProrra,dia_supli,cierrei, 0 as Dia_GSS, dia_Ven, "
        "Case when (dia_marca IS NULL Or dia_marca = '') and mnotas.apte = dia_asien then '*' else dia_marca end "
        "as dia_marca, "
        "Dia_TipoFic, Dia_NomFic, Dia_RutaFic, dia_PagoFecha, Dia_CriCP, dia_cuent, dia_TieneProrra, "
        "dia_ImpRec, Dia_RefCat "
        ", dia_tipofac, dia_clregesp, dia_clregesp1,dia_clregesp2, dia_tiporecti, dia_fecharecti, dia_BaseRect, "
        "dia_CuotaRect "
        ", dia_CpaBU,  Dia_BaseSI, Dia_IvaSI, Dia_CuotaSI, Dia_ImpRecSI, Dia_AptdoIVA, Dia_EtdoSII , "
        "Dia_EtdoSIICobroMet , " +
        d.concat({"dia_tipofac", "' - '", "dia_clregesp"}) +
        " as operacion ,dia_RecargoRect, dia_DescSII, dia_FecRegCont, Dia_Art72_61,Dia_RefExterna,dia_fecdeduccion "
        "FROM diario ";
    s.sql += uneNotas(s.params);
    s.sql += "WHERE Dia_cuent Like '472%' and dia_basei <> 0 And ejer = ? And " + tipoIvaNumerico(d) + " <= 4";
    s.params.push_back(anoActual());
    anadeExtra(s, extra);
    return s;
}

SqlConParametros SqlIvaRepercutido(const SqlConParametros& extra)
{
    const db::Dialect& d = dialecto();
    SqlConParametros s;
    s.sql =
        "SELECT Dia_Asien,dia_NumDoc,dia_lin,Dia_fecha,Dia_fact,Dia_ctacv,Dia_Cen, "
        "Dia_basei,dia_descr, Dia_contra, "
        "CASE WHEN dia_contra = '' THEN '*' ELSE dia_contra END AS Cp, dia_haber, dia_basef as dia_debe, "
        "(dia_haber-dia_debe-Dia_imprec) as Cuota, Dia_m347, dia_cl190, "
        "Dia_iva, Dia_tiva, dia_nif, dia_cpago, dia_cv, dia_ctar, dia_intra, dia_supli, cierrei,"
        "dia_impret, dia_baser, dia_imprec, dia_ret, year(dia_fecha) As dia_ano, dia_pais, ndir, dia_IntraOpe,"
        "case when dia_CriCP = 'Z' and (diario.dia_clop IS NULL Or diario.dia_clop = '') then 'Z' "
        "else diario.dia_clop End as dia_clop, "
        "Dia_FecE, Dia_FecO, dia_BaseC, dia_NumF, dia_PriF, dia_UltF, dia_Frect, Ejer, "
        "dia_intracla,dia_intrapai,dia_intrapla,dia_intrades,dia_intradoc,dia_efect,"
        "CASE WHEN dia_clop = 'D' or dia_clop = '3' THEN 'S' ELSE '' END As Recti, "
        "Case when (dia_marca IS NULL Or dia_marca = '') and mnotas.apte = dia_asien then '*' else dia_marca end "
        "as dia_marca, "
        "dia_RefCat, Dia_TipoFic, Dia_NomFic, Dia_RutaFic, dia_PagoFecha, Dia_CriCP, dia_ven, "
        "Dia_ConcAcre "
        ", coalesce(Dia_BloqueoFac,'') as BloqueoFac  "
        ", dia_tipofac, dia_clregesp, dia_clregesp1,dia_clregesp2, dia_tiporecti, dia_fecharecti, dia_BaseRect, "
        "dia_CuotaRect "
        ", dia_CpaBU,  Dia_BaseSI, Dia_IvaSI, Dia_CuotaSI, Dia_ImpRecSI, Dia_AptdoIVA "
        ", " +
        d.concat({"dia_tipofac", "' - '", "dia_clregesp"}) +
        " as operacion, Dia_SinIden, Dia_EtdoSII, Dia_EtdoSIICobroMet, Dia_RecargoRect "
        ", dia_DescSII, Dia_EmitTerc, Dia_Art72_61,Dia_refExterna "
        "FROM diario ";
    s.sql += uneNotas(s.params);
    s.sql += "WHERE Dia_cuent Like '477%' And (dia_basei <> 0 or (dia_basei = 0 and dia_clregesp = '03')) "
               "And left(dia_ctacv,1) = '7' AND left(dia_ctacv,2) <> '77' And ejer = ?";
    s.params.push_back(anoActual());
    anadeExtra(s, extra);
    return s;
}

double TotalFacturaRecibida(std::int64_t asiento)
{
    const db::Dialect& d = dialecto();
    // An amount column left null counts as 0: it must not drop its whole line.
    return total("SELECT Sum(Coalesce(Dia_basef, 0) + Coalesce(dia_cuotaf, 0) + Coalesce(dia_imprec, 0) - "
                 "Coalesce(dia_impret, 0) + Coalesce(dia_supli, 0) - "
                 "Case When dia_intra in ('A','I','N','J') Then Coalesce(dia_cuotaf, 0) + Coalesce(dia_imprec, 0) "
                 "Else 0 End) as Total "
                 "From Diario WHERE Dia_cuent Like '472%' and dia_basei <> 0 And ejer = ? And " +
                     tipoIvaNumerico(d) + " <= 4 And Dia_Asien = ?",
                 asiento);
}

double TotalFacturaEmitida(std::int64_t asiento)
{
    return total("SELECT Sum(Coalesce(Dia_basei, 0) + Coalesce(dia_haber, 0) - Coalesce(dia_debe, 0) - "
                 "Coalesce(dia_impret, 0) + Coalesce(dia_supli, 0)) "
                 "as Total From Diario WHERE Dia_cuent Like '477%' And dia_basei <> 0 And ejer = ? And Dia_Asien = ?",
                 asiento);
}

// ---- start checks ----------------------------------------------------------------------

bool VerificaInicio()
{
    bool recrear = true;
    auto& e = enganches();
    const bool instalado = e.CreaProcedimiento
                               ? e.CreaProcedimiento(kProcedimientoVerificaInicio, CadenaConexionEmpresa, recrear)
                               : db::installProcedure(kProcedimientoVerificaInicio);
    if (!instalado) return true;
    const Params p{Value{EjercicioActual}, Value{std::to_string(NivelSubcuenta)}};
    const std::string instruccion =
        std::string(kProcedimientoVerificaInicio) + " '" + EjercicioActual + "', '" + std::to_string(NivelSubcuenta) + "'";
    RowSet rs;
    try {
        db::Connection c(CadenaConexionEmpresa);
        rs = c.callProcedure(kProcedimientoVerificaInicio, p);
    } catch (const db::DbError& error) {
        ModSQL::ReportaError(error.number(), error.message(), instruccion);
        throw;
    }
    const bool hayFilas = rs.isOpen() && rs.size() > 0;
    ModSQL::CierraRecordset(rs);
    if (!hayFilas) return true;
    if (e.MuestraAlertas) e.MuestraAlertas(kProcedimientoVerificaInicio, p);
    return false;
}

void registraProcedimientos(db::ProcedureRegistry& registro)
{
    registro.add(kProcedimientoVerificaInicio, verificaInicio);
}

// ---- document numbers and attachments -------------------------------------------------

void RenumeraDocumentos()
{
    const Value ano = anoActual();
    db::TransactionScope tx;
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dia_asien, dia_NumDoc FROM diario WHERE ejer = ? And dia_NumDoc <> '' And dia_asien IN "
                          "(SELECT dia_asien FROM diario WHERE ejer = ? And (dia_NumDoc IS NULL Or dia_NumDoc = '')) "
                          "GROUP BY dia_asien, dia_NumDoc ORDER BY dia_asien, dia_NumDoc",
                          2, CadenaConexionEmpresa, {ano, ano});
    // An entry with two different numbers keeps each numbered line as it is;
    // its unnumbered lines take the first number.
    for (; !rs.eof(); rs.moveNext())
        ModSQL::EjecutaSql("UPDATE Diario SET Dia_NumDoc = ? WHERE ejer = ? And dia_Asien = ? "
                           "And (Dia_NumDoc IS NULL Or Dia_NumDoc = '')",
                           CadenaConexionEmpresa, true, {rs.value("dia_NumDoc"), ano, rs.value("dia_asien")});
    ModSQL::CierraRecordset(rs);
    tx.commit();
}

void GrabaAdjunto(const std::string& carpeta, const std::string& nombreFichero, const std::string& tipo,
                  std::int64_t asiento, int ejercicio)
{
    ModSQL::EjecutaSql("UPDATE diario SET dia_TipoFic = ?, Dia_NomFic = ?, Dia_RutaFic = ? WHERE dia_asien = ? "
                       "AND Ejer = ?",
                       CadenaConexionEmpresa, true,
                       {Value{tipo}, Value{nombreFichero}, Value{carpeta}, Value{asiento},
                        Value{std::int64_t{ejercicio}}});
}

std::string CarpetaDocumentosTercero(const std::string& nifTercero)
{
    return "\\ZRDoc\\" + NifEmpresa + "\\Privado\\" + nifTercero;
}

// ---- cash-criterion due dates ------------------------------------------------------------

void VencimientoCriterioCaja(ApunteCriterioCaja& linea, const std::string& cartera)
{
    auto& e = enganches();
    if (!e.GraVencimiento) throw std::logic_error("el generador de vencimientos no está disponible");
    ApunteCriterioCaja nueva = linea;
    nueva.CriCP = "Z";
    nueva.Tipo_Fpa = "Z";
    nueva.PasoVenci = true;
    nueva.AnotaCob = "V";

    DatosVencimiento v;
    v.FecLiq = ZraRCom::FechaVacia();
    if (nueva.ConcAcre == "S" && nueva.ClaOpe == "3") {
        v.FecLiq = nueva.Fecha;
        v.EstadoVen = "A";
    }
    v.AnotarCobro = true;
    v.TipoCp = cartera;
    v.CriCP = nueva.CriCP;
    v.FecMax = Date::ymd(nueva.Fecha.year + 1, 12, 31);
    nueva.CarteVen = cartera;

    db::TransactionScope tx;
    if (nueva.NumVen != 0) {
        const Params p{Value{nueva.NumVen}, anoActual(), Value{cartera}};
        ModSQL::EjecutaSql("DELETE FROM vencim WHERE ven_num = ? and ven_eje = ? And ven_carte = ?",
                           CadenaConexionEmpresa, true, p);
        ModSQL::EjecutaSql("DELETE FROM VencimDes WHERE Des_num = ? and Des_eje = ? And Des_Carte = ?",
                           CadenaConexionEmpresa, true, p);
    }
    v.Cta = "*";
    v.NumVen = nueva.NumVen;
    v.Debe = nueva.Debe;
    v.Haber = nueva.Haber;
    v.CtaCobro = nueva.CtaPago;
    v.Descrip = nueva.DesC;
    v.Fpago = nueva.Fpago;
    v.DiaPago = e.DameDiaPago ? e.DameDiaPago(nueva.Subcta, CadenaConexionEmpresa) : 0;
    v.Centro = nueva.Centro;
    v.Fecha = nueva.Fecha;
    nueva.NumVen = e.GraVencimiento(v);
    tx.commit();
    linea = nueva;
}

} // namespace kovra::ComunC
