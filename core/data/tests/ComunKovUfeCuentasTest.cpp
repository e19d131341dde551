// Account codes: expansion of typed codes, conversion between lengths, the
// subaccount length of a company, the defaults a subaccount brings to an
// entry line, VAT subaccounts by rate, hiding, titles and the pick-list checks.
#include "core/data/ComunKovUfeCuentas.h"
#include "testing/InstalacionCuentas.h"
#include "platform/db/Procedures.h"

#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
using kovra::db::Date;
using kovra::db::Value;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using pruebas::UsuarioRespuestas;

namespace {

const std::string kFueraDeRango = "La cuenta está fuera de Rango";

// Sets the open company's subaccount length for a test without a database.
class Nivel {
public:
    explicit Nivel(int n) : antes_(kovra::NivelSubcuenta) { kovra::NivelSubcuenta = n; }
    ~Nivel() { kovra::NivelSubcuenta = antes_; }

private:
    int antes_;
};

struct CasoExpande {
    const char* tecleado;
    int nivel;
    const char* raiz;
    const char* esperado;
    const char* mensaje; // "" none
};

TEST(ExpandeCuenta, TypedCodesAtTheCompanyLength)
{
    const std::string largo = "La cuenta tiene más dígitos que las subcuentas de la empresa (8).";
    const CasoExpande casos[] = {
        {"43.1", 8, "", "43000001", ""},
        {"430.12", 8, "", "43000012", ""},
        {"4,5", 8, "", "40000005", ""},
        {"1.", 8, "", "10000000", ""},
        {"43.", 8, "", "43000000", ""},
        {"4.3.1", 8, "", "40000031", ""},
        // A comma before the point is expanded after it, and the cut of the
        // first expansion drops the last digit.
        {"4,3.1", 8, "", "40300000", ""},
        {"4,3,1", 8, "", "40000031", ""},
        {"43.1", 10, "", "4300000001", ""},
        {"430", 8, "", "430", ""},
        {"43000001", 8, "", "43000001", ""},
        {"43%", 8, "", "43%", ""},
        {"%43", 8, "", "%43", ""},
        {"gar", 8, "", "gar", ""},
        {"Ferreteria", 8, "", "Ferreter", ""},
        {"Ñandúes grandes", 8, "", "Ñandúes ", ""},
        {"0.1", 8, "", "", kFueraDeRango.c_str()},
        {"", 8, "", "", kFueraDeRango.c_str()},
        {" 43", 8, "", "", kFueraDeRango.c_str()},
        {"-43", 8, "", "", kFueraDeRango.c_str()},
        {".1", 8, "", "", kFueraDeRango.c_str()},
        // Never cut to fit: the digits typed after the eighth would be lost.
        {"4300000.1", 8, "", "43000001", ""},
        {"430000012", 8, "", "", largo.c_str()},
        {"43.0000001", 8, "", "", largo.c_str()},
        // A root of six or more characters takes a short number after it.
        {"5", 8, "4300000", "43000005", ""},
        {"12", 8, "477000", "47700012", ""},
        {"12", 8, "4770000", "", largo.c_str()},
        {"5", 8, "43000", "5", ""},
        {"5.1", 8, "4300000", "50000001", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("tecleado \"") + c.tecleado + "\" nivel " + std::to_string(c.nivel) + " raíz \"" +
                     c.raiz + "\"");
        Nivel nivel(c.nivel);
        UsuarioRespuestas usuario;
        std::string cuenta = c.tecleado;
        const std::string r = ComunKovUfe::ExpandeCuenta(cuenta, c.raiz);
        EXPECT_EQ(r, c.esperado);
        if (*c.mensaje) {
            ASSERT_EQ(usuario.mensajes.size(), 1u);
            EXPECT_EQ(usuario.mensajes[0], c.mensaje);
            EXPECT_EQ(usuario.estilos[0], 64);
        } else {
            EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();
            EXPECT_EQ(cuenta, r) << "the caller's variable receives the result";
        }
    }
}

TEST(ExpandeCuenta, RefusedTextKeepsWhatTheRootStepMade)
{
    Nivel nivel(8);
    UsuarioRespuestas usuario;
    std::string cuenta = "12";
    EXPECT_EQ(ComunKovUfe::ExpandeCuenta(cuenta, "4300000"), "");
    EXPECT_EQ(cuenta, "4300000.12");
    cuenta = "0";
    EXPECT_EQ(ComunKovUfe::ExpandeCuenta(cuenta, "430000"), "43000000") << "the range check looks at the rooted text";
}

TEST(ExpandeCuenta, LevelOfTheCallersChoiceKeepsLaterPoints)
{
    const CasoExpande casos[] = {
        {"4.3.1", 8, "", "400003.1", ""},
        {"43.1", 8, "", "43000001", ""},
        {"4,5", 10, "", "4000000005", ""},
        {"4,3,1", 8, "", "40000301", ""},
        {"1.", 6, "", "100000", ""},
        {"", 8, "", "", "La cuenta está fuera de Rango"},
        {"1234567", 6, "", "", "La cuenta tiene más dígitos que las subcuentas de la empresa (6)."},
    };
    Nivel nivel(11); // the company's length takes no part
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("tecleado \"") + c.tecleado + "\" nivel " + std::to_string(c.nivel));
        UsuarioRespuestas usuario;
        std::string cuenta = c.tecleado;
        EXPECT_EQ(ComunKovUfe::ExpandeCuentaNivel(cuenta, 0, c.nivel, c.raiz), c.esperado);
        EXPECT_EQ(usuario.ultimo(), c.mensaje);
    }
}

