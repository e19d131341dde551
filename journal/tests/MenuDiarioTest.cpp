// The application menu as data: the tree of the editions, the guards, and
// the plain commands' texts and paths.
#include "journal/ComandosDiario.h"
#include "journal/MenuDiario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kovra::journal {
namespace {

using menu::Item;

// "name=caption" of the items of a list, separators as "-".
std::string lista(const std::vector<Item>& items)
{
    std::string s;
    for (const Item& i : items) s += (i.separador() ? std::string("-") : i.nombre + "=" + i.caption) + "\n";
    return s;
}

const std::vector<Item>& hijos(const std::vector<Item>& arbol, const char* nombre)
{
    const Item* i = menu::Busca(arbol, nombre);
    EXPECT_NE(i, nullptr) << nombre;
    static const std::vector<Item> vacio;
    return i ? i->hijos : vacio;
}

int cuenta(const std::vector<Item>& arbol, const std::function<bool(const Item&)>& f)
{
    int n = 0;
    for (const Item& i : arbol) n += (f(i) ? 1 : 0) + cuenta(i.hijos, f);
    return n;
}

TEST(MenuDiario, TopLevelAndSubmenusInTheirOrder)
{
    const auto a = menu::Arbol(2021);
    EXPECT_EQ(lista(a), "mnuman=Ma&ntenimiento\nmnufac=En&trada Rápida\nmnuInversiones=&Inversiones\n"
                        "mnuSubvenciones=&Subvenciones\nmnuregpro=Pr&orrata\nmnuCostes=Costes\nmnuven=&Vencimientos\n"
                        "mnuCriCP=&RECC\nmnuCon=&Consultas\nmnulis=&Listados\nmnuvar=Apertura&/Cierre\n"
                        "mnuUtilidades=&Utilidades\nMnuSii=SII\nmnuModelos=&Modelos\nmnuayu=?\nmnusal=Salir\n"
                        "Mnuemer=MnuEmer\nmnuVNotas=VerNotas\nmnuDevoluciones=Devoluciones\n");
    EXPECT_EQ(lista(hijos(a, "mnuman")),
              "mnuPlan=&Plan\nmnumansub=&Subcuentas\nmnuDirecciones=Direcciones\nmnumanfp=&Formas de Pago\n"
              "mnumancon=&Conceptos\nmnumanpre=&Astos Predefinidos\nmnumanprecelda=&Astos Predefinidos por celdas\n"
              "mnufijos=Apun&tes Fijos\nmnuCentros=&Centros\n-\nmnumas=Máscaras\nmnuMascLR=Máscaras Libros/Renta\n");
    EXPECT_EQ(lista(hijos(a, "mnuCon")),
              "mnuconmay=&Acumulados Mensuales\nmnuconext=&Extractos\nmnuSumySald=&Sumas y Saldos\n-\n"
              "mnuLbene=&Beneficios\nmnuBeneInmo=Beneficios inmobiliario\nmnuPagFrac=Pagos fraccionados\n"
              "mnulibros=&Libro Ingresos/Gastos\n");
    EXPECT_EQ(lista(hijos(a, "mnuvar")), "mnuvarcie=&Cierre del Ejercicio\nMnuaperma=Apertura &Manual\nmnuaper=Apertura año \n");
    EXPECT_EQ(lista(hijos(a, "mnuVNotas")), "mnuVNotasAsto=Notas Apunte\nmnuVerFactura=Visualizar Factura\n"
                                            "mnuAdjDoc=Adjuntar Documento\n-\nmnuVerVenci=Ver Vencimientos\n");
    const std::string utilidades = lista(hijos(a, "mnuUtilidades"));
    EXPECT_EQ(utilidades.substr(0, utilidades.find("mnuexpor")), "mnuConfDiario=Configuración diario\nMnuimpor=&Importar\n");
    EXPECT_NE(utilidades.find("mnuconlin=&Contar Nº de Líneas\n-\nmnudepdat=&Depurar Datos\nmnulCAntRep=Importes "
                              "Duplicados\nmnuNotApun=Notas Apuntes/SubCta\n-\nmnuAct=Control de Actualizaciones\n"),
              std::string::npos);
    EXPECT_EQ(lista(hijos(a, "mnuimpven")), "MnuFrepvenM1=Imputación &Manual\nMnuFrepvenV1=Imputación Manual &Darividiz\n"
                                            "MnuFrepvenA1=Imputación &Automática\n"
                                            "MnuFrepvenR1=Imputación Automática Mu&ltibase\n");
    // Three levels deep; the pop-ups are hidden top-level menus.
    EXPECT_EQ(lista(hijos(a, "MnuImpfacP")), "MnuImpfacPDiario=Diario\nMnuImpfacPTicket=Tickets\n");
    EXPECT_TRUE(menu::Busca(a, "mnuVNotas")->emergente);
    EXPECT_FALSE(menu::Busca(a, "mnuman")->emergente);
    // Plain openers carry their window and properties in order.
    const Item* mas = menu::Busca(a, "mnumas");
    EXPECT_EQ(mas->ventana, "FrmMas");
    EXPECT_EQ(mas->propiedades.front().first, "General");
    EXPECT_EQ(menu::Busca(a, "mnuGesCtas")->propiedades.size(), 1u);
    EXPECT_TRUE(menu::Busca(a, "Mnultotmay")->propiedades.empty()); // the totals listing's mode is not set
    EXPECT_EQ(menu::Busca(a, "MnuFfijos")->como, "mnufijos");
    EXPECT_EQ(menu::IdComando("mnufaccom"), "Frmdiario.mnufaccom_Click");
}

TEST(MenuDiario, TheEdition2019Differences)
{
    const auto a21 = menu::Arbol(2021);
    const auto a19 = menu::Arbol(2019);
    const std::string con19 = lista(hijos(a19, "mnuCon"));
    EXPECT_NE(con19.find("mnulibaux=Libros Auxiliares 340/347\n"), std::string::npos);
    EXPECT_EQ(lista(hijos(a19, "mnulibaux")),
              "mnulibintra=Libro &Op. Intracomunitarias\nmnulibregsub=Libro Registro &Subvenciones\n");
    EXPECT_EQ(menu::Busca(hijos(a19, "mnulibaux"), "mnulibintra")->modo, menu::Modo::NoModal);
    EXPECT_EQ(menu::Busca(a21, "mnulibintra")->modo, menu::Modo::Modal);
    const std::string lis19 = lista(hijos(a19, "mnulis"));
    for (const char* ausente : {"mnulibintra", "mnulibregsub", "mnuCompRenta"}) {
        EXPECT_EQ(lis19.find(ausente), std::string::npos) << ausente;
        EXPECT_NE(lista(hijos(a21, "mnulis")).find(ausente), std::string::npos) << ausente;
    }
    EXPECT_EQ(lista(hijos(a19, "mnuimpven")), "MnuFrepvenM1=Imputación &Manual\nMnuFrepvenV1=Imputación &Darividiz\n"
                                              "MnuFrepvenR1=Imputación Mu&ltibase Automática\n"
                                              "MnuFrepvenA1=Imputación &Automática\n");
    const Item* facturas = menu::Busca(a19, "MnuImpfacP");
    EXPECT_TRUE(facturas->hijos.empty());
    EXPECT_EQ(facturas->ventana, "FrmTrasCP");
    EXPECT_TRUE(facturas->propiedades.empty());
    EXPECT_EQ(menu::Busca(a19, "mnuconciN")->caption, "NUEVA Conciliación Bancaria ( Norma 43 )");
    EXPECT_EQ(menu::Busca(a21, "mnuconciN")->caption, "NUEVA Conciliación Bancaria ( Norma 43 y Excel )");
    // 2020 is 2021's tree.
    EXPECT_EQ(lista(menu::Arbol(2020)), lista(a21));
}

TEST(MenuDiario, Guards)
{
    for (int edicion : {2019, 2021}) {
        const auto a = menu::Arbol(edicion);
        // Eleven closed-year items in 2021 (ten in 2019, where "&Facturas +" is one item).
        EXPECT_EQ(cuenta(a, [](const Item& i) { return i.guarda == menu::Guarda::CierreEjercicio; }),
                  edicion == 2019 ? 10 : 11);
        EXPECT_EQ(cuenta(a, [](const Item& i) { return i.guarda == menu::Guarda::CriterioCaja; }), 4);
    }
    using menu::Guarda;
    EXPECT_EQ(menu::MotivoGuarda(Guarda::CierreEjercicio, true, ""), "Rizovuvovizu CERRADA. Imposible realizar la acción");
    EXPECT_EQ(menu::MotivoGuarda(Guarda::CierreEjercicio, false, "S"), "");
    EXPECT_EQ(menu::MotivoGuarda(Guarda::CriterioCaja, true, "S"),
              "Opción no disponible provisionalmente para empresas en Régimen Especial de Criterio de Caja.");
    for (const char* c : {"Z", "N", ""}) EXPECT_EQ(menu::MotivoGuarda(Guarda::CriterioCaja, false, c), "") << c;
    EXPECT_EQ(menu::MotivoGuarda(Guarda::Ninguna, true, "S"), "");
}

TEST(MenuDiario, LineCountAndSettlementFile)
{
    EXPECT_EQ(TextoNumeroLineas(1234567), "Nº de Líneas del diario: 1.234.567");
    EXPECT_EQ(TextoNumeroLineas(0), "Nº de Líneas del diario:         0");
    EXPECT_EQ(TextoNumeroLineas(12345), "Nº de Líneas del diario:    12.345");
    EXPECT_EQ(TextoNumeroLineas(1234567890), "Nº de Líneas del diario: 1.234.567.890");
    EXPECT_EQ(FicheroConfLiquidacion("C:\\zudivir\\datos"), "C:\\zudivir\\Kovra.ini");
    EXPECT_EQ(FicheroConfLiquidacion("C:\\zudivir\\BdVarnel"), "C:\\zudivir\\BdVarnel\\Kovra.ini");
    EXPECT_EQ(FicheroConfLiquidacion("datos"), "datos\\Kovra.ini");
    const std::string m = MensajeSinConfLiquidacion(true);
    EXPECT_EQ(m.rfind("Debe configurar las cuentas antes de hacer la importación.", 0), 0u);
    EXPECT_NE(m.find("en el menú utilidades de la pantalla principal."), std::string::npos);
}

} // namespace
} // namespace kovra::journal
