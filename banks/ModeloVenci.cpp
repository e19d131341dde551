#include "banks/ModeloVenci.h"

#include "banks/ClsVenci.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/os/Number.h"

#include <ctime>

namespace kovra::vencimientos {
namespace {

db::Connection empresa() { return db::Connection(CadenaConexionEmpresa); }
std::int32_t ejercicio() { return static_cast<std::int32_t>(std::stol(EjercicioActual)); }

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool filaActual(const db::RowSet& rs) { return rs.isOpen() && !rs.eof() && !rs.bof(); }

} // namespace

std::string FechaCorta(const db::Date& d)
{
    if (ZraRCom::EsFechaVacia(d)) return {};
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%02d", d.day, d.month, d.year % 100);
    return b;
}

ModeloVenci ModeloVenci::Abre(Abridor abridor, std::int32_t numVenci)
{
    ModeloVenci m;
    switch (abridor) {
    case Abridor::Cobros: m.Cob_pag = "C"; break;
    case Abridor::Pagos: m.Cob_pag = "P"; break;
    case Abridor::CobrosCaja: m.TipoCp = true; m.Cob_pag = "C"; break;
    case Abridor::PagosCaja: m.TipoCp = true; m.Cob_pag = "P"; break;
    case Abridor::FacturaVentas:
        m.TipoCp = true;
        m.Cob_pag = "C";
        m.NumVenci = numVenci;
        break;
    case Abridor::Conciliacion: m.Cob_pag = "P"; break;
    }
    m.verSet = m.VerTodosVisible();
    return m;
}

std::string ModeloVenci::CaptionVerTodos() const
{
    return verSet ? "Mostrar Todos los Vencimientos" : "Filtrar los Vencimientos";
}

std::vector<std::string> ModeloVenci::EntradasEstado() const
{
    std::vector<std::string> e{"Pendientes", "Contabilizados", "Marcados", "Conc. Acreedores", "Todos"};
    if (TipoCp) e.push_back("Operación");
    return e;
}

std::string ModeloVenci::Titulo() const
{
    std::string t = Cob_pag == "C" ? "Mantenimiento de Vencimientos de Cobros" : "Mantenimiento de Vencimientos de Pagos";
    if (TipoCp) t += " en Criterio de Caja";
    return t;
}

std::string ModeloVenci::AyudaContrapartida() const
{
    return Cob_pag == "P" ? "Teclee Nº de cuenta de pago  ( comienzo de cta o nombre para elegir )"
                          : "Teclee Nº de cuenta de cobro  ( comienzo de cta o nombre para elegir )";
}

void ModeloVenci::NormalizaCentros()
{
    db::Connection c = empresa();
    const db::Dialect& d = c.dialect();
    const std::string tres = d.right(d.concat({"'000'", "ven_cen"}), "3");
    // Rows already in shape are left alone: running it again changes nothing.
    c.execute("UPDATE vencim SET ven_cen = " + tres + " WHERE ven_cen IS NOT NULL AND (" + d.length("ven_cen") +
              " <> 3 OR ven_cen <> " + tres + ")");
}

ModeloVenci::Consulta ModeloVenci::ConsultaGrid(int orden) const
{
    const db::Dialect& d = db::Dialect::of(db::ConnectionString::parse(CadenaConexionEmpresa).backend);
    const auto fecha = [&](const char* col) {
        return std::string("CASE WHEN ") + col + " IS NULL OR " + d.year(col) + " <= 1900 THEN NULL ELSE " + col + " END";
    };
    Consulta q;
    q.sql = "SELECT ven_eje, ven_num, ven_plazo, ven_carte, ven_cta_08, ven_desc, ven_impore, ven_contra_08, ven_marca, "
            "ven_ven, ven_pdte, ven_pdtee, Ven_Remesa, Ven_ultimo, may_titulo, Ven_Cen, Importe, Ven_CriCP, "
            "Ven_TipoCobro, Ven_FecCobro, Ven_FecMax, Ven_MedioCobro, Ven_FecControl, Ven_FecLiq FROM "
            "(SELECT ven_eje, ven_num, ven_plazo, ven_carte, ven_cta_08, ven_desc, " +
            d.round("ven_impore", 2) + " AS ven_impore, ven_contra_08, ven_marca, " + fecha("ven_ven") +
            " AS ven_ven, ven_pdte, ven_pdtee, Ven_Remesa, "
            "CASE WHEN Ven_FecControl IS NOT NULL AND " +
            d.year("Ven_FecControl") +
            " > 1900 AND Ven_ultimo = 'C' THEN 'X' ELSE Ven_ultimo END AS Ven_ultimo, "
            "CASE WHEN ven_cta_08 = '*' THEN 'VENTA CONTADO' ELSE mayor.may_titulo END AS may_titulo, "
            "Ven_Cen, " +
            d.castToText("ven_impore") +
            " AS Importe, Ven_CriCP, Ven_TipoCobro, Ven_FecCobro, Ven_FecMax, Ven_MedioCobro, Ven_FecControl, " +
            fecha("Ven_FecLiq") + " AS Ven_FecLiq FROM vencim" + (TipoCp ? " LEFT " : " INNER ") +
            "JOIN mayor ON may_cuenta = ven_cta_08 WHERE ";
    if (verSet && TipoCp) {
        q.sql += "ven_num = ? AND ven_eje = ? AND ";
        q.parametros = {std::int64_t{NumVenci}, std::int64_t{ejercicio()}};
    } else {
        switch (estadoLista) {
        case Pendientes:
            q.sql += "(Ven_ultimo IS NULL OR (Ven_ultimo <> 'C' AND Ven_ultimo <> 'D' AND Ven_ultimo <> 'X' AND "
                     "Ven_ultimo <> 'A')) AND ";
            break;
        case Contabilizados: q.sql += "(Ven_ultimo = 'C' OR Ven_ultimo = 'D' OR Ven_ultimo = 'X') AND "; break;
        case Marcados: q.sql += "ven_marca = 'S' AND "; break;
        case ConcAcreedores: q.sql += "Ven_ultimo = 'A' AND "; break;
        case Operacion: q.sql += "Operacion = 'X' AND "; break;
        default: break;
        }
    }
    q.sql += "ven_carte = ? AND COALESCE(Ven_CriCP, '') " + std::string(TipoCp ? "= 'Z'" : "<> 'Z'") +
             ") Ven WHERE 1 = 1 ORDER BY ";
    q.parametros.push_back(Cob_pag);
    if (orden == 1)
        q.sql += descendente ? "ven_ven DESC, ven_num, ven_plazo" : "ven_ven, ven_num, ven_plazo";
    else
        q.sql += "ven_num, ven_plazo";
    return q;
}

db::RowSet ModeloVenci::Cargagrid(int orden) const
{
    const Consulta q = ConsultaGrid(orden);
    return empresa().query(q.sql, q.parametros);
}

double ModeloVenci::TotalMarcados() const
{
    const db::Value v = empresa().scalar("SELECT SUM(ven_impore) AS Tot FROM vencim WHERE (Ven_ultimo <> 'C' OR "
                                         "Ven_ultimo IS NULL) AND ven_carte = ? AND ven_marca = 'S'",
                                         {Cob_pag});
    return ZraRCom::Redondea(ZraRCom::ValorNumerico(ZraRCom::NuloACero(v)), 2);
}

double ModeloVenci::SumaImportes(const db::RowSet& rs)
{
    double suma = 0;
    const int col = rs.fieldIndex("ven_impore");
    if (col < 0) return 0;
    const auto& v = rs.rawValues();
    const std::size_t n = static_cast<std::size_t>(rs.fieldCount());
    for (std::size_t i = static_cast<std::size_t>(col); i < v.size(); i += n) {
        if (const auto* x = std::get_if<double>(&v[i]))
            suma += *x;
        else if (const auto* e = std::get_if<std::int64_t>(&v[i]))
            suma += static_cast<double>(*e);
    }
    return ZraRCom::Redondea(suma, 2);
}

std::string ModeloVenci::ClaveFila(const db::RowSet& rs)
{
    return "ven_eje = " + std::to_string(rs.integer("ven_eje")) + " And Ven_num = " +
           std::to_string(rs.integer("ven_num")) + " And ven_plazo = " + std::to_string(rs.integer("ven_plazo")) +
           " And ven_carte ='" + recorta(rs.text("ven_carte")) + "'";
}

bool ModeloVenci::PagoCuentaPosible(const db::RowSet& origen, const std::string& clave) const
{
    if (!origen.isOpen()) return true;
    db::RowSet rs = origen; // a clone: the grid's position does not move
    const std::string claveMay = utf8::mayusculas(clave);
    std::string cuenta;
    bool primera = true;
    const int anio = ejercicio();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const bool marcada =
            recorta(rs.text("ven_marca")) == "S" || (!clave.empty() && utf8::mayusculas(ClaveFila(rs)) == claveMay);
        if (!marcada || recorta(rs.text("Ven_ultimo")) == "C") continue;
        const std::string cta = rs.text("ven_cta_08");
        if (primera) {
            cuenta = cta;
            primera = false;
        } else if (cta != cuenta) {
            return false;
        }
        if (rs.date("ven_ven").year > anio) return false;
    }
    return true;
}

