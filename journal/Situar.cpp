#include "journal/Situar.h"

#include "platform/db/Dialect.h"
#include "platform/os/Text.h"

#include <cctype>

namespace kovra::journal::situar {
namespace {

Nodo nodo(const char* texto, const char* clave, Marco m) { return {texto, clave, m}; }

// Amounts as the journal keeps them, so 0.1 + 0.2 typed and stored meet.
constexpr const char* kDebe = "kround(dia_debe, 4)";
constexpr const char* kHaber = "kround(dia_haber, 4)";

db::Value importe(double v) { return db::Value{v}; }

} // namespace

Llamador LlamadorDe(const std::string& desde)
{
    const std::string d = os::trimmed(desde);
    if (d == "EXPORTACION") return Llamador::Exportacion;
    if (d == "EXTRACTO") return Llamador::Extracto;
    if (d == "VENCIMIENTOS") return Llamador::Vencimientos;
    if (d == "CONCILIACION") return Llamador::Conciliacion;
    if (d == "FIJOS") return Llamador::Fijos;
    return Llamador::Diario;
}

Disposicion DisposicionDe(Llamador l)
{
    Disposicion d;
    d.marcoApunte = "Apunte";
    d.rotuloApunte = "Apunte a Buscar......";
    const Nodo fecha = nodo("Fecha", "B1", Marco::Fecha), apunte = nodo("Apunte", "B2", Marco::Apunte),
               importe = nodo("Importe", "B3", Marco::Importe), concepto = nodo("Concepto", "B4", Marco::Concepto),
               marca = nodo("Marca", "B5", Marco::Marca), documento = nodo("Documento", "B6", Marco::Documento);
    switch (l) {
    case Llamador::Diario:
        d.titulo = "Situarse en el diario";
        d.arbol = {fecha, apunte, importe, concepto, marca, documento};
        d.rangoFechas = true;
        break;
    case Llamador::Exportacion:
        d.titulo = "Situarse en la Exportación";
        d.arbol = {fecha, apunte, importe, concepto, marca};
        d.rangoFechas = true;
        break;
    case Llamador::Extracto:
        d.titulo = "Situarse en el Extracto";
        d.arbol = {fecha, apunte, importe, concepto, marca, documento};
        break;
    case Llamador::Vencimientos:
        d.titulo = "Situarse en Vencimientos";
        d.arbol = {fecha, nodo("Numero", "B2", Marco::Apunte), importe, concepto};
        break;
    case Llamador::Conciliacion:
        d.titulo = "Situarse en la Conciliación";
        d.arbol = {nodo("Importe", "B1", Marco::Importe)};
        d.primeraPosicion = 1;
        break;
    case Llamador::Fijos:
        d.titulo = "Situarse en Asientos";
        d.arbol = {nodo("Asiento", "B2", Marco::Apunte)};
        d.primeraPosicion = 1;
        d.marcoApunte = "Asiento";
        d.rotuloApunte = "Asiento a Buscar......";
        break;
    }
    return d;
}

Marco MarcoDePosicion(Llamador l, int p)
{
    switch (p) {
    case 1:
        if (l == Llamador::Conciliacion) return Marco::Importe;
        if (l == Llamador::Fijos) return Marco::Apunte;
        return Marco::Fecha;
    case 2: return Marco::Apunte;
    case 3: return Marco::Importe;
    case 4: return Marco::Concepto;
    case 5: return Marco::Marca;
    default: return Marco::Documento;
    }
}

int PosicionDeTecla(Llamador l, char letra)
{
    const int n = static_cast<int>(DisposicionDe(l).arbol.size());
    int p = 0;
    switch (std::toupper(static_cast<unsigned char>(letra))) {
    case 'F': p = l == Llamador::Fijos ? 0 : 1; break;
    case 'A': p = 2; break;
    case 'N': p = l == Llamador::Vencimientos ? 2 : 0; break;
    case 'I': p = l == Llamador::Fijos ? 0 : 3; break;
    case 'C': p = l == Llamador::Fijos ? 0 : 4; break;
    case 'M': p = l == Llamador::Vencimientos || l == Llamador::Fijos ? 0 : 5; break;
    default: break;
    }
    return p <= n ? p : 0;
}

bool MarcaAdmitida(char c)
{
    const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u >= 'A' && u <= 'Z' && u != 'S';
}

Comprobacion ValidaTexto(const std::string& texto)
{
    if (os::trimmed(texto).empty()) return {false, "Debe introducir la descripción a buscar", Campo::Texto};
    return {};
}

Comprobacion ValidaMarca(const std::string& marca)
{
    if (os::trimmed(marca).empty()) return {false, "Debe introducir la marca a buscar", Campo::Marca};
    return {};
}

Comprobacion ValidaImportes(double& inicial, double& final_)
{
    if (inicial == 0 && final_ == 0) return {};
    if (inicial < 0 && final_ > 0) return {false, "El Importe final no puede ser positivo", Campo::ImporteFinal};
    if (final_ < 0 && inicial > 0) return {false, "El Importe Inicial no puede ser positivo", Campo::ImporteInicial};
    if (final_ < inicial)
        return {false, "El importe final tiene que ser mayor que el inicial", Campo::ImporteInicial};
    if (inicial == 0) inicial = final_ < 0 ? -0.01 : 0.01;
    if (final_ == 0) final_ = inicial < 0 ? -0.01 : 0.01;
    return {};
}

db::SqlText CondicionConcepto(const std::string& texto)
{
    return {"dia_descr LIKE ?", {db::Value{"%" + db::Dialect::likeEscape(texto) + "%"}}};
}

db::SqlText CondicionDocumento(const std::string& texto)
{
    return {"dia_NumDoc LIKE ?", {db::Value{db::Dialect::likeEscape(os::trimmed(texto)) + "%"}}};
}

db::SqlText CondicionMarca(const std::string& marca) { return {"dia_marca = ?", {db::Value{marca}}}; }

db::SqlText CondicionImporte(const db::Date& desde, const db::Date& hasta, double inicial, double final_)
{
    db::SqlText s{"dia_fecha >= ? AND dia_fecha <= ? AND ", {db::Value{desde}, db::Value{hasta}}};
    if (inicial == 0 && final_ == 0) {
        s.append(std::string("(") + kDebe + " = 0 AND " + kHaber + " = 0 AND (dia_tiva IS NULL OR dia_tiva <> '5'))");
    } else {
        s.append(std::string("((") + kDebe + " >= ? AND " + kDebe + " <= ?) OR (" + kHaber + " >= ? AND " + kHaber +
                     " <= ?))",
                 {importe(inicial), importe(final_), importe(inicial), importe(final_)});
    }
    return s;
}

Aceptacion Acepta(Llamador l, Marco visible, Entrada& e)
{
    Aceptacion a;
    Respuesta& r = a.respuesta;
    const bool diario = l == Llamador::Diario || l == Llamador::Exportacion;
    switch (visible) {
    case Marco::Apunte:
        r.TipoBusqueda = "A";
        r.AstoB = e.asiento;
        break;
    case Marco::Fecha:
        r.TipoBusqueda = "F";
        r.FecB = e.fecha;
        break;
    case Marco::Concepto:
    case Marco::Documento: {
        a.comprobacion = ValidaTexto(e.texto);
        if (!a.comprobacion.valida) return a;
        const bool documento = visible == Marco::Documento;
        if (diario) {
            r.TipoBusqueda = documento ? "DOC" : "D";
            r.Busca = documento ? CondicionDocumento(e.texto) : CondicionConcepto(e.texto);
        } else {
            r.TipoBusqueda = documento && l == Llamador::Extracto ? "D" : "C";
            r.DesB = e.texto;
        }
        break;
    }
    case Marco::Marca:
        a.comprobacion = ValidaMarca(e.marca);
        if (!a.comprobacion.valida) return a;
        r.TipoBusqueda = "M";
        if (diario)
            r.Busca = CondicionMarca(e.marca);
        else
            r.Marca = e.marca;
        break;
    case Marco::Importe:
        a.comprobacion = ValidaImportes(e.importeInicial, e.importeFinal);
        if (!a.comprobacion.valida) return a;
        r.TipoBusqueda = "I";
        if (diario) {
            r.Busca = CondicionImporte(e.fechaDesde, e.fechaHasta, e.importeInicial, e.importeFinal);
        } else {
            r.ImpB1 = e.importeInicial;
            r.ImpB2 = e.importeFinal;
        }
        break;
    }
    return a;
}

} // namespace kovra::journal::situar
