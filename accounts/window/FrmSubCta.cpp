#include "accounts/window/FrmSubCta.h"

#include "accounts/directory/window/CtrlDireccion.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCMascaras.h"
#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "core/windows/ComunKovUfeClavesUi.h"
#include "core/windows/ComunKovUfeCuentasUi.h"
#include "core/windows/ComunKovUfeElegirBancos.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/windows/ComunKovUfeInmueblesUi.h"
#include "core/windows/ComunKovUfeRetencionesUi.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/os/Interaction.h"
#include "platform/report/Document.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kovra;
using subcuentas::ClsSubcuenta;
using subcuentas::ventana::llenaLista;

namespace {

QLineEdit* texto(const char* nombre, int largo)
{
    auto* t = new QLineEdit;
    t->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0) t->setMaxLength(largo);
    return t;
}
template <typename T>
T* control(const char* nombre, const QString& titulo = {})
{
    T* c;
    if constexpr (std::is_same_v<T, QCheckBox>)
        c = new QCheckBox(titulo);
    else
        c = new T;
    c->setObjectName(QString::fromLatin1(nombre));
    return c;
}
std::string recorta(const QString& s) { return s.trimmed().toStdString(); }

// Shows or hides a field with its label.
void muestra(QWidget* w, bool visible)
{
    w->setVisible(visible);
    if (auto* f = qobject_cast<QFormLayout*>(w->parentWidget() ? w->parentWidget()->layout() : nullptr))
        if (f->indexOf(w) >= 0) f->setRowVisible(w, visible);
}

} // namespace

FrmSubCta::FrmSubCta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSubCta"));
    setWindowTitle(QStringLiteral("Mantenimiento de subcuentas"));
    construye();
}