bool ModeloVenci::HabilitaPagoCuenta(const db::RowSet& origen) const
{
    if (!origen.isOpen()) return false;
    bool alguna = false;
    db::RowSet rs = origen;
    for (rs.moveFirst(); !rs.eof() && !alguna; rs.moveNext())
        alguna = recorta(rs.text("ven_marca")) == "S" && recorta(rs.text("Ven_ultimo")) != "C";
    return alguna && PagoCuentaPosible(origen);
}

SituacionComandos ModeloVenci::Situacion(const db::RowSet& rs, bool editando, bool soloLectura) const
{
    SituacionComandos s;
    s.caja = TipoCp;
    s.editando = editando;
    s.soloLectura = soloLectura;
    s.estadoLista = estadoLista;
    s.hayFilas = rs.isOpen() && rs.recordCount() > 0;
    s.alFinal = !filaActual(rs);
    if (filaActual(rs)) {
        s.estadoFila = recorta(rs.text("Ven_ultimo"));
        s.filaConControl = !ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("Ven_FecControl")));
        s.cuentaContado = rs.text("ven_cta_08") == "*";
    }
    return s;
}

EstadoComandos ModeloVenci::Comandos(const SituacionComandos& s)
{
    EstadoComandos e;
    // The toolbar's own state: browsing offers add, and modify and delete on
    // a list with rows; editing offers save alone.
    if (s.editando) {
        e.grabar = true;
    } else {
        e.anadir = true;
        e.modificar = e.borrar = s.hayFilas;
    }
    // The mode's side panel.
    e.marcar = !s.caja && !s.soloLectura;
    e.desmarcar = e.anotar = e.apunteActual = e.fechaCta = !s.soloLectura;
    if (s.caja) {
        e.anadir = false;
        if (s.hayFilas) e.modificar = !s.filaConControl && s.estadoLista != Contabilizados && !s.editando;
    }
    e.titulo = e.rangos = e.buscar = e.modificar;
    if (!s.editando && s.hayFilas && !s.alFinal) {
        const std::string& f = s.estadoFila;
        const bool editable = s.caja ? (f != "X" && f != "D" && f != "C") : f != "C";
        if (s.caja) {
            e.anadir = false;
            e.modificar = editable;
            e.borrar = false;
            e.apunteActual = !s.cuentaContado && !s.soloLectura;
        } else {
            e.captionApunte = editable ? "A Contabilizado" : "A Pendiente";
            if (!s.soloLectura) {
                e.anadir = e.modificar = e.borrar = editable;
                e.anotar = e.desmarcar = e.fechaCta = e.marcar = editable;
            }
        }
        e.rangos = !s.caja && s.estadoLista != Contabilizados;
    }
    if (s.soloLectura) e.anadir = e.modificar = e.borrar = e.grabar = e.rangos = false;
    return e;
}

