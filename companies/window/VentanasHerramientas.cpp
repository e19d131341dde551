#include "companies/window/VentanasHerramientas.h"

#include "companies/Herramientas.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kovra::companies {
namespace {

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

int anoEdicion()
{
    try {
        return std::stoi(EjercicioActual);
    } catch (const std::exception&) {
        return 2021;
    }
}

double numero(const QLineEdit* t)
{
    QString s = t->text();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

} // namespace

// ---- FrmCnae ------------------------------------------------------------------------

FrmCnae::FrmCnae(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCnae"));
    setWindowTitle(QStringLiteral("Selección de Cnae"));
    resize(640, 520);
    arbol_ = new QTreeWidget(this);
    arbol_->setObjectName(QStringLiteral("TreeView1"));
    arbol_->setHeaderHidden(true);
    bus_ = new QLineEdit(this);
    bus_->setObjectName(QStringLiteral("Txtbus"));
    cmdBus_ = boton(QStringLiteral("CmdBus"), QStringLiteral("Buscar"), this);
    cmdSig_ = boton(QStringLiteral("CmdSig"), QStringLiteral("Siguiente"), this);
    cmdExp_ = new QToolButton(this);
    cmdExp_->setObjectName(QStringLiteral("CmdExp"));
    cmdExp_->setText(QStringLiteral("+"));
    cmdExp_->setToolTip(QStringLiteral("Expandir el arbol"));
    cmdBus_->setEnabled(false);
    cmdSig_->setEnabled(false);
    connect(bus_, &QLineEdit::textChanged, this, [this](const QString& t) {
        cmdBus_->setEnabled(!t.trimmed().isEmpty());
        cmdSig_->setEnabled(cmdBus_->isEnabled());
    });
    connect(bus_, &QLineEdit::returnPressed, this, &FrmCnae::Buscar);
    connect(cmdBus_, &QPushButton::clicked, this, &FrmCnae::Buscar);
    connect(cmdSig_, &QPushButton::clicked, this, &FrmCnae::Siguiente);
    connect(cmdExp_, &QToolButton::clicked, this, [this] {
        const bool expandir = cmdExp_->text() == QLatin1String("+");
        ExpandeArbol(expandir);
        cmdExp_->setText(expandir ? QStringLiteral("-") : QStringLiteral("+"));
        cmdExp_->setToolTip(expandir ? QStringLiteral("Contraer el arbol") : QStringLiteral("Expandir el arbol"));
        if (!items_.empty()) arbol_->setCurrentItem(items_.front());
        arbol_->setFocus();
    });
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* it) { DobleClic(it->data(0, Qt::UserRole).toInt()); });

    auto* cabecera = new QLabel(QStringLiteral("Selección de Cnae"), this);
    QFont f = cabecera->font();
    f.setBold(true);
    cabecera->setFont(f);
    auto* busca = new QHBoxLayout;
    busca->addWidget(bus_, 1);
    busca->addWidget(cmdBus_);
    busca->addWidget(cmdSig_);
    busca->addWidget(cmdExp_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cabecera);
    v->addLayout(busca);
    v->addWidget(arbol_, 1);

    // Errors while the tree fills are passed over: what was read stays.
    try {
        datos_.CargaDeBase();
    } catch (const std::exception&) {
    }
    items_.assign(std::size_t(datos_.cuenta()) + 1, nullptr);
    for (int i = 1; i <= datos_.cuenta(); ++i) {
        const NodoCnae& n = datos_.nodo(i);
        auto* it = n.padre ? new QTreeWidgetItem(items_[std::size_t(n.padre)]) : new QTreeWidgetItem(arbol_);
        it->setText(0, QString::fromStdString(n.texto));
        it->setData(0, Qt::UserRole, i);
        items_[std::size_t(i)] = it;
    }
    items_.erase(items_.begin());
}

void FrmCnae::muestra(int indice)
{
    if (indice == 0) {
        os::interaction().message(datos_.mensaje(), 64, "");
    } else {
        QTreeWidgetItem* it = items_[std::size_t(indice - 1)];
        if (it->parent()) it->parent()->setExpanded(true);
        arbol_->setCurrentItem(it);
        arbol_->scrollToItem(it);
    }
    arbol_->setFocus();
}

