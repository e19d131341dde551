#include "core/data/ComunCEmpresa.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCConexion.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

using db::Date;
using db::Value;
using pruebas::PruebaEmpresa;

// Records how the opening switched the main window.
class PrincipalGrabada : public ComunC::VentanaPrincipal {
public:
    void MuestraBarrasEmpresa() override { llamadas.push_back("barras"); }
    void PonPanelEmpresa(const std::string& texto) override { llamadas.push_back("panel:" + texto); }
    void PonTitulo(const std::string& titulo) override { llamadas.push_back("titulo:" + titulo); }
    std::vector<std::string> llamadas;
};

using EstadoEmpresa = PruebaEmpresa;

TEST_P(EstadoEmpresa, FlagsOnlyForUpperCaseSAndDefaultsForEmptyColumns)
{
    struct Caso {
        const char* columna;
        bool* estado;
    };
    const Caso flags[] = {{"emp_cmpc", &ComplementarConcepto},     {"emp_cmpcper", &NombreCuentaTodasLineas},
                          {"emp_regpr2", &CentrosHabilitados},     {"emp_regpro", &AplicaProrrata},
                          {"emp_imp0", &OcultarAlertaImporteCero}, {"emp_camb_fis", &CambioDatosFiscales},
                          {"emp_mod_pla", &PantallaPlazos},        {"Emp_EmitTerc", &EmitidasPorTerceros},
                          {"Emp_ModFecRegCont", &ModificaFechaRegistro}, {"Emp_GGEE", &MarcaGGEE},
                          {"Emp_Gas", &MarcaGas}};
    struct Valor {
        const char* nombre;
        Value valor;
        bool esperado;
    };
    const Valor valores[] = {{"S", std::string("S"), true},
                             {"s", std::string("s"), false},
                             {"N", std::string("N"), false},
                             {"vacío", std::string(""), false},
                             {"nulo", Value{}, false}};
    std::int32_t codigo = 10;
    for (const Valor& v : valores) {
        std::map<std::string, Value> columnas;
        for (const Caso& f : flags) columnas[f.columna] = v.valor;
        inst->insertaEmpresa(codigo, columnas);
        for (const Caso& f : flags) *f.estado = !v.esperado;
        ASSERT_TRUE(ComunC::LeeEmpresa(codigo));
        for (const Caso& f : flags) EXPECT_EQ(*f.estado, v.esperado) << f.columna << " = " << v.nombre;
        ++codigo;
    }
}

TEST_P(EstadoEmpresa, ReadsTextsDatesAndTheDirectoryName)
{
    inst->insertaEmpresa(12, {{"emp_fec", Date::ymd(1900, 1, 1)},
                              {"emp_alta", Date::ymd(2010, 5, 3)},
                              {"emp_niv_08", std::int64_t{10}},
                              {"Emp_Regime", std::string("")},
                              {"emp_m202", std::string("B")},
                              {"emp_tipbal", std::string("A")},
                              {"Emp_RefCert", std::string("CERT-1")}});
    inst->insertaEmpresa(13, {{"emp_fec", Date::ymd(2021, 3, 31)}, {"Emp_Regime", std::string("E")}});

    ASSERT_TRUE(ComunC::LeeEmpresa(12));
    EXPECT_EQ(NomEmpresa, "GARCIA LOPEZ ANA");
    EXPECT_EQ(NifEmpresa, "12345678Z");
    EXPECT_EQ(NivelSubcuenta, 10);
    EXPECT_FALSE(HayFechaControl) << "1/1/1900 is no control date";
    EXPECT_TRUE(ZraRCom::EsFechaVacia(FechaControl));
    EXPECT_EQ(FechaAltaEmpresa, Date::ymd(2010, 5, 3));
    EXPECT_TRUE(ZraRCom::EsFechaVacia(FechaBajaEmpresa));
    EXPECT_EQ(RegimenIvaEmpresa, "A") << "an empty regime is the ordinary one";
    EXPECT_EQ(Modalidad202Empresa, "B");
    EXPECT_EQ(ModeloCuentasAnuales, "A");
    EXPECT_EQ(RefCertificadoSii, "CERT-1");

    ASSERT_TRUE(ComunC::LeeEmpresa(13));
    EXPECT_TRUE(HayFechaControl);
    EXPECT_EQ(FechaControl, Date::ymd(2021, 3, 31));
    EXPECT_EQ(RegimenIvaEmpresa, "E");

    // An entity keeps its whole name in the first surname; the other parts
    // may be Null and still leave the name (untrimmed).
    db::Connection(CadenaConexionEmpreKovra)
        .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom) "
                 "VALUES ('B12345674', 0, 'PRUEBA, S.L.', NULL, NULL)");
    inst->insertaEmpresa(14, {{"emp_cif", std::string("B12345674")}});
    ASSERT_TRUE(ComunC::LeeEmpresa(14));
    EXPECT_EQ(NomEmpresa, "PRUEBA, S.L.  ");
}

