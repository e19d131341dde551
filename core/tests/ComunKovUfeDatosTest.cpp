// Form data binding on a real database: a maintenance window saved and loaded
// back, the rules of check and combo boxes, scopes and tables.
#include "core/windows/ComunKovUfeDatos.h"

#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "testing/BaseDePruebas.h"
#include "core/dialogs/MsgFrm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace ModSQL = kovra::ModSQL;
using kovra::CondicionSql;
using kovra::db::Date;
using kovra::db::RowSet;
using kovra::db::Value;
using kovra::ui::ModalRunner;
using kovra::ui::txtFec2;
using kovra::ui::txtLetras2;
using kovra::ui::txtNum2;
using kovra::ui::ZrCheck2;

namespace {

// A maintenance window of cost centres: the code outside the frame, the rest
// inside "Frame1".
struct Ventana {
    Ventana()
    {
        w.setObjectName("FrmCentros");
        marco = new QGroupBox(&w);
        marco->setObjectName("Frame1");
        codigo = new txtLetras2("txtCodigo", &w);
        codigo->setDataField("cen_cod");
        codigo->setTabla("Centros");
        nombre = new txtLetras2("txtNombre", marco);
        nombre->setDataField("cen_nom");
        nombre->setTabla("Centros");
        nombre->setValorDefecto("Sin nombre");
        importe = new txtNum2("txtImporte", marco);
        importe->setDataField("cen_imp");
        importe->setTabla("Centros");
        fecha = new txtFec2("txtFecha", marco);
        fecha->setDataField("cen_fec");
        fecha->setTabla("Centros");
        agricola = new ZrCheck2(marco);
        agricola->setObjectName("chkAgr");
        agricola->setDataField("cen_agr");
        agricola->setTag("S");
        numerico = new QCheckBox(marco);
        numerico->setObjectName("chkNum");
        numerico->setProperty("DataField", "cen_chk");
        tipo = new QComboBox(marco);
        tipo->setObjectName("cboTipo");
        tipo->setProperty("DataField", "cen_tip");
        tipo->setProperty("Tag", "2");
        tipo->addItems({"01 Uno", "02 Dos", "10 Diez"});
        tipo2 = new QComboBox(marco);
        tipo2->setObjectName("cboTipo2");
        tipo2->setProperty("DataField", "cen_tip2");
        tipo2->setProperty("Tag", "2N");
        tipo2->addItems({"01 Uno", "   Sin tipo", "02 Dos"});
        observa = new txtLetras2("txtObserva", marco);
        observa->setDataField("cen_obs,otr_obs");
        observa->setTabla("Centros,Otra");
        libre = new QLineEdit(marco);
        libre->setObjectName("txtLibre");
        libre->setProperty("DataField", "cen_lib");
    }
    QWidget w;
    QGroupBox* marco;
    txtLetras2* codigo;
    txtLetras2* nombre;
    txtNum2* importe;
    txtFec2* fecha;
    ZrCheck2* agricola;
    QCheckBox* numerico;
    QComboBox* tipo;
    QComboBox* tipo2;
    txtLetras2* observa;
    QLineEdit* libre;
};

class Enlace : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        base_ = std::make_unique<pruebas::BaseDePruebas>(GetParam(), "Enlace");
        base_->conexion().execute(
            "CREATE TABLE Centros (cen_cod VARCHAR(10), cen_nom VARCHAR(60), cen_imp DOUBLE PRECISION, cen_fec DATE, "
            "cen_agr VARCHAR(1), cen_chk INTEGER, cen_tip VARCHAR(2), cen_tip2 VARCHAR(2), cen_obs VARCHAR(40), "
            "cen_lib VARCHAR(40), cen_usu VARCHAR(3))");
        base_->conexion().execute("CREATE TABLE Otra (otr_cod VARCHAR(10), otr_obs VARCHAR(40))");
    }

    RowSet fila(const std::string& codigo)
    {
        RowSet rs;
        ModSQL::AbreRecordset(rs, "SELECT * FROM Centros WHERE cen_cod = ?", 3, base_->cadena(), {codigo});
        return rs;
    }

    bool carga(Ventana& v, const std::string& codigo, const std::string& ambito = "FrmCentros")
    {
        return ModSQL::CargaDatos(
            "SELECT * FROM Centros WHERE cen_cod = ?", base_->cadena(), true,
            [&](const RowSet& rs) { ComunKovUfe::CargaControlesRecordset(v.w, rs, ambito); },
            [&] { ComunKovUfe::AsignaValoresDefecto(v.w, ambito, true, false); }, {codigo});
    }

    std::unique_ptr<pruebas::BaseDePruebas> base_;
};