void FrmCnae::Buscar()
{
    ExpandeArbol(false);
    muestra(datos_.Busca(bus_->text().toStdString()));
}

void FrmCnae::Siguiente() { muestra(datos_.Siguiente(bus_->text().toStdString())); }

void FrmCnae::ExpandeArbol(bool expandir)
{
    arbol_->clearSelection();
    if (expandir)
        arbol_->expandAll();
    else
        arbol_->collapseAll();
}

void FrmCnae::DobleClic(int indice)
{
    const std::string v = datos_.ValorDevuelto(indice);
    if (v.empty()) return;
    ValDev = v;
    accept();
}

// ---- FrmcalPro ----------------------------------------------------------------------

FrmcalPro::FrmcalPro(int tri, QWidget* parent) : QDialog(parent), Tri(tri)
{
    setObjectName(QStringLiteral("FrmcalPro"));
    setWindowTitle(QStringLiteral("Cálculo Porcentaje Trimestral Comuneros"));
    diasTrimestre_ = DiasTrimestre(Tri, anoEdicion());
    const auto campo = [this](const char* nombre, bool bloqueado) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nombre));
        t->setReadOnly(bloqueado);
        return t;
    };
    auto* trimestre = campo("TxtTri", true);
    trimestre->setText(QString::number(Tri));
    auto* dias = campo("TxtDiasTri", true);
    dias->setText(QString::number(diasTrimestre_));
    dias1_ = campo("TxtDias1", false);
    dias2_ = campo("TxtDias2", false);
    por1_ = campo("TxtPor1", false);
    por2_ = campo("TxtPor2", false);
    resultado_ = campo("TxtResultado", true);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Trimestre.."), trimestre);
    f->addRow(QStringLiteral("Días Trimestre.."), dias);
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(new QLabel(QStringLiteral("Días")));
    fila1->addWidget(dias1_);
    fila1->addWidget(new QLabel(QStringLiteral("%")));
    fila1->addWidget(por1_);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(new QLabel(QStringLiteral("Días")));
    fila2->addWidget(dias2_);
    fila2->addWidget(new QLabel(QStringLiteral("%")));
    fila2->addWidget(por2_);
    f->addRow(fila1);
    f->addRow(fila2);
    f->addRow(QStringLiteral("% Trimestre.."), resultado_);
    auto* aceptar = boton(QStringLiteral("cmdAceptar"), QStringLiteral("Aceptar"), this);
    auto* salir = boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    connect(aceptar, &QPushButton::clicked, this, &FrmcalPro::Acepta);
    connect(salir, &QPushButton::clicked, this, [this] {
        Tag.clear();
        reject();
    });
    for (QLineEdit* t : {por1_, por2_}) connect(t, &QLineEdit::editingFinished, this, &FrmcalPro::Calcula);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(aceptar);
    b->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
}

void FrmcalPro::Calcula()
{
    // Days run from 0 to the days of the quarter; percentages from 0 to 100.
    const auto dias = [this](QLineEdit* t) { return std::clamp(static_cast<int>(numero(t)), 0, diasTrimestre_); };
    const auto por = [](QLineEdit* t) { return std::clamp(numero(t), 0.0, 100.0); };
    resultado_->setText(QString::fromStdString(
        TextoPorcentaje(PorcentajeTrimestral(por(por1_), dias(dias1_), por(por2_), dias(dias2_), diasTrimestre_))));
}

void FrmcalPro::Acepta()
{
    Calcula();
    Tag = resultado_->text();
    accept();
}

// ---- FrmConfigEnt -------------------------------------------------------------------

