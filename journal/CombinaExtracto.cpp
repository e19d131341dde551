#include "journal/CombinaExtracto.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "journal/NombresSeguros.h"
#include "platform/db/RowSet.h"
#include "platform/os/IniFile.h"
#include "platform/os/Interaction.h"
#include "platform/os/Number.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "reports/output/CombinacionOdt.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace kovra::journal {

namespace {

std::optional<fs::path> ficheroPuesto;
constexpr const char* kSeccion = "CombinaE";
constexpr int kLineasCarta = 12;

// The first n characters (not bytes) of a UTF-8 text.
std::string primeros(const std::string& s, std::size_t n)
{
    std::size_t i = 0, cuenta = 0;
    char32_t cp;
    while (cuenta < n && i < s.size()) {
        if (!os::nextCodePoint(s, i, cp)) ++i;
        ++cuenta;
    }
    return s.substr(0, i);
}

// Parts joined by `sep`; empty when any part is null, as a concatenation in
// the database would give.
std::string une(const db::RowSet& rs, std::initializer_list<std::pair<const char*, const char*>> partes)
{
    std::string s;
    for (const auto& [campo, antes] : partes) {
        if (rs.isNull(campo)) return {};
        s += antes;
        s += rs.text(campo);
    }
    return s;
}

} // namespace

fs::path FicheroAjustesUsuario()
{
    if (ficheroPuesto) return *ficheroPuesto;
    return os::userSettingsFolder() / "Rizovuvovizu.ini";
}

void setFicheroAjustesUsuario(std::optional<fs::path> fichero) { ficheroPuesto = std::move(fichero); }

AjustesCombinacion LeeAjustesCombinacion()
{
    const fs::path f = FicheroAjustesUsuario();
    AjustesCombinacion a;
    a.plantilla = os::readIni(f, kSeccion, "Docu");
    a.marca = os::readIni(f, kSeccion, "Marca");
    a.destino = os::readIni(f, kSeccion, "Destino");
    if (a.destino.empty()) a.destino = "C:\\";
    return a;
}

void GuardaAjustesCombinacion(const AjustesCombinacion& a)
{
    const fs::path f = FicheroAjustesUsuario();
    std::error_code ec;
    fs::create_directories(f.parent_path(), ec);
    os::writeIni(f, kSeccion, "Docu", a.plantilla);
    os::writeIni(f, kSeccion, "Marca", a.marca);
    os::writeIni(f, kSeccion, "Destino", a.destino);
}

const std::vector<std::string>& CamposCombinacion()
{
    static const std::vector<std::string> campos = [] {
        std::vector<std::string> c{"Nif", "Cuenta", "Nombre", "RazonS", "Dir", "CPos", "Pob", "Prov", "Marca"};
        for (int i = 1; i <= kLineasCarta; ++i) {
            c.push_back("Fec" + std::to_string(i));
            c.push_back("Imp" + std::to_string(i));
            c.push_back("Fac" + std::to_string(i));
        }
        c.push_back("Total");
        return c;
    }();
    return campos;
}

