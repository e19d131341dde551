#include "banks/cash/ClsVencimFenbor.h"

#include "banks/ClsVenci.h"
#include "core/common/MMainLotes.h"
#include "core/data/Mutilidades.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "platform/os/Workbook.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <tuple>

namespace kovra::cash {

namespace {

VisorRechazos*& visorInstalado()
{
    static VisorRechazos* v = nullptr;
    return v;
}

db::Connection empresa() { return db::Connection(CadenaConexionEmpresa); }

// Without a display there is nobody to show the refusals to: the file stays
// for the user of the invoicing program.
bool hayPantalla()
{
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
}

std::int64_t ejercicioEdicion() { return std::stoll(EjercicioActual); }

// A cell as the null-safe readers take a field: empty is null, a number
// with a date pattern is a date, a number a number, a text trimmed.
db::Value valorCelda(const os::CeldaLibro& c)
{
    switch (c.tipo) {
    case os::CeldaLibro::Tipo::Vacia:
        return {};
    case os::CeldaLibro::Tipo::Numero:
        if (c.fecha) return db::Date::fromSerial(c.numero);
        return c.numero;
    case os::CeldaLibro::Tipo::Texto:
        return os::trimmed(c.texto);
    }
    return {};
}

std::string texto(const os::CeldaLibro& c) { return os::trimmed(ZraRCom::NuloACadena(valorCelda(c))); }

double numero(const os::CeldaLibro& c)
{
    const db::Value v = ZraRCom::NuloACero(valorCelda(c));
    return ZraRCom::ValorNumerico(v);
}

// A whole number of 16 bits, rounded to even as the workbook's integers are
// taken; out of range it is an error of the row.
std::int16_t entero16(double d, const char* que)
{
    const double r = std::nearbyint(d);
    if (!(r >= std::numeric_limits<std::int16_t>::min() && r <= std::numeric_limits<std::int16_t>::max()))
        throw ErrorConversion(std::string("Valor fuera de rango en ") + que);
    return static_cast<std::int16_t>(r);
}

db::Date fecha(const os::CeldaLibro& c) { return ZraRCom::NuloAFecha(valorCelda(c)); }

// The stored form of a date that may be empty.
db::Value fechaGuardada(const db::Date& d)
{
    return ZraRCom::EsFechaVacia(d) ? db::Value(db::Date::emptyDate()) : db::Value(d);
}

// The account expansion's message, caught so that it becomes a refusal of
// the workbook instead of a box that waits for the user.
class MensajeRecogido : public os::Interaction {
public:
    MensajeRecogido() : anterior_(&os::interaction()) { os::setInteraction(this); }
    ~MensajeRecogido() override { os::setInteraction(anterior_); }
    MensajeRecogido(const MensajeRecogido&) = delete;
    MensajeRecogido& operator=(const MensajeRecogido&) = delete;
    int message(const std::string& text, int, const std::string&) override
    {
        if (texto.empty()) texto = text;
        return 1;
    }
    std::optional<std::string> input(const std::string& prompt, const std::string&, const std::string&,
                                     bool) override
    {
        throw os::InteractionRefused("petición de dato sin usuario: " + prompt);
    }
    std::string texto;

private:
    os::Interaction* anterior_;
};

} // namespace

// The invoice entries of the year, by invoice number, date and NIF: one read
// of the journal instead of one per row.
struct ClsVencimFenbor::Facturas {
    std::map<std::tuple<std::string, std::string, std::string>, std::int32_t> asientos;

