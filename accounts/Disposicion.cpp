#include "accounts/Disposicion.h"

namespace kovra::subcuentas {
namespace {

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

template <typename... P>
bool empiezaAlguno(const std::string& s, P... p)
{
    return (empieza(s, p) || ...);
}

} // namespace

bool EsGastoProrrata(const std::string& c)
{
    return empieza(c, "60") || empiezaAlguno(c, "621", "622", "623", "624", "626", "627", "628", "629", "631", "660",
                                             "661", "662", "669", "678");
}

bool MuestraTabaco(const std::string& c, double ivaHabitual, bool recargo)
{
    return empieza(c, "40000") && ivaHabitual == 21.0 && recargo;
}

Disposicion DisposicionDe(const std::string& c, bool personal, bool aplicaProrrata)
{
    Disposicion d;
    d.ivaCuenta = empiezaAlguno(c, "472", "477");
    d.recargoCuenta = empieza(c, "477");
    d.caja = empieza(c, "570");
    d.bancoPropio = !personal && empiezaAlguno(c, "572", "520");
    d.venta = empiezaAlguno(c, "700", "701", "705");
    d.marcaRetencion = empiezaAlguno(c, "4751", "473");
    d.prorrata = aplicaProrrata && EsGastoProrrata(c);
    d.alerta = personal && !d.recargoCuenta && !d.caja && !d.bancoPropio && !d.marcaRetencion;
    d.ocultable = !empiezaAlguno(c, "47", "555");
    d.cuentaRetencion = empiezaAlguno(c, "40", "41", "43");
    d.etiquetaDia = empiezaAlguno(c, "40", "41") ? "Día pago..............." : "Día cobro..............";
    d.personal = personal;
    d.clientes = empiezaAlguno(c, "43", "44");
    d.tipoIva190 = personal && !d.clientes;
    d.pedirNif = personal && empieza(c, "4");
    d.recargo = personal && empiezaAlguno(c, "40", "43", "44");
    d.refCatastral = personal && empiezaAlguno(c, "43", "44", "400", "410");
    return d;
}

std::vector<std::string> AnotarCobro(const std::string& c)
{
    return {"  -  Imputación manual", "S - Anotar pago factura", "V - Llevar a vencimientos",
            empiezaAlguno(c, "43", "44") ? "N - No gestiona Cobros" : "N - No gestiona pagos"};
}

Lista349 Clave349(const std::string& c, const std::string& residencia)
{
    Lista349 l;
    if (empiezaAlguno(c, "430", "440")) return l;
    l.visible = true;
    if (residencia == "2") {
        l.regimenForzado = true;
        l.titulo = "Cl. 349.......";
        l.entradas = {"A - Adquisición intracomunitaria de Bienes", "I - Adquisición intracomunitaria de Servicios",
                      "N - No icluir en el 349 (A.I. Bienes)", "J - No icluir en el 349 (A.I. Servicios)"};
    } else {
        l.titulo = "ISP...........";
        l.entradas = {" ", "I - Inversión de Sujeto Pasivo"};
    }
    return l;
}

Botones BotonesDe(bool on, bool nuevo, const std::string& c)
{
    Botones b;
    b.grabar = on;
    b.borrar = on && !nuevo;
    b.anterior = b.siguiente = b.extracto = b.acumulados = b.borrar;
    b.ocultar = b.borrar && !empiezaAlguno(c, "47", "555");
    return b;
}

} // namespace kovra::subcuentas
