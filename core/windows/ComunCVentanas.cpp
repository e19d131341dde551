#include "core/windows/ComunCVentanas.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/MMainInicio.h"
#include "core/common/MMainLotes.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCFechas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/Zrtip.h"
#include "platform/db/Procedures.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/ui/EntryField.h"
#include "platform/ui/Twips.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtNum2.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPalette>

#include <filesystem>
#include <limits>
#include <stdexcept>

namespace kovra::ComunC {
namespace {

constexpr const char* kSalto = "\r\n";

int mensaje(const std::string& texto, int estilo) { return os::interaction().message(texto, estilo, {}); }

// The two date fields of an entry window for the plain checks.
class CamposVentana : public CamposFecha {
public:
    CamposVentana(ui::txtFec2& fecha, ui::txtNum2& ano) : fecha_(fecha), ano_(ano) {}
    db::Date Fecha() const override { return fecha_.value(); }
    void PonFecha(const db::Date& f) override { fecha_.setValue(f); }
    void PonAnoValidacion(int a) override { fecha_.setAñoValidacion(a); }
    int Ano() const override { return static_cast<int>(ano_.value()); }
    void PonAno(int a) override { ano_.setValue(a); }
    void FocoFecha() override { fecha_.setFocus(); }
    void FocoAno() override
    {
        if (ano_.isVisibleTo(ano_.window())) ano_.setFocus();
    }

private:
    ui::txtFec2& fecha_;
    ui::txtNum2& ano_;
};

std::string leeCampoSubcuenta(const char* columna, const std::string& subcuenta)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, std::string("SELECT ") + columna + " FROM mayor WHERE may_cuenta = ?", 0,
                          CadenaConexionEmpresa, {db::Value{subcuenta}});
    const std::string valor = rs.eof() ? std::string() : rs.text(0);
    ModSQL::CierraRecordset(rs);
    return valor;
}

// The subaccount's title (with its NIF) in the field's Tag; the code when it
// now exists.
std::string resultadoCreacion(ui::EntryField& campo, const std::string& subcuenta)
{
    campo.setTag(QString::fromStdString(ComunKovUfe::DameTituloCuenta(subcuenta, CadenaConexionEmpresa, true)));
    return campo.tag().isEmpty() ? std::string() : subcuenta;
}

bool enLote() { return ModoFenbor || ModoRentaLibros || ModoCalculoArt110 || ModoRentaInmobiliario; }

} // namespace

bool CompruebaFechaEjercicio(ui::txtFec2& fecha, ui::txtNum2& ano)
{
    CamposVentana campos(fecha, ano);
    return CompruebaFechaEjercicio(campos);
}

bool CompruebaFechaApunte(ui::txtFec2& fecha, ui::txtNum2& ano)
{
    CamposVentana campos(fecha, ano);
    return CompruebaFechaApunte(campos);
}

bool CompruebaLongitudCuenta(ui::EntryField& campo)
{
    const std::string texto = campo.text().toStdString();
    const auto larga = CuentaDemasiadoLarga(texto);
    if (!larga) return true;
    const auto posicion = campo.text().indexOf(QString::fromStdString(*larga));
    campo.setCursorPosition(posicion < 0 ? 0 : static_cast<int>(posicion));
    mensaje("La longitud de la cuenta " + *larga + kSalto + "excede el nivel contable. Revise las cuentas.", 64);
    campo.setFocus();
    campo.end(false);
    return false;
}

std::string PreguntaCrearSubcuenta(ui::EntryField& campo, const std::string& subcuenta, bool plantilla)
{
    if (mensaje("La Subcuenta " + campo.text().toStdString() + " no Existe, ¿Desea crearla?", 68) != 6) return {};
    Ventanas::Propiedades p{{"MiSubCta", subcuenta}, {"EsTipo", Ventanas::Bandera(plantilla)}};
    Ventanas::Muestra("FrmSubCta", p);
    return resultadoCreacion(campo, subcuenta);
}

std::string CreaSubcuentaTecleada(ui::EntryField& campo, const std::string& subcuenta)
{
    if (mensaje("La Subcuenta no Existe, ¿Desea crearla?", 68) != 6) return {};
    Ventanas::Propiedades p{{"Tcta", subcuenta}};
    Ventanas::Muestra("FrmSubCrea", p);
    return resultadoCreacion(campo, subcuenta);
}