TEST(AmpliaCuenta, CodesBetweenLengths)
{
    struct Caso {
        const char* codigo;
        int longitud;
        const char* esperado;
    } casos[] = {
        {"43000001", 10, "4300000001"}, {"55500", 10, "5550000000"},   {"4300000001", 8, "43000001"},
        {"43000001", 8, "43000001"},    {"4300001", 6, "4300001"},     {"430000000012", 10, "4300000012"},
        {"4300000012", 11, "43000000012"}, {"43", 8, "43000000"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComunKovUfe::AmpliaCuenta(c.codigo, c.longitud), c.esperado)
            << c.codigo << " at " << c.longitud;
}

TEST(PickListChecks, PrefixListsAndAllowedAccounts)
{
    EXPECT_TRUE(ComunKovUfe::PrefijoEnLista("43,44", "4"));
    EXPECT_FALSE(ComunKovUfe::PrefijoEnLista("6", "4"));
    EXPECT_TRUE(ComunKovUfe::PrefijoEnLista("473,4751", "4751"));
    EXPECT_FALSE(ComunKovUfe::PrefijoEnLista("473", "4751"));

    EXPECT_TRUE(ComunKovUfe::CompatibleConPrefijos("4", "430"));
    EXPECT_TRUE(ComunKovUfe::CompatibleConPrefijos("44000001", "43,44"));
    EXPECT_FALSE(ComunKovUfe::CompatibleConPrefijos("43", "6"));
    EXPECT_TRUE(ComunKovUfe::CompatibleConPrefijos("57200001", ""));

    const std::string mascara = "La cuenta no está incluida en la máscara";
    const std::string grupo3 = "No se pueden incluir contrapartidas del Grupo 3 desde entrada de Ingresos/Gastos.";
    struct Caso {
        const char* cuenta;
        bool compatible;
        const char* ventana;
        bool permitida;
        std::string mensaje;
    } casos[] = {
        {"62900001", true, "", true, ""},
        {"64000001", true, "", false, mascara},
        {"64900001", true, "", true, ""},
        {"43000001", false, "", false, mascara},
        {"30000001", true, "", false, grupo3},
        {"30000001", true, "frmSubven", true, ""},
        {"30000001", true, "FRMSUBVEN", true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.cuenta) + " ventana " + c.ventana);
        UsuarioRespuestas usuario;
        bool compatible = c.compatible;
        EXPECT_EQ(ComunKovUfe::CuentaPermitida(c.cuenta, compatible, c.ventana), c.permitida);
        EXPECT_EQ(compatible, c.permitida);
        EXPECT_EQ(usuario.ultimo(), c.mensaje);
    }
}