void FrmSubCta::construye()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    TCta_ = texto("TCta", 11);
    LblTipo_ = new QLabel(QStringLiteral(" TIPO"));
    LblTipo_->setObjectName(QStringLiteral("LblTipo"));
    LblPlan_ = new QLabel;
    LblPlan_->setObjectName(QStringLiteral("LblPlan"));
    cabeza->addWidget(new QLabel(QStringLiteral("Subcuenta ....")));
    cabeza->addWidget(TCta_);
    ImgArbol_ = new QToolButton;
    ImgArbol_->setObjectName(QStringLiteral("ImgArbol"));
    ImgArbol_->setText(QStringLiteral("Árbol"));
    ImgArbol_->setToolTip(QStringLiteral("Mostrar el arbol de subcuentas"));
    cabeza->addWidget(ImgArbol_);
    cabeza->addWidget(LblPlan_, 1);
    cabeza->addWidget(LblTipo_);
    CmdExt_ = new QPushButton(QStringLiteral("Extracto"));
    CmdExt_->setObjectName(QStringLiteral("CmdExt"));
    CmdMayor_ = new QPushButton(QStringLiteral("Acumulados"));
    CmdMayor_->setObjectName(QStringLiteral("CmdMayor"));
    cmdGesDoc_ = new QPushButton(QStringLiteral("Abrir Gestión Documental"));
    cmdGesDoc_->setObjectName(QStringLiteral("ToolVer2"));
    for (auto* b : {CmdExt_, CmdMayor_, cmdGesDoc_}) {
        b->setAutoDefault(false);
        cabeza->addWidget(b);
    }
    raiz->addLayout(cabeza);

    general_ = new QWidget;
    auto* g = new QFormLayout(general_);
    general_->setObjectName(QStringLiteral("FraGeneral"));
    Tdes_ = texto("Tdes", 50);
    cmdSincroniza_ = new QPushButton(QStringLiteral("Sincronizar [F3]"));
    cmdSincroniza_->setToolTip(QStringLiteral("Sincronizar Apellidos Nombre/Razón Social [F3]"));
    cmdSincroniza_->setAutoDefault(false);
    cmdSincroniza_->setObjectName(QStringLiteral("cmdSincroniza"));
    auto* fdes = new QHBoxLayout;
    fdes->addWidget(Tdes_, 1);
    fdes->addWidget(cmdSincroniza_);
    g->addRow(QStringLiteral("Descripción ......"), fdes);
    Txtivhab_ = texto("Txtivhab", 5);
    Txtprec_ = texto("Txtprec", 5);
    g->addRow(QStringLiteral("% Iva ......"), Txtivhab_);
    g->addRow(QStringLiteral("% Recargo ..."), Txtprec_);
    CmbIntra_ = control<QComboBox>("CmbIntra");
    llenaLista(CmbIntra_, {"  - Normal >> (SII, Exenta art. 20)", "E - Entrega  Intrac. exentas",
                           "M - Ent. Intrac. posterior importación exenta",
                           "H - Ent. Intrac. Post. importación exenta efec. Repres legal", "T - Operación Triangular ",
                           "S - Prest. servicio UE ", "X - Exportaciones", "Z - Op. No sujeta TAI Reglas Localización",
                           "N - Op. No sujeta Art. 7.14 (IVA), otros", "I - Sujeta - No exenta - Inv. Suj. Pasivo",
                           "O - Op. asimiladas a las exportaciones", "R - Regímenes aduaneros y fiscales",
                           "F - Otros / Zonas francas y depósitos"});
    g->addRow(QStringLiteral("Tipo Venta ..."), CmbIntra_);
    CmbProrra_ = control<QComboBox>("CmbProrra");
    llenaLista(CmbProrra_, {" .- Pedir en cada apunte", "E.- Operaciones Exentas", "N.- Operaciones No exentas",
                            "C.- Comunes a todas las operaciones"});
    g->addRow(QStringLiteral("Clave de Prorrata .."), CmbProrra_);
    ChkRet_ = control<QCheckBox>("ChkRet", QStringLiteral("Desactivar Pantalla de retención.."));
    g->addRow(ChkRet_);
    txtAlerta_ = texto("txtAlerta", 30);
    g->addRow(QStringLiteral("Alertas SubCuenta .................."), txtAlerta_);
    txtCobEfec_ = texto("txtCobEfec", 1);
    txtMedio_ = texto("txtMedio", 32);
    g->addRow(QStringLiteral("Gestión cobros en efectivo. .."), txtCobEfec_);
    g->addRow(QStringLiteral("Criterio de Caja. Otros Med. de Cobro/Pago.."), txtMedio_);
    txt_Banco_ = texto("txt_Banco", 8);
    txt_Cuenta_ = texto("txt_Cuenta", 12);
    txt_IBAN_ = texto("txt_IBAN", 34);
    txt_BIC_ = texto("txt_BIC", 11);
    g->addRow(QStringLiteral("Banco ........"), txt_Banco_);
    g->addRow(QStringLiteral("Cuenta ......."), txt_Cuenta_);
    g->addRow(QStringLiteral("IBAN"), txt_IBAN_);
    g->addRow(QStringLiteral("BIC ..........."), txt_BIC_);
    raiz->addWidget(general_);

    Ficha_ = control<QTabWidget>("Ficha");
    auto* aux = new QWidget;
    aux->setObjectName(QStringLiteral("FraAux"));
    auto* a = new QGridLayout(aux);
    ctrlDireccion_ = new CtrlDireccion(0, false, true);
    ctrlDireccion_->setObjectName(QStringLiteral("ctrlDireccion"));
    ctrlDireccion_->setMinimumSize(11115 / 15, ctrlDireccion_->Modelo().Alto() / 15 + 4);
    {
        auto& m = ctrlDireccion_->Modelo();
        m.NombreAnfitrion = "FrmSubCta";
        m.TituloSubcuenta = [this] { return Tdes_->text().toStdString(); };
    }
    a->addWidget(ctrlDireccion_, 0, 0, 1, 4);
    int fila = 1, col = 0;
    const auto pon = [&](const QString& etiqueta, QWidget* w) {
        a->addWidget(new QLabel(etiqueta), fila, col);
        a->addWidget(w, fila, col + 1);
        if (col == 0) {
            col = 2;
        } else {
            col = 0;
            ++fila;
        }
    };
    Tban_ = texto("Tban", 8);
    TCuenta_ = texto("TCuenta", 12);
    TIban_ = texto("TIban", 34);
    TBic_ = texto("TBic", 11);
    TFpago_ = texto("TFpago", 2);
    TctaPago_ = texto("TctaPago", 11);
    Tcontra_ = texto("Tcontra", 11);
    txtNum21_ = texto("txtNum21", 2);
    txtPorIva_ = texto("txtPorIva", 5);
    TxtPorRet_ = texto("TxtPorRet", 5);
    txtCueRet_ = texto("txtCueRet", 11);
    txtRefCat_ = texto("txtRefCat", 25);
    txtPCon_ = texto("txtPCon", 50);
    txtCentro_ = texto("txtCentro", 5);
    LblFp_ = new QLabel;
    Lblcob_ = new QLabel;
    LblContra_ = new QLabel;
    LblRet_ = new QLabel;
    LblDia_ = new QLabel(QStringLiteral("Día cobro.............."));
    pon(QStringLiteral("Banco ....."), Tban_);
    pon(QStringLiteral("Cuenta del banco"), TCuenta_);
    pon(QStringLiteral("Iban.."), TIban_);
    pon(QStringLiteral("Bic......"), TBic_);
    pon(QStringLiteral("Cobro/Pago......"), TFpago_);
    pon(QString(), LblFp_);
    pon(QStringLiteral("Cta cobro/pago..."), TctaPago_);
    pon(QString(), Lblcob_);
    pon(QStringLiteral("Contrapartida......."), Tcontra_);
    pon(QString(), LblContra_);
    pon(QStringLiteral("% Iva habitual...."), txtPorIva_);
    a->addWidget(LblDia_, fila, col);
    a->addWidget(txtNum21_, fila, col + 1);
    ++fila;
    col = 0;
    pon(QStringLiteral("% Retención ....."), TxtPorRet_);
    pon(QStringLiteral("Cta Ret..."), txtCueRet_);
    pon(QString(), LblRet_);
    pon(QStringLiteral("R. catastral ..."), txtRefCat_);
    pon(QStringLiteral("Persona contacto"), txtPCon_);
    pon(QStringLiteral("Centro.."), txtCentro_);
    CmTiva_ = control<QComboBox>("CmTiva");
    llenaLista(CmTiva_,
               {"1 .- IVA/IGIC deducible por cuotas soportadas en operaciones interiores",
                "2 .- IVA/IGIC deducible por cuotas satisfechas en las importaciones",
                "3 .- IVA/IGIC deducible en adquisiones intracomunitarias",
                "4 .- Compensación Régimen Especial Agricultura y pesca", "5 .- Excluir del modelo 303 y 340"},
               2);
    if (AplicaProrrata) {
        CmTiva_->addItem(QStringLiteral("6 .- I.V.A. Regularización Inversiones años anteriores (Prorrata)"), QStringLiteral("6 "));
        CmTiva_->addItem(QStringLiteral("7 .- I.V.A. Regularización por aplicación % definitivo de prorrata"), QStringLiteral("7 "));
    }
    CmbCla_ = control<QComboBox>("CmbCla");
    llenaLista(CmbCla_, {"A.-Emp. Cuenta Ajena", "E.-Consejeros y Administradores", "F.-Cursos,Conferencias",
                         "L.-Exentas y Dietas", "G.-Actividades Profesionales", "K.-Premios y ganancias montes públicos",
                         "H.-Agrícolas/Ganaderas/Módulos", "U.-Arrendamientos Inmuebles Urbanos", "C.-Rentas de Capital",
                         "I.-Actividades económicas.Art. 75.2", "J.-Imputación rentas Derechos Imagen",
                         "X.-No incluir en los Mod.: 111/115/180 ó 190", "T.-incluir en el 190 (rentas exentas)",
                         "V.-No residente NO tributa IRNR", "W.-No residente tributa IRNR", "  Sin Clave de Retención"});
    CmbCob_ = control<QComboBox>("CmbCob");
    CmbCl349_ = control<QComboBox>("CmbCl349");
    llenaLista(CmbCl349_, {"A.- Adq. de Bienes", "I.-  Adq. de Servicios"});
    CmbCla193_ = control<QComboBox>("CmbCla193");
    ComunKovUfe::CargaClavesCapital(*CmbCla193_);
    CmbTip193_ = control<QComboBox>("CmbTip193");
    llenaLista(CmbTip193_, {"1.- Dineraria", "2.- Especie "});
    CmbSubCla_ = control<QComboBox>("CmbSubCla");
    CmbTipoFac_ = control<QComboBox>("CmbTipoFac");
    CmbTipoFac_->setToolTip(QStringLiteral("Escoga el tipo de factura"));
    CmbClRegEspecial_ = control<QComboBox>("CmbClRegEspecial");
    CmbClRegEspecial_->setToolTip(QStringLiteral("Regimen especial trascendencia"));
    CmTiva_->setToolTip(QStringLiteral("Seleccione la clave para el modelo 300.  [F4] -> Abrir Lista de Valores"));
    CmbCla_->setToolTip(QStringLiteral("Seleccione la clave para el modelo 190 [F4] -> Abrir Lista de Valores"));
    CmbCob_->setToolTip(QStringLiteral("Seleccione la opción de Anotar Cobros [F4] -> Abrir Lista de Valores"));
    CmbIntra_->setToolTip(QStringLiteral("Tipo de Venta:  E -> Entrega intracomunitaria    X -> Exportaciones    Z-> No sujeta o Inv.Suj.Pasiv. dcho Deduc. '  ' -> Normal"));
    const auto rotulo = [](const char* nombre, const char* texto) {
        auto* l = new QLabel(QString::fromUtf8(texto));
        l->setObjectName(QString::fromLatin1(nombre));
        return l;
    };
    Lblcl193_ = rotulo("Lblcl193", "Clave 193 ...............");
    Lbltip193_ = rotulo("Lbltip193", "Tipo ...");
    Lblsubcla_ = rotulo("Lblsubcla", "Subclave................");
    LblCl349_ = rotulo("LblCl349", "Cl. 349 ....");
    LblTipoFac_ = rotulo("LblTipoFac", "Tipo de Factura ........");
    LblRegEsp_ = rotulo("LblRegEsp", "Clave Reg. Especial...");
    const auto ponRotulo = [&](QLabel* etiqueta, QWidget* w) {
        a->addWidget(etiqueta, fila, col);
        a->addWidget(w, fila, col + 1);
        if (col == 0) {
            col = 2;
        } else {
            col = 0;
            ++fila;
        }
    };
    pon(QStringLiteral("Clave 303................"), CmTiva_);
    pon(QStringLiteral("Cl.Retención.."), CmbCla_);
    ponRotulo(Lblcl193_, CmbCla193_);
    ponRotulo(Lbltip193_, CmbTip193_);
    ponRotulo(Lblsubcla_, CmbSubCla_);
    pon(QStringLiteral("Anotar cobro............"), CmbCob_);
    ponRotulo(LblTipoFac_, CmbTipoFac_);
    ponRotulo(LblRegEsp_, CmbClRegEspecial_);
    ponRotulo(LblCl349_, CmbCl349_);
    ChkRec_ = control<QCheckBox>("ChkRec", QStringLiteral("Recargo..."));
    ChkTabaco_ = control<QCheckBox>("ChkTabaco", QStringLiteral("Tabaco..."));
    Chk347_ = control<QCheckBox>("Chk347", QStringLiteral("Incluir en el modelo 347........"));
    ChkPedNif_ = control<QCheckBox>("ChkPedNif", QStringLiteral("Pedir Nif en apuntes"));
    a->addWidget(ChkRec_, ++fila, 0);
    a->addWidget(ChkTabaco_, fila, 1);
    a->addWidget(Chk347_, fila, 2);
    a->addWidget(ChkPedNif_, fila, 3);
    Ficha_->addTab(aux, QStringLiteral("&Datos auxiliares subcuenta"));

    auto* notas = new QWidget;
    notas->setObjectName(QStringLiteral("Franot"));
    auto* n = new QVBoxLayout(notas);
    n->addWidget(new QLabel(QStringLiteral("Notas de la subcuenta:")));
    TxtNot_ = control<QPlainTextEdit>("TxtNot");
    TxtNot_->installEventFilter(this);
    n->addWidget(TxtNot_);
    auto* zr = new QHBoxLayout;
    cmdGrabaNota_ = new QPushButton(QStringLiteral("Grabar nota"));
    cmdBorraNota_ = new QPushButton(QStringLiteral("Borrar nota"));
    cmdImprimeNota_ = new QPushButton(QStringLiteral("Imprimir nota"));
    cmdImprimeNota_->setObjectName(QStringLiteral("cmdImprimeNota"));
    cmdGrabaNota_->setObjectName(QStringLiteral("cmdGrabaNota"));
    cmdBorraNota_->setObjectName(QStringLiteral("cmdBorraNota"));
    zr->addWidget(cmdGrabaNota_);
    zr->addWidget(cmdBorraNota_);
    zr->addWidget(cmdImprimeNota_);
    zr->addStretch();
    n->addLayout(zr);
    Ficha_->addTab(notas, QStringLiteral("&Notas subcuenta"));
    raiz->addWidget(Ficha_, 1);

    auto* barra = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& titulo) {
        auto* b = new QPushButton(titulo);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    cmdGrabar_ = boton("cmdGrabar", QStringLiteral("Grabar"));
    cmdBorrar_ = boton("cmdBorrar", QStringLiteral("Borrar"));
    cmdAnterior_ = boton("cmdAnterior", QStringLiteral("Anterior"));
    cmdSiguiente_ = boton("cmdSiguiente", QStringLiteral("Siguiente"));
    cmdAux190_ = boton("cmdAux190", QStringLiteral("Aux 190"));
    cmdAux190_->setToolTip(QStringLiteral("Datos auxiliares Modelo 190. [F4] activar pantalla"));
    cmdOcultar_ = boton("cmdOcultar", QStringLiteral("Ocultar  "));
    cmdOcultar_->setToolTip(QStringLiteral("Marcar como baja/Ocultar la subcuenta."));
    barra->addStretch();
    cmdSalir_ = boton("cmdSalir", QStringLiteral("Salir"));
    raiz->addLayout(barra);
    zrAyu_ = new QLabel;
    zrAyu_->setObjectName(QStringLiteral("zrAyu"));
    raiz->addWidget(zrAyu_);
    ctrlDireccion_->Modelo().LineaAyudaHost = [this](const std::string& t) { zrAyu_->setText(QString::fromStdString(t)); };

    connect(TCta_, &QLineEdit::returnPressed, this, [this] { IntroCodigo(); });
    connect(ctrlDireccion_, &CtrlDireccion::Encontrado, this, [this] { nifEncontrado(); });
    connect(ctrlDireccion_, &CtrlDireccion::CambioClaveResidencia, this, [this](const QString& c) { residencia(c); });
    connect(ctrlDireccion_, &CtrlDireccion::GrabarDatos, this, [this] {
        // Enter in the control's last box.
        if (sub_ && sub_->esPersonal() && Tdes_->text().trimmed().isEmpty())
            Tdes_->setText(QString::fromStdString(ctrlDireccion_->Modelo().NombreCompleto));
        Tban_->setFocus();
    });
    connect(ImgArbol_, &QToolButton::clicked, this, [this] { Arbol(); });
    connect(CmdExt_, &QPushButton::clicked, this, [this] { Extracto(); });
    connect(CmdMayor_, &QPushButton::clicked, this, [this] { Acumulados(); });
    connect(cmdAux190_, &QPushButton::clicked, this, [this] { Aux190(); });
    connect(cmdGesDoc_, &QPushButton::clicked, this, [this] { GestorDocumental(); });
    connect(cmdImprimeNota_, &QPushButton::clicked, this, [this] { ImprimeNotas(); });
    connect(CmbCla_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { claveRetencion(); });
    connect(CmbCla193_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (CmbCla193_->currentIndex() >= 0)
            kovra::ModComKovUfeRen::CargaSubclaves(*CmbSubCla_, CmbCla_->currentText().left(1).toStdString(),
                                                   CmbCla193_->currentText().left(1).toStdString());
    });
    connect(TxtPorRet_, &QLineEdit::textChanged, this, [this](const QString& t) {
        const bool cero = t.trimmed().replace(',', '.').toDouble() == 0;
        if (cero) txtCueRet_->clear();
        txtCueRet_->setEnabled(!cero);
    });
    for (auto [campo, etiqueta] : {std::pair{Tcontra_, LblContra_}, std::pair{TctaPago_, Lblcob_}, std::pair{txtCueRet_, LblRet_}})
        connect(campo, &QLineEdit::textChanged, etiqueta, [etiqueta = etiqueta](const QString& t) {
            if (t.isEmpty()) etiqueta->clear();
        });
    connect(ChkRec_, &QCheckBox::clicked, this, [this] {
        ChkTabaco_->setChecked(false);
        ChkTabaco_->setVisible(subcuentas::MuestraTabaco(TCta_->text().toStdString(),
                                                         txtPorIva_->text().replace(',', '.').toDouble(), ChkRec_->isChecked()));
    });
    // The look-ups of the related accounts, the BIC and the cadastral reference.
    for (auto [campo, etiqueta] : {std::pair{Tcontra_, LblContra_}, std::pair{TctaPago_, Lblcob_}, std::pair{txtCueRet_, LblRet_}}) {
        auto* lupa = campo->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        lupa->setObjectName(campo->objectName() + QStringLiteral("_Elegir"));
        connect(lupa, &QAction::triggered, this, [this, campo = campo, etiqueta = etiqueta] { eligeCuenta(campo, etiqueta); });
    }
    {
        auto* lupa = TBic_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        lupa->setObjectName(QStringLiteral("TBic_Elegir"));
        connect(lupa, &QAction::triggered, this, [this] {
            TBic_->clear();
            ComunKovUfe::EligeBic(TBic_);
            TBic_->setFocus();
        });
        auto* cat = txtRefCat_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
        cat->setObjectName(QStringLiteral("txtRefCat_Elegir"));
        connect(cat, &QAction::triggered, this, [this] {
            // A supplier's (the lessor's) references; any other account's: the company's.
            const std::string codigo = TCta_->text().toStdString();
            const std::string nif = codigo.rfind("400", 0) == 0 || codigo.rfind("410", 0) == 0
                                        ? ctrlDireccion_->Modelo().Nif()
                                        : std::string();
            txtRefCat_->clear();
            ComunKovUfe::EligeRefCatastral(*txtRefCat_, true, codigo, Tdes_->text().toStdString(), nif);
            txtRefCat_->setFocus();
        });
    }
    connect(cmdGrabar_, &QPushButton::clicked, this, [this] { GrabaSubcuenta(); });
    connect(cmdBorrar_, &QPushButton::clicked, this, [this] { Borra(); });
    connect(cmdOcultar_, &QPushButton::clicked, this, [this] { Oculta(); });
    connect(cmdAnterior_, &QPushButton::clicked, this, [this] { Mueve(false); });
    connect(cmdSiguiente_, &QPushButton::clicked, this, [this] { Mueve(true); });
    connect(cmdSalir_, &QPushButton::clicked, this, [this] { Cierra(); });
    connect(cmdGrabaNota_, &QPushButton::clicked, this, [this] { GrabaNotas(); });
    connect(cmdBorraNota_, &QPushButton::clicked, this, [this] {
        if (notas_.Borra()) TxtNot_->setPlainText(QString());
        cmdBorraNota_->setEnabled(!notas_.SinNota());
    });
    connect(cmdSincroniza_, &QPushButton::clicked, this, [this] { Sincroniza(); });
    connect(Ficha_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && sub_ && !sub_->Cuenta.empty()) {
            notas_.Carga(sub_->Cuenta);
            TxtNot_->setPlainText(QString::fromStdString(notas_.Texto()));
            cmdBorraNota_->setEnabled(!notas_.SinNota());
            cmdImprimeNota_->setEnabled(!notas_.SinNota());
        }
    });

    const std::pair<const char*, QWidget*> columnas[] = {
        {"may_titulo", Tdes_},   {"may_alerta", txtAlerta_}, {"may_trec", Txtprec_},     {"may_rec", ChkRec_},
        {"may_Tab", ChkTabaco_}, {"may_347", Chk347_},      {"may_PNif", ChkPedNif_},    {"may_pr", ChkRet_},
        {"may_tipiva", CmTiva_}, {"may_190", CmbCla_},      {"may_tret", TxtPorRet_},    {"may_cueret", txtCueRet_},
        {"may_fpago", TFpago_},  {"may_cobro", TctaPago_},  {"may_contra", Tcontra_},    {"may_anot", CmbCob_},
        {"may_DiaP", txtNum21_}, {"May_Cen", txtCentro_},   {"May_RefCat", txtRefCat_},  {"May_CobEfec", txtCobEfec_},
        {"May_DesOM", txtMedio_}, {"may_intra", CmbIntra_}, {"may_Prorra", CmbProrra_},  {"may_cl349", CmbCl349_},
        {"May_PCon", txtPCon_},  {"may_cl193", CmbCla193_}, {"may_tip", CmbTip193_},    {"may_subcla", CmbSubCla_},
        {"may_tipofac", CmbTipoFac_}, {"may_clregesp", CmbClRegEspecial_}};
    for (const auto& [c, w] : columnas) enlaces_.enlaza(c, w);
    cadena();
}

