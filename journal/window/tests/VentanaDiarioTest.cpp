// The journal window over a company with a year of entries: the grid, its
// keys and paging, the toolbar's rules, the line panel and the command links.
#include "journal/window/Frmdiario.h"
#include "journal/window/FrmSitu.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtNum2.h"
#include <QLineEdit>
#include "core/dialogs/Zrtip.h"

#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "testing/EmpresaDePruebas.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/ui/Zrtool.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra {
namespace {

using db::Date;
using journal::Frmdiario;
using journal::JournalRow;

Date fechaDe(int e) { return Date::ymd(2021, 1, 2).addDays(e / 2); }

// Records what the window asks of the windows it does not own.
struct Grabado {
    std::vector<std::string> llamadas;
    std::int32_t borrado = 0;
};

class VentanaDiario : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        core::InstalaComunC();
        journal::InstalaVentanaDiario();
        principal = Frmini1::carga();
        principal->show();
        inst->insertaEmpresa(12, {{"emp_tipbal", std::string("P")}});
        inst->creaBaseEmpresa(12);
        db::SchemaRegistry diario;
        journal::registerSchema(diario);
        db::upgradeDatabase(inst->cadena(db::companyDatabase(12)), diario);
        antes = journal::puertosDiario();
        auto& p = journal::puertosDiario();
        p.ConciliacionBancaria = [this](Frmdiario&, std::int32_t a) { anota("F7 " + std::to_string(a)); };
        p.CobrosEfectivo = [this](Frmdiario&, std::int32_t a) { anota("F9 " + std::to_string(a)); };
        p.ModoEdicion = [this](Frmdiario&, const std::string& m) { anota("modo " + m); };
        p.BorrarApunte = [this](Frmdiario&, std::int32_t a, std::int32_t l, bool rangos, bool) {
            anota("borrar " + std::to_string(a) + "/" + std::to_string(l) + (rangos ? " rangos" : " sin rangos"));
            return grabado.borrado;
        };
        p.AbreFactura = [this](Frmdiario&, journal::RutaModificacion::Destino d, std::int32_t a) {
            anota(std::string(d == journal::RutaModificacion::FacturaGastos ? "gastos " : "ingresos ") + std::to_string(a));
        };
        p.Vencimientos = [this](Frmdiario& v, std::int32_t a) {
            anota((&v == Frmdiario::instancia() ? "vencimientos " : "otra ventana ") + std::to_string(a));
        };
        antesElegir = MMain::enganches().MuestraElegirEmpresa;
        MMain::enganches().MuestraElegirEmpresa = [] {};
    }
    void TearDown() override
    {
        if (Frmdiario* d = Frmdiario::instancia()) delete d;
        delete principal;
        journal::puertosDiario() = antes;
        MMain::enganches().MuestraElegirEmpresa = antesElegir;
        SoloLectura = false;
        setPostingUi(nullptr);
        PruebaEmpresa::TearDown();
    }
    void anota(const std::string& s) { grabado.llamadas.push_back(s); }
    void asientos(int n)
    {
        for (int e = 1; e <= n; ++e) {
            inst->insertaApunte(12, e, 1, {{"dia_fecha", fechaDe(e)}, {"dia_cuent", std::string("57000001")},
                                           {"Dia_debe", 10.0}, {"Dia_haber", 0.0}, {"dia_t_dia", std::string("G")}});
            inst->insertaApunte(12, e, 2, {{"dia_fecha", fechaDe(e)}, {"dia_cuent", std::string("70000001")},
                                           {"Dia_debe", 0.0}, {"Dia_haber", 10.0}, {"dia_t_dia", std::string("G")}});
        }
    }
    void ejecuta(const std::string& sql, const db::Params& p = {})
    {
        db::Connection(inst->cadena(db::companyDatabase(12))).execute(sql, p);
    }
    Frmdiario* abre()
    {
        std::int32_t codigo = 12;
        EXPECT_TRUE(ComunC::AbrirEmpresa(codigo, false));
        QApplication::processEvents();
        return Frmdiario::instancia();
    }
    static void tecla(Frmdiario* d, int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(d->Gdiario(), static_cast<Qt::Key>(key), m);
        QApplication::processEvents();
    }
    static const JournalRow& fila(Frmdiario* d) { return *d->LineaActual(); }
    Frmini1* principal = nullptr;
    journal::PuertosDiario antes;
    std::function<void()> antesElegir;
    Grabado grabado;
};