TEST_P(Enlace, SavedRecordLoadsBackIntoTheSameControls)
{
    Ventana v;
    v.codigo->setText("C1");
    v.nombre->setText("L'Hospitalet d'Urgell");
    v.importe->setText("1234,5");
    v.fecha->setValue(Date::ymd(2021, 3, 5));
    v.agricola->setValue(1);
    v.numerico->setChecked(true);
    v.tipo->setCurrentIndex(1);
    v.tipo2->setCurrentIndex(2);
    v.observa->setText("nota");
    v.libre->setText("  libre ");
    ComunKovUfe::GrabaControles(v.w, "FrmCentros", true, "Centros",
                                {{}, {"cen_usu", "C", std::string("001")}, {"", "C", std::string("x")}}, {},
                                base_->cadena(), false);

    RowSet rs = fila("C1");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("cen_nom"), "L'Hospitalet d'Urgell");
    EXPECT_DOUBLE_EQ(rs.number("cen_imp"), 1234.5);
    EXPECT_EQ(rs.date("cen_fec").iso(), "2021-03-05");
    EXPECT_EQ(rs.text("cen_agr"), "S");
    EXPECT_EQ(rs.integer("cen_chk"), 1);
    EXPECT_EQ(rs.text("cen_tip"), "02");
    EXPECT_EQ(rs.text("cen_tip2"), "02");
    EXPECT_EQ(rs.text("cen_obs"), "nota");
    EXPECT_EQ(rs.text("cen_lib"), "  libre ");
    EXPECT_EQ(rs.text("cen_usu"), "001");

    Ventana otra;
    otra.tipo->setEnabled(false);
    EXPECT_FALSE(carga(otra, "C1"));
    EXPECT_EQ(otra.codigo->text(), "C1");
    EXPECT_EQ(otra.nombre->text(), "L'Hospitalet d'Urgell");
    EXPECT_DOUBLE_EQ(otra.importe->value(), 1234.5);
    EXPECT_EQ(otra.fecha->value().iso(), "2021-03-05");
    EXPECT_EQ(otra.agricola->value(), 1);
    EXPECT_TRUE(otra.numerico->isChecked());
    EXPECT_EQ(otra.tipo->currentText(), "02 Dos");
    EXPECT_TRUE(otra.tipo->isEnabled());
    EXPECT_EQ(otra.tipo2->currentText(), "02 Dos");
    EXPECT_EQ(otra.libre->text(), "  libre ");
}

TEST_P(Enlace, EmptyValuesRoundTrip)
{
    Ventana v;
    v.codigo->setText("C2");
    v.importe->setText("");
    v.fecha->setText("");
    v.tipo->setCurrentIndex(-1);
    v.tipo2->setCurrentIndex(-1);
    ComunKovUfe::GrabaControles(v.w, "FrmCentros", true, "Centros", {}, {}, base_->cadena(), false);
    RowSet rs = fila("C2");
    EXPECT_DOUBLE_EQ(rs.number("cen_imp"), 0.0);
    EXPECT_TRUE(kovra::ZraRCom::EsFechaVacia(kovra::ZraRCom::NuloAFecha(rs.value("cen_fec"))));
    EXPECT_EQ(rs.text("cen_agr"), "N");
    EXPECT_EQ(rs.integer("cen_chk"), 0);

    Ventana otra;
    otra.fecha->setValue(Date::ymd(2020, 1, 1));
    carga(otra, "C2");
    EXPECT_TRUE(otra.fecha->text().isEmpty());
    EXPECT_TRUE(kovra::ZraRCom::EsFechaVacia(otra.fecha->value()));
    EXPECT_EQ(otra.tipo->currentIndex(), -1) << "an empty code selects nothing";
    EXPECT_EQ(otra.tipo2->currentText(), "   Sin tipo") << "2N: an empty code selects the blank entry";
}

