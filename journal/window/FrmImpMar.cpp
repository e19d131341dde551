#include "journal/window/FrmImpMar.h"

#include "core/data/Globales.h"
#include "journal/MarcasRango.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kovra::journal {

namespace {
QDate aQDate(const db::Date& d) { return QDate(d.year, d.month, d.day); }
db::Date aFecha(const QDate& d) { return db::Date::ymd(d.year(), d.month(), d.day()); }
} // namespace

FrmImpMar::FrmImpMar(bool marcar, QWidget* parent) : QDialog(parent), Marcar(marcar)
{
    setObjectName(QStringLiteral("FrmImpMar"));
    const QString verbo = marcar ? QStringLiteral("Marcar") : QStringLiteral("Desmarcar");
    setWindowTitle(verbo + QStringLiteral(" apuntes por rangos"));
    auto* caja = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    BotonAccion = new QPushButton(verbo, this);
    BotonAccion->setObjectName(QStringLiteral("CmdAccion"));
    auto* cerrar = new QPushButton(QStringLiteral("Salir"), this);
    cerrar->setObjectName(QStringLiteral("CmdSalir"));
    barra->addWidget(BotonAccion);
    barra->addWidget(cerrar);
    barra->addStretch();
    caja->addLayout(barra);
    auto* cabecera = new QLabel(windowTitle(), this);
    cabecera->setObjectName(QStringLiteral("LblCabe"));
    caja->addWidget(cabecera);

    auto* marco = new QGroupBox(QStringLiteral("Rangos Listado "), this);
    auto* f = new QFormLayout(marco);
    cmbRango = new QComboBox(marco);
    cmbRango->setObjectName(QStringLiteral("CmbRango"));
    cmbRango->addItems({QStringLiteral("FECHAS"), QStringLiteral("APUNTES")});
    cmbRango->installEventFilter(this);
    f->addRow(QStringLiteral("Marcar Por............."), cmbRango);
    fechas_ = new QWidget(marco);
    auto* ff = new QFormLayout(fechas_);
    FecIni = new QDateEdit(QDate::currentDate(), fechas_);
    FecFin = new QDateEdit(QDate::currentDate(), fechas_);
    for (auto* d : {FecIni, FecFin}) d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    FecIni->setObjectName(QStringLiteral("FecIni"));
    FecFin->setObjectName(QStringLiteral("FecFin"));
    ff->addRow(QStringLiteral("Fecha Inicial..."), FecIni);
    ff->addRow(QStringLiteral("Fecha Final....."), FecFin);
    apuntes_ = new QWidget(marco);
    auto* fa = new QFormLayout(apuntes_);
    ApIni = new QLineEdit(apuntes_);
    ApFin = new QLineEdit(apuntes_);
    ApIni->setObjectName(QStringLiteral("ApIni"));
    ApFin->setObjectName(QStringLiteral("ApFin"));
    for (auto* a : {ApIni, ApFin})
        a->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), a));
    fa->addRow(QStringLiteral("Apunte Inicial.."), ApIni);
    fa->addRow(QStringLiteral("Apunte Final.."), ApFin);
    f->addRow(fechas_);
    f->addRow(apuntes_);
    TxtMarca = new QLineEdit(marco);
    TxtMarca->setObjectName(QStringLiteral("TxtMarca"));
    TxtMarca->setMaxLength(1);
    TxtMarca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), TxtMarca));
    TxtMarca->installEventFilter(this);
    f->addRow((marcar ? QStringLiteral("Marcar  ") : QStringLiteral("Desmarcar")) + QStringLiteral("[A-Z]..............."),
              TxtMarca);
    caja->addWidget(marco);

    connect(cmbRango, qOverload<int>(&QComboBox::currentIndexChanged), this, &FrmImpMar::EligeRango);
    connect(BotonAccion, &QPushButton::clicked, this, &FrmImpMar::MarcarApuntes);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::close);
    EligeRango(0);
}

void FrmImpMar::EligeRango(int item)
{
    const bool porFechas = item == 0;
    fechas_->setVisible(porFechas);
    apuntes_->setVisible(!porFechas);
    if (porFechas) {
        FecIni->setDate(aQDate(InicioEjercicio));
        FecFin->setDate(aQDate(FinEjercicio));
    } else {
        ApIni->setText(QStringLiteral("0"));
        ApFin->setText(QStringLiteral("999999"));
    }
}

void FrmImpMar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each activation starts on "FECHAS".
    if (cmbRango->currentIndex() != 0)
        cmbRango->setCurrentIndex(0);
    else
        EligeRango(0);
}

void FrmImpMar::MarcarApuntes()
{
    PeticionMarcas p;
    p.marcar = Marcar;
    p.por = cmbRango->currentIndex() == 0 ? RangoMarcas::Fechas : RangoMarcas::Apuntes;
    p.fechaInicial = aFecha(FecIni->date());
    p.fechaFinal = aFecha(FecFin->date());
    p.apunteInicial = ApIni->text().toLongLong();
    p.apunteFinal = ApFin->text().toLongLong();
    p.marca = TxtMarca->text().toStdString();
    const bool hecho = kovra::journal::MarcarApuntes(p);
    TxtMarca->setText(QString::fromStdString(p.marca));
    if (!hecho) {
        TxtMarca->setFocus();
        return;
    }
    HayCambios = true;
    close();
}

void FrmImpMar::closeEvent(QCloseEvent* e)
{
    if (HayCambios && AlCambiar) AlCambiar();
    QDialog::closeEvent(e);
}

void FrmImpMar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmImpMar::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (o == cmbRango) {
            if (enter) {
                (cmbRango->currentIndex() == 0 ? static_cast<QWidget*>(FecIni) : ApIni)->setFocus();
                return true;
            }
            if (k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Left ||
                k == Qt::Key_Up || k == Qt::Key_Right || k == Qt::Key_Down)
                return true;
        }
        if (o == TxtMarca && enter) {
            MarcarApuntes();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kovra::journal