TEST_P(EstadoEmpresa, ACompanyWithoutDirectoryEntryOrOfAnotherApplicationIsMissing)
{
    inst->insertaEmpresa(20, {{"Apli", std::string("O")}});
    inst->insertaEmpresa(21);
    db::Connection(CadenaConexionEmpreKovra).execute("DELETE FROM DirKov");
    EXPECT_FALSE(ComunC::LeeEmpresa(20));
    EXPECT_FALSE(ComunC::LeeEmpresa(21));
}

TEST(TituloEmpresa, CaptionAndPanelNameTheYearTheBrandingAndTheCompany)
{
    const std::string ejercicio = EjercicioActual, colaborador = Colaborador, nombre = NomEmpresa;
    const std::int32_t codigo = CodEmpresa;
    EjercicioActual = "2021";
    CodEmpresa = 12;
    NomEmpresa = "GARCIA LOPEZ ANA ";
    struct Caso {
        const char* colaborador;
        const char* titulo;
    };
    const Caso casos[] = {
        {"", "Rizovuvovizu  - 2021 - Varnel -   Empresa: 12 - GARCIA LOPEZ ANA "},
        {"varnel", "Rizovuvovizu  - 2021 - Varnel -   Empresa: 12 - GARCIA LOPEZ ANA "},
        {"Asesores Sur", "Rizovuvovizu  - 2021 - Asesores Sur -   Empresa: 12 - GARCIA LOPEZ ANA "},
    };
    for (const Caso& c : casos) {
        Colaborador = c.colaborador;
        EXPECT_EQ(ComunC::TituloEmpresa(), c.titulo) << "distributor «" << c.colaborador << "»";
    }
    EXPECT_EQ(ComunC::PanelEmpresa(), "12 - GARCIA LOPEZ ANA ") << "the name is not trimmed";
    EjercicioActual = ejercicio;
    Colaborador = colaborador;
    NomEmpresa = nombre;
    CodEmpresa = codigo;
}

using AbrirEmpresa = PruebaEmpresa;

TEST_P(AbrirEmpresa, OpensTheCompanyAndSwitchesTheMainWindow)
{
    PrincipalGrabada principal;
    ComunC::setVentanaPrincipal(&principal);
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    db::Connection(CadenaConexionEmpreKovra).execute("INSERT INTO EjerKovra (ejer, emp, feci, fecf, Regime) "
                                                     "VALUES (2021, 12, ?, ?, 'E')",
                                                     {Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31)});
    db::Connection(inst->cadena("DaVav12"))
        .execute("INSERT INTO Centros (Cen_Cod, Cen_Des, Cen_Agri) VALUES ('002', 'Taller', 'N'), ('001', 'Campo', 'S')");
    diarioConApuntes = false;

    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));

    EXPECT_EQ(CodEmpresa, 12);
    EXPECT_EQ(CadenaConexionEmpresa, inst->cadena("DaVav12"));
    EXPECT_TRUE(RecargoEquivalencia);
    EXPECT_FALSE(SoloLectura);
    EXPECT_EQ(PorcentajeProrrata, 0);
    EXPECT_EQ(progreso.front(), "+Abriendo empresa ...");
    EXPECT_EQ(progreso.back(), "-");
    EXPECT_EQ(principal.llamadas,
              (std::vector<std::string>{"barras", "panel:12 - GARCIA LOPEZ ANA",
                                        "titulo:Rizovuvovizu  - 2021 - Varnel -   Empresa: 12 - GARCIA LOPEZ ANA"}));
    EXPECT_EQ(diariosMostrados, 1);
    EXPECT_EQ(ModComGesDoc::LeerEmpresasRecientes("C"), "12");
    ASSERT_EQ(ColCentros.size(), 2u);
    EXPECT_EQ(ColCentros[0].CenCod, "001");
    EXPECT_EQ(ColCentros[0].CenAGri, "S");
    EXPECT_TRUE(usuario->mostrados.empty());
    EXPECT_TRUE(alertas.empty()) << "an empty journal runs no start checks";
}

