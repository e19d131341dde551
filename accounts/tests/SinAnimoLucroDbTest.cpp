// The conversion to the non-profit chart: the new codes (precedence of the
// longest origin code, renumbering of collisions, a renumbering that would
// leave its account refused), the mapping seeded from both charts, and the
// conversion of an origin company's subaccounts and due dates in one
// transaction, every account column converted and the journal untouched.
#include "accounts/SinAnimoLucro.h"
#include "accounts/tests/Entorno.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using namespace kovra::subcuentas;

namespace {

std::vector<std::string> nuevas(const std::vector<CodigoNuevo>& v)
{
    std::vector<std::string> r;
    for (const auto& c : v) r.push_back(c.nueva);
    return r;
}

TEST(SinAnimoLucroCodigos, LongestOriginCodeWinsAndCollisionsAreRenumbered)
{
    const std::vector<CodigoNuevo> subs = {{"57000001", "CAJA", {}},       {"62300001", "SERVICIOS", {}},
                                           {"62900001", "OTROS", {}},     {"62300002", "MAS SERVICIOS", {}},
                                           {"70000001", "VENTAS", {}}};
    const std::vector<Asignacion> mapa = {{"570", "571"},   {"57000", "57200"}, {"62300", "62900"},
                                          {"62900", "62900"}, {"70000", "72000"}};
    // Simple: only five-character origin codes count.
    EXPECT_EQ(nuevas(NuevosCodigos(subs, mapa, true)),
              (std::vector<std::string>{"57200001", "62900003", "62900001", "62900002", "72000001"}));
    // 62300001 would become 62900001, which 62900001 keeps: it gets the greatest under 62900 plus one.
    // Advanced: 570 (padded 57000) also matches, the longer 57000 still wins.
    EXPECT_EQ(NuevosCodigos(subs, mapa, false)[0].nueva, "57200001");
    // Without the five-character row the shorter one applies in advanced mode.
    EXPECT_EQ(NuevosCodigos({{"57000009", "", {}}}, {{"570", "571"}}, false)[0].nueva, "57100009");
    // A subaccount without assignment keeps its code.
    EXPECT_EQ(NuevosCodigos({{"10000001", "", {}}}, mapa, true)[0].nueva, "10000001");
    EXPECT_THROW(NuevosCodigos({{"62300999", "", {}}, {"62900999", "", {}}}, {{"62300", "62900"}}, true), ErrorRenumeracion);
}

class SinAnimoLucro : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        cuentas::registerSchema(registro);
        core::registerRutinasComunesSchema(registro);
        tablas::declaraMaestras(registro);
        origen = db::connectionFor(inst->empresa(), db::companyDatabase(2));
        for (const std::string* c : {&inst->empresa(), static_cast<const std::string*>(&origen)}) db::upgradeDatabase(*c, registro);
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 1, 8), ('C', 2, 8), ('C', 3, 10)");
        // The origin's general chart and books.
        for (const auto& [cta, nom] : {std::pair{"43000", "Clientes"}, {"57000", "Caja"}, {"62300", "Servicios profesionales"},
                                       {"62900", "Otros servicios"}, {"24000", "Participaciones"}})
            InstalacionCuentas::ejecuta(origen, "INSERT INTO Plan (Plan_cta, Plan_nom, Plan_niv, Plan_per) VALUES (?, ?, 5, 'N')",
                                        {std::string(cta), std::string(nom)});
        for (const auto& [cta, tit, cobro] : {std::tuple{"43000001", "CLIENTE", "57000001"}, {"57000001", "CAJA", ""},
                                              {"62300001", "ASESOR", "57000001"}, {"62900001", "LIMPIEZA", ""}})
            InstalacionCuentas::ejecuta(origen, "INSERT INTO mayor (may_cuenta, may_titulo, may_cobro) VALUES (?, ?, ?)",
                                        {std::string(cta), std::string(tit), std::string(cobro)});
        InstalacionCuentas::ejecuta(origen,
                                    "INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_cta_08, ven_contra_08, ven_impore) "
                                    "VALUES (1, 1, 'C', 2021, '62300001', '57000001', 100)");
        inst->subcuenta("99999999", "SE SUSTITUYE");
        apunte(2021, "99999999");
    }
    db::SchemaRegistry registro;
    std::string origen;
};

