// The standard concepts' maintenance: codes proposed and refused, texts
// refused, the pause mark, filters and order, deletion after the question,
// and the template set in the companies database.
#include "journal/Conceptos.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/TablasMaestras.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using journal::ClsConceptos;
using journal::FilaConcepto;

std::string codigos(const std::vector<FilaConcepto>& v)
{
    std::string s;
    for (const auto& f : v) s += (s.empty() ? "" : ",") + std::to_string(f.con_cod) + f.con_esp;
    return s;
}

class Conceptos : public PruebaDiario {
protected:
    testing::UsuarioGuionado usuario;
};

TEST_P(Conceptos, CreateRefuseFilterAndDelete)
{
    ClsConceptos c;
    EXPECT_EQ(c.SiguienteCodigo(), 1) << "an empty table proposes 1";
    EXPECT_TRUE(c.Graba(true, {1, "Factura proveedor", "s"}));
    EXPECT_TRUE(c.Graba(true, {5, "Pago nomina", ""}));
    EXPECT_TRUE(c.Graba(true, {12, "Cobro cliente", "N"}));
    EXPECT_EQ(c.SiguienteCodigo(), 13);
    EXPECT_EQ(codigos(c.Lista(0, false)), "1S,5N,12N") << "the mark in upper case, an empty one N";

    struct Caso {
        FilaConcepto fila;
        bool anadiendo;
        const char* mensaje;
    } casos[] = {
        {{0, "Cero", "N"}, true, "No se puede utilizar el concepto 0"},
        {{5, "Otro", "N"}, true, "No se puede añadir el concepto: 5 ya existe"},
        {{7, "   ", "N"}, true, "La descripción no puede estar en blanco"},
        {{5, "", "N"}, false, "La descripción no puede estar en blanco"},
    };
    for (const auto& k : casos) {
        usuario.olvida();
        EXPECT_FALSE(c.Graba(k.anadiendo, k.fila)) << k.mensaje;
        EXPECT_EQ(usuario.ultimo(), k.mensaje);
    }
    // Modifying keeps the code and changes the rest.
    EXPECT_TRUE(c.Graba(false, {5, "Pago de nominas", "S"}));
    EXPECT_EQ(codigos(c.Lista(0, false)), "1S,5S,12N");

    EXPECT_EQ(codigos(c.Lista(1, false)), "12N,1S,5S") << "by text";
    EXPECT_EQ(codigos(c.Lista(0, true)), "12N,5S,1S") << "descending";
    EXPECT_EQ(codigos(c.Lista(0, false, {"", "pago"})), "5S") << "a text filter, case aside";
    EXPECT_EQ(codigos(c.Lista(0, false, {"1"})), "1S,12N") << "a code filter";
    EXPECT_EQ(codigos(c.Lista(0, false, {"", "", "n"})), "12N");
    EXPECT_EQ(codigos(c.Lista(0, false, {"", "x' OR 1=1 --"})), "") << "a filter is a value, not SQL";

    usuario.respuestas = {7};
    EXPECT_FALSE(c.Borra(5));
    EXPECT_EQ(usuario.ultimo(), "¿Está seguro de borrar el concepto actual?");
    EXPECT_EQ(usuario.estilos.back(), 292);
    usuario.respuestas = {6};
    EXPECT_TRUE(c.Borra(5));
    EXPECT_EQ(codigos(c.Lista(0, false)), "1S,12N");
}

TEST_P(Conceptos, TemplateConceptsLiveInTheCompaniesDatabase)
{
    BasesCompartidas compartidas(*empresa);
    db::SchemaRegistry r;
    tablas::declara(r, tablas::Tabla::Concecta);
    db::upgradeDatabase(CadenaConexionEmpreKovra, r);
    ClsConceptos tipo(true);
    EXPECT_EQ(tipo.Conexion(), CadenaConexionEmpreKovra);
    EXPECT_TRUE(tipo.Graba(true, {3, "Concepto tipo", "N"}));
    EXPECT_EQ(codigos(tipo.Lista(0, false)), "3N");
    EXPECT_EQ(codigos(ClsConceptos(false).Lista(0, false)), "") << "the company's own set is untouched";
}

} // namespace

KOVRA_MOTORES(Conceptos);

} // namespace kovra::pruebas
