#include "reports/Frmcombinar.h"

#include "core/data/AperturaVentanas.h"
#include "platform/ui/ModalRunner.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

Frmcombinar::Frmcombinar(QWidget* parent) : QDialog(parent)
{
    setObjectName("Frmcombinar");
    setWindowTitle("Combinar Correspondencia");
    auto* caja = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const char* textos[] = {"Cargar Plantilla", "Modificar Plantilla", "Combinar", "Salir"};
    for (int i = 0; i < 4; ++i) {
        botones_[i] = new QToolButton(this);
        botones_[i]->setText(textos[i]);
        botones_[i]->setObjectName(QString("ToolG%1").arg(i));
        barra->addWidget(botones_[i]);
    }
    barra->addStretch();
    connect(botones_[0], &QToolButton::clicked, this, &Frmcombinar::CargarPlantilla);
    connect(botones_[1], &QToolButton::clicked, this, &Frmcombinar::ModificarPlantilla);
    connect(botones_[2], &QToolButton::clicked, this, &Frmcombinar::Combinar);
    connect(botones_[3], &QToolButton::clicked, this, &Frmcombinar::Salir);
    botones_[1]->setEnabled(false);
    // What the template may hold: each field typed as «Campo».
    QStringList campos;
    for (const auto& c : kovra::reports::CombinarCorrespondencia::Campos())
        campos << QString::fromUtf8("«%1»").arg(QString::fromStdString(c));
    botones_[1]->setToolTip("Campos de la plantilla: " + campos.join(" "));
    caja->addLayout(barra);
    auto* marco = new QGroupBox(" Plantilla : ", this);
    auto* m = new QHBoxLayout(marco);
    ruta_ = new QLineEdit(marco);
    ruta_->setObjectName("txtRuta");
    ruta_->setReadOnly(true);
    m->addWidget(ruta_);
    caja->addWidget(marco);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName("Grid");
    grid_->setHorizontalHeaderLabels({"Cuenta", "Nombre", "Marca"});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->verticalHeader()->hide();
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { MarcaActual(); });
    caja->addWidget(grid_);
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName("zrAyu");
    caja->addWidget(ayuda_);
    resize(640, 420);
}

void Frmcombinar::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!cargado_) {
        cargado_ = true;
        Carga();
    }
}

void Frmcombinar::Carga()
{
    motor_.CuentaI = CuentaI;
    motor_.CuentaF = CuentaF;
    motor_.Marca = Marca;
    motor_.GeneraFilasCombinacion();
    refresca();
}

void Frmcombinar::refresca(const std::string& cuenta)
{
    const auto filas = motor_.Filas();
    grid_->setRowCount(static_cast<int>(filas.size()));
    int actual = filas.empty() ? -1 : 0;
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const auto& f = filas[static_cast<std::size_t>(i)];
        grid_->setItem(i, 0, new QTableWidgetItem(QString::fromStdString(f.Cuenta)));
        grid_->setItem(i, 1, new QTableWidgetItem(QString::fromStdString(f.Nombre)));
        grid_->setItem(i, 2, new QTableWidgetItem(f.Marca ? "X" : ""));
        if (f.Cuenta == cuenta) actual = i;
    }
    if (actual >= 0) grid_->setCurrentCell(actual, 0);
    if (grid_->isVisible()) grid_->setFocus();
}

void Frmcombinar::MarcaActual()
{
    const int fila = grid_->currentRow();
    if (fila < 0 || !grid_->item(fila, 0)) return;
    const std::string cuenta = grid_->item(fila, 0)->text().toStdString();
    motor_.MarcaCliente(cuenta);
    refresca(cuenta);
}

void Frmcombinar::CargarPlantilla()
{
    QFileDialog dialogo(this, "Plantilla", ruta_->text().isEmpty() ? QDir::homePath() : QFileInfo(ruta_->text()).path(),
                        "Documentos de texto OpenDocument (*.odt *.ott)");
    dialogo.setObjectName("DlgPlantilla");
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (kovra::ui::ModalRunner::exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) {
        ruta_->clear();
        botones_[1]->setEnabled(false);
        return;
    }
    ruta_->setText(dialogo.selectedFiles().first());
    botones_[1]->setEnabled(QFileInfo::exists(ruta_->text()));
}

void Frmcombinar::ModificarPlantilla() { motor_.ModificarPlantilla(ruta_->text().toStdString()); }

void Frmcombinar::Combinar()
{
    documento_ = motor_.Combinar(ruta_->text().toStdString());
    grid_->setFocus();
}

void Frmcombinar::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Salir();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Frmcombinar::eventFilter(QObject* o, QEvent* e)
{
    if (o == grid_ && e->type() == QEvent::FocusIn)
        ayuda_->setText("[Enter ó Dbl Click] -> Marcar/Desmarcar Cliente seleccionado");
    if (o == grid_ && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            MarcaActual();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Frmcombinar::Registra()
{
    kovra::Ventanas::Registra("Frmcombinar", [](kovra::Ventanas::Propiedades& p) {
        Frmcombinar f;
        f.CuentaI = p["CuentaI"];
        f.CuentaF = p["CuentaF"];
        f.Marca = p["Marca"];
        kovra::ui::ModalRunner::exec(f);
    });
}
