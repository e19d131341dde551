// The selection window on a real database: choosing, closing, creating with
// the code proposed for each kind of table, sorting and the column lists.
#include "core/data/Globales.h"
#include "testing/BaseDePruebas.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
using kovra::dialogs::tagControl;
using kovra::ui::Grid;
using kovra::ui::ModalRunner;

namespace {

class FElegirDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        base_ = std::make_unique<pruebas::BaseDePruebas>(GetParam(), "Elegir");
        auto c = base_->conexion();
        const char* sentencias[] = {
            "CREATE TABLE EmpKovra (emp_cod INTEGER, emp_nom VARCHAR(400), apli VARCHAR(1))",
            "INSERT INTO EmpKovra VALUES (1, 'Zeta SL', 'C'), (7, 'Alfa SA', 'C'), (12, 'Media SL', 'O'), "
            "(3, NULL, 'X')",
            "CREATE TABLE Mayor (may_cuenta VARCHAR(12), may_titulo VARCHAR(60))",
            "INSERT INTO Mayor VALUES ('43000001', 'Cliente uno'), ('43000005', 'Cliente cinco'), "
            "('57200001', 'Banco')",
            "CREATE TABLE Comuneros (cod INTEGER, nom VARCHAR(40))",
            "INSERT INTO Comuneros VALUES (4, 'Ana'), (9, 'Eva')",
            "CREATE TABLE Predefin (pre_cod INTEGER, pre_nom VARCHAR(40))",
            "INSERT INTO Predefin VALUES (5, 'Nomina'), (2, 'Alquiler')",
            "CREATE TABLE Prednuevo (pre_cod VARCHAR(10), pre_nom VARCHAR(40))",
            "INSERT INTO Prednuevo VALUES ('7', 'Uno'), ('A1', 'Dos'), ('12', 'Tres')",
            "CREATE TABLE Ramas (ram_cod INTEGER, ram_emp INTEGER, ram_nom VARCHAR(20))",
            "INSERT INTO Ramas VALUES (1, 3, 'A'), (2, 3, 'B'), (9, 5, 'C')",
            "CREATE TABLE Personal (per_cod VARCHAR(4), per_nom VARCHAR(40))",
            "CREATE TABLE Empresas (cod VARCHAR(3), nom VARCHAR(40))",
            "CREATE TABLE Datos (cod INTEGER, nom VARCHAR(40))",
            "CREATE TABLE Dirkov (dir_nif VARCHAR(12), dir_nom VARCHAR(60), pais VARCHAR(2), ndir INTEGER)",
            "INSERT INTO Dirkov VALUES ('B12345678', 'Sin pais', NULL, 2), ('X1234567L', 'Francesa', 'FR', 1)",
        };
        for (const char* s : sentencias) c.execute(s);
        antesEmpresa_ = kovra::CadenaConexionEmpresa;
        antesCodigo_ = kovra::CodEmpresa;
        kovra::CadenaConexionEmpresa = base_->cadena();
        kovra::CodEmpresa = 3;
        campo.setText("previo");
    }
    void TearDown() override
    {
        if (!base_) return;
        kovra::CadenaConexionEmpresa = antesEmpresa_;
        kovra::CodEmpresa = antesCodigo_;
    }

    // A window on the companies, as the launcher prepares it.
    void empresas(FElegir& f, const std::string& orden = " ORDER BY emp_cod")
    {
        f.sSql = "SELECT emp_cod, emp_nom FROM EmpKovra WHERE apli = ?" + orden;
        f.Parametros = {std::string("C")};
        f.CString = base_->cadena();
        f.cControl = &campo;
    }

    static std::vector<std::string> columna(Grid& g, int c)
    {
        std::vector<std::string> out;
        for (int r = 0; r < g.rowCount(); ++r) out.push_back(kovra::db::toText(g.value(r, c)));
        return out;
    }

    std::unique_ptr<pruebas::BaseDePruebas> base_;
    QLineEdit campo;
    std::string antesEmpresa_;
    std::int32_t antesCodigo_ = 0;
};