int FrmSubCta::Muestra() { return ui::ModalRunner::exec(*this); }

void FrmSubCta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    LblTipo_->setVisible(EsTipo);
    txtCentro_->setEnabled(CentrosHabilitados);
    txtCentro_->setVisible(CentrosHabilitados);
    sub_ = std::make_unique<ClsSubcuenta>(EsTipo);
    LimpiaPantalla();
    if (!MiSubCta.empty()) {
        TCta_->setText(QString::fromStdString(MiSubCta));
        IntroCodigo();
    }
}

void FrmSubCta::botones(bool on)
{
    const auto b = subcuentas::BotonesDe(on, sub_ && sub_->Nuevo, sub_ ? sub_->Cuenta : std::string());
    cmdGrabar_->setEnabled(b.grabar);
    cmdBorrar_->setEnabled(b.borrar);
    cmdAnterior_->setEnabled(b.anterior);
    cmdSiguiente_->setEnabled(b.siguiente);
    cmdOcultar_->setEnabled(b.ocultar);
    relacionadas();
}

// The related windows' buttons: by the record's state and whether a window
// of that name is there to open.
void FrmSubCta::relacionadas()
{
    const bool existente = cmdBorrar_->isEnabled();
    CmdExt_->setEnabled(existente && Ventanas::Registrada("FrmExtracto"));
    CmdMayor_->setEnabled(existente && Ventanas::Registrada("FrmMayor"));
    ImgArbol_->setEnabled(!existente && Ventanas::Registrada("FrmArbol"));
    const auto& m = ctrlDireccion_->Modelo();
    cmdAux190_->setEnabled(sub_ && !sub_->Cuenta.empty() && sub_->esPersonal() && m.EsPersonaFisica &&
                           Ventanas::Registrada("frmFamiliares"));
    cmdGesDoc_->setEnabled(sub_ && !sub_->Cuenta.empty() && !recorta(QString::fromStdString(m.Nif())).empty());
}