// Closing goes back to the state with no company open as a whole, also after
// switching from one company to another and after a failed switch: nothing of
// the companies opened (their database, flags, centres) stays behind.
TEST_P(AbrirEmpresa, ClosingPutsBackTheStateWithNoCompanyOpen)
{
    for (std::int32_t c : {12, 13}) {
        inst->insertaEmpresa(c, {{"emp_cif", std::string("B0000001" + std::to_string(c - 10))}});
        inst->creaBaseEmpresa(c);
    }
    db::Connection(inst->cadena("DaVav12")).execute("INSERT INTO Centros (Cen_Cod, Cen_Des, Cen_Agri) VALUES ('001', 'Campo', 'S')");
    const os::StateSnapshot sinEmpresa = os::StateSnapshot::take({kParteEmpresaAbierta, kParteEjercicioAbierto});

    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    ASSERT_FALSE(sinEmpresa.differences().empty());
    codigo = 13;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    codigo = 99;
    EXPECT_FALSE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_EQ(CodEmpresa, 99) << "a failed opening keeps the code tried";
    usuario->mostrados.clear();

    ComunC::CierraEmpresa();
    EXPECT_TRUE(sinEmpresa.differences().empty()) << ::testing::PrintToString(sinEmpresa.differences());
    EXPECT_EQ(CodEmpresa, 0);
    EXPECT_TRUE(CadenaConexionEmpresa.empty());
    EXPECT_TRUE(ColCentros.empty());

    // With nothing opened since, closing again changes nothing.
    ComunC::CierraEmpresa();
    EXPECT_TRUE(sinEmpresa.differences().empty());
}

TEST_P(AbrirEmpresa, AJournalWithRowsRunsTheStartChecks)
{
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    inst->insertaApunte(12, 2, 1, {{"dia_fecha", Date::ymd(2021, 2, 1)}, {"dia_cuent", std::string("57000001")},
                                   {"Dia_debe", 10.0}});
    diarioConApuntes = true;
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_EQ(alertas, std::vector<std::string>{"SpVerificaInicio17"}) << "entry 2 does not balance";
}

TEST_P(AbrirEmpresa, AMissingCompanyIsToldUnlessQuietAndNothingIsWrittenForIt)
{
    std::int32_t codigo = 99;
    EXPECT_FALSE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_EQ(CodEmpresa, 99);
    ASSERT_EQ(usuario->mostrados.size(), 1u);
    EXPECT_EQ(usuario->mostrados[0].texto, "No existe la empresa. Imposible acceder al diario");
    EXPECT_EQ(usuario->mostrados[0].estilo, 64);

    EXPECT_FALSE(ComunC::AbrirEmpresa(codigo, true));
    EXPECT_EQ(usuario->mostrados.size(), 1u) << "quiet: no second message";
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra, "SELECT count(*) FROM EjerKovra"), 0);
    EXPECT_TRUE(progreso.empty());
    EXPECT_EQ(diariosMostrados, 0);
}

TEST_P(AbrirEmpresa, AMissingDatabaseIsReportedAndNeverCreated)
{
    inst->insertaEmpresa(12);
    bool creacionPedida = false;
    ComunC::enganches().CreaBaseDatosEmpresa = [&] {
        creacionPedida = true;
        return true;
    };
    std::int32_t codigo = 12;
    EXPECT_FALSE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_FALSE(db::databaseExists(inst->cadena("DaVav12")));
    EXPECT_FALSE(creacionPedida);
    EXPECT_TRUE(usuario->contiene("No existe la base de datos de la empresa: 12"));
    EXPECT_EQ(progreso.back(), "-") << "the progress window is closed";
    EXPECT_EQ(diariosMostrados, 0);
}

TEST_P(AbrirEmpresa, AnUpdateThatFailsTwiceLeavesTheCompanyClosed)
{
    PrincipalGrabada principal;
    ComunC::setVentanaPrincipal(&principal);
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    int intentos = 0;
    ComunC::enganches().Actualiza = [&](const std::string&, const std::string&, int, bool, bool) {
        ++intentos;
        return false;
    };
    std::int32_t codigo = 12;
    EXPECT_FALSE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_EQ(intentos, 2) << "the update, then the repetition of every update";
    EXPECT_TRUE(usuario->contiene("No se ha podido actualizar la base de datos de la empresa 12"));
    EXPECT_TRUE(principal.llamadas.empty()) << "the main window does not switch to the company";
    EXPECT_EQ(diariosMostrados, 0);
    EXPECT_EQ(progreso.back(), "-") << "the progress window is closed";
}

