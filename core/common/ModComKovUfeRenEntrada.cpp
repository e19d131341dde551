#include "core/common/ModComKovUfeRenEntrada.h"

#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Transaction.h"

#include <utility>
#include <vector>

namespace ModComKovUfeRen {
namespace {

namespace ModSQL = kovra::ModSQL;
using kovra::db::Params;

// The flag fields that have a column, with their columns, in the order the
// row is written.
std::vector<std::pair<const char*, std::string OpcionesEntrada::*>> ColumnasFijas()
{
    return {{"Operacion", &OpcionesEntrada::Operacion}, {"Inc347", &OpcionesEntrada::Inc347},
            {"Cla303", &OpcionesEntrada::Cla303},       {"CobEfe", &OpcionesEntrada::CobEfe},
            {"FecOper", &OpcionesEntrada::FecOper},     {"BaseDed", &OpcionesEntrada::BaseDed},
            {"CuoIva", &OpcionesEntrada::CuoIva},       {"PlaVen", &OpcionesEntrada::PlaVen},
            {"PedSup", &OpcionesEntrada::PedSup},       {"CtaGto", &OpcionesEntrada::CtaGto},
            {"CtaSup", &OpcionesEntrada::CtaSup},       {"PClaRen", &OpcionesEntrada::PClaRen},
            {"PReten", &OpcionesEntrada::PReten},       {"IFacCuo", &OpcionesEntrada::IFacCuo},
            {"PDes", &OpcionesEntrada::PDes},           {"PBaseCuo", &OpcionesEntrada::PBaseCuo}};
}

std::vector<std::pair<const char*, std::string OpcionesEntrada::*>> ColumnasNuevas()
{
    return {{"codIncr", &OpcionesEntrada::CodIncr},
            {"PedCod", &OpcionesEntrada::PedCod},
            {"PedTipoFac", &OpcionesEntrada::PedTipoFac},
            {"pedClRegEsp", &OpcionesEntrada::PedClRegEsp}};
}

bool Existe(const char* columna) { return ModSQL::ExisteCampo("configuracion", columna, kovra::CadenaConexionEmpreKovra); }

std::string Tipo(bool gastos) { return gastos ? "G" : "I"; }

// A fixed-width flag column comes back padded on some servers; the program
// ignores trailing blanks in texts.
std::string Lee(const kovra::db::RowSet& rs, const char* columna)
{
    std::string v = rs.text(columna);
    while (!v.empty() && v.back() == ' ') v.pop_back();
    return v;
}

} // namespace

void LeeConfiguracionEntrada(std::int32_t empresa, OpcionesEntrada& o, bool gastos)
{
    const auto fijas = ColumnasFijas();
    const auto nuevas = ColumnasNuevas();
    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT * FROM Configuracion WHERE Apli = 'C' AND Tipo = ? AND Emp = ?", 0,
                          kovra::CadenaConexionEmpreKovra, {Tipo(gastos), std::int64_t{empresa}});
    if (rs.eof()) {
        for (const auto& [columna, campo] : fijas) o.*campo = "N";
        for (const auto& [columna, campo] : nuevas) o.*campo = "N";
        o.CtaGto.clear();
        o.CtaSup.clear();
    } else {
        // The fields the settings window edits are the ones read back.
        o.Operacion = Lee(rs, "Operacion");
        o.PDes = Lee(rs, "PDes");
        o.CtaGto = Lee(rs, "CtaGto");
        o.CtaSup = Lee(rs, "CtaSup");
        o.IFacCuo = Lee(rs, "IFacCuo");
        for (const auto& [columna, campo] : nuevas) {
            if (!Existe(columna)) continue;
            o.*campo = Lee(rs, columna);
            if (o.*campo == "") o.*campo = "N";
        }
    }
    ModSQL::CierraRecordset(rs);
    for (const auto& [columna, campo] : fijas)
        if (campo != &OpcionesEntrada::CtaGto && campo != &OpcionesEntrada::CtaSup && (o.*campo).empty()) o.*campo = "N";
    for (const auto& [columna, campo] : nuevas)
        if ((o.*campo).empty()) o.*campo = "N";
}

void GrabaConfiguracionEntrada(std::int32_t empresa, const OpcionesEntrada& o, bool gastos)
{
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    std::string columnas = "Apli, Emp, Tipo";
    std::string marcas = "'C', ?, ?";
    Params valores{std::int64_t{empresa}, Tipo(gastos)};
    for (const auto& [columna, campo] : ColumnasFijas()) {
        columnas += std::string(", ") + columna;
        marcas += ", ?";
        valores.push_back(o.*campo);
    }
    // The column tests run before the transaction: a trial read is no part of it.
    for (const auto& [columna, campo] : ColumnasNuevas()) {
        if (!Existe(columna)) continue;
        columnas += std::string(", ") + columna;
        marcas += ", ?";
        valores.push_back(o.*campo);
    }
    kovra::db::TransactionScope tx;
    ModSQL::EjecutaSql("DELETE FROM Configuracion WHERE Apli = 'C' AND Tipo = ? AND Emp = ?", cadena, true,
                       {Tipo(gastos), std::int64_t{empresa}});
    ModSQL::EjecutaSql("INSERT INTO Configuracion (" + columnas + ") VALUES (" + marcas + ")", cadena, true, valores);
    tx.commit();
}

void LeeOpcionesVencimientos(std::int32_t empresa, OpcionesEntrada& o, bool gastos)
{
    const std::string seccion = "Emp" + std::to_string(empresa);
    auto lee = [&seccion](std::string& campo, const char* clave, const char* defecto) {
        const std::string v = kovra::FicIni::LeerIni(seccion, clave, kFicheroOpciones);
        campo = v.empty() ? std::string(defecto) : v;
    };
    if (gastos) {
        lee(o.Operacion, "GasOpe", "S");
        lee(o.BaseDed, "GasBas", "N");
        lee(o.FecOper, "FecEO", "N");
        lee(o.CuoIva, "GasCuo", "N");
        lee(o.PedSup, "GasSup", "N");
        lee(o.Inc347, "GasM347", "S");
        o.CtaGto = kovra::FicIni::LeerIni(seccion, "GasCtaG", kFicheroOpciones);
        lee(o.GasVenci, "GasVenci", "S");
        lee(o.GasPBase, "GasPBase", "S");
    } else {
        lee(o.PlaVen, "IngVenci", "S");
        lee(o.GasPBaseVen, "GasPBaseVen", "N");
        lee(o.PBaseCuo, "GasPBaseCuo", "N");
    }
}

} // namespace ModComKovUfeRen