void FrmSubCta::LimpiaPantalla()
{
    sub_ = std::make_unique<ClsSubcuenta>(EsTipo);
    claveAnterior_.clear();
    enlaces_.muestra(*sub_);
    for (auto* w : {Txtivhab_, Txtprec_, txt_Banco_, txt_Cuenta_, txt_IBAN_, txt_BIC_, Tban_, TCuenta_, TIban_, TBic_,
                    txtPorIva_})
        w->clear();
    for (auto* l : {LblPlan_, LblFp_, Lblcob_, LblContra_, LblRet_}) l->clear();
    ctrlDireccion_->IniciarControles();
    ctrlDireccion_->HabilitaControles(false);
    TxtNot_->clear();
    general_->setEnabled(false);
    Ficha_->setEnabled(false);
    Ficha_->setCurrentIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{Txtivhab_, Txtprec_, CmbIntra_, CmbProrra_, ChkRet_, txtCobEfec_,
                                                      txtMedio_, txt_Banco_, txt_Cuenta_, txt_IBAN_, txt_BIC_, ChkTabaco_})
        muestra(w, false);
    cmdSincroniza_->setEnabled(false);
    TCta_->setEnabled(true);
    TCta_->clear();
    botones(false);
    TCta_->setFocus();
}

void FrmSubCta::aplicaDisposicion()
{
    const auto& d = sub_->disposicion;
    // The row's VAT rate and bank data go to the controls of the group.
    enlaces_.quita("may_tiva");
    enlaces_.enlaza("may_tiva", d.ivaCuenta ? Txtivhab_ : txtPorIva_);
    for (const char* c : {"may_banco", "may_cta", "iban", "bic"}) enlaces_.quita(c);
    const bool propio = d.bancoPropio;
    enlaces_.enlaza("may_banco", propio ? txt_Banco_ : Tban_);
    enlaces_.enlaza("may_cta", propio ? txt_Cuenta_ : TCuenta_);
    enlaces_.enlaza("iban", propio ? txt_IBAN_ : TIban_);
    enlaces_.enlaza("bic", propio ? txt_BIC_ : TBic_);
    muestra(Txtivhab_, d.ivaCuenta);
    muestra(Txtprec_, d.recargoCuenta);
    muestra(CmbIntra_, d.venta);
    muestra(CmbProrra_, d.prorrata);
    muestra(ChkRet_, d.marcaRetencion);
    muestra(txtAlerta_, d.alerta);
    muestra(txtCobEfec_, d.caja);
    muestra(txtMedio_, d.caja);
    for (auto* w : {txt_Banco_, txt_Cuenta_, txt_IBAN_, txt_BIC_}) muestra(w, propio);
    llenaLista(CmbCob_, subcuentas::AnotarCobro(sub_->Cuenta));
    // The invoice side of the code: issued for the customers of the income masks.
    bool ingreso = false;
    const bool emitidas = kovra::ComunC::EsCuentaClienteProveedor(sub_->Cuenta, ingreso) && ingreso;
    ComunKovUfe::CargaTiposFacturaSii(*CmbTipoFac_, emitidas);
    ComunKovUfe::CargaClavesRegimenSii(*CmbClRegEspecial_, emitidas, false);
    LblDia_->setText(QString::fromStdString(d.etiquetaDia));
    CmTiva_->setEnabled(d.tipoIva190);
    CmbCla_->setEnabled(d.tipoIva190);
    CmbCl349_->setVisible(d.tipoIva190);
    LblCl349_->setVisible(d.tipoIva190);
    ChkPedNif_->setEnabled(d.pedirNif);
    ChkRec_->setEnabled(d.recargo);
    txtRefCat_->setVisible(d.refCatastral);
    txtCueRet_->setEnabled(d.cuentaRetencion && sub_->numero("may_tret") != 0);
}