TEST(DameClaveBien, AssetClassByAccount)
{
    const std::pair<const char*, const char*> casos[] = {
        {"20000001", "39"}, {"20300001", "31"}, {"20500001", "32"}, {"20600001", "33"}, {"21000001", "11"},
        {"21100001", "12"}, {"21500001", "25"}, {"21200001", "25"}, {"21300001", "21"}, {"21400001", "28"},
        {"21600001", "24"}, {"21700001", "23"}, {"21800001", "22"}, {"21900001", "29"}, {"20400001", ""},
        {"20700001", ""},   {"57200001", ""},
    };
    for (const auto& [cuenta, clase] : casos) EXPECT_EQ(ComunKovUfe::DameClaveBien(cuenta), clase) << cuenta;
}

// ---- on a database ----------------------------------------------------------------

class CuentasDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
    }
    std::unique_ptr<InstalacionCuentas> inst;
};

TEST_P(CuentasDb, SubaccountLengthOfAnyCompany)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO EmpKovra (emp_cod, Apli, emp_niv_08) VALUES (1, 'C', 10), (2, 'O', 11)");
    EXPECT_EQ(ComunKovUfe::DameNivel("1"), 10);
    EXPECT_EQ(ComunKovUfe::DameNivel("2"), 8) << "another program's company";
    EXPECT_EQ(ComunKovUfe::DameNivel("77"), 8);
    EXPECT_EQ(ComunKovUfe::DameNivel("1 OR 1=1"), 8);
}

TEST_P(CuentasDb, SubaccountDataByKindOfAccount)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL", "", "", "");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "UPDATE DirKov SET dir_pair = 'FR' WHERE dir_nif = 'B12345674'");
    inst->direccion("B76543210", 1, "SUMINISTROS NORTE SA", "", "", "PT");
    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO fpagos (Fpa_Cod, fpa_des, fpa_tipo, Fpa_Plazo1) VALUES "
                                                 "(3, 'Recibo 30', 'T', 30), (4, 'Contado', NULL, 0)");
    const auto alta = [&](const std::string& sql, const kovra::db::Params& p) {
        InstalacionCuentas::ejecuta(inst->empresa(), sql, p);
    };
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_fpago, May_Cen, may_trec, may_rec, may_tiva, "
         "may_tret, may_baja, May_CriCP, may_anot, may_347, May_DiaP, may_intra) "
         "VALUES (?, 'Ferretería García', 'B12345674', 0, 3, '5', 5.2, 'S', 21, 15, 'N', 'S', 'V', 'S', 10, 'E')",
         {std::string("43000001")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_fpago, May_Cen) "
         "VALUES (?, 'Suministros', 'B76543210', 1, 9, '')",
         {std::string("40000001")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_fpago) VALUES (?, 'Cliente sin ficha', "
         "'X1234567L', 0, 4)",
         {std::string("43000002")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, May_CobEfec) VALUES (?, 'Caja', NULL)", {std::string("57000001")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, May_CobEfec) VALUES (?, 'Caja euros', 'S')",
         {std::string("57000002")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_trec) VALUES (?, 'IVA REPERCUTIDO AL 21 %', 5.2)",
         {std::string("47700021")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_intra, may_baja, may_Prorra) VALUES (?, 'Servicios', 'S', "
         "'S', 'E')",
         {std::string("62900001")});
    alta("INSERT INTO mayor (may_cuenta, may_titulo, may_cueret, may_pr, may_tret) VALUES (?, 'Retenciones "
         "profesionales', '47510002', 'S', 15)",
         {std::string("47510001")});

    using ComunKovUfe::DatosSubcuenta;
    struct Caso {
        const char* cuenta;
        std::function<void(const DatosSubcuenta&)> comprueba;
    };
    const Caso casos[] = {
        {"43000001",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "Ferretería García");
             EXPECT_EQ(d.Nif, "B12345674");
             EXPECT_EQ(d.Pais, "ES") << "a directory entry without country";
             EXPECT_EQ(d.PaisResidencia, "FR");
             EXPECT_EQ(d.FormaPago, 3);
             EXPECT_EQ(d.TipoFormaPago, "T");
             EXPECT_EQ(d.Plazo1, 30);
             EXPECT_EQ(d.Centro, "005");
             EXPECT_TRUE(d.Recargo);
             EXPECT_EQ(d.PorcRecargo, 0) << "a stored surcharge rate is not taken for a customer";
             EXPECT_EQ(d.PorcIva, 21);
             EXPECT_EQ(d.PorcRetencion, 15);
             EXPECT_TRUE(d.CriterioCaja);
             EXPECT_EQ(d.Anotar, "V");
             EXPECT_EQ(d.Incluir347, "S");
             EXPECT_EQ(d.DiaPago, 10);
             EXPECT_EQ(d.Intra, "previo") << "may_intra of this query is not copied";
             EXPECT_EQ(d.CobroEfectivo, "previo");
             EXPECT_FALSE(d.Baja);
         }},
        {"40000001",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Pais, "PT");
             EXPECT_EQ(d.Ndir, 1);
             EXPECT_EQ(d.TipoFormaPago, "C") << "a payment method that does not exist";
             EXPECT_EQ(d.Plazo1, 0);
             EXPECT_EQ(d.Centro, "");
         }},
        {"43000002",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "X1234567L - Cliente sin ficha") << "no directory entry: as a missing subaccount";
             EXPECT_EQ(d.Nif, "");
             EXPECT_FALSE(d.Baja);
             EXPECT_EQ(d.FormaPago, 77) << "nothing else is read";
         }},
        {"57000001",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "Caja");
             EXPECT_EQ(d.CobroEfectivo, "P") << "an empty setting asks on each entry";
             EXPECT_EQ(d.Nif, "");
         }},
        {"57000002", [](const DatosSubcuenta& d) { EXPECT_EQ(d.CobroEfectivo, "S"); }},
        {"57000009",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "") << "a subaccount that does not exist";
             EXPECT_EQ(d.CobroEfectivo, "P");
         }},
        {"47700021",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.PorcRecargo, 5.2);
             EXPECT_EQ(d.Titulo, "previo") << "the title of an output VAT subaccount is not read";
             EXPECT_EQ(d.Nif, "previo");
         }},
        {"47700099",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "");
             EXPECT_EQ(d.Nif, "previo") << "an output VAT account keeps the caller's NIF";
         }},
        {"62900001",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "Servicios");
             EXPECT_EQ(d.Intra, "S");
             EXPECT_TRUE(d.Baja);
             EXPECT_EQ(d.Prorrata, "E");
             EXPECT_EQ(d.Nif, "previo");
         }},
        {"47510001",
         [](const DatosSubcuenta& d) {
             EXPECT_EQ(d.Titulo, "Retenciones profesionales");
             EXPECT_EQ(d.CuentaRetencion, "47510002");
             EXPECT_TRUE(d.Pr);
             EXPECT_EQ(d.PorcRetencion, -1) << "the rate is read but not copied";
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cuenta);
        DatosSubcuenta d;
        d.Cuenta = c.cuenta;
        d.Titulo = d.Nif = d.Intra = d.CobroEfectivo = "previo";
        d.FormaPago = 77;
        d.PorcRetencion = -1;
        d.Actividad3 = 9;
        ComunKovUfe::LeeDatosSubcuenta(d);
        EXPECT_EQ(d.Actividad3, 0);
        c.comprueba(d);
    }
}

