#pragma once
// The smaller tools of the company master: the co-owner quarterly
// percentage, the entry-screen settings as the settings window stores them,
// and the copy of the template masters into the open company.
#include "core/common/ModComKovUfeRenEntrada.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kovra::companies {

// ---- co-owner quarterly percentage ----
// Days of quarter 1..4 of the year (last date - first date + 1).
int DiasTrimestre(int trimestre, int ejercicio);
// (percentage 1 × days 1 + percentage 2 × days 2) ÷ days of the quarter, as it comes.
double PorcentajeTrimestral(double porcentaje1, int dias1, double porcentaje2, int dias2, int diasTrimestre);
// The result as the window hands it back: two decimals, decimal comma ("75,00").
std::string TextoPorcentaje(double valor);

// ---- entry-screen settings ----
// The check boxes of the settings window, by column, as the window shows them
// for the expense (gastos) or income screen.
std::vector<std::string> MarcasConfigEnt(bool gastos);
// Stores the window's boxes ('S'/'N' by column) and accounts for the company
// and screen. A stored row changes only in those columns (PDes always 'N';
// the expense account only on the expense screen), so every column the
// window does not show keeps its value; a company without a row gets one
// with the values a missing row reads as.
void GuardaConfigEnt(std::int32_t empresa, bool gastos, const std::map<std::string, bool>& marcas,
                     const std::string& ctaGto, const std::string& ctaSup);
// The column's value in the record ("S"/"N", the account).
std::string& CampoEntrada(ModComKovUfeRen::OpcionesEntrada& registro, const std::string& columna);

// ---- template copy ----
enum class FicheroTipo { Conceptos, FormasPago, Plan, Subcuentas, Predefinidos, Fijos };
// The copy statement of a master into the open company's database (from the
// companies database's template table); empty for the standing entries,
// which have no copy. Accounts are lengthened for a subaccount length above 8.
std::string SentenciaCopiaTipo(FicheroTipo fichero, int nivel);
// Copies the checked masters in order; stops at the first failure (reported,
// the masters already copied stay). `hecho` reports each copy done. Answers
// the number of masters copied (the standing entries count as done).
// "Debe elegir algún fichero a traspasar" when none is checked (answers -1).
int CopiaFicherosTipo(const std::vector<FicheroTipo>& ficheros, const std::function<void(int)>& hecho = {});

} // namespace kovra::companies
