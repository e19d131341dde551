#include "core/windows/ComunKovUfeVarios.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include "platform/report/Document.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"

#include <QComboBox>
#include <QPrinter>
#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;
namespace db = kovra::db;

namespace ComunKovUfe {

void CargaEjercicios(QComboBox& lista)
{
    lista.clear();
    lista.addItem(QString::fromStdString(kovra::EjercicioActual));
    const std::int64_t anio = std::stoll(kovra::EjercicioActual);
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT DISTINCT ejer FROM diario WHERE ejer <= ? AND ejer <> ? ORDER BY ejer DESC", 0,
                          kovra::CadenaConexionEmpresa, {anio + 1, anio});
    for (; !rs.eof(); rs.moveNext()) lista.addItem(QString::fromStdString(rs.text(0)));
    ModSQL::CierraRecordset(rs);
}

void GrabaScript(const std::string& nombre, const std::string& texto)
{
    const std::filesystem::path fichero = kovra::os::resolvePath(kovra::os::joinPath(
        kovra::os::joinPath(kovra::CarpetaDatos, "scrips"), nombre));
    if (std::filesystem::exists(fichero)) {
        // A read-only file is replaced as well.
        std::filesystem::permissions(fichero, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        std::filesystem::remove(fichero);
    }
    kovra::os::writeTextFile(fichero, texto + "\r\n", kovra::os::Encoding::Windows1252);
}

bool LeeSqlImpreso(const std::string& anio, const std::string& minimo)
{
    const std::string digitos = anio.size() >= 2 ? anio.substr(anio.size() - 2) : anio;
    const std::filesystem::path fichero =
        kovra::os::resolvePath(kovra::CarpetaImpresos + "\\Verimp" + digitos + "sql.txt");
    if (!std::filesystem::exists(fichero)) return false;
    const std::string texto = kovra::os::readTextFile(fichero, kovra::os::Encoding::Windows1252);
    std::string primera = texto.substr(0, texto.find_first_of("\r\n"));
    primera = std::string(kovra::os::trimBlanks(primera));
    return primera >= minimo;
}

void ImprimeFichero(const std::string& fichero, QPrinter& impresora)
{
    const std::string texto = ZraRCom::LeeFicheroTexto(kovra::os::resolvePath(fichero));
    // The printer's paper, orientation and margins.
    const QPageLayout hoja = impresora.pageLayout();
    const QSizeF mm = hoja.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margenes = hoja.margins(QPageLayout::Millimeter);
    kovra::report::PageSetup pagina;
    pagina.width = std::min(mm.width(), mm.height());
    pagina.height = std::max(mm.width(), mm.height());
    pagina.landscape = hoja.orientation() == QPageLayout::Landscape;
    pagina.left = margenes.left();
    pagina.right = margenes.right();
    pagina.top = margenes.top();
    pagina.bottom = margenes.bottom();
    kovra::report::Listing listado = kovra::report::textListing(texto, pagina);
    listado.title = std::filesystem::path(fichero).filename().string();
    kovra::report::Document documento(kovra::report::listingReport(listado));
    kovra::report::printOn(documento, impresora);
}

void ImprimeFichero(const std::string& fichero)
{
    QPrinter impresora(QPrinter::HighResolution);
    ImprimeFichero(fichero, impresora);
}

} // namespace ComunKovUfe