std::string ModeloVenci::CuentaEnLetras(const std::string& cuenta)
{
    return ComunKovUfe::DameTituloCuenta(cuenta, CadenaConexionEmpresa, true);
}

DatosCobro ModeloVenci::Cobro(const db::RowSet& rs, const std::string& cobPag)
{
    DatosCobro d;
    if (!filaActual(rs) || recorta(rs.text("Ven_CriCP")) != "Z") return d;
    d.hint = true;
    const std::string tipo = recorta(rs.text("Ven_TipoCobro"));
    d.marco = !tipo.empty();
    if (tipo == "C") {
        d.tipo = "Transferencia";
        d.etiquetaMedio = "Núm. Cuenta:";
    } else if (tipo == "D") {
        d.tipo = "Domiciliación";
        d.etiquetaMedio = "Núm. Cuenta:";
    } else if (tipo == "T") {
        d.tipo = "Cheque";
        d.etiquetaMedio = "Núm. Cheque:";
    } else if (tipo == "O") {
        d.tipo = "Otros Medios";
        d.etiquetaMedio = "Tipo Medio:";
    }
    d.medio = rs.text("Ven_MedioCobro");
    d.fecLimite = FechaCorta(ZraRCom::NuloAFecha(rs.value("Ven_FecMax")));
    d.etiquetaFecCobro = cobPag == "P" ? "Fec. Pago:" : "Fec. Cobro:";
    d.fecCobro = FechaCorta(ZraRCom::NuloAFecha(rs.value("Ven_FecCobro")));
    return d;
}