bool FrmSubCta::IntroCodigo()
{
    std::string codigo = TCta_->text().toStdString();
    auto r = sub_->CompruebaCodigo(codigo);
    if (r == ClsSubcuenta::Codigo::Prefijo && !codigo.empty() && std::isdigit(static_cast<unsigned char>(codigo[0]))) {
        // The pick list of the subaccounts that begin with the digits.
        TCta_->setText(QString::fromStdString(codigo));
        kovra::Elegir::EligeCuenta(TCta_, true, false, EsTipo, false);
        codigo = TCta_->text().toStdString();
        r = codigo.empty() ? ClsSubcuenta::Codigo::Vacio : sub_->CompruebaCodigo(codigo);
    }
    if (r == ClsSubcuenta::Codigo::SinPlan) {
        QLineEdit plan(QString::fromStdString(codigo.substr(0, 5)));
        if (!kovra::Elegir::EligePlan(&plan, true, EsTipo, {}).empty()) r = sub_->CompruebaCodigo(codigo);
    }
    TCta_->setText(QString::fromStdString(codigo));
    if (r != ClsSubcuenta::Codigo::Valido) {
        if (r != ClsSubcuenta::Codigo::SinPlan) TCta_->clear();
        TCta_->setFocus();
        return false;
    }
    const auto carga = sub_->CargaSubcuenta(codigo);
    if (carga == ClsSubcuenta::Carga::Rechazada) {
        if (!MiSubCta.empty())
            reject();
        else
            LimpiaPantalla();
        return false;
    }
    LblPlan_->setText(QString::fromStdString(sub_->Titulo()));
    aplicaDisposicion();
    // The form-349 entry survives the third party's residence refilling the list.
    const std::string cl349 = sub_->texto("may_cl349");
    enlaces_.muestra(*sub_);
    const auto& t = sub_->Tercero;
    if (sub_->esPersonal()) {
        ctrlDireccion_->HabilitaControles(true);
        if (!recorta(QString::fromStdString(t.Nif)).empty()) {
            int ndir = t.Ndir;
            ctrlDireccion_->CargarDatos(t.Nif, ndir, t.Pais);
        } else {
            ctrlDireccion_->IniciarControles();
        }
        claveAnterior_.clear();
        claveRetencion();
        if (sub_->Nuevo) {
            for (auto* l : {CmbCla193_, CmbSubCla_, CmbTip193_}) l->setEnabled(false);
        } else {
            // The stored form-193 key, the subkeys of both keys, then the stored choices.
            CmbCla193_->blockSignals(true);
            ComunKovUfe::SeleccionaClave(*CmbCla193_, QString::fromStdString(sub_->texto("may_cl193")));
            CmbCla193_->blockSignals(false);
            if (CmbSubCla_->isEnabled())
                kovra::ModComKovUfeRen::CargaSubclaves(*CmbSubCla_, CmbCla_->currentText().left(1).toStdString(),
                                                       CmbCla193_->currentText().left(1).toStdString());
            ComunKovUfe::SeleccionaClave(*CmbSubCla_, QString::fromStdString(sub_->texto("may_subcla")), 2);
            ComunKovUfe::SeleccionaClave(*CmbTip193_, QString::fromStdString(sub_->texto("may_tip")));
        }
        sub_->pon("may_cl349", cl349);
        ComunKovUfe::SeleccionaClave(*CmbCl349_, QString::fromStdString(cl349));
    } else {
        ctrlDireccion_->IniciarControles();
        ctrlDireccion_->HabilitaControles(false);
    }
    ctrlDireccion_->Modelo().PersonaContacto(sub_->texto("May_PCon"));
    ctrlDireccion_->Refresca();
    muestraNombres();
    ChkTabaco_->setVisible(subcuentas::MuestraTabaco(codigo, sub_->numero("may_tiva"), sub_->texto("may_rec") == "S"));
    general_->setEnabled(true);
    Ficha_->setEnabled(true);
    Ficha_->setTabEnabled(0, sub_->esPersonal());
    Ficha_->setCurrentIndex(sub_->esPersonal() ? 0 : 1);
    cmdSincroniza_->setVisible(sub_->esPersonal());
    cmdSincroniza_->setEnabled(sub_->esPersonal());
    notas_.Carga(codigo);
    TxtNot_->setPlainText(QString::fromStdString(notas_.Texto()));
    cmdBorraNota_->setEnabled(!notas_.SinNota());
    cmdImprimeNota_->setEnabled(!notas_.SinNota());
    TCta_->setEnabled(false);
    botones(true);
    Tdes_->setFocus();
    return true;
}

void FrmSubCta::muestraNombres()
{
    LblFp_->setText(QString::fromStdString(sub_->NombreFormaPago));
    Lblcob_->setText(QString::fromStdString(sub_->NombreCobro));
    LblContra_->setText(QString::fromStdString(sub_->NombreContra));
    LblRet_->setText(QString::fromStdString(sub_->NombreRetencion));
}

// The withholding key chosen: the form-193 and subkey lists follow it.
void FrmSubCta::claveRetencion()
{
    if (!sub_) return;
    ComunKovUfe::ConfiguraClavesRetencion(*this, claveAnterior_);
    claveAnterior_ = CmbCla_->currentText().left(1);
    const bool conClave = CmbCla_->currentIndex() >= 0 && !claveAnterior_.trimmed().isEmpty();
    CmbTip193_->setEnabled(conClave);
    if (conClave && CmbTip193_->currentIndex() < 0) CmbTip193_->setCurrentIndex(0);
    CmbTip193_->setVisible(CmbCla_->currentIndex() >= 0);
    Lbltip193_->setVisible(CmbCla_->currentIndex() >= 0);
}

// The address control accepted a NIF and loaded its address.
void FrmSubCta::nifEncontrado()
{
    if (!sub_) return;
    relacionadas();
    if (sub_->Nuevo) {
        sub_->Tercero = ctrlDireccion_->Direccion();
        sub_->Tercero.Nif = ctrlDireccion_->Modelo().Nif();
        sub_->Tercero.Ndir = std::max(0, ctrlDireccion_->Modelo().Ndir().empty()
                                             ? 0
                                             : std::atoi(ctrlDireccion_->Modelo().Ndir().c_str()));
        if (sub_->AvisaNifUsado()) ctrlDireccion_->FocoResidencia();
    }
}