TEST_P(VentanaDiario, NewestFiftyAndPagingPastBothEnds)
{
    asientos(60);
    Frmdiario* d = abre();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Gdiario()->model()->rowCount(), 100);
    EXPECT_EQ(d->FilaActual(), 99);
    EXPECT_EQ(fila(d).dia_asien, 60);
    tecla(d, Qt::Key_Down); // the last block's last row: nothing more
    EXPECT_EQ(d->FilaActual(), 99);
    EXPECT_EQ(d->GestDiario().Tb().front().dia_asien, 11);

    d->PonFila(0);
    tecla(d, Qt::Key_Up); // the previous block, the cursor on its last row
    EXPECT_EQ(d->GestDiario().Tb().front().dia_asien, 1);
    EXPECT_EQ(d->GestDiario().Tb().back().dia_asien, 10);
    EXPECT_EQ(d->FilaActual(), 19);
    tecla(d, Qt::Key_PageDown); // the next block, the cursor on its first row
    EXPECT_EQ(fila(d).dia_asien, 11);
    EXPECT_EQ(d->FilaActual(), 0);
    tecla(d, Qt::Key_Down); // within the block the key only moves
    EXPECT_EQ(d->FilaActual(), 1);

    // The year totals and the panel of the current line.
    EXPECT_EQ(d->Lbltotdebe->text(), QStringLiteral("600,00"));
    EXPECT_EQ(d->Lbltotdescu->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->lblades->text(), QStringLiteral("11"));
    EXPECT_EQ(d->Lbldescu->text(), QStringLiteral("0,00"));
    EXPECT_EQ(d->Lbllinhaber->text(), QStringLiteral("600,00"));
    EXPECT_EQ(d->Lbllinsaldo->text(), QStringLiteral("-600,00"));
    d->ChkSuma->setChecked(false);
    EXPECT_EQ(d->Lbltotdebe->text(), QStringLiteral("0,00"));
}

TEST_P(VentanaDiario, BandsMarksAndKeys)
{
    asientos(3);
    inst->insertaApunte(12, 2, 3, {{"dia_fecha", fechaDe(2)}, {"dia_cuent", std::string("70000002")},
                                   {"Dia_debe", 0.0}, {"Dia_haber", 0.0}});
    Frmdiario* d = abre();
    auto* m = d->Gdiario()->model();
    std::vector<QColor> colores;
    for (int r = 0; r < m->rowCount(); ++r) colores.push_back(m->data(m->index(r, 0), Qt::BackgroundRole).value<QBrush>().color());
    ASSERT_EQ(colores.size(), 7u);
    EXPECT_EQ(colores[0], colores[1]);
    EXPECT_NE(colores[1], colores[2]);
    EXPECT_EQ(colores[2], colores[4]);
    EXPECT_EQ(colores[5], colores[0]);

    d->PonFila(1);
    tecla(d, Qt::Key_A); // a letter marks the line
    EXPECT_EQ(m->data(m->index(1, journal::ColMarca), Qt::DisplayRole).toString(), QStringLiteral("A"));
    EXPECT_EQ(inst->cuenta(inst->cadena(db::companyDatabase(12)),
                           "SELECT COUNT(*) FROM diario WHERE dia_marca = 'A' AND dia_asien = 1 AND dia_lin = 2"),
              1);
    tecla(d, Qt::Key_S);
    tecla(d, Qt::Key_E);
    EXPECT_EQ(fila(d).dia_marca, "A");
    EXPECT_EQ(d->FilaActual(), 1);
    tecla(d, Qt::Key_Space);
    EXPECT_EQ(fila(d).dia_marca, "");
    EXPECT_EQ(inst->cuenta(inst->cadena(db::companyDatabase(12)), "SELECT COUNT(*) FROM diario WHERE dia_marca = 'A'"), 0);
    tecla(d, Qt::Key_A, Qt::ShiftModifier); // with a modifier A is the add button
    EXPECT_EQ(fila(d).dia_marca, "");
    tecla(d, Qt::Key_Insert);
    tecla(d, Qt::Key_F3);
    EXPECT_EQ(grabado.llamadas, (std::vector<std::string>{"modo A", "modo A", "modo A"}));

    // F7 and F9 do nothing on the first row of the block.
    grabado.llamadas.clear();
    d->PonFila(0);
    tecla(d, Qt::Key_F7);
    tecla(d, Qt::Key_F9);
    EXPECT_TRUE(grabado.llamadas.empty());
    d->PonFila(2);
    tecla(d, Qt::Key_F7);
    tecla(d, Qt::Key_F9);
    EXPECT_EQ(grabado.llamadas, (std::vector<std::string>{"F7 2", "F9 2"}));
}