std::int32_t ModeloVenci::SiguienteNumero() const
{
    return static_cast<std::int32_t>(ClsVenci::CrearVen(Cob_pag));
}

CamposPlazo ModeloVenci::NuevoPlazo(bool hoy, const db::RowSet& rs) const
{
    CamposPlazo c;
    c.eje = ejercicio();
    c.num = SiguienteNumero();
    c.cen = CentrosHabilitados ? "" : "001";
    if (hoy || !filaActual(rs)) {
        const std::time_t t = std::time(nullptr);
        std::tm tm{};
        localtime_r(&t, &tm);
        c.ven = hoy ? db::Date::ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) : db::Date{};
    } else {
        c.ven = ZraRCom::NuloAFecha(rs.value("ven_ven"));
    }
    return c;
}

void ModeloVenci::CargaCampos(const db::RowSet& rs, CamposPlazo& c)
{
    if (!filaActual(rs)) {
        c.cta.clear();
        return;
    }
    c.cta = rs.text("ven_cta_08");
    c.des = rs.text("ven_desc");
    c.cen = rs.text("Ven_Cen");
    c.imp = rs.number("ven_impore");
    c.contra = rs.text("ven_contra_08");
    c.ven = ZraRCom::NuloAFecha(rs.value("ven_ven"));
}

std::optional<std::string> ModeloVenci::ExistePlazo(const CamposPlazo& c) const
{
    if (!empresa().exists("SELECT ven_num FROM vencim WHERE ven_carte = ? AND ven_num = ? AND ven_plazo = ? AND "
                          "ven_eje = ?",
                          {Cob_pag, std::int64_t{c.num}, std::int64_t{c.pla}, std::int64_t{ejercicio()}}))
        return std::nullopt;
    return "IMPOSIBLE AÑADIR. Ya existe \r\n\r\nVencimiento Nº: " + std::to_string(c.num) +
           " y Plazo: " + std::to_string(c.pla);
}

std::optional<Fallo> ModeloVenci::ValidaCampo(int campo, bool todos, bool anadiendo, CamposPlazo& c, bool centros,
                                              const EligeCuenta& elige) const
{
    const auto toca = [&](int n) { return todos || campo == n; };
    const auto cuenta = [&](int n, const std::string& t) -> std::string {
        if (elige) return elige(n, t);
        const std::string r = recorta(t);
        return empresa().exists("SELECT may_cuenta FROM mayor WHERE may_cuenta = ?", {r}) ? r : std::string();
    };
    if (toca(0) && c.num == 0) return Fallo{"Debe introducir el número de Vencimiento", 0};
    if (toca(1)) {
        if (c.pla == 0) return Fallo{"Debe introducir el número de Plazo", 1};
        if (anadiendo)
            if (auto m = ExistePlazo(c)) return Fallo{*m, 1};
    }
    if (toca(2) && !TipoCp) {
        c.cta = cuenta(2, c.cta);
        if (c.cta.empty()) return Fallo{"", 2};
    }
    if (toca(3) && recorta(c.des).empty()) return Fallo{"Debe introducir la descripción del Vencimiento", 3};
    if (toca(4) && c.imp == 0) return Fallo{"Debe introducir el Importe del Vencimiento", 4};
    if (toca(5)) {
        c.contra = cuenta(5, c.contra);
        if (c.contra.empty()) return Fallo{"", 5};
    }
    if (toca(6) && centros) {
        if (elige) c.cen = elige(6, c.cen);
        if (recorta(c.cen).empty()) return Fallo{"", 6};
    }
    if (todos && ZraRCom::EsFechaVacia(c.ven)) return Fallo{"Debe cubrir una fecha de vencimiento correcta.", 7};
    return std::nullopt;
}