TEST_P(FElegirDb, ChoosingWritesCodeDescriptionAndOtherFields)
{
    FElegir f;
    empresas(f, " ORDER BY emp_cod;  ");
    QLineEdit segundo, tercero;
    f.cControl2 = &segundo;
    f.sSql = "SELECT emp_cod, emp_nom, apli FROM EmpKovra WHERE apli = ? ORDER BY emp_cod ;  ";
    f.cControl3 = &tercero;
    ModalRunner::expect("FElegir", [&](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        EXPECT_EQ(campo.text(), "") << "the caller's field is emptied on opening";
        ASSERT_EQ(fe.grid().rowCount(), 2);
        fe.grid().setRow(1);
        ModalRunner::click(d, "Cmdcopiar");
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "7");
    EXPECT_EQ(tagControl(&campo), "Alfa SA");
    EXPECT_EQ(f.mVariable, "Alfa SA");
    EXPECT_EQ(segundo.text(), "Alfa SA");
    EXPECT_EQ(tercero.text(), "C");
    EXPECT_FALSE(f.Botoncrear);
}

TEST_P(FElegirDb, NullDescriptionGivesEmptyTagAndEnterSelects)
{
    FElegir f;
    empresas(f);
    f.Parametros = {std::string("X")};
    campo.setProperty("Tag", "viejo");
    ModalRunner::expect("FElegir", [&](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        fe.grid().setRow(0); // company 3, no name
        fe.grid().leaveFilterBar();
        fe.grid().sendKey(Qt::Key_Return);
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "3");
    EXPECT_EQ(tagControl(&campo), "");
    EXPECT_EQ(f.mVariable, "");
}

TEST_P(FElegirDb, ClosingLeavesTheFieldEmptyAndDirectoryOutputsAlone)
{
    FElegir f;
    empresas(f);
    f.ElegirNif = true;
    f.MPais = "PT";
    f.Mndir = "4";
    ModalRunner::expect("FElegir", [](QDialog& d) { ModalRunner::click(d, "Cmdcerrar"); });
    f.Muestra();
    EXPECT_EQ(campo.text(), "");
    EXPECT_EQ(f.mVariable, "");
    EXPECT_EQ(f.MPais, "PT");
    EXPECT_EQ(f.Mndir, "4");
}

TEST_P(FElegirDb, DirectoryModeReturnsCountryAndAddressNumber)
{
    struct Caso {
        const char* nombre;
        int fila;
        const char* pais;
        const char* ndir;
    };
    const Caso casos[] = {{"a null country is ES", 0, "ES", "2"}, {"a country of its own", 1, "FR", "1"}};
    for (const auto& c : casos) {
        FElegir f;
        f.sSql = "SELECT dir_nif, dir_nom, pais, ndir FROM Dirkov ORDER BY dir_nif";
        f.CString = base_->cadena();
        f.cControl = &campo;
        f.ElegirNif = true;
        ModalRunner::expect("FElegir", [&](QDialog& d) {
            static_cast<FElegir&>(d).grid().setRow(c.fila);
            ModalRunner::click(d, "Cmdcopiar");
        });
        f.Muestra();
        EXPECT_EQ(f.MPais, c.pais) << c.nombre;
        EXPECT_EQ(f.Mndir, c.ndir) << c.nombre;
    }

    // The empty window (no query) chooses nothing: ES and 0.
    FElegir vacia;
    vacia.cControl = &campo;
    vacia.ElegirNif = true;
    ModalRunner::expect("FElegir", [](QDialog& d) { ModalRunner::click(d, "Cmdcopiar"); });
    vacia.Muestra();
    EXPECT_EQ(campo.text(), "");
    EXPECT_EQ(vacia.MPais, "ES");
    EXPECT_EQ(vacia.Mndir, "0");
}

TEST_P(FElegirDb, NoRowsShowsTheMessageAndWritesTheCreationValue)
{
    struct Caso {
        const char* tabla;
        bool crear;
        const char* esperado;
    };
    const Caso casos[] = {{"Empresas", true, "001"}, {"Personal", true, "0001"}, {"Datos", true, "25"},
                          {"Empresas", false, ""},   {"Mayor", true, ""}};
    for (const auto& c : casos) {
        FElegir f;
        const std::string t = c.tabla;
        f.sSql = t == "Mayor" ? "SELECT may_cuenta, may_titulo FROM Mayor WHERE may_cuenta = ?"
                 : t == "Personal" ? "SELECT per_cod, per_nom FROM Personal"
                                   : "SELECT cod, nom FROM " + t;
        if (t == "Mayor") f.Parametros = {std::string("99999999")};
        f.CString = base_->cadena();
        f.cControl = &campo;
        f.Crear = c.crear;
        f.SigCrear = "25";
        campo.setText("previo");
        ModalRunner::expect("MsgFrm", [](QDialog& d) {
            bool dicho = false;
            for (auto* l : d.findChildren<QLabel*>())
                dicho |= l->text().contains(QString::fromUtf8("No existen datos en la condición especificada."));
            EXPECT_TRUE(dicho);
            MsgFrm::pulsa(1)(d);
        });
        f.Muestra(); // closes without being shown
        EXPECT_EQ(campo.text().toStdString(), c.esperado) << c.tabla << (c.crear ? " with create" : "");
        EXPECT_EQ(ModalRunner::shownLog(), QStringList{"MsgFrm"}) << c.tabla;
        ModalRunner::resetScripts();
    }
}

TEST_P(FElegirDb, NoRowsOfBranchesKeepsTheWindowOpenWithoutSelection)
{
    FElegir f;
    f.sSql = "SELECT ram_cod, ram_nom FROM Ramas WHERE ram_emp = ?";
    f.Parametros = {std::int64_t{77}};
    f.CString = base_->cadena();
    f.cControl = &campo;
    f.Crear = true;
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        EXPECT_FALSE(d.findChild<QPushButton*>("Cmdcopiar")->isEnabled());
        EXPECT_EQ(fe.codigoPropuesto(), "0");
        ModalRunner::click(d, "Cmdcrear");
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "0");
    EXPECT_TRUE(f.Botoncrear);
}

TEST_P(FElegirDb, ProposedCodesPerBaseTable)
{
    struct Caso {
        const char* nombre;
        std::string sql;
        kovra::db::Params params;
        const char* propuesto;
    };
    const Caso casos[] = {
        {"companies: next code of this program", "SELECT emp_cod, emp_nom FROM EmpKovra", {}, "8"},
        {"co-owners: the first row's code plus one", "SELECT cod, nom FROM Comuneros ORDER BY cod", {}, "5"},
        {"predefined entries: the highest code plus one", "SELECT pre_cod, pre_nom FROM Predefin", {}, "6"},
        {"new predefined entries: only codes made of digits", "SELECT pre_cod, pre_nom FROM Prednuevo", {}, "13"},
        {"branches of the open company", "SELECT r.ram_cod, r.ram_nom FROM Ramas AS r WHERE r.ram_emp = ?",
         {std::int64_t{3}}, "3"},
        {"another table: the highest code plus one", "SELECT ndir, dir_nom FROM Dirkov", {}, "3"},
    };
    for (const auto& c : casos) {
        FElegir f;
        f.sSql = c.sql;
        f.Parametros = c.params;
        f.CString = base_->cadena();
        f.cControl = &campo;
        f.Crear = true;
        f.Texto = "A Crear:";
        ModalRunner::expect("FElegir", [](QDialog& d) { ModalRunner::click(d, "Cmdcrear"); });
        f.Muestra();
        EXPECT_EQ(campo.text().toStdString(), c.propuesto) << c.nombre;
        EXPECT_TRUE(f.Botoncrear) << c.nombre;
        EXPECT_EQ(f.mVariable, "") << c.nombre;
    }
}

TEST_P(FElegirDb, CallersCodeAndCreateKeys)
{
    // SigCrear given by the caller.
    FElegir f;
    empresas(f);
    f.Crear = true;
    f.Texto = "A Crear Empresa:";
    f.SigCrear = "7";
    ModalRunner::expect("FElegir", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("Lblcrea")->text(), " A Crear Empresa: 7");
        static_cast<FElegir&>(d).grid().sendKey(Qt::Key_Insert);
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "7");
    EXPECT_EQ(f.SigCrear, "0"); // reset on unloading

    // Insert without the create option does nothing; Escape then closes.
    FElegir g;
    empresas(g);
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        EXPECT_FALSE(d.findChild<QPushButton*>("Cmdcrear")->isEnabled());
        fe.grid().sendKey(Qt::Key_Insert);
        EXPECT_TRUE(d.isVisible());
        fe.grid().sendKey(Qt::Key_Escape);
    });
    g.Muestra();
    EXPECT_FALSE(g.Botoncrear);
    EXPECT_EQ(campo.text(), "");
}

