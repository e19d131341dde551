#pragma once
// The shared databases a deletion and the intra-community book reach beside
// the company's: the notes (Varnel), the directory and the bank statements
// (EmpreKovra), in the same installation as the test company; the
// companies connection points at it until the object goes.
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/tests/EmpresaDiario.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

namespace kovra::pruebas {

class BasesCompartidas {
public:
    explicit BasesCompartidas(const EmpresaDiario& empresa) : antes_(CadenaConexionEmpreKovra)
    {
        const auto cs = db::ConnectionString::parse(empresa.cadena());
        db::SchemaRegistry notas;
        tablas::declara(notas, tablas::Tabla::Notas);
        db::upgradeDatabase(cs.withDatabase(db::kVarnel).str(), notas);
        db::SchemaRegistry empresas;
        tablas::declara(empresas, tablas::Tabla::DirKov);
        CadenaConexionEmpreKovra = cs.withDatabase(db::kEmpreKovra).str();
        db::upgradeDatabase(CadenaConexionEmpreKovra, empresas);
    }
    ~BasesCompartidas() { CadenaConexionEmpreKovra = antes_; }
    BasesCompartidas(const BasesCompartidas&) = delete;
    BasesCompartidas& operator=(const BasesCompartidas&) = delete;

    // The bank statements' movements, as the reconciliation keeps them.
    static void creaExtractos()
    {
        db::TableDef t;
        t.name = "norma43";
        t.columns = {db::col::text("apli", 1), db::col::integer("emp"), db::col::integer("asto"),
                     db::col::date("fecha"), db::col::integer("Kovra")};
        db::Connection(CadenaConexionEmpreKovra).createTable(t);
    }

private:
    std::string antes_;
};

} // namespace kovra::pruebas