void FrmSubCta::residencia(const QString& clave)
{
    const std::string codigo = TCta_->text().toStdString();
    const auto l = subcuentas::Clave349(codigo, clave.toStdString());
    if (!l.visible) return;
    LblCl349_->setText(QString::fromStdString(l.titulo));
    llenaLista(CmbCl349_, l.entradas);
    CmbCl349_->setVisible(true);
    LblCl349_->setVisible(true);
    if (l.regimenForzado) ComunKovUfe::SeleccionaClave(*CmbClRegEspecial_, QStringLiteral("09"), 2);
}

void FrmSubCta::enfoca(const std::string& columna)
{
    if (columna == "may_nif") {
        focoNif();
    } else if (QWidget* w = enlaces_.control(columna)) {
        ir(w);
    }
}

void FrmSubCta::ir(QWidget* w)
{
    if (Ficha_->isAncestorOf(w)) {
        for (int i = 0; i < Ficha_->count(); ++i)
            if (Ficha_->widget(i)->isAncestorOf(w)) Ficha_->setCurrentIndex(i);
    }
    w->setFocus();
}

void FrmSubCta::focoNif()
{
    Ficha_->setCurrentIndex(0);
    ctrlDireccion_->FocoNif();
}

void FrmSubCta::PonFoco()
{
    if (Tdes_->isEnabled())
        Tdes_->setFocus();
    else if (!txtAlerta_->isHidden())
        txtAlerta_->setFocus();
    else
        focoNif();
}

bool FrmSubCta::GrabaSubcuenta()
{
    if (!sub_ || sub_->Cuenta.empty()) return false;
    enlaces_.recoge(*sub_);
    if (sub_->esPersonal()) {
        // The control checks its boxes; its entry is written with the row.
        if (recorta(QString::fromStdString(ctrlDireccion_->Modelo().Nif())).empty()) {
            focoNif();
            return false;
        }
        if (!ComunKovUfe::CompruebaClaveRetencion193(*this)) return false;
        if (CmbSubCla_->isEnabled() && CmbTip193_->currentIndex() < 0) {
            os::interaction().message("Debe seleccionar el tipo", 0, "");
            ir(CmbTip193_);
            return false;
        }
        if (!ctrlDireccion_->Recoge()) {
            Ficha_->setCurrentIndex(0);
            return false;
        }
        sub_->Tercero = ctrlDireccion_->Direccion();
        sub_->pon("May_PCon", txtPCon_->text().trimmed().isEmpty() ? ctrlDireccion_->Modelo().PersonaContacto()
                                                                   : txtPCon_->text().toStdString());
    }
    std::optional<std::string> nota;
    if (notas_.Codigo() == sub_->Cuenta && notas_.Cambiada(TxtNot_->toPlainText().toStdString()))
        nota = TxtNot_->toPlainText().toStdString();
    if (!sub_->GrabaSubcuenta(nota)) {
        enlaces_.muestra(*sub_);
        enfoca(sub_->Foco);
        return false;
    }
    if (!MiSubCta.empty())
        accept();
    else
        LimpiaPantalla();
    return true;
}

bool FrmSubCta::GrabaNotas()
{
    if (!sub_ || notas_.Codigo().empty()) return false;
    const bool hecho = notas_.Graba(TxtNot_->toPlainText().toStdString());
    cmdBorraNota_->setEnabled(!notas_.SinNota());
    cmdImprimeNota_->setEnabled(!notas_.SinNota());
    return hecho;
}

bool FrmSubCta::ImprimeNotas()
{
    QPrinter impresora(QPrinter::HighResolution);
    return ImprimeNotas(impresora);
}

bool FrmSubCta::ImprimeNotas(QPrinter& impresora)
{
    if (!sub_ || sub_->Cuenta.empty()) return false;
    const QPageLayout hoja = impresora.pageLayout();
    const QSizeF mm = hoja.pageSize().size(QPageSize::Millimeter);
    const QMarginsF margenes = hoja.margins(QPageLayout::Millimeter);
    report::PageSetup pagina;
    pagina.width = std::min(mm.width(), mm.height());
    pagina.height = std::max(mm.width(), mm.height());
    pagina.landscape = hoja.orientation() == QPageLayout::Landscape;
    pagina.left = margenes.left();
    pagina.right = margenes.right();
    pagina.top = margenes.top();
    pagina.bottom = margenes.bottom();
    report::FontDef letra;
    letra.family = "Courier";
    letra.size = 10;
    // Courier's advance is 0.6 of its size: the rules fill the printable width.
    const double ancho = (pagina.landscape ? pagina.height : pagina.width) - pagina.left - pagina.right;
    const int columnas = std::max(10, static_cast<int>(ancho / (0.6 * 10 * 25.4 / 72.0)) - 1);
    const std::string texto = subcuentas::TextoImpresionNota(
        CodEmpresa, NomEmpresa, sub_->Cuenta, Tdes_->text().toStdString(),
        sub_->esPersonal() ? ctrlDireccion_->Modelo().Nif() : std::string(), sub_->esPersonal(),
        TxtNot_->toPlainText().toStdString(), columnas);
    try {
        report::Listing listado = report::textListing(texto, pagina, letra);
        listado.title = "Notas " + sub_->Cuenta;
        report::Document documento(report::listingReport(listado));
        report::printOn(documento, impresora);
    } catch (const report::ReportError& e) {
        os::interaction().message(e.what(), 16, "");
        return false;
    }
    os::interaction().message("Impresión Finalizada", 0, "");
    return true;
}

void FrmSubCta::Borra()
{
    if (sub_ && sub_->Borra()) Cierra();
}

void FrmSubCta::Oculta()
{
    if (sub_ && sub_->Oculta())
        Cierra();
    else if (Tdes_->isEnabled())
        PonFoco();
}

void FrmSubCta::Mueve(bool adelante)
{
    if (!sub_ || sub_->Cuenta.empty()) return;
    const std::string codigo = sub_->BuscaSiguiente(sub_->Cuenta, adelante);
    if (codigo.empty()) return;
    LimpiaPantalla();
    TCta_->setText(QString::fromStdString(codigo));
    IntroCodigo();
}

void FrmSubCta::Cierra()
{
    if (TCta_->isEnabled() || !MiSubCta.empty())
        reject();
    else
        LimpiaPantalla();
}

// ---- related windows --------------------------------------------------------------

void FrmSubCta::Arbol()
{
    if (cmdBorrar_->isEnabled() || !ImgArbol_->isEnabled()) return;
    Ventanas::Propiedades p{{"Origen", "S"}, {"NomConex", sub_ ? sub_->Conexion() : CadenaConexionEmpresa}};
    Ventanas::Muestra("FrmArbol", p);
    const std::string cuenta = p["ValDev"];
    if (!cuenta.empty()) {
        TCta_->setText(QString::fromStdString(cuenta));
        IntroCodigo();
    } else if (TCta_->isEnabled()) {
        TCta_->setFocus();
    } else {
        PonFoco();
    }
}

void FrmSubCta::Extracto()
{
    if (!CmdExt_->isEnabled()) return;
    Ventanas::Propiedades p{{"AnaDiario", "S"}, {"Cuenta", TCta_->text().toStdString()}};
    Ventanas::Muestra("FrmExtracto", p);
    PonFoco();
}

void FrmSubCta::Acumulados()
{
    if (!CmdMayor_->isEnabled()) return;
    Ventanas::Propiedades p{{"CtaMay", TCta_->text().toStdString()}};
    Ventanas::Muestra("FrmMayor", p);
    PonFoco();
}

