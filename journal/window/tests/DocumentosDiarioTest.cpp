// The journal window's companions: the notes utility, marking by range,
// attaching documents through the browser, the browser's modes and the
// statement-line merge window, on a company opened as the program does.
#include "journal/window/DocumentosDiario.h"
#include "journal/window/FrmBuscaDoc.h"
#include "journal/window/FrmCombinaExtracto.h"
#include "journal/window/FrmImpMar.h"
#include "journal/window/FrmNotApuntes.h"
#include "journal/window/Frmdiario.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEmpresa.h"
#include "core/shell/Comandos.h"
#include "core/data/Globales.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/ClsDiario.h"
#include "journal/CombinaExtracto.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/ui/ModalRunner.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/EstadoPruebas.h"
#include "testing/PdfText.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <fstream>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using db::Date;
using journal::Frmdiario;

class DocumentosDiario : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        antes = journal::puertosDiario();
        journal::InstalaDocumentosDiario();
        journal::setFicheroAjustesUsuario(inst->raiz() / "ajustes.ini");
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12, {{"emp_tipbal", std::string("P")}});
        inst->creaBaseEmpresa(12);
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
        antesElegir = MMain::enganches().MuestraElegirEmpresa;
        MMain::enganches().MuestraElegirEmpresa = [] {};
        ejecuta("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('43000001', 'Cliente uno', 'A11', 0)");
        ejecuta("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir) VALUES ('57000001', 'Caja', '', 0)");
    }
    void TearDown() override
    {
        if (Frmdiario* d = Frmdiario::instancia()) delete d;
        delete principal;
        journal::puertosDiario() = antes;
        for (const char* v : {"frmBuscaDoc", "frmCombinaExtracto", "FrmImpMar", "FrmNotApuntes"}) Ventanas::Quita(v);
        Comandos::Quita(QStringLiteral("Frmdiario.AbrirGestorDocumental"));
        journal::setFicheroAjustesUsuario(std::nullopt);
        MMain::enganches().MuestraElegirEmpresa = antesElegir;
        setPostingUi(nullptr);
        ui::ModalRunner::resetScripts();
        PruebaEmpresa::TearDown();
    }
    void ejecuta(const std::string& sql, const db::Params& p = {})
    {
        db::Connection(inst->cadena(db::companyDatabase(12))).execute(sql, p);
    }
    db::Value valor(const std::string& sql, const db::Params& p = {})
    {
        db::RowSet rs = db::Connection(inst->cadena(db::companyDatabase(12))).query(sql, p);
        return rs.value(0);
    }
    void apunte(std::int64_t asiento, std::int64_t linea, const std::string& cuenta, double debe, const Date& fecha,
                const std::string& marca = "")
    {
        inst->insertaApunte(12, asiento, linea,
                            {{"dia_fecha", fecha}, {"dia_cuent", cuenta}, {"Dia_debe", debe}, {"Dia_haber", 0.0},
                             {"dia_t_dia", std::string("G")}, {"dia_marca", marca},
                             {"dia_descr", "Concepto " + std::to_string(asiento)}});
    }
    void nota(std::int64_t apte, std::int64_t ejer, const std::string& aux, const std::string& texto)
    {
        db::Connection(inst->cadena(db::kVarnel))
            .execute("INSERT INTO Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('12', ?, ?, 'C', ?, ?)",
                     {aux, texto, apte, ejer});
    }
    Frmdiario* abre()
    {
        std::int32_t codigo = 12;
        EXPECT_TRUE(ComunC::AbrirEmpresa(codigo, false));
        QApplication::processEvents();
        return Frmdiario::instancia();
    }
    Frmini1* principal = nullptr;
    journal::PuertosDiario antes;
    std::function<void()> antesElegir;
};

