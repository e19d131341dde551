#include "core/windows/ComunKovUfeElegir.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/dialogs/CamposElegir.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "platform/db/TextCompare.h"
#include "platform/os/Interaction.h"

#include <QWidget>

namespace db = kovra::db;
namespace Directorio = kovra::Directorio;
namespace ModSQL = kovra::ModSQL;
using kovra::CadenaConexionComun;
using kovra::CadenaConexionEmpreKovra;

namespace ComunKovUfe {
namespace {

using namespace kovra::dialogs::elegir;

// Number of characters (code points) of a UTF-8 text.
std::size_t caracteres(const std::string& s)
{
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

int numero(const std::string& t, int siNo)
{
    try {
        std::size_t usados = 0;
        const int n = std::stoi(recorta(t), &usados);
        return usados == recorta(t).size() ? n : siNo;
    } catch (const std::exception&) {
        return siNo;
    }
}

// Copies a loaded entry into the field's Tag and the caller's outputs.
void tomaEntrada(QObject* campo, const Directorio::EntradaDirectorio& e, std::string& ndir, std::string& pais)
{
    ponTag(campo, e.NombreCompleto);
    pais = e.Pais;
    ndir = std::to_string(e.Ndir);
}

} // namespace

void AbreElegir(const std::string& sql, const db::Params& parametros, QObject* campo, const std::string& cadenaConexion,
                int orden, bool crear, const std::string& texto, const std::string& cabecera,
                const std::string& alineaciones)
{
    kovra::ModComKovUfeRen::AbreElegir(sql, parametros, campo, cadenaConexion, orden, crear, texto, cabecera,
                                       alineaciones);
}

std::string EligeNif(QObject* campo, std::string& ndir, const std::string& pais, const std::string&)
{
    ndir = "0";
    std::string sql = "SELECT dir_nif AS [Nif/Cif], dir_ndir AS Ndir, " + ExpNombre("[Nombre]", "") +
                      ", dir_pais AS Pais, dir_tipnif AS [Cl. Res] FROM DirKov WHERE coalesce(dir_baja, '') <> 'S' ";
    db::Params p;
    int orden = 3;
    const std::string t = recorta(texto(campo));
    const bool nombreCorto = caracteres(t) >= 1 && caracteres(t) <= 6 && !EsNumerico(t);
    if (!pais.empty()) {
        sql += " AND dir_pais = ? ";
        p.push_back(pais);
    }
    if (pais.empty() && db::upperText(t) == "CONTADO") {
        sql += " AND Dir_Nif LIKE ? ";
        p.push_back(empiezaPor(t));
        orden = 1;
    } else if (nombreCorto) {
        sql += " AND " + ExpNombre("", "") + " LIKE ? ";
        p.push_back(empiezaPor(t));
        orden = 1;
    }
    kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, CadenaConexionEmpreKovra, orden, false, "",
                                       "Selección de Nif/Cif", "D,D,I,D,D", "", false, nullptr, nullptr,
                                       "1800,700,4500,700,500");
    const std::string nif = texto(campo);
    if (nif.empty()) return {};
    ndir = tag(campo);
    const int n = numero(ndir, 0);
    ponTag(campo, Directorio::DameRazonNif(nif, n >= 0 && n <= 255 ? n : 0));
    return nif;
}

void EligeNifDireccion(QObject* campo, std::string& ndir, std::string& pais)
{
    std::string sql = "SELECT dir_nif AS NIF, " + ExpNombre("dir_nom", "") +
                      ", Dir_Pob AS Poblacion, dir_pais AS Pais, dir_ndir AS Ndir FROM DirKov ";
    db::Params p;
    int orden = 1;
    const std::string t = recorta(texto(campo));
    if (!t.empty()) {
        if (caracteres(t) > 6 || EsNumerico(t)) return;
        sql += "WHERE " + ExpNombre("", "") + " LIKE ? ";
        p.push_back(empiezaPor(t));
        orden = 2;
    }
    if (auto* w = qobject_cast<QWidget*>(campo); w && !w->isEnabled()) return;
    FElegir f;
    f.sSql = sql;
    f.Parametros = p;
    f.CString = CadenaConexionEmpreKovra;
    f.cControl = campo;
    f.ElegirNif = true;
    f.Orden = orden;
    f.Cabecera = "Selección de Nif/Cif";
    f.mAlinea = "D,I,I";
    f.Muestra();
    pais = f.MPais;
    ndir = f.Mndir;
}

bool CompruebaNif(QObject* campo, std::string& ndir, std::string& pais, bool soloComprobar, bool usarBusqueda,
                  std::string& paisResidencia)
{
    ponTag(campo, {});
    const std::string t = texto(campo);
    if (t.empty()) return true;

    if (!SinDigitos(t)) {
        std::string nif = t;
        if (Directorio::ValNCif(nif, pais)) {
            ponTexto(campo, nif);
            if (ndir.empty()) ndir = "-1";
            int n = numero(ndir, -1);
            Directorio::EntradaDirectorio e;
            const int r = Directorio::Cargar(nif, n, pais, e);
            if (r == 0) {
                tomaEntrada(campo, e, ndir, pais);
                paisResidencia = e.PaiRes;
                return true;
            }
            if (r != 1) return false;
            if (soloComprobar) {
                kovra::os::interaction().message("El Nif especificado No Existe", 0, "");
                return false;
            }
            ponTexto(campo, Directorio::AbreFormularioDireccion(nif, "0", pais));
            const bool creado = !texto(campo).empty();
            if (creado) CompruebaNif(campo, ndir, pais, true, false, paisResidencia);
            return creado;
        }
        // A name that starts with three letters (a foreign VAT number, a trade name) is searched.
        const bool letras = t.size() > 3 && !(t[0] >= '0' && t[0] <= '9') && !(t[1] >= '0' && t[1] <= '9') &&
                            !(t[2] >= '0' && t[2] <= '9');
        if (!letras) return false;
    }

    if (soloComprobar) return Directorio::EsPseudoNif(t);
    if (usarBusqueda) {
        ponTexto(campo, Directorio::SeleccionNif(t, ndir, pais));
        return !texto(campo).empty();
    }
    if (Directorio::EsPseudoNif(t) && CompruebaNifSinEspacios(campo, ndir, pais, false)) {
        pais = "ES";
        const int n = numero(ndir, 0);
        ponTag(campo, Directorio::DameRazonNif(texto(campo), n < 0 ? 0 : n));
    } else {
        ponTexto(campo, EligeNif(campo, ndir, "", ""));
    }
    return !texto(campo).empty();
}

bool CompruebaNifSinEspacios(QObject* campo, std::string& ndir, std::string& pais, bool soloComprobar)
{
    const std::string t = texto(campo);
    if (recorta(t).find(' ') != std::string::npos) {
        kovra::os::interaction().message("El Nif no puede tener espacios", 64, "");
        return false;
    }
    std::string nif = t;
    if (!Directorio::ValNCif(nif, pais)) return true;
    if (ndir.empty()) ndir = "-1";
    int n = numero(ndir, -1);
    Directorio::EntradaDirectorio e;
    int r = Directorio::Cargar(nif, n, pais, e);
    if (r == 0) {
        tomaEntrada(campo, e, ndir, pais);
        return true;
    }
    if (r != 1) return false;
    if (soloComprobar) {
        kovra::os::interaction().message("El Nif especificado No Existe", 0, "");
        return false;
    }
    ponTexto(campo, Directorio::AbreFormularioDireccion(nif, "0", pais));
    if (texto(campo).empty()) return false;
    n = -1;
    r = Directorio::Cargar(texto(campo), n, pais, e);
    if (r != 0) return false;
    tomaEntrada(campo, e, ndir, pais);
    return true;
}

std::string EligeAdministracion(QObject* campo, const std::string& codigoPostal)
{
    const std::string tecleado = texto(campo);
    if (caracteres(recorta(tecleado)) < 5) {
        const std::string provincia = codigoPostal.substr(0, 2);
        std::string sql = "SELECT cod AS [Código], des AS [Descripción] FROM ADMON WHERE ";
        db::Params p;
        if (codigoPostal.empty()) sql += "len(cod) = 5";
        else if (provincia == "30") sql += "len(cod) = 5 AND cod LIKE '30%' OR cod = '51600'";
        else if (provincia == "33") sql += "len(cod) = 5 AND cod LIKE '33%' OR cod = '52600' OR cod = '52012'";
        else if (provincia == "11") sql += "len(cod) = 5 AND cod LIKE '11%' OR cod = '53600'";
        else if (provincia == "36") sql += "len(cod) = 5 AND cod LIKE '36%' OR cod = '54600'";
        else if (provincia == "51") sql += "cod = '55600'";
        else if (provincia == "52") sql += "cod = '56600'";
        else {
            sql += "len(cod) = 5 AND cod LIKE ?";
            p.push_back(empiezaPor(provincia));
        }
        kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, CadenaConexionComun, 1, false, "",
                                           "Selección de Administraciones", "D,I");
        if (texto(campo).empty()) {
            ponTexto(campo, tecleado);
            return {};
        }
    }
    const std::string codigo = recorta(texto(campo));
    if (caracteres(codigo) == 5) {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, "SELECT des FROM ADMON WHERE cod = ?", 0, CadenaConexionComun, {codigo});
        if (rs.eof()) ponTexto(campo, {});
        else ponTag(campo, rs.text("des"));
        ModSQL::CierraRecordset(rs);
    }
    return {};
}

