#include "core/data/ServiciosDirectorio.h"
#include "platform/os/ProcessState.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Vnif.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>

namespace kovra::Directorio {
namespace {

bool esDigito(char c) { return c >= '0' && c <= '9'; }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

bool esLetraPrefijo(char c)
{
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u == 'X' || u == 'Y' || u == 'Z' || u == 'K' || u == 'L' || u == 'M';
}

std::string condicionPais(const std::string& pais, db::Params& p)
{
    if (pais.empty()) return {};
    p.push_back(pais);
    return " AND dir_Pais = ?";
}

std::optional<int> direccionPrincipal(const std::string& nif, const std::string& pais)
{
    db::Params p{nif};
    const std::string sql = "SELECT dir_NDir FROM DirKov WHERE dir_nif = ?" + condicionPais(pais, p) +
                            " AND coalesce(dir_Baja, '') <> 'S' "
                            "ORDER BY CASE WHEN dir_Prin = 'S' THEN 0 ELSE 1 END, dir_NDir";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra, p);
    std::optional<int> r;
    if (!rs.eof()) r = static_cast<int>(rs.integer("dir_NDir"));
    ModSQL::CierraRecordset(rs);
    return r;
}

void leeEntrada(const db::RowSet& rs, EntradaDirectorio& e)
{
    e.Nif = rs.text("dir_nif");
    e.Ndir = static_cast<int>(rs.integer("dir_NDir"));
    e.Ape1 = rs.text("Dir_Ape1");
    e.Ape2 = rs.text("dir_ape2");
    e.Nombre = rs.text("dir_nom");
    e.NombreCompleto = e.Ape1 + " " + e.Ape2 + " " + e.Nombre;
    e.Pais = rs.text("dir_Pais");
    e.PaiRes = rs.text("dir_pair");
    std::string nif = e.Nif;
    e.Nie = servicios().Cal_Ipf(nif, e.Pais);
    e.Nueva = false;
}

int cargar(const std::string& nif, int& ndir, const std::string& pais, EntradaDirectorio& entrada)
{
    const std::string& cadena = CadenaConexionEmpreKovra;
    if (ndir < 0) {
        db::Params p{nif};
        const std::string sql = "SELECT count(*) AS n FROM DirKov WHERE dir_nif = ?" + condicionPais(pais, p) +
                                " AND coalesce(dir_Baja, '') <> 'S'";
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, sql, 0, cadena, p);
        const auto visibles = rs.eof() ? 0 : rs.integer("n");
        ModSQL::CierraRecordset(rs);
        if (visibles > 1) {
            const auto elegida = servicios().EligeDireccion(nif, pais);
            if (!elegida) return 2;
            ndir = *elegida;
        }
    }
    db::Params p;
    p.emplace_back(nif);
    std::string sql = "SELECT * FROM DirKov WHERE dir_nif = ?";
    if (ndir >= 0) {
        sql += " AND dir_NDir = ?";
        p.emplace_back(static_cast<std::int64_t>(ndir));
    }
    sql += condicionPais(pais, p) + " ORDER BY coalesce(dir_Baja, ''), dir_NDir";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, cadena, p);
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return 1;
    }
    leeEntrada(rs, entrada);
    const bool oculta = rs.text("dir_Baja") == "S";
    ModSQL::CierraRecordset(rs);
    if (oculta) {
        const int r = os::interaction().message(
            "La dirección del NIF: " + nif + " esta oculta.\n¿Desea mostrarla nuevamente?", 68, "");
        if (r == 6) {
            ModSQL::EjecutaSql("UPDATE DirKov SET dir_Baja = 'N' WHERE dir_nif = ? AND dir_NDir = ?", cadena, true,
                               {entrada.Nif, std::int64_t{entrada.Ndir}});
        } else {
            db::RowSet mx;
            ModSQL::AbreRecordset(mx, "SELECT max(dir_NDir) AS m FROM DirKov WHERE dir_nif = ?", 0, cadena, {nif});
            entrada.Ndir = static_cast<int>(mx.eof() ? 0 : mx.integer("m")) + 1;
            ModSQL::CierraRecordset(mx);
            entrada.Nueva = true;
        }
    }
    ndir = entrada.Ndir;
    return 0;
}

std::string seleccionNif(const std::string& texto, std::string& ndir, std::string& pais)
{
    Ventanas::Propiedades p{{"Texto", texto}, {"Ndir", ndir}, {"Pais", pais}};
    if (!Ventanas::Muestra("SeleccionNif", p)) return {};
    const std::string nif = p["Nif"];
    if (!nif.empty()) {
        ndir = p["Ndir"];
        pais = p["Pais"];
    }
    return nif;
}

bool validaNif(std::string& nif, const std::string& pais) { return CompruebaIdentificacion(nif, pais, false); }

std::string tipoIdentificacion(std::string& nif, const std::string&) { return TipoIdentificacion(nif); }

Servicios porDefecto() { return {validaNif, tipoIdentificacion, cargar, direccionPrincipal, seleccionNif}; }

Servicios& actuales()
{
    static Servicios s = porDefecto();
    return s;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("Directorio::servicios", actuales(), [](const Servicios& s, os::PictureWriter& f) {
        f("ValNCif", s.ValNCif);
        f("Cal_Ipf", s.Cal_Ipf);
        f("Cargar", s.Cargar);
        f("EligeDireccion", s.EligeDireccion);
        f("SeleccionNif", s.SeleccionNif);
    });
    return true;
}();

} // namespace