TEST_P(CuentasDb, VatSubaccountsByRateAndDate)
{
    struct Caso {
        const char* prefijo;
        double tipo;
        Date fecha;
        const char* codigo;
        const char* titulo;
        double recargo;
    } casos[] = {
        {"472", 21, Date::ymd(2021, 3, 1), "47200021", "IVA SOPORTADO AL 21 %", 0},
        {"472", 10, Date::ymd(2012, 8, 31), "47200010", "IVA SOPORTADO AL 10 %", 0},
        {"472", 10, Date::ymd(2012, 9, 1), "47200110", "IVA SOPORTADO AL 10 %", 0},
        {"477", 5.2, Date::ymd(2021, 3, 1), "47700052", "IVA REPERCUTIDO AL 5,2 %", 0},
        {"477", 0.5, Date::ymd(2021, 3, 1), "47700005", "IVA REPERCUTIDO AL 0,5 %", 0},
        {"477", 21, Date::ymd(2021, 3, 1), "47700021", "IVA REPERCUTIDO AL 21 %", 5.2},
        {"477", 4, Date::ymd(2021, 3, 1), "47700004", "IVA REPERCUTIDO AL 4 %", 0.5},
        {"477", 10, Date::ymd(2012, 8, 31), "47700010", "IVA REPERCUTIDO AL 10 %", 0},
        {"477", 10, Date::ymd(2013, 1, 1), "47700110", "IVA REPERCUTIDO AL 10 %", 1.4},
        {"477", 10, Date::emptyDate(), "47700010", "IVA REPERCUTIDO AL 10 %", 0},
        {"47270", 7, Date::ymd(2021, 3, 1), "47270007", "IGIC REPERCUTIDO AL 7 %", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.prefijo) + " al " + std::to_string(c.tipo) + " " + c.fecha.dmy());
        EXPECT_EQ(ComunKovUfe::CreaCuentasIva(c.prefijo, c.tipo, c.fecha), c.codigo);
        kovra::db::RowSet rs = kovra::db::Connection(inst->empresa())
                                   .query("SELECT may_titulo, may_tiva, may_trec FROM mayor WHERE may_cuenta = ?",
                                          {std::string(c.codigo)});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.text("may_titulo"), c.titulo);
        EXPECT_DOUBLE_EQ(rs.number("may_tiva"), c.tipo);
        EXPECT_DOUBLE_EQ(rs.number("may_trec"), c.recargo);
    }
    // Asking again finds it: it is created once.
    EXPECT_EQ(ComunKovUfe::CreaCuentasIva("472", 21, Date::ymd(2021, 5, 1)), "47200021");
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(
                  inst->empresa(), "SELECT count(*) FROM mayor WHERE may_cuenta = '47200021'")),
              "1");

    kovra::NivelSubcuenta = 10;
    EXPECT_EQ(ComunKovUfe::CreaCuentasIva("472", 21, Date::ymd(2021, 3, 1)), "4720000021");
    EXPECT_EQ(ComunKovUfe::CreaCuentasIva("472", 10, Date::ymd(2021, 3, 1)), "4720000110");
}

