// The labels window on a real companies database: Enter in a code field goes
// through the program's company list, and a range of one company prints that
// company's label.
#include "testing/InstalacionCuentas.h"
#include "core/dialogs/FElegir.h"
#include "platform/db/Procedures.h"
#include "platform/report/Document.h"
#include "platform/ui/ModalRunner.h"
#include "reports/Etiquetas.h"
#include "reports/FrmLisCrN.h"
#include "reports/FrmLisEtiq.h"
#include "reports/RunnerSettings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

namespace pruebas = kovra::pruebas;
using kovra::ui::ModalRunner;
using pruebas::InstalacionCuentas;

class LabelsLookup : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
        kovra::reports::setLayoutsFolder(KOVRA_LAYOUTS_DIR);
        kovra::reports::setProgress([](bool, const std::string&) {});
        kovra::reports::registerProcedures(kovra::db::procedureRegistry());
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO EmpKovra (emp_cod, Apli, emp_cif, ndir, emp_baja) VALUES "
                                    "(2, 'C', 'B22222222', 0, NULL), (5, 'C', 'B55555555', 0, NULL), "
                                    "(8, 'O', 'B88888888', 0, NULL)");
        inst->direccion("B22222222", 0, "BETA", "SL");
        inst->direccion("B55555555", 0, "GAMMA", "SA");
        inst->direccion("B88888888", 0, "OTRA", "APLICACION");
    }
    void TearDown() override
    {
        kovra::reports::setLayoutsFolder({});
        kovra::reports::setProgress(nullptr);
        ModalRunner::resetScripts();
    }

    static void enter(QWidget* w)
    {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    pruebas::UsuarioRespuestas usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<InstalacionCuentas> inst;
};

TEST_P(LabelsLookup, EnterGoesThroughTheCompanyList)
{
    FrmLisEtiq w;

    // A code typed is looked up: its name shows beside it, no list opens.
    w.TxtEmp1->setText("5");
    enter(w.TxtEmp1);
    EXPECT_EQ(w.TxtEmp1->text(), "5");
    EXPECT_EQ(w.Lblemp1->text().trimmed(), "GAMMA SA");

    // An unknown code is not taken, quietly: the field keeps it, no name.
    w.TxtEmp1->setText("99");
    enter(w.TxtEmp1);
    EXPECT_EQ(w.TxtEmp1->text(), "99");
    EXPECT_EQ(w.Lblemp1->text(), "");
    EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();

    // An empty field opens the list of this program's companies; the one chosen
    // goes into the field.
    struct Caso {
        const char* antes;
        int fila;  // -1 closes the list
        const char* codigo;
        const char* nombre;
    };
    const Caso casos[] = {{"", 1, "5", "GAMMA SA"}, {"0", 0, "2", "BETA SL"}, {"", -1, "", ""}, {"0", -1, "0", ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("«") + c.antes + "» row " + std::to_string(c.fila));
        w.TxtEmp2->setText(c.antes);
        w.Lblemp2->setText("previo");
        int filas = -1;
        ModalRunner::expect("FElegir", [&](QDialog& d) {
            auto& f = static_cast<FElegir&>(d);
            filas = f.grid().rowCount();
            if (c.fila < 0) {
                ModalRunner::click(d, "Cmdcerrar");
                return;
            }
            f.grid().setRow(c.fila);
            ModalRunner::click(d, "Cmdcopiar");
        });
        enter(w.TxtEmp2);
        EXPECT_EQ(filas, 2) << "the companies of application C";
        EXPECT_EQ(w.TxtEmp2->text(), c.codigo);
        EXPECT_EQ(w.Lblemp2->text().trimmed(), c.nombre);
    }
    EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();
}

TEST_P(LabelsLookup, OneCompanyRangePrintsThatCompany)
{
    FrmLisEtiq w;
    w.TxtEmp1->setText("5");
    w.TxtEmp2->setText("5");
    std::string texto;
    ModalRunner::expect("FrmLisCrN", [&](QDialog& d) {
        for (const auto& run : static_cast<FrmLisCrN&>(d).Crp()->pageText(0)) texto += run.text + "\n";
        d.reject();
    });
    w.GeneraEtiquetas(true);
    EXPECT_NE(texto.find("GAMMA SA"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("BETA"), std::string::npos) << texto;
    EXPECT_EQ(w.Lblemp1->text().trimmed(), "GAMMA SA");
    EXPECT_TRUE(usuario.mensajes.empty()) << usuario.ultimo();
}

KOVRA_MOTORES(LabelsLookup);

} // namespace
