#include "journal/NotasApuntes.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/RowSet.h"

namespace kovra::journal {

std::vector<FilaNota> ListaNotas(TipoNota tipo)
{
    db::RowSet rs;
    const std::string empresa = std::to_string(CodEmpresa);
    if (tipo == TipoNota::Apuntes)
        ModSQL::AbreRecordset(rs,
                              "SELECT d.dia_asien, d.dia_fecha, d.dia_cuent, d.dia_debe, d.dia_haber, d.dia_descr, "
                              "n.Texto AS texto FROM diario d INNER JOIN Varnel.Notas n ON n.Apte = d.dia_asien "
                              "AND n.Ejer = d.ejer AND n.Emp = ? WHERE n.Apli = 'C' AND d.ejer = ? "
                              "ORDER BY d.dia_asien, d.dia_lin, d.dia_fecha",
                              0, CadenaConexionEmpresa, {empresa, std::stoll(EjercicioActual)});
    else
        ModSQL::AbreRecordset(rs,
                              "SELECT m.may_cuenta AS dia_cuent, m.may_titulo AS dia_descr, n.Texto AS texto "
                              "FROM mayor m INNER JOIN Varnel.Notas n ON n.Aux = m.may_cuenta AND n.Emp = ? "
                              "WHERE n.Apli = 'C' AND n.Apte = 0 ORDER BY m.may_cuenta",
                              0, CadenaConexionEmpresa, {empresa});
    std::vector<FilaNota> filas;
    for (; !rs.eof(); rs.moveNext()) {
        FilaNota f;
        f.cuenta = rs.text("dia_cuent");
        f.descripcion = rs.text("dia_descr");
        f.texto = rs.text("texto");
        if (tipo == TipoNota::Apuntes) {
            f.asiento = rs.integer("dia_asien");
            f.fecha = rs.date("dia_fecha");
            f.debe = rs.number("dia_debe");
            f.haber = rs.number("dia_haber");
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

std::string CabeceraNotas(TipoNota tipo)
{
    return tipo == TipoNota::Apuntes ? "Utilidad Notas Apuntes" : "Utilidad Notas SubCuentas";
}

std::vector<bool> BandasNotas(const std::vector<FilaNota>& filas)
{
    std::vector<bool> bandas;
    bandas.reserve(filas.size());
    double ultimo = 0;
    bool banda = true;
    for (const auto& f : filas) {
        if (static_cast<double>(f.asiento) != ultimo) {
            ultimo = static_cast<double>(f.asiento);
            banda = !banda;
        }
        bandas.push_back(banda);
    }
    return bandas;
}

} // namespace kovra::journal
