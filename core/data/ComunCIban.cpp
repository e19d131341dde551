#include "core/data/ComunCIban.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/DeclaracionTablas.h"
#include "core/data/ComunCInterno.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "core/data/TextosUtf8.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <set>
#include <stdexcept>

namespace ComunKovUfe {

using kovra::db::Params;
using kovra::db::RowSet;
using kovra::db::Value;
namespace ModSQL = kovra::ModSQL;
namespace interno = kovra::ComunC::interno;

namespace {

void exigeNombre(const std::string& nombre)
{
    bool valido = !nombre.empty() && !(nombre[0] >= '0' && nombre[0] <= '9');
    for (char c : nombre)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) valido = false;
    if (!valido) throw std::invalid_argument("nombre de tabla o columna no válido: " + nombre);
}

// " And Apli = 'C'" for the tables shared with the family's other programs.
std::string filtroApli(const std::string& tabla, bool aplicar)
{
    const std::string t = interno::Mayusculas(tabla);
    return aplicar && (t == "EMPKOVRA" || t == "COMUNEROS") ? " And Apli = 'C'" : "";
}

bool esDigito(char c) { return c >= '0' && c <= '9'; }

bool soloCifras(const std::string& texto)
{
    const std::string t = interno::Recorta(texto);
    if (t.empty()) return false;
    for (char c : t)
        if (!esDigito(c)) return false;
    return true;
}

void progreso(bool mostrar, const std::string& texto, bool yaAbierta)
{
    if (auto& f = kovra::ComunC::enganches().MensajeProgreso) f(mostrar, texto, yaAbierta);
}

// "col = ?" for a value, "col IS NULL" for a null one.
std::string igualA(const std::string& columna, const Value& valor, Params& p)
{
    if (kovra::db::isNull(valor)) return columna + " IS NULL";
    p.push_back(valor);
    return columna + " = ?";
}

kovra::db::TableDef tablaCompcc()
{
    using namespace kovra::db;
    TableDef t;
    t.name = "compcc";
    t.columns = {kovra::esquema::cuenta(col::text("cuenta", 12)), col::text("nombre", 50), col::text("banco", 8), col::text("cta", 12),
                 col::text("Des", 50),    col::text("Clave", 1),   col::text("Usu", 30)};
    return t;
}

void anotaIncidencia(const RowSet& rs, const char* descripcion)
{
    using kovra::utf8::izquierda;
    ModSQL::EjecutaSql("INSERT INTO compcc (cuenta, nombre, banco, cta, Des, Clave, Usu) VALUES (?, ?, ?, ?, ?, 'M', ?)",
                       kovra::CadenaConexionEmpresa, true,
                       {Value{izquierda(rs.text("may_cuenta"), 12)}, Value{izquierda(rs.text("may_titulo"), 50)},
                        Value{izquierda(rs.text("may_banco"), 8)}, Value{izquierda(rs.text("may_cta"), 12)},
                        Value{std::string(descripcion)}, Value{kovra::SufijoPuesto}});
}

} // namespace

void GestionaIban(const std::string& tabla, const std::string& campoBanco, const std::string& campoCuenta,
                  const std::string& campoIban, const std::string& campoBic, const std::string& cadenaConexion)
{
    for (const std::string* n : {&tabla, &campoBanco, &campoCuenta, &campoIban, &campoBic}) exigeNombre(*n);
    progreso(true, "Gestionando IBAN", false);
    const std::string filtro = filtroApli(tabla, true);
    kovra::db::TransactionScope tx;
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT " + campoBanco + " As banco, " + campoCuenta + " As cuenta, " + campoIban +
                              " As iban FROM " + tabla + " WHERE " + campoBanco + " <> ''" + filtro,
                          0, cadenaConexion);
    for (; !rs.eof(); rs.moveNext()) {
        const std::string banco = rs.text("banco");
        progreso(true, "Gestionando banco " + banco, true);
        if (banco.empty() || !esDigito(banco[0])) continue;
        const std::string codigo = interno::Recorta(banco) + interno::Recorta(rs.text("cuenta"));
        if (!interno::Recorta(rs.text("iban")).empty() || codigo.size() != 20) continue;
        const std::string iban = kovra::Mutilidades::CalculaIban(codigo, true);
        if (iban.empty()) continue;
        Params p{Value{iban}};
        std::string donde = igualA(campoBanco, rs.value("banco"), p);
        donde += " And " + igualA(campoCuenta, rs.value("cuenta"), p);
        ModSQL::EjecutaSql("UPDATE " + tabla + " SET " + campoIban + " = ? WHERE " + donde + filtro, cadenaConexion,
                           true, p);
    }
    ModSQL::CierraRecordset(rs);
    ActualizaBicIban(tabla, campoBanco, campoIban, campoBic, cadenaConexion, true);
    tx.commit();
    progreso(false, "", true);
}

