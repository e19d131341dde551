#pragma once
// The company record of the company master: one company row (EmpKovra) with
// its fiscal-year row of the edition's year (EjerKovra) and its art. 80 bis
// deduction record (EmpArt80), in the three states of the company window
// (empty, new, loaded), with the numbered checks, the save, the guards that
// protect filed periods and the window's smaller services. Plain C++: the
// company window binds its controls to the columns of `empresa`, the fields of
// `ejercicio` and `art80`, and reads the availability, the page and the focus
// the record asks for.
//
// Rows are read and written through ComunC (core/data/FilasEmpresa.h), the
// same reader and writer the opening of a company uses.
//
// Policies of this record:
// - A save runs every check and every guard first (questions included); only
//   then does it write, in one transaction, the directory entry, the company
//   row, the fiscal-year row and the deduction record. A refusal (a check, the
//   address, the periodicity guard) leaves nothing written. The access-log
//   lines are written once the transaction has committed.
// - A new company gets the fiscal-year date checks in the full run as well.
// - Creating a company creates its database in the same operation: when the
//   database cannot be made, the rows just written are deleted again and a
//   database made by this save is dropped, so neither is left behind.
// - Questions go through os::interaction(); services of other parts (the
//   pick lists, the tax-office and registry catalogues, the directory look-up
//   of a NIF, the co-owners window) come in through `Servicios`; each has a
//   plain default so the record also works where nobody can pick.
#include "core/data/FilasEmpresa.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kovra::companies {

// The directory entry of the company as the address control holds it.
class DireccionEmpresa {
public:
    virtual ~DireccionEmpresa() = default;
    virtual std::string nif() const = 0;
    virtual std::string pais() const = 0;
    virtual std::string codigoPostal() const = 0;
    virtual std::string contacto() const = 0;
    virtual void ponContacto(const std::string& contacto) = 0;
    // Shows the entry of (nif, ndir); an empty NIF empties the control.
    virtual void carga(const std::string& nif, std::int64_t ndir) = 0;
    // The entry may be saved (may ask the user); False refuses the save.
    virtual bool valida() = 0;
    // Writes the entry inside the save's transaction; answers its address number.
    virtual std::int64_t graba() = 0;
};

// The directory entry given outright (command line, tests): address 1 of the
// NIF, written with the name as first surname when the NIF has no entry yet.
class DireccionSencilla : public DireccionEmpresa {
public:
    DireccionSencilla(std::string nif, std::string nombre, std::string pais = "ES", std::string cp = "")
        : nif_(std::move(nif)), nombre_(std::move(nombre)), pais_(std::move(pais)), cp_(std::move(cp))
    {
    }
    std::string nif() const override { return nif_; }
    std::string pais() const override { return pais_; }
    std::string codigoPostal() const override { return cp_; }
    std::string contacto() const override { return contacto_; }
    void ponContacto(const std::string& c) override { contacto_ = c; }
    void carga(const std::string& nif, std::int64_t) override
    {
        if (!nif.empty()) nif_ = nif;
    }
    bool valida() override { return !nif_.empty(); }
    std::int64_t graba() override;
    void ponNif(std::string nif) { nif_ = std::move(nif); }

private:
    std::string nif_, nombre_, pais_, cp_, contacto_;
};

// The deduction record of the open year (EmpArt80).
struct Art80 {
    std::array<double, 4> importes{0, 0, 0, 0};
    std::string hip; // first letter of the housing-deduction entry, "" when none
};
// The entries of the housing-deduction list, in order.
const std::vector<std::string>& EntradasHip();
// The entries of the form-202, VAT-regime and annual-accounts lists.
const std::vector<std::string>& Entradas202();
const std::vector<std::string>& EntradasRegimen();
const std::vector<std::string>& EntradasModeloCuentas();

// Services of other parts the record uses.
struct Servicios {
    // The tax-office routine: completes or picks the code for the postal code.
    std::function<void(std::string& codigo, const std::string& codigoPostal)> oficinaHacienda;
    // Pick lists: activity type, registry, CNAE ("" when nothing was chosen).
    std::function<std::string()> eligeTipoActividad;
    std::function<std::string()> eligeRegistro;
    std::function<std::string()> eligeCnae;
    // The registry's name in the catalogue; nothing when the code is missing.
    std::function<std::optional<std::string>(const std::string& codigo)> nombreRegistro;
    // The directory look-up of a NIF with its address number (may pick or
    // create); False when refused. Fills the name found.
    std::function<bool(std::string& nif, std::int64_t& ndir, std::string& nombre, bool ofreceCrear)> buscaNif;
    // The co-owners window of the company.
    std::function<void(std::int32_t codigo, const std::string& nombre)> abreComuneros;
};

class FichaEmpresa {
public:
    enum class Estado { Vacia, Nueva, Cargada };

    FichaEmpresa(DireccionEmpresa& direccion, Servicios servicios = {});

    // ---- the data the window binds ----
    ComunC::FilaEmpresa empresa;
    ComunC::FilaEjercicio ejercicio;
    Art80 art80;
    // Labels and names shown beside the data.
    std::string nombreEmpresa, nombreRepresentante, nombreSucedida, nombreRegistro;
    std::array<std::string, 3> nombresApoderados;
    std::array<std::string, 6> titulosCnae;
    // The twenty quarter change marks (form order of kModelosPeriodicos).
    std::array<bool, 20> cambios{};
    // Tax-forms mode (window tag "IMPRESOS").
    bool modoImpresos = false;