    Facturas()
    {
        db::RowSet rs = empresa().query("SELECT dia_fact, dia_fecha, dia_nif, MIN(dia_asien) AS asiento FROM diario "
                                        "WHERE ejer = ? AND dia_fact IS NOT NULL AND dia_fact <> '' "
                                        "GROUP BY dia_fact, dia_fecha, dia_nif",
                                        {ejercicioEdicion()});
        for (; !rs.eof(); rs.moveNext())
            asientos.emplace(std::make_tuple(rs.text("dia_fact"), ZraRCom::NuloAFecha(rs.value("dia_fecha")).iso(),
                                             rs.text("dia_nif")),
                             static_cast<std::int32_t>(ZraRCom::ValorNumerico(ZraRCom::NuloACero(rs.value("asiento")))));
    }
    std::int32_t busca(const std::string& factura, const db::Date& f, const std::string& nif) const
    {
        const auto i = asientos.find(std::make_tuple(factura, f.iso(), nif));
        return i == asientos.end() ? 0 : i->second;
    }
};

std::string NormalizaCentro(const std::string& t)
{
    const std::string s = "000" + os::trimmed(t);
    return s.substr(s.size() - 3);
}

std::string NormalizaCuenta(const std::string& entrada, int L, std::string& mensaje)
{
    mensaje.clear();
    std::string t = entrada;
    const bool separador = t.find_first_of(".,") != std::string::npos;
    bool numerico = !t.empty();
    for (char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == ',')) numerico = false;
    if ((!separador || !numerico) && static_cast<int>(t.size()) > L) t = t.substr(0, 5) + t.substr(t.size() - (L - 5));
    {
        // The expansion works at the process's subaccount length: L while it runs.
        struct Longitud {
            int antes = NivelSubcuenta;
            ~Longitud() { NivelSubcuenta = antes; }
        } longitud;
        NivelSubcuenta = L;
        MensajeRecogido recogido;
        t = ComunKovUfe::ExpandeCuenta(t);
        if (t.empty()) {
            mensaje = recogido.texto.empty() ? std::string("La cuenta está fuera de Rango") : recogido.texto;
            return {};
        }
    }
    if (static_cast<int>(t.size()) != L) {
        if (t.size() > 5) {
            std::string resto = std::string(static_cast<std::size_t>(L - 5), '0') + t.substr(5);
            t = t.substr(0, 5) + resto.substr(resto.size() - static_cast<std::size_t>(L - 5));
        } else {
            t += std::string(static_cast<std::size_t>(L) - t.size(), '0');
        }
    }
    return t;
}

std::string TextoRechazos(const std::string& rechazos)
{
    const std::string nl = "\r\n";
    return nl + " ERRORES EN EL TRASPASO DE VENCIMIENTOS" + nl + " NO se traspasó grabó ningún vencimiento debido a:" +
           nl + nl + " " + std::string(83, '-') + nl + rechazos;
}

std::string ClsVencimFenbor::normaliza(const std::string& t)
{
    if (t.empty()) return t;
    std::string mensaje;
    std::string r = NormalizaCuenta(t, NivelSubcuenta, mensaje);
    if (!mensaje.empty())
        rechazos_ += "La cuenta " + t + " de la factura " + Factura + " de fecha " + FechaFact.dmy() + " y Cif " + Cif +
                     ": " + mensaje + "\r\n";
    return r;
}

void ClsVencimFenbor::leeFila(const os::HojaLibro& hoja, std::size_t r, const Facturas& facturas)
{
    auto c = [&](std::size_t col) -> const os::CeldaLibro& { return hoja.celda(r, col - 1); };
    Factura = texto(c(1));
    Cif = texto(c(2));
    FechaFact = fecha(c(3));
    Asiento = facturas.busca(Factura, FechaFact, Cif);
    Ven_plazo = entero16(numero(c(5)), "Ven_plazo");
    Ven_carte = texto(c(6));
    Ven_desc = texto(c(7));
    Ven_ven = fecha(c(8));
    Ven_pdte = numero(c(9));
    Ven_marca = texto(c(10));
    Ven_eje = entero16(numero(c(11)), "Ven_eje");
    ven_impore = numero(c(12));
    ven_pdtee = numero(c(13));
    Ven_Remesa = texto(c(14));
    Ven_Ultimo = texto(c(15));
    Ven_cta_08 = normaliza(texto(c(16)));
    Ven_contra_08 = normaliza(texto(c(17)));
    Ven_cen = NormalizaCentro(texto(c(18)));
    Ven_CriCP = texto(c(19));
    Ven_TipoCobro = texto(c(20));
    Ven_FecCobro = fecha(c(21));
    Ven_FecMax = fecha(c(22));
    Ven_FecLiq = fecha(c(23));
    Ven_MedioCobro = texto(c(24));
    Ven_FecControl = fecha(c(25));
    Operacion = texto(c(26));
    Ven_EtdoSII = texto(c(27));
    Ven_ErrSII = texto(c(28));
    Ven_VudirAZI = fecha(c(29));
    Ven_MarcaSII = entero16(numero(c(30)), "Ven_MarcaSII");
}

