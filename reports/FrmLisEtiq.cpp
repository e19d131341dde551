#include "reports/FrmLisEtiq.h"
#include "platform/os/ProcessState.h"

#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/ProgramWindows.h"
#include "reports/Etiquetas.h"
#include "reports/MICristal.h"
#include "reports/RunnerSettings.h"
#include "platform/db/Procedures.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

FrmLisEtiq::EligeEmpresa& eligeInstalado()
{
    static FrmLisEtiq::EligeEmpresa e;
    return e;
}

FrmLisEtiq::NombreEmpresa& nombreInstalado()
{
    static FrmLisEtiq::NombreEmpresa n;
    return n;
}

[[maybe_unused]] const bool registrado = [] {
    kovra::os::registerStateObject("FrmLisEtiq::eligeEmpresa", eligeInstalado());
    kovra::os::registerStateObject("FrmLisEtiq::nombreEmpresa", nombreInstalado());
    return true;
}();

bool esEntero(const QString& t)
{
    if (t.trimmed().isEmpty()) return false;
    bool ok = false;
    t.trimmed().toLongLong(&ok);
    return ok;
}

// The name of a company among the rows the label procedure reads.
QString nombreDeCodigo(const QString& codigo)
{
    if (nombreInstalado()) return nombreInstalado()(codigo);
    if (!esEntero(codigo)) return {};
    try {
        const kovra::db::Params p{codigo.toStdString(), codigo.toStdString(), std::string("C"), std::string("S"),
                                  kovra::EjercicioActual};
        const auto t = kovra::reports::readSource("SPLstEtiq", kovra::CadenaConexionEmpreKovra, p);
        if (!t.rows.empty()) return QString::fromStdString(kovra::db::toText(t.rows[0][1]));
    } catch (const std::exception&) {
    }
    return {};
}

} // namespace

void FrmLisEtiq::setEligeEmpresa(EligeEmpresa elige) { eligeInstalado() = std::move(elige); }
void FrmLisEtiq::setNombreEmpresa(NombreEmpresa nombre) { nombreInstalado() = std::move(nombre); }

