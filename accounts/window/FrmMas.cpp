#include "accounts/window/FrmMas.h"

#include "accounts/Mascaras.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/Elegir.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kovra;

namespace {

QPushButton* boton(QBoxLayout* l, const char* nombre, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setAutoDefault(false);
    l->addWidget(b);
    return b;
}

} // namespace

FrmMas::FrmMas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmMas"));
    setWindowTitle(QStringLiteral("Modificación de Máscaras"));
    auto* v = new QVBoxLayout(this);
    auto* sel = new QHBoxLayout;
    CmbMas_ = new QComboBox;
    CmbMas_->setObjectName(QStringLiteral("CmbMas"));
    for (const char* t : {"B - Balances", "P - Pérdidas y Ganancias", "G - Facturas de Gastos", "I - Facturas de Ingresos",
                          "1 - Modelo 130", "2 - Modelo 202", "R - Renta"})
        CmbMas_->addItem(QString::fromUtf8(t));
    CmbMas_->setCurrentIndex(-1);
    sel->addWidget(new QLabel(QStringLiteral("Selección de Máscara")));
    sel->addWidget(CmbMas_, 1);
    LblTipCta_ = new QLabel(QStringLiteral("Modalidad..."));
    LblTipCta_->setObjectName(QStringLiteral("LblTipCta"));
    CmbTipCta_ = new QComboBox;
    CmbTipCta_->setObjectName(QStringLiteral("CmbTipCta"));
    CmbTipCta_->addItems({QStringLiteral("P - Pymes"), QStringLiteral("A - Abreviado"), QStringLiteral("S - Sin Animo Lucro")});
    CmbTipCta_->setToolTip(QStringLiteral("Seleccione el Modelo de Cuentas Anuales que realizará la empresa"));
    sel->addWidget(LblTipCta_);
    sel->addWidget(CmbTipCta_);
    v->addLayout(sel);
    auto* origen = new QHBoxLayout;
    LblOrigen_ = new QLabel;
    LblOrigen_->setObjectName(QStringLiteral("LblOrigen"));
    origen->addWidget(LblOrigen_, 1);
    ImgCor_ = boton(origen, "ImgCor", QStringLiteral("?"));
    ImgCor_->setToolTip(QStringLiteral("Máscaras Específicas"));
    v->addLayout(origen);
    Grid_ = new QTableWidget(0, 2);
    Grid_->setObjectName(QStringLiteral("Grid"));
    Grid_->setHorizontalHeaderLabels({QStringLiteral("Título"), QStringLiteral("Cuentas")});
    Grid_->horizontalHeader()->setStretchLastSection(true);
    Grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(Grid_, 1);
    Lbltit_ = new QLabel;
    Lbltit_->setObjectName(QStringLiteral("Lbltit"));
    v->addWidget(Lbltit_);
    Tctas_ = new QLineEdit;
    Tctas_->setObjectName(QStringLiteral("Tctas"));
    v->addWidget(Tctas_);
    PicSig_ = new QWidget;
    PicSig_->setObjectName(QStringLiteral("PicSig"));
    auto* sig = new QHBoxLayout(PicSig_);
    sig->addWidget(new QLabel(QStringLiteral("Opciones Búsqueda")));
    auto* Cmdsig = boton(sig, "Cmdsig", QStringLiteral("Siguiente"));
    auto* Cmdeste = boton(sig, "Cmdeste", QStringLiteral("Cancelar"));
    v->addWidget(PicSig_);
    PicSig_->hide();
    LblAyuda_ = new QLabel;
    LblAyuda_->setObjectName(QStringLiteral("LblAyuda"));
    v->addWidget(LblAyuda_);
    v->addWidget(new QLabel(QStringLiteral("LA MODIFICACIÓN DE LAS MÁSCARAS PUEDE AFECTAR AL FUNCIONAMIENTO DEL PROGRAMA")));
    auto* b = new QHBoxLayout;
    cmdModificar_ = boton(b, "cmdModificar", QStringLiteral("Modificar"));
    cmdGrabar_ = boton(b, "cmdGrabar", QStringLiteral("Grabar"));
    cmdBuscar_ = boton(b, "cmdBuscar", QStringLiteral("Buscar"));
    CmdRes_ = boton(b, "CmdRes", QStringLiteral("Restaurar Máscaras"));
    CmdTras_ = boton(b, "CmdTras", QStringLiteral("Traspasar Máscaras"));
    auto* formato = boton(b, "cmdFormato", QStringLiteral("Formato"));
    b->addStretch();
    auto* salir = boton(b, "cmdSalir", QStringLiteral("Salir"));
    v->addLayout(b);

    connect(CmbMas_, qOverload<int>(&QComboBox::activated), this, [this] {
        TipoMascara = CmbMas_->currentText().left(1).trimmed().toStdString();
        Tctas_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(TipoMascara == "R" ? QStringLiteral("[0-9,?\\-. ]*") : QStringLiteral("[0-9,?\\- ]*")), Tctas_));
        const bool bp = TipoMascara == "B" || TipoMascara == "P";
        LblTipCta_->setVisible(bp);
        CmbTipCta_->setVisible(bp);
        if (!General) {
            const std::string m = ModSQL::PrimerTexto("SELECT emp_tipbal FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ?",
                                                      CadenaConexionEmpreKovra, {std::int64_t{CodEmpresa}});
            CmbTipCta_->setCurrentIndex(m == "A" ? 1 : m == "S" ? 2 : 0);
            CmbTipCta_->setEnabled(false);
        }
        CargaMascara();
    });
    connect(CmbTipCta_, qOverload<int>(&QComboBox::activated), this, [this] { CargaMascara(); });
    connect(Grid_, &QTableWidget::currentCellChanged, this, [this] { filaActual(); });
    connect(Grid_, &QTableWidget::cellDoubleClicked, this, [this] {
        if (cmdModificar_->isEnabled()) CambiaModo("M");
    });
    connect(cmdModificar_, &QPushButton::clicked, this, [this] { CambiaModo("M"); });
    connect(cmdGrabar_, &QPushButton::clicked, this, [this] { GrabaLinea(); });
    connect(Tctas_, &QLineEdit::returnPressed, this, [this] { GrabaLinea(); });
    connect(cmdBuscar_, &QPushButton::clicked, this, [this] {
        QInputDialog d(this);
        d.setObjectName(QStringLiteral("InputBuscar"));
        d.setLabelText(QStringLiteral("Teclee la Cuenta a buscar"));
        if (ui::ModalRunner::exec(d) != QDialog::Accepted) return;
        const QString t = d.textValue().trimmed();
        bool numero = false;
        t.toLongLong(&numero);
        if (numero) BuscaCuenta(t.toStdString(), false);
    });
    connect(Cmdsig, &QPushButton::clicked, this, [this] { BuscaCuenta(CuentaBuscada, true); });
    connect(Cmdeste, &QPushButton::clicked, this, [this] { Cierra(); });
    connect(ImgCor_, &QPushButton::clicked, this, [this] {
        os::interaction().message(mascaras::ResumenPropias(mascaras::TiposPropios(CodEmpresa)), 64, "");
    });
    connect(CmdRes_, &QPushButton::clicked, this, [this] {
        FrmResMas r(General, false, this);
        r.Muestra();
        CargaMascara();
        muestraOrigen();
    });
    connect(CmdTras_, &QPushButton::clicked, this, [this] {
        FrmResMas r(false, true, this);
        r.Muestra();
    });
    connect(formato, &QPushButton::clicked, this, [this] {
        FrmFormaMas f(this);
        ui::ModalRunner::exec(f);
    });
    connect(salir, &QPushButton::clicked, this, [this] { Cierra(); });
    CmdTras_->setVisible(false);
    ImgCor_->setVisible(false);
    LblTipCta_->setVisible(false);
    CmbTipCta_->setVisible(false);
    Tctas_->setEnabled(false);
    cmdGrabar_->setEnabled(false);
    cmdModificar_->setEnabled(false);
}