FrmConfigEnt::FrmConfigEnt(bool gastos, QWidget* parent) : QDialog(parent), Gastos(gastos)
{
    setObjectName(QStringLiteral("FrmConfigEnt"));
    const QString tipo = Gastos ? QStringLiteral("Gastos") : QStringLiteral("Ingresos");
    setWindowTitle(QStringLiteral("Configuración Entrada de datos de ") + tipo);
    ModComKovUfeRen::LeeConfiguracionEntrada(CodEmpresa, registro_, Gastos);

    auto* marco = new QGroupBox(QStringLiteral("Entrada de ") + tipo, this);
    auto* f = new QFormLayout(marco);
    const std::pair<const char*, const char*> textos[] = {
        {"IFacCuo", "Introducir facturas por cuota"}, {"PDes", "Pedir Descripción concepto"},
        {"CodIncr", "Código Autoincremental"},       {"PedCod", "Pedir Documento"},
        {"pedTipoFac", "Pedir Tipo de Factura"},      {"pedClRegEsp", "Pedir clave regimen especial"}};
    for (const auto& [columna, texto] : textos) {
        auto* b = new QCheckBox(QString::fromUtf8(texto), marco);
        b->setObjectName(QStringLiteral("Chk") + QString::fromLatin1(columna));
        b->setChecked(CampoEntrada(registro_, columna) == "S");
        marcas_[columna] = b;
        f->addRow(b);
    }
    marcas_["PDes"]->setChecked(false);
    marcas_["PDes"]->setEnabled(false);
    const int longitud = NivelSubcuenta > 0 ? NivelSubcuenta : 8;
    ctaGto_ = new QLineEdit(QString::fromStdString(registro_.CtaGto), marco);
    ctaGto_->setObjectName(QStringLiteral("TxtCtaGto"));
    ctaGto_->setMaxLength(longitud);
    ctaSup_ = new QLineEdit(QString::fromStdString(registro_.CtaSup), marco);
    ctaSup_->setObjectName(QStringLiteral("TxtCtaSup"));
    ctaSup_->setMaxLength(longitud);
    tituloGto_ = new QLabel(marco);
    tituloSup_ = new QLabel(marco);
    for (auto [campo, titulo] : {std::pair{ctaGto_, tituloGto_}, std::pair{ctaSup_, tituloSup_}})
        if (!campo->text().isEmpty())
            titulo->setText(QString::fromStdString(ComunKovUfe::DameTituloCuenta(campo->text().toStdString())));
    auto* lgto = new QLabel(QStringLiteral("Cta Gasto no deducible.."), marco);
    f->addRow(lgto, ctaGto_);
    f->addRow(QString(), tituloGto_);
    f->addRow(QStringLiteral("Cuenta Suplidos .........."), ctaSup_);
    f->addRow(QString(), tituloSup_);
    lgto->setVisible(Gastos);
    ctaGto_->setVisible(Gastos);
    tituloGto_->setVisible(Gastos);
    connect(ctaGto_, &QLineEdit::returnPressed, this, &FrmConfigEnt::Graba);
    connect(ctaSup_, &QLineEdit::returnPressed, this, [this] { compruebaCuenta(ctaSup_, tituloSup_, "555", false); });

    auto* grabar = boton(QStringLiteral("cmdGrabar"), QStringLiteral("Grabar"), this);
    auto* salir = boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    connect(grabar, &QPushButton::clicked, this, &FrmConfigEnt::Graba);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(grabar);
    b->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(b);
}

bool FrmConfigEnt::compruebaCuenta(QLineEdit* campo, QLabel* titulo, const std::string& prefijo, bool desdeGrabar)
{
    titulo->clear();
    if (desdeGrabar && campo->text().trimmed().isEmpty()) return true;
    ComunKovUfe::DatosSubcuenta datos;
    const std::string r = ComunKovUfe::EligeSubcuenta(campo, prefijo, false, false, datos, false, "FrmConfigEnt");
    if (r.empty()) {
        campo->setFocus();
        return false;
    }
    campo->setText(QString::fromStdString(r));
    titulo->setText(QString::fromStdString(ComunKovUfe::DameTituloCuenta(r)));
    if (!desdeGrabar) campo->setFocus();
    return true;
}

bool FrmConfigEnt::Graba()
{
    if (Gastos && !compruebaCuenta(ctaGto_, tituloGto_, "6", true)) return false;
    std::map<std::string, bool> marcas;
    for (const auto& [columna, b] : marcas_) marcas[columna] = b->isChecked();
    GuardaConfigEnt(CodEmpresa, Gastos, marcas, ctaGto_->text().toStdString(), ctaSup_->text().toStdString());
    accept();
    return true;
}