TEST_P(AbrirEmpresa, BatchModesOpenWithoutTheJournalWindow)
{
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    for (bool* modo : {&ModoFenbor, &ModoRentaLibros}) {
        ModoFenbor = ModoRentaLibros = false;
        *modo = true;
        std::int32_t codigo = 12;
        EXPECT_TRUE(ComunC::AbrirEmpresa(codigo, true));
    }
    ModoFenbor = ModoRentaLibros = false;
    EXPECT_EQ(diariosMostrados, 0);
}

TEST_P(AbrirEmpresa, ReadOnlyPermissionOfTheUser)
{
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    db::Connection(CadenaConexionVarnel).execute("INSERT INTO permisos (usu, emp, apli, lectura) VALUES ('002', 12, 'C', 1)");
    std::int32_t codigo = 12;
    CodUsuario = "002";
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_TRUE(SoloLectura);
    CodUsuario = "001";
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    EXPECT_FALSE(SoloLectura) << "the administrator is never read-only";
}

TEST_P(AbrirEmpresa, ProRataOfThePreviousYear)
{
    struct Caso {
        const char* nombre;
        const char* regpro;
        std::optional<Value> porc; // the 2020 row; nothing: no row
        std::optional<int> respuesta;
        bool abre;
        int porcentaje;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no row", "S", std::nullopt, std::nullopt, false, -1, "No existe el % de prorrata del año: 2020"},
        {"0, answered No", "S", Value{0.0}, 7, false, 0, "El % de Prorrata del ejercicio anterior es 0."},
        {"0, answered Yes", "S", Value{0.0}, 6, true, 0, "El % de Prorrata del ejercicio anterior es 0."},
        {"null counts as 0", "S", Value{}, 6, true, 0, "es 0."},
        {"100, answered Yes", "S", Value{100.0}, 6, true, 100, "es 100."},
        {"55.5 rounds to even", "S", Value{55.5}, std::nullopt, true, 56, nullptr},
        {"56.5 rounds to even", "S", Value{56.5}, std::nullopt, true, 56, nullptr},
        {"lower-case s is no pro-rata", "s", std::nullopt, std::nullopt, true, 0, nullptr},
        {"N ignores the table", "N", Value{0.0}, std::nullopt, true, 0, nullptr},
    };
    inst->creaBaseEmpresa(12);
    db::Connection empre(CadenaConexionEmpreKovra);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        empre.execute("DELETE FROM EmpKovra");
        empre.execute("DELETE FROM prorrata");
        inst->insertaEmpresa(12, {{"emp_regpro", std::string(c.regpro)}});
        if (c.porc) empre.execute("INSERT INTO prorrata (emp, ejer, porc) VALUES (12, 2020, ?)", {*c.porc});
        usuario->olvida();
        if (c.respuesta) usuario->respuestas.push_back(*c.respuesta);
        std::int32_t codigo = 12;
        EXPECT_EQ(ComunC::AbrirEmpresa(codigo, false), c.abre);
        EXPECT_EQ(PorcentajeProrrata, c.porcentaje);
        if (c.mensaje) {
            ASSERT_FALSE(usuario->mostrados.empty());
            EXPECT_NE(usuario->mostrados[0].texto.find(c.mensaje), std::string::npos) << usuario->mostrados[0].texto;
        } else {
            EXPECT_TRUE(usuario->mostrados.empty());
        }
    }
}

TEST_P(AbrirEmpresa, PreviousYearProRataRowForTheCompanyConnection)
{
    inst->insertaEmpresa(12);
    inst->creaBaseEmpresa(12);
    std::int32_t codigo = 12;
    ASSERT_TRUE(ComunC::AbrirEmpresa(codigo, false));
    db::Connection empre(CadenaConexionEmpreKovra);
    empre.execute("INSERT INTO prorrata (emp, ejer, porc) VALUES (12, 2021, 50)");
    EXPECT_FALSE(ComunC::ExisteProrrata(12)) << "a row of 2021 alone";
    empre.execute("INSERT INTO prorrata (emp, ejer, porc) VALUES (12, 2020, 50)");
    EXPECT_TRUE(ComunC::ExisteProrrata(12));
}

TEST_P(AbrirEmpresa, LegalFormOfTheOpenCompany)
{
    const std::pair<const char*, bool> casos[] = {{"12345678Z", true}, {"X1234567L", true}, {"M1234567A", true},
                                                  {"E12345678", true}, {"J12345678", true}, {"B12345678", false},
                                                  {"A12345678", false}};
    std::int32_t codigo = 30;
    for (const auto& [nif, esperado] : casos) {
        inst->insertaEmpresa(codigo, {{"emp_cif", std::string(nif)}});
        CodEmpresa = codigo++;
        EXPECT_EQ(ComunC::EsNifPersonaOEntidad(), esperado) << nif;
    }
    CodEmpresa = 999;
    EXPECT_FALSE(ComunC::EsNifPersonaOEntidad()) << "no company row";
}

