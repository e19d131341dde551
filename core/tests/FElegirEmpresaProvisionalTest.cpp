// The small company chooser of the start-up on a real installation.
#include "core/shell/FElegirEmpresaProvisional.h"

#include "core/tests/InstalacionDePruebas.h"
#include "platform/ui/Grid.h"

#include <QPointer>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

class Selector : public ::testing::Test {
protected:
    void SetUp() override
    {
        CadenaConexionEmpreKovra = inst.cadena(db::kEmpreKovra);
        CadenaConexionVarnel = inst.cadena(db::kVarnel);
        EjercicioActual = "2021";
        db::Connection e(CadenaConexionEmpreKovra);
        // The columns of the companies tables that the chooser reads.
        e.execute("CREATE TABLE EmpKovra (Apli CHAR(1), emp_cod INT, emp_cif VARCHAR(15), ndir INT, "
                  "emp_niv_08 SMALLINT, emp_tipbal CHAR(1), emp_baja DATE)");
        e.execute("CREATE TABLE DirKov (dir_nif VARCHAR(15), dir_ndir INT, dir_ape1 VARCHAR(50), "
                  "dir_ape2 VARCHAR(50), dir_nom VARCHAR(50))");
        empresa(1, "B11111111", db::Value{}, "ALFA", "", "SL");
        empresa(2, "B22222222", db::Value{db::Date::ymd(2020, 12, 31)}, "BAJA", "EN", "2020");
        empresa(3, "B33333333", db::Value{db::Date::ymd(2021, 3, 1)}, "BAJA", "EN", "2021");
        empresa(4, "B44444444", db::Value{db::Date::ymd(1900, 1, 1)}, "FECHA", "", "VACIA");
        empresa(5, "B55555555", db::Value{}, "", "", "", false);
        empresa(6, "B66666666", db::Value{}, "DENEGADA", "", "");
        e.execute("INSERT INTO EmpKovra VALUES ('O', 7, 'B11111111', 0, 10, 'P', NULL)");
        db::Connection(CadenaConexionVarnel)
            .execute("INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', 6, 'C', 1)");
    }
    void TearDown() override { pruebas::limpiaEstado(); }

    void empresa(long codigo, const std::string& nif, const db::Value& baja, const std::string& a1,
                 const std::string& a2, const std::string& nom, bool directorio = true)
    {
        db::Connection e(CadenaConexionEmpreKovra);
        e.execute("INSERT INTO EmpKovra VALUES ('C', ?, ?, 0, 10, 'A', ?)",
                  {db::Value{std::int64_t{codigo}}, db::Value{nif}, baja});
        if (directorio)
            e.execute("INSERT INTO DirKov VALUES (?, 0, ?, ?, ?)",
                      {db::Value{nif}, db::Value{a1}, db::Value{a2}, db::Value{nom}});
    }
    static std::vector<long> codigos()
    {
        std::vector<long> r;
        for (const auto& f : provisional::FElegirEmpresa::Empresas()) r.push_back(f.codigo);
        return r;
    }

    pruebas::InstalacionDePruebas inst;
};

} // namespace

TEST_F(Selector, ListsTheCompaniesActiveInTheYearThatTheUserMayOpen)
{
    CodUsuario = "001";
    EXPECT_EQ(codigos(), (std::vector<long>{1, 3, 4, 6}));
    const auto filas = provisional::FElegirEmpresa::Empresas();
    EXPECT_EQ(filas.front().nombre, "ALFA SL") << "the directory's name parts joined by single blanks";
    EXPECT_EQ(filas.front().nivel, 10);
    CodUsuario = "002";
    EXPECT_EQ(codigos(), (std::vector<long>{1, 3, 4}));
}

TEST_F(Selector, OpensTheChosenCompanyAndCloses)
{
    std::vector<long> abiertas;
    bool abre = false;
    MMain::enganches().AbrirEmpresa = [&](long codigo, bool sinMensaje) {
        EXPECT_FALSE(sinMensaje);
        abiertas.push_back(codigo);
        return abre;
    };
    QPointer<provisional::FElegirEmpresa> w = provisional::FElegirEmpresa::Muestra();
    w->GEmp()->setRow(1);
    w->AbreEmp();
    EXPECT_FALSE(w.isNull()) << "a company that does not open leaves the chooser";
    abre = true;
    w->AbreEmp();
    pruebas::descargaPendientes();
    EXPECT_EQ(abiertas, (std::vector<long>{3, 3}));
    EXPECT_TRUE(w.isNull());
}

TEST_F(Selector, TheCommandLinesCompanyOpensAtOnce)
{
    std::vector<long> abiertas;
    MMain::enganches().AbrirEmpresa = [&](long codigo, bool) {
        abiertas.push_back(codigo);
        return true;
    };
    QPointer<provisional::FElegirEmpresa> w = provisional::FElegirEmpresa::Muestra();
    w->PrimeraActivacion();
    EXPECT_TRUE(abiertas.empty()) << "no company in the command line";
    w->close();
    pruebas::descargaPendientes();

    CodEmpresa = 4;
    QPointer<provisional::FElegirEmpresa> otra = provisional::FElegirEmpresa::Muestra();
    otra->PrimeraActivacion();
    otra->PrimeraActivacion();
    EXPECT_EQ(abiertas, std::vector<long>{4}) << "only the first activation";
}

TEST_F(Selector, EscapeEndsTheProgramThroughTheMainWindow)
{
    Frmini1::carga()->show();
    SinEmpresaInicial = true;
    QPointer<provisional::FElegirEmpresa> w = provisional::FElegirEmpresa::Muestra();
    EXPECT_EQ(Frmini1::instancia()->Panel(5), QStringLiteral("Usuario: 001 - Administrador"));
    QStringList mensajes;
    pruebas::esperaMensaje(mensajes, 7);
    w->Cerrar();
    EXPECT_EQ(mensajes, QStringList{QStringLiteral("¿ Desea cerrar la aplicación ?")});
    EXPECT_FALSE(w.isNull());
    pruebas::esperaMensaje(mensajes, 6);
    w->Cerrar();
    pruebas::descargaPendientes();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(Frmini1::instancia(), nullptr);
}