TEST_P(FElegirDb, CompanyCodesAboveTheLimitAreTypedByHand)
{
    struct Caso {
        const char* ventana;
        int codigo;
        const char* esperado;
    };
    const Caso casos[] = {{"FrmEmpresas", 9999, ""}, {"FrmEmpresa", 999, ""}, {"FrmEmpresas", 998, "999"}};
    for (const auto& c : casos) {
        base_->conexion().execute("DELETE FROM EmpKovra WHERE emp_cod > 12");
        base_->conexion().execute("INSERT INTO EmpKovra VALUES (?, 'Ultima', 'C')", {std::int64_t{c.codigo}});
        QWidget llamador;
        llamador.setObjectName(c.ventana);
        kovra::dialogs::LoadedForms::add(&llamador);
        FElegir f;
        empresas(f);
        f.Crear = true;
        ModalRunner::expect("FElegir", [](QDialog& d) { ModalRunner::click(d, "Cmdcrear"); });
        if (*c.esperado == '\0') {
            ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
        }
        f.Muestra();
        EXPECT_EQ(campo.text().toStdString(), c.esperado) << c.ventana << " " << c.codigo;
        EXPECT_TRUE(f.Botoncrear);
        kovra::dialogs::LoadedForms::remove(&llamador);
    }
}

