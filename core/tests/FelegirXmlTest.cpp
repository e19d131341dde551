// The catalogue pick list: rows per catalogue, the search as the user types,
// the arrows and the two ways out.
#include "core/windows/FelegirXml.h"

#include "core/common/LeeXmlAeat.h"
#include "platform/ui/txtLetras2.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::LeeXmlAeat;

namespace {

class ListaCatalogo : public ::testing::Test {
protected:
    void SetUp() override
    {
        CatPaises = std::vector<EntradaCatalogo>{{"AL", "ALBANIA"},  {"DE", "ALEMANIA"}, {"MA", "MARRUECOS"},
                                                 {"MT", "MALTA"},    {"MC", "MÓNACO"},   {"MX", "MÉXICO"}};
        CatProvincias = std::vector<EntradaCatalogo>{{"28", "MADRID"}, {"46", "VALENCIA/VALÈNCIA"}};
        CatProvinciasPaises = std::vector<EntradaCatalogo>{{"28", "MADRID"}, {"MA", "MARRUECOS"}};
        CatParaisos = std::vector<EntradaCatalogo>{{"MC", "MÓNACO"}};
    }
    void TearDown() override { OlvidaCatalogos(); }

    static QStringList codigos(FelegirXml& w)
    {
        QStringList out;
        for (int i = 0; i < w.ListView1()->topLevelItemCount(); ++i) out << w.ListView1()->topLevelItem(i)->text(0);
        return out;
    }
    static QString elegido(FelegirXml& w)
    {
        const auto s = w.ListView1()->selectedItems();
        return s.isEmpty() ? QString() : s.front()->text(1);
    }
    // A key typed in the search box, as the keyboard sends it.
    static void teclea(FelegirXml& w, int tecla, const QString& texto = {})
    {
        QKeyEvent pulsa(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.Txtbus(), &pulsa);
        QKeyEvent suelta(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
        QCoreApplication::sendEvent(w.Txtbus(), &suelta);
    }
    static void escribe(FelegirXml& w, const QString& letras)
    {
        for (QChar c : letras) teclea(w, c.toUpper().unicode(), QString(c));
    }
};

} // namespace

TEST_F(ListaCatalogo, RowsAndHeadingOfEachKind)
{
    struct Caso {
        const char* tipo;
        QStringList filas;
        const char* cabecera;
    };
    const Caso casos[] = {
        {"PAISES", {"AL", "DE", "MA", "MT", "MC", "MX"}, " SELECCION DE PAISES"},
        {"PROVINCIAS", {"28", "46"}, " SELECCION DE PROVINCIAS"},
        {"PROVIN99", {"28", "46", "99"}, " SELECCION DE PROVINCIAS"},
        {"PROVIN98", {"28", "46", "98"}, " SELECCION DE PROVINCIAS"},
        {"PROVINCIAS Y PAISES", {"28", "MA"}, " SELECCION DE PROVINCIAS"},
        {"PARAISOS FISCALES", {"MC"}, " SELECCION DE PARAISOS FISCALES"},
        {"SIGLAS", {}, " SELECCION DE SIGLAS"}, // its file was never loaded
        {"EPIGRAFES", {}, " SELECCION DE EPIGRAFES"},
    };
    for (const Caso& c : casos) {
        FelegirXml w(c.tipo);
        EXPECT_EQ(codigos(w), c.filas) << c.tipo;
        EXPECT_EQ(w.findChild<QLabel*>("Lbltit")->text(), QString::fromUtf8(c.cabecera)) << c.tipo;
    }
    FelegirXml w("PROVIN99");
    EXPECT_EQ(w.ListView1()->topLevelItem(2)->text(1), QStringLiteral("NO RESIDENTES"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Selección"));
}

TEST_F(ListaCatalogo, TypingFindsNamesNotCodes)
{
    FelegirXml w("PAISES");
    w.show();
    escribe(w, "m");
    EXPECT_EQ(elegido(w), QStringLiteral("MARRUECOS"));
    escribe(w, "a");
    EXPECT_EQ(w.Txtbus()->text(), QStringLiteral("ma"));
    EXPECT_EQ(elegido(w), QStringLiteral("MARRUECOS"));
    escribe(w, "l");
    EXPECT_EQ(elegido(w), QStringLiteral("MALTA"));
    // No name goes on with "malz": the letter is refused.
    escribe(w, "z");
    EXPECT_EQ(w.Txtbus()->text(), QStringLiteral("mal"));
    EXPECT_EQ(elegido(w), QStringLiteral("MALTA"));
    // Codes are not searched.
    FelegirXml otra("PAISES");
    otra.show();
    escribe(otra, "d");
    EXPECT_EQ(otra.Txtbus()->text(), QString());
    EXPECT_EQ(elegido(otra), QString());
    // Accented names are found by their accented letters in any case.
    escribe(otra, "mé");
    EXPECT_EQ(elegido(otra), QStringLiteral("MÉXICO"));

    // Backspace searches again with what is left.
    teclea(w, Qt::Key_Backspace);
    EXPECT_EQ(w.Txtbus()->text(), QStringLiteral("ma"));
    EXPECT_EQ(elegido(w), QStringLiteral("MARRUECOS"));
}

TEST_F(ListaCatalogo, ArrowsMoveAndCopyTheName)
{
    FelegirXml w("PAISES");
    w.show();
    teclea(w, Qt::Key_Up);
    EXPECT_EQ(elegido(w), QString()) << "up with nothing selected does nothing";
    teclea(w, Qt::Key_Down);
    EXPECT_EQ(elegido(w), QStringLiteral("ALBANIA"));
    EXPECT_EQ(w.Txtbus()->text(), QStringLiteral("ALBANIA"));
    teclea(w, Qt::Key_Up);
    EXPECT_EQ(elegido(w), QStringLiteral("ALBANIA")) << "up on the first row does nothing";
    teclea(w, Qt::Key_Down);
    EXPECT_EQ(elegido(w), QStringLiteral("ALEMANIA"));
    EXPECT_EQ(w.Txtbus()->cursorPosition(), w.Txtbus()->text().size());
}

TEST_F(ListaCatalogo, CopyAndClose)
{
    {
        FelegirXml w("PAISES");
        w.show();
        w.Acepta();
        EXPECT_EQ(w.ValorDev, QString()) << "Copiar with no row";
        EXPECT_FALSE(w.isVisible());
    }
    {
        FelegirXml w("PAISES");
        w.show();
        escribe(w, "mó");
        teclea(w, Qt::Key_Return);
        EXPECT_EQ(w.ValorDev, QStringLiteral("MC"));
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    {
        FelegirXml w("PAISES");
        w.show();
        escribe(w, "al");
        w.Sale();
        EXPECT_EQ(w.ValorDev, QString()) << "Cerrar chooses nothing";
    }
}
