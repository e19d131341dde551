// Tax-key lists: the exact texts, their number per side and edition, and how
// a stored code selects an entry.
#include "core/data/ComunKovUfeClaves.h"
#include "core/data/Globales.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ComunKovUfe;

class Edicion {
public:
    explicit Edicion(const char* ano) : antes_(kovra::EjercicioActual) { kovra::EjercicioActual = ano; }
    ~Edicion() { kovra::EjercicioActual = antes_; }

private:
    std::string antes_;
};

std::string Codigos(const std::vector<std::string>& l, int n)
{
    std::string s;
    for (const auto& e : l) s += CodigoClave(e, n) + "|";
    return s;
}

struct CasoLista {
    const char* nombre;
    const char* edicion;
    std::vector<std::string> (*lista)();
    std::size_t cuantas;
    const char* codigos;
};

std::vector<std::string> OpEmitidas() { return ClavesOperacion(true); }
std::vector<std::string> OpRecibidas() { return ClavesOperacion(false); }
std::vector<std::string> SiiEmitidas() { return ClavesRegimenSii(true, false); }
std::vector<std::string> SiiRecibidas() { return ClavesRegimenSii(false, false); }
std::vector<std::string> SiiEmitidasCorta() { return ClavesRegimenSii(true, true); }
std::vector<std::string> SiiRecibidasCorta() { return ClavesRegimenSii(false, true); }
std::vector<std::string> FacEmitidas() { return TiposFacturaSii(true); }
std::vector<std::string> FacRecibidas() { return TiposFacturaSii(false); }
std::vector<std::string> SinProrrata() { return TiposDeducible(false); }
std::vector<std::string> ConProrrata() { return TiposDeducible(true); }
std::vector<std::string> Percepcion() { return ClavesPercepcion(false); }
std::vector<std::string> PercepcionSinClave() { return ClavesPercepcion(true); }
std::vector<std::string> Capital() { return ClavesCapital(); }

TEST(ClavesListas, CuantasYEnQueOrden)
{
    const CasoLista casos[] = {
        {"operación emitidas", "2021", OpEmitidas, 15, "  |A |B.|C |D |E |H |I |J |K |M |N |O |Q |R |"},
        {"operación recibidas", "2021", OpRecibidas, 15, "  |A |B.|C |D |F |H |I |J |K |L |P |Q |R |X |"},
        {"operación emitidas 2019", "2019", OpEmitidas, 16, "  |A |B.|C |D |E |F |H |I |J |K |M |N |O |Q |R |"},
        {"operación recibidas 2019", "2019", OpRecibidas, 16, "  |A |B.|C |D |F |G |H |I |J |K |L |P |Q |R |X |"},
        {"SII emitidas", "2021", SiiEmitidas, 15, "01|02|03|04|05|06|07|08|09|10|11|12|13|14|15|"},
        {"SII recibidas", "2021", SiiRecibidas, 11, "01|02|03|04|05|06|07|08|09|12|13|"},
        {"SII emitidas corta", "2021", SiiEmitidasCorta, 13, "01|02|04|05|06|08|09|10|11|12|13|14|15|"},
        {"SII recibidas corta", "2021", SiiRecibidasCorta, 9, "01|02|04|05|06|08|09|12|13|"},
        {"facturas emitidas", "2021", FacEmitidas, 9, "F1|F2|F3|F4|R1|R2|R3|R4|R5|"},
        {"facturas recibidas", "2021", FacRecibidas, 12, "F1|F2|F3|F4|F5|F6|R1|R2|R3|R4|R5|LC|"},
        {"deducible sin prorrata", "2021", SinProrrata, 5, "1 |2 |3 |4 |5 |"},
        {"deducible con prorrata", "2021", ConProrrata, 7, "1 |2 |3 |4 |5 |6 |7 |"},
        {"percepción", "2021", Percepcion, 15, "A.|E.|F.|L.|G.|K.|H.|U.|C.|I.|J.|X.|T.|V.|W.|"},
        {"percepción sin clave", "2021", PercepcionSinClave, 16, "A.|E.|F.|L.|G.|K.|H.|U.|C.|I.|J.|X.|T.|V.|W.|  |"},
        {"capital", "2021", Capital, 4, "A.|B.|D.|C.|"},
    };
    for (const auto& c : casos) {
        Edicion e(c.edicion);
        const auto l = c.lista();
        EXPECT_EQ(l.size(), c.cuantas) << c.nombre;
        EXPECT_EQ(Codigos(l, 2), c.codigos) << c.nombre;
    }
}

