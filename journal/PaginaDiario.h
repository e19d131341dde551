#pragma once
// CargaDiario: the journal window's pager. The window never holds the year's
// journal whole: the pager loads whole entries (every line of each entry) in
// blocks into its row array Tb, the newest block when the window opens, the
// block after or before the loaded one when the user scrolls past either
// end, the block around an entry or a date, one entry alone, and the block
// after a deletion; and it positions the current row on an entry, a line, an
// account of an entry or a date.
//
// Blocks: 50 entries; 25 before (the entry included) and 25 after around an
// entry; the last 12 entries by number while a new entry is keyed. Loads by
// date count an entry once per date its lines carry.
//
// Plain C++: the window watches the pager through VistaDiario (rebind of the
// rows and the current row) and shows Tb as it stands.
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

namespace kovra::db {
class SchemaRegistry;
}

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::journal {

// The row array's column numbers (the grid shows 0 to 9).
enum ColumnaDiario : int {
    ColAsien = 0, ColFecha, ColAno, ColCuent, ColDebe, ColHaber, ColMarca, ColCen, ColDescr, ColTipoFic,
    ColLin, ColTDia, ColVen, ColAmor, ColPais, ColCtacv, ColCierrei, ColCl190, ColIntra, ColLg,
    ColContra, ColCaja, ColNomFic, ColBaseR, ColRet, ColRutaFic, ColClaProrra, ColPorProrra, ColCriCP, ColProrra,
    ColTieneProrra, ColNumDoc, ColClRegEsp, ColEtdoSII, ColEtdoSIICobroMet, ColClop, ColDescSII, ColTipo0,
    NumColumnasDiario
};

// One journal line of the loaded block.
struct JournalRow {
    std::int32_t dia_asien = 0;
    db::Date dia_fecha;
    int dia_ano = 0; // year of dia_fecha
    std::string dia_cuent;
    double dia_debe = 0;
    double dia_haber = 0;
    std::string dia_marca; // the line's letter, or "*" for an unmarked line of an entry with a note
    std::string dia_cen;
    std::string dia_descr;
    std::string Dia_TipoFic;
    std::int32_t dia_lin = 0;
    std::string dia_t_dia;
    std::int32_t dia_ven = 0;
    std::int32_t dia_amor = 0;
    std::string dia_pais;
    std::string dia_ctacv;
    db::Date cierrei; // the empty date when no VAT closing covered the line
    std::string dia_cl190;
    std::string dia_intra;
    std::string dia_lg;
    std::string Dia_Contra;
    std::string Dia_Caja;
    std::string Dia_NomFic;
    double Dia_BaseR = 0;
    double Dia_Ret = 0;
    std::string Dia_RutaFic;
    std::string dia_ClaProrra;
    double dia_PorProrra = 0;
    std::string Dia_CriCP;
    std::string Dia_Prorra;
    std::string Dia_TieneProrra;
    std::string Dia_NumDoc;
    std::string dia_clregesp;
    std::string Dia_EtdoSII;
    std::string Dia_EtdoSIICobroMet;
    std::string Dia_Clop;
    std::string Dia_DescSII;
    std::int32_t Dia_Tipo0 = 0;

    // The band of the line's entry: consecutive entries of the block alternate.
    bool bandaAlterna = true;

    // The value of a column by its number.
    db::Value columna(int numero) const;
    bool tieneCierreIva() const { return cierrei != db::Date::emptyDate(); }
};

// What the pager tells the window that shows its rows.
class VistaDiario {
public:
    virtual ~VistaDiario() = default;
    // Tb was replaced whole: the grid rebinds to it.
    virtual void Rebind() = 0;
    // The grid's current row becomes `fila` (-1: no row).
    virtual void PonFilaActual(int fila) = 0;
    // After a positioning: the grid takes the focus when it is enabled.
    virtual void FocoRejilla() {}
};

class CargaDiario {
public:
    explicit CargaDiario(std::string nconn = {});

    std::string nconn; // company database
    std::string Orden = "FECHA";

    const std::vector<JournalRow>& Tb() const { return tb_; }
    std::vector<JournalRow>& Tb() { return tb_; }
    void PonVista(VistaDiario* vista) { vista_ = vista; }

    void CargaDiaInicial();
    void CargarBloque(const db::Date& fec, std::int32_t asto, bool anterior);
    void CargaDiaNuevo(std::int32_t astoN);
    void CargaDiaMedio(const db::Date& fec, std::int32_t asto);
    void CargaDiaBorrar(std::int32_t asto, const db::Date& fecha);
    void CargaDiaPosAsto(std::int32_t asto);
    void CargaDiaAstoAct(std::int32_t asto, std::int32_t lin, const db::Date& fec, bool carga);
    bool HayMasDatos(bool anterior, const db::Date& fec, std::int32_t asto);
    // May change asto and fecha (the entry looked up in the journal).
    std::int32_t PosicionArray(std::int32_t& asto, std::int32_t linea, db::Date& fecha, bool primera, bool buscar,
                               const std::string& mCta);
    std::int32_t PosicionArrayFec(const db::Date& fecha);
    // The entry numbers of an entry-list query, joined by ",".
    std::string DameAsientos(const std::string& sql, const db::Params& parametros);

private:
    enum class OrdenFilas { Fecha, Numero, Linea, NumeroSinNotas };
    std::vector<std::int32_t> asientos(const db::SqlText& consulta);
    void cargaFilas(const std::vector<std::int32_t>& lista, bool excluirTipo5, OrdenFilas orden,
                    const std::string& extra = {}, const db::Params& extraParametros = {});
    void cargaDe(const db::SqlText& primera, const db::SqlText* segunda, bool excluirTipo5, OrdenFilas orden);
    void ponFila(int fila);

    std::vector<JournalRow> tb_;
    VistaDiario* vista_ = nullptr;
};

// The year totals of the journal (debit and credit of every line of the open year).
struct TotalesDiario {
    double debe = 0;
    double haber = 0;
};
TotalesDiario CalculaTotalesDiario(const std::string& nconn);

// The indexes the pager and the totals read the journal by (part of the
// journal's schema, registered by registerSchema).
void registraIndicesPaginas(db::SchemaRegistry& r);

} // namespace kovra::journal