void ActualizaBicIban(const std::string& tabla, const std::string& campoBanco, const std::string& campoIban,
                      const std::string& campoBic, const std::string& cadenaConexion, bool filtroAplicacion)
{
    for (const std::string* n : {&tabla, &campoBanco, &campoIban, &campoBic}) exigeNombre(*n);
    const std::string filtro = filtroApli(tabla, filtroAplicacion);
    kovra::db::TransactionScope tx;
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT DISTINCT " + campoBanco + " As banco FROM " + tabla + " WHERE len(" + campoIban +
                              ") = 24" + filtro,
                          0, cadenaConexion);
    std::set<std::string> hechos;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string banco = rs.text("banco");
        if (!soloCifras(banco) || !hechos.insert(banco).second) continue;
        const std::string bic = kovra::Mutilidades::DameBic(interno::Recorta(banco));
        if (bic.empty()) continue;
        ModSQL::EjecutaSql("UPDATE " + tabla + " SET " + campoBic + " = ? WHERE " + campoBanco + " = ? And len(" +
                               campoIban + ") = 24" + filtro,
                           cadenaConexion, true, {Value{bic}, Value{banco}});
    }
    ModSQL::CierraRecordset(rs);
    tx.commit();
}

void ListaCuentasBancoErroneas(bool avisarCorrecto)
{
    const std::string& cadena = kovra::CadenaConexionEmpresa;
    {
        kovra::db::TransactionScope tx;
        ActualizaBicIban("mayor", "may_banco", "iban", "bic", cadena, false);
        if (ModSQL::ExisteCampo("compcc", "cuenta", cadena))
            ModSQL::EjecutaSql("DELETE FROM compcc WHERE Usu = ?", cadena, true, {Value{kovra::SufijoPuesto}});
        else
            kovra::db::Connection(cadena).createTable(tablaCompcc());

        RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT may_cuenta, may_titulo, may_banco, may_cta FROM mayor WHERE len(iban) > 23 "
                              "And (bic IS NULL Or bic = '') Order By may_cuenta",
                              0, cadena);
        for (; !rs.eof(); rs.moveNext()) anotaIncidencia(rs, kBicInexistente);
        ModSQL::AbreRecordset(rs,
                              "SELECT may_cuenta, may_titulo, may_banco, may_cta FROM mayor WHERE len(may_cta) < 12 "
                              "Order By may_cuenta",
                              0, cadena);
        for (; !rs.eof(); rs.moveNext())
            if (soloCifras(rs.text("may_banco")) && soloCifras(rs.text("may_cta"))) anotaIncidencia(rs, kCuentaIncompleta);
        ModSQL::CierraRecordset(rs);
        ModSQL::EjecutaSql("DELETE FROM compcc WHERE (banco IS NULL Or banco = '') And (cta IS NULL Or cta = '')", cadena,
                           true);
        tx.commit();
    }
    if (ModSQL::ExistenDatos("SELECT cuenta FROM compcc WHERE Usu = ?", cadena, {Value{kovra::SufijoPuesto}})) {
        if (auto& muestra = kovra::ComunC::enganches().MuestraCuentasBancoErroneas) muestra();
    } else if (avisarCorrecto) {
        interno::Mensaje("Cuentas bancarias validadas correctamente", 64);
    }
}

void RevisaIbanSubcuentas()
{
    const std::string& cadena = kovra::CadenaConexionEmpresa;
    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_banco, may_cta FROM mayor WHERE (iban IS NULL Or iban = '') And may_banco <> ''",
                          0, cadena);
    bool faltan = false;
    for (; !rs.eof() && !faltan; rs.moveNext())
        faltan = soloCifras(rs.text("may_banco")) && rs.text("may_banco").size() + rs.text("may_cta").size() == 20;
    ModSQL::CierraRecordset(rs);
    if (faltan) {
        GestionaIban("mayor", "may_banco", "may_cta", "iban", "bic", cadena);
        ListaCuentasBancoErroneas(false);
    }
    ActualizaBicIban("mayor", "may_banco", "iban", "bic", cadena, false);
}

} // namespace ComunKovUfe

namespace kovra::ComunC {

void RevisaBicSubcuentas()
{
    const std::string& cadena = CadenaConexionEmpresa;
    db::TransactionScope tx;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT DISTINCT iban FROM mayor WHERE len(iban) = 24", 0, cadena);
    std::set<std::string> bancos;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string iban = rs.text("iban");
        if (iban.size() >= 8) bancos.insert(iban.substr(4, 4));
    }
    ModSQL::CierraRecordset(rs);
    for (const std::string& banco : bancos) {
        const std::string bic = Mutilidades::DameBic(banco);
        if (bic.empty()) continue;
        ModSQL::EjecutaSql("UPDATE mayor SET bic = ? WHERE len(iban) = 24 And substr(iban, 5, 4) = ?", cadena, true,
                           {db::Value{bic}, db::Value{banco}});
    }
    tx.commit();
}

} // namespace kovra::ComunC