TEST_P(FElegirDb, SubaccountProposalFollowsTheRow)
{
    FElegir f;
    f.sSql = "SELECT may_cuenta, may_titulo FROM Mayor ORDER BY may_cuenta";
    f.CString = base_->cadena();
    f.cControl = &campo;
    f.Crear = true;
    f.Texto = "A Crear Subcuenta:";
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        auto* etiqueta = d.findChild<QLabel*>("Lblcrea");
        EXPECT_EQ(etiqueta->text(), "A Crear Subcuenta: 43000006");
        fe.grid().setRow(2);
        EXPECT_EQ(etiqueta->text(), "A Crear Subcuenta: 57200002");
        ModalRunner::click(d, "Cmdcrear");
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "57200002");
}

TEST_P(FElegirDb, StartOrderAndHeaderClicks)
{
    FElegir f;
    empresas(f, " ORDER BY emp_cod DESC");
    f.Orden = 2;
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        Grid& g = fe.grid();
        EXPECT_EQ(columna(g, 1), (std::vector<std::string>{"Alfa SA", "Zeta SL"}));
        EXPECT_EQ(g.col(), 1);
        EXPECT_EQ(g.column(1).tag(), "A");
        EXPECT_EQ(g.column(1).headingPicture(), Grid::PictureAscending);
        // A text column sorts by its position; the query's own order is gone.
        EXPECT_EQ(fe.consultaBase().sql, "SELECT emp_cod, emp_nom FROM EmpKovra WHERE apli = ? ORDER BY 2 ");

        fe.OrdenaColumna(1);
        EXPECT_EQ(columna(g, 1), (std::vector<std::string>{"Zeta SL", "Alfa SA"}));
        EXPECT_EQ(g.column(1).tag(), "D");
        EXPECT_EQ(g.column(1).headingPicture(), Grid::PictureDescending);
        fe.OrdenaColumna(1);
        EXPECT_EQ(g.column(1).tag(), "A");
        EXPECT_EQ(g.column(1).headingPicture(), Grid::PictureAscending);

        // A numeric column with a known table and column sorts by that column.
        fe.OrdenaColumna(0);
        EXPECT_EQ(fe.consultaBase().sql, "SELECT emp_cod, emp_nom FROM EmpKovra WHERE apli = ? ORDER BY emp_cod ");
        EXPECT_EQ(columna(g, 0), (std::vector<std::string>{"1", "7"}));
        EXPECT_EQ(g.column(1).headingPicturePosition(), Grid::PictureTextOnly);

        // Getting the focus back does not start the window again.
        g.setRow(1);
        d.hide();
        d.show();
        EXPECT_EQ(g.column(0).tag(), "A");
        EXPECT_EQ(g.row(), 1);
        ModalRunner::click(d, "Cmdcopiar");
    });
    f.Muestra();
    EXPECT_EQ(campo.text(), "7");
}