TEST(ClavesListas, TextosExactosConSusBlancos)
{
    Edicion e("2021");
    const auto emitidas = ClavesOperacion(true);
    const auto recibidas = ClavesOperacion(false);
    EXPECT_EQ(emitidas.front(), "  - Operación Normal");
    EXPECT_EQ(recibidas[5], "F - Adquisiciones agencias de viaje "); // trailing blank
    EXPECT_EQ(emitidas[8], "J -Tiques");
    EXPECT_EQ(emitidas[11], "N - Facturación prest. servicios Ag.Viajes");
    EXPECT_EQ(emitidas.back(), "R - Arrendamiento de inmuebles");
    EXPECT_EQ(ClavesPercepcion(true).back(), "  Sin Clave de Retención");
    const auto sii = ClavesRegimenSii(true, false);
    EXPECT_EQ(sii[11], "12 - Arrend. local de negocio no  sujetos a retención");
    EXPECT_EQ(sii[9], "10 - Cobros por cuenta de terceros de hon. profes. o de Der. Prop. indust. de autor u otros… ");
    EXPECT_EQ(ClavesRegimenSii(false, false)[7], "08 - (No 303)  IGIC o IPSI (Oper. sujetas a)");

    Edicion e19("2019");
    const auto r19 = ClavesOperacion(false);
    EXPECT_EQ(r19[5], "F - Adquisiciones agencias de viaje (No va al 303)");
    EXPECT_EQ(r19[6], "G - Régimen especial Grupo entidades Iva (No va al 303)");
    EXPECT_EQ(ClavesOperacion(true)[12], "N - Facturación prest. servicios Ag.Viajes (No va al 303)");
    EXPECT_EQ(r19[14], "R - Operaciones de arrendamiento de local de negocio");
}

TEST(ClavesListas, ClavesAdicionalesSegunLaAnterior)
{
    Edicion e("2021");
    struct Caso {
        const char* anterior;
        bool emitidas;
        const char* codigos; // nullptr: the combo is hidden
    } casos[] = {
        {"06", true, " |11|12|13|14|15|"},
        {"11", true, " |08|15|"},
        {"05", true, " |01|06|08|11|12|13|"},
        {"07", true, " |01|03|05|08|09|11|12|13|14|15|"},
        {"02", false, " |08|"},
        {"07", false, " |01|03|05|08|12|"},
        {"12", false, " |08|"},
    };
    for (const auto& c : casos) {
        const auto l = ClavesRegimenTipo(c.anterior, c.emitidas);
        ASSERT_TRUE(l) << c.anterior << (c.emitidas ? " emitidas" : " recibidas");
        EXPECT_EQ(Codigos(*l, 2), c.codigos) << c.anterior << (c.emitidas ? " emitidas" : " recibidas");
    }
    for (const char* k : {"01", "03", "04", "08", "09", "10", "14", "15", "", " "})
        EXPECT_FALSE(ClavesRegimenTipo(k, true)) << "emitidas " << k;
    for (const char* k : {"01", "03", "04", "08", "09", "13", ""})
        EXPECT_FALSE(ClavesRegimenTipo(k, false)) << "recibidas " << k;
    // 08 reads differently on the received side depending on the key before it.
    EXPECT_EQ(ClavesRegimenTipo("02", false)->at(1), "08 - (No 303) IGIC / IPSI. (Oper. Sujetas a)");
    EXPECT_EQ(ClavesRegimenTipo("12", false)->at(1), "08 - (No 303)  IGIC o IPSI (Oper. sujetas a)");
    EXPECT_EQ(ClavesRegimenTipo("05", true)->at(1), "01 - Op régimen general");

    Edicion e19("2019");
    EXPECT_EQ(Codigos(*ClavesRegimenTipo("07", true), 2), " |01|03|05|09|11|12|13|14|15|");
    EXPECT_EQ(Codigos(*ClavesRegimenTipo("07", false), 2), " |01|03|05|12|");
}

TEST(ClavesListas, ElCodigoGuardadoSeleccionaLaPrimeraEntrada)
{
    Edicion e("2021");
    const auto percepcion = ClavesPercepcion(false);
    EXPECT_EQ(percepcion[BuscaClave(percepcion, "U")], "U.-Arrendamientos Inmuebles Urbanos");
    EXPECT_EQ(BuscaClave(percepcion, "u"), BuscaClave(percepcion, "U")); // without regard to case
    EXPECT_EQ(BuscaClave(percepcion, "Z"), -1);
    EXPECT_EQ(BuscaClave(ClavesOperacion(true), " "), 0); // the blank key is the normal operation
    const auto sii = ClavesRegimenSii(false, false);
    EXPECT_EQ(sii[BuscaClave(sii, "12", 2)], "12 - Arrend. de local de negocio");
    EXPECT_EQ(BuscaClave(sii, "10", 2), -1);
    // Two entries that begin with the same code: the first one is chosen.
    const std::vector<std::string> dos = {"08 - uno", "08 - dos"};
    EXPECT_EQ(BuscaClave(dos, "08", 2), 0);
}

} // namespace
