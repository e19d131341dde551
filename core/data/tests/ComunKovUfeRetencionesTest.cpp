// Withholding key proposals and the warnings around the change of rates on
// 12 July 2015.
#include "core/data/ComunKovUfeRetenciones.h"

#include <gtest/gtest.h>

namespace {

using namespace ComunKovUfe;
using kovra::db::Date;

const std::string kSigue = ".\r\n¿Desea continuar?";

struct CasoPropuesta {
    const char* nombre;
    Date apunte;
    Date expedicion;
    double tipo;
    const char* cuenta;
    const char* regimen;
    bool escribeClave;
    const char* clave;
    bool escribeSubclave;
    const char* subclave;
};

TEST(RetencionLinea, PropuestaDeClaveYSubclave)
{
    const Date julio1 = Date::ymd(2015, 7, 1), julio15 = Date::ymd(2015, 7, 15), julio20 = Date::ymd(2015, 7, 20);
    const Date exp15 = Date::ymd(2015, 3, 1), exp16 = Date::ymd(2016, 2, 1);
    const CasoPropuesta casos[] = {
        {"15 antes con clave 12", julio1, exp15, 15, "62300001", "12 - Arrend. de local de negocio", true, "U", false, ""},
        {"15 antes sin clave 12", julio1, exp15, 15, "62300001", "01 - Op. régimen general", true, "G", true, "04"},
        {"15 después", julio15, exp15, 15, "62300001", "", true, "G", true, "01"},
        {"19 después expedida 2015", julio20, exp15, 19, "62300001", "", false, "", false, ""},
        {"19 después expedida 2016", julio20, exp16, 19, "62300001", "", true, "U", false, ""},
        {"18,5 ninguna", julio20, exp16, 18.5, "62300001", "", true, "", false, ""},
        {"19,49 ninguna", julio20, exp16, 19.49, "62300001", "", true, "", false, ""},
        {"2 en 640", julio20, exp16, 2, "64000001", "", true, "A", false, ""},
        {"1 en 649", julio1, exp15, 1, "64900001", "", true, "A", false, ""},
        {"2 en otra", julio20, exp16, 2, "60000001", "", true, "H", false, ""},
        {"7 después", julio20, exp16, 7, "62300001", "", true, "G", true, "03"},
        {"9 antes", julio1, exp15, 9, "62300001", "", true, "G", true, "03"},
        {"10 antes", julio1, exp15, 10, "62300001", "", true, "U", false, ""},
        {"18 antes expedida 2016", julio1, exp16, 18, "62300001", "", true, "G", true, "01"},
        {"18 antes expedida 2015", julio1, exp15, 18, "62300001", "", true, "U", false, ""},
        {"21 antes", julio1, exp15, 21, "62300001", "", true, "G", false, ""},
        {"19,5 después expedida 2015", julio20, exp15, 19.5, "62300001", "", true, "U", false, ""},
        // A rate computed with a binary remainder is still the listed rate.
        {"18,9999999 es 19", julio20, exp16, 18.9999999, "62300001", "", true, "U", false, ""},
    };
    for (const auto& c : casos) {
        const auto p = PropuestaRetencionLinea(c.apunte, c.expedicion, c.tipo, c.cuenta, c.regimen);
        EXPECT_EQ(p.escribeClave, c.escribeClave) << c.nombre;
        EXPECT_EQ(p.clave, c.clave) << c.nombre;
        EXPECT_EQ(p.escribeSubclave, c.escribeSubclave) << c.nombre;
        EXPECT_EQ(p.subclave, c.subclave) << c.nombre;
    }
}

struct CasoAviso {
    const char* nombre;
    Date apunte;
    Date expedicion;
    double tipo;
    const char* clave;
    const char* subclave;
    std::string aviso;
};

TEST(RetencionLinea, AvisosDeCompras)
{
    const Date julio15 = Date::ymd(2015, 7, 15), julio11 = Date::ymd(2015, 7, 11), julio12 = Date::ymd(2015, 7, 12);
    const CasoAviso casos[] = {
        {"G 04 después: sin prefijo", julio15, julio15, 15, "G", "04",
         "La SubClave de Retención 04 de la Clave G, no está vigente a partir del 12 de Julio del 2015" + kSigue},
        {"21 después", julio15, julio15, 21, "G", "01",
         "El tipo de retención 21% No está vigente a partir del 12 de Julio del 2015" + kSigue},
        {"21 el mismo día 12", julio12, julio12, 21, "G", "01",
         "El tipo de retención 21% No está vigente a partir del 12 de Julio del 2015" + kSigue},
        {"21 el día 11, expedida 2015", julio11, julio11, 21, "G", "01",
         "El tipo de retención 21% No está vigente en el año 2015" + kSigue},
        {"19 en 2015 después", julio15, julio15, 19, "G", "01",
         "El tipo de retención 19% No está vigente en el año 2015 a partir del 12 de Julio" + kSigue},
        {"19 en 2016", Date::ymd(2016, 1, 10), Date::ymd(2016, 1, 10), 19, "G", "01", ""},
        {"20 con clave G", julio15, julio15, 20, "G", "01",
         "El tipo de retención 20% no está vigente a partir del 12 de Julio del 2015 para la Clave G" + kSigue},
        {"20 con clave A", julio15, julio15, 20, "A", "", ""},
        {"10 con clave U", julio15, julio15, 10, "U", "",
         "El tipo de retención 10% no está vigente a partir del 12 de Julio del 2015 para la Clave U" + kSigue},
        {"9,75 en 2016", Date::ymd(2016, 3, 1), Date::ymd(2016, 3, 1), 9.75, "U", "",
         "El tipo de retención 9,75% No está vigente en el año 2016" + kSigue},
        {"19,5 antes, expedida 2015", julio11, julio11, 19.5, "U", "",
         "El tipo de retención 19,5% No está vigente en el año 2015 antes del 12 de Julio" + kSigue},
        {"20 antes, expedida 2016", julio11, Date::ymd(2016, 1, 1), 20, "U", "",
         "El tipo de retención 20% No está vigente en el año 2016" + kSigue},
        {"15 después, G 01", julio15, julio15, 15, "G", "01", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CompruebaTipoRetencionClave(c.apunte, c.expedicion, c.tipo, c.clave, c.subclave), c.aviso) << c.nombre;
}

TEST(RetencionLinea, AvisosDeVentas)
{
    const CasoAviso casos[] = {
        {"21 en 2021", Date::ymd(2021, 5, 3), Date::ymd(2021, 5, 3), 21, "", "",
         "El tipo de retención 21% No está vigente en el año 2021" + kSigue},
        {"10,5 antes del cambio", Date::ymd(2015, 1, 3), Date::ymd(2015, 1, 3), 10.5, "", "",
         "El tipo de retención 10,5% No está vigente en el año 2015" + kSigue},
        {"19 en 2015 después", Date::ymd(2015, 8, 1), Date::ymd(2015, 8, 1), 19, "", "",
         "El tipo de retención 19% No está vigente a partir del 12 de Julio del 2015" + kSigue},
        {"9 después", Date::ymd(2017, 8, 1), Date::ymd(2017, 8, 1), 9, "", "",
         "El tipo de retención 9% No está vigente a partir del 12 de Julio del 2015" + kSigue},
        {"19,5 en 2018", Date::ymd(2018, 8, 1), Date::ymd(2018, 8, 1), 19.5, "", "",
         "El tipo de retención 19,5% No está vigente en el año 2018" + kSigue},
        {"7 antes, expedida 2015", Date::ymd(2015, 7, 11), Date::ymd(2015, 6, 1), 7, "", "",
         "El tipo de retención 7% No está vigente en el año 2015 antes del 12 de Julio" + kSigue},
        {"15 en 2021", Date::ymd(2021, 8, 1), Date::ymd(2021, 8, 1), 15, "", "", ""},
        {"19 en 2021", Date::ymd(2021, 8, 1), Date::ymd(2021, 8, 1), 19, "", "", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(CompruebaTipoRetencion(c.apunte, c.expedicion, c.tipo), c.aviso) << c.nombre;
}

TEST(RetencionLinea, DiscrepanciaEntreClaves)
{
    const std::string aviso = "Discrepancia entre Clave de Operación y Clave de Retención\r\n¿Desea continuar?";
    struct {
        const char* operacion;
        const char* retencion;
        bool avisa;
    } casos[] = {{"R", "U", false}, {"R", "G", true}, {"8", "A", true}, {"8", "U", false},
                 {"X", "H", false}, {"X", "G", true}, {"A", "G", false}, {"A", "", false}};
    for (const auto& c : casos)
        EXPECT_EQ(AvisoDiscrepanciaClaves(c.operacion, c.retencion), c.avisa ? aviso : "")
            << c.operacion << "/" << c.retencion;
}

} // namespace