TEST_P(CuentasDb, HidingAskedOnlyWhenTheOpenYearUsesIt)
{
    inst->subcuenta("43000001", "Con movimientos");
    inst->subcuenta("43000002", "Sin movimientos");
    inst->subcuenta("43000003", "Movimientos de otro año");
    inst->apunte(5, 1, "43000001", 100, 0);
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent) VALUES (2020, 1, 1, '43000003')");
    const auto baja = [&](const char* c) {
        return kovra::db::toText(
            InstalacionCuentas::valor(inst->empresa(), "SELECT may_baja FROM mayor WHERE may_cuenta = ?", {std::string(c)}));
    };
    {
        UsuarioRespuestas usuario;
        usuario.respuestas = {7};
        EXPECT_FALSE(ComunKovUfe::BajaSubcuenta("43000001", inst->empresa()));
        ASSERT_EQ(usuario.mensajes.size(), 1u);
        EXPECT_EQ(usuario.mensajes[0], "La subcuenta tiene movimientos en el diario.\n¿Desea darla de baja de todas formas");
        EXPECT_EQ(usuario.estilos[0], 292);
        EXPECT_EQ(baja("43000001"), "N");
    }
    {
        UsuarioRespuestas usuario;
        usuario.respuestas = {6};
        EXPECT_TRUE(ComunKovUfe::BajaSubcuenta("43000001", inst->empresa()));
        EXPECT_EQ(baja("43000001"), "S");
    }
    for (const char* c : {"43000002", "43000003"}) {
        UsuarioRespuestas usuario;
        EXPECT_TRUE(ComunKovUfe::BajaSubcuenta(c, inst->empresa()));
        EXPECT_TRUE(usuario.mensajes.empty()) << c;
        EXPECT_EQ(baja(c), "S");
    }
}