int FrmMas::Muestra() { return ui::ModalRunner::exec(*this); }

// Opening the editor leaves the editable marks of the income-tax lines as
// they are: they belong to the lines, not to a session of the editor.
void FrmMas::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    muestraOrigen();
    if (GasIng == "G" || GasIng == "I") {
        CmbMas_->setCurrentIndex(GasIng == "G" ? 2 : 3);
        emit CmbMas_->activated(CmbMas_->currentIndex());
    }
}

void FrmMas::muestraOrigen()
{
    const long empresa = General ? 0 : CodEmpresa;
    const bool propia = empresa != 0 && mascaras::Propietario(empresa, TipoMascara) != 0;
    const bool algunaPropia = empresa != 0 && mascaras::Propietario(empresa, "") != 0;
    LblOrigen_->setText(propia ? QStringLiteral(" Origen de la Máscara: Específica Empresa")
                               : TipoMascara.empty() && algunaPropia ? QStringLiteral("Origen de la Máscara: Específica Empresa")
                                                                     : QStringLiteral(" Origen de la Máscara: General"));
    LblOrigen_->setStyleSheet(propia ? QStringLiteral("color: white; background: #8b0000; font-weight: bold;") : QString());
    ImgCor_->setVisible(TipoMascara.empty() && algunaPropia);
    CmdTras_->setVisible(!General && algunaPropia);
}

