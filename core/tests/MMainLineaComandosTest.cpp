// The launcher's command line as the start-up reads it: fields, batch
// keywords and the fields of an interactive run.
#include "core/shell/MMain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace kovra::MMain;

namespace {

enum class Lote { Ninguno, Fenbor, CalculoArt110, RentaInmobiliario, RentaLibros };

struct Caso {
    const char* nombre;
    const char* linea;
    std::size_t campos;
    Lote lote;
    // Nothing: the interactive start-up stops on this line (or has nothing
    // to read: fewer than two fields).
    std::optional<CamposInicio> inicio;
};

CamposInicio chooser(const char* usuario, const char* nombre)
{
    CamposInicio c;
    c.codUsuario = usuario;
    c.nomUsuario = nombre;
    return c;
}

CamposInicio empresa(long codigo, bool crear, const char* nif, int dir, bool desde)
{
    CamposInicio c;
    c.codUsuario = "002";
    c.nomUsuario = "Ana";
    c.codEmpresa = codigo;
    c.sinEmpresaInicial = false;
    c.crearEmpresa = crear;
    c.nifNuevaEmpresa = nif;
    c.direccionNuevaEmpresa = dir;
    c.desdeFacturacion = desde;
    return c;
}

CamposInicio empresaDe(const char* usuario, const char* nombre, long codigo, const char* nif)
{
    CamposInicio c = empresa(codigo, false, nif, 0, false);
    c.codUsuario = usuario;
    c.nomUsuario = nombre;
    return c;
}

Lote lote(const ModosLote& m)
{
    if (m.fenbor) return Lote::Fenbor;
    if (m.calculoArt110) return Lote::CalculoArt110;
    if (m.rentaInmobiliario) return Lote::RentaInmobiliario;
    if (m.rentaLibros) return Lote::RentaLibros;
    return Lote::Ninguno;
}

const Caso kCasos[] = {
    {"vacia", "", 0, Lote::Ninguno, std::nullopt},
    {"solo_blancos", "   ", 0, Lote::Ninguno, std::nullopt},
    {"un_campo", "001", 1, Lote::Ninguno, std::nullopt},
    // Missing trailing fields take their defaults: no company (the chooser),
    // not created, no NIF, address 0.
    {"dos_campos", "001;Administrador", 2, Lote::Ninguno, chooser("001", "Administrador")},
    {"selector", "001;Administrador;0", 3, Lote::Ninguno, chooser("001", "Administrador")},
    {"selector_negativo", "002;Ana;-4", 3, Lote::Ninguno, chooser("002", "Ana")},
    {"campos_vacios", ";;0", 3, Lote::Ninguno, chooser("", "")},
    {"empresa_sin_seis_campos", "002;Ana;5", 3, Lote::Ninguno, empresa(5, false, "", 0, false)},
    {"empresa_con_cinco_campos", "002;Ana;5;SI;B12345674", 5, Lote::Ninguno, empresa(5, true, "B12345674", 0, false)},
    {"empresa_no_numerica", "002;Ana;cinco", 3, Lote::Ninguno, std::nullopt},
    {"empresa_vacia", "002;Ana;", 3, Lote::Ninguno, std::nullopt},
    {"empresa", "002;Ana;5;NO;;0", 6, Lote::Ninguno, empresa(5, false, "", 0, false)},
    {"empresa_blancos", "002;Ana; 5 ;NO;; 3 ", 6, Lote::Ninguno, empresa(5, false, "", 3, false)},
    {"crear", "002;Ana;7;SI;B12345674;2", 6, Lote::Ninguno, empresa(7, true, "B12345674", 2, false)},
    {"crear_minusculas", "002;Ana;7;si;B12345674;2", 6, Lote::Ninguno, empresa(7, false, "B12345674", 2, false)},
    {"direccion_no_numerica", "002;Ana;7;SI;B12345674;x", 6, Lote::Ninguno, std::nullopt},
    {"direccion_mayor_que_255", "002;Ana;7;SI;B12345674;256", 6, Lote::Ninguno, std::nullopt},
    {"desde_facturacion", "002;Ana;5;NO;;0;F", 7, Lote::Ninguno, empresa(5, false, "", 0, true)},
    {"desde_facturacion_minuscula", "002;Ana;5;NO;;0;f", 7, Lote::Ninguno, empresa(5, false, "", 0, false)},
    {"facturacion_sin_empresa", "002;Ana;0;NO;;0;F", 7, Lote::Ninguno, chooser("002", "Ana")},
    {"fenbor", "FENBOR;V;5;C:\\tmp\\v.xlsx", 4, Lote::Fenbor, std::nullopt},
    {"fenbor_minusculas", "fenbor;v;5;C:\\tmp\\v.xlsx", 4, Lote::Fenbor, std::nullopt},
    // Five fields are no batch run: an interactive line naming company 5.
    {"fenbor_cinco_campos", "FENBOR;V;5;C:\\tmp\\v.xlsx;x", 5, Lote::Ninguno, empresaDe("FENBOR", "V", 5, "x")},
    {"fenbor_tres_campos", "FENBOR;V;0", 3, Lote::Ninguno, chooser("FENBOR", "V")},
    {"calculo", ";;;;;;;;calculoart110;S;1;99", 12, Lote::CalculoArt110, std::nullopt},
    {"renta_inmobiliario", "003;Luis;12;;B1;;;;RentaInmobiliario", 9, Lote::RentaInmobiliario, std::nullopt},
    {"renta_libros", ";;12;;;;;;RENTALIBROS;G", 10, Lote::RentaLibros, std::nullopt},
    {"renta_libros_minusculas", ";;12;;;;;;rentalibros;g", 10, Lote::RentaLibros, std::nullopt},
    {"ocho_campos_con_clave", ";;0;;;;;RENTALIBROS", 8, Lote::Ninguno, chooser("", "")},
    {"nueve_campos_sin_clave", "004;Eva;0;;;;;;", 9, Lote::Ninguno, chooser("004", "Eva")},
    {"clave_desconocida", "004;Eva;0;;;;;;OTRA", 9, Lote::Ninguno, chooser("004", "Eva")},
};

class LineaComandos : public ::testing::TestWithParam<Caso> {};

} // namespace

