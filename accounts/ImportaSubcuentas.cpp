#include "accounts/ImportaSubcuentas.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace kovra::subcuentas {
namespace {

void informa(const std::string& t) { os::interaction().message(t, 64, ""); }

bool deTerceros(const std::string& c) { return c.rfind("400", 0) == 0 || c.rfind("430", 0) == 0 || c.rfind("57", 0) == 0; }

// The file's fields that the table also has, by their position in the file.
std::vector<std::pair<std::string, int>> columnas(db::Connection& c, const std::string& tabla,
                                                  const RecordsetXml::Recordset& rs)
{
    std::vector<std::pair<std::string, int>> r;
    for (std::size_t i = 0; i < rs.campos.size(); ++i)
        if (c.columnExists(tabla, rs.campos[i].nombre)) r.emplace_back(rs.campos[i].nombre, static_cast<int>(i));
    return r;
}

// The value a field of the file gives a column; a missing one the empty
// value of the field's type.
db::Value valor(const RecordsetXml::Recordset& rs, const std::vector<db::Value>& fila, int i)
{
    if (!db::isNull(fila[i])) return fila[i];
    switch (rs.campos[i].tipo) {
    case RecordsetXml::TipoCampo::Texto: return std::string();
    case RecordsetXml::TipoCampo::Fecha: return db::Value{};
    default: return std::int64_t{0};
    }
}

bool leeFichero(const std::string& ruta, const std::string& campo, RecordsetXml::Recordset& rs, std::string& motivo)
{
    try {
        rs = RecordsetXml::Lee(ruta);
    } catch (const RecordsetXml::RecordsetXmlError& e) {
        motivo = e.what();
        return false;
    }
    const int i = rs.indice(campo);
    if (i < 0 || rs.filas.empty()) return false;
    return true;
}

} // namespace

std::string AdaptaCuenta(const std::string& codigo, int nivelFichero, int nivelEmpresa)
{
    if (nivelFichero == nivelEmpresa || codigo.size() <= 5) return codigo;
    std::string cola = codigo.substr(5);
    const std::size_t quiere = static_cast<std::size_t>(std::max(0, nivelEmpresa - 5));
    if (cola.size() < quiere)
        cola = std::string(quiere - cola.size(), '0') + cola;
    else
        cola = cola.substr(cola.size() - quiere);
    return codigo.substr(0, 5) + cola;
}

bool ClsImportaSubcuentas::CompruebaDatos(const std::string& sub, const std::string& dir)
{
    std::error_code ec;
    std::string motivo;
    const auto falla = [&](const std::string& texto, const char* campo) {
        informa(texto);
        Campo = campo;
        return false;
    };
    if (sub.empty() || !std::filesystem::is_regular_file(sub, ec))
        return falla("No existe el fichero de subcuentas\r\n\r\nImposible continuar", "TSubcta");
    if (!leeFichero(sub, "may_cuenta", mayor_, motivo))
        return falla("El fichero Subucentas es erróneo\r\n\r\nImposible continuar" + (motivo.empty() ? "" : "\r\n\r\n" + motivo),
                     "TSubcta");
    NivelFichero = static_cast<int>(db::toText(mayor_.filas.front()[mayor_.indice("may_cuenta")]).size());
    if (NivelFichero > NivelSubcuenta)
        return falla("NO se pueden importar las subcuentas.\r\n\r\nEl nivel de la copia (" + std::to_string(NivelFichero) +
                         ") \r\n\r\nes superior al nivel de la empresa (" + std::to_string(NivelSubcuenta) + ")",
                     "TSubcta");
    if (dir.empty() || !std::filesystem::is_regular_file(dir, ec))
        return falla("No existe el fichero de direcciones\r\n\r\nImposible continuar", "Tdir");
    motivo.clear();
    if (!leeFichero(dir, "dir_nif", dir_, motivo) || dir_.indice("Dir_NDir") < 0)
        return falla("El fichero Direcciones es erróneo\r\n\r\nImposible continuar" + (motivo.empty() ? "" : "\r\n\r\n" + motivo),
                     "Tdir");
    std::string mayusculas = sub;
    for (auto& c : mayusculas) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Contable = mayusculas.find("KOVRA") != std::string::npos;
    Campo.clear();
    return true;
}