// ---- FrmCopiaTipo -------------------------------------------------------------------

FrmCopiaTipo::FrmCopiaTipo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCopiaTipo"));
    setWindowTitle(QStringLiteral("Copiar Ficheros Tipo"));
    auto* cabecera = new QLabel(QStringLiteral("Copiar Ficheros Tipo a la Empresa"), this);
    auto* marco = new QGroupBox(QStringLiteral("Seleccione los ficheros a traspasar "), this);
    auto* mv = new QVBoxLayout(marco);
    const std::pair<const char*, const char*> casillas[] = {
        {"ChkConceptos", "Fichero de Conceptos Generales"}, {"ChkFormasPago", "Fichero de Formas de Pago Tipo"},
        {"ChkPlan", "Fichero de Plan Tipo"},               {"ChkSubcuentas", "Fichero Subcuentas Tipo"},
        {"ChkPredefinidos", "Fichero de Asientos Predefinidos Tipo"},
        {"ChkFijos", "Fichero de Asientos Fijos Tipo"}};
    for (const auto& [nombre, texto] : casillas) {
        auto* b = new QCheckBox(QString::fromUtf8(texto), marco);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setChecked(true);
        Casillas[nombre] = b;
        mv->addWidget(b);
    }
    progreso_ = new QProgressBar(this);
    progreso_->setObjectName(QStringLiteral("Progreso"));
    progreso_->hide();
    auto* traspasar = boton(QStringLiteral("cmdTraspasar"), QStringLiteral("Traspasar"), this);
    auto* salir = boton(QStringLiteral("cmdSalir"), QStringLiteral("Salir"), this);
    connect(traspasar, &QPushButton::clicked, this, &FrmCopiaTipo::Traspasar);
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(traspasar);
    b->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cabecera);
    v->addWidget(marco);
    v->addWidget(progreso_);
    v->addLayout(b);
}

void FrmCopiaTipo::Traspasar()
{
    const std::pair<const char*, FicheroTipo> orden[] = {
        {"ChkConceptos", FicheroTipo::Conceptos}, {"ChkFormasPago", FicheroTipo::FormasPago},
        {"ChkPlan", FicheroTipo::Plan},           {"ChkSubcuentas", FicheroTipo::Subcuentas},
        {"ChkPredefinidos", FicheroTipo::Predefinidos}, {"ChkFijos", FicheroTipo::Fijos}};
    std::vector<FicheroTipo> elegidos;
    for (const auto& [nombre, f] : orden)
        if (Casillas[nombre]->isChecked()) elegidos.push_back(f);
    if (elegidos.empty()) {
        CopiaFicherosTipo(elegidos);
        Casillas["ChkConceptos"]->setFocus();
        return;
    }
    progreso_->setMaximum(int(elegidos.size()));
    progreso_->setValue(0);
    progreso_->show();
    CopiaFicherosTipo(elegidos, [this](int n) { progreso_->setValue(n); });
    accept();
}

// ---- registration -------------------------------------------------------------------

void InstalaVentanasHerramientas()
{
    Ventanas::Registra("FrmCnae", [](Ventanas::Propiedades& p) {
        FrmCnae f;
        ui::ModalRunner::exec(f);
        p["ValDev"] = f.ValDev;
    });
    Ventanas::Registra("FrmcalPro", [](Ventanas::Propiedades& p) {
        FrmcalPro f(std::atoi(p["Tri"].c_str()));
        ui::ModalRunner::exec(f);
        p["Tag"] = f.Tag.toStdString();
    });
    Ventanas::Registra("FrmConfigEnt", [](Ventanas::Propiedades& p) {
        FrmConfigEnt f(p["Gastos"] != "N");
        ui::ModalRunner::exec(f);
    });
    Ventanas::Registra("FrmCopiaTipo", [](Ventanas::Propiedades&) {
        FrmCopiaTipo f;
        ui::ModalRunner::exec(f);
    });
}

} // namespace kovra::companies
