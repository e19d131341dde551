#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/os/ProcessState.h"

#include "core/dialogs/Frmprogre.h"
#include "core/dialogs/Frmtodo.h"
#include "core/dialogs/MsgFrm.h"
#include "platform/os/Interaction.h"
#include "platform/ui/txtLetras2.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

using kovra::ui::ModalRunner;

namespace {

QString texto(QDialog& d) { return d.findChild<QLabel*>("lblmsg")->text(); }
QString titulo(QDialog& d)
{
    auto& m = static_cast<MsgFrm&>(d);
    return d.findChild<QLabel*>(m.modoInput() ? "iTitle" : "LblTitle")->text();
}

// Answers a message box with a button code, noting its text.
ModalRunner::Script anota(QStringList& vistos, int codigo = 1)
{
    return [&vistos, codigo](QDialog& d) {
        vistos << texto(d);
        MsgFrm::pulsa(codigo)(d);
    };
}

class ComunKovUfeMensajesTest : public ::testing::Test {
protected:
    // The whole process state (the program's question box and progress line
    // installed by a test among it), put back after each test.
    kovra::os::ScopedState estado;
    void SetUp() override
    {
        ComunKovUfe::setFinPrograma([this] { ++finales; });
        ComunKovUfe::setClaveConfirmacion("BORRA");
    }
    void TearDown() override
    {
        ComunKovUfe::setFinPrograma(nullptr);
        ComunKovUfe::setClaveConfirmacion(QString());
        kovra::os::setInteraction(nullptr);
    }
    int finales = 0;
};

} // namespace

TEST_F(ComunKovUfeMensajesTest, MessageDefaults)
{
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        auto& m = static_cast<MsgFrm&>(d);
        EXPECT_EQ(titulo(d), QString("Kovra"));
        EXPECT_EQ(m.iconoMostrado(), 3) << "style 0 is the information style";
        EXPECT_EQ(m.esquina(), MsgFrmLayout::SinPuntero) << "centred";
        EXPECT_EQ(m.width(), 320);
        MsgFrm::pulsa(1)(d);
    });
    EXPECT_EQ(ComunKovUfe::MensajeBox("Proceso terminado"), 1);

    for (const auto& caso : {std::pair{0, 320}, {1, 320}, {10, 960}, {255, 960}}) {
        const int factor = caso.first, ancho = caso.second;
        ModalRunner::expect("MsgFrm", [ancho](QDialog& d) {
            EXPECT_EQ(d.width(), ancho);
            MsgFrm::pulsa(7)(d);
        });
        EXPECT_EQ(ComunKovUfe::MensajeBox("¿Borrar?", 292, "Borrado", true, factor), 7) << "factor " << factor;
    }
}

TEST_F(ComunKovUfeMensajesTest, CaptionButtons)
{
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        QStringList visibles;
        for (auto* b : d.findChildren<QAbstractButton*>())
            if (b->objectName().startsWith("Cmd1_") && b->isVisible()) visibles << b->text();
        visibles.sort();
        EXPECT_EQ(visibles, (QStringList{"&Pantalla", "Cancela&r"}));
        EXPECT_EQ(static_cast<MsgFrm&>(d).iconoMostrado(), 4);
        MsgFrm::pulsa(2)(d);
    });
    EXPECT_EQ(ComunKovUfe::MensajeBoxOpc("¿Dónde?", "&Pantalla", "Cancela&r", "", 32), 2);
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_EQ(ComunKovUfe::MensajeBoxOpc("¿Dónde?", "&Pantalla", "Cancela&r", ""), 1);
}

TEST_F(ComunKovUfeMensajesTest, OneValuePrompt)
{
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("2021"));
    EXPECT_EQ(ComunKovUfe::PideDato("Ejercicio", 0, 4, 0, 0, 0, "", QString(), true, false), QVariant(QString("2021")));
    ModalRunner::expect("MsgFrm", MsgFrm::cancela());
    EXPECT_EQ(ComunKovUfe::PideDato("Ejercicio", 0, 4, 0, 0, 0, "", QString(), true, true), QVariant(QString("ESCAPE")));
    ModalRunner::expect("MsgFrm", MsgFrm::cancela());
    EXPECT_EQ(ComunKovUfe::PideDato("Ejercicio", 0, 4, 0, 0, 0, "", QString(), true, false), QVariant(QString()));
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("12,5"));
    EXPECT_EQ(ComunKovUfe::PideDato("Porcentaje", 1, 0, 3, 2, 0, "", 0.0, true, false), QVariant(12.5));
}

TEST_F(ComunKovUfeMensajesTest, ConfirmationKey)
{
    struct Caso {
        const char* que;
        std::vector<const char*> respuestas; // nullptr: cancel
        bool resultado;
        QStringList mensajes;
        int finales;
    };
    const Caso casos[] = {
        {"right key", {"BORRA"}, true, {}, 0},
        {"right key in lower case", {"borra"}, true, {}, 0},
        {"right key at the third attempt", {"x", "y", "Borra"}, true,
         {"La clave es Incorrecta. Tiene 2 intentos.", "La clave es Incorrecta. Tiene 1 intentos."}, 0},
        {"cancelled at once", {nullptr}, false, {}, 0},
        {"cancelled at the second attempt", {"x", nullptr}, false, {"La clave es Incorrecta. Tiene 2 intentos."}, 0},
        {"three wrong keys end the program", {"x", "y", "z"}, false,
         {"La clave es Incorrecta. Tiene 2 intentos.", "La clave es Incorrecta. Tiene 1 intentos.",
          "Falló en los tres intentos posibles. Finalizamos la aplicación."},
         1},
    };
    for (const auto& c : casos) {
        finales = 0;
        QStringList mensajes;
        for (const char* r : c.respuestas) {
            ModalRunner::expect("MsgFrm", [r](QDialog& d) {
                EXPECT_EQ(titulo(d), QString("Borrado"));
                auto* campo = d.findChild<kovra::ui::txtLetras2*>("TxtC");
                EXPECT_EQ(campo->echoMode(), QLineEdit::Password) << "the key is typed masked";
                EXPECT_EQ(campo->maxlength(), 5);
                (r ? MsgFrm::escribe(QString::fromUtf8(r)) : MsgFrm::cancela())(d);
            });
            const bool acertada = r && QString(r).toUpper() == "BORRA";
            if (r && !acertada) ModalRunner::expect("MsgFrm", anota(mensajes));
        }
        EXPECT_EQ(ComunKovUfe::PideClave("Teclee la clave de borrado", 16, "Borrado"), c.resultado) << c.que;
        EXPECT_EQ(mensajes, c.mensajes) << c.que;
        EXPECT_EQ(finales, c.finales) << c.que;
    }
    EXPECT_TRUE(ComunKovUfe::ProgramaFinalizando());
}