TEST_P(Enlace, CheckAndComboLoadingRules)
{
    struct Caso {
        const char* nombre;
        Value agr;
        Value chk;
        Value tip;
        Value tip2;
        int agricola;
        bool numerico;
        int tipo;
        int tipo2;
    };
    const Caso casos[] = {
        {"upper-case S, 1 and a known code", std::string("S"), std::int64_t{1}, std::string("10"), std::string("01"), 1,
         true, 2, 0},
        {"lower-case s, True and an unknown code", std::string("s"), std::int64_t{-1}, std::string("77"),
         std::string("77"), 1, true, 0, 0},
        {"N, 0 and nulls", std::string("N"), std::int64_t{0}, Value{}, Value{}, 0, false, -1, 1},
        {"nulls everywhere", Value{}, Value{}, Value{}, Value{}, 0, false, -1, 1},
    };
    int n = 0;
    for (const auto& c : casos) {
        const std::string codigo = "K" + std::to_string(n++);
        base_->conexion().execute("INSERT INTO Centros (cen_cod, cen_agr, cen_chk, cen_tip, cen_tip2) VALUES (?, ?, ?, ?, ?)",
                                  {codigo, c.agr, c.chk, c.tip, c.tip2});
        Ventana v;
        v.agricola->setValue(c.agricola ? 0 : 1);
        v.numerico->setChecked(!c.numerico);
        carga(v, codigo);
        EXPECT_EQ(v.agricola->value(), c.agricola) << c.nombre;
        EXPECT_EQ(v.numerico->isChecked(), c.numerico) << c.nombre;
        EXPECT_EQ(v.tipo->currentIndex(), c.tipo) << c.nombre;
        EXPECT_EQ(v.tipo2->currentIndex(), c.tipo2) << c.nombre;
    }

    // Without a blank entry, 2N selects the first one for an empty code.
    base_->conexion().execute("INSERT INTO Centros (cen_cod) VALUES ('K9')");
    Ventana v;
    v.tipo2->removeItem(1);
    v.tipo2->setCurrentIndex(1);
    carga(v, "K9");
    EXPECT_EQ(v.tipo2->currentIndex(), 0);
}

TEST_P(Enlace, FrameScopeTouchesOnlyItsOwnControls)
{
    base_->conexion().execute("INSERT INTO Centros (cen_cod, cen_nom) VALUES ('C3', 'Tercero')");
    Ventana v;
    v.codigo->setText("fuera");
    EXPECT_FALSE(carga(v, "C3", "Frame1"));
    EXPECT_EQ(v.nombre->text(), "Tercero");
    EXPECT_EQ(v.codigo->text(), "fuera");

    // New record on the frame: defaults inside, the code untouched.
    v.importe->setValue(5);
    ComunKovUfe::AsignaValoresDefecto(v.w, "frame1", false, false);
    EXPECT_EQ(v.nombre->text(), "Sin nombre");
    EXPECT_DOUBLE_EQ(v.importe->value(), 0.0);
    EXPECT_FALSE(v.nombre->isEnabled());
    EXPECT_EQ(v.tipo->currentIndex(), -1);
    EXPECT_TRUE(v.numerico->isEnabled()) << "the standard check box is never reset nor locked";
    EXPECT_EQ(v.codigo->text(), "fuera");
    EXPECT_TRUE(v.codigo->isEnabled());

    // Keeping values still gives the defaults and unlocks.
    v.nombre->setText("Propio");
    v.importe->setValue(7);
    ComunKovUfe::AsignaValoresDefecto(v.w, "Frame1", true, true);
    EXPECT_EQ(v.nombre->text(), "Sin nombre");
    EXPECT_DOUBLE_EQ(v.importe->value(), 7.0);
    EXPECT_TRUE(v.importe->isEnabled());

    ComunKovUfe::LimpiaControles(v.w, "FrmCentros", false);
    EXPECT_FALSE(v.codigo->isEnabled());
    EXPECT_FALSE(v.libre->isEnabled());
    EXPECT_TRUE(v.numerico->isEnabled());

    // Saving the frame writes only its columns.
    const CondicionSql s = ComunKovUfe::SentenciaGrabacion(v.w, "Frame1", true, "Centros", {}, {}, false);
    EXPECT_EQ(s.sql.find("cen_cod"), std::string::npos) << s.sql;
    EXPECT_NE(s.sql.find("cen_nom"), std::string::npos) << s.sql;
}

