#include "core/data/ComunKovUfeConfFacturaE.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Transaction.h"

#include <array>

namespace ComunKovUfe {
namespace {

namespace ModSQL = kovra::ModSQL;

// The record's fields with their columns, in the table's order.
template <class C> auto Campos(C& c)
{
    return std::array{std::pair{"Gtos", &c.Gtos},         std::pair{"TasasSop", &c.TasasSop},
                      std::pair{"RetSop", &c.RetSop},     std::pair{"ClaRet", &c.ClaRet},
                      std::pair{"SubClaRet", &c.SubClaRet}, std::pair{"Ingresos", &c.Ingresos},
                      std::pair{"TasasRep", &c.TasasRep}, std::pair{"RetRep", &c.RetRep},
                      std::pair{"Marca", &c.Marca},       std::pair{"Centro", &c.Centro}};
}

} // namespace

void LeeConfFacturaE(std::int32_t empresa, ConfFacturaE& conf, int nivelSubcuenta)
{
    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT Gtos, TasasSop, RetSop, ClaRet, SubClaRet, Ingresos, TasasRep, RetRep, Marca, Centro "
                          "FROM ConfImpFacturaE WHERE Apli = 'C' AND Emp = ?",
                          0, kovra::CadenaConexionEmpreKovra, {std::int64_t{empresa}});
    if (!rs.eof())
        for (auto [columna, campo] : Campos(conf)) *campo = rs.text(columna);
    ModSQL::CierraRecordset(rs);

    auto defecto = [nivelSubcuenta](std::string& campo, const char* cuenta) {
        if (campo.empty()) campo = AmpliaCuenta(cuenta, nivelSubcuenta);
    };
    defecto(conf.Gtos, "60000");
    defecto(conf.TasasSop, "55500");
    defecto(conf.Ingresos, "70000");
    defecto(conf.TasasRep, "44000");
    if (conf.Centro.empty()) conf.Centro = "001";
}

void GrabaConfFacturaE(std::int32_t empresa, const ConfFacturaE& conf)
{
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    const kovra::db::Value codigo = std::int64_t{empresa};
    kovra::db::TransactionScope tx;
    const bool existe =
        ModSQL::ExistenDatos("SELECT Emp FROM ConfImpFacturaE WHERE Apli = 'C' AND Emp = ?", cadena, {codigo});
    kovra::db::Params valores;
    if (!existe) valores.push_back(codigo);
    for (auto [columna, campo] : Campos(conf)) valores.push_back(*campo);
    if (existe) {
        valores.push_back(codigo);
        ModSQL::EjecutaSql("UPDATE ConfImpFacturaE SET Gtos = ?, TasasSop = ?, RetSop = ?, ClaRet = ?, SubClaRet = ?, "
                           "Ingresos = ?, TasasRep = ?, RetRep = ?, Marca = ?, Centro = ? WHERE Apli = 'C' AND Emp = ?",
                           cadena, true, valores);
    } else {
        ModSQL::EjecutaSql("INSERT INTO ConfImpFacturaE (Emp, Apli, Gtos, TasasSop, RetSop, ClaRet, SubClaRet, "
                           "Ingresos, TasasRep, RetRep, Marca, Centro) VALUES (?, 'C', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           cadena, true, valores);
    }
    tx.commit();
}

} // namespace ComunKovUfe