std::optional<FilaCombinacion> GeneraFilaCombinacion(const std::string& cuenta, const std::string& marca)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(
        rs,
        "SELECT m.may_nif, d.dia_fecha, d.dia_debe, d.dia_haber, d.dia_descr, k.dir_ape1, k.dir_ape2, k.dir_nom, "
        "k.dir_raz, k.dir_sig, k.dir_dom, k.dir_num, k.dir_pis, k.dir_cpo, k.dir_pob, k.dir_pro, k.dir_email "
        "FROM diario d INNER JOIN mayor m ON m.may_cuenta = d.dia_cuent "
        "INNER JOIN EmpreKovra.DirKov k ON k.dir_nif = m.may_nif AND k.dir_ndir = m.ndir "
        "WHERE d.dia_cuent = ? AND d.ejer = ? AND d.dia_marca = ? ORDER BY d.dia_fecha, d.dia_asien, d.dia_lin",
        0, CadenaConexionEmpresa, {cuenta, std::stoll(EjercicioActual), marca});
    if (rs.eof()) return std::nullopt;

    const auto& campos = CamposCombinacion();
    FilaCombinacion fila;
    fila.valores.assign(campos.size(), std::string());
    const std::string nombre = une(rs, {{"dir_ape1", ""}, {"dir_ape2", " "}, {"dir_nom", " "}});
    fila.valores[0] = rs.text("may_nif");
    fila.valores[1] = cuenta;
    fila.valores[2] = primeros(nombre, 50);
    fila.valores[3] = primeros(rs.text("dir_raz"), 50);
    fila.valores[4] =
        primeros(une(rs, {{"dir_sig", ""}, {"dir_dom", " "}, {"dir_num", " "}, {"dir_pis", ", "}}), 50);
    fila.valores[5] = rs.text("dir_cpo");
    fila.valores[6] = rs.text("dir_pob");
    fila.valores[7] = rs.text("dir_pro");
    fila.valores[8] = "0";
    const std::string email = os::trimmed(rs.text("dir_email"));
    fila.nombreResultado = email.empty() ? nombre : email;

    double total = 0;
    for (int n = 0; !rs.eof(); rs.moveNext(), ++n) {
        const double importe = os::roundHalfAway(rs.number("dia_debe") - rs.number("dia_haber"), 2);
        total += importe;
        if (n < kLineasCarta) {
            const std::size_t p = 9 + static_cast<std::size_t>(n) * 3;
            fila.valores[p] = os::spanishMonthName(rs.date("dia_fecha").month);
            fila.valores[p + 1] = os::formatNumberPicture(importe, "#,##0.00");
            fila.valores[p + 2] = rs.text("dia_descr");
        }
    }
    fila.valores.back() = os::formatNumberPicture(os::roundHalfAway(total, 2), "#,##0.00");
    return fila;
}

bool ValidaCombinacion(AjustesCombinacion& a, CampoCombinacion campo, PreguntasCombinacion& preguntas)
{
    switch (campo) {
    case CampoCombinacion::Plantilla:
        if (!os::trimmed(a.plantilla).empty()) return true;
        os::interaction().message("Debe seleccionar una plantilla para hacer la combinación.", 64, "");
        a.plantilla = preguntas.EligePlantilla();
        return false;
    case CampoCombinacion::Marca:
        if (!os::trimmed(a.marca).empty()) return true;
        os::interaction().message("Debe poner la marca de los apuntes que quiere combinar.", 16, "");
        return false;
    case CampoCombinacion::Destino: {
        if (os::trimmed(a.destino).empty()) {
            a.destino = preguntas.EligeCarpeta("Directorio resultados:");
            return true;
        }
        std::error_code ec;
        if (fs::is_directory(os::resolvePath(a.destino), ec)) return true;
        os::interaction().message("La ruta especificada no existe.", 64, "");
        a.destino = "C:\\";
        return false;
    }
    }
    return false;
}

std::string NombreDocumentoCombinado(const std::string& nombre)
{
    const std::string s = ComponenteSeguro(nombre);
    return (s.empty() ? std::string("fusion") : s) + ".odt";
}

ResultadoCombinacion EjecutaCombinacion(const std::string& cuenta, AjustesCombinacion& a,
                                        PreguntasCombinacion& preguntas, fs::path* documento)
{
    for (auto c : {CampoCombinacion::Plantilla, CampoCombinacion::Marca, CampoCombinacion::Destino})
        if (!ValidaCombinacion(a, c, preguntas)) return ResultadoCombinacion::Invalida;
    GuardaAjustesCombinacion(a);

    os::progress().report(true, "Creando Conexión y Abriendo el procesador de textos", false);
    struct Cierra {
        ~Cierra() { os::progress().report(false, "", true); }
    } cierra;

    const auto fila = GeneraFilaCombinacion(cuenta, a.marca);
    if (!fila) {
        os::interaction().message("No se ha podido completar la combinación.", 64, "");
        return ResultadoCombinacion::SinLineas;
    }
    const fs::path plantilla = os::resolvePath(a.plantilla);
    const fs::path carpeta = os::trimmed(a.destino).empty() ? plantilla.parent_path() : os::resolvePath(a.destino);
    const fs::path salida = carpeta / NombreDocumentoCombinado(fila->nombreResultado);
    try {
        CombinacionOdt::Combina(plantilla, CamposCombinacion(), {fila->valores}, salida);
    } catch (const CombinacionOdt::ErrorCombinacion& e) {
        os::interaction().message(e.what(), 64, "");
        return ResultadoCombinacion::Error;
    }
    if (documento) *documento = salida;
    return ResultadoCombinacion::Hecha;
}

} // namespace kovra::journal
