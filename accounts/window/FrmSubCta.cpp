#include "accounts/window/FrmSubCta.h"

#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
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
    cabeza->addWidget(LblPlan_, 1);
    cabeza->addWidget(LblTipo_);
    raiz->addLayout(cabeza);

    general_ = new QWidget;
    auto* g = new QFormLayout(general_);
    general_->setObjectName(QStringLiteral("FraGeneral"));
    Tdes_ = texto("Tdes", 50);
    cmdSincroniza_ = new QPushButton(QStringLiteral("Sincronizar"));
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
    ctrlDireccion_ = new QWidget;
    ctrlDireccion_->setObjectName(QStringLiteral("ctrlDireccion"));
    auto* d = new QFormLayout(ctrlDireccion_);
    Nif_ = texto("Txtcif", 15);
    Nombre_ = texto("Nombre", 100);
    Calle_ = texto("Calle", 100);
    Pais_ = texto("txtPaisMay", 3);
    d->addRow(QStringLiteral("N.I.F. ........"), Nif_);
    d->addRow(QStringLiteral("Nombre ......"), Nombre_);
    d->addRow(QStringLiteral("Domicilio ..."), Calle_);
    d->addRow(QStringLiteral("País ........."), Pais_);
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
    pon(QStringLiteral("Clave 303................"), CmTiva_);
    pon(QStringLiteral("Cl.Retención.."), CmbCla_);
    pon(QStringLiteral("Anotar cobro............"), CmbCob_);
    pon(QStringLiteral("Cl. 349 ...."), CmbCl349_);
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
    zr->addWidget(cmdGrabaNota_);
    zr->addWidget(cmdBorraNota_);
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
    cmdOcultar_ = boton("cmdOcultar", QStringLiteral("Ocultar  "));
    barra->addStretch();
    cmdSalir_ = boton("cmdSalir", QStringLiteral("Salir"));
    raiz->addLayout(barra);

    connect(TCta_, &QLineEdit::returnPressed, this, [this] { IntroCodigo(); });
    connect(Nif_, &QLineEdit::returnPressed, this, [this] { cargaTercero(); });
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
    connect(cmdSincroniza_, &QPushButton::clicked, this, [this] {
        if (!Nombre_->text().trimmed().isEmpty()) Tdes_->setText(Nombre_->text());
        if (Tdes_->isEnabled()) Tdes_->setFocus();
    });
    connect(Ficha_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1 && sub_ && !sub_->Cuenta.empty()) {
            notas_.Carga(sub_->Cuenta);
            TxtNot_->setPlainText(QString::fromStdString(notas_.Texto()));
            cmdBorraNota_->setEnabled(!notas_.SinNota());
        }
    });

    const std::pair<const char*, QWidget*> columnas[] = {
        {"may_titulo", Tdes_},   {"may_alerta", txtAlerta_}, {"may_trec", Txtprec_},     {"may_rec", ChkRec_},
        {"may_Tab", ChkTabaco_}, {"may_347", Chk347_},      {"may_PNif", ChkPedNif_},    {"may_pr", ChkRet_},
        {"may_tipiva", CmTiva_}, {"may_190", CmbCla_},      {"may_tret", TxtPorRet_},    {"may_cueret", txtCueRet_},
        {"may_fpago", TFpago_},  {"may_cobro", TctaPago_},  {"may_contra", Tcontra_},    {"may_anot", CmbCob_},
        {"may_DiaP", txtNum21_}, {"May_Cen", txtCentro_},   {"May_RefCat", txtRefCat_},  {"May_CobEfec", txtCobEfec_},
        {"May_DesOM", txtMedio_}, {"may_intra", CmbIntra_}, {"may_Prorra", CmbProrra_},  {"may_cl349", CmbCl349_},
        {"May_PCon", txtPCon_}};
    for (const auto& [c, w] : columnas) enlaces_.enlaza(c, w);
}

int FrmSubCta::Muestra() { return ui::ModalRunner::exec(*this); }

void FrmSubCta::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    LblTipo_->setVisible(EsTipo);
    txtCentro_->setEnabled(CentrosHabilitados);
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
}