bool ClsImportaSubcuentas::Importar(const std::function<void(int, int, const std::string&)>& avance)
{
    Subcuentas = Direcciones = Rechazadas = 0;
    const auto rechaza = [&](const db::DbError& e) {
        ++Rechazadas;
        informa(e.message());
    };
    try {
        db::TransactionScope tx;
        db::Connection ce(CadenaConexionEmpresa);
        if (Contable)
            ce.execute("DELETE FROM mayor");
        else
            ce.execute("DELETE FROM mayor WHERE substr(may_cuenta, 1, 3) IN ('400', '430') OR substr(may_cuenta, 1, 2) = '57'");
        const auto cols = columnas(ce, "mayor", mayor_);
        const int iCuenta = mayor_.indice("may_cuenta");
        std::string sql = "INSERT INTO mayor (";
        for (std::size_t i = 0; i < cols.size(); ++i) sql += (i ? ", " : "") + cols[i].first;
        sql += ") VALUES (";
        for (std::size_t i = 0; i < cols.size(); ++i) sql += i ? ", ?" : "?";
        sql += ")";
        const int total = static_cast<int>(mayor_.filas.size());
        for (int n = 0; n < total; ++n) {
            const auto& fila = mayor_.filas[n];
            const std::string cuenta = AdaptaCuenta(db::toText(fila[iCuenta]), NivelFichero, NivelSubcuenta);
            if (avance) avance(n + 1, total, "Importando subcuenta: " + db::toText(fila[iCuenta]));
            if (!Contable && !deTerceros(cuenta)) continue;
            db::Params p;
            for (const auto& [nombre, i] : cols) p.push_back(i == iCuenta ? db::Value{cuenta} : valor(mayor_, fila, i));
            db::DbError e(db::ErrorKind::Other, 0, "");
            if (ce.tryExecute(sql, p, &e))
                ++Subcuentas;
            else
                rechaza(e);
        }
        if (!Contable) {
            // The self-employed program's grouping and activities mean nothing here.
            std::string set;
            for (const char* c : {"may_claagr", "may_act1", "may_act2", "may_act3"})
                if (ce.columnExists("mayor", c)) set += (set.empty() ? "" : ", ") + std::string(c) + (c[4] == 'c' && c[5] == 'l' ? " = ''" : " = 0");
            if (!set.empty())
                ce.execute("UPDATE mayor SET " + set +
                           " WHERE substr(may_cuenta, 1, 3) IN ('400', '430') OR substr(may_cuenta, 1, 2) = '57'");
        }

        db::Connection ck(CadenaConexionEmpreKovra);
        const auto dcols = columnas(ck, "DirKov", dir_);
        const int iNif = dir_.indice("dir_nif"), iNdir = dir_.indice("Dir_NDir");
        std::string ins = "INSERT INTO DirKov (", marcas, upd = "UPDATE DirKov SET ";
        for (std::size_t i = 0; i < dcols.size(); ++i) {
            ins += (i ? ", " : "") + dcols[i].first;
            marcas += i ? ", ?" : "?";
            upd += (i ? ", " : "") + dcols[i].first + " = ?";
        }
        ins += ") VALUES (" + marcas + ")";
        upd += " WHERE dir_nif = ? AND Dir_NDir = ?";
        const int totalDir = static_cast<int>(dir_.filas.size());
        for (int n = 0; n < totalDir; ++n) {
            const auto& fila = dir_.filas[n];
            const std::string nif = db::toText(fila[iNif]);
            if (avance) avance(n + 1, totalDir, "Importando direccion: " + nif);
            db::Params p;
            for (const auto& [nombre, i] : dcols) p.push_back(valor(dir_, fila, i));
            const bool existe = ck.exists("SELECT dir_nif FROM DirKov WHERE dir_nif = ? AND Dir_NDir = ?", {nif, fila[iNdir]});
            db::DbError e(db::ErrorKind::Other, 0, "");
            bool bien;
            if (existe) {
                p.push_back(nif);
                p.push_back(fila[iNdir]);
                bien = ck.tryExecute(upd, p, &e);
            } else {
                bien = ck.tryExecute(ins, p, &e);
            }
            if (bien)
                ++Direcciones;
            else
                rechaza(e);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        informa(e.message());
        return false;
    }
    informa("Proceso de Importación terminado");
    return true;
}

} // namespace kovra::subcuentas