TEST_P(CuentasDb, TitlesPersonalAccountsAndNextSubaccount)
{
    inst->subcuenta("43000001", "Cliente uno", "B12345674");
    inst->subcuenta("57200001", "Banco");
    inst->cuentaPlan("40000", "Proveedores", true);
    inst->cuentaPlan("57200", "Bancos", false);

    EXPECT_EQ(ComunKovUfe::DameTituloCuenta("43000001", "", true), "B12345674 - Cliente uno");
    EXPECT_EQ(ComunKovUfe::DameTituloCuenta("43000001", "", false), "Cliente uno");
    EXPECT_EQ(ComunKovUfe::DameTituloCuenta("57200001", "", true), "Banco") << "no NIF: the bare title";
    EXPECT_EQ(ComunKovUfe::DameTituloCuenta("57200009", "", true), "");
    EXPECT_EQ(ComunKovUfe::DameTituloCuenta("43000001", inst->empreKovra(), true), "") << "another database";

    EXPECT_TRUE(ComunKovUfe::EsCuentaPersonal("40000"));
    EXPECT_FALSE(ComunKovUfe::EsCuentaPersonal("57200"));
    EXPECT_FALSE(ComunKovUfe::EsCuentaPersonal("43000"));
    EXPECT_TRUE(ComunKovUfe::EsCuentaPersonalPlan("4")) << "a one-digit group looks up 40000";
    EXPECT_TRUE(ComunKovUfe::EsCuentaPersonalPlan("40000012"));
    EXPECT_FALSE(ComunKovUfe::EsCuentaPersonalPlan("57200001"));
    EXPECT_EQ(ComunKovUfe::DameTituloPlan("57200"), "Bancos");
    EXPECT_EQ(ComunKovUfe::DameTituloPlan("99999"), "");

    EXPECT_EQ(ComunKovUfe::SiguienteSubcuenta("410"), "1");
    EXPECT_EQ(ComunKovUfe::SiguienteSubcuenta("430"), "43000002");
    ComunKovUfe::DatosSubcuenta caja;
    caja.Cuenta = "57000001";
    EXPECT_EQ(ComunKovUfe::DameCobEfecSubcuenta(caja), "P") << "no such subaccount";
}

TEST_P(CuentasDb, CostCentresLoadedInCodeOrder)
{
    ComunKovUfe::CargaCentros();
    EXPECT_TRUE(kovra::ColCentros.empty());
    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO Centros (Cen_Cod, Cen_Des, Cen_Agri) VALUES "
                                                 "('010', 'Tienda', 'N'), ('002', 'Finca', 'S'), ('005', NULL, NULL)");
    ComunKovUfe::CargaCentros();
    ASSERT_EQ(kovra::ColCentros.size(), 3u);
    EXPECT_EQ(kovra::ColCentros[0].CenCod, "002");
    EXPECT_EQ(kovra::ColCentros[0].CenAGri, "S");
    EXPECT_EQ(kovra::ColCentros[1].CenNom, "");
    EXPECT_EQ(kovra::ColCentros[2].CenNom, "Tienda");
    EXPECT_EQ(ComunKovUfe::DameNombreCentro("002"), "Finca");
    EXPECT_EQ(ComunKovUfe::DameNombreCentro("2"), "");
    kovra::ColCentros.clear();
}

// The procedure stays registered for the rest of the run (the registry keeps
// every name), so it records its calls in a static list.
std::vector<std::string>& llamadasAbreviadas()
{
    static std::vector<std::string> l;
    return l;
}

TEST_P(CuentasDb, AbbreviatedMasksMadeOnceThroughTheirProcedure)
{
    auto& procedimientos = kovra::db::procedureRegistry();
    if (!procedimientos.exists("SPCtasAbreviadas19")) {
        UsuarioRespuestas usuario;
        ComunKovUfe::CreaMascarasAbreviadas();
        ASSERT_EQ(usuario.mensajes.size(), 1u) << "not installed: the user is told, nothing is made";
        EXPECT_EQ(usuario.mensajes[0].rfind("NO existe el Scrip: ", 0), 0u);
        procedimientos.add("SPCtasAbreviadas19", [](kovra::db::Connection& c, const kovra::db::Params& p) {
            const std::string tipo = kovra::db::toText(p.at(0));
            llamadasAbreviadas().push_back(tipo);
            c.execute("INSERT INTO MascarasKovra2019 (Emp, TipMas, A_P, Orden) VALUES (0, ?, 'A', 1)", {tipo});
            return kovra::db::RowSet();
        });
    }
    llamadasAbreviadas().clear();
    std::vector<std::string> progreso;
    const auto anota = [&](bool mostrar, const std::string& t) { progreso.push_back((mostrar ? "+" : "-") + t); };
    ComunKovUfe::CreaMascarasAbreviadas(anota);
    ComunKovUfe::CreaMascarasAbreviadas(anota);
    EXPECT_EQ(llamadasAbreviadas(), (std::vector<std::string>{"C", "D"})) << "the second call finds the masks made";
    EXPECT_EQ(progreso, (std::vector<std::string>{"+Crear Máscaras Abreviadas ...", "-"}));
}

KOVRA_MOTORES(CuentasDb);

} // namespace
