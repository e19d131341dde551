#include "accounts/window/FrmCambNiv.h"

#include "accounts/CambioNivel.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/Elegir.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kovra;

namespace {

void informa(const std::string& texto) { os::interaction().message(texto, 64, "Kovra"); }

QLineEdit* campo(const char* nombre, int largo, const QString& ayuda)
{
    auto* t = new QLineEdit;
    t->setObjectName(QString::fromLatin1(nombre));
    t->setMaxLength(largo);
    t->setToolTip(ayuda);
    return t;
}

} // namespace

FrmAlerCambNivel::FrmAlerCambNivel(const subcuentas::CambioNivel& k, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmAlerCambNivel"));
    setWindowTitle(QStringLiteral("Cambio de Nivel de Subcuentas"));
    auto* v = new QVBoxLayout(this);
    auto* advert = new QLabel(QStringLiteral("Se van a producir cambios definitivos en las subcuentas, pasando de nivel %1 a nivel %2")
                                  .arg(k.actual)
                                  .arg(k.destino));
    advert->setObjectName(QStringLiteral("LblAdvert"));
    v->addWidget(advert);
    Grid = new QTableWidget(0, 3);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("Anterior"), QStringLiteral("Nombre de la Cuenta"), QStringLiteral("Nueva")});
    Grid->horizontalHeader()->setStretchLastSection(true);
    for (const auto& e : subcuentas::EjemplosCambio(k)) {
        const int f = Grid->rowCount();
        Grid->insertRow(f);
        Grid->setItem(f, 0, new QTableWidgetItem(QString::fromStdString(e.anterior)));
        Grid->setItem(f, 1, new QTableWidgetItem(QString::fromStdString(e.titulo)));
        Grid->setItem(f, 2, new QTableWidgetItem(QString::fromStdString(e.nueva)));
    }
    Grid->setEnabled(false);
    v->addWidget(Grid);
    v->addWidget(new QLabel(QStringLiteral("A continuación puede ver algunos ejemplos de como quedarán sus subcuentas")));
    auto* pregunta = new QLabel(QStringLiteral(" Desea continuar ?"));
    pregunta->setObjectName(QStringLiteral("LblEjemplos"));
    v->addWidget(pregunta);
    auto* b = new QHBoxLayout;
    auto* si = new QPushButton(QStringLiteral("&Si"));
    si->setObjectName(QStringLiteral("CmdSi"));
    auto* no = new QPushButton(QStringLiteral("&No"));
    no->setObjectName(QStringLiteral("CmdNo"));
    b->addStretch();
    b->addWidget(si);
    b->addWidget(no);
    v->addLayout(b);
    connect(si, &QPushButton::clicked, this, [this] {
        Aceptado = true;
        accept();
    });
    connect(no, &QPushButton::clicked, this, [this] {
        Aceptado = false;
        reject();
    });
}

