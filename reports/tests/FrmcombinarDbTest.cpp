// The letters window over a real company: the customers of the marked
// lines in the grid, Enter ticking the current one, the template chosen in
// the file dialog and the merge writing the document beside it.
#include "reports/Frmcombinar.h"
#include "testing/InstalacionCuentas.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <zip.h>

using namespace kovra;

namespace {

class Ventana : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<pruebas::InstalacionCuentas>(GetParam());
        db::SchemaRegistry r;
        tablas::declara(r, tablas::Tabla::DirKov);
        db::upgradeDatabase(inst->empreKovra(), r);
        SufijoPuesto = "PUESTO2";
    }
    void TearDown() override { inst.reset(); }
    std::unique_ptr<pruebas::InstalacionCuentas> inst;
    pruebas::UsuarioRespuestas usuario;
};

TEST_P(Ventana, TickAndMerge)
{
    for (int i = 1; i <= 2; ++i) {
        const std::string c = "4300000" + std::to_string(i), nif = "1234567" + std::to_string(i) + "Z";
        inst->subcuenta(c, "CLIENTE", nif, 0);
        inst->direccion(nif, 0, i == 1 ? "GARCIA" : "DIEZ");
        pruebas::InstalacionCuentas::ejecuta(inst->empresa(),
                                             "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_debe, "
                                             "dia_haber, dia_fecha, dia_t_dia, dia_marca, dia_descr) VALUES (2021, ?, 1, "
                                             "?, 10, 0, ?, 'N', 'X', 'FRA')",
                                             {std::int64_t{i}, c, db::Date::ymd(2021, 2, i)});
    }
    kovra::testing::TempDir dir;
    {
        int e = 0;
        zip_t* z = zip_open((dir / "carta.odt").string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        const std::string tipo = "application/vnd.oasis.opendocument.text";
        const std::string contenido =
            R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
            R"(<text:p>«Nombre»</text:p></office:text></office:body></office:document-content>)";
        zip_file_add(z, "mimetype", zip_source_buffer(z, tipo.data(), tipo.size(), 0), 0);
        zip_file_add(z, "content.xml", zip_source_buffer(z, contenido.data(), contenido.size(), 0), 0);
        zip_close(z);
    }
    Frmcombinar f;
    f.CuentaI = "43000001";
    f.CuentaF = "43000002";
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.Rejilla()->rowCount(), 2);
    EXPECT_EQ(f.findChild<QLabel*>("zrAyu")->text().toStdString(), "[Enter ó Dbl Click] -> Marcar/Desmarcar Cliente seleccionado");
    f.Rejilla()->setCurrentCell(1, 0);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(f.Rejilla(), &enter);
    EXPECT_EQ(f.Rejilla()->item(1, 2)->text(), "X");
    EXPECT_EQ(f.Rejilla()->currentRow(), 1); // the grid stays on the customer
    // Cancelling the file dialog empties the template; choosing one enables editing it.
    ui::ModalRunner::expect("DlgPlantilla", [](QDialog& d) { d.reject(); });
    f.CargarPlantilla();
    EXPECT_TRUE(f.Ruta()->text().isEmpty());
    EXPECT_FALSE(f.Boton(1)->isEnabled());
    const QString plantilla = QString::fromStdString((dir / "carta.odt").string());
    ui::ModalRunner::expect("DlgPlantilla", [&](QDialog& d) {
        static_cast<QFileDialog&>(d).selectFile(plantilla);
        d.accept();
    });
    f.CargarPlantilla();
    EXPECT_EQ(f.Ruta()->text(), plantilla);
    EXPECT_TRUE(f.Boton(1)->isEnabled());
    f.Combinar();
    EXPECT_EQ(f.Documento(), dir / "fusion.odt");
    EXPECT_TRUE(std::filesystem::exists(dir / "fusion.odt"));
    f.close();
}

KOVRA_MOTORES(Ventana);

} // namespace