void FrmMas::CargaMascara()
{
    Grid_->setRowCount(0);
    if (TipoMascara.empty()) return;
    if (TipoMascara == "1" || TipoMascara == "2") {
        // The settings of forms 130 and 202 have their own windows.
        Ventanas::Propiedades p{{"General", Ventanas::Bandera(General)}};
        Ventanas::Muestra(TipoMascara == "1" ? "FrmConf130" : "FrmConfi202", p);
        return;
    }
    const int nivel = TipoMascara == "R" && !General ? NivelSubcuenta : 4;
    LblAyuda_->setText(QStringLiteral("Las cuentas tienen que ir separadas por comas. ") +
                       (TipoMascara == "R" && nivel <= 7 ? QString() : QStringLiteral("El nivel máximo de cuentas es %1 dígitos.").arg(nivel)));
    const std::string tipo = mascaras::TipoSegunModelo(TipoMascara, CmbTipCta_->currentText().left(1).toStdString());
    const long propietario = General ? 0 : mascaras::Propietario(CodEmpresa, tipo);
    const auto lineas = mascaras::Lineas(propietario, tipo);
    for (const auto& l : lineas) {
        const int f = Grid_->rowCount();
        Grid_->insertRow(f);
        auto* tit = new QTableWidgetItem(QString::fromStdString(l.titulo));
        tit->setData(Qt::UserRole, static_cast<qlonglong>(l.orden));
        tit->setData(Qt::UserRole + 1, QString::fromStdString(l.tipo));
        Grid_->setItem(f, 0, tit);
        Grid_->setItem(f, 1, new QTableWidgetItem(QString::fromStdString(l.cuentas)));
    }
    CmbMas_->setEnabled(lineas.empty());
    Grid_->setEnabled(!lineas.empty());
    cmdModificar_->setEnabled(!lineas.empty());
    CmdRes_->setEnabled(true);
    if (!lineas.empty()) Grid_->setCurrentCell(0, 1);
    muestraOrigen();
}

void FrmMas::filaActual()
{
    const int f = Grid_->currentRow();
    Lbltit_->setText(f >= 0 ? Grid_->item(f, 0)->text() : QString());
    Tctas_->setText(f >= 0 ? Grid_->item(f, 1)->text() : QString());
}

void FrmMas::CambiaModo(const std::string& modo)
{
    const bool edita = modo != "B";
    Tctas_->setEnabled(edita);
    Grid_->setEnabled(!edita);
    cmdGrabar_->setEnabled(edita);
    cmdModificar_->setEnabled(!edita);
    cmdBuscar_->setEnabled(!edita);
    if (edita) PicSig_->hide();
    if (edita) {
        cuentasAntes_ = Tctas_->text().toStdString();
        Tctas_->setFocus();
        Tctas_->end(false);
    } else {
        Grid_->setFocus();
    }
}