FrmCambNiv::FrmCambNiv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCambNiv"));
    setWindowTitle(QStringLiteral("Cambio de nivel"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Cambio de nivel de Subcuentas")));
    auto* aviso = new QLabel(QStringLiteral(
        "Este proceso es automático e irreversible. Rellena con ceros o con los digitos elegidos, todas las cuentas a partir del "
        "quinto dígito hasta completar el nivel elegido. Realice una copia de seguridad antes de continuar con este proceso."));
    aviso->setWordWrap(true);
    v->addWidget(aviso);
    v->addWidget(new QLabel(QStringLiteral("Ejemplo, cambio del nivel 8 al 10:")));
    v->addWidget(new QLabel(QStringLiteral("43000100 (8) pasa a 4300000100 (10) 47510001 (8) pasa a 4751000001 (10)")));
    auto* f = new QFormLayout;
    const QString ayudaNivel = QStringLiteral("Nº de dígitos de subcuenta a trabajar");
    TxtEmp_ = campo("TxtEmp", 4,
                    QStringLiteral("Código de la empresa. [Enter] -> Elegir.   [Caracter]-> Selec. Especifíca.  [F2] -> Código a crear."));
    Lblemp_ = new QLabel;
    Lblemp_->setObjectName(QStringLiteral("Lblemp"));
    auto* fe = new QHBoxLayout;
    fe->addWidget(TxtEmp_);
    fe->addWidget(Lblemp_, 1);
    f->addRow(QStringLiteral("Empresa.."), fe);
    TNiv_ = campo("TNiv", 2, ayudaNivel);
    TNiv_->setReadOnly(true);
    TNiv_->setText(QStringLiteral("0"));
    TNivDes_ = campo("TNivDes", 2, ayudaNivel);
    TRelleno_ = campo("TRelleno", 6, QString());
    TRelleno_->setValidator(nullptr);
    lblRelleno_ = new QLabel(QStringLiteral("Rellenar con...."));
    lblRelleno_->setObjectName(QStringLiteral("lblRelleno"));
    f->addRow(QStringLiteral("Nivel actual..."), TNiv_);
    f->addRow(QStringLiteral("Nivel destino...."), TNivDes_);
    f->addRow(lblRelleno_, TRelleno_);
    v->addLayout(f);
    TRelleno_->hide();
    lblRelleno_->hide();
    v->addWidget(new QLabel(QStringLiteral("Evolución del proceso ")));
    List1_ = new QListWidget;
    List1_->setObjectName(QStringLiteral("List1"));
    v->addWidget(List1_, 1);
    auto* b = new QHBoxLayout;
    auto* cambiar = new QPushButton(QStringLiteral("Cambiar"));
    cambiar->setObjectName(QStringLiteral("cmdCambiar"));
    auto* digitos = new QPushButton(QStringLiteral("Digitos"));
    digitos->setObjectName(QStringLiteral("cmdDigitos"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("cmdSalir"));
    for (auto* x : {cambiar, digitos, salir}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(cambiar, &QPushButton::clicked, this, [this] { Cambiar(); });
    connect(digitos, &QPushButton::clicked, this, [this] {
        TRelleno_->show();
        lblRelleno_->show();
    });
    connect(salir, &QPushButton::clicked, this, [this] { reject(); });
    connect(TxtEmp_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty()) {
            TNiv_->setText(QStringLiteral("0"));
            Lblemp_->clear();
        }
    });
    connect(TxtEmp_, &QLineEdit::returnPressed, this, [this] {
        if (ValidaPaso(1, false)) TNivDes_->setFocus();
    });
    connect(TNivDes_, &QLineEdit::returnPressed, this, [this] {
        if (!ValidaPaso(2, false)) {
            TNivDes_->setFocus();
            return;
        }
        if (TRelleno_->isHidden()) Cambiar();
    });
    connect(TRelleno_, &QLineEdit::returnPressed, this, [this] { Cambiar(); });
    TRelleno_->installEventFilter(this);
}

int FrmCambNiv::Muestra() { return ui::ModalRunner::exec(*this); }

int FrmCambNiv::nivel(QLineEdit* c) const { return c->text().trimmed().toInt(); }

bool FrmCambNiv::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == TRelleno_ && evento->type() == QEvent::FocusIn) {
        const int falta = nivel(TNivDes_) - nivel(TNiv_);
        if (falta > 0) {
            TRelleno_->setMaxLength(falta);
            TRelleno_->setText(QString(falta, QLatin1Char('0')));
        } else {
            TRelleno_->clear();
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

bool FrmCambNiv::ValidaPaso(int paso, bool completa)
{
    if (paso == 1 || completa) {
        Elegir::EligeEmpresa(TxtEmp_, false, true, false);
        if (TxtEmp_->text().trimmed().isEmpty()) {
            TxtEmp_->setFocus();
            return false;
        }
        Lblemp_->setText(TxtEmp_->property("Tag").toString());
        TNiv_->setText(QString::number(subcuentas::LeeNivelEmpresa(TxtEmp_->text().trimmed().toLong())));
    }
    const int L = nivel(TNiv_), N = nivel(TNivDes_);
    if (paso == 2 || completa) {
        if (N <= L || N > 11) {
            informa(subcuentas::CompruebaNiveles(L, N, std::string(), false));
            TNivDes_->setFocus();
            return false;
        }
        if (!completa || TRelleno_->isHidden()) {
            TRelleno_->setMaxLength(N - L);
            TRelleno_->setText(QString(N - L, QLatin1Char('0')));
        }
    }
    if (!completa) return true;
    const std::string relleno = TRelleno_->text().toStdString();
    const std::string mensaje = subcuentas::CompruebaNiveles(L, N, relleno, !TRelleno_->isHidden());
    if (!mensaje.empty()) {
        informa(mensaje);
        TNivDes_->setFocus();
        return false;
    }
    const std::string codigo = TxtEmp_->text().trimmed().toStdString();
    if (!ModSQL::ExisteBaseDatos(db::companyDatabase(std::stol(codigo)), CadenaConexionEmpreKovra)) {
        informa("La Empresa " + codigo + " NO tiene estructura del diaro\n\nImposible realizar un cambio de Nivel");
        TxtEmp_->setFocus();
        return false;
    }
    return true;
}

bool FrmCambNiv::Cambiar()
{
    if (!ValidaPaso(1, true)) return false;
    const subcuentas::CambioNivel k{TxtEmp_->text().trimmed().toLong(), nivel(TNiv_), nivel(TNivDes_),
                                    TRelleno_->text().toStdString()};
    FrmAlerCambNivel alerta(k, this);
    ui::ModalRunner::exec(alerta);
    Aceptado = alerta.Aceptado;
    if (!Aceptado) return false;
    try {
        subcuentas::CambiaNivel(k, Registro ? *Registro : db::schemaRegistry(), [this](const std::string& linea) {
            List1_->addItem(QString::fromStdString(linea));
            List1_->setCurrentRow(List1_->count() - 1);
        });
    } catch (const std::exception&) {
        return false; // shown by the data layer; nothing was written
    }
    informa("Proceso de Cambio de Nivel Terminado");
    return true;
}
