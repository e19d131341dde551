#include "accounts/Mascaras.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Procedures.h"
#include "platform/os/Paths.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>

namespace kovra::mascaras {
namespace {

std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }
void informa(const std::string& t) { os::interaction().message(t, 64, ""); }
bool digitos(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
std::vector<std::string> trozos(const std::string& lista)
{
    std::vector<std::string> r;
    std::size_t i = 0;
    while (true) {
        const std::size_t c = lista.find(',', i);
        r.push_back(lista.substr(i, c == std::string::npos ? std::string::npos : c - i));
        if (c == std::string::npos) break;
        i = c + 1;
    }
    return r;
}
std::string une(const std::vector<std::string>& v)
{
    std::string r;
    for (std::size_t i = 0; i < v.size(); ++i) r += (i ? "," : "") + v[i];
    return r;
}

} // namespace

std::string TipoSegunModelo(const std::string& tipo, const std::string& modelo)
{
    const std::string m = recorta(modelo).substr(0, 1);
    if (tipo == "P") return m == "A" ? "C" : m == "S" ? "F" : "P";
    if (tipo == "B") return m == "A" ? "D" : m == "S" ? "E" : "B";
    return tipo;
}

long Propietario(long empresa, const std::string& tipo)
{
    if (empresa == 0) return 0;
    const bool propias =
        tipo.empty() ? ModSQL::ExistenDatos("SELECT Emp FROM MascarasKovra2019 WHERE Emp = ?", CadenaConexionEmpreKovra,
                                            {std::int64_t{empresa}})
                     : ModSQL::ExistenDatos("SELECT Emp FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ?",
                                            CadenaConexionEmpreKovra, {std::int64_t{empresa}, tipo});
    return propias ? empresa : 0;
}

int LongitudMaxima(const std::string& tipo, int nivelSubcuenta) { return tipo == "E" || tipo == "F" ? 4 : nivelSubcuenta; }

ResultadoLista ValidaCuentas(const std::string& texto, const std::string& tipo, int maximo)
{
    const int minimo = 1;
    ResultadoLista r;
    std::vector<std::string> salida;
    if (recorta(texto).empty()) {
        r.valida = true;
        return r;
    }
    for (std::string e : trozos(texto)) {
        e = recorta(e);
        const bool marca = !e.empty() && e[0] == '?';
        std::string resto = marca ? e.substr(1) : e;
        if (!resto.empty()) {
            // A plain number longer than the maximum is cut to it.
            if (digitos(resto) && static_cast<int>(resto.size()) > maximo) resto = resto.substr(0, maximo);
            std::string c = resto;
            resto = ComunKovUfe::ExpandeCuentaNivel(c, 0, maximo);
        }
        e = resto.empty() ? std::string() : (marca ? "?" : "") + resto;
        if (e.empty() && (tipo == "G" || tipo == "I")) e = "0";
        const int largo = static_cast<int>(e.size());
        if (largo < minimo || largo > maximo + (marca ? 1 : 0)) {
            r.mensaje = "La longitud de la cuenta " + e + " (" + std::to_string(largo) + ")\ndebe estar entre el nivel contable (" +
                        std::to_string(minimo) + " y " + std::to_string(maximo) + ").\n\nRevise las cuentas.";
            return r;
        }
        salida.push_back(e);
    }
    r.valida = true;
    r.lista = recorta(texto).empty() ? std::string() : une(salida);
    return r;
}

bool ValidaGrupos628629(const std::string& lista)
{
    if (recorta(lista).empty()) return true;
    for (const auto& e : trozos(lista))
        if (e.rfind("628", 0) != 0 && e.rfind("629", 0) != 0) return false;
    return true;
}

std::string CompletaSubcuentas(const std::string& lista, int nivel)
{
    auto v = trozos(lista);
    for (auto& e : v) {
        const int n = static_cast<int>(e.size());
        if (n <= 5 || n == nivel) continue;
        std::string cola = e.substr(5);
        const int quiere = nivel - 5;
        if (static_cast<int>(cola.size()) < quiere)
            cola = std::string(static_cast<std::size_t>(quiere) - cola.size(), '0') + cola;
        else
            cola = cola.substr(cola.size() - static_cast<std::size_t>(quiere));
        e = e.substr(0, 5) + cola;
    }
    return une(v);
}

std::vector<Linea> Lineas(long propietario, const std::string& tipo)
{
    std::vector<Linea> r;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT TipMas, Orden, TIT, CTAS FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ? ORDER BY Orden",
                          0, CadenaConexionEmpreKovra, {std::int64_t{propietario}, tipo});
    for (; !rs.eof(); rs.moveNext())
        r.push_back({rs.text("TipMas"), static_cast<long>(rs.integer("Orden")), rs.text("TIT"), rs.text("CTAS")});
    ModSQL::CierraRecordset(rs);
    return r;
}

