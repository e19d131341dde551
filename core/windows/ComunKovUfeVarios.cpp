#include "core/windows/ComunKovUfeVarios.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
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

bool ExisteMensualModelos()
{
    const std::string& cadena = kovra::CadenaConexionEmpreKovra;
    return ModSQL::ExisteBaseDatos("Modelos", cadena) && ModSQL::ExisteCampo("Modelos.Mod115", "Mensu", cadena) &&
           ModSQL::ExisteCampo("Modelos.Mod123", "Mensu", cadena);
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
    const QString texto = QString::fromStdString(ZraRCom::LeeFicheroTexto(kovra::os::resolvePath(fichero)));
    QStringList lineas = texto.split(QRegularExpression("\r?\n"));
    if (!lineas.isEmpty() && lineas.back().isEmpty() && texto.endsWith('\n')) lineas.removeLast();

    QPainter p;
    if (!p.begin(&impresora)) throw std::runtime_error("No se puede imprimir en " + impresora.printerName().toStdString());
    const QRect pagina = impresora.pageLayout().paintRectPixels(impresora.resolution());
    const int ancho = pagina.width();
    const int alto = pagina.height();
    const QFontMetrics fm = p.fontMetrics();
    const int linea = fm.lineSpacing();
    int x = 0;
    int y = 0;
    auto nuevaLinea = [&] {
        x = 0;
        y += linea;
    };
    auto escribe = [&](const QString& w) {
        if (y + fm.height() > alto) {
            impresora.newPage();
            y = 0;
        }
        p.drawText(x, y + fm.ascent(), w);
    };
    for (const QString& l : lineas) {
        // Words keep the blank that follows them.
        QStringList palabras;
        QString actual;
        for (const QChar c : l) {
            actual += c;
            if (c == ' ') {
                palabras << actual;
                actual.clear();
            }
        }
        if (!actual.isEmpty()) palabras << actual;
        for (const QString& w : palabras) {
            const int wAncho = fm.horizontalAdvance(w);
            if (x > 0 && x + wAncho > ancho) nuevaLinea();
            escribe(w);
            x += wAncho;
        }
        nuevaLinea();
    }
    p.end();
}

void ImprimeFichero(const std::string& fichero)
{
    QPrinter impresora(QPrinter::HighResolution);
    ImprimeFichero(fichero, impresora);
}

} // namespace ComunKovUfe
