#include "accounts/directory/ModDir.h"

#include "accounts/directory/Seleccion.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/TextosUtf8.h"
#include "platform/db/Dialect.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"

#include <algorithm>

namespace kovra::directorio::ModDir {
namespace {

const std::string& conexionDirectorio()
{
    return CadenaConexionEmpreKovra.empty() ? CadenaConexionVarnel : CadenaConexionEmpreKovra;
}

constexpr const char* kVisible = "(dir_baja IS NULL OR dir_baja <> 'S')";

std::string contiene(const std::string& t) { return "%" + db::Dialect::likeEscape(t) + "%"; }
std::string empieza(const std::string& t) { return db::Dialect::likeEscape(t) + "%"; }

// The first text that sorts after every text beginning with `inicio` in the
// program's text order: the prefix followed by U+FFFF, which both backends
// place after every letter.
std::string tope(const std::string& inicio) { return inicio + "\xEF\xBF\xBF"; }

std::vector<Encontrado> buscaInicio(const std::string& columna, const std::string& inicio, std::size_t limite)
{
    std::vector<Encontrado> r;
    if (inicio.empty() || limite == 0) return r;
    // The index gives the rows from the first text at or after the beginning
    // up to the first after every text that begins with it, in order; the
    // exact test (accents count) runs here on the rows read, so the server
    // can stop at the first rows of the range. A page that holds too few
    // matches is read again larger.
    const std::string sql = "SELECT dir_nif, dir_NDir, " + columna + " AS clave, " +
                            ComunKovUfe::ExpNombre("Nombre", "") + ", dir_Pais FROM DirKov WHERE " + columna +
                            " >= ? AND " + columna + " < ? AND " + kVisible + " ORDER BY " + columna +
                            ", dir_NDir LIMIT ?";
    const std::string patron = empieza(inicio);
    for (std::size_t pagina = limite + 16;; pagina *= 4) {
        r.clear();
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra,
                              {inicio, tope(inicio), static_cast<std::int64_t>(pagina)});
        std::size_t leidas = 0;
        for (; !rs.eof(); rs.moveNext(), ++leidas)
            if (r.size() < limite && db::likeText(rs.text("clave"), patron))
                r.push_back({rs.text("dir_nif"), static_cast<int>(rs.integer("dir_NDir")), rs.text("Nombre"),
                             rs.text("dir_Pais")});
        ModSQL::CierraRecordset(rs);
        if (r.size() >= limite || leidas < pagina) return r;
    }
}

} // namespace

