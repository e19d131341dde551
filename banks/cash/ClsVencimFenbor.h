#pragma once
// The due dates that the invoicing program hands over in a workbook, after
// it has posted their invoices: one due date per row of the sheet
// "Vencimientos" (headings in row 1, data from row 2 to the first row whose
// first cell is empty, thirty columns by position), each linked to the
// journal entry of its invoice.
//
// The workbook is taken as a whole or not at all: a check pass reads every
// row first (the sheet, each invoice's entry, each account), and any refusal
// writes the refusal file and writes nothing else. The write pass is one
// transaction, so a failure on any row leaves the database as it was.
// Every value of the workbook reaches the database as a bound parameter.
//
// Plain C++: the refusal file is shown through the viewer hook below.
#include "platform/db/Value.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kovra::os {
struct HojaLibro;
}

namespace kovra::cash {

inline constexpr const char* kHojaVencimientos = "Vencimientos";
inline constexpr const char* kFicheroRechazos = "c:\\zudivir\\MenErrVencimC.txt";
inline constexpr const char* kTituloRechazos = "Errores en el traspaso de vencimientos ";

class ClsVencimFenbor {
public:
    // The row in hand.
    std::string Factura;
    std::string Cif;
    db::Date FechaFact;
    std::int32_t Asiento = 0;
    std::string FicImportar;

    std::int16_t Ven_num = 0;
    std::int16_t Ven_plazo = 0;
    std::string Ven_carte;
    std::string Ven_desc;
    db::Date Ven_ven;
    double Ven_pdte = 0;
    std::string Ven_marca;
    std::int16_t Ven_eje = 0;
    double ven_impore = 0;
    double ven_pdtee = 0;
    std::string Ven_Remesa;
    std::string Ven_Ultimo;
    std::string Ven_cta_08;
    std::string Ven_contra_08;
    std::string Ven_cen;
    std::string Ven_CriCP;
    std::string Ven_TipoCobro;
    db::Date Ven_FecCobro;
    db::Date Ven_FecMax;
    db::Date Ven_FecLiq;
    std::string Ven_MedioCobro;
    db::Date Ven_FecControl;
    std::string Operacion;
    std::string Ven_EtdoSII;
    std::string Ven_ErrSII;
    db::Date Ven_VudirAZI;
    std::int16_t Ven_MarcaSII = 0;

    // Imports FicImportar; answers the number of due dates written (0 when
    // the workbook was refused or held no data row). A workbook that cannot
    // be read, a cell that cannot take its column's type and a failing
    // statement raise to the caller, with nothing written.
    int Importar();

    // The refusals of the last Importar, one a line, each ended by CR LF.
    const std::string& Rechazos() const { return rechazos_; }

private:
    struct Facturas;
    void leeFila(const os::HojaLibro& hoja, std::size_t fila, const Facturas& facturas);
    std::string normaliza(const std::string& texto);
    void inserta() const;

    std::string rechazos_;
};

// The whole refusal file as text (UTF-8, CR LF): the five heading lines and
// the refusals.
std::string TextoRechazos(const std::string& rechazos);

// The account of columns 16 and 17 brought to the subaccount length
// `longitud`, as the invoicing program's accounts are taken. `mensaje` gets
// the account expansion's refusal ("" when accepted); a refused account
// answers "".
std::string NormalizaCuenta(const std::string& texto, int longitud, std::string& mensaje);

// The centre of column 18: "7" gives "007", an empty cell "000".
std::string NormalizaCentro(const std::string& texto);

// Shows the refusal file to the user. Without one installed the file is
// handed to the desktop's program for text files when there is a display,
// and only left on disk when there is none.
class VisorRechazos {
public:
    virtual ~VisorRechazos() = default;
    virtual void Muestra(const std::filesystem::path& fichero, const std::string& titulo) = 0;
};
// Installs viewer (not owned); nullptr restores the default.
void setVisorRechazos(VisorRechazos* visor);

// Puts the import behind the batch run of the invoicing program: the run
// ends "Correcto" only when due dates were written.
void InstalaImportacionFenbor();

} // namespace kovra::cash