void FrmSubCta::Aux190()
{
    if (!cmdAux190_->isEnabled()) return;
    const auto& m = ctrlDireccion_->Modelo();
    if (recorta(QString::fromStdString(m.Nif())).empty()) {
        os::interaction().message("Debe cubrir el nif de la cuenta antes de acceder a los datos auxiliares.", 64, "");
        focoNif();
        return;
    }
    Ventanas::Propiedades p{{"dni", m.Nif()}, {"Nombre", m.NombreCompleto}};
    Ventanas::Muestra("frmFamiliares", p);
    PonFoco();
}

void FrmSubCta::GestorDocumental()
{
    const auto& m = ctrlDireccion_->Modelo();
    if (!sub_ || recorta(QString::fromStdString(m.Nif())).empty()) return;
    const std::string parametros =
        ModComGesDoc::ParametrosGesDoc(m.Nif(), m.NombreCompleto, "C", NifEmpresa, NomEmpresa, 1,
                                       std::to_string(CodEmpresa), sub_->Cuenta, EjercicioActual, CarpetaGesDoc, false,
                                       "", "001", "");
    ModComGesDoc::AbrirGestorDocumental(parametros, CarpetaDatos);
}

void FrmSubCta::Sincroniza()
{
    if (!cmdSincroniza_->isEnabled()) return;
    const std::string nombre = ctrlDireccion_->Modelo().NombreCompleto;
    if (!recorta(QString::fromStdString(nombre)).empty()) Tdes_->setText(QString::fromStdString(nombre));
    if (Tdes_->isEnabled()) Tdes_->setFocus();
}

void FrmSubCta::eligeCuenta(QLineEdit* campo, QLabel* etiqueta)
{
    const QString antes = campo->text();
    campo->clear();
    std::string elegida;
    if (campo == txtCueRet_) {
        const std::string codigo = TCta_->text().toStdString();
        const bool cliente = codigo.rfind("43", 0) == 0 || codigo.rfind("440", 0) == 0;
        ComunKovUfe::DatosSubcuenta datos;
        elegida = ComunKovUfe::EligeSubcuenta(campo, cliente ? "473" : "4751", false, false, datos, false, "FrmSubCta");
        if (!elegida.empty() && elegida != "-1") etiqueta->setText(QString::fromStdString(datos.Titulo));
    } else {
        elegida = kovra::Elegir::EligeCuenta(campo, false, true, EsTipo, false);
    }
    if (elegida.empty() || elegida == "-1") campo->setText(antes);
    campo->setFocus();
}

// ---- the keyboard: Enter and Up chains of the fields ------------------------------

void FrmSubCta::cadena()
{
    for (QWidget* w : std::initializer_list<QWidget*>{
             Tdes_, Txtivhab_, Txtprec_, CmbIntra_, CmbProrra_, ChkRet_, txtMedio_, txt_BIC_, txtAlerta_, txt_Cuenta_,
             TCuenta_, TBic_, TFpago_, TctaPago_, Tcontra_, txtCueRet_, Tban_, CmbTipoFac_, CmbClRegEspecial_, CmbCl349_,
             CmbCob_, CmbCla_, CmbCla193_, CmbTip193_, CmbSubCla_, CmTiva_, txtCentro_, ChkPedNif_, txtPorIva_})
        w->installEventFilter(this);
    const std::pair<QComboBox*, const char*> ayudas[] = {{CmbCla_, nullptr}, {CmbCla193_, nullptr}, {CmbCob_, nullptr},
                                                         {CmbIntra_, nullptr}, {CmbSubCla_, nullptr},
                                                         {CmbTip193_, nullptr}, {CmTiva_, nullptr}};
    (void)ayudas;
}

bool FrmSubCta::valida(int indice, QWidget* w)
{
    enlaces_.recoge(*sub_);
    const bool ok = sub_->ValidaCampo(indice, false);
    // A check may complete the field (IBAN, BIC) and the names beside it.
    for (const char* c : {"may_fpago", "may_cobro", "may_contra", "may_cueret", "iban", "bic", "May_Cen"})
        if (QWidget* control = enlaces_.control(c))
            if (auto* t = qobject_cast<QLineEdit*>(control)) {
                const std::string v = sub_->texto(c);
                if (c == std::string("may_fpago"))
                    t->setText(sub_->numero(c) == 0 ? t->text() : QString::number(sub_->numero(c)));
                else
                    t->setText(QString::fromStdString(v));
            }
    muestraNombres();
    if (!ok) {
        if (!sub_->Foco.empty())
            enfoca(sub_->Foco);
        else
            w->setFocus();
    }
    return ok;
}

// Enter in a field; true when the key was used.
bool FrmSubCta::intro(QWidget* w)
{
    const auto visible = [](QWidget* c) { return !c->isHidden(); };
    const auto disponible = [](QWidget* c) { return c->isEnabled() && !c->isHidden(); };
    const auto nifOGraba = [&] {
        if (Ficha_->isTabEnabled(0))
            focoNif();
        else
            GrabaSubcuenta();
    };
    if (w == Tdes_) {
        if (!valida(1, w)) return true;
        for (QWidget* c : {static_cast<QWidget*>(Txtivhab_), static_cast<QWidget*>(CmbIntra_),
                           static_cast<QWidget*>(CmbProrra_), static_cast<QWidget*>(ChkRet_),
                           static_cast<QWidget*>(txtCobEfec_), static_cast<QWidget*>(txt_Banco_)})
            if (visible(c)) {
                ir(c);
                return true;
            }
        if (sub_->Nuevo || txtAlerta_->isHidden())
            nifOGraba();
        else
            ir(txtAlerta_);
    } else if (w == Txtivhab_) {
        if (visible(Txtprec_))
            ir(Txtprec_);
        else
            GrabaSubcuenta();
    } else if (w == Txtprec_ || w == CmbIntra_ || w == CmbProrra_ || w == ChkRet_ || w == txtMedio_ || w == txt_BIC_ ||
               w == ChkPedNif_) {
        GrabaSubcuenta();
    } else if (w == txtAlerta_) {
        nifOGraba();
    } else if (w == txt_Cuenta_) {
        if (!valida(8, w)) return true;
        if (txt_Cuenta_->text().trimmed().isEmpty())
            GrabaSubcuenta();
        else
            ir(txt_IBAN_);
    } else if (w == TCuenta_) {
        if (!valida(2, w)) return true;
        ir(TCuenta_->text().trimmed().isEmpty() ? TFpago_ : TIban_);
    } else if (w == TBic_) {
        valida(7, w);
        return false;
    } else if (w == TFpago_ || w == TctaPago_ || w == Tcontra_ || w == txtCueRet_) {
        const int indice = w == TFpago_ ? 3 : w == TctaPago_ ? 4 : w == Tcontra_ ? 5 : 6;
        if (!valida(indice, w)) return true;
        focusNextChild();
    } else if (w == CmbTipoFac_) {
        ir(CmbClRegEspecial_->isEnabled() ? static_cast<QWidget*>(CmbClRegEspecial_) : CmbCl349_);
    } else if (w == CmbClRegEspecial_) {
        ir(visible(CmbCl349_) ? static_cast<QWidget*>(CmbCl349_) : CmbCob_);
    } else if (w == CmbCl349_) {
        ir(CmbCob_);
    } else if (w == CmbCob_) {
        if (CmbCla_->isEnabled())
            ir(CmbCla_);
        else if (visible(txtCentro_))
            ir(txtCentro_);
        else if (disponible(ChkPedNif_))
            ir(ChkPedNif_);
        else
            GrabaSubcuenta();
    } else if (w == CmbCla_) {
        for (QWidget* c : {static_cast<QWidget*>(CmbCla193_), static_cast<QWidget*>(CmbTip193_),
                           static_cast<QWidget*>(CmbSubCla_)})
            if (c->isEnabled()) {
                ir(c);
                return true;
            }
        ir(CmTiva_);
    } else if (w == CmbCla193_) {
        ir(CmbTip193_);
    } else if (w == CmbTip193_) {
        ir(CmbSubCla_->isEnabled() ? static_cast<QWidget*>(CmbSubCla_) : CmTiva_);
    } else if (w == CmbSubCla_) {
        ir(CmTiva_);
    } else if (w == CmTiva_) {
        if (visible(txtCentro_))
            ir(txtCentro_);
        else if (disponible(ChkPedNif_))
            ir(ChkPedNif_);
        else
            GrabaSubcuenta();
    } else if (w == txtCentro_) {
        if (CentrosHabilitados && !valida(9, w)) return true;
        if (disponible(ChkPedNif_))
            ir(ChkPedNif_);
        else
            GrabaSubcuenta();
    } else if (w == txtPorIva_) {
        // The tobacco mark follows the rate; Enter stays in the field.
        const bool tabaco = subcuentas::MuestraTabaco(TCta_->text().toStdString(),
                                                      txtPorIva_->text().replace(',', '.').toDouble(), ChkRec_->isChecked());
        if (!tabaco) ChkTabaco_->setChecked(false);
        ChkTabaco_->setVisible(tabaco);
    } else {
        return false;
    }
    return true;
}