void ModeloVenci::GrabaPlazo(CamposPlazo c, const std::string& contraAnterior, const db::Date& fecMax,
                             bool hayFilas) const
{
    ClsVenci v;
    v.CriCP = TipoCp ? "Z" : "";
    v.NumVen = c.num;
    v.NumPlazo = c.pla;
    v.Cta = c.cta;
    v.TipoCp = Cob_pag;
    v.Descrip = c.des;
    v.ImpPlazo = c.imp;
    v.CtaCobro = c.contra;
    v.VenPlazo = c.ven;
    if (TipoCp) {
        v.FecLiq = ZraRCom::EsFechaVacia(c.fecLiq) ? std::string() : c.fecLiq.dmy();
        v.FecMax = hayFilas ? fecMax : db::Date::ymd(ejercicio(), 12, 31);
    }
    if (recorta(c.cen).empty()) c.cen = "001";
    v.Centro = c.cen;
    db::TransactionScope tx;
    std::int32_t eje = c.eje;
    v.Gra_PlazoVencim(eje);
    if (TipoCp && recorta(c.contra) != recorta(contraAnterior))
        empresa().execute("UPDATE vencim SET Ven_TipoCobro = '', Ven_MedioCobro = '', Ven_FecLiq = ? WHERE "
                          "ven_carte = ? AND ven_num = ? AND ven_plazo = ? AND ven_eje = ?",
                          {db::Date::emptyDate(), Cob_pag, std::int64_t{c.num}, std::int64_t{c.pla}, std::int64_t{eje}});
    tx.commit();
}

void ModeloVenci::BorraPlazo(std::int32_t num, std::int32_t pla, std::int32_t eje) const
{
    db::TransactionScope tx;
    db::Connection c = empresa();
    c.execute("DELETE FROM vencim WHERE ven_carte = ? AND ven_num = ? AND ven_plazo = ? AND ven_eje = ?",
              {Cob_pag, std::int64_t{num}, std::int64_t{pla}, std::int64_t{eje}});
    // The invoice keeps its link while any instalment of its set is left.
    if (!c.exists("SELECT ven_num FROM vencim WHERE ven_carte = ? AND ven_num = ? AND ven_eje = ?",
                  {Cob_pag, std::int64_t{num}, std::int64_t{eje}}))
        c.execute("UPDATE diario SET dia_ven = 0 WHERE dia_ven = ? AND ejer = ? AND dia_TipoVen = ?",
                  {std::int64_t{num}, std::int64_t{eje}, Cob_pag});
    tx.commit();
}

std::optional<std::int64_t> ModeloVenci::Busca(db::RowSet& rs, const Busqueda& b, std::int64_t desde)
{
    if (!rs.isOpen() || b.tipo == 'X') return std::nullopt;
    const std::string buscado = utf8::mayusculas(b.texto);
    for (std::int64_t pos = std::max<std::int64_t>(desde, 1); pos <= rs.recordCount(); ++pos) {
        rs.setAbsolutePosition(pos);
        bool ok = false;
        switch (b.tipo) {
        case 'A': ok = rs.integer("ven_num") == b.numero; break;
        case 'I': {
            const double imp = rs.number("ven_impore");
            ok = ZraRCom::MismosCentimos(b.desde, b.hasta)
                     ? ZraRCom::MismosCentimos(imp, b.desde)
                     : ZraRCom::Redondea(imp, 2) >= ZraRCom::Redondea(b.desde, 2) &&
                           ZraRCom::Redondea(imp, 2) <= ZraRCom::Redondea(b.hasta, 2);
            break;
        }
        case 'C': ok = utf8::mayusculas(rs.text("ven_desc")).find(buscado) != std::string::npos; break;
        case 'F': {
            const db::Date d = ZraRCom::NuloAFecha(rs.value("ven_ven"));
            ok = !ZraRCom::EsFechaVacia(d) && d.year == b.fecha.year && d.month == b.fecha.month && d.day == b.fecha.day;
            break;
        }
        default: break;
        }
        if (ok) return pos;
    }
    return std::nullopt;
}

Busqueda ModeloVenci::BusquedaDeSitu(const std::map<std::string, std::string>& p)
{
    const auto valor = [&p](const char* k) {
        const auto i = p.find(k);
        return i == p.end() ? std::string() : i->second;
    };
    const auto importe = [&](const char* k) { return os::readTypedNumber(valor(k)).value_or(0); };
    Busqueda b;
    const std::string tipo = recorta(valor("TipoBusqueda"));
    if (tipo == "A") {
        b.numero = static_cast<std::int32_t>(os::leadingNumber(valor("AstoB")));
    } else if (tipo == "I") {
        b.desde = importe("ImpB1");
        b.hasta = importe("ImpB2");
    } else if (tipo == "C") {
        b.texto = valor("DesB");
    } else if (tipo == "F") {
        const std::string f = recorta(valor("FecB"));
        if (f.empty()) return b;
        try {
            b.fecha = ZraRCom::NuloAFecha(db::Value(f));
        } catch (const std::exception&) {
            return b;
        }
        if (ZraRCom::EsFechaVacia(b.fecha)) return b;
    } else {
        return b;
    }
    b.tipo = tipo[0];
    return b;
}

} // namespace kovra::vencimientos