bool FrmMas::GrabaLinea()
{
    const int f = Grid_->currentRow();
    if (f < 0 || !Tctas_->isEnabled()) return false;
    mascaras::Linea l{Grid_->item(f, 0)->data(Qt::UserRole + 1).toString().toStdString(),
                      static_cast<long>(Grid_->item(f, 0)->data(Qt::UserRole).toLongLong()),
                      Grid_->item(f, 0)->text().toStdString(), Tctas_->text().toStdString()};
    try {
        if (!mascaras::GrabaLinea(l, cuentasAntes_, General, DesdePrincipal)) {
            Tctas_->setFocus();
            Tctas_->selectAll();
            return false;
        }
    } catch (const db::DbError&) {
        return false;
    }
    CambiaModo("B");
    CargaMascara();
    for (int i = 0; i < Grid_->rowCount(); ++i)
        if (Grid_->item(i, 0)->text().toStdString() == l.titulo) {
            Grid_->setCurrentCell(i, 1);
            break;
        }
    return true;
}

bool FrmMas::BuscaCuenta(const std::string& cuenta, bool siguiente)
{
    CuentaBuscada = cuenta;
    const int desde = siguiente ? Grid_->currentRow() + 1 : 0;
    for (int i = desde; i < Grid_->rowCount(); ++i)
        if (Grid_->item(i, 1)->text().contains(QString::fromStdString(cuenta))) {
            Grid_->setCurrentCell(i, 1);
            PicSig_->show();
            Grid_->setFocus();
            return true;
        }
    if (Grid_->rowCount() > 0) Grid_->setCurrentCell(Grid_->rowCount() - 1, 1);
    if (!siguiente) {
        os::interaction().message("La Cuenta: " + cuenta + " no existe en la máscara", 64, "");
    } else if (os::interaction().message("No existen más coincidencias\n\nRepetimos la búsqueda desde el principio", 36, "") == 6) {
        return BuscaCuenta(cuenta, false);
    } else {
        PicSig_->hide();
    }
    Grid_->setFocus();
    return false;
}

bool FrmMas::ImportaMascarasAntiguas()
{
    const long empresa = General ? 0 : CodEmpresa;
    auto& ui = os::interaction();
    try {
        if (!mascaras::HayAntiguas(empresa)) return false;
        if (ui.message("¿Desea mantener la máscara específica existente?", 36, "") != 6) return false;
        mascaras::ImportaAntiguas(empresa);
    } catch (const db::DbError&) {
        return false;
    }
    muestraOrigen();
    if (!CmbMas_->isEnabled()) Cierra();
    ui.message("Proceso Terminado", 64, "");
    return true;
}

// Esc and Ctrl+Q.
void FrmMas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Q && (e->modifiers() & Qt::ControlModifier)) {
        ImportaMascarasAntiguas();
        return;
    }
    if (e->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(e);
        return;
    }
    Cierra();
}

// One step back: out of the search options, out of the line being edited,
// back to choosing a kind, then out. From an invoice screen straight out.
void FrmMas::Cierra()
{
    if (!GasIng.empty()) {
        reject();
    } else if (!PicSig_->isHidden()) {
        PicSig_->hide();
        Grid_->setFocus();
    } else if (Tctas_->isEnabled()) {
        CambiaModo("B");
        filaActual();
    } else if (CmbMas_->isEnabled()) {
        reject();
    } else {
        CmbMas_->setCurrentIndex(-1);
        CmbMas_->setEnabled(true);
        TipoMascara.clear();
        Grid_->setRowCount(0);
        LblTipCta_->setVisible(true);
        CmbTipCta_->setVisible(true);
        CmbTipCta_->setEnabled(true);
        muestraOrigen();
    }
}