const Servicios& servicios() { return actuales(); }

void Instala(const Servicios& n)
{
    Servicios& s = actuales();
    if (n.ValNCif) s.ValNCif = n.ValNCif;
    if (n.Cal_Ipf) s.Cal_Ipf = n.Cal_Ipf;
    if (n.Cargar) s.Cargar = n.Cargar;
    if (n.EligeDireccion) s.EligeDireccion = n.EligeDireccion;
    if (n.SeleccionNif) s.SeleccionNif = n.SeleccionNif;
}

void Restaura() { actuales() = porDefecto(); }

namespace {

// A question of the check; a run without a user (a batch mode) answers No.
bool pregunta(const std::string& texto)
{
    try {
        return os::interaction().message(texto, 36, "") == 6;
    } catch (const os::InteractionRefused&) {
        return false;
    }
}

bool esLetraAscii(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

} // namespace

bool CompruebaIdentificacion(std::string& nif, const std::string& pais, bool preguntar)
{
    if (EsPseudoNif(nif)) return recorta(nif).find(' ') == std::string::npos;
    if (!pais.empty() && pais != "ES") return true;
    if (nif.empty()) return false;

    const char primero = nif[0];
    if (esLetraPrefijo(primero) || esDigito(primero)) {
        std::string prefijo, numero;
        if (esDigito(primero)) {
            numero = nif;
        } else {
            prefijo = std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(primero))));
            numero = recorta(nif).substr(1);
        }
        std::string digitos;
        for (char c : numero)
            if (esDigito(c)) digitos += c;
        if (digitos.size() > 8) return true;
        // A text without digits is a name, not an identifier (MARTIN would
        // otherwise become the one-letter code M).
        if (digitos.empty()) return false;
        const std::string delante = prefijo == "Y" ? "1" : prefijo == "Z" ? "2" : "";
        const char letra = LetraNif(std::stoll(delante + digitos));
        const std::string rehecho = prefijo + digitos + letra;

        // The letter typed after the number, if any (separators before it are dropped).
        const std::string sinBlancos = recorta(numero);
        const char tecleada = sinBlancos.empty() ? '\0' : sinBlancos.back();
        const bool letraErronea =
            esLetraAscii(tecleada) && std::toupper(static_cast<unsigned char>(tecleada)) != letra;
        if (letraErronea || (preguntar && db::upperText(rehecho) != db::upperText(nif))) {
            // A wrong letter is put before the user, never rewritten behind their back.
            if (!pregunta("Nif Erróneo. ¿Desea Calcular la letra ? ")) return false;
            nif = rehecho;
            return true;
        }
        if (!preguntar) nif = rehecho;
        return true;
    }

    // A CIF: a letter, digits and a control digit or letter.
    if (nif.size() > 3 && !esDigito(nif[0]) && !esDigito(nif[1]) && !esDigito(nif[2])) return false;
    const char control = nif.back();
    const int esperado = DigitoControlCif(std::string_view(nif).substr(0, nif.size() - 1));
    const char controlEsperado = esDigito(control) ? static_cast<char>('0' + esperado) : LetraControlCif(esperado);
    if (control == controlEsperado) return true;
    return pregunta("El Cif introducido no es válido. ¿ Desea Continuar ?");
}

std::string TipoIdentificacion(std::string& nif)
{
    nif = recorta(nif);
    if (EsPseudoNif(nif)) return "9";
    const bool fDigito = !nif.empty() && esDigito(nif[0]);
    const bool sDigito = nif.size() > 1 && esDigito(nif[1]);
    const bool lDigito = !nif.empty() && esDigito(nif.back());
    if (fDigito && !lDigito) return "1";
    if ((!fDigito && !sDigito) || (fDigito && lDigito)) return "2";
    if (!nif.empty() && esLetraPrefijo(nif[0])) return "6";
    return "9";
}

bool EsPseudoNif(const std::string& texto)
{
    const std::string u = db::upperText(texto);
    return u.compare(0, 7, "CONTADO") == 0 || u == "REGULARIZ" || u == "RETENCION";
}

std::string DameRazonNif(const std::string& nif, int ndir, int* ndirLeida)
{
    db::Params p{nif};
    std::string sql = "SELECT " + ComunKovUfe::ExpNombre("Razon", "") + ", dir_NDir FROM DirKov WHERE dir_nif = ?";
    if (ndir != 0) {
        sql += " AND dir_NDir = ?";
        p.emplace_back(std::int64_t{ndir});
    }
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra, p);
    std::string r;
    if (!rs.eof()) {
        r = rs.text("Razon");
        if (ndirLeida) *ndirLeida = static_cast<int>(rs.integer("dir_NDir"));
    }
    ModSQL::CierraRecordset(rs);
    return r;
}

std::string AbreFormularioDireccion(const std::string& nif, const std::string& ndir, const std::string& pais)
{
    Ventanas::Propiedades p{{"Minif", nif}, {"MiNdir", ndir.empty() ? "0" : ndir}, {"Pais", pais}};
    if (!Ventanas::Muestra("frmDirKov", p)) return {};
    return p["Minif"];
}

} // namespace kovra::Directorio
