#include "companies/window/FrmCopiaEmp.h"

#include "companies/ActualizaTodas.h"
#include "companies/CopiaEmpresas.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/os/Interaction.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::companies {
namespace {

template <class W>
W* muestra(QPointer<W>& unica, W* (*crea)())
{
    if (unica) {
        dialogs::frameOf(unica)->raise();
        return unica;
    }
    W* w = crea();
    unica = w;
    if (Frmini1* principal = Frmini1::instancia())
        principal->AnadeHija(w)->showNormal();
    else
        w->show();
    ComunKovUfe::CentrarFormulario(w, true);
    return w;
}

QLineEdit* campoEmpresa(const char* nombre, QWidget* padre)
{
    auto* t = new QLineEdit(padre);
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(4);
    t->setAlignment(Qt::AlignRight);
    t->setToolTip(QStringLiteral("Código de la Empresa. [Enter] -> Elegir. [Caracter] -> Selección específica."));
    return t;
}

// The two company boxes with their name labels, one row each, under the frame's
// two captions; both windows ask a pair of companies the same way.
void filasEmpresas(QWidget* ventana, QFormLayout* f, const QString& primera, const QString& segunda, QLineEdit*& emp1,
                   QLineEdit*& emp2, QLabel*& lbl1, QLabel*& lbl2)
{
    emp1 = campoEmpresa("TxtEmp1", ventana);
    emp2 = campoEmpresa("TxtEmp2", ventana);
    lbl1 = new QLabel(ventana);
    lbl1->setObjectName(QStringLiteral("Lblemp1"));
    lbl2 = new QLabel(ventana);
    lbl2->setObjectName(QStringLiteral("Lblemp2"));
    auto* fila1 = new QHBoxLayout;
    fila1->addWidget(emp1);
    fila1->addWidget(lbl1, 1);
    auto* fila2 = new QHBoxLayout;
    fila2->addWidget(emp2);
    fila2->addWidget(lbl2, 1);
    f->addRow(primera, fila1);
    f->addRow(segunda, fila2);
}

std::int32_t codigo(const QLineEdit* t)
{
    bool ok = false;
    const int c = t->text().trimmed().toInt(&ok);
    return ok ? c : 0;
}

const char* kCasillas[][2] = {{"ChkPre", "Asientos Predefinidos"},       {"ChkCon", "Fichero de Conceptos"},
                              {"ChkFpago", "Fichero de Formas de Pago"}, {"ChkFijos", "Fichero de Asientos Fijos"},
                              {"ChkTodos", "Todos los ficheros"},        {"ChkPreCel", "Asientos Predefinidos Celdas"},
                              {"ChkIncModelos", "Modelos AEAT"}};

} // namespace

// ---- FrmCopiaEmp ------------------------------------------------------------------------

FrmCopiaEmp* FrmCopiaEmp::Muestra()
{
    static QPointer<FrmCopiaEmp> unica;
    return muestra<FrmCopiaEmp>(unica, [] { return new FrmCopiaEmp(); });
}

