// The unexpected-error window as the data layer shows it: real widgets on the
// offscreen platform, a real SQLite database for the failing statements.
#include "core/windows/FrmCapturaError.h"

#include "core/data/ErrorLog.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/ui/ModalRunner.h"
#include "testing/TestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace kovra;
using kovra::ui::ModalRunner;

namespace {

QString etiqueta(QDialog& d, const char* nombre)
{
    auto* l = d.findChild<QLabel*>(nombre);
    return l ? l->text() : QStringLiteral("<no %1>").arg(nombre);
}

std::vector<std::string> lineas(const std::filesystem::path& fichero)
{
    std::vector<std::string> r;
    if (!std::filesystem::exists(fichero)) return r;
    const std::string s = kovra::testing::readFile(fichero);
    for (std::size_t i = 0, j; (j = s.find('\n', i)) != std::string::npos; i = j + 1) r.push_back(s.substr(i, j - i));
    return r;
}

class ErrorWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        installErrorWindow();
        errorlog::setFolder(dir.path() / "zudivir" / "log");
        FrmCapturaError::setExitHook([this] { ++salidas; });
        cadena = db::ConnectionString::sqlite(dir.path().string(), "Prueba").str();
        db::createDatabase(cadena);
        diario = std::make_unique<QWidget>();
        diario->setObjectName("FrmDiario");
        dialogs::LoadedForms::add(diario.get());
        diario->show();
    }
    void TearDown() override
    {
        diario.reset();
        FrmCapturaError::setExitHook({});
        errorlog::setFolder(std::nullopt);
        uninstallErrorWindow();
        db::closeCachedConnections();
    }
    std::filesystem::path log() const { return dir.path() / "zudivir" / "log" / (errorlog::programName() + ".log"); }

    kovra::testing::TempDir dir;
    std::string cadena;
    std::unique_ptr<QWidget> diario;
    int salidas = 0;
};

} // namespace

TEST_F(ErrorWindow, AFailingStatementIsShownOnceAndThenReachesTheCaller)
{
    const std::string sql = "UPDATE tabla_inexistente SET x = ? WHERE y = ?";
    bool diarioOculto = false;
    ModalRunner::expect("FrmCapturaError", [&](QDialog& d) {
        diarioOculto = !diario->isVisible();
        EXPECT_EQ(d.windowTitle(), "Error en el programa");
        EXPECT_EQ(etiqueta(d, "LblApp"),
                  QString::fromStdString("Aplicación: " + errorlog::programName()) + "   Pantalla: FrmDiario");
        EXPECT_TRUE(etiqueta(d, "LblError").startsWith("Error: "));
        EXPECT_TRUE(etiqueta(d, "LblDescripcion").contains("tabla_inexistente"));
        EXPECT_EQ(d.findChild<QPlainTextEdit*>("Instruccion")->toPlainText().toStdString(), sql);
        ModalRunner::click(d, "CmdCont");
    });
    try {
        ModSQL::EjecutaSql(sql, cadena, true, {std::int64_t{1}, std::string("secreto")});
        ADD_FAILURE() << "the error did not reach the caller";
    } catch (const db::DbError& e) {
        const auto registro = lineas(log());
        ASSERT_EQ(registro.size(), 1u);
        EXPECT_NE(registro[0].find(" Error: " + std::to_string(e.number()) + " Descripción: " + e.message()),
                  std::string::npos)
            << registro[0];
        EXPECT_NE(registro[0].find(" Instrucción: " + sql), std::string::npos);
        EXPECT_EQ(registro[0].find("secreto"), std::string::npos) << "bound values never reach the log";
    }
    EXPECT_TRUE(diarioOculto) << "every window is hidden while the error shows";
    EXPECT_TRUE(diario->isVisible()) << "and shown again after Continuar";
    EXPECT_EQ(ModalRunner::shownLog(), QStringList{"FrmCapturaError"});
    EXPECT_EQ(salidas, 0);

    // Without the flag the error reaches the caller with no window.
    EXPECT_THROW(ModSQL::EjecutaSql(sql, cadena, false), db::DbError);
    EXPECT_EQ(ModalRunner::shownLog().size(), 1);
}

