// The addresses of a NIF: the list with and without hidden rows, the exit
// check that needs a principal address, a new number, the choice of a row,
// making a row principal and hiding or reactivating rows.
#include "accounts/directory/DireccionesNif.h"
#include "accounts/directory/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using directorio::DireccionesNif;

namespace {

class Direcciones : public pruebas::EntornoDirectorio {
protected:
    void fila(int ndir, const char* prin, const char* baja)
    {
        pruebas::InstalacionCuentas::ejecuta(
            inst->empreKovra(),
            "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_dom, dir_Pais, dir_Prin, dir_Baja) VALUES "
            "('12345678Z', ?, 'GARCIA', ?, 'ES', ?, ?)",
            {std::int64_t{ndir}, "CALLE " + std::to_string(ndir), std::string(prin), std::string(baja)});
    }
    std::string marca(const char* col, int ndir)
    {
        return texto(inst->empreKovra(), std::string("SELECT ") + col + " FROM DirKov WHERE dir_NDir = ?",
                     {std::int64_t{ndir}});
    }
    DireccionesNif abre(bool todas)
    {
        DireccionesNif d;
        d.Nif = "12345678Z";
        d.Todas = todas;
        d.Carga();
        return d;
    }
};

TEST_P(Direcciones, ListsHiddenRowsOnlyWhenAskedAndTheirPrincipal)
{
    fila(0, "S", "S");
    fila(1, "N", "N");
    fila(2, "N", "N");
    auto visibles = abre(false);
    ASSERT_EQ(visibles.Filas().size(), 2u);
    EXPECT_EQ(visibles.Filas()[0].ndir, 1);
    EXPECT_EQ(visibles.Titulo(), "GARCIA   ");
    // The only principal is hidden, yet it counts: the exit is allowed.
    EXPECT_TRUE(visibles.Salir());
    EXPECT_TRUE(visibles.DirPrincipal); // Ndir 0 is the principal
    EXPECT_TRUE(usuario.mensajes.empty());
    auto todas = abre(true);
    EXPECT_EQ(todas.Filas().size(), 3u);
    EXPECT_FALSE(todas.PrincipalHabilitado(0));
    EXPECT_FALSE(todas.MenuAbre(0));
    EXPECT_TRUE(todas.PrincipalHabilitado(1));
}

TEST_P(Direcciones, NoExitWithoutAPrincipalAddress)
{
    fila(0, "N", "N");
    fila(3, "N", "N");
    auto d = abre(true);
    d.PrimeraActivacion();
    EXPECT_EQ(usuario.ultimo(), "No tiene asignada ninguna dirección principal al Nif. Debería asignar una de las "
                                "direcciones como principal.");
    // New: the number is kept even though the exit is refused.
    EXPECT_FALSE(d.Nueva());
    EXPECT_EQ(d.Tag, "4");
    EXPECT_EQ(usuario.ultimo(), "No tiene asignada ninguna dirección principal al Nif. Debe asignar una de las "
                                "direcciones como principal antes de salir.");
    EXPECT_FALSE(d.Salir());
    // Making row 3 principal (Yes) clears every other mark; then the exit passes.
    usuario.respuestas = {6};
    d.HacerPrincipal(1);
    EXPECT_EQ(marca("dir_Prin", 3), "S");
    EXPECT_EQ(marca("dir_Prin", 0), "N");
    EXPECT_TRUE(d.Salir());
    EXPECT_FALSE(d.DirPrincipal); // Ndir 0 is not the principal
    EXPECT_EQ(d.Tag, "4");
    // Choosing a row returns its number.
    EXPECT_TRUE(d.Elige(0));
    EXPECT_EQ(d.Tag, "0");
}

TEST_P(Direcciones, PrincipalRefusedOnHiddenRowsHideAndReactivate)
{
    fila(0, "S", "N");
    fila(1, "N", "S");
    fila(2, "N", "N");
    auto d = abre(true);
    d.HacerPrincipal(1);
    EXPECT_EQ(usuario.ultimo(), "No se puede establecer la dirección seleccionada como dirección principal, ya que "
                                "esta no está activa. ");
    EXPECT_EQ(marca("dir_Prin", 1), "N");
    // No to the question changes nothing.
    usuario.respuestas = {7};
    d.DarDeBaja(2);
    EXPECT_EQ(marca("dir_Baja", 2), "N");
    usuario.respuestas = {6};
    d.DarDeBaja(2);
    EXPECT_EQ(marca("dir_Baja", 2), "S");
    EXPECT_EQ(usuario.ultimo(), "Con esta operación se ocultará la dirección seleccionada.\n¿Desea continuar con el proceso?.");
    usuario.respuestas = {6};
    d.Activar(1);
    EXPECT_EQ(marca("dir_Baja", 1), "N");
    EXPECT_EQ(d.Filas().size(), 3u);
}

KOVRA_MOTORES(Direcciones);

} // namespace