TEST_P(SinAnimoLucro, OriginChecks)
{
    EXPECT_EQ(CompruebaOrigen(1), "El código de origen debe ser distinta de la empresa actual.");
    EXPECT_EQ(CompruebaOrigen(3), "La empresa origen debe tener el mismo nivel.");
    EXPECT_EQ(CompruebaOrigen(2), "");
    InstalacionCuentas::ejecuta(origen, "INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('44000001', 'SIN PLAN')");
    EXPECT_EQ(CompruebaOrigen(2), "Las siguientes subcuentas no tienen el plan a nivel 5 en la empresa de origen: \n44000001");
}

TEST_P(SinAnimoLucro, SeededMappingPreviewAndConversion)
{
    SiembraConversion(2);
    const auto mapa = Asignaciones(2);
    const auto destino = [&](const std::string& o) {
        for (const auto& a : mapa)
            if (a.origen == o) return a.destino;
        return std::string("?");
    };
    EXPECT_EQ(destino("43000"), "43000"); // in both charts: assigned to itself
    EXPECT_EQ(destino("62300"), "");      // only in the origin's
    EXPECT_EQ(destino("24000"), "");      // group 24 never by code
    EXPECT_FALSE(CuentasAsignadas(2, true));
    EXPECT_EQ(GrabaAsignacion(2, "62300", "6290"), "La cuenta no existe en el plan.");
    plan("6290", "Otros servicios", false);
    EXPECT_EQ(GrabaAsignacion(2, "62300", "6290"),
              "El cuenta 62300 del plan origen no puede ser asignada a la cuenta 6290.\nDebe seleccionar una cuenta con la misma longitud.");
    EXPECT_EQ(GrabaAsignacion(2, "62300", "62900"), "");
    EXPECT_EQ(GrabaAsignacion(2, "57000", "57200"), "");
    EXPECT_EQ(GrabaAsignacion(2, "24000", "21300"), "");
    EXPECT_TRUE(CuentasAsignadas(2, true));

    const auto vista = GeneraVistaPrevia(2, true);
    EXPECT_EQ(nuevas(vista), (std::vector<std::string>{"43000001", "57200001", "62900002", "62900001"}));
    Convierte(2, registro);
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "4");
    EXPECT_EQ(columna("may_titulo", "62900002"), "ASESOR");
    EXPECT_EQ(columna("may_cobro", "62900002"), "57200001") << "every account column is converted";
    EXPECT_EQ(columna("may_titulo", "62900001"), "LIMPIEZA");
    EXPECT_EQ(empresa("SELECT ven_cta_08 || '/' || ven_contra_08 FROM vencim"), "62900002/57200001");
    EXPECT_EQ(empresa("SELECT dia_cuent FROM diario"), "99999999") << "the journal is not carried over";
    EXPECT_EQ(texto(origen, "SELECT COUNT(*) FROM mayor WHERE may_cuenta LIKE '623%'"), "1") << "the origin is only read";
}

TEST_P(SinAnimoLucro, AFailedConversionLeavesTheCompanyAsItWas)
{
    SiembraConversion(2);
    GrabaAsignacion(2, "62300", "62900");
    GrabaAsignacion(2, "57000", "57000");
    GeneraVistaPrevia(2, true);
    // The origin's due dates cannot be read: the subaccounts already replaced go back.
    InstalacionCuentas::ejecuta(origen, "DROP TABLE vencim");
    EXPECT_THROW(Convierte(2, registro), db::DbError);
    EXPECT_EQ(empresa("SELECT may_cuenta FROM mayor"), "99999999");
    EXPECT_FALSE(inst->errores().errores.empty());
}

KOVRA_MOTORES(SinAnimoLucro);

} // namespace