void ClsVencimFenbor::inserta() const
{
    db::Connection c = empresa();
    c.execute("INSERT INTO vencim (Ven_num, Ven_plazo, Ven_carte, Ven_desc, Ven_ven, Ven_pdte, Ven_marca, Ven_eje, "
              "ven_impore, ven_pdtee, Ven_Remesa, Ven_Ultimo, Ven_cta_08, Ven_contra_08, Ven_cen, Ven_CriCP, "
              "Ven_TipoCobro, Ven_FecCobro, Ven_FecMax, Ven_FecLiq, Ven_MedioCobro, Ven_FecControl, Operacion, "
              "Ven_EtdoSII, Ven_ErrSII, Ven_VudirAZI, Ven_MarcaSII) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {std::int64_t{Ven_num}, std::int64_t{Ven_plazo}, Ven_carte, Ven_desc, fechaGuardada(Ven_ven), Ven_pdte,
               Ven_marca, std::int64_t{Ven_eje}, ven_impore, ven_pdtee, Ven_Remesa, Ven_Ultimo, Ven_cta_08,
               Ven_contra_08, Ven_cen, Ven_CriCP, Ven_TipoCobro, fechaGuardada(Ven_FecCobro),
               fechaGuardada(Ven_FecMax), fechaGuardada(Ven_FecLiq), Ven_MedioCobro, fechaGuardada(Ven_FecControl),
               Operacion, Ven_EtdoSII, Ven_ErrSII, fechaGuardada(Ven_VudirAZI), std::int64_t{Ven_MarcaSII}});
    c.execute("UPDATE diario SET dia_ven = ? WHERE ejer = ? AND dia_asien = ?",
              {std::int64_t{Ven_num}, ejercicioEdicion(), std::int64_t{Asiento}});
}

int ClsVencimFenbor::Importar()
{
    rechazos_.clear();
    const os::Libro libro = os::leeLibro(os::resolvePath(FicImportar));

    // Check pass: every row read, nothing written.
    const os::HojaLibro* hoja = libro.hoja(kHojaVencimientos);
    std::size_t filas = 0;
    if (!hoja) {
        rechazos_ += "No existe la hoja vencimientos en el libro\r\n";
    } else {
        const Facturas facturas;
        for (std::size_t r = 1; !texto(hoja->celda(r, 0)).empty(); ++r, ++filas) {
            leeFila(*hoja, r, facturas);
            if (Asiento == 0)
                rechazos_ += "No existe la factura " + Factura + " de fecha " + FechaFact.dmy() + " y Cif " + Cif +
                             " en la contabilidad\r\n";
        }
        if (rechazos_.empty()) {
            // Write pass: one transaction; the portfolio's numbers are drawn
            // under the table's write lock, which the transaction keeps.
            std::map<std::string, std::int64_t> siguiente;
            db::TransactionScope tx;
            for (std::size_t r = 1; r <= filas; ++r) {
                leeFila(*hoja, r, facturas);
                auto s = siguiente.find(Ven_carte);
                if (s == siguiente.end()) s = siguiente.emplace(Ven_carte, ClsVenci::CrearVen(Ven_carte)).first;
                if (s->second > std::numeric_limits<std::int16_t>::max())
                    throw ErrorConversion("El número de vencimiento de la cartera " + Ven_carte +
                                          " supera el mayor admitido");
                Ven_num = static_cast<std::int16_t>(s->second++);
                inserta();
            }
            tx.commit();
            return static_cast<int>(filas);
        }
    }

    // Refused: the file, made anew, and its viewer.
    const std::filesystem::path f = os::resolvePath(kFicheroRechazos);
    std::error_code ec;
    std::filesystem::create_directories(f.parent_path(), ec);
    {
        std::ofstream out(f, std::ios::binary | std::ios::trunc);
        out << os::encodeLenient(TextoRechazos(rechazos_), os::Encoding::Windows1252);
        if (!out) throw std::runtime_error("No se puede escribir " + f.string());
    }
    if (VisorRechazos* v = visorInstalado())
        v->Muestra(f, kTituloRechazos);
    else if (hayPantalla())
        Mutilidades::AbrirFichero(f.string());
    return 0;
}

void setVisorRechazos(VisorRechazos* visor) { visorInstalado() = visor; }

void InstalaImportacionFenbor()
{
    MMain::enganchesLotes().ImportaVencimientos = [](const std::string& libro) {
        ClsVencimFenbor importa;
        importa.FicImportar = libro;
        return importa.Importar() > 0;
    };
}

} // namespace kovra::cash
