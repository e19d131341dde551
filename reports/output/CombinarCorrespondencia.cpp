#include "reports/output/CombinarCorrespondencia.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"
#include "platform/os/Number.h"
#include "reports/output/ExportTxt.h"

#include <map>

namespace kovra::reports {
namespace {

constexpr int kHuecos = 9;

struct Hueco {
    std::int64_t asiento = 0;
    std::string fecha, texto;
    double importe = 0;
};

struct Cliente {
    std::string nif, cuenta, nombre, razon, dir, cpos, pob, prov;
    std::array<Hueco, kHuecos> huecos{};
    double total = 0;
    int contador = 1;
};

// Column, width (0 a whole number). Amounts take 20 characters, so a million
// or more still fits its column.
const std::vector<std::pair<std::string, int>>& columnas()
{
    static const std::vector<std::pair<std::string, int>> c = [] {
        std::vector<std::pair<std::string, int>> r = {{"Nif", 15}, {"Cuenta", 11}, {"Nombre", 50}, {"RazonS", 50},
                                                      {"Dir", 50}, {"CPos", 5},    {"Pob", 25},    {"Prov", 25},
                                                      {"Marca", 0}};
        for (int k = 1; k <= kHuecos; ++k) {
            const std::string n = std::to_string(k);
            r.insert(r.end(), {{"Asto" + n, 0}, {"Fac" + n, 25}, {"Fec" + n, 10}, {"Imp" + n, 20}});
        }
        r.push_back({"Total", 20});
        return r;
    }();
    return c;
}

std::string importe(double v) { return os::formatNumberPicture(v, "##,##0.00"); }

// A text cut to its column, so a long name cannot stop the load.
std::string corta(const std::string& t, int ancho) { return ancho ? utf8::izquierda(t, static_cast<std::size_t>(ancho)) : t; }

void inserta(db::Connection& c, const std::string& tabla, const Cliente& k)
{
    std::string nombres, marcas;
    for (const auto& [n, a] : columnas()) {
        nombres += (nombres.empty() ? "" : ", ") + n;
        marcas += marcas.empty() ? "?" : ", ?";
    }
    db::Params p;
    const auto& col = columnas();
    std::size_t i = 0;
    for (const std::string* t : {&k.nif, &k.cuenta, &k.nombre, &k.razon, &k.dir, &k.cpos, &k.pob, &k.prov})
        p.push_back(corta(*t, col[i++].second));
    p.push_back(std::int64_t{0});
    for (const auto& h : k.huecos) {
        p.push_back(h.asiento);
        p.push_back(corta(h.texto, 25));
        p.push_back(corta(h.fecha, 10));
        p.push_back(h.importe > 0 ? importe(h.importe) : std::string());
    }
    p.push_back(importe(k.total));
    c.execute("INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + marcas + ")", p);
}

void creaTabla(db::Connection& c, const std::string& tabla)
{
    c.dropTableIfExists(tabla);
    std::string sql = "CREATE TABLE " + tabla + " (";
    bool primero = true;
    for (const auto& [n, a] : columnas()) {
        sql += (primero ? "" : ", ") + n + (a ? " NVARCHAR(" + std::to_string(a) + ")" : " INT");
        primero = false;
    }
    c.execute(sql + ")");
}

} // namespace

std::string CombinarCorrespondencia::Tabla() const { return "Combina" + SufijoPuesto; }

std::vector<std::string> CombinarCorrespondencia::Campos()
{
    std::vector<std::string> r;
    for (const auto& c : columnas()) r.push_back(c.first);
    return r;
}

void CombinarCorrespondencia::GeneraFilasCombinacion()
{
    db::Connection empresa(CadenaConexionEmpresa);
    creaTabla(empresa, Tabla());
    // The customers: subaccounts with marked lines, with their directory entry.
    std::map<std::string, Cliente> clientes;
    {
        db::RowSet rs = empresa.query(
            "SELECT may_cuenta, may_nif, ndir FROM mayor WHERE may_cuenta IN (SELECT dia_cuent FROM diario WHERE ejer = ? "
            "AND dia_marca = 'X' AND dia_cuent >= ? AND dia_cuent <= ? AND dia_t_dia <> 'C')",
            {std::int64_t{std::atoll(EjercicioActual.c_str())}, CuentaI, CuentaF});
        db::Connection directorio(CadenaConexionEmpreKovra);
        for (; !rs.eof(); rs.moveNext()) {
            db::RowSet d = directorio.query("SELECT dir_ape1, dir_ape2, dir_nom, dir_raz, dir_sig, dir_dom, dir_num, "
                                            "dir_pis, dir_pue, dir_cpo, dir_Pob, Dir_Pro FROM DirKov WHERE dir_nif = ? "
                                            "AND dir_ndir = ?",
                                            {rs.text("may_nif"), rs.integer("ndir")});
            if (d.eof()) continue; // no directory entry, no letter
            Cliente k;
            k.nif = rs.text("may_nif");
            k.cuenta = rs.text("may_cuenta");
            k.nombre = d.text("dir_ape1") + " " + d.text("dir_ape2") + " " + d.text("dir_nom") + " ";
            k.razon = d.text("dir_raz");
            k.dir = d.text("dir_sig") + " " + d.text("dir_dom") + " " + d.text("dir_num") + " - " + d.text("dir_pis") +
                    " " + d.text("dir_pue");
            k.cpos = d.text("dir_cpo");
            k.pob = d.text("dir_Pob");
            k.prov = d.text("Dir_Pro");
            clientes[k.cuenta] = k;
        }
    }
    db::RowSet lineas = empresa.query(
        "SELECT dia_asien, dia_fecha, dia_cuent, dia_t_dia, dia_descr, SUM(dia_debe) AS importe FROM diario "
        "WHERE ejer = ? AND dia_marca = 'X' AND dia_cuent >= ? AND dia_cuent <= ? AND dia_t_dia <> 'C' AND dia_debe > 0 "
        "GROUP BY dia_asien, dia_fecha, dia_cuent, dia_t_dia, dia_descr ORDER BY dia_cuent, dia_fecha DESC, dia_asien DESC",
        {std::int64_t{std::atoll(EjercicioActual.c_str())}, CuentaI, CuentaF});
    Cliente* actual = nullptr;
    for (; !lineas.eof(); lineas.moveNext()) {
        const auto it = clientes.find(lineas.text("dia_cuent"));
        if (it == clientes.end()) continue;
        if (actual != &it->second) {
            if (actual) inserta(empresa, Tabla(), *actual);
            actual = &it->second;
        }
        Cliente& k = *actual;
        const double imp = lineas.number("importe");
        const bool apertura = lineas.text("dia_t_dia") == "A";
        if (k.contador <= kHuecos) {
            Hueco& h = k.huecos[k.contador - 1];
            h.asiento = lineas.integer("dia_asien");
            const db::Date f = lineas.date("dia_fecha");
            h.fecha = apertura ? "Ejercicios" : ZraRCom::EsFechaVacia(f) ? "" : ZraRCom::TextoFecha(f);
            h.texto = apertura ? "Anteriores" : utf8::izquierda(lineas.text("dia_descr"), 25);
            h.importe = imp;
        } else {
            // From the tenth line on, slot 9 sums the rest.
            Hueco& h = k.huecos[kHuecos - 1];
            if (k.contador == kHuecos + 1) {
                h.asiento = 0;
            }
            ++h.asiento;
            h.fecha.clear();
            h.texto = "Varias";
            h.importe += imp;
        }
        k.total += imp;
        ++k.contador;
    }
    if (actual) inserta(empresa, Tabla(), *actual);
}

std::vector<CombinarCorrespondencia::Fila> CombinarCorrespondencia::Filas() const
{
    std::vector<Fila> r;
    db::Connection c(CadenaConexionEmpresa);
    if (!c.tableExists(Tabla())) return r;
    for (db::RowSet rs = c.query("SELECT Cuenta, Nombre, Marca FROM " + Tabla() + " ORDER BY Cuenta"); !rs.eof();
         rs.moveNext())
        r.push_back({rs.text("Cuenta"), rs.text("Nombre"), rs.integer("Marca") != 0});
    return r;
}

void CombinarCorrespondencia::MarcaCliente(const std::string& cuenta)
{
    ModSQL::EjecutaSql("UPDATE " + Tabla() + " SET Marca = CASE WHEN Marca = 0 THEN -1 ELSE 0 END WHERE Cuenta = ?",
                       CadenaConexionEmpresa, true, {cuenta});
}

bool CombinarCorrespondencia::ModificarPlantilla(const std::filesystem::path& plantilla) const
{
    if (plantilla.empty() || !std::filesystem::exists(plantilla)) {
        os::interaction().message("No existe el documento de word: \n" + plantilla.string(), 64, "");
        return false;
    }
    return Mutilidades::AbrirFichero(plantilla.string(), 1);
}

std::filesystem::path CombinarCorrespondencia::Combinar(const std::filesystem::path& plantilla) const
{
    if (plantilla.empty() || !std::filesystem::exists(plantilla)) {
        os::interaction().message("Debe seleccionar una plantilla para realizar la combinación", 64, "");
        return {};
    }
    const auto filas = Filas();
    if (filas.empty()) return {};
    if (std::none_of(filas.begin(), filas.end(), [](const Fila& f) { return f.Marca; })) {
        os::interaction().message("No existe ningún cliente seleccionado para la combinación", 64, "");
        return {};
    }
    db::Connection c(CadenaConexionEmpresa);
    c.dropTableIfExists("fusion1");
    const std::string copia = Tabla() + "1";
    creaTabla(c, copia);
    c.execute("INSERT INTO " + copia + " SELECT * FROM " + Tabla() + " WHERE Marca = -1");
    return ExportTxt::CombinaDocumento(plantilla, copia, CadenaConexionEmpresa, {}, {}, "Cuenta");
}

} // namespace kovra::reports