void FrmSubCta::LimpiaPantalla()
{
    sub_ = std::make_unique<ClsSubcuenta>(EsTipo);
    botones(false);
    enlaces_.muestra(*sub_);
    for (auto* w : {Txtivhab_, Txtprec_, txt_Banco_, txt_Cuenta_, txt_IBAN_, txt_BIC_, Nif_, Nombre_, Calle_, Pais_, Tban_,
                    TCuenta_, TIban_, TBic_, txtPorIva_})
        w->clear();
    for (auto* l : {LblPlan_, LblFp_, Lblcob_, LblContra_, LblRet_}) l->clear();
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
    LblDia_->setText(QString::fromStdString(d.etiquetaDia));
    CmTiva_->setEnabled(d.tipoIva190);
    CmbCla_->setEnabled(d.tipoIva190);
    CmbCl349_->setVisible(d.tipoIva190);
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
    enlaces_.muestra(*sub_);
    const auto& t = sub_->Tercero;
    Nif_->setText(QString::fromStdString(t.Nif));
    Nombre_->setText(QString::fromStdString(t.NombreCompleto.empty() ? t.Ape1 : t.NombreCompleto));
    Calle_->setText(QString::fromStdString(t.Calle));
    Pais_->setText(QString::fromStdString(t.Pais));
    LblFp_->setText(QString::fromStdString(sub_->NombreFormaPago));
    Lblcob_->setText(QString::fromStdString(sub_->NombreCobro));
    LblContra_->setText(QString::fromStdString(sub_->NombreContra));
    LblRet_->setText(QString::fromStdString(sub_->NombreRetencion));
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
    TCta_->setEnabled(false);
    botones(true);
    Tdes_->setFocus();
    return true;
}

void FrmSubCta::cargaTercero()
{
    if (!sub_) return;
    auto& t = sub_->Tercero;
    int ndir = -1;
    const std::string nif = recorta(Nif_->text());
    if (t.Cargar(nif, ndir, recorta(Pais_->text())) == 1) t.Nif = nif;
    Nombre_->setText(QString::fromStdString(t.NombreCompleto.empty() ? t.Ape1 : t.NombreCompleto));
    Calle_->setText(QString::fromStdString(t.Calle));
    if (sub_->Nuevo) sub_->AvisaNifUsado();
}

void FrmSubCta::enfoca(const std::string& columna)
{
    if (columna == "may_nif") {
        Ficha_->setCurrentIndex(0);
        Nif_->setFocus();
    } else if (QWidget* w = enlaces_.control(columna)) {
        if (Ficha_->isAncestorOf(w)) Ficha_->setCurrentIndex(0);
        w->setFocus();
    }
}

bool FrmSubCta::GrabaSubcuenta()
{
    if (!sub_ || sub_->Cuenta.empty()) return false;
    enlaces_.recoge(*sub_);
    if (sub_->esPersonal()) {
        auto& t = sub_->Tercero;
        t.Nif = recorta(Nif_->text());
        if (t.Añadir || t.Ape1.empty()) t.Ape1 = recorta(Nombre_->text());
        t.Calle = recorta(Calle_->text());
        t.Pais = recorta(Pais_->text()).empty() ? std::string("ES") : recorta(Pais_->text());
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
    return hecho;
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
        Tdes_->setFocus();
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

// Leaving the note with a changed text asks whether to save it.
bool FrmSubCta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TxtNot_ && evento->type() == QEvent::FocusOut && !notas_.Codigo().empty() &&
        notas_.Cambiada(TxtNot_->toPlainText().toStdString()) &&
        os::interaction().message("¿Desea Guardar los Cambios de las notas?", 36, "") == 6)
        GrabaNotas();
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
    if (e->key() == Qt::Key_Escape) {
        Cierra();
    } else if (e->key() == Qt::Key_PageDown) {
        GrabaSubcuenta();
    } else if (ctrl && (e->key() == Qt::Key_A || e->key() == Qt::Key_Minus) && cmdAnterior_->isEnabled()) {
        Mueve(false);
    } else if (ctrl && (e->key() == Qt::Key_S || e->key() == Qt::Key_Plus) && cmdSiguiente_->isEnabled()) {
        Mueve(true);
    } else if (e->key() == Qt::Key_F3 && cmdSincroniza_->isEnabled()) {
        cmdSincroniza_->click();
    } else {
        QDialog::keyReleaseEvent(e);
        return;
    }
    e->accept();
}