TEST_P(VentanaDiario, CalendarAndSplitYearColumns)
{
    asientos(2);
    for (bool partido : {false, true}) {
        SCOPED_TRACE(partido);
        Frmdiario* d = abre();
        EjercicioPartido = partido;
        CentrosHabilitados = partido;
        d = Frmdiario::Muestra();
        EXPECT_EQ(d->Gdiario()->isColumnHidden(journal::ColAno), !partido);
        EXPECT_EQ(d->Gdiario()->isColumnHidden(journal::ColCen), !partido);
        EXPECT_EQ(d->Gdiario()->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  partido ? QStringLiteral("Fec") : QStringLiteral("Fecha"));
    }
    EjercicioPartido = false;
    CentrosHabilitados = false;
}

TEST_P(VentanaDiario, EscapeAsksBeforeLeavingAndReadOnlyLimits)
{
    asientos(2);
    Frmdiario* d = abre();
    usuario->respuestas.push_back(7); // No
    tecla(d, Qt::Key_Escape);
    EXPECT_EQ(Frmdiario::instancia(), d);
    EXPECT_TRUE(usuario->contiene("¿ Está seguro de salir de la empresa actual. ?"));

    EXPECT_TRUE(d->Zrtool1()->anadir());
    EXPECT_TRUE(d->Zrtool1()->borrar());
    SoloLectura = true;
    d->HabilitaOpciones(true);
    EXPECT_FALSE(d->Zrtool1()->anadir());
    EXPECT_FALSE(d->Zrtool1()->modificar());
    EXPECT_FALSE(d->Zrtool1()->borrar());
    tecla(d, Qt::Key_Insert);
    tecla(d, Qt::Key_Delete);
    EXPECT_TRUE(grabado.llamadas.empty());
}