TEST_P(Enlace, UpdatesNeedACondition)
{
    base_->conexion().execute("INSERT INTO Centros (cen_cod, cen_nom) VALUES ('A', 'Uno'), ('B', 'Dos')");
    Ventana v;
    carga(v, "A");
    v.nombre->setText("O'Brien");
    EXPECT_THROW(ComunKovUfe::GrabaControles(v.w, "FrmCentros", false, "Centros", {}, {}, base_->cadena(), false),
                 std::invalid_argument);
    EXPECT_EQ(fila("B").text("cen_nom"), "Dos");

    ComunKovUfe::GrabaControles(v.w, "FrmCentros", false, "Centros", {}, {"cen_cod = ?", {std::string("A")}},
                                base_->cadena(), false);
    EXPECT_EQ(fila("A").text("cen_nom"), "O'Brien");
    EXPECT_EQ(fila("B").text("cen_nom"), "Dos");
}

TEST_P(Enlace, ControlOfTwoTablesSavesPerTableAndLoadsForTheFirst)
{
    Ventana v;
    v.observa->setText("compartida");
    v.nombre->setText("n");
    // For the second table: into its own column; only data controls with a column for it.
    const CondicionSql otra = ComunKovUfe::SentenciaGrabacion(v.w, "FrmCentros", true, "EmpreKovra.Otra", {}, {}, true);
    EXPECT_NE(otra.sql.find("OTR_OBS"), std::string::npos) << otra.sql;
    EXPECT_EQ(otra.sql.find("cen_nom"), std::string::npos) << otra.sql;
    base_->conexion().execute("INSERT INTO Otra (otr_cod, otr_obs) VALUES ('O1', 'de otra')");

    // Loading: a window of text fields only (check and combo boxes load whatever the table).
    QWidget w;
    w.setObjectName("FrmDos");
    auto* observa = new txtLetras2("txtObserva", &w);
    observa->setDataField("cen_obs,otr_obs");
    observa->setTabla("Centros,Otra");
    auto* nombre = new txtLetras2("txtNombre", &w);
    nombre->setDataField("cen_nom");
    nombre->setTabla("Centros");
    observa->setText("sin tocar");
    nombre->setText("sin tocar");

    RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT otr_obs FROM Otra", 3, base_->cadena());
    ComunKovUfe::CargaControlesRecordset(w, rs, "FrmDos", "Otra");
    EXPECT_EQ(observa->text(), "sin tocar") << "loaded only for the first table of its list";
    EXPECT_EQ(nombre->text(), "sin tocar");

    RowSet centros;
    base_->conexion().execute("INSERT INTO Centros (cen_cod, cen_nom, cen_obs) VALUES ('Z', 'zeta', 'de centros')");
    ModSQL::AbreRecordset(centros, "SELECT cen_nom, cen_obs FROM Centros", 3, base_->cadena());
    ComunKovUfe::CargaControlesRecordset(w, centros, "FrmDos", "Centros");
    EXPECT_EQ(observa->text(), "de centros");
    EXPECT_EQ(nombre->text(), "zeta");
}

TEST_P(Enlace, MissingColumnAndTooManyExtrasFail)
{
    Ventana v;
    v.codigo->setDataField("no_existe");
    RowSet rs;
    base_->conexion().execute("INSERT INTO Centros (cen_cod) VALUES ('M')");
    ModSQL::AbreRecordset(rs, "SELECT * FROM Centros", 3, base_->cadena());
    EXPECT_ANY_THROW(ComunKovUfe::CargaControlesRecordset(v.w, rs, "FrmCentros"));

    std::vector<ComunKovUfe::CampoExtra> muchos(256);
    EXPECT_THROW(ComunKovUfe::SentenciaGrabacion(v.w, "FrmCentros", true, "Centros", muchos, {}, false),
                 std::overflow_error);
}