KOVRA_MOTORES(EstadoEmpresa);
KOVRA_MOTORES(AbrirEmpresa);

TEST(EmpresasRecientes, NewestFirstAtMostFiveAndAKnownCodeLeavesTheList)
{
    testing::TempDir carpeta;
    ModComGesDoc::setFicheroRecientes(carpeta.path() / "sub" / "Recientes.ini");
    for (const char* c : {"1", "2", "3", "4", "5", "6"}) ModComGesDoc::GuardarEmpresaReciente("C", c);
    EXPECT_EQ(ModComGesDoc::LeerEmpresasRecientes("C"), "6,5,4,3,2");
    ModComGesDoc::GuardarEmpresaReciente("C", "4");
    EXPECT_EQ(ModComGesDoc::LeerEmpresasRecientes("C"), "6,5,4,3,2") << "already listed: unchanged";
    EXPECT_EQ(ModComGesDoc::LeerEmpresasRecientes("F"), "") << "each application its own list";
    ModComGesDoc::setFicheroRecientes(std::nullopt);
}

} // namespace
} // namespace kovra

namespace kovra {
namespace {

TEST(ConexionEmpresa, TheCompanyDatabaseOfTheSameInstallationAndCredentials)
{
    const std::string empre = CadenaConexionEmpreKovra, empresa = CadenaConexionEmpresa;
    CadenaConexionEmpreKovra = db::ConnectionString::sqlite("/srv/kovra/datos", db::kEmpreKovra).str();
    ComunC::ConexionEmpresa(12);
    auto c = db::ConnectionString::parse(CadenaConexionEmpresa);
    EXPECT_EQ(c.database, "DaVav12");
    EXPECT_EQ(c.folder, "/srv/kovra/datos");

    CadenaConexionEmpreKovra =
        db::ConnectionString::postgres({{"host", "srv"}, {"dbname", "kovra"}, {"user", "sa"}, {"passwordfile", "/etc/k.pwd"}},
                                       db::kEmpreKovra)
            .str();
    ComunC::ConexionEmpresa(7);
    c = db::ConnectionString::parse(CadenaConexionEmpresa);
    EXPECT_EQ(c.database, "DaVav7");
    EXPECT_EQ(c.serverValue("user"), "sa");
    EXPECT_EQ(c.serverValue("passwordfile"), "/etc/k.pwd");
    EXPECT_EQ(CadenaConexionEmpresa.find("password="), std::string::npos);
    CadenaConexionEmpreKovra = empre;
    CadenaConexionEmpresa = empresa;
}

TEST(ActualizaEmpresa, AFailedUpdateRepairsTheDatabaseAndRepeatsEveryUpdateOnce)
{
    const ComunC::Enganches guardados = ComunC::enganches();
    const std::int32_t abierta = CodEmpresa;
    struct Caso {
        bool repetirTodas;
        bool primeraBien;
        std::vector<std::string> esperado;
    };
    const Caso casos[] = {
        {false, true, {"Actualiza 12"}},
        {false, false, {"Actualiza 12", "ActualizaBdEmpresa 5", "Repetir 12 segunda"}},
        {true, true, {"Repetir 12"}},
        {true, false, {"Repetir 12", "ActualizaBdEmpresa 5", "Repetir 12 segunda"}},
    };
    for (const Caso& c : casos) {
        std::vector<std::string> llamadas;
        ComunC::enganches().Actualiza = [&](const std::string&, const std::string& empresa, int aplicacion,
                                            bool todas, bool segunda) {
            EXPECT_EQ(aplicacion, 5);
            llamadas.push_back(std::string(todas ? "Repetir " : "Actualiza ") + empresa + (segunda ? " segunda" : ""));
            return segunda || c.primeraBien;
        };
        ComunC::enganches().ActualizaBdEmpresa = [&](std::int32_t codigo, bool opcion) {
            EXPECT_FALSE(opcion);
            llamadas.push_back("ActualizaBdEmpresa " + std::to_string(codigo));
        };
        CodEmpresa = 5; // the open company, not necessarily the one updated
        ComunC::ActualizaEmpresa(12, c.repetirTodas);
        EXPECT_EQ(llamadas, c.esperado) << "repeat all " << c.repetirTodas << ", first run " << c.primeraBien;
    }
    ComunC::enganches() = guardados;
    CodEmpresa = abierta;
}

} // namespace
} // namespace kovra