void AlertaCuenta(const std::string& subcuenta, QWidget& ventana)
{
    const std::string alerta = leeCampoSubcuenta("May_Alerta", subcuenta);
    auto* globo = ventana.findChild<Zrtip*>(QStringLiteral("zrAlerta"));
    if (!globo) return;
    globo->raise();
    ui::twips::resize(globo, 4005, ui::twips::height(globo));
    if (ventana.objectName().compare(QStringLiteral("frmDiario"), Qt::CaseInsensitive) == 0)
        ui::twips::place(globo, 7635, 7095, 4605, 1515);
    globo->setVisible(!alerta.empty());
    if (alerta.empty()) return;
    globo->setTexto(QString::fromStdString(alerta));
    globo->setTipoIcono(1);
    globo->setTitulo(QStringLiteral("Alerta Cuenta: ") + QString::fromStdString(subcuenta));
}

void BotonLibroIntra(QWidget& ventana, const std::string& claveIntracomunitaria)
{
    auto* boton = ventana.findChild<QAbstractButton*>(QStringLiteral("CmdLibIntra"));
    if (!boton) return;
    const bool conDatos = !claveIntracomunitaria.empty();
    boton->setText(conDatos ? kCaptionVerLibroIntra : kCaptionAnadirLibroIntra);
    QPalette paleta = boton->palette();
    paleta.setColor(QPalette::ButtonText, conDatos ? QColor(255, 0, 0) : QColor(0, 0, 0));
    boton->setPalette(paleta);
    boton->setVisible(true);
    QCoreApplication::processEvents();
}

void AdjuntaFichero(const std::string& subcuenta, std::int64_t asiento)
{
    const std::string nif = leeCampoSubcuenta("May_Nif", subcuenta);
    if (nif.empty()) {
        mensaje(std::string("Operación inválida.") + kSalto + "Revise la subcuenta", 16);
        return;
    }
    Ventanas::Propiedades p{{"dni", nif}};
    Ventanas::Muestra("frmBuscaDoc", p);
    const std::string accion = p["Accion"];
    const std::string fichero = p["Tag"];
    const std::string carpeta = p["RutaDoc"];
    if (accion.empty() || accion == "SIN DATOS" || accion == "ESC") return;
    std::error_code ec;
    if (fichero.empty() || !std::filesystem::is_regular_file(os::resolvePath(carpeta) / fichero, ec)) {
        mensaje(std::string("Error al adjuntar el fichero.") + kSalto + "La operación no se ha completado.", 64);
        return;
    }
    const std::string relativa = CarpetaDocumentosTercero(nif);
    bool grabar = false;
    if (accion == "ADJUNTAR")
        grabar = true;
    else if (accion == "MOVER" || accion == "COPIAR")
        grabar = ModComGesDoc::MoverFicheroGesDoc(fichero, carpeta, CarpetaDatos + relativa, accion == "MOVER");
    if (grabar) GrabaAdjunto(relativa, fichero, "G", asiento, AnoActual());
}

void AbreDatosEmpresa()
{
    Ventanas::Propiedades p{{"Tag", "impresos"}, {"Emp", std::to_string(CodEmpresa)}};
    Ventanas::Muestra("FrmEmpresas", p);
}

} // namespace kovra::ComunC

namespace kovra::core {

void InstalaComunC()
{
    auto& e = ComunC::enganches();
    // Batch modes run without windows.
    e.MensajeProgreso = [](bool mostrar, const std::string& texto, bool yaAbierta) {
        if (ComunC::enLote()) return;
        ComunKovUfe::MensajeProgreso(mostrar, QString::fromStdString(texto), yaAbierta);
    };
    ComunC::registraProcedimientos(db::procedureRegistry());
    MMain::enganches().AbrirEmpresa = [](long codigo, bool sinMensaje) {
        if (codigo < std::numeric_limits<std::int32_t>::min() || codigo > std::numeric_limits<std::int32_t>::max())
            throw std::out_of_range("código de empresa fuera de rango: " + std::to_string(codigo));
        std::int32_t c = static_cast<std::int32_t>(codigo);
        return ComunC::AbrirEmpresa(c, sinMensaje);
    };
    MMain::enganches().ModoLote = [] { return MMain::EjecutaModoLote(); };
}

} // namespace kovra::core
