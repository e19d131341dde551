#include "bench/GeneradorEmpresa.h"

#include "companies/Semillas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/TablasMaestras.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

namespace kovra::bench {
namespace {

using db::Date;
using db::Value;

std::string relleno(const std::string& prefijo, int n)
{
    std::string num = std::to_string(n);
    return prefijo + std::string(8 - prefijo.size() - num.size(), '0') + num;
}

// A valid-looking company NIF: letter, seven digits and a control digit.
std::string nif(char letra, int n) { return std::string(1, letra) + relleno("", 1000000 + n).substr(1) + "0"; }

struct Linea {
    std::string cuenta;
    double debe = 0, haber = 0;
    std::string texto;
    bool iva = false;
    double base = 0, tipo = 0;
    std::string tiva;
};

class Generador {
public:
    Generador(const std::string& cadena, const OpcionesGenerador& o) : c_(cadena), o_(o), azar_(o.semilla) {}

    ResultadoGenerador ejecuta()
    {
        const auto t0 = std::chrono::steady_clock::now();
        cargaTerceros();
        db::TransactionScope tx;
        std::int64_t asto = 1;
        while (!terminado()) {
            ++asto;
            const Date fecha = Date::ymd(o_.ejercicio, 1, 1).addDays(static_cast<int>(asto * 365 / estimados()) % 365);
            const int tipo = uniforme(0, 99);
            if (tipo < 35) venta(asto, fecha);
            else if (tipo < 65) compra(asto, fecha);
            else if (tipo < 80) cobro(asto, fecha);
            else if (tipo < 92) pago(asto, fecha);
            else nomina(asto, fecha);
        }
        tx.commit();
        r_.asientos = asto - 1;
        r_.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        return r_;
    }

private:
    std::int64_t estimados() const { return std::max<std::int64_t>(1, (o_.lineasIva ? o_.lineasIva * 3 : o_.lineas) / 4); }
    bool terminado() const { return o_.lineasIva ? r_.lineasIva >= o_.lineasIva : r_.lineas >= o_.lineas; }
    int uniforme(int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar_); }
    double importe(double a, double b)
    {
        return ZraRCom::Redondea(std::uniform_real_distribution<double>(a, b)(azar_), 2);
    }
    template <class V>
    const typename V::value_type& uno(const V& v) { return v[static_cast<std::size_t>(uniforme(0, int(v.size()) - 1))]; }