TEST_P(Enlace, PositionsTheListOnARow)
{
    base_->conexion().execute("INSERT INTO Centros (cen_cod, cen_nom, cen_chk) VALUES ('A', 'x', 1), ('B', 'y', 1), "
                              "('C', 'y', 2), ('D', 'z', 2)");
    kovra::ui::Grid grid;
    kovra::ui::GridDataSource datos(&grid);
    datos.setConnectionString(base_->cadena());
    datos.setRecordSource({"SELECT cen_cod, cen_nom, cen_chk FROM Centros ORDER BY cen_cod", {}});
    datos.refresh();
    struct Caso {
        const char* nombre;
        Value nom, chk;
        int fila;
    };
    const Caso casos[] = {{"first match of both", std::string("y"), std::int64_t{2}, 2},
                          {"second search runs past the end", std::string("z"), std::int64_t{1}, 3},
                          {"first search finds nothing", std::string("q"), std::int64_t{1}, 3}};
    for (const auto& c : casos) {
        grid.setRow(0);
        ComunKovUfe::PosicionaRegistro(datos, "cen_nom", "cen_chk", c.nom, c.chk);
        EXPECT_EQ(grid.row(), c.fila) << c.nombre;
    }
}

KOVRA_MOTORES(Enlace);

// --- checks without a database -----------------------------------------------

TEST(EnlaceComprobaciones, EmptyFieldsAndRanges)
{
    QWidget w;
    auto* texto = new txtLetras2("txtA", &w);
    auto* numero = new txtNum2("txtB", &w);
    auto* fecha = new txtFec2("txtC", &w);
    texto->setText("   ");
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_TRUE(ComunKovUfe::CompruebaVacio(texto, "S", "Falta el nombre"));
    texto->setText("x");
    EXPECT_FALSE(ComunKovUfe::CompruebaVacio(texto, "S", "Falta el nombre"));
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_TRUE(ComunKovUfe::CompruebaVacio(numero, "N", "Falta el importe"));
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_TRUE(ComunKovUfe::CompruebaVacio(fecha, "D", "Falta la fecha"));
    fecha->setValue(Date::ymd(2021, 1, 1));
    EXPECT_FALSE(ComunKovUfe::CompruebaVacio(fecha, "D", "Falta la fecha"));

    struct Rango {
        const char* nombre;
        QString desde, hasta;
        bool numerico;
        bool valido;
    };
    auto* d = new QLineEdit(&w);
    auto* h = new QLineEdit(&w);
    const Rango rangos[] = {{"equal ends", "43000000", "43000000", true, true},
                            {"reversed numbers", "57000000", "43000000", true, false},
                            {"dates in order", "01/03/2021", "05/03/2021", false, true},
                            {"reversed dates", "05/03/2021", "01/03/2021", false, false}};
    for (const auto& r : rangos) {
        d->setText(r.desde);
        h->setText(r.hasta);
        if (!r.valido) {
            ModalRunner::expect("MsgFrm", [](QDialog& m) {
                bool dicho = false;
                for (auto* l : m.findChildren<QLabel*>())
                    dicho |= l->text().contains("Cuenta Final inferior a Cuenta Inicial. Imposible realizar el proceso.");
                EXPECT_TRUE(dicho);
                MsgFrm::pulsa(1)(m);
            });
        }
        EXPECT_EQ(ComunKovUfe::CompruebaDesdeHasta(d, h, "Cuenta", r.numerico), r.valido) << r.nombre;
    }

    // Number fields compare their values, not the text they show.
    auto* n1 = new txtNum2("n1", &w);
    auto* n2 = new txtNum2("n2", &w);
    n1->setValue(1500);
    n2->setValue(900);
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_FALSE(ComunKovUfe::CompruebaDesdeHasta(n1, n2, "Importe", true));

    EXPECT_EQ(ComunKovUfe::FechaAnsi(Date::ymd(2021, 3, 5)), "2021/03/05");
}

} // namespace
