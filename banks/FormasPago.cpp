#include "banks/FormasPago.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/RowSet.h"
#include "platform/db/Transaction.h"

namespace kovra::vencimientos {
namespace {

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string primeraLetra(const std::string& s, const char* defecto)
{
    const std::string t = recorta(s);
    return t.empty() ? defecto : t.substr(0, 1);
}

} // namespace

FormasPago::FormasPago(bool esTipo)
    : esTipo_(esTipo), cadena_(esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa)
{
}

std::int32_t FormasPago::SiguienteCodigo() const
{
    const db::Value v = db::Connection(cadena_).scalar("SELECT MAX(Fpa_cod) FROM fpagos");
    if (db::isNull(v)) return 1;
    return static_cast<std::int32_t>(std::get<std::int64_t>(v)) + 1;
}

DatosFormaPago FormasPago::Nueva(std::int32_t codigo)
{
    DatosFormaPago d;
    d.codigo = codigo;
    return d;
}

std::optional<DatosFormaPago> FormasPago::Carga(std::int32_t codigo) const
{
    db::RowSet rs = db::Connection(cadena_).query(
        "SELECT Fpa_des, Fpa_tipo, Fpa_fpago, Fpa_ModPla, Fpa_plazo1, Fpa_plazo2, Fpa_plazo3, Fpa_plazo4, Fpa_por1, "
        "Fpa_por2, Fpa_por3, Fpa_por4 FROM fpagos WHERE Fpa_cod = ?",
        {std::int64_t{codigo}});
    if (rs.eof()) return std::nullopt;
    DatosFormaPago d;
    d.codigo = codigo;
    d.descripcion = recorta(rs.text("Fpa_des"));
    d.tipo = primeraLetra(rs.text("Fpa_tipo"), "C");
    d.medio = primeraLetra(rs.text("Fpa_fpago"), "C");
    d.modificarPlazos = recorta(rs.text("Fpa_ModPla")) == "S";
    for (int i = 0; i < 4; ++i) {
        d.dias[i] = static_cast<int>(rs.integer("Fpa_plazo" + std::to_string(i + 1)));
        d.porcentajes[i] = static_cast<int>(rs.integer("Fpa_por" + std::to_string(i + 1)));
    }
    return d;
}

void FormasPago::ReglaTipo(DatosFormaPago& d)
{
    if (TerminosHabilitados(d)) return;
    d.dias.fill(0);
    d.porcentajes.fill(0);
}

std::optional<FalloFormaPago> FormasPago::CompruebaDescripcion(const DatosFormaPago& d)
{
    if (recorta(d.descripcion).empty()) return FalloFormaPago{"La descripción no puede estar en blanco", 64, "Tdes"};
    return std::nullopt;
}

std::optional<FalloFormaPago> FormasPago::CompruebaPorcentajes(const DatosFormaPago& d, bool grabando)
{
    if (!TerminosHabilitados(d)) return std::nullopt;
    int suma = 0;
    for (int p : d.porcentajes) suma += p;
    if (suma > 100) return FalloFormaPago{" La suma de los porcentajes excede el 100%", 16, "Tpor1"};
    if (grabando && suma < 100) return FalloFormaPago{" La suma de los porcentajes ha de ser el 100.", 64, "Tpor1"};
    return std::nullopt;
}

std::optional<FalloFormaPago> FormasPago::CompruebaGrabar(const DatosFormaPago& d)
{
    if (auto f = CompruebaDescripcion(d)) return f;
    if (auto f = CompruebaPorcentajes(d, true)) return f;
    if (SoloLectura) return FalloFormaPago{"No tiene permisos para grabar.\n\nConsulte con el Administrador", 64, ""};
    return std::nullopt;
}

void FormasPago::Graba(DatosFormaPago d, bool nueva) const
{
    ReglaTipo(d);
    db::Params p{d.descripcion.substr(0, 50), d.tipo, d.medio, std::string(d.modificarPlazos ? "S" : "N")};
    for (int x : d.dias) p.push_back(std::int64_t{x});
    for (int x : d.porcentajes) p.push_back(std::int64_t{x});
    p.push_back(std::int64_t{d.codigo});
    db::Connection c(cadena_);
    if (nueva)
        c.execute("INSERT INTO fpagos (Fpa_des, Fpa_tipo, Fpa_fpago, Fpa_ModPla, Fpa_plazo1, Fpa_plazo2, Fpa_plazo3, "
                  "Fpa_plazo4, Fpa_por1, Fpa_por2, Fpa_por3, Fpa_por4, Fpa_cod) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  p);
    else
        c.execute("UPDATE fpagos SET Fpa_des = ?, Fpa_tipo = ?, Fpa_fpago = ?, Fpa_ModPla = ?, Fpa_plazo1 = ?, "
                  "Fpa_plazo2 = ?, Fpa_plazo3 = ?, Fpa_plazo4 = ?, Fpa_por1 = ?, Fpa_por2 = ?, Fpa_por3 = ?, "
                  "Fpa_por4 = ? WHERE Fpa_cod = ?",
                  p);
}

std::optional<std::string> FormasPago::Borra(std::int32_t codigo) const
{
    db::TransactionScope tx;
    db::Connection c(cadena_);
    if (!esTipo_) {
        // No subaccount may take the method between the check and the delete.
        db::lockTableForWrite(c, "mayor");
        if (c.exists("SELECT may_cuenta FROM mayor WHERE may_fpago = ?", {std::int64_t{codigo}}))
            return std::string("Imposible borrar la forma de pago\n\nExisten Subcuentas con esta forma de pago");
    }
    c.execute("DELETE FROM fpagos WHERE Fpa_cod = ?", {std::int64_t{codigo}});
    tx.commit();
    return std::nullopt;
}

} // namespace kovra::vencimientos
