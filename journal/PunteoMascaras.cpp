#include "journal/PunteoMascaras.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/RowSet.h"
#include "platform/os/Text.h"

#include <algorithm>

namespace kovra::journal {
namespace {

bool esCero(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c == '0'; });
}

std::vector<std::string> prefijos(const std::string& letra, std::int64_t empresa)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ? ORDER BY Orden", 0,
                          CadenaConexionEmpreKovra, {db::Value{empresa}, db::Value{letra}});
    std::vector<std::string> p;
    bool hay = false;
    for (; !rs.eof(); rs.moveNext()) {
        hay = true;
        const std::string ctas = ZraRCom::NuloACadena(rs.value("CTAS"));
        std::size_t i = 0;
        while (i <= ctas.size()) {
            const std::size_t coma = std::min(ctas.find(',', i), ctas.size());
            std::string e = os::trimmed(std::string_view(ctas).substr(i, coma - i));
            if (!e.empty() && e.front() == '?') e.erase(0, 1);
            if (!e.empty() && !esCero(e)) p.push_back(e);
            i = coma + 1;
        }
    }
    ModSQL::CierraRecordset(rs);
    if (!hay && empresa != 0) return prefijos(letra, 0);
    return p;
}

} // namespace

std::string LetraMascara(const std::string& letra, const std::string& modelo)
{
    const bool perdidas = letra == "P";
    if (modelo == "A") return perdidas ? "C" : "D";
    if (modelo == "S") return perdidas ? "F" : "E";
    return letra;
}

std::string PunteoMascara::mensaje() const
{
    std::string m = "Cuentas inexistentes en la máscara:\r\n\r\n";
    for (std::size_t i = 0; i < cuentasSinMascara.size(); ++i) {
        if (i > 0) m += i % 5 == 0 ? "\r\n" : " - ";
        m += cuentasSinMascara[i];
    }
    return m;
}

PunteoMascara CompruebaCuentasMascara(const std::string& letra)
{
    const std::string l = LetraMascara(letra, ModeloCuentasAnuales);
    const bool perdidas = letra == "P";
    const std::vector<std::string> p = prefijos(l, CodEmpresa);
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          std::string("SELECT DISTINCT dia_cuent FROM diario WHERE ejer = ? AND ") +
                              (perdidas ? "left(dia_cuent, 1) >= '6'" : "left(dia_cuent, 1) < '6'") + " ORDER BY dia_cuent",
                          0, CadenaConexionEmpresa, {db::Value{std::int64_t{ComunC::AnoActual()}}});
    PunteoMascara r;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string c = os::trimmed(ZraRCom::NuloACadena(rs.value("dia_cuent")));
        const bool tomada =
            std::any_of(p.begin(), p.end(), [&c](const std::string& x) { return c.compare(0, x.size(), x) == 0; });
        if (!tomada) r.cuentasSinMascara.push_back(c);
    }
    ModSQL::CierraRecordset(rs);
    return r;
}

} // namespace kovra::journal
