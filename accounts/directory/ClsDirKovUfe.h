#pragma once
// The entry record of the shared directory of persons and companies: one row
// of DirKov (companies database), keyed by NIF and address number. Every
// part of the program that creates or reads a third party makes one object,
// calls Cargar and, when the entry is new, sets the properties and calls
// Grabar, which decides by itself between insert and update.
//
// Besides the load and the save the record carries the rules around an
// entry: address numbers, the principal address and hidden addresses; the
// identity check of a NIF, NIE or CIF and the identifier kind; the lookups
// of provinces, municipalities, postal codes, countries and street types;
// the natural-person mark and the split of a full name.
//
// Windows are reached through the window registry (core/data/AperturaVentanas.h):
//   "frmMDirCo", the addresses of a NIF: properties Nif, Todas ("S" every
//     address, "N" the visible ones), CodCli, NDirEnv in; Tag (the chosen
//     address number, "" for none) and DirPrincipal ("S"/"N") out. Until the
//     window is registered the choice among several visible addresses takes
//     the principal one, else the lowest number;
//   lists through the selection interface of Seleccion.h.
// Questions go through the program's message box (os::interaction()).
//
// Values enter statements as bound parameters; database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "platform/db/RowSet.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::directorio {

// A text box of the caller, as the lookups and pick lists use it: its text
// is the input and the chosen code, its Tag a second value (a name).
struct CampoTexto {
    std::string Text;
    std::string Tag;
};

class clsDirKovUfe {
public:
    // ---- properties, in the order of the record ----
    bool Añadir = false; // the object holds an entry that is not a row (yet)
    std::string domicilio;
    int Ndir = 0;
    std::string Nif, Nie, Ape1, Ape2, Nombre, Nabre, NombreCompleto, Razon;
    std::string Sig, Calle, Numero, Piso, Puerta, Escalera, CPostal, CProv, CMun, Provincia, Poblacion, municipio,
        Pueblo;
    std::string Pais, PaisN, Nacion, Telef, Movil, Fax, Email, TipNif, PaiRes, CodZip, NifRep;
    int NDirRep = 0;
    bool Baja = false;
    db::Date FinFRep = db::Date::emptyDate();
    bool Principal = false;
    std::string NomRep, Sigla, TipoNum, CalifNum, Bloque, Portal, DatComple, LNac, Web, Sexo;
    db::Date FecNac = db::Date::emptyDate();
    std::string ConRep, DocRep, PF;
    std::string TmpApe1, TmpApe2, TmpNombre;

    // ---- load and save ----
    // 0 the entry is in the object; 1 no row matched; 2 the NIF has several
    // visible addresses and the user closed the chooser without a choice.
    // ndir -1: any address; it receives the loaded number. pais "": any country.
    int Cargar(const std::string& nif, int& ndir, const std::string& pais = {}, const std::string& CodCli = {},
               int NDirEnv = 0);
    // Inserts or updates the row of Nif and Ndir and teaches the postal code,
    // all in one transaction.
    void Grabar();
    // Saves several addresses (of one entry) in one transaction: all or none.
    static void GrabarDirecciones(std::vector<clsDirKovUfe>& direcciones);

    // ---- address numbers, principal and hidden addresses ----
    std::string DameNumDir(const std::string& nif);
    std::string BuscaDireccion(const std::string& nif, const std::string& CodCli = {}, int NDirEnv = 0);
    void MiraDireccionPrincipal();
    void Eliminar() {}
    void DardeBaja();
    void MirarDireccionTraspaso();
    bool ExisteDireccion(const std::string& nif, int ndir, const std::string& pais);

    // ---- identity ----
    // The identity check (Directorio::CompruebaIdentificacion): txt may be
    // rewritten with the completed letter.
    bool ValNCif(std::string& txt, const std::string& Tpai, bool msg);
    // The identifier kind; Midni is trimmed in place.
    std::string Cal_Ipf(std::string& Midni, const std::string& pais = "ES");

    // ---- geography ----
    std::string Bus_NomProvincia(const std::string& Valor);
    bool ComprobarCodigo(const std::string& cpo);
    std::string Bus_Municipio(std::string& CPro, CampoTexto& CodMun, int TipoPan, const std::string& MiNConn = {},
                              CampoTexto* Basu = nullptr);
    std::string CargaMunicipio(const std::string& Codigo);
    std::string CargaMunicipioFac(const std::string& CodPro, const std::string& CodMun);
    std::string DameCodigoPais(const std::string& Clave);
    std::string Bus_CodMun(const std::string& CPro, const std::string& NomMun, bool DesdeFactu);
    std::string DameCodMunicipio(std::string& nombre);
    std::string Bus_Provincia(CampoTexto& campo);
    std::string DameClavePais(const std::string& Codigo);

    // ---- names and the addresses window ----
    void DescomponMeNombre();
    void AbrePantaDirecciones(const std::string& nif);

    // The street-type word of a two-letter code ("" when the code is not in
    // the table) and the code of a word (CL for CALLE and unknown words).
    static std::string SiglaDeSig(const std::string& sig);
    static std::string SigDeSigla(const std::string& sigla);
    static std::string ReemplazaCaracter(std::string texto, char buscado, const std::string& nuevo);

    // Steps of the load and the save, public so that they can be tested alone.
    void CargaSigla();
    void CargaSig();
    void GrabaCodigoPostal();
    void MiraPersonaFisica(bool aviso);
    void ActivaDireccion(const std::string& nif, int ndir);

private:
    void leeFila(const db::RowSet& fila);
    void cargaNuevaDireccion(const db::RowSet& fila);
    void grabaFila();
};

} // namespace kovra::directorio