TEST_P(VentanaDiario, SearchFindsThenSiguienteContinuesAndEscapeTakesOneThingAtATime)
{
    asientos(60);
    ejecuta("UPDATE diario SET dia_descr = ? WHERE dia_asien IN (5, 45) AND dia_lin = 2", {std::string("Cuota 50%_off")});
    ejecuta("UPDATE diario SET dia_descr = ? WHERE dia_asien = 30", {std::string("Cuota 50% off")});
    Frmdiario* d = abre();
    ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [](QDialog& v) {
        auto& s = static_cast<journal::FrmSitu&>(v);
        s.MuestraTipo(4);
        s.Txtdes->setText(QStringLiteral("50%_off"));
        s.Buscar();
    });
    d->Zrtool1()->click(ui::Zrtool::Extra1);
    // Entry 5 lies before the loaded block: the block around it comes in.
    EXPECT_EQ(fila(d).dia_asien, 5);
    EXPECT_EQ(fila(d).dia_lin, 2);
    EXPECT_TRUE(d->PicSig->isVisibleTo(d));
    d->Cmdsig->click();
    EXPECT_EQ(fila(d).dia_asien, 45); // not 30: the text matched literally
    usuario->respuestas.push_back(7); // no more: do not start again
    d->Cmdsig->click();
    EXPECT_TRUE(usuario->contiene("No existen más coincidencias en el Diario"));
    EXPECT_FALSE(d->PicSig->isVisibleTo(d));

    // An amount: 10 on either side, the newest block's first line of entry 1 onwards.
    ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [](QDialog& v) {
        auto& s = static_cast<journal::FrmSitu&>(v);
        s.Txtimp1->setValue(10);
        QTest::keyClick(s.Txtimp1, Qt::Key_Return); // the upper amount takes it
        if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) v.grab().save(QStringLiteral("%1/situar.png").arg(carpeta));
        EXPECT_EQ(s.Txtimp2->value(), 10);
        s.Buscar();
    });
    d->Buscar();
    EXPECT_EQ(fila(d).dia_asien, 1);
    EXPECT_TRUE(d->PicSig->isVisibleTo(d));
    // Escape: the balloon first, then the search panel, then the question.
    d->MuestraAlerta(QStringLiteral("Cuenta bloqueada"));
    tecla(d, Qt::Key_Escape);
    EXPECT_FALSE(d->AlertaVisible());
    EXPECT_TRUE(d->PicSig->isVisibleTo(d));
    tecla(d, Qt::Key_Escape);
    EXPECT_FALSE(d->PicSig->isVisibleTo(d));
    EXPECT_FALSE(usuario->contiene("¿ Está seguro de salir de la empresa actual. ?"));
    usuario->respuestas.push_back(7);
    tecla(d, Qt::Key_Escape);
    EXPECT_TRUE(usuario->contiene("¿ Está seguro de salir de la empresa actual. ?"));
    // Cancelling the dialog leaves everything as it was.
    const int antes = d->FilaActual();
    ui::ModalRunner::expect(QStringLiteral("FrmSitu"), [](QDialog& v) {
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    d->Buscar();
    EXPECT_EQ(d->FilaActual(), antes);
    EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
}

TEST_P(VentanaDiario, ThePersonalAccountsAlertInTheBalloon)
{
    asientos(1);
    inst->insertaApunte(12, 2, 1, {{"dia_fecha", fechaDe(2)}, {"dia_cuent", std::string("43000001")}, {"Dia_debe", 5.0}});
    inst->insertaApunte(12, 2, 2, {{"dia_fecha", fechaDe(2)}, {"dia_cuent", std::string("70000001")}, {"Dia_haber", 5.0}});
    ejecuta("INSERT INTO Plan (plan_cta, Plan_nom, Plan_per) VALUES ('43000', 'Clientes', 'S')");
    ejecuta("INSERT INTO Mayor (MAY_CUENTA, May_Alerta) VALUES ('43000001', 'Cliente con impagados')");
    Frmdiario* d = abre();
    int fila = -1;
    for (int f = 0; f < d->Gdiario()->model()->rowCount(); ++f)
        if (d->GestDiario().Tb()[static_cast<std::size_t>(f)].dia_cuent == "43000001") fila = f;
    d->PonFila(fila);
    EXPECT_TRUE(d->AlertaVisible());
    EXPECT_EQ(d->zrAlerta->Texto(), QStringLiteral("Cliente con impagados"));
    d->PonFila(fila + 1); // 70000001: not personal
    EXPECT_FALSE(d->AlertaVisible());
}

TEST_P(VentanaDiario, EmptyYear)
{
    Frmdiario* d = abre();
    EXPECT_EQ(d->Gdiario()->model()->rowCount(), 0);
    EXPECT_FALSE(d->Zrtool1()->modificar());
    for (int i = 0; i < journal::NumEnlaces; ++i)
        if (i != journal::EnlaceVerSubcuenta && i != journal::EnlacePlazos) EXPECT_FALSE(d->LblDiva(i)->isEnabled()) << i;
    EXPECT_EQ(d->lblades->text(), QStringLiteral("2"));
}

TEST_P(VentanaDiario, DeleteRules)
{
    asientos(4);
    Frmdiario* d = abre();
    d->PonFila(2); // entry 2
    grabado.borrado = 2;
    ejecuta("DELETE FROM diario WHERE dia_asien = 2");
    tecla(d, Qt::Key_Delete);
    EXPECT_EQ(grabado.llamadas, (std::vector<std::string>{"borrar 2/1 rangos"}));
    EXPECT_EQ(fila(d).dia_asien, 3) << "the entry that follows the deleted one";
    EXPECT_EQ(d->Lbltotdebe->text(), QStringLiteral("30,00"));

    // A closed year: only its closing lines go to the deletion window, without ranges.
    inst->insertaApunte(12, 9, 1, {{"dia_fecha", Date::ymd(2021, 12, 31)}, {"dia_cuent", std::string("57000001")},
                                   {"Dia_debe", 0.0}, {"Dia_haber", 0.0}, {"dia_t_dia", std::string("C2")}});
    d->Actualiza(0, 0, Date(), true);
    grabado.llamadas.clear();
    grabado.borrado = 0;
    d->PonFila(0);
    tecla(d, Qt::Key_Delete);
    EXPECT_TRUE(grabado.llamadas.empty());
    EXPECT_TRUE(usuario->contiene("Rizovuvovizu CERRADA. Imposible borrar"));
    d->PonFila(static_cast<int>(d->GestDiario().Tb().size()) - 1);
    tecla(d, Qt::Key_Delete);
    EXPECT_EQ(grabado.llamadas, (std::vector<std::string>{"borrar 9/1 sin rangos"}));
}

// Answers for the invoice routing: entry 5 is a received invoice.
struct Libros : journal::LibrosFactura {
    std::string TipoLibro(std::int32_t a, std::int32_t) override { return a == 5 ? "G" : "-1"; }
    bool FacturaEncontrada(const std::string&, std::int32_t) override { return true; }
    bool EncajaPantalla(const std::string&, std::int32_t) override { return true; }
};

TEST_P(VentanaDiario, RowChangeStatesAndModificationRouting)
{
    asientos(4);
    inst->insertaApunte(12, 5, 1, {{"dia_fecha", fechaDe(5)}, {"dia_cuent", std::string("47200021")}, {"Dia_debe", 21.0},
                                   {"Dia_haber", 0.0}, {"dia_t_dia", std::string("G")}, {"dia_EtdoSII", std::string("A")},
                                   {"dia_ven", std::int64_t{12}}});
    inst->insertaApunte(12, 6, 1, {{"dia_fecha", fechaDe(6)}, {"dia_cuent", std::string("47200021")}, {"Dia_debe", 21.0},
                                   {"Dia_haber", 0.0}, {"dia_t_dia", std::string("G")}, {"dia_CriCP", std::string("Z")},
                                   {"CierreI", Date::ymd(2021, 3, 31)}, {"dia_TieneProrra", std::string("S")}});
    Libros libros;
    journal::puertosDiario().libros = &libros;
    Frmdiario* d = abre();
    const int n = static_cast<int>(d->GestDiario().Tb().size());
    d->PonFila(0);
    d->PonFila(n - 1); // entry 6: cash criterion with a VAT closing
    EXPECT_FALSE(d->Zrtool1()->modificar());
    EXPECT_FALSE(d->Zrtool1()->borrar());
    EXPECT_TRUE(d->lblCriCP->isVisibleTo(d));
    EXPECT_TRUE(d->lblCriCP->text().startsWith(QStringLiteral("APUNTE EN RECC    Cierre IVA: ")));
    EXPECT_TRUE(d->lblProrra->isVisibleTo(d));
    EXPECT_EQ(d->Lbldescu->text(), QStringLiteral("21,00"));

    d->PonFila(n - 2); // entry 5: accepted by the SII, with due dates
    EXPECT_TRUE(d->Zrtool1()->modificar());
    EXPECT_FALSE(d->lblCriCP->isVisibleTo(d));
    EXPECT_TRUE(d->LblDiva(journal::EnlacePlazos)->isEnabled());
    EXPECT_TRUE(d->mnuVerVenci->isVisible());
    EXPECT_TRUE(d->LblDiva(journal::EnlaceFacturaGastos)->isEnabled());
    tecla(d, Qt::Key_Return);
    d->LblDiva(journal::EnlacePlazos)->click();
    d->mnuVerVenci->trigger(); // the pop-up's command acts on the window that showed it

    d->PonFila(0); // an ordinary line goes to the line input
    EXPECT_FALSE(d->LblDiva(journal::EnlacePlazos)->isEnabled());
    EXPECT_FALSE(d->mnuVerVenci->isVisible());
    tecla(d, Qt::Key_Return);
    EXPECT_EQ(grabado.llamadas, (std::vector<std::string>{"gastos 5", "vencimientos 5", "vencimientos 5", "modo M"}));
}

KOVRA_MOTORES(VentanaDiario);

} // namespace
} // namespace kovra