TEST_P(LineaComandos, FieldsKeywordsAndStartFields)
{
    const Caso& c = GetParam();
    const std::vector<std::string> campos = SeparaLineaComandos(c.linea);
    ASSERT_EQ(campos.size(), c.campos);
    EXPECT_EQ(lote(ModosDeLinea(campos)), c.lote);
    if (c.lote != Lote::Ninguno || campos.size() < 2) return;

    if (!c.inicio) {
        EXPECT_THROW(LeeCamposInicio(campos), ErrorLineaComandos);
        return;
    }
    const CamposInicio r = LeeCamposInicio(campos);
    const CamposInicio& e = *c.inicio;
    EXPECT_EQ(r.codUsuario, e.codUsuario);
    EXPECT_EQ(r.nomUsuario, e.nomUsuario);
    EXPECT_EQ(r.codEmpresa, e.codEmpresa);
    EXPECT_EQ(r.sinEmpresaInicial, e.sinEmpresaInicial);
    EXPECT_EQ(r.crearEmpresa, e.crearEmpresa);
    EXPECT_EQ(r.nifNuevaEmpresa, e.nifNuevaEmpresa);
    EXPECT_EQ(r.direccionNuevaEmpresa, e.direccionNuevaEmpresa);
    EXPECT_EQ(r.desdeFacturacion, e.desdeFacturacion);
}

INSTANTIATE_TEST_SUITE_P(MMain, LineaComandos, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

TEST(MMainLineaComandos, EmptyFieldsAreKept)
{
    EXPECT_EQ(SeparaLineaComandos("a;;b;"), (std::vector<std::string>{"a", "", "b", ""}));
    EXPECT_EQ(SeparaLineaComandos(";"), (std::vector<std::string>{"", ""}));
}