// The Up arrow (on key release); true when the key was used.
bool FrmSubCta::arriba(QWidget* w)
{
    const auto visible = [](QWidget* c) { return !c->isHidden(); };
    const auto disponible = [](QWidget* c) { return c->isEnabled() && !c->isHidden(); };
    const auto primero = [](std::initializer_list<std::pair<QWidget*, bool>> destinos) -> QWidget* {
        for (const auto& [c, vale] : destinos)
            if (vale) return c;
        return nullptr;
    };
    QWidget* destino = nullptr;
    if (w == txtAlerta_)
        destino = Tdes_->isEnabled() ? Tdes_ : nullptr;
    else if (w == Tban_) {
        ctrlDireccion_->SeleccionarUltimo();
        return true;
    } else if (w == CmbTipoFac_)
        destino = disponible(Chk347_) ? static_cast<QWidget*>(Chk347_) : Tcontra_;
    else if (w == CmbClRegEspecial_)
        destino = CmbTipoFac_;
    else if (w == CmbCl349_)
        destino = CmbClRegEspecial_->isEnabled() ? static_cast<QWidget*>(CmbClRegEspecial_) : CmbTipoFac_;
    else if (w == CmbCob_)
        destino = visible(CmbCl349_) ? static_cast<QWidget*>(CmbCl349_) : CmbClRegEspecial_;
    else if (w == CmbCla_)
        destino = CmbCob_;
    else if (w == CmbCla193_)
        destino = CmbCla_;
    else if (w == CmbTip193_)
        destino = CmbCla193_->isEnabled() ? static_cast<QWidget*>(CmbCla193_) : CmbCla_;
    else if (w == CmbSubCla_)
        destino = CmbTip193_->isEnabled() ? static_cast<QWidget*>(CmbTip193_) : CmbCla_;
    else if (w == CmTiva_)
        destino = primero({{CmbSubCla_, CmbSubCla_->isEnabled()}, {CmbTip193_, CmbTip193_->isEnabled()}, {CmbCla_, true}});
    else if (w == txtCentro_)
        destino = primero({{CmTiva_, CmTiva_->isEnabled()}, {CmbCob_, CmbCob_->isEnabled()}, {CmbCla_, CmbCla_->isEnabled()}});
    else if (w == ChkPedNif_)
        destino = CmTiva_;
    else
        return false;
    if (destino) ir(destino);
    return true;
}

// Leaving the note with a changed text asks whether to save it; Enter and Up
// follow the chains of the fields; in the lists the navigation keys never
// move the choice (typed letters still do), F4 opens the list.
bool FrmSubCta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtNot_ && evento->type() == QEvent::FocusOut && !notas_.Codigo().empty() &&
        notas_.Cambiada(TxtNot_->toPlainText().toStdString()) &&
        os::interaction().message("¿Desea Guardar los Cambios de las notas?", 36, "") == 6)
        GrabaNotas();
    auto* w = qobject_cast<QWidget*>(objeto);
    if (!w || !sub_ || sub_->Cuenta.empty()) return QDialog::eventFilter(objeto, evento);
    auto* lista = qobject_cast<QComboBox*>(w);
    if (evento->type() == QEvent::FocusIn && lista && !lista->toolTip().isEmpty()) zrAyu_->setText(lista->toolTip());
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        const int tecla = k->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (intro(w)) return true;
            if (lista || qobject_cast<QCheckBox*>(w)) {
                focusNextChild();
                return true;
            }
            return QDialog::eventFilter(objeto, evento);
        }
        const bool fija = w == CmbCla_ || w == CmbClRegEspecial_ || w == CmbCob_ || w == CmbIntra_ || w == CmbSubCla_ ||
                          w == CmbTip193_ || w == CmbTipoFac_ || w == CmTiva_ || w == ChkPedNif_;
        if (w == CmbIntra_ && tecla == Qt::Key_Up) {
            PonFoco();
            return true;
        }
        const bool navega = tecla == Qt::Key_Up || tecla == Qt::Key_Down || tecla == Qt::Key_PageUp ||
                            tecla == Qt::Key_PageDown || tecla == Qt::Key_Home || tecla == Qt::Key_End ||
                            tecla == Qt::Key_F4 || tecla == Qt::Key_Space;
        if (fija && navega) {
            // Keys consumed here still reach the window's release handler.
            return tecla != Qt::Key_PageDown ? true : false;
        }
        if (lista && tecla == Qt::Key_F4) return true;
        if (tecla == Qt::Key_Up && (lista || w == ChkPedNif_ || w == txtAlerta_ || w == Tban_ || w == txtCentro_))
            return true;
    } else if (evento->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (lista && k->key() == Qt::Key_F4) {
            ComunKovUfe::DespliegaCombo(lista);
            return true;
        }
        if (k->key() == Qt::Key_Up && arriba(w)) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Esc and PageDown act on key release, wherever the focus is.
void FrmSubCta::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_PageDown) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void FrmSubCta::keyReleaseEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() == Qt::ControlModifier;
    QWidget* foco = focusWidget();
    const bool enLista = foco && foco->objectName().toUpper().startsWith(QLatin1String("CM"));
    if (e->key() == Qt::Key_Escape) {
        Cierra();
    } else if (e->key() == Qt::Key_PageDown) {
        GrabaSubcuenta();
    } else if (ctrl && (e->key() == Qt::Key_A || e->key() == Qt::Key_Minus) && cmdAnterior_->isEnabled()) {
        Mueve(false);
    } else if (ctrl && (e->key() == Qt::Key_S || e->key() == Qt::Key_Plus) && cmdSiguiente_->isEnabled()) {
        Mueve(true);
    } else if (e->key() == Qt::Key_F3 && cmdSincroniza_->isEnabled()) {
        Sincroniza();
    } else if (e->key() == Qt::Key_F4 && cmdAux190_->isEnabled() && !enLista) {
        Aux190();
    } else if (e->key() == Qt::Key_N && e->modifiers() == Qt::AltModifier) {
        Ficha_->setCurrentIndex(1);
        if (!TxtNot_->hasFocus()) TxtNot_->setFocus();
    } else {
        QDialog::keyReleaseEvent(e);
        return;
    }
    e->accept();
}