bool EsNumerico(const std::string& t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string SeleccionNif(CampoTexto& txt, std::string& ndir, std::string& pais)
{
    ndir = "0";
    const std::string t = txt.Text;
    std::string condicion;
    db::Params p;
    int orden = 1;
    if (!EsNumerico(t)) {
        if (t.find(' ') == std::string::npos) {
            condicion = "(dir_nom LIKE ? OR dir_ape1 LIKE ? OR dir_ape2 LIKE ? OR dir_nif LIKE ? OR dir_raz LIKE ?)";
            p.assign(5, contiene(t));
        } else {
            condicion = "(dir_raz LIKE ? OR " + ComunKovUfe::ExpNombre("", "DirKov") + " LIKE ?)";
            p = {contiene(t), empieza(t)};
        }
    } else {
        condicion = "(dir_tel LIKE ? OR dir_nif LIKE ?)";
        p = {contiene(t), empieza(t)};
        orden = 3;
    }
    const std::string sql = "SELECT dir_nif AS [Nif/Cif], dir_ndir AS Ndir, " +
                            ComunKovUfe::ExpNombre("Nombre", "DirKov") +
                            ", dir_raz AS [Nombre Comercial], dir_tel AS [Teléfono], dir_pob AS [Población], dir_pro "
                            "AS Provincia, dir_pais AS Pais FROM EmpreKovra.DirKov DirKov WHERE " +
                            condicion + " AND " + kVisible;
    ListaSeleccion lista;
    lista.cabecera = "Selección de Nif/Cif";
    lista.titulos = {"Nif/Cif", "Ndir", "Nombre", "Nombre Comercial", "Teléfono", "Población", "Provincia", "Pais"};
    lista.alineacion = "D,D,I";
    lista.orden = orden;
    txt.Text.clear();
    const auto fila = Elige(lista, sql, conexionDirectorio(), p);
    if (!fila) {
        txt.Tag.clear();
        return {};
    }
    txt.Text = (*fila)[0];
    ndir = (*fila)[1];
    pais = (*fila)[7].empty() ? "ES" : (*fila)[7];
    int n = 0;
    try {
        n = std::stoi(ndir);
    } catch (const std::exception&) {
        n = 0;
    }
    txt.Tag = DameRazonNif(txt.Text, n);
    return txt.Text;
}

std::string DameRazonNif(const std::string& nif, int& ndir)
{
    return Directorio::DameRazonNif(nif, ndir, &ndir);
}

std::string CompruebaPais(CampoTexto& txt, bool nacionalidad)
{
    txt.Tag.clear();
    const std::string t = txt.Text;
    if (t.empty() || t == "0" || !EsNumerico(t)) {
        ListaSeleccion lista;
        lista.cabecera = "Selección de Paises";
        lista.titulos = {"Código", "Pais"};
        lista.alineacion = "D,I";
        db::Params p;
        std::string sql = "SELECT codigo AS [Código], pais AS Pais FROM Comun.Pais";
        if (!(t.empty() || t == "0")) {
            sql += " WHERE pais LIKE ?";
            p.push_back(empieza(t));
            lista.orden = 1;
        }
        sql += " ORDER BY pais";
        const auto fila = Elige(lista, sql, CadenaConexionEmpreKovra, p);
        txt.Text = fila ? (*fila)[0] : std::string();
        if (txt.Text.empty()) return {};
    }
    const std::string nombre =
        ModSQL::PrimerTexto("SELECT pais FROM Comun.Pais WHERE codigo = ?", CadenaConexionEmpreKovra, {txt.Text});
    if (!nombre.empty()) {
        txt.Tag = nombre;
        return txt.Text;
    }
    txt.Text.clear();
    txt.Tag.clear();
    os::interaction().message(nacionalidad ? "La Nacionalidad especificada no Existe." : "EL País especificado no Existe.",
                              64, "");
    return {};
}

std::string ElegirListaXml(std::string& tipo)
{
    Ventanas::Propiedades p{{"Tipo", tipo}};
    if (!Ventanas::Muestra("FelegirXml", p)) return {};
    if (tipo == "EPIGRAFES") tipo = p["Tipo"];
    return p["ValorDev"];
}

std::string QuitaPunto(const std::string& texto)
{
    const auto punto = texto.find('.');
    if (punto == std::string::npos) return texto;
    return texto.substr(0, punto) + texto.substr(punto + 1);
}

bool BusquedaCliente::Intro(std::string& texto)
{
    if (texto.empty()) {
        os::interaction().message("Para realizar la búsqueda debe filtrar por algún valor.", 64, "");
        return false;
    }
    if (EsNumerico(texto) && texto.find_first_not_of('0') == std::string::npos) return false;
    if (utf8::longitud(texto) < 4) {
        const int r = os::interaction().message("Se recomienda hacer la búsqueda por más de tres caracteres\n"
                                                "¿Desea realizar la búsqueda de todas formas? \n",
                                                324, "");
        if (r != 6) return false;
    }
    CampoTexto campo{texto, {}};
    std::string ndir, pais;
    const std::string nif = SeleccionNif(campo, ndir, pais);
    texto = nif;
    if (nif.empty() || nif == "-1") {
        texto.clear();
        return false;
    }
    MNif = nif;
    Mndir = ndir;
    MPais = pais;
    return true;
}

void BusquedaCliente::Escape()
{
    MNif.clear();
    Mndir.clear();
}

std::vector<Encontrado> BuscaPorInicioNombre(const std::string& inicio, std::size_t limite)
{
    return buscaInicio("Dir_Ape1", inicio, limite);
}

std::vector<Encontrado> BuscaPorNif(const std::string& inicio, std::size_t limite)
{
    return buscaInicio("dir_nif", inicio, limite);
}

} // namespace kovra::directorio::ModDir
