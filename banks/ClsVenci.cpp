#include "banks/ClsVenci.h"

#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"

#include <limits>

namespace kovra {
namespace {

db::Connection empresa() { return db::Connection(CadenaConexionEmpresa); }

std::int32_t ejercicioEdicion() { return static_cast<std::int32_t>(std::stol(EjercicioActual)); }

bool empiezaCliente(const std::string& cta) { return cta.rfind("43", 0) == 0 || cta.rfind("44", 0) == 0; }

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The stored form of a date that may be empty: the empty date when its year
// is 1900 or earlier.
db::Value fechaGuardada(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? db::Value(db::Date::emptyDate()) : db::Value(d); }

std::int32_t numero32(std::int64_t n, const char* que)
{
    if (n < 0 || n > std::numeric_limits<std::int32_t>::max())
        throw ErrorVencimientos(std::string("El ") + que + " " + std::to_string(n) +
                                " supera el mayor número de vencimiento admitido");
    return static_cast<std::int32_t>(n);
}

db::Date sumaMes(const db::Date& d)
{
    int anio = d.year, mes = d.month + 1;
    if (mes > 12) {
        mes = 1;
        ++anio;
    }
    const int dia = std::min(d.day, db::Date::daysInMonth(anio, mes));
    return db::Date::ymd(anio, mes, dia);
}

} // namespace

db::Date ClsVenci::FechaPlazo(const db::Date& base, std::int32_t diaPago)
{
    db::Date b = base;
    if (b.day > diaPago) b = sumaMes(b);
    return db::Date::ymd(b.year, b.month, std::min<int>(diaPago, db::Date::daysInMonth(b.year, b.month)));
}

std::int64_t ClsVenci::CrearVen(const std::string& cartera)
{
    db::Connection c = empresa();
    if (db::TransactionScope::active()) db::lockTableForWrite(c, "vencim");
    const db::Value v =
        c.scalar("SELECT MAX(ven_num) FROM vencim WHERE ven_carte = ?", {cartera});
    if (db::isNull(v)) return 1;
    return static_cast<std::int64_t>(ZraRCom::ValorNumerico(v)) + 1;
}

std::int32_t ClsVenci::SiguientePlazo(const std::string& cartera, std::int32_t numero)
{
    db::Connection c = empresa();
    if (db::TransactionScope::active()) db::lockTableForWrite(c, "vencim");
    const db::Value v =
        c.scalar("SELECT MAX(ven_plazo) FROM vencim WHERE ven_num = ? AND ven_carte = ?", {std::int64_t{numero}, cartera});
    if (db::isNull(v)) return 1;
    return numero32(static_cast<std::int64_t>(ZraRCom::ValorNumerico(v)) + 1, "plazo");
}

bool ClsVenci::comienzo(Forma& forma, double& importe)
{
    if (recorta(CtaCobro).empty()) {
        os::interaction().message("No puede Anotar los Plazos del Vencimiento sin Cuenta de Cobro/Pago", 64, "");
        return false;
    }
    db::RowSet rs = empresa().query(
                          "SELECT Fpa_tipo, Fpa_por1, Fpa_por2, Fpa_por3, Fpa_por4, Fpa_plazo1, Fpa_plazo2, Fpa_plazo3, "
                          "Fpa_plazo4 FROM fpagos WHERE Fpa_cod = ?",
                          {std::int64_t{Fpago}});
    if (!rs.eof()) {
        forma.existe = true;
        forma.tipo = recorta(rs.text("Fpa_tipo"));
        for (int n = 0; n < 4; ++n) {
            forma.por[n] = static_cast<int>(rs.integer("Fpa_por" + std::to_string(n + 1)));
            forma.dias[n] = static_cast<int>(rs.integer("Fpa_plazo" + std::to_string(n + 1)));
        }
    }
    rs.close();
    importe = empiezaCliente(Cta) ? Debe : Haber;
    return true;
}

void ClsVenci::terminos(const Forma& forma)
{
    TotImportes = 0;
    UltPlazo = 1;
    for (int n = 0; n < 4; ++n)
        if (forma.por[n] > 0) UltPlazo = n + 1;
}

namespace {
// Percentage and days of term n (0-based): a cash method pays everything in
// ten days on the first.
std::pair<int, int> termino(const std::string& tipo, const int* por, const int* dias, int n)
{
    if (n == 0 && tipo.rfind("C", 0) == 0) return {100, 10};
    return {por[n], dias[n]};
}
} // namespace

bool ClsVenci::Gra_vencim()
{
    Forma forma;
    double importe = 0;
    if (!comienzo(forma, importe) || !forma.existe) return false;
    terminos(forma);
    bool hecho = false;
    for (int n = 0; n < 4; ++n) {
        const auto [por, dias] = termino(forma.tipo, forma.por, forma.dias, n);
        ImpPlazo = ZraRCom::Redondea(importe * por / 100.0, 2);
        if (n + 1 == UltPlazo)
            ImpPlazo = importe - TotImportes;
        else
            TotImportes += ImpPlazo;
        VenPlazo = Fecha.addDays(dias);
        if (DiaPago != 0) VenPlazo = FechaPlazo(Fecha.addDays(dias), DiaPago);
        NumPlazo = n + 1;
        if (ImpPlazo != 0) {
            hecho = true;
            std::int32_t ejer = 0;
            Gra_PlazoVencim(ejer);
        }
    }
    return hecho;
}

bool ClsVenci::Gra_vencimiento()
{
    Forma forma;
    double importe = 0;
    if (!comienzo(forma, importe)) return false;
    bool hecho = false;
    if (AnotarCobro) {
        ImpPlazo = (empiezaCliente(Cta) || TipoCp == "C") ? Debe : Haber;
        VenPlazo = Fecha;
        NumPlazo = 1;
        if (ImpPlazo != 0) {
            hecho = true;
            std::int32_t ejer = 0;
            Gra_PlazoVencim(ejer);
        }
        return hecho;
    }
    if (!forma.existe) return false;
    terminos(forma);
    int diasPrimero = 0;
    for (int n = 0; n < 4; ++n) {
        const auto [por, dias] = termino(forma.tipo, forma.por, forma.dias, n);
        ImpPlazo = importe * por / 100.0;
        if (n + 1 == UltPlazo)
            ImpPlazo = importe - TotImportes;
        else
            TotImportes += ImpPlazo;
        db::Date base = Fecha;
        if (n == 0)
            diasPrimero = dias;
        else
            base = Fecha.addDays(dias - diasPrimero);
        VenPlazo = DiaPago != 0 ? FechaPlazo(base, DiaPago) : base;
        NumPlazo = n + 1;
        if (ImpPlazo != 0) {
            hecho = true;
            std::int32_t ejer = 0;
            Gra_PlazoVencim(ejer);
        }
    }
    return hecho;
}

void ClsVenci::Gra_PlazoVencim(std::int32_t& ejercicio)
{
    if (ejercicio == 0) ejercicio = ejercicioEdicion();
    const std::string cartera = !TipoCp.empty() ? TipoCp : (empiezaCliente(Cta) ? "C" : "P");
    if (recorta(Centro).empty()) Centro = "001";
    if (NumVen == 0) NumVen = numero32(CrearVen(cartera), "número de vencimiento");

    db::Connection c = empresa();
    const db::Params clave{std::int64_t{NumVen}, std::int64_t{NumPlazo}, std::int64_t{ejercicio}, cartera};
    const bool existe =
        c.exists("SELECT ven_num FROM vencim WHERE ven_num = ? AND ven_plazo = ? AND ven_eje = ? AND ven_carte = ?", clave);
    const std::string desc = utf8::izquierda(Descrip, 50);
    const db::Value liq = fechaGuardada(ZraRCom::NuloAFecha(db::Value(FecLiq)));
    const db::Value max = fechaGuardada(FecMax);
    if (!existe) {
        double importe = ZraRCom::Redondea(ImpPlazo, 2);
        if (NumPlazo == UltPlazo) {
            if (TipoCp == "C")
                ImpPlazo = ZraRCom::Redondea(Debe - TotImportes, 2);
            else if (TipoCp == "P")
                ImpPlazo = ZraRCom::Redondea(Haber - TotImportes, 2);
            importe = ZraRCom::Redondea(ImpPlazo, 2);
        }
        c.execute("INSERT INTO vencim (ven_num, ven_ultimo, ven_carte, ven_impore, ven_cta_08, ven_desc, ven_contra_08, "
                  "ven_ven, ven_plazo, ven_eje, ven_marca, ven_cen, Ven_CriCP, Ven_FecMax, Ven_FecLiq) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)",
                  {std::int64_t{NumVen}, EstadoVen, cartera, importe, Cta, desc, CtaCobro, VenPlazo,
                   std::int64_t{NumPlazo}, std::int64_t{ejercicio}, Centro, CriCP, max, liq});
    } else {
        c.execute("UPDATE vencim SET ven_carte = ?, ven_impore = ?, ven_cta_08 = ?, ven_desc = ?, ven_contra_08 = ?, "
                  "ven_ven = ?, ven_marca = '', ven_cen = ?, Ven_CriCP = ?, Ven_FecMax = ?, Ven_FecLiq = ? "
                  "WHERE ven_num = ? AND ven_plazo = ? AND ven_eje = ? AND ven_carte = ?",
                  {cartera, ZraRCom::Redondea(ImpPlazo, 2), Cta, desc, CtaCobro, VenPlazo, Centro, CriCP, max, liq,
                   std::int64_t{NumVen}, std::int64_t{NumPlazo}, std::int64_t{ejercicio}, cartera});
    }
}

bool ClsVenci::Gra_VenciCriCP()
{
    empresa().execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, Des_BaseI, "
                      "Des_CuotaI, Des_RecarI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {std::int64_t{DesNum}, std::int64_t{DesPlazo}, DesCarte, std::int64_t{ejercicioEdicion()}, DesCen,
                       DesPorI, ZraRCom::Redondea(DesBaseI, 2), ZraRCom::Redondea(DesCuotaI, 2),
                       ZraRCom::Redondea(DesRecarI, 2)});
    return false;
}