FrmResMas::FrmResMas(bool general, bool copiar, QWidget* parent) : QDialog(parent), general_(general), copiar_(copiar)
{
    setObjectName(QStringLiteral("FrmResMas"));
    setWindowTitle(copiar ? QStringLiteral("Copiar Máscaras") : QStringLiteral("Restauración de Máscaras"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(copiar ? QStringLiteral("Copiar Máscaras") : QStringLiteral("Restaurar Máscaras")));
    v->addWidget(new QLabel(copiar ? QStringLiteral("Selección de Máscaras a Copiar") : QStringLiteral("Selección de Máscaras a Restaurar")));
    auto* g = new QGridLayout;
    int n = 0;
    const auto caja = [&](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto));
        c->setObjectName(QString::fromLatin1(nombre));
        g->addWidget(c, n / 2, n % 2);
        ++n;
        return c;
    };
    ChkBal_ = caja("ChkBal", "Balances Pymes");
    ChkBalA_ = caja("ChkBalA", "Balances Abreviado");
    ChkBalS_ = caja("ChkBalS", "Balances Sin Animo de Lucro");
    ChkPer_ = caja("ChkPer", "Pérdidas y Ganancias  Pymes");
    ChkPerA_ = caja("ChkPerA", "Pérdidas y Ganancias Abreviado");
    ChkPerS_ = caja("ChkPerS", "Pérdidas y Ganancias  Sin Animo de Lucro");
    ChkGas_ = caja("ChkGas", "Facturas Gastos");
    ChkIng_ = caja("ChkIng", "Facturas Ingresos");
    ChkRen_ = caja("ChkRen", "Traspaso a Renta");
    ChkBor_ = caja("ChkBor", "Borrar Máscara Específica Empresa");
    ChkBor_->setEnabled(!general && !copiar);
    v->addLayout(g);
    auto* dest = new QHBoxLayout;
    TxtEmp1_ = new QLineEdit;
    TxtEmp1_->setObjectName(QStringLiteral("TxtEmp1"));
    TxtEmp1_->setMaxLength(4);
    Lblemp1_ = new QLabel;
    Lblemp1_->setObjectName(QStringLiteral("Lblemp1"));
    auto* etiqueta = new QLabel(QStringLiteral("Emp. destino.."));
    dest->addWidget(etiqueta);
    dest->addWidget(TxtEmp1_);
    dest->addWidget(Lblemp1_, 1);
    v->addLayout(dest);
    for (QWidget* w : std::initializer_list<QWidget*>{etiqueta, TxtEmp1_, Lblemp1_}) w->setVisible(copiar);
    auto* b = new QHBoxLayout;
    auto* ejecuta = boton(b, "cmdEjecuta", copiar ? QStringLiteral("Copiar") : QStringLiteral("Restaurar"));
    auto* salir = boton(b, "cmdSalir", QStringLiteral("Salir"));
    v->addLayout(b);
    connect(ejecuta, &QPushButton::clicked, this, [this] { Ejecuta(); });
    connect(TxtEmp1_, &QLineEdit::returnPressed, this, [this] { Ejecuta(); });
    connect(salir, &QPushButton::clicked, this, [this] { reject(); });
}

int FrmResMas::Muestra() { return ui::ModalRunner::exec(*this); }