FrmLisEtiq::FrmLisEtiq(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLisEtiq"));
    setWindowTitle(QStringLiteral("Listado de etiquetas de empresas"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    const struct {
        const char* nombre;
        const char* texto;
    } botones[] = {{"BtnPantalla", "Pantalla"}, {"BtnImprimir", "Imprimir"}, {"BtnSalir", "Salir"}};
    for (const auto& b : botones) {
        QAction* a = Zrtool1->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(QString::fromLatin1(b.nombre));
    }
    connect(Zrtool1->actions()[0], &QAction::triggered, this, [this] { GeneraEtiquetas(true); });
    connect(Zrtool1->actions()[1], &QAction::triggered, this, [this] { GeneraEtiquetas(false); });
    connect(Zrtool1->actions()[2], &QAction::triggered, this, [this] { cierra(); });

    Frame1 = new QGroupBox(QStringLiteral("Datos Listado:"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    auto fila = [&](int r, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto), Frame1);
        grid->addWidget(l, r, 0);
    };
    auto codigo = [&](QLineEdit*& campo, QToolButton*& boton, QLabel*& nombre, const char* nCampo, const char* nBoton,
                      const char* nNombre, const char* tip, int r) {
        campo = new QLineEdit(Frame1);
        campo->setObjectName(QString::fromLatin1(nCampo));
        campo->setMaxLength(4);
        campo->setToolTip(QString::fromUtf8(tip));
        campo->installEventFilter(this);
        boton = new QToolButton(Frame1);
        boton->setObjectName(QString::fromLatin1(nBoton));
        boton->setText(QStringLiteral("…"));
        nombre = new QLabel(Frame1);
        nombre->setObjectName(QString::fromLatin1(nNombre));
        grid->addWidget(campo, r, 1);
        grid->addWidget(boton, r, 2);
        grid->addWidget(nombre, r, 3);
    };
    fila(0, "Empresa Inicial .........");
    codigo(TxtEmp1, CmdEmp1, Lblemp1, "TxtEmp1", "CmdEmp1", "Lblemp1", "Código de la Empresa Inicial", 0);
    fila(1, "Empresa Final ..........");
    codigo(TxtEmp2, CmdEmp2, Lblemp2, "TxtEmp2", "CmdEmp2", "Lblemp2", "Código de la Empresa Final", 1);
    connect(CmdEmp1, &QToolButton::clicked, this, [this] { eligeEmpresa(TxtEmp1, Lblemp1); });
    connect(CmdEmp2, &QToolButton::clicked, this, [this] { eligeEmpresa(TxtEmp2, Lblemp2); });

    ChkEmpBaja = new QCheckBox(QStringLiteral("Incluír empresas de baja"), Frame1);
    ChkEmpBaja->setObjectName(QStringLiteral("ChkEmpBaja"));
    grid->addWidget(ChkEmpBaja, 2, 1, 1, 3);
    fila(3, "Tamaño fuente ........");
    CmbTam = new QComboBox(Frame1);
    CmbTam->setObjectName(QStringLiteral("CmbTam"));
    CmbTam->addItems({"8", "9", "10", "11", "12"});
    CmbTam->installEventFilter(this);
    grid->addWidget(CmbTam, 3, 1);
    fila(4, "Formato ..................");
    CmbForma = new QComboBox(Frame1);
    CmbForma->setObjectName(QStringLiteral("CmbForma"));
    CmbForma->installEventFilter(this);
    grid->addWidget(CmbForma, 4, 1, 1, 3);

    zrAyu = new QLabel(this);
    zrAyu->setObjectName(QStringLiteral("zrAyu"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Zrtool1);
    layout->addWidget(Frame1);
    layout->addWidget(zrAyu);

    ComunKovUfe::CentrarFormulario(this, true);
    ComunKovUfe::HabilitaFormularioAnterior(false, this);
    Lblemp1->clear();
    Lblemp2->clear();
    TxtEmp1->setText(QStringLiteral("0"));
    TxtEmp2->setText(QStringLiteral("0"));
    CmbTam->setCurrentText(QStringLiteral("10"));
    CargaFormatos();
}

FrmLisEtiq::~FrmLisEtiq() = default;

FrmLisEtiq* FrmLisEtiq::Muestra()
{
    auto* ventana = new FrmLisEtiq;
    ventana->setAttribute(Qt::WA_DeleteOnClose);
    kovra::Frmini1* principal = kovra::Frmini1::instancia();
    if (!principal) {
        ventana->show();
        return ventana;
    }
    QMdiSubWindow* marco = principal->AnadeHija(ventana);
    // The constructor placed the window before it had its frame.
    ComunKovUfe::CentrarFormulario(ventana, true);
    principal->Area()->setActiveSubWindow(marco);
    return ventana;
}

void FrmLisEtiq::cierra()
{
    // Its frame in the main window goes with it.
    kovra::dialogs::frameOf(this)->close();
}

void FrmLisEtiq::CargaFormatos()
{
    CmbForma->clear();
    for (const auto& f : Etiquetas::Formatos()) CmbForma->addItem(QString::fromStdString(f));
    CmbForma->setCurrentIndex(0);
}

void FrmLisEtiq::eligeEmpresa(QLineEdit* campo, QLabel* etiqueta)
{
    const QString antes = campo->text();
    QString nombre;
    if (eligeInstalado()) {
        const std::optional<Empresa> elegida = eligeInstalado()(antes);
        campo->setText(elegida ? elegida->codigo : QString());
        if (elegida) nombre = elegida->nombre;
    } else {
        // The company list of the program: quiet (an unknown code is simply
        // not taken), no access check (labels are no opening of a company),
        // companies active in the open year. It opens the selection list for
        // an empty field, "0" or a fragment of a name.
        try {
            const std::string codigo = kovra::Elegir::EligeEmpresa(campo, true, false, false);
            campo->setText(QString::fromStdString(codigo));
            nombre = kovra::dialogs::tagControl(campo);
        } catch (const std::exception&) {
            // The data layer has already told the user; the field keeps what was typed.
            campo->clear();
        }
    }
    if (campo->text().isEmpty()) campo->setText(antes);
    etiqueta->setText(nombre);
}

bool FrmLisEtiq::ValidaDatos()
{
    const QString t1 = TxtEmp1->text().trimmed(), t2 = TxtEmp2->text().trimmed();
    if (!esEntero(t1)) {
        TxtEmp1->setFocus();
        return false;
    }
    if (esEntero(t2) && t2.toLongLong() < t1.toLongLong()) {
        kovra::reports::message("La empresa inicial es mayor que la empresa final");
        TxtEmp1->setFocus();
        return false;
    }
    Lblemp1->setText(nombreDeCodigo(t1));
    if (!esEntero(t2)) {
        TxtEmp2->setFocus();
        return false;
    }
    Lblemp2->setText(nombreDeCodigo(t2));
    if (CmbTam->currentText().isEmpty() || CmbTam->currentText() == QStringLiteral("0")) {
        kovra::reports::message("Debe seleccionar el tamaño de fuente");
        CmbTam->setFocus();
        CmbTam->setCurrentText(QStringLiteral("10"));
        return false;
    }
    return true;
}

void FrmLisEtiq::GeneraEtiquetas(bool vista)
{
    if (!ValidaDatos()) return;
    kovra::reports::showProgress("Preparando Listado...");
    struct Cierra {
        ~Cierra() { kovra::reports::closeProgress(); }
    } cierra;
    MICristal::LimpiaListados();
    // Dropped and installed again before every run; the installer of the
    // company databases says itself why it could not.
    bool recrear = true;
    const auto& enganches = kovra::ComunC::enganches();
    if (enganches.CreaProcedimiento) {
        if (!enganches.CreaProcedimiento("SPLstEtiq", kovra::CadenaConexionEmpreKovra, recrear)) return;
    } else if (!kovra::db::installProcedure("SPLstEtiq")) {
        kovra::reports::message("No se puede instalar el procedimiento SPLstEtiq");
        return;
    }
    const std::string desde = TxtEmp1->text().trimmed().toStdString();
    const std::string hasta = TxtEmp2->text().trimmed().toStdString();
    const std::string bajas = ChkEmpBaja->isChecked() ? "S" : "N";
    try {
        const kovra::db::Params p{desde, hasta, std::string("C"), bajas, kovra::EjercicioActual};
        if (kovra::reports::readSource("SPLstEtiq", kovra::CadenaConexionEmpreKovra, p).rows.empty()) {
            kovra::reports::message("No existen datos para el listado");
            return;
        }
    } catch (const std::exception& e) {
        kovra::reports::message(e.what());
        return;
    }
    auto& P = MICristal::ParametrosListado;
    P[1] = {0, desde};
    P[2] = {0, hasta};
    P[3] = {0, std::string("C")};
    P[4] = {2, CmbTam->currentText().toStdString()};
    P[5] = {0, bajas};
    P[6] = {0, kovra::EjercicioActual};
    MICristal::ImprimeListado("LstEtiq", kovra::CadenaConexionEmpreKovra,
                              Etiquetas::FicheroFormato(CmbForma->currentText().toStdString()), vista, "", 0, "", false);
}

bool FrmLisEtiq::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == CmbForma) zrAyu->setText(QStringLiteral("Formato de etiqueta"));
    if (event->type() == QEvent::FocusOut && watched == CmbForma) zrAyu->clear();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == TxtEmp1 && enter) return eligeEmpresa(TxtEmp1, Lblemp1), true;
        if (watched == TxtEmp2 && enter) return eligeEmpresa(TxtEmp2, Lblemp2), true;
        if (watched == CmbTam) {
            if (enter) return CmbForma->setFocus(), true;
            if (key == Qt::Key_Up) return TxtEmp2->setFocus(), true;
        }
        if (watched == CmbForma) {
            if (key == Qt::Key_Up) return CmbTam->setFocus(), true;
            if (enter) return GeneraEtiquetas(true), true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmLisEtiq::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cierra();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmLisEtiq::closeEvent(QCloseEvent* event)
{
    QWidget* yo = this;
    ComunKovUfe::CierraFormulario(yo);
    QWidget::closeEvent(event);
}
