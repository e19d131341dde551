// The locate dialog's rules: the trees per caller, the Alt keys, the amount
// normalisation and checks, and the conditions run against a real journal
// (literal text, document prefix, mark, amounts at 4 decimals, zero lines).
#include "journal/Situar.h"
#include "journal/tests/EmpresaDiario.h"

#include "platform/db/RowSet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kovra::pruebas {
namespace {

using namespace journal::situar;
using db::Date;

std::string claves(Llamador l)
{
    std::string s;
    for (const Nodo& n : DisposicionDe(l).arbol) s += n.texto + "/" + n.clave + " ";
    return s;
}

TEST(Situar, TreeAndFirstKindPerCaller)
{
    struct Caso {
        const char* desde;
        const char* titulo;
        const char* arbol;
        bool rango;
        int primera;
    } casos[] = {
        {"DIARIO", "Situarse en el diario", "Fecha/B1 Apunte/B2 Importe/B3 Concepto/B4 Marca/B5 Documento/B6 ", true, 3},
        {"EXPORTACION", "Situarse en la Exportación", "Fecha/B1 Apunte/B2 Importe/B3 Concepto/B4 Marca/B5 ", true, 3},
        {"EXTRACTO", "Situarse en el Extracto", "Fecha/B1 Apunte/B2 Importe/B3 Concepto/B4 Marca/B5 Documento/B6 ", false,
         3},
        {"VENCIMIENTOS", "Situarse en Vencimientos", "Fecha/B1 Numero/B2 Importe/B3 Concepto/B4 ", false, 3},
        {"CONCILIACION", "Situarse en la Conciliación", "Importe/B1 ", false, 1},
        {"FIJOS", "Situarse en Asientos", "Asiento/B2 ", false, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.desde);
        const Llamador l = LlamadorDe(c.desde);
        const Disposicion d = DisposicionDe(l);
        EXPECT_EQ(d.titulo, c.titulo);
        EXPECT_EQ(claves(l), c.arbol);
        EXPECT_EQ(d.rangoFechas, c.rango);
        EXPECT_EQ(d.primeraPosicion, c.primera);
    }
    EXPECT_EQ(MarcoDePosicion(Llamador::Conciliacion, 1), Marco::Importe);
    EXPECT_EQ(MarcoDePosicion(Llamador::Fijos, 1), Marco::Apunte);
    EXPECT_EQ(DisposicionDe(Llamador::Fijos).rotuloApunte, "Asiento a Buscar......");
}

TEST(Situar, AltKeysOnlyReachTheCallersTree)
{
    // F A N I C M for each caller; 0 = nothing happens.
    struct Caso {
        Llamador l;
        std::vector<int> posiciones;
    } casos[] = {
        {Llamador::Diario, {1, 2, 0, 3, 4, 5}},       {Llamador::Extracto, {1, 2, 0, 3, 4, 5}},
        {Llamador::Vencimientos, {1, 2, 2, 3, 4, 0}}, {Llamador::Conciliacion, {1, 0, 0, 0, 0, 0}},
        {Llamador::Fijos, {0, 0, 0, 0, 0, 0}},
    };
    for (const Caso& c : casos) {
        std::vector<int> p;
        for (char k : std::string("FANICM")) p.push_back(PosicionDeTecla(c.l, k));
        EXPECT_EQ(p, c.posiciones) << static_cast<int>(c.l);
    }
}

TEST(Situar, AmountRangesNeverCrossZero)
{
    struct Caso {
        double ini, fin;
        bool valida;
        const char* mensaje;
        Campo foco;
        double ini2, fin2;
    } casos[] = {
        {0, 0, true, "", Campo::Ninguno, 0, 0},
        {0, 50, true, "", Campo::Ninguno, 0.01, 50},
        {-50, 0, true, "", Campo::Ninguno, -50, -0.01},
        {100, 100, true, "", Campo::Ninguno, 100, 100},
        {-10, 20, false, "El Importe final no puede ser positivo", Campo::ImporteFinal, -10, 20},
        {10, -20, false, "El Importe Inicial no puede ser positivo", Campo::ImporteInicial, 10, -20},
        {100, 0, false, "El importe final tiene que ser mayor que el inicial", Campo::ImporteInicial, 100, 0},
        {-5, -10, false, "El importe final tiene que ser mayor que el inicial", Campo::ImporteInicial, -5, -10},
    };
    for (Caso c : casos) {
        SCOPED_TRACE(std::to_string(c.ini) + " " + std::to_string(c.fin));
        const Comprobacion r = ValidaImportes(c.ini, c.fin);
        EXPECT_EQ(r.valida, c.valida);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.foco, c.foco);
        EXPECT_DOUBLE_EQ(c.ini, c.ini2);
        EXPECT_DOUBLE_EQ(c.fin, c.fin2);
    }
}