TEST_F(ErrorWindow, NamesTheWindowTheUserWasIn)
{
    struct Case {
        const char* nombre;
        std::vector<const char*> cargadas; // loaded after FrmDiario was removed
        QString pantalla;
    } cases[] = {
        {"only this window", {}, ""},
        {"one window", {"FrmEmpresas"}, "   Pantalla: FrmEmpresas"},
        {"last loaded wins", {"FrmEmpresas", "FrmSubCta"}, "   Pantalla: FrmSubCta"},
        {"progress window skipped", {"FrmEmpresas", "Frmprogre"}, "   Pantalla: FrmEmpresas"},
        {"progress window alone", {"Frmprogre"}, "   Pantalla: Frmprogre"},
    };
    diario.reset();
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<QWidget>> ventanas;
        for (const char* n : c.cargadas) {
            ventanas.push_back(std::make_unique<QWidget>());
            ventanas.back()->setObjectName(n);
            dialogs::LoadedForms::add(ventanas.back().get());
        }
        FrmCapturaError frm;
        frm.carga({1, "x", "y"});
        EXPECT_EQ(etiqueta(frm, "LblApp"), QString::fromStdString("Aplicación: " + errorlog::programName()) + c.pantalla)
            << c.nombre;
    }
}

TEST_F(ErrorWindow, CerrarElProgramaAndEscapeEndTheProgram)
{
    struct Case {
        const char* nombre;
        std::function<void(QDialog&)> respuesta;
    } cases[] = {
        {"Cerrar el programa", [](QDialog& d) { ModalRunner::click(d, "CmdSalir"); }},
        {"Escape", [](QDialog& d) {
             QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d.findChild<QPlainTextEdit*>("Instruccion"), &esc);
         }},
    };
    for (const auto& c : cases) {
        salidas = 0;
        diario->show();
        ModalRunner::expect("FrmCapturaError", c.respuesta);
        db::RowSet rs;
        EXPECT_THROW(ModSQL::AbreRecordset(rs, "SELECT * FROM nada", 0, cadena), db::DbError) << c.nombre;
        EXPECT_EQ(salidas, 1) << c.nombre;
        EXPECT_FALSE(diario->isVisible()) << c.nombre << ": nothing comes back on the way out";
    }
}

TEST_F(ErrorWindow, TheCloseBoxGoesOnAndTheLogGrowsByOneLinePerError)
{
    ModalRunner::expect("FrmCapturaError", [](QDialog& d) { d.close(); });
    ModalRunner::expect("FrmCapturaError", [](QDialog& d) { ModalRunner::click(d, "CmdCont"); });
    ModSQL::ReportaError(-1001, "cadena no válida: host=x;password=abc123", "SELECT 1");
    EXPECT_TRUE(diario->isVisible());
    EXPECT_EQ(salidas, 0);
    ModSQL::ReportaError(5, "otro", "SELECT 2");
    const auto registro = lineas(log());
    ASSERT_EQ(registro.size(), 2u);
    EXPECT_EQ(registro[0].find("abc123"), std::string::npos);
    EXPECT_NE(registro[0].find("password=***"), std::string::npos) << registro[0];
    EXPECT_NE(registro[1].find(" Instrucción: SELECT 2"), std::string::npos);
}

TEST_F(ErrorWindow, ALogThatCannotBeWrittenStillShowsTheWindow)
{
    kovra::testing::writeFile(dir / "bloqueo", "x");
    errorlog::setFolder(dir / "bloqueo" / "log");
    ModalRunner::expect("FrmCapturaError", [](QDialog& d) { ModalRunner::click(d, "CmdCont"); });
    EXPECT_NO_THROW(ModSQL::ReportaError(1, "x", "SELECT 1"));
    EXPECT_EQ(ModalRunner::shownLog().size(), 1);
}
