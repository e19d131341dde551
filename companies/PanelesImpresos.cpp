#include "companies/PanelesImpresos.h"

#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "platform/db/ConnectionString.h"

#include <algorithm>
#include <cctype>

namespace kovra::companies {
namespace {

std::string mayusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

int anoEdicion()
{
    try {
        return std::stoi(EjercicioActual);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

const DatosPeriodico& Datos(Periodico f)
{
    static const std::array<DatosPeriodico, 5> d = {{
        {"emp_m300", nullptr, "PicPer", "cmdPeriodicidad", {"txt1T", "txt2T", "txt3T", "txt4T"}},
        {"emp_m349", nullptr, "PicPer349", "cmdPer349", {"txt3491T", "txt3492T", "txt3493T", "txt3494T"}},
        {"emp_m110", "emp_m190", "PicPer111", "cmdPer111", {"txt1111T", "txt1112T", "txt1113T", "txt1114T"}},
        {"emp_m115", "emp_m180", "PicPer115", "cmdPer115", {"txt1151T", "txt1152T", "txt1153T", "txt1154T"}},
        {"emp_m123", "emp_m193", "PicPer123", "cmdPer123", {"txt1231T", "txt1232T", "txt1233T", "txt1234T"}},
    }};
    return d[std::size_t(f)];
}

bool PanelesImpresos::botonHabilitado(Periodico f) const { return f_.empresa.marca(Datos(f).columna); }

void PanelesImpresos::MarcaModelo(Periodico f)
{
    const DatosPeriodico& d = Datos(f);
    const bool marcado = f_.empresa.marca(d.columna);
    visibles_[std::size_t(f)] = marcado;
    if (!marcado) return;
    if (d.resumen) f_.empresa.ponMarca(d.resumen, true);
    for (int q = 1; q <= 4; ++q) {
        std::string& p = f_.ejercicio.periodo(int(f), q);
        if (recorta(p).empty()) p = "T";
    }
    if (f == Periodico::M303) {
        f_.empresa.ponMarca("emp_m390", true);
        f_.empresa.ponMarca("emp_ex390", false);
        f_.habilita("emp_ex390", false);
    }
}

void PanelesImpresos::MarcaResumen(const std::string& columna)
{
    for (Periodico f : {Periodico::M111, Periodico::M115, Periodico::M123}) {
        const DatosPeriodico& d = Datos(f);
        if (mayusculas(columna) == mayusculas(d.resumen) && f_.empresa.marca(d.columna)) f_.empresa.ponMarca(d.resumen, true);
    }
}

void PanelesImpresos::CambiaTrimestre(Periodico f, int trimestre, const std::string& texto)
{
    f_.ejercicio.periodo(int(f), trimestre) = texto;
    f_.cambios[std::size_t(int(f) * 4 + trimestre - 1)] = true;
    if (f == Periodico::M303) f_.HabilitaLibRegAeat();
}

void PanelesImpresos::SaleDeCampo(Periodico f, int trimestre, const std::string& destino)
{
    const DatosPeriodico& d = Datos(f);
    const std::string nombre = mayusculas(destino);
    bool dentro = nombre == mayusculas(d.panel) || nombre == mayusculas(d.boton);
    for (const char* c : d.campos) dentro = dentro || nombre == mayusculas(c);
    if (!dentro) visibles_[std::size_t(f)] = false;
    if (trimestre < 1 || trimestre > 4) return;
    bool& cambiado = f_.cambios[std::size_t(int(f) * 4 + trimestre - 1)];
    if (cambiado) {
        const std::string texto = f_.ejercicio.periodo(int(f), trimestre);
        for (int q = trimestre + 1; q <= 4; ++q) f_.ejercicio.periodo(int(f), q) = texto;
    }
    cambiado = false;
}

std::string PanelesImpresos::PulsaBoton(Periodico f)
{
    // The panels that share the button's place on the page close first.
    auto cierra = [this](std::initializer_list<Periodico> l) {
        for (Periodico p : l) visibles_[std::size_t(p)] = false;
    };
    switch (f) {
    case Periodico::M303: cierra({Periodico::M349, Periodico::M111}); break;
    case Periodico::M349: cierra({Periodico::M303, Periodico::M111}); break;
    default: cierra({Periodico::M303, Periodico::M349}); break;
    }
    bool& v = visibles_[std::size_t(f)];
    v = !v;
    return v ? Datos(f).campos[0] : "";
}

bool PanelesImpresos::Hay303Final(std::int32_t empresa, int ejercicio)
{
    if (!ModSQL::ExisteBaseDatos(db::kModelos, CadenaConexionEmpreKovra)) return false;
    if (!ModSQL::ExisteTabla("Mod303", "emp, apli, ano, mensu, per", CadenaConexionModelos)) return false;
    return ModSQL::ExistenDatos("SELECT emp FROM Mod303 WHERE emp = ? AND apli = 'C' AND ano = ? AND "
                                "((mensu = 'T' AND per = 4) OR (mensu = 'M' AND per = 12))",
                                CadenaConexionModelos, {db::Value{std::int64_t{empresa}}, db::Value{std::int64_t{ejercicio}}});
}

void PanelesImpresos::MarcaModelo390(const std::string& columna)
{
    // Both boxes test the company being edited (the window's code), not
    // whichever company happens to be open in the process.
    if (Hay303Final(f_.empresa.codigo, anoEdicion())) f_.empresa.ponMarca(columna, !f_.empresa.marca(columna));
    if (mayusculas(columna) == "EMP_M390") f_.Habilita390();
}

std::string PanelesImpresos::MarcaModelo130(bool desde130, bool paginaImpresos, const std::string& nif)
{
    f_.AjustaModelos130y200(desde130, false);
    f_.TrimestresMod130();
    if (paginaImpresos && f_.empresa.marca("emp_m130") && ModComKovUfeRen::EsNifEntidad(nif))
        return "Recuerde especificar la obligacion de presentar el 130 en cada comunero";
    return {};
}

void PanelesImpresos::MarcaSii()
{
    f_.HabilitaSii();
    f_.HabilitaLibRegAeat();
    const int ano = anoEdicion();
    if (f_.ejercicio.empSii) {
        if (f_.ejercicio.altaSii.year <= 1900) f_.ejercicio.altaSii = db::Date::ymd(ano, 1, 1);
        if (f_.ejercicio.bajaSii.year <= 1900) f_.ejercicio.bajaSii = db::Date::ymd(ano, 12, 31);
    } else {
        for (const char* c : {"Emp_EmitTerc", "Emp_GGEE", "Emp_Gas"}) f_.empresa.ponMarca(c, false);
        f_.empresa.pon("Emp_nifsucedida", std::string());
    }
}

} // namespace kovra::companies