TEST_P(FElegirDb, SortKeepsTheTypedFilter)
{
    FElegir f;
    empresas(f);
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& fe = static_cast<FElegir&>(d);
        Grid& g = fe.grid();
        ASSERT_TRUE(g.filterActive()); // the user starts in the filter cell
        g.setCol(1);
        g.sendKey('a');
        EXPECT_EQ(columna(g, 1), (std::vector<std::string>{"Alfa SA"}));
        fe.OrdenaColumna(0);
        EXPECT_EQ(columna(g, 1), (std::vector<std::string>{"Alfa SA"}));
        EXPECT_EQ(g.column(1).filterText(), "a");
        ModalRunner::click(d, "Cmdcerrar");
    });
    f.Muestra();
}

TEST_P(FElegirDb, AlignmentAndWidthLists)
{
    struct Caso {
        const char* alinea;
        const char* anchos;
        std::vector<int> alineaciones;
        std::vector<int> anchosTwips; // empty: sized to content, at most 5669
    };
    const Caso casos[] = {
        {"D,I,I,C,", "1500,3000", {Grid::AlignRight, Grid::AlignLeft, Grid::AlignLeft}, {1500, 3000, -1}},
        {"D,I", "", {Grid::AlignRight, Grid::AlignGeneral, Grid::AlignGeneral}, {}},
    };
    auto c = base_->conexion();
    c.execute("UPDATE EmpKovra SET emp_nom = ? WHERE emp_cod = 1", {std::string(300, 'W')});
    for (const auto& caso : casos) {
        FElegir f;
        f.sSql = "SELECT emp_cod, emp_nom, apli FROM EmpKovra";
        f.CString = base_->cadena();
        f.cControl = &campo;
        f.mAlinea = caso.alinea;
        f.Anchos = caso.anchos;
        ModalRunner::expect("FElegir", [&](QDialog& d) {
            Grid& g = static_cast<FElegir&>(d).grid();
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(g.column(i).alignment(), caso.alineaciones[i]) << caso.alinea << " column " << i;
                if (!caso.anchosTwips.empty()) {
                    if (caso.anchosTwips[i] >= 0) {
                        EXPECT_EQ(g.column(i).widthTwips(), caso.anchosTwips[i]) << caso.anchos << " column " << i;
                    }
                } else {
                    EXPECT_LE(g.column(i).widthTwips(), 5670) << "column " << i;
                    EXPECT_GT(g.column(i).widthTwips(), 0) << "column " << i;
                }
            }
            if (caso.anchosTwips.empty()) {
                EXPECT_GE(g.column(1).widthTwips(), 5655);
            }
            ModalRunner::click(d, "Cmdcerrar");
        });
        f.Muestra();
    }
}

KOVRA_MOTORES(FElegirDb);

} // namespace