TEST_F(ComunKovUfeMensajesTest, ConfirmationKeyIsTheInstallationSetting)
{
    ComunKovUfe::setClaveConfirmacion("QWERT");
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("qwert"));
    EXPECT_TRUE(ComunKovUfe::PideClave("Teclee la clave de acceso", 16, "Borrado"));

    // An installation without a key confirms nothing: it says so at once,
    // without asking (three empty answers would end the program) and without
    // accepting an empty answer.
    for (const char* sinClave : {"", "     "}) {
        ComunKovUfe::setClaveConfirmacion(sinClave);
        finales = 0;
        QStringList mensajes;
        ModalRunner::expect("MsgFrm", [&mensajes](QDialog& d) {
            EXPECT_FALSE(static_cast<MsgFrm&>(d).modoInput()) << "no key is asked for";
            EXPECT_EQ(titulo(d), QString("Borrado"));
            mensajes << texto(d);
            MsgFrm::pulsa(1)(d);
        });
        EXPECT_FALSE(ComunKovUfe::PideClave("Teclee la clave de borrado", 16, "Borrado"));
        EXPECT_EQ(mensajes, QStringList{ComunKovUfe::MensajeSinClave});
        EXPECT_EQ(finales, 0);
        EXPECT_FALSE(ComunKovUfe::ProgramaFinalizando());
    }
}

TEST(ComunKovUfeMensajesSinInstalacion, NoKeyIsBuiltIn)
{
    // Before the installation's settings are read there is no key to type.
    EXPECT_TRUE(ComunKovUfe::ClaveConfirmacion().isEmpty());
}

TEST_F(ComunKovUfeMensajesTest, MonthChooser)
{
    ModalRunner::expect("Frmtodo", [](QDialog& d) {
        auto* l = static_cast<Frmtodo&>(d).lista();
        EXPECT_EQ(d.windowTitle(), QString("Elección de Mes"));
        l->topLevelItem(6)->setSelected(true);
        ModalRunner::click(d, "cmdSeleccionar");
    });
    EXPECT_EQ(ComunKovUfe::EligeMes("3"), QString("7"));
    for (const char* defecto : {"3", ""}) {
        ModalRunner::expect("Frmtodo", [](QDialog& d) { ModalRunner::click(d, "cmdSalir"); });
        EXPECT_EQ(ComunKovUfe::EligeMes(defecto), QString(defecto));
    }
}

TEST_F(ComunKovUfeMensajesTest, ProgressLine)
{
    // Closing a window that was never opened leaves none behind.
    ComunKovUfe::MensajeProgreso(false, "Fin", true);
    EXPECT_EQ(Frmprogre::instancia(), nullptr);

    ComunKovUfe::MensajeProgreso(true, "Preparando informe Espere ...", false);
    ASSERT_NE(Frmprogre::instancia(), nullptr);
    EXPECT_TRUE(Frmprogre::instancia()->isVisible());
    ComunKovUfe::MensajeProgreso(true, "Calculando Totales ", true);
    EXPECT_EQ(Frmprogre::instancia()->mensaje(), QString("Calculando Totales "));
    ComunKovUfe::MensajeProgreso(false, "Terminado", true);
    EXPECT_EQ(Frmprogre::instancia(), nullptr);
    EXPECT_FALSE(Frmprogre::ocupado());
}

TEST_F(ComunKovUfeMensajesTest, PlainCodeAsksThroughTheProgramsBox)
{
    kovra::core::installProgramInteraction();
    auto& preguntas = kovra::os::interaction();

    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        EXPECT_EQ(texto(d), QString("¿Sobrescribir el fichero?"));
        EXPECT_EQ(titulo(d), QString("Kovra"));
        MsgFrm::pulsa(6)(d);
    });
    EXPECT_EQ(preguntas.message("¿Sobrescribir el fichero?", 36, ""), 6);

    ModalRunner::expect("MsgFrm", MsgFrm::escribe("remesa1"));
    EXPECT_EQ(preguntas.input("Nombre del fichero", "Remesas", "remesa", false), std::optional<std::string>("remesa1"));
    // A cancel is told apart from any text typed, masked or not.
    for (bool password : {false, true}) {
        ModalRunner::expect("MsgFrm", MsgFrm::cancela());
        EXPECT_EQ(preguntas.input("Clave", "", "", password), std::nullopt) << "password " << password;
    }
    ModalRunner::expect("MsgFrm", MsgFrm::escribe("ESCAPE"));
    EXPECT_EQ(preguntas.input("Texto", "", "", false), std::optional<std::string>("ESCAPE"));
}
