#include "reports/MICristal.h"
#include "platform/os/ProcessState.h"

#include "core/data/ZraRCom.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/report/Output.h"
#include "platform/ui/ModalRunner.h"
#include "reports/FrmLisCrN.h"
#include "reports/RunnerSettings.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <stdexcept>

namespace MICristal {

std::array<FormulaListado, NumeroEntradas + 1> FormulasListado;
std::array<ParametroListado, NumeroEntradas + 1> ParametrosListado;

namespace {
[[maybe_unused]] const bool registrado = [] {
    kovra::os::registerStatePart("MICristal::FormulasListado", FormulasListado,
                                 [](const std::array<FormulaListado, NumeroEntradas + 1>& t, kovra::os::PictureWriter& f) {
                                     for (std::size_t i = 1; i < t.size(); ++i) {
                                         const std::string n = "Formula" + std::to_string(i);
                                         f((n + ".Nombre").c_str(), t[i].Nombre);
                                         f((n + ".Valor").c_str(), t[i].Valor);
                                     }
                                 });
    kovra::os::registerStatePart("MICristal::ParametrosListado", ParametrosListado,
                                 [](const std::array<ParametroListado, NumeroEntradas + 1>& t, kovra::os::PictureWriter& f) {
                                     for (std::size_t i = 1; i < t.size(); ++i) {
                                         const std::string n = "Parametro" + std::to_string(i);
                                         f((n + ".Tipo").c_str(), t[i].Tipo);
                                         f((n + ".Valor").c_str(), t[i].Valor);
                                     }
                                 });
    return true;
}();
} // namespace

namespace {

using kovra::report::Document;
using kovra::report::Report;
using kovra::report::ReportError;

// The report file is not there: its own message, which differs by one final
// point between printing and exporting.
struct FaltaInforme {};

// Closes the progress line on every way out of a run.
struct CierraProgreso {
    bool activo;
    ~CierraProgreso()
    {
        if (activo) kovra::reports::closeProgress();
    }
};

// The leading number of a text, with a point as decimal separator; blanks
// anywhere are skipped ("1 234.5" reads 1234.5). 0 when none.
double Val(const std::string& texto)
{
    std::string s;
    for (char c : texto)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') s += c;
    std::size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) num += s[i++], digits = true;
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exp = "e";
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) exp += s[j++], expDigits = true;
        if (expDigits) num += exp;
    }
    return std::strtod(num.c_str(), nullptr);
}

// Whole number of a value, rounded half to even (the rule of the program's
// integer conversions), within [minimo, maximo].
std::int64_t Entero(const Value& v, std::int64_t minimo, std::int64_t maximo, int posicion)
{
    double d = 0;
    try {
        d = kovra::ZraRCom::ValorNumerico(v);
    } catch (const std::exception&) {
        throw ReportError("El parámetro " + std::to_string(posicion) + " no es un número: «" + TextoValor(v) + "»");
    }
    const double r = std::nearbyint(d);  // the default rounding mode: half to even
    if (r < static_cast<double>(minimo) || r > static_cast<double>(maximo))
        throw ReportError("El parámetro " + std::to_string(posicion) + " se sale del margen permitido: " + TextoValor(v));
    return static_cast<std::int64_t>(r);
}

std::string descripcion(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const kovra::db::DbError*>(&e)) return db->message();
    return e.what();
}

void imprime(Document& doc, std::int16_t pagina, const std::string& impresora)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!impresora.empty()) {
        const Impresora imp = AsignaImpresora(impresora);
        if (!kovra::reports::applyPrinterHook(printer, imp.nombre)) {
            const QString nombre = QString::fromStdString(imp.nombre);
            if (QPrinterInfo::printerInfo(nombre).isNull())
                throw ReportError("La impresora " + imp.nombre + " no está disponible");
            printer.setPrinterName(nombre);
        }
        kovra::report::printOn(doc, printer, pagina, pagina);
        return;
    }
    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("DlgImprimir"));
    printer.setCopyCount(1);
    dialog.setMinMax(1, doc.pageCount());
    if (kovra::ui::ModalRunner::exec(dialog) != QDialog::Accepted) return;
    int desde = 0, hasta = 0;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
        desde = dialog.fromPage();
        hasta = dialog.toPage();
    }
    kovra::reports::applyPrinterHook(printer);
    kovra::report::printOn(doc, printer, desde, hasta);
}

} // namespace