    void cargaTerceros()
    {
        db::TransactionScope tx;
        for (int i = 1; i <= o_.clientes; ++i) {
            clientes_.push_back({relleno("430", i), nif('B', i)});
            c_.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES (?, ?, ?)",
                       {clientes_.back().first, "CLIENTE " + std::to_string(i) + ", S.L.", clientes_.back().second});
        }
        for (int i = 1; i <= o_.proveedores; ++i) {
            proveedores_.push_back({relleno("400", i), nif('A', 500000 + i)});
            c_.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES (?, ?, ?)",
                       {proveedores_.back().first, "PROVEEDOR " + std::to_string(i) + ", S.A.",
                        proveedores_.back().second});
        }
        tx.commit();
        auto rs = c_.query("SELECT may_cuenta FROM mayor WHERE may_cuenta LIKE '6%' AND may_cuenta NOT LIKE '64%' "
                           "AND may_cuenta NOT LIKE '68%' ORDER BY may_cuenta");
        for (; !rs.eof(); rs.moveNext()) gastos_.push_back(rs.text("may_cuenta"));
        rs = c_.query("SELECT may_cuenta FROM mayor WHERE may_cuenta LIKE '70%' ORDER BY may_cuenta");
        for (; !rs.eof(); rs.moveNext()) ingresos_.push_back(rs.text("may_cuenta"));
    }

    // Invoices: 1 or 2 base lines at 21 %, 10 % or 4 %, each with its VAT line,
    // and the personal line; one or two due dates.
    void factura(std::int64_t asto, const Date& fecha, bool venta)
    {
        const auto& tercero = venta ? uno(clientes_) : uno(proveedores_);
        const std::string numero = (venta ? "V-" : "C-") + std::to_string(asto);
        std::vector<Linea> lineas;
        double total = 0;
        const int bases = uniforme(1, 2);
        static const double tipos[] = {21, 10, 4};
        for (int b = 0; b < bases; ++b) {
            const double base = importe(20, 5000);
            const double tipo = tipos[uniforme(0, 9) < 7 ? 0 : uniforme(1, 2)];
            const double cuota = ZraRCom::Redondea(base * tipo / 100, 2);
            const std::string tipoTexto = std::to_string(static_cast<int>(tipo));
            Linea l{venta ? uno(ingresos_) : uno(gastos_)};
            (venta ? l.haber : l.debe) = base;
            l.texto = (venta ? "N/FRA. " : "S/FRA. ") + numero;
            lineas.push_back(l);
            Linea iva{(venta ? "477000" : "472000") + std::string(tipo < 10 ? "0" : "") + tipoTexto};
            (venta ? iva.haber : iva.debe) = cuota;
            iva.texto = l.texto;
            iva.iva = true;
            iva.base = base;
            iva.tipo = tipo;
            iva.tiva = venta ? "0" : "1";
            lineas.push_back(iva);
            total += base + cuota;
        }
        Linea personal{tercero.first};
        (venta ? personal.debe : personal.haber) = ZraRCom::Redondea(total, 2);
        personal.texto = lineas.front().texto;
        lineas.insert(lineas.begin(), personal);
        escribe(asto, fecha, lineas, numero, tercero, venta);
        const int plazos = uniforme(1, 2);
        for (int p = 1; p <= plazos; ++p) {
            c_.execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, Ven_ven, ven_cta_08, ven_impore, "
                       "ven_contra_08, Ven_cen, Ven_CriCP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '001', '')",
                       {asto, std::int64_t{p}, std::string(venta ? "C" : "P"), std::int64_t{o_.ejercicio},
                        fecha.addDays(30 * p), tercero.first, ZraRCom::Redondea(total / plazos, 2),
                        std::string("57200000")});
            ++r_.vencimientos;
        }
    }
    void venta(std::int64_t asto, const Date& f) { factura(asto, f, true); }
    void compra(std::int64_t asto, const Date& f) { factura(asto, f, false); }
    void cobro(std::int64_t asto, const Date& f)
    {
        const double x = importe(50, 6000);
        const auto& t = uno(clientes_);
        escribe(asto, f, {{"57200000", x, 0, "COBRO " + t.first}, {t.first, 0, x, "COBRO " + t.first}}, "", t, true);
    }
    void pago(std::int64_t asto, const Date& f)
    {
        const double x = importe(50, 6000);
        const auto& t = uno(proveedores_);
        escribe(asto, f, {{t.first, x, 0, "PAGO " + t.first}, {"57200000", 0, x, "PAGO " + t.first}}, "", t, false);
    }
    void nomina(std::int64_t asto, const Date& f)
    {
        const double bruto = importe(1200, 4000);
        const double ss = ZraRCom::Redondea(bruto * 0.30, 2);
        const double ssTrab = ZraRCom::Redondea(bruto * 0.065, 2);
        const double irpf = ZraRCom::Redondea(bruto * 0.15, 2);
        const double neto = ZraRCom::Redondea(bruto - ssTrab - irpf, 2);
        std::vector<Linea> l = {{"64000000", bruto, 0, "NOMINA"},
                                {"64200000", ss, 0, "NOMINA"},
                                {"47600000", 0, ZraRCom::Redondea(ss + ssTrab, 2), "NOMINA"},
                                {"47510000", 0, irpf, "NOMINA"},
                                {"57200000", 0, neto, "NOMINA"}};
        escribe(asto, f, l, "", {"", ""}, false);
    }

    void escribe(std::int64_t asto, const Date& fecha, const std::vector<Linea>& lineas, const std::string& factura,
                 const std::pair<std::string, std::string>& tercero, bool venta)
    {
        static const std::string sql =
            "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, "
            "dia_cen, dia_D_H, dia_t_dia, dia_ven, dia_caja, dia_contra, dia_Efect, Dia_Usu, dia_fact, dia_pais, "
            "dia_nif, ndir, Dia_basei, dia_iva, dia_tiva, dia_intra, dia_clop, dia_binver, dia_basef, dia_cuotaf, "
            "dia_fecE, dia_fecO, Dia_TipoFac, Dia_ClRegEsp, dia_m347, dia_lg, dia_ctacv, Dia_AptdoIva, dia_CriCP) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '001', ?, 'G', ?, 'N', ?, 'N', '001', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, 0, '')";
        std::int64_t lin = 0;
        double baseFactura = 0, cuotaFactura = 0;
        for (const auto& l : lineas)
            if (l.iva) {
                baseFactura += l.base;
                cuotaFactura += l.debe + l.haber;
            }
        for (const auto& l : lineas) {
            ++lin;
            const bool iva = l.iva;
            c_.execute(sql, {asto, lin, std::int64_t{o_.ejercicio}, fecha, l.cuenta, l.debe, l.haber, l.texto,
                             std::string(l.debe != 0 ? "D" : "H"), std::int64_t{iva || lin == 1 ? asto : 0},
                             iva ? tercero.first : std::string(), iva ? factura : std::string(),
                             std::string(iva ? "ES" : ""), iva ? tercero.second : std::string(), std::int64_t{0},
                             iva ? l.base : 0.0, iva ? l.tipo : 0.0, iva ? l.tiva : std::string(), std::string(),
                             std::string(), std::string(iva ? "N" : ""), iva ? baseFactura : 0.0,
                             iva ? cuotaFactura : 0.0, iva ? Value{fecha} : Value{}, iva ? Value{fecha} : Value{},
                             std::string(iva ? "F1" : ""), std::string(iva ? "01" : ""), std::string(iva ? "S" : ""),
                             std::string("N"), iva ? lineas[1].cuenta : std::string()});
            ++r_.lineas;
            if (iva) ++r_.lineasIva;
        }
        (void)venta;
    }

    db::Connection c_;
    OpcionesGenerador o_;
    std::mt19937 azar_;
    ResultadoGenerador r_;
    std::vector<std::pair<std::string, std::string>> clientes_, proveedores_;
    std::vector<std::string> gastos_, ingresos_;
};

} // namespace

void PreparaEmpresa(const std::string& cadena)
{
    db::SchemaRegistry registro;
    journal::registerSchema(registro);
    tablas::declaraMaestras(registro);
    core::registerRutinasComunesSchema(registro);
    db::upgradeDatabase(cadena, registro);
    db::Connection c(cadena);
    companies::semillas::cargaPlanSiVacio(c, tablas::plan(), companies::semillas::PlanContable::General);
    companies::semillas::cargaSiVacia(c, tablas::mayor(), "subcuentas.tsv");
}

ResultadoGenerador GeneraEjercicio(const std::string& cadena, const OpcionesGenerador& opciones)
{
    return Generador(cadena, opciones).ejecuta();
}

} // namespace kovra::bench
