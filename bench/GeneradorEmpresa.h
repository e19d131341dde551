#pragma once
// A company with a realistic year of accounting, for the benchmarks: the
// general chart and the template subaccounts of a new company, customers and
// suppliers with their NIFs, and entries of 2 to 6 lines over them (sales
// and purchase invoices with their VAT lines and due dates, collections,
// payments, payrolls with withholdings and social security).
//
// The rows are written straight into the tables, in one transaction with one
// prepared statement per table, so that a year of a million lines takes
// seconds; the VAT lines carry the fiscal columns the posting engine writes
// (invoice, third party, base, rate, type, keys) and no VAT-return box yet.
#include <cstdint>
#include <string>

namespace kovra::bench {

struct OpcionesGenerador {
    int ejercicio = 2021;
    std::int64_t lineas = 100000;  // stop at about this many journal lines
    std::int64_t lineasIva = 0;    // or, when not 0, at this many VAT lines
    int clientes = 300;
    int proveedores = 150;
    unsigned semilla = 20211;
};

struct ResultadoGenerador {
    std::int64_t asientos = 0;
    std::int64_t lineas = 0;
    std::int64_t lineasIva = 0;
    std::int64_t vencimientos = 0;
    double segundos = 0;
};

// Creates (or upgrades) the company database named by the connection string
// with the journal, the masters and the due dates, and loads the chart.
void PreparaEmpresa(const std::string& cadena);
// Fills the year. The database must be prepared and its year empty.
ResultadoGenerador GeneraEjercicio(const std::string& cadena, const OpcionesGenerador& opciones);

} // namespace kovra::bench