std::string EligeComunero(QObject* campo, long empresa, bool crear)
{
    ponTag(campo, {});
    const std::string base = "SELECT com_cod AS Codigo, " + ExpNombre("[Nombre]", "") +
                             ", com_nif AS Nif FROM Comuneros INNER JOIN DirKov ON Comuneros.com_nif = DirKov.Dir_Nif "
                             "AND Comuneros.com_NDir = DirKov.Dir_NDir WHERE Apli = 'C' AND com_emp = ? ";
    db::Params p{std::int64_t{empresa}};
    std::string sql;
    int orden = 0;
    const std::string t = recorta(texto(campo));
    if (t.empty() || t == "0") {
        sql = base;
    } else if (!EsNumerico(t) && caracteres(t) < 5) {
        sql = base + " AND " + ExpNombre("", "") + " LIKE ? ";
        p.push_back(empiezaPor(t));
        orden = 1;
    }
    if (!sql.empty()) {
        kovra::ModComKovUfeRen::AbreElegir(sql, p, campo, CadenaConexionEmpreKovra, orden, crear, "",
                                           "Selección de Comuneros", "D,I,I,");
        if (texto(campo).empty()) return {};
    }
    const std::string codigo = texto(campo);
    if (codigo.empty()) return {};
    const std::string c = recorta(codigo);
    if (!c.empty() && c.size() <= 9 && c.find_first_not_of("0123456789") == std::string::npos) {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, base + " AND com_cod = ?", 0, CadenaConexionEmpreKovra,
                              {std::int64_t{empresa}, std::int64_t{std::stoll(c)}});
        if (!rs.eof()) ponTag(campo, rs.text("Nombre"));
        ModSQL::CierraRecordset(rs);
    }
    return codigo;
}

} // namespace ComunKovUfe