FrmCopiaEmp::FrmCopiaEmp()
{
    setObjectName(QStringLiteral("FrmCopiaEmp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Traspaso de datos entre Contabilidades"));
    auto* marco = new QGroupBox(QStringLiteral("Datos Traspaso"), this);
    auto* f = new QFormLayout(marco);
    filasEmpresas(this, f, QStringLiteral("Empresa Origen.."), QStringLiteral("Empresa Destino."), emp1_, emp2_, lbl1_, lbl2_);
    for (const auto& c : kCasillas) {
        auto* b = new QCheckBox(QString::fromUtf8(c[1]), marco);
        b->setObjectName(QString::fromLatin1(c[0]));
        f->addRow(b);
    }
    Casilla("ChkTodos")->setStyleSheet(QStringLiteral("color: #8b0000;"));
    lblInc_ = new QLabel(QStringLiteral("(Incluye modelo 200, legalización de libros y cuentas anuales)"), marco);
    lblInc_->setObjectName(QStringLiteral("LblInc"));
    lblInc_->setStyleSheet(QStringLiteral("color: red;"));
    f->addRow(lblInc_);
    Casilla("ChkIncModelos")->hide();
    lblInc_->hide();
    connect(Casilla("ChkTodos"), &QCheckBox::toggled, this, [this](bool marcado) {
        Casilla("ChkIncModelos")->setVisible(marcado);
        lblInc_->setVisible(marcado);
        if (!marcado) Casilla("ChkIncModelos")->setChecked(false);
    });
    auto* aviso = new QLabel(QStringLiteral("ATENCIÓN: la opción \"Todos los ficheros\" sustituye los datos de todos los "
                                            "ejercicios de la empresa destino por los de la empresa origen."),
                             this);
    aviso->setWordWrap(true);
    auto* aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("cmdAceptar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    salir->setObjectName(QStringLiteral("cmdSalir"));
    connect(aceptar, &QPushButton::clicked, this, &FrmCopiaEmp::Aceptar);
    connect(salir, &QPushButton::clicked, this, [this] { dialogs::frameOf(this)->close(); });
    connect(emp1_, &QLineEdit::returnPressed, this, [this] {
        if (ValidaEmpresa(1)) emp2_->setFocus();
    });
    connect(emp2_, &QLineEdit::returnPressed, this, [this] {
        if (ValidaEmpresa(2)) Casilla("ChkPre")->setFocus();
    });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    auto* cabecera = new QLabel(QStringLiteral("Traspaso de datos entre Contabilidades"), this);
    QFont fuente = cabecera->font();
    fuente.setBold(true);
    cabecera->setFont(fuente);
    v->addWidget(cabecera);
    v->addWidget(marco);
    v->addWidget(aviso);
    v->addLayout(botones);
}

QCheckBox* FrmCopiaEmp::Casilla(const QString& nombre) const { return findChild<QCheckBox*>(nombre); }

bool FrmCopiaEmp::ValidaEmpresa(int cual)
{
    QLineEdit* t = cual == 1 ? emp1_ : emp2_;
    QLabel* l = cual == 1 ? lbl1_ : lbl2_;
    const std::string r = Elegir::EligeEmpresa(t, false, true, false);
    t->setText(QString::fromStdString(r));
    if (r.empty()) {
        t->setFocus();
        return false;
    }
    l->setText(dialogs::tagControl(t));
    return true;
}

void FrmCopiaEmp::Aceptar()
{
    if (!ValidaEmpresa(1) || !ValidaEmpresa(2)) return;
    Traspaso t;
    t.origen = codigo(emp1_);
    t.destino = codigo(emp2_);
    t.predefinidos = Casilla("ChkPre")->isChecked();
    t.conceptos = Casilla("ChkCon")->isChecked();
    t.formasPago = Casilla("ChkFpago")->isChecked();
    t.fijos = Casilla("ChkFijos")->isChecked();
    t.todos = Casilla("ChkTodos")->isChecked();
    t.predefinidosCeldas = Casilla("ChkPreCel")->isChecked();
    t.modelos = Casilla("ChkIncModelos")->isChecked();
    std::string campo;
    const std::string mensaje = ValidaTraspaso(t, campo);
    if (!mensaje.empty()) {
        os::interaction().message(mensaje, 64, "");
        if (QWidget* w = findChild<QWidget*>(QString::fromStdString(campo))) w->setFocus();
        return;
    }
    if (t.todos &&
        !ComunKovUfe::PideClave(QStringLiteral("Si existiesen datos en la empresa de destino, se borrarán.\n\n"
                                               "Se copiarán a la empresa de destino los datos del diario y, en su caso, de "
                                               "los modelos aeat de todos los ejercicios disponibles de la empresa "
                                               "origen.\n\nEl usuario deberá copiar manualmente las carpetas de "
                                               "legalizaciones de libros anteriores a 2014.\n\nIntroduzca la clave de "
                                               "borrado para continuar."),
                                64, QStringLiteral("Importación")))
        return;
    if (!RealizaTraspaso(t, lbl1_->text().toStdString(), lbl2_->text().toStdString())) return;
    Mutilidades::AbrirFichero(kFicheroResTras);
    os::interaction().message("Proceso de Copia terminado", 64, "");
    limpia();
}

void FrmCopiaEmp::limpia()
{
    emp1_->clear();
    emp2_->clear();
    for (const auto& c : kCasillas) Casilla(QString::fromLatin1(c[0]))->setChecked(false);
    emp1_->setFocus();
}

void FrmCopiaEmp::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        dialogs::frameOf(this)->close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

// ---- FrmActTodas ------------------------------------------------------------------------

FrmActTodas* FrmActTodas::Muestra()
{
    static QPointer<FrmActTodas> unica;
    return muestra<FrmActTodas>(unica, [] { return new FrmActTodas(); });
}

FrmActTodas::FrmActTodas()
{
    setObjectName(QStringLiteral("FrmActTodas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Actualización"));
    auto* marco = new QGroupBox(QStringLiteral("Rango empresas "), this);
    auto* f = new QFormLayout(marco);
    filasEmpresas(this, f, QStringLiteral("Empresa Inicial ..."), QStringLiteral("Empresa Final ....."), emp1_, emp2_, lbl1_, lbl2_);
    const auto valida = [](QLineEdit* t, QLabel* l) {
        const std::string r = Elegir::EligeEmpresa(t, false, true, false);
        t->setText(QString::fromStdString(r));
        if (r.empty()) {
            t->setFocus();
            return false;
        }
        l->setText(dialogs::tagControl(t));
        return true;
    };
    connect(emp1_, &QLineEdit::returnPressed, this, [this, valida] {
        if (valida(emp1_, lbl1_)) emp2_->setFocus();
    });
    connect(emp2_, &QLineEdit::returnPressed, this, [this, valida] {
        if (valida(emp2_, lbl2_)) Actualizar();
    });
    auto* actualizar = new QPushButton(QStringLiteral("Actualizar"), this);
    actualizar->setObjectName(QStringLiteral("cmdActualizar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    salir->setObjectName(QStringLiteral("cmdSalir"));
    connect(actualizar, &QPushButton::clicked, this, &FrmActTodas::Actualizar);
    connect(salir, &QPushButton::clicked, this, [this] { dialogs::frameOf(this)->close(); });
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(actualizar);
    botones->addWidget(salir);
    auto* v = new QVBoxLayout(this);
    v->addWidget(marco);
    v->addLayout(botones);
}

void FrmActTodas::Actualizar()
{
    // Empty or unreadable codes: the range has no companies and nothing is processed.
    const std::int32_t desde = codigo(emp1_), hasta = emp2_->text().trimmed().isEmpty() ? -1 : codigo(emp2_);
    const auto errores = ActualizaTodas(desde, hasta);
    if (!errores.empty()) {
        os::interaction().message("Errores en el proceso de actualización:\n\n" + errores.string(), 64,
                                  "Errores en el proceso de actualización");
        Mutilidades::AbrirFichero(kFicheroErrAct);
    }
    dialogs::frameOf(this)->close();
}

void FrmActTodas::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        dialogs::frameOf(this)->close();
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void InstalaCopiaYActualizacion()
{
    Comandos::Registra(QStringLiteral("FElegirEmpresa.mnutra_Click"), [] { FrmCopiaEmp::Muestra(); });
    Comandos::Registra(QStringLiteral("FElegirEmpresa.mnuActTodas_Click"), [] { FrmActTodas::Muestra(); });
}

} // namespace kovra::companies
