#include "core/data/ComunKovUfeInmuebles.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"

#include <cctype>

namespace ComunKovUfe {
namespace {

using kovra::db::Date;
using kovra::db::RowSet;
namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;

std::int64_t AnoAbierto() { return std::stoll(kovra::EjercicioActual); }

const char* const kDelAno = "(Ejer = ? OR Ejer = 0 OR Ejer IS NULL)";

} // namespace

std::string DameRefCatCuenta(const std::string& subcuenta)
{
    return ModSQL::PrimerTexto("SELECT May_RefCat FROM Mayor WHERE May_cuenta = ?", kovra::CadenaConexionEmpresa,
                               {subcuenta});
}

std::string DamePorcentajeOtrosTitulares(const std::string& referencia, const std::string& nif, const Date& fecha)
{
    RowSet rs;
    ModSQL::AbreRecordset(rs,
                          std::string("SELECT Nif, PorTitularidad, PorUsufructo, FechaTransmision, PorTransmision, "
                                      "PorTransUsuf FROM RefCatDatEco WHERE Ref = ? AND Nif <> ? AND ") +
                              kDelAno + " ORDER BY Nif",
                          0, kovra::CadenaConexionEmpreKovra, {referencia, nif, AnoAbierto()});
    double suma = 0;
    std::string ultimo;
    for (; !rs.eof(); rs.moveNext()) {
        double parte = rs.number("PorTitularidad") + rs.number("PorUsufructo");
        const Date transmision = ZraRCom::NuloAFecha(rs.value("FechaTransmision"));
        if (transmision <= fecha)
            parte -= rs.number("PorTransmision") + rs.number("PorTransUsuf");
        suma += parte;
        ultimo = rs.text("Nif");
    }
    ModSQL::CierraRecordset(rs);
    return ZraRCom::Redondea(suma, 2) >= 100 ? ultimo : std::string();
}

std::string SiguienteRefSinCatastro()
{
    try {
        kovra::db::Connection c(kovra::CadenaConexionEmpreKovra);
        RowSet rs = c.query(std::string("SELECT Ref FROM RefCatDatEco WHERE Ref LIKE ? AND ") + kDelAno,
                            {std::string(kPrefijoSinCatastro) + "%", AnoAbierto()});
        const std::size_t n = std::char_traits<char>::length(kPrefijoSinCatastro);
        long long mayor = -1;
        for (; !rs.eof(); rs.moveNext()) {
            std::string resto = rs.text("Ref");
            while (!resto.empty() && resto.back() == ' ') resto.pop_back();
            resto = resto.substr(n);
            if (resto.empty() || resto.size() > 15) continue;
            bool numero = true;
            for (char ch : resto) numero = numero && std::isdigit(static_cast<unsigned char>(ch));
            if (numero) mayor = std::max(mayor, std::stoll(resto));
        }
        return kPrefijoSinCatastro + std::to_string(mayor + 1);
    } catch (const kovra::db::DbError&) {
        return {};
    }
}

double CalculaRentaImputada(double diasA, double diasB, bool revisado, double valorCatastral, double diasAno,
                            double porcentajeOtroUso)
{
    if (diasA == 0 && diasB == 0) return 0;
    // A year without days has no income to impute (and no divisor).
    if (diasAno == 0) return 0;
    const double r = revisado ? 0.011 : 0.02;
    const double renta = r * valorCatastral * (diasA - diasB) / diasAno +
                         r * valorCatastral * diasB / diasAno * porcentajeOtroUso / 100.0;
    return ZraRCom::Redondea(renta, 2);
}

std::string BuscaRefCat(const std::string& referencia)
{
    return ModSQL::PrimerTexto("SELECT Ref FROM RefCat WHERE Ref = ?", kovra::CadenaConexionEmpreKovra, {referencia});
}

bool TieneDatosRefCatastral(const std::string& referencia, const std::string& nif)
{
    return ModSQL::ExistenDatos(std::string("SELECT Ref FROM RefCatDatEco WHERE Ref = ? AND Nif = ? AND ") + kDelAno,
                                kovra::CadenaConexionEmpreKovra, {referencia, nif, AnoAbierto()});
}

std::string TitularReferencia(const std::string& subcuenta, const std::string& nif)
{
    if (subcuenta.rfind("477", 0) == 0 || nif.empty()) return kovra::NifEmpresa;
    return nif;
}

std::string SqlReferenciasTitular(const std::string& titular, kovra::db::Params& parametros)
{
    // Transfers count up to the zero date only: the list has no document date.
    parametros = {titular, AnoAbierto(), Date::ymd(1900, 1, 1)};
    return std::string(
               "SELECT RefCat.Ref AS Referencia, "
               "coalesce(RefCat.Sig, '') || ' ' || coalesce(RefCat.Dom, '') || ' ' || coalesce(RefCat.Num, '') || ' ' "
               "|| coalesce(RefCat.Pis, '') || ' ' || coalesce(RefCat.Pue, '') AS [Dirección], "
               "RefCat.Pob AS [Población] FROM RefCat WHERE RefCat.Ref IN (SELECT Ref FROM RefCatDatEco "
               "WHERE Nif = ? AND ") +
           kDelAno +
           " AND coalesce(PorTitularidad, 0) + coalesce(PorUsufructo, 0) - CASE WHEN FechaTransmision <= ? "
           "THEN coalesce(PorTransmision, 0) + coalesce(PorTransUsuf, 0) ELSE 0 END > 0) ORDER BY RefCat.Ref";
}

} // namespace ComunKovUfe