void LimpiaListados()
{
    for (auto& f : FormulasListado) f = FormulaListado{};
    for (auto& p : ParametrosListado) p = ParametroListado{};
}

std::string TextoValor(const Value& valor)
{
    if (std::holds_alternative<double>(valor)) {
        std::string t = kovra::db::toText(valor);
        for (auto& c : t)
            if (c == '.') c = ',';
        return t;
    }
    if (std::holds_alternative<kovra::db::Date>(valor)) return kovra::ZraRCom::TextoFecha(std::get<kovra::db::Date>(valor));
    return kovra::db::toText(valor);
}

std::optional<Value> ValorParametro(const ParametroListado& e, int posicion)
{
    if (kovra::db::isNull(e.Valor)) return std::nullopt;
    if (std::holds_alternative<std::string>(e.Valor) && std::get<std::string>(e.Valor).empty()) return std::nullopt;
    const bool numero = std::holds_alternative<std::int64_t>(e.Valor) || std::holds_alternative<double>(e.Valor);
    switch (e.Tipo) {
    case 0: return Value{TextoValor(e.Valor)};
    case 1:
    case 4:
        // A number is taken as it is; only texts go through the leading-number
        // reading (a number turned into text would lose its decimals at the comma).
        if (numero) return Value{kovra::ZraRCom::ValorNumerico(e.Valor)};
        return Value{Val(TextoValor(e.Valor))};
    case 2: return Value{Entero(e.Valor, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(), posicion)};
    case 3: return Value{Entero(e.Valor, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), posicion)};
    case 5: return e.Valor;
    case 6:
        try {
            return Value{kovra::ZraRCom::NuloAFecha(e.Valor)};
        } catch (const std::exception&) {
            throw ReportError("El parámetro " + std::to_string(posicion) + " no es una fecha: «" + TextoValor(e.Valor) + "»");
        }
    default: return std::nullopt;
    }
}

std::string CatalogoConexion(const std::string& conexion)
{
    try {
        return kovra::db::ConnectionString::parse(conexion).database;
    } catch (const kovra::db::DbError&) {
        return {};
    }
}

void ConectaTabla(Report& informe, int numeroTabla, const std::string& origen, const std::string& conexion)
{
    informe.setTableSource(numeroTabla, origen);
    for (int n = 1; n <= NumeroEntradas; ++n) {
        const auto valor = ValorParametro(ParametrosListado[static_cast<std::size_t>(n)], n);
        if (valor) informe.setParameterValue(n, *valor);
    }
}

void ConectaSubinformes(Report& informe, const std::string& origen, const std::string& conexion)
{
    for (int n = 1; n <= informe.tableCount(); ++n)
        if (informe.tableDef(n).subreport) ConectaTabla(informe, n, origen, conexion);
}

void LeeTablas(Report& informe, const std::string& conexion)
{
    for (int n = 1; n <= informe.tableCount(); ++n)
        informe.setTable(n, kovra::reports::readSource(informe.tableDef(n).source, conexion, informe.sourceParameters(n)));
}

void OrdenaListado(Report& informe, const std::string& tabla, int numeroTabla, const std::string& campos)
{
    if (campos.empty() || numeroTabla < 1 || numeroTabla > informe.tableCount()) return;
    const kovra::report::Table& t = informe.table(numeroTabla);
    std::vector<kovra::report::SortField> orden;
    std::size_t start = 0;
    for (;;) {
        const auto end = campos.find(',', start);
        const std::string campo = campos.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const int col = t.column(campo);
        if (!campo.empty() && col >= 0) orden.push_back({t.columns[static_cast<std::size_t>(col)], false});
        if (end == std::string::npos) break;
        start = end + 1;
    }
    informe.setRecordSort(std::move(orden));
}

int IndiceFormula(const std::string& nombre, const Report& informe) { return informe.formulaIndex(nombre); }