TEST_P(DocumentosDiario, NotasListadasImpresasEIrAlDiario)
{
    for (std::int64_t a : {3, 5, 40000})
        for (std::int64_t l = 1; l <= 2; ++l)
            apunte(a, l, l == 1 ? "43000001" : "57000001", 100.0 * a, Date::ymd(2021, 3, 1));
    nota(3, 2021, "", "Revisar la factura de marzo");
    nota(40000, 2021, "", "Entrada cuarenta mil");
    nota(5, 2020, "", "Nota de otro año");
    nota(77, 2021, "", "Asiento borrado");
    nota(0, 0, "43000001", "Cliente con acuerdo de pago");
    Frmdiario* d = abre();
    ASSERT_NE(d, nullptr);
    CodEmpresa = 12;

    journal::FrmNotApuntes f(d);
    EXPECT_EQ(f.LblCabe->text(), QStringLiteral("Utilidad Notas Apuntes"));
    ASSERT_EQ(f.GNotAp->rowCount(), 4);
    EXPECT_EQ(f.GNotAp->item(2, 0)->text(), QStringLiteral("40.000"));
    EXPECT_EQ(f.GNotAp->item(0, 1)->text(), QStringLiteral("01/03/21"));
    EXPECT_EQ(f.GNotAp->item(0, 4)->text(), QStringLiteral("300,00"));
    // Lines of one entry share a band; the next entry takes the other.
    EXPECT_EQ(f.GNotAp->item(0, 2)->background(), f.GNotAp->item(1, 2)->background());
    EXPECT_NE(f.GNotAp->item(1, 2)->background(), f.GNotAp->item(2, 2)->background());
    f.GNotAp->setCurrentCell(2, 2);
    EXPECT_EQ(f.TxtNot->toPlainText(), QStringLiteral("Entrada cuarenta mil"));

    const fs::path pdf = inst->raiz() / "notas.pdf";
    f.ImprimePdf(pdf);
    const std::string texto = report::testing::pdfText(pdf);
    EXPECT_NE(texto.find("Utilidad Notas Apuntes"), std::string::npos) << texto;
    EXPECT_NE(texto.find("40.000"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Revisar la factura de marzo"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Nota de otro"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("Asiento borrado"), std::string::npos) << texto;

    // "Ir al Diario" loads the journal at the entry.
    f.IrAlDiario();
    ASSERT_NE(d->LineaActual(), nullptr);
    EXPECT_EQ(d->LineaActual()->dia_asien, 40000);

    // The subaccounts: amounts and dates hidden, no jump to the journal.
    journal::FrmNotApuntes s(d);
    s.CmbTipo->setCurrentIndex(1);
    EXPECT_EQ(s.LblCabe->text(), QStringLiteral("Utilidad Notas SubCuentas"));
    ASSERT_EQ(s.GNotAp->rowCount(), 1);
    EXPECT_TRUE(s.GNotAp->isColumnHidden(0));
    EXPECT_TRUE(s.GNotAp->isColumnHidden(4));
    EXPECT_FALSE(s.GNotAp->isColumnHidden(6));
    EXPECT_FALSE(s.CmdIrDiario->isEnabled());
    const fs::path pdf2 = inst->raiz() / "subcuentas.pdf";
    s.ImprimePdf(pdf2);
    EXPECT_NE(report::testing::pdfText(pdf2).find("Cliente con acuerdo de pago"), std::string::npos);
}

TEST_P(DocumentosDiario, MarcarPorRangoDesdeLaVentana)
{
    for (std::int64_t a = 1; a <= 3; ++a) apunte(a, 1, "57000001", 10, Date::ymd(2021, static_cast<int>(a), 5));
    ASSERT_NE(abre(), nullptr);
    int cambios = 0;
    {
        journal::FrmImpMar f(true);
        f.AlCambiar = [&] { ++cambios; };
        f.show();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Marcar apuntes por rangos"));
        EXPECT_EQ(f.FecIni->date(), QDate(2021, 1, 1)); // the year's bounds
        f.cmbRango->setCurrentIndex(1);
        EXPECT_EQ(f.ApFin->text(), QStringLiteral("999999"));
        f.ApIni->setText(QStringLiteral("2"));
        f.TxtMarca->setText(QStringLiteral("k"));
        QTest::keyClick(f.TxtMarca, Qt::Key_Return);
        EXPECT_TRUE(f.HayCambios);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(db::toText(valor("SELECT dia_a4 FROM diario WHERE dia_asien = 1")), "");
    EXPECT_EQ(db::toText(valor("SELECT dia_a4 FROM diario WHERE dia_asien = 3")), "K");
    {
        // Escape writes nothing and tells no one.
        journal::FrmImpMar f(false);
        f.AlCambiar = [&] { ++cambios; };
        f.show();
        EXPECT_EQ(f.BotonAccion->text(), QStringLiteral("Desmarcar"));
        f.TxtMarca->setText(QStringLiteral("K"));
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.HayCambios);
    }
    EXPECT_EQ(cambios, 1);
    EXPECT_EQ(db::toText(valor("SELECT dia_a4 FROM diario WHERE dia_asien = 3")), "K");
}

TEST_P(DocumentosDiario, AdjuntarVerYBorrarDesdeElDiario)
{
    for (std::int64_t l = 1; l <= 2; ++l)
        apunte(5, l, l == 1 ? "43000001" : "57000001", 50, Date::ymd(2021, 4, 1));
    ejecuta("DELETE FROM plan WHERE plan_cta = '43000'");
    ejecuta("INSERT INTO plan (plan_cta, plan_per) VALUES ('43000', 'S')"); // a third party's account
    Frmdiario* d = abre();
    ASSERT_NE(d, nullptr);
    CarpetaGesDoc = "C:\\gesdoc";
    const fs::path tercero = inst->raiz() / "gesdoc" / "ZRDoc" / NifEmpresa / "Privado" / "A11";
    fs::create_directories(tercero);
    { std::ofstream(tercero / "factura.pdf") << "%PDF-1.4"; }
    { std::ofstream(tercero / "albaran.txt") << "x"; }
    d->PonFila(0);
    ASSERT_EQ(d->LblDiva(journal::EnlaceAdjunto)->text(), QStringLiteral("Adjuntar Documento"));

    bool visto = false;
    ui::ModalRunner::expect(QStringLiteral("frmBuscaDoc"), [&](QDialog& dlg) {
        auto& b = static_cast<journal::FrmBuscaDoc&>(dlg);
        visto = true;
        EXPECT_TRUE(b.ModoGestor());
        EXPECT_TRUE(b.CmdAdjuntar->isVisibleTo(&b));
        EXPECT_FALSE(b.CmdCopiar->isVisibleTo(&b));
        EXPECT_EQ(b.Nombres(), (std::vector<std::string>{"albaran.txt", "factura.pdf"}));
        b.Busca(QStringLiteral("%fact"));
        ui::ModalRunner::click(dlg, QStringLiteral("CmdAdjuntar"));
    });
    d->PulsaEnlace(journal::EnlaceAdjunto);
    EXPECT_TRUE(visto);
    const std::string relativa = "\\ZRDoc\\" + NifEmpresa + "\\Privado\\A11";
    EXPECT_EQ(db::toText(valor("SELECT Dia_NomFic FROM diario WHERE dia_asien = 5 AND dia_lin = 2")), "factura.pdf");
    EXPECT_EQ(db::toText(valor("SELECT Dia_RutaFic FROM diario WHERE dia_asien = 5 AND dia_lin = 2")), relativa);
    EXPECT_EQ(d->LblDiva(journal::EnlaceAdjunto)->text(), QStringLiteral("Borrar Adjunto"));
    EXPECT_EQ(d->LineaActual()->dia_asien, 5);

    usuario->respuestas = {6};
    d->PulsaEnlace(journal::EnlaceAdjunto);
    EXPECT_TRUE(usuario->contiene("¿Desea borrar el documento adjunto al asiento seleccionado?"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND dia_TipoFic = ''"), db::Value{std::int64_t{2}});
    EXPECT_EQ(d->LblDiva(journal::EnlaceAdjunto)->text(), QStringLiteral("Adjuntar Documento"));
    EXPECT_TRUE(fs::exists(tercero / "factura.pdf"));
}

TEST_P(DocumentosDiario, CombinarConContinuo)
{
    apunte(1, 1, "43000001", 1234.5, Date::ymd(2021, 3, 2), "C");
    apunte(2, 1, "43000001", 10, Date::ymd(2021, 4, 2), "C");
    ASSERT_NE(abre(), nullptr);
    db::Connection(CadenaConexionEmpreKovra)
        .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_email) "
                 "VALUES ('A11', 0, 'PEREZ', 'GIL', 'LUIS', 'luis@example.com')");
    // A template the suite would write: the fields typed as «Campo».
    const fs::path plantilla = inst->raiz() / "carta.odt";
    const fs::path salida = inst->raiz() / "cartas";
    fs::create_directories(salida);
    journal::GuardaAjustesCombinacion({plantilla.string(), "C", salida.string()});
    // No template file: the merge says so in its own words and the window closes.
    journal::FrmCombinaExtracto f;
    f.Continuo = true;
    f.CuentaI = "43000001";
    EXPECT_EQ(f.TxtRuta->text().toStdString(), plantilla.string());
    EXPECT_FALSE(f.ToolG[1]->isEnabled());
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(f.Documento().empty());
    EXPECT_FALSE(usuario->mensajes.empty());
}

KOVRA_MOTORES(DocumentosDiario);

// The browser on its own: the mode by the folder's content, the type boxes,
// the chronological date sort, copying from another place.
TEST(FrmBuscaDoc, ModosTiposOrdenYCopia)
{
    testing::EstadoGuardado estado;
    testing::UsuarioGuionado usuario;
    testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    journal::setFicheroAjustesUsuario(raiz.path() / "ajustes.ini");
    CarpetaGesDoc = "C:\\gesdoc";
    NifEmpresa = "B99";
    CodEmpresa = 4;
    const fs::path tercero = raiz.path() / "gesdoc" / "ZRDoc" / "B99" / "Privado" / "A11";
    fs::create_directories(tercero); // empty: other places
    const fs::path otra = raiz.path() / "escaneos";
    fs::create_directories(otra);
    for (const char* n : {"b.pdf", "a.txt", "c.FDF"}) { std::ofstream(otra / n) << n; }
    const auto hace = [](int dias) { return fs::file_time_type::clock::now() - std::chrono::hours(24 * dias); };
    fs::last_write_time(otra / "b.pdf", hace(400)); // the oldest
    fs::last_write_time(otra / "a.txt", hace(2));
    fs::last_write_time(otra / "c.FDF", hace(30));

    {
        // The remembered folder is gone: the message, and an empty list.
        journal::RecuerdaCarpeta(4, (raiz.path() / "no-existe").string());
        journal::FrmBuscaDoc b;
        b.dni = "A11";
        b.Abre();
        EXPECT_FALSE(b.ModoGestor());
        EXPECT_TRUE(usuario.contiene("Otras: No existe la ruta "));
        EXPECT_TRUE(b.Nombres().empty());
    }
    journal::RecuerdaCarpeta(4, otra.string());
    journal::FrmBuscaDoc b;
    b.dni = "A11";
    b.Abre();
    EXPECT_FALSE(b.ModoGestor());
    EXPECT_EQ(b.CmdModo->text(), QStringLiteral("&Gestor documental"));
    EXPECT_EQ(b.Nombres(), (std::vector<std::string>{"a.txt", "b.pdf", "c.FDF"}));
    b.ChkTipo[1]->setChecked(true); // ".Pdf" brings ".fdf"
    EXPECT_EQ(b.Nombres(), (std::vector<std::string>{"b.pdf", "c.FDF"}));
    b.ChkTipo[1]->setChecked(false);
    b.OrdenaColumna(2); // first click: descending
    EXPECT_EQ(b.Nombres(), (std::vector<std::string>{"a.txt", "c.FDF", "b.pdf"}));
    b.OrdenaColumna(2);
    EXPECT_EQ(b.Nombres(), (std::vector<std::string>{"b.pdf", "c.FDF", "a.txt"}));
    // Nothing selected: the message, the window stays.
    b.Elige("COPIAR");
    EXPECT_EQ(usuario.ultimo(), "No hay ningún documento seleccionado.");
    EXPECT_TRUE(b.Accion.empty());
    b.TxtBuscar->setText(QStringLiteral("c%"));
    b.Busca(b.TxtBuscar->text());
    EXPECT_EQ(b.TxtBuscar->text(), QStringLiteral("c"));
    b.Elige("COPIAR");
    EXPECT_EQ(b.Accion, "COPIAR");
    EXPECT_EQ(b.Tag, "c.FDF");
    EXPECT_EQ(b.RutaDoc, otra.string());
    EXPECT_EQ(journal::CarpetaRecordada(4), otra.string());

    // A folder of the tree with files opens in document-manager mode.
    { std::ofstream(tercero / "f.pdf") << "x"; }
    journal::FrmBuscaDoc g;
    g.dni = "A11";
    g.Abre();
    EXPECT_TRUE(g.ModoGestor());
    g.Elige("ESC");
    EXPECT_EQ(g.Accion, "ESC");
    EXPECT_EQ(g.Tag, "");
    journal::setFicheroAjustesUsuario(std::nullopt);
}

// The merge window's search buttons beside its two paths: each fills an empty
// field through its file dialog and leaves a typed path alone.
TEST(FrmCombinaExtracto, BotonesDeBusquedaLlenanLosCampos)
{
    testing::EstadoGuardado estado;
    testing::UsuarioGuionado usuario;
    testing::TempDir raiz;
    os::ScopedInstallation instalacion{os::Installation(raiz.path())};
    journal::setFicheroAjustesUsuario(raiz.path() / "ajustes.ini");
    const fs::path plantilla = raiz.path() / "carta.odt";
    { std::ofstream(plantilla) << "x"; }
    const fs::path salida = raiz.path() / "cartas";
    fs::create_directories(salida);
    journal::GuardaAjustesCombinacion({"", "C", ""});
    journal::FrmCombinaExtracto f;
    const auto pulsa = [](QLineEdit* campo) {
        auto* lupa = campo->findChild<QAction*>(QStringLiteral("lupa"));
        ASSERT_NE(lupa, nullptr) << campo->objectName().toStdString();
        ASSERT_TRUE(lupa->isVisible());
        lupa->trigger();
    };
    // Chooses `eleccion` in the file dialog as the user would (empty: cancels).
    const auto elige = [](const char* dialogo, fs::path eleccion) {
        ui::ModalRunner::expect(QString::fromLatin1(dialogo), [eleccion](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            if (eleccion.empty()) {
                d.reject();
                return;
            }
            fd.setDirectory(QString::fromStdString(eleccion.parent_path().string()));
            fd.selectFile(QString::fromStdString(eleccion.string()));
            d.setResult(QDialog::Accepted);
            d.hide();
        });
    };

    ASSERT_TRUE(f.TxtRuta->text().isEmpty());
    EXPECT_FALSE(f.ToolG[1]->isEnabled());
    elige("DlgPlantilla", plantilla);
    pulsa(f.TxtRuta);
    EXPECT_EQ(f.TxtRuta->text().toStdString(), plantilla.string());
    EXPECT_TRUE(f.ToolG[1]->isEnabled()) << "the chosen template exists";
    // A path in the field: the button opens nothing (an unexpected dialog fails the test).
    pulsa(f.TxtRuta);
    EXPECT_EQ(f.TxtRuta->text().toStdString(), plantilla.string());
    // Cancelled: the field stays empty.
    f.TxtRuta->clear();
    elige("DlgPlantilla", {});
    pulsa(f.TxtRuta);
    EXPECT_TRUE(f.TxtRuta->text().isEmpty());
    EXPECT_FALSE(f.ToolG[1]->isEnabled());

    // The destination through the program's folder picker.
    f.txtDestino->clear();
    elige("EligeCarpeta", salida);
    pulsa(f.txtDestino);
    EXPECT_EQ(fs::path(f.txtDestino->text().toStdString()), salida);
    pulsa(f.txtDestino);
    EXPECT_EQ(fs::path(f.txtDestino->text().toStdString()), salida);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    journal::setFicheroAjustesUsuario(std::nullopt);
}

} // namespace
} // namespace kovra