    // ---- window state ----
    Estado estado() const { return estado_; }
    bool esNueva() const { return esNueva_; }
    // A field (by column or control name) is available.
    bool habilitado(const std::string& campo) const { return !deshabilitados_.count(campo); }
    void habilita(const std::string& campo, bool si);
    // A field is shown (the form-130 quarter boxes).
    bool visible(const std::string& campo) const { return !ocultos_.count(campo); }
    // Page and field the last failing check asked for ("" when none).
    const std::string& pagina() const { return pagina_; }
    const std::string& foco() const { return foco_; }
    // The checks run by the last ValidaCampo, in order ("2", "R3", "6", ...).
    const std::vector<std::string>& comprobaciones() const { return comprobaciones_; }

    // ---- states (empty, new, loaded) ----
    void HabilitaPantalla(bool habilitar);
    void LimpiaPantalla();
    // Prepares a new company: the given code, or the next free code.
    void NuevaEmpresa(const std::string& codigo);
    // Loads the company; False when it does not exist.
    bool CargaEmpresa(std::int32_t codigo);
    void HabilitaPeriodicidades();
    static std::int32_t DamePriCodCli(std::int32_t mayor);
    // The proposal of NuevaEmpresa without a code.
    static std::int32_t CodigoPropuesto();

    // ---- checks ----
    bool ValidaCampo(int numero, bool todos);
    bool ValidaTipoActividad(int fila, bool todos);
    bool ValidaIae(int fila);
    bool ValidaDescripcionIae(int fila);
    void AjustaModelos130y200(bool desde130, bool todos);

    // ---- save ----
    bool GrabaEmpresa();
    // Tests: called with "empresa" after the company row is written, inside the save's transaction.
    std::function<void(const std::string& paso)> trasPaso;

    // ---- fiscal year ----
    // (The columns LibRegAeat and emp_ex390 come from the upgrade of the
    // companies database: migrations 007.010 and 007.011.)

    // ---- filed tax-forms summary ----
    struct Rejillas {
        std::vector<std::string> columnas;            // captions of Gimp, "Modelo" first
        std::vector<std::vector<std::string>> filas;  // Gimp rows (form code first)
        std::vector<std::string> totales;             // footer per period column ("" under "Modelo")
        std::array<std::string, 6> anuales;           // Ganu row 0: 180, 190, 193, 347, 390, 200
    };
    Rejillas CargaModelos();
    void TrimestresMod130();

    // ---- guards ----
    bool CompruebaPeriodicidades(std::int32_t codigo);
    bool HayIvaCerrado(const db::Date& fecha);
    static db::Date InicioTrimestre(const db::Date& fecha);

    // ---- identity ----
    bool CompruebaNifRepetido(const std::string& nif, std::int32_t codigo);
    bool CompruebaIbanRepetido(const std::string& iban, std::int32_t codigo);
    bool EsPersonaOEntidad() const;
    bool LlevaRepresentantes() const;
    void CompruebaIbanBic(const std::string& colIban, const std::string& colBanco, const std::string& colCuenta,
                          const std::string& colBic);

    // ---- activities ----
    void MarcaActividadPrincipal(int n);
    std::string CompruebaCnae(int fila);
    static void CambiaDesCen();

    // ---- deduction record ----
    void CargaArt80(std::int32_t codigo);
    void GrabaArt80();
    void BloqueaArt80Presentado();

    // ---- window services ----
    bool SaltaEmpresa(std::string& codigo, bool adelante);
    void CargaNotaEmpresa();
    void GrabaNotaEmpresa();
    void BorraNotaEmpresa();
    std::string nota; // the note page's text
    void Habilita390();
    void HabilitaSii();
    void HabilitaLibRegAeat();

private:
    bool falla(const std::string& pagina, const std::string& campo);
    bool compruebaCuenta(bool modelos);
    bool compruebaFechaSiiAlta();
    bool compruebaFechaSiiBaja();
    bool compruebaRepresentante(int check);
    bool compruebaFechaEjercicio(int check);
    bool compruebaRegistro(bool todos);
    bool repetidos(const std::string& columna, const std::string& valor, std::int32_t codigo,
                   const std::string& cabecera);
    void escribeAlta();

    DireccionEmpresa& direccion_;
    Servicios servicios_;
    Estado estado_ = Estado::Vacia;
    bool esNueva_ = false;
    std::set<std::string> deshabilitados_, ocultos_;
    std::string pagina_, foco_;
    std::vector<std::string> comprobaciones_;
    // As loaded.
    db::Date feciCargada_, fecfCargada_, altaSiiCargada_, bajaSiiCargada_;
    std::array<std::string, 20> periodosCargados_;
    int hipCargada_ = -1;
    bool sinNota_ = true;
    std::string notaCargada_;
};

// The installation's tax-forms database exists.
bool HayModelos();
// Removes the company's rows from the tax-forms database by its rules.
void BorraModelosEmpresa(std::int32_t codigo);

} // namespace kovra::companies