namespace {

// Kind R: an element may stand on one line of the owner's kind; line 16 may
// repeat the accounts of lines 3, 4, 10 and 14.
bool validaRenta(const Linea& l, long propietario)
{
    if ((l.orden == 10 || l.orden == 14) && !ValidaGrupos628629(l.cuentas)) {
        os::interaction().message("Las subcuentas deben de ser cuentas de grupos '628 o 629' ", 96, "");
        return false;
    }
    const auto otras = Lineas(propietario, l.tipo);
    for (const auto& e : trozos(l.cuentas)) {
        if (e.empty()) continue;
        for (const auto& o : otras) {
            if (o.orden == l.orden) continue;
            if (l.orden == 16 && (o.orden == 3 || o.orden == 4 || o.orden == 10 || o.orden == 14)) continue;
            const auto v = trozos(o.cuentas);
            if (std::find(v.begin(), v.end(), e) != v.end()) {
                informa("la cuenta " + e + " ya está asignada en el título " + o.titulo);
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool GrabaLinea(Linea& l, const std::string& antes, bool general, bool desdePrincipal)
{
    const long empresa = general ? 0 : CodEmpresa;
    const int nivel = desdePrincipal ? 8 : NivelSubcuenta;
    if (l.tipo == "R" || !general) {
        const auto v = ValidaCuentas(l.cuentas, l.tipo, LongitudMaxima(l.tipo, nivel));
        if (!v.valida) {
            informa(v.mensaje);
            return false;
        }
        l.cuentas = v.lista;
    }
    long propietario = Propietario(empresa, l.tipo);
    if (l.tipo == "R" && !validaRenta(l, propietario)) return false;
    if (l.cuentas == antes) return true;

    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpreKovra);
    if (empresa != 0 && propietario == 0) {
        // The company's own copy of the kind, from the general set.
        c.execute("INSERT INTO MascarasKovra2019 (Emp, TipMas, A_P, GRUP, SGRU, GRUP1, TIP, TIT, CTAS, Suma, Clsuma, Ctaanu1, "
                  "Ctaanu2, Total, Orden, Editable) SELECT ?, TipMas, A_P, GRUP, SGRU, GRUP1, TIP, TIT, CTAS, Suma, Clsuma, "
                  "Ctaanu1, Ctaanu2, Total, Orden, Editable FROM MascarasKovra2019 WHERE Emp = 0 AND TipMas = ?",
                  {std::int64_t{empresa}, l.tipo});
        propietario = empresa;
    }
    c.execute("UPDATE MascarasKovra2019 SET CTAS = ? WHERE TIT = ? AND TipMas = ? AND Orden = ? AND Emp = ?",
              {l.cuentas, l.titulo, l.tipo, std::int64_t{l.orden}, std::int64_t{propietario}});
    if (l.tipo == "R" && propietario != 0) {
        for (const auto& o : Lineas(propietario, "R")) {
            if ((o.orden != 3 && o.orden != 4 && o.orden != 10 && o.orden != 14) || recorta(o.cuentas).empty()) continue;
            const std::string nueva = CompletaSubcuentas(o.cuentas, nivel);
            if (nueva != o.cuentas)
                c.execute("UPDATE MascarasKovra2019 SET CTAS = ? WHERE Emp = ? AND TipMas = 'R' AND Orden = ?",
                          {nueva, std::int64_t{propietario}, std::int64_t{o.orden}});
        }
    }
    tx.commit();
    return true;
}

namespace {
const char* kColumnasCopia = "TipMas, A_P, GRUP, SGRU, GRUP1, TIP, TIT, CTAS, Suma, Clsuma, Ctaanu1, Ctaanu2, Total, Orden";
}

void Restaura(long empresa, const std::vector<std::string>& tipos, bool borrarTodas)
{
    if (empresa != 0) {
        db::TransactionScope tx;
        db::Connection c(CadenaConexionEmpreKovra);
        if (borrarTodas)
            c.execute("DELETE FROM MascarasKovra2019 WHERE Emp = ?", {std::int64_t{empresa}});
        else
            for (const auto& t : tipos)
                c.execute("DELETE FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ?", {std::int64_t{empresa}, t});
        tx.commit();
        return;
    }
    const std::string procedimiento = "SPRestauraMascarasKovra2019";
    for (const auto& t : tipos) {
        if (!db::installProcedure(procedimiento)) {
            informa("NO existe el Scrip: " + os::joinPath(os::joinPath(CarpetaDatos, "scrips"), procedimiento.substr(2) + ".sql") +
                    "\n\nConsulte con su proveedor ");
            continue;
        }
        try {
            db::Connection(CadenaConexionEmpreKovra).callProcedure(procedimiento, {t});
        } catch (const db::DbError& e) {
            ModSQL::ReportaError(e.number(), e.message(), "EXEC " + procedimiento + " " + t);
            throw;
        }
    }
}

void Copia(long origen, long destino, const std::vector<std::string>& tipos, bool todas)
{
    db::TransactionScope tx;
    db::Connection c(CadenaConexionEmpreKovra);
    const std::string insercion = std::string("INSERT INTO MascarasKovra2019 (Emp, ") + kColumnasCopia + ") SELECT ?, " +
                                  kColumnasCopia + " FROM MascarasKovra2019 WHERE Emp = ?";
    if (todas) {
        c.execute(insercion, {std::int64_t{destino}, std::int64_t{origen}});
    } else {
        for (const auto& t : tipos) {
            c.execute("DELETE FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ?", {std::int64_t{destino}, t});
            c.execute(insercion + " AND TipMas = ?", {std::int64_t{destino}, std::int64_t{origen}, t});
        }
    }
    tx.commit();
}

std::vector<std::string> TiposPropios(long empresa)
{
    std::vector<std::string> r;
    db::RowSet rs = db::Connection(CadenaConexionEmpreKovra)
                        .query("SELECT DISTINCT TipMas FROM MascarasKovra2019 WHERE Emp = ? ORDER BY TipMas", {std::int64_t{empresa}});
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs.text("TipMas"));
    return r;
}

std::string ResumenPropias(const std::vector<std::string>& tipos)
{
    static const std::pair<const char*, const char*> nombres[] = {
        {"B", "Balances Pymes"},   {"P", "Pérdidas y Ganancias Pymes"}, {"D", "Balances Abreviado"},
        {"C", "Pérdidas y Ganancias Abreviado"}, {"G", "Facturas de Gastos"}, {"I", "Facturas de Ingresos"},
        {"1", "Modelo 130"},       {"2", "Modelo 202"},                 {"R", "Renta"}};
    std::string r = "Máscaras Específicas: ";
    for (const auto& t : tipos)
        for (const auto& [k, n] : nombres)
            if (t == k) r += std::string("\r  ") + n;
    return r;
}

bool HayAntiguas(long empresa)
{
    if (empresa != 0) return ModSQL::ExisteTabla("MascarasKov", "A_P", CadenaConexionEmpresa);
    const std::string sql = "SELECT COUNT(*) AS n FROM MascarasKov";
    try {
        db::RowSet rs = db::Connection(CadenaConexionEmpreKovra).query(sql);
        return !rs.eof() && std::stoll(rs.text("n")) > 0;
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), sql);
        return false;
    }
}

void ImportaAntiguas(long empresa)
{
    db::TransactionScope tx;
    db::Connection destino(CadenaConexionEmpreKovra);
    destino.execute("DELETE FROM MascarasKovra2019 WHERE Emp = ?", {std::int64_t{empresa}});
    if (empresa == 0) {
        destino.execute(std::string("INSERT INTO MascarasKovra2019 (Emp, ") + kColumnasCopia + ") SELECT 0, " + kColumnasCopia +
                        " FROM MascarasKov");
    } else {
        // The rows cross from the company's database to the companies
        // database as bound values.
        db::Connection origen(CadenaConexionEmpresa);
        db::RowSet rs = origen.query(std::string("SELECT ") + kColumnasCopia + " FROM MascarasKov");
        std::string marcas = "?";
        for (int i = 0; i < rs.fieldCount(); ++i) marcas += ", ?";
        const std::string insercion =
            std::string("INSERT INTO MascarasKovra2019 (Emp, ") + kColumnasCopia + ") VALUES (" + marcas + ")";
        for (; !rs.eof(); rs.moveNext()) {
            db::Params p{std::int64_t{empresa}};
            for (int i = 0; i < rs.fieldCount(); ++i) p.push_back(rs.value(i));
            destino.execute(insercion, p);
        }
        origen.execute("DROP TABLE MascarasKov");
    }
    tx.commit();
}

} // namespace kovra::mascaras
