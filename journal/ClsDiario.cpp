#include "journal/ClsDiario.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

namespace kovra {
namespace {

int AnoAbierto()
{
    try {
        return std::stoi(EjercicioActual);
    } catch (const std::exception&) {
        throw ErrorConversion("el ejercicio abierto no es un número: " + EjercicioActual);
    }
}

} // namespace

int ClsDiario::EjercicioLinea(bool apertura, int sigEjer) const
{
    return AnoAbierto() + ((apertura || sigEjer != 0) ? 1 : 0);
}

void ClsDiario::Grabar(bool, bool, bool Apertura, bool, bool, int SigEjer, int, int AnotaApteSigEjer, int)
{
    if (Subcta.empty()) throw ErrorDiario("No se puede grabar un apunte sin subcuenta");

    const std::string& cadena = CadenaConexionEmpresa;
    const int ejer = EjercicioLinea(Apertura, SigEjer);
    const double debe = ZraRCom::Redondea(Debe, 2);
    const double haber = ZraRCom::Redondea(Haber, 2);
    const std::string texto = utf8::izquierda(DesC, 50);

    db::TransactionScope tx;
    if (Anadir) {
        if (Asto == 0) {
            const int ejerNumero = AnoAbierto() + (AnotaApteSigEjer != 0 ? 1 : 0);
            db::Connection c(cadena);
            try {
                if (c.backend() == db::Backend::Postgres)
                    c.execute("LOCK TABLE diario IN SHARE ROW EXCLUSIVE MODE");
                else
                    c.execute("UPDATE diario SET dia_asien = dia_asien WHERE 1 = 0");
            } catch (const db::DbError& e) {
                ModSQL::ReportaError(e.number(), e.message(), e.sql());
                throw;
            }
            db::RowSet rs;
            ModSQL::AbreRecordset(rs, "SELECT MAX(dia_asien) AS m FROM diario WHERE ejer = ?", 0, cadena,
                                  {std::int64_t{ejerNumero}});
            std::int64_t siguiente = (rs.eof() ? 0 : rs.integer("m")) + 1;
            ModSQL::CierraRecordset(rs);
            // Entry 1 is the opening entry of the year.
            if (siguiente == 1 && RegCie != "A") siguiente = 2;
            Asto = siguiente;
        }
        const std::string tipoAsiento = !RegCie.empty() ? RegCie : (Asto == 1 ? "A" : "G");
        ModSQL::EjecutaSql(
            "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, Dia_debe, Dia_haber, dia_descr, "
            "dia_cen, dia_D_H, dia_t_dia, dia_ven, dia_Efect, dia_NumAsto, dia_EjerAsto, Dia_NumVen, dia_TipoVen, "
            "dia_EjerVen, Dia_PlazoVen, dia_CriCP, Dia_Usu) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            cadena, true,
            {Asto, Lin, std::int64_t{ejer}, Fecha, Subcta, debe, haber, texto, Centro.empty() ? "001" : Centro,
             std::string(debe != 0 ? "D" : "H"), tipoAsiento, NumVen, Efectivo, NumAsto, EjerAsto, NumVencim,
             TipoVencim, EjerVencim, PlazoVencim, CriCP, CodUsuario});
    } else {
        ModSQL::EjecutaSql("UPDATE diario SET dia_fecha = ?, dia_cuent = ?, Dia_debe = ?, Dia_haber = ?, "
                           "dia_descr = ?, dia_cen = ?, dia_D_H = ?, dia_ven = ?, dia_NumAsto = ?, dia_EjerAsto = ?, "
                           "Dia_NumVen = ?, dia_TipoVen = ?, dia_EjerVen = ?, Dia_PlazoVen = ?, dia_CriCP = ?, "
                           "Dia_Usu = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                           cadena, true,
                           {Fecha, Subcta, debe, haber, texto, Centro.empty() ? "001" : Centro,
                            std::string(debe != 0 ? "D" : "H"), NumVen, NumAsto, EjerAsto, NumVencim, TipoVencim,
                            EjerVencim, PlazoVencim, CriCP, CodUsuario, Asto, Lin, std::int64_t{ejer}});
    }
    tx.commit();
}

} // namespace kovra

namespace kovra::journal {

void registerSchema(db::SchemaRegistry& r)
{
    if (r.table(db::kCompanyPrefix, "diario")) return;
    using namespace db::col;
    db::TableDef t;
    t.name = "diario";
    t.columns = {
        integer("dia_asien").notNull(), integer("dia_lin").notNull(), integer("ejer").notNull(),
        date("dia_fecha"),              text("dia_cuent", 11).notNull(), real("Dia_debe"),
        real("Dia_haber"),              text("dia_descr", 50),          text("dia_cen", 3),
        text("dia_D_H", 1),                text("dia_t_dia", 2),           integer("dia_ven"),
        text("dia_contra", 11),         text("dia_Efect", 1),              integer("dia_NumAsto"),
        integer("dia_EjerAsto"),        integer("Dia_NumVen"),          text("dia_TipoVen", 1),
        integer("dia_EjerVen"),         integer("Dia_PlazoVen"),        text("dia_CriCP", 1),
        text("Dia_Usu", 10),            text("dia_Marca", 10),          text("dia_TipoFic", 1),
        text("dia_NomFic", 255),        text("dia_RutaFic", 255),       date("CierreI"),
        real("Dia_Impret"),             real("Dia_Supli"),              text("dia_nif", 15),
        integer("ndir"),
    };
    t.primaryKey = {"dia_asien", "dia_lin", "ejer"};
    t.indexes = {{"ix_diario_cuent", {"dia_cuent"}, false}, {"ix_diario_ven", {"dia_ven"}, false}};
    r.addMigration(db::kCompanyPrefix, {"010.001 diario", "Diario de la empresa", {db::op::CreateTable{std::move(t)}}});
}

} // namespace kovra::journal