void ClsVenci::DuplicaVencimiento(const db::Date& fecha, std::int32_t numero, std::int32_t plazo,
                                  std::int32_t ejercicio, const std::string& cartera)
{
    db::TransactionScope tx;
    db::Connection c = empresa();
    const std::int32_t nuevo = SiguientePlazo(cartera, numero);
    static const char* const kCopiadas[] = {"ven_carte",     "ven_desc",     "ven_pdte",       "ven_eje",
                                            "ven_impore",    "ven_pdtee",    "Ven_Remesa",     "ven_cta_08",
                                            "ven_contra_08", "ven_cen",      "Ven_CriCP",      "Ven_TipoCobro",
                                            "Ven_FecCobro",  "Ven_FecMax",   "Ven_MedioCobro", "Ven_FecLiq"};
    std::string lista;
    for (const char* k : kCopiadas) lista += std::string(lista.empty() ? "" : ", ") + k;
    const db::Params clave{std::int64_t{numero}, std::int64_t{plazo}, std::int64_t{ejercicio}, cartera};
    const char* const donde = " WHERE ven_num = ? AND ven_plazo = ? AND ven_eje = ? AND ven_carte = ?";
    db::RowSet rs = c.query("SELECT " + lista + " FROM vencim" + donde, clave);
    if (rs.eof()) throw ErrorVencimientos("No existe el vencimiento " + std::to_string(numero) + " plazo " +
                                          std::to_string(plazo));
    db::Params valores{std::int64_t{numero}, std::int64_t{nuevo}, fecha, std::string(" "), std::string(" "),
                       db::Value{}, std::string(" ")};
    std::string marcas = "?, ?, ?, ?, ?, ?, ?";
    for (const char* k : kCopiadas) {
        valores.push_back(rs.value(k));
        marcas += ", ?";
    }
    c.execute("INSERT INTO vencim (ven_num, ven_plazo, ven_ven, ven_marca, ven_ultimo, Ven_FecControl, Operacion, " +
                  lista + ") VALUES (" + marcas + ")",
              valores);
    db::RowSet des = c.query(
                                  "SELECT Des_cen, Des_PorI, Des_BaseI, Des_CuotaI, Des_RecarI FROM VencimDes "
                                  "WHERE Des_num = ? AND Des_plazo = ? AND Des_eje = ? AND Des_carte = ?",
                                  clave);
    for (; !des.eof(); des.moveNext())
        c.execute("INSERT INTO VencimDes (Des_num, Des_plazo, Des_carte, Des_eje, Des_cen, Des_PorI, Des_BaseI, "
                  "Des_CuotaI, Des_RecarI) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {std::int64_t{numero}, std::int64_t{nuevo}, cartera, std::int64_t{ejercicio}, des.value("Des_cen"),
                   des.value("Des_PorI"), des.value("Des_BaseI"), des.value("Des_CuotaI"), des.value("Des_RecarI")});
    c.execute("UPDATE vencim SET ven_ultimo = 'D'" + std::string(donde), clave);
    tx.commit();
}

} // namespace kovra