void AplicaFormulas(Report& informe)
{
    for (int n = 1; n <= NumeroEntradas; ++n) {
        const FormulaListado& f = FormulasListado[static_cast<std::size_t>(n)];
        if (f.Nombre.empty()) continue;
        const int i = IndiceFormula(f.Nombre, informe);
        if (i == 0) throw ReportError("El informe " + informe.name() + " no tiene la fórmula {@" + f.Nombre + "}");
        informe.setFormulaValue(i, TextoValor(f.Valor));
    }
}

Impresora AsignaImpresora(const std::string& impresora)
{
    const auto first = impresora.find(',');
    const auto last = impresora.rfind(',');
    if (first == std::string::npos || first == last)
        throw std::invalid_argument("Llamada a procedimiento o argumento no válido");
    return Impresora{impresora.substr(0, first), impresora.substr(first + 1, last - first - 1), impresora.substr(last + 1)};
}

bool ImprimeListado(const std::string& origen, const std::string& conexion, const std::string& informe, bool vista,
                    const std::string& campos, std::int16_t pagina, const std::string& impresora, bool sinPrimerGrupo)
{
    kovra::reports::showProgress("PREPARANDO LISTADO");
    CierraProgreso cierra{true};
    try {
        const auto fichero = kovra::reports::layoutFile(informe);
        if (fichero.empty()) throw FaltaInforme{};
        Report rep = Report::load(fichero);
        for (int n = 1; n <= rep.tableCount(); ++n) {
            if (rep.tableDef(n).subreport) continue;
            ConectaTabla(rep, n, rep.tableDef(n).source, conexion);
        }
        if (sinPrimerGrupo) rep.removeGroup(1);
        ConectaSubinformes(rep, origen, conexion);
        LeeTablas(rep, conexion);
        if (rep.tableCount() > 0) OrdenaListado(rep, rep.tableDef(1).name, 1, campos);
        AplicaFormulas(rep);
        auto doc = std::make_shared<Document>(std::move(rep));
        if (vista) {
            FrmLisCrN visor;
            visor.setCrp(doc);
            visor.Imprime();
            kovra::reports::closeProgress();
            cierra.activo = false;
            kovra::ui::ModalRunner::exec(visor);
        } else {
            imprime(*doc, pagina, impresora);
        }
        return true;
    } catch (const FaltaInforme&) {
        kovra::reports::message("No existe el fichero de impresión " + informe + ". Imposible realizar la consulta");
    } catch (const std::exception& e) {
        kovra::reports::message(descripcion(e));
    }
    return false;
}

bool ExportaInforme(const std::string& origen, const std::string& conexion, const std::string& informe,
                    const std::string& campos, bool compruebaDatos, const std::string& origen2,
                    const std::string& origen3, const std::string& origen4, const std::string& fichero,
                    bool verProgreso)
{
    if (verProgreso) kovra::reports::showProgress("PREPARANDO EXPORTACION");
    CierraProgreso cierra{verProgreso};
    try {
        if (compruebaDatos && kovra::reports::readSource(origen, conexion, {}).rows.empty()) {
            kovra::reports::message("No Existen datos para exportar");
            return false;
        }
        const auto layout = kovra::reports::layoutFile(informe);
        if (layout.empty()) throw FaltaInforme{};
        Report rep = Report::load(layout);
        const std::string otros[] = {origen2, origen3, origen4};
        std::string anterior = origen;
        for (int n = 1; n <= rep.tableCount(); ++n) {
            std::string fuente = anterior;
            if (n == 1) fuente = origen;
            else if (n <= 4 && !otros[n - 2].empty()) fuente = otros[n - 2];
            ConectaTabla(rep, n, fuente, conexion);
            anterior = fuente;
        }
        ConectaSubinformes(rep, origen, conexion);
        LeeTablas(rep, conexion);
        if (!campos.empty() && rep.tableCount() > 0) OrdenaListado(rep, origen, 1, campos);
        AplicaFormulas(rep);
        Document doc(std::move(rep));
        kovra::report::writePdf(doc, fichero);
        return true;
    } catch (const FaltaInforme&) {
        kovra::reports::message("No existe el fichero de impresión " + informe + ". Imposible realizar la consulta.");
    } catch (const std::exception& e) {
        kovra::reports::message(descripcion(e));
    }
    return false;
}

} // namespace MICristal