bool FrmResMas::Ejecuta()
{
    const std::pair<QCheckBox*, const char*> restaura[] = {{ChkBal_, "B"}, {ChkBalA_, "D"}, {ChkBalS_, "E"},
                                                           {ChkPer_, "P"}, {ChkPerA_, "C"}, {ChkPerS_, "F"},
                                                           {ChkGas_, "G"}, {ChkIng_, "I"}, {ChkRen_, "R"}};
    bool alguna = ChkBor_->isChecked();
    for (const auto& [c, t] : restaura) alguna = alguna || c->isChecked();
    auto& ui = os::interaction();
    try {
        if (!copiar_) {
            if (!alguna) {
                ui.message("Debe especificar una Máscara a Restaurar", 64, "");
                ChkBal_->setFocus();
                return false;
            }
            if (ChkBor_->isChecked()) {
                if (ui.message("Desea Borrar las mascaras especificas\ny utilizar las generales ", 292, "") == 6)
                    mascaras::Restaura(CodEmpresa, {}, true);
            } else {
                std::vector<std::string> tipos;
                bool confirmado = false;
                for (const auto& [c, t] : restaura) {
                    if (!c->isChecked()) continue;
                    if (!confirmado) confirmado = ui.message("¿Desea Restaurar las máscaras seleccionadas?", 292, "") == 6;
                    if (confirmado) tipos.push_back(t);
                }
                if (!tipos.empty()) mascaras::Restaura(general_ ? 0 : CodEmpresa, tipos, false);
            }
            accept();
            return true;
        }
        Lblemp1_->clear();
        Elegir::EligeEmpresa(TxtEmp1_, false, true, false);
        const QString codigo = TxtEmp1_->text().trimmed();
        if (codigo.isEmpty()) {
            TxtEmp1_->setFocus();
            return false;
        }
        Lblemp1_->setText(TxtEmp1_->property("Tag").toString());
        const long destino = codigo.toLong();
        if (destino == CodEmpresa) {
            ui.message("La Empresa destino no puede ser la Origen", 64, "");
            TxtEmp1_->setFocus();
            return false;
        }
        bool todas = false;
        if (mascaras::Propietario(destino, "") != 0) {
            if (ui.message("Copiar las máscaras marcadas a la empresa " + codigo.toStdString() + "\n\nContinuamos con el proceso", 36, "") == 7)
                return false;
        } else {
            if (ui.message("La Empresa " + codigo.toStdString() + " NO tiene Máscaras Especificas\n\nSe Copiaran TODAS las Máscaras \n\nContinuamos con el proceso",
                           36, "") == 7)
                return false;
            todas = true;
        }
        std::vector<std::string> tipos;
        for (const auto& [c, t] : {std::pair{ChkBal_, "B"}, {ChkPer_, "P"}, {ChkGas_, "G"}, {ChkIng_, "I"}, {ChkRen_, "R"}})
            if (c->isChecked()) tipos.push_back(t);
        if (!todas && tipos.empty()) {
            ui.message("Debe especificar una Máscara a Copiar", 64, "");
            ChkBal_->setFocus();
            return false;
        }
        mascaras::Copia(CodEmpresa, destino, tipos, todas);
        ui.message("Proceso de Copia Terminado", 64, "");
        accept();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

FrmFormaMas::FrmFormaMas(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmFormaMas"));
    setWindowTitle(QStringLiteral("Formato Máscaras"));
    setStyleSheet(QStringLiteral("QDialog { background: white; } QLabel { color: #006060; }"));
    resize(8000 / 15, 4750 / 15);
    auto* v = new QVBoxLayout(this);
    const auto texto = [&](const QString& t, bool rojo = false) {
        auto* l = new QLabel(t);
        l->setWordWrap(true);
        if (rojo) l->setStyleSheet(QStringLiteral("color: #8b0000; font-weight: bold;"));
        v->addWidget(l);
        return l;
    };
    texto(QStringLiteral("FORMATO MÁSCARAS"), true)->setAlignment(Qt::AlignCenter);
    texto(QStringLiteral("En esta máscara se podrá señalar las cuentas que desea incluir en cada apartado indicado."));
    texto(QStringLiteral("Las cuentas siempre tienen que <u>ir separadas por comas y sin espacio.</u>"));
    texto(QStringLiteral("Un ejemplo válido sería 21,22."));
    texto(QStringLiteral("Asimismo se podrá indicar <u>grupo, cuenta o subcuenta:</u>"));
    texto(QStringLiteral("6,600,6001"));
    texto(QStringLiteral("También podrá indicar alguna exclusión siempre precedida por <u> un signo negativo:</u>"));
    texto(QStringLiteral("6,-603"));
    texto(QStringLiteral("Para indicar una subcuenta tendrá que indicar la cuenta, seguida de un punto (que equivaldrá a los "
                         "ceros intermedios) y el número de la subcuenta:"));
    texto(QStringLiteral("6.1 equivaldrá a la subcuenta 60000001 (dependiendo del nivel de cuentas utilizado)"));
}