TEST(Situar, AnswersByCaller)
{
    Entrada e;
    e.texto = "  cuota ";
    e.marca = "B";
    // Journal: conditions; extract: the text as typed, "D" for the document; others: "C".
    EXPECT_EQ(Acepta(Llamador::Diario, Marco::Concepto, e).respuesta.TipoBusqueda, "D");
    EXPECT_EQ(Acepta(Llamador::Diario, Marco::Documento, e).respuesta.TipoBusqueda, "DOC");
    const Respuesta ex = Acepta(Llamador::Extracto, Marco::Documento, e).respuesta;
    EXPECT_EQ(ex.TipoBusqueda, "D");
    EXPECT_EQ(ex.DesB, "  cuota ");
    EXPECT_TRUE(ex.Busca.empty());
    EXPECT_EQ(Acepta(Llamador::Extracto, Marco::Concepto, e).respuesta.TipoBusqueda, "C");
    EXPECT_EQ(Acepta(Llamador::Vencimientos, Marco::Concepto, e).respuesta.TipoBusqueda, "C");
    EXPECT_EQ(Acepta(Llamador::Extracto, Marco::Marca, e).respuesta.Marca, "B");
    e.texto = "   ";
    const Aceptacion blanco = Acepta(Llamador::Diario, Marco::Concepto, e);
    EXPECT_FALSE(blanco.comprobacion.valida);
    EXPECT_EQ(blanco.comprobacion.mensaje, "Debe introducir la descripción a buscar");
    e.marca = " ";
    EXPECT_EQ(Acepta(Llamador::Diario, Marco::Marca, e).comprobacion.mensaje, "Debe introducir la marca a buscar");
    e.importeInicial = 0;
    e.importeFinal = 50;
    const Respuesta i = Acepta(Llamador::Vencimientos, Marco::Importe, e).respuesta;
    EXPECT_EQ(i.TipoBusqueda, "I");
    EXPECT_DOUBLE_EQ(i.ImpB1, 0.01);
    EXPECT_DOUBLE_EQ(i.ImpB2, 50);
    e.asiento = 77;
    EXPECT_EQ(Acepta(Llamador::Fijos, Marco::Apunte, e).respuesta.AstoB, 77);
    EXPECT_TRUE(MarcaAdmitida('b'));
    EXPECT_FALSE(MarcaAdmitida('s'));
    EXPECT_FALSE(MarcaAdmitida('7'));
    EXPECT_FALSE(MarcaAdmitida('*'));
}

class SituarDiario : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        const struct {
            int asiento;
            const char* descr;
            const char* doc;
            const char* marca;
            double debe, haber;
            const char* tiva;
            Date fecha;
        } filas[] = {
            {1, "50%_off", "F-2021/1", "A", 100, 0, "", Date::ymd(2021, 1, 5)},
            {2, "500 off", "F-2021/2", "", 0, 100.00001, "", Date::ymd(2021, 2, 5)},
            {3, "O'Neill 50x_off", " F-2020", "B", 99.995, 0, "", Date::ymd(2021, 3, 5)},
            {4, "sin importe", "", "", 0, 0, "1", Date::ymd(2021, 4, 5)},
            {5, "sin importe tipo 5", "", "", 0, 0, "5", Date::ymd(2021, 5, 5)},
            {6, "sin importe", "", "", 0, 0, nullptr, Date::ymd(2022, 1, 5)},
            {7, "negativo", "", "", -30, 0, "", Date::ymd(2021, 6, 5)},
        };
        for (const auto& f : filas) {
            std::map<std::string, db::Value> c{{"dia_descr", std::string(f.descr)},
                                               {"Dia_Numdoc", std::string(f.doc)},
                                               {"dia_Marca", std::string(f.marca)},
                                               {"Dia_debe", f.debe},
                                               {"Dia_haber", f.haber},
                                               {"dia_fecha", f.fecha},
                                               {"dia_cuent", std::string("57000001")}};
            if (f.tiva) c["dia_tiva"] = std::string(f.tiva);
            empresa->apunte(f.asiento, 1, 2021, c);
        }
    }
    std::vector<std::int64_t> busca(const db::SqlText& condicion)
    {
        db::Connection c = empresa->conexion();
        db::RowSet rs = c.query("SELECT dia_asien FROM diario WHERE (" + condicion.sql + ") ORDER BY dia_asien",
                                condicion.params);
        std::vector<std::int64_t> r;
        for (; !rs.eof(); rs.moveNext()) r.push_back(rs.integer("dia_asien"));
        return r;
    }
};

using V = std::vector<std::int64_t>;

TEST_P(SituarDiario, TextsMatchLiterally)
{
    EXPECT_EQ(busca(CondicionConcepto("50%_off")), V({1}));
    EXPECT_EQ(busca(CondicionConcepto("'Neill")), V({3}));
    EXPECT_EQ(busca(CondicionConcepto("OFF")), V({1, 2, 3}));
    EXPECT_EQ(busca(CondicionDocumento("  F-2021 ")), V({1, 2}));
    EXPECT_EQ(busca(CondicionDocumento("F-2021/_")), V{});
    EXPECT_EQ(busca(CondicionMarca("b")), V({3}));
}

TEST_P(SituarDiario, AmountsAndZeroLines)
{
    const Date ini = Date::ymd(2021, 1, 1), fin = Date::ymd(2021, 12, 31);
    // 100 on the debit of 1 and (at 4 decimals) the credit of 2; 99.995 is not 100.
    EXPECT_EQ(busca(CondicionImporte(ini, fin, 100, 100)), V({1, 2}));
    EXPECT_EQ(busca(CondicionImporte(ini, fin, 0.01, 99.995)), V({3}));
    EXPECT_EQ(busca(CondicionImporte(Date::ymd(2021, 2, 1), fin, 100, 100)), V({2}));
    EXPECT_EQ(busca(CondicionImporte(ini, fin, -50, -0.01)), V({7}));
    // Both 0: lines without amounts that are not VAT type 5, in the range.
    EXPECT_EQ(busca(CondicionImporte(ini, fin, 0, 0)), V({4}));
    EXPECT_EQ(busca(CondicionImporte(ini, Date::ymd(2022, 12, 31), 0, 0)), V({4, 6}));
}

KOVRA_MOTORES(SituarDiario);

} // namespace
} // namespace kovra::pruebas
