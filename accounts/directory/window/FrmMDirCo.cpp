#include "accounts/directory/window/FrmMDirCo.h"

#include "core/windows/ModPdf.h"
#include "platform/ui/Zrtool.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QVBoxLayout>

using kovra::ui::Zrtool;

FrmMDirCo::FrmMDirCo(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmMDirCo");
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    resize(11025 / 15, 5310 / 15);
    auto* v = new QVBoxLayout(this);
    auto* tit = new QLabel("Selección de direcciones.", this);
    tit->setObjectName("lblTit");
    lblNom_ = new QLabel(" ", this);
    lblNom_->setObjectName("Lblnom");
    v->addWidget(tit);
    v->addWidget(lblNom_);
    tool_ = new Zrtool("Zrtool1", this);
    for (int b : {Zrtool::Save, Zrtool::Delete, Zrtool::Modify}) tool_->setButtonVisible(b, false);
    tool_->setButtonVisible(Zrtool::Extra1, true);
    tool_->setButtonVisible(Zrtool::Extra2, true);
    tool_->setButtonCaption(Zrtool::Extra1, "Selección");
    tool_->setButtonCaption(Zrtool::Extra2, "Principal");
    tool_->setButtonToolTip(Zrtool::Extra2, "Establecer como dirección Principal");
    connect(tool_, &Zrtool::buttonClicked, this, [this](int b) {
        if (b == Zrtool::Add) Nueva();
        if (b == Zrtool::Close) Salir();
        if (b == Zrtool::Extra1) Elige();
        if (b == Zrtool::Extra2) HacerPrincipal();
    });
    v->addWidget(tool_);
    grid_ = new QTableWidget(this);
    grid_->setObjectName("tdbDir");
    grid_->setColumnCount(8);
    grid_->setHorizontalHeaderLabels({"N", "N.I.F.", "Domicilio", "Población", "Provincia", "P", "B", "En"});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setToolTip("Nueva dirección: [INSERT] ó Botón Añadir. Seleccionar dirección [ENTER] o Boton Selección");
    grid_->verticalHeader()->hide();
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { cambioFila(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { Elige(); });
    connect(grid_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        const int f = FilaActual();
        if (f < 0 || !m_.MenuAbre(static_cast<std::size_t>(f))) return;
        QMenu menu(this);
        if (m_.Filas()[static_cast<std::size_t>(f)].baja)
            menu.addAction("Activar", this, [this] { Activar(); });
        else
            menu.addAction("Dar de Baja", this, [this] { DarDeBaja(); });
        menu.exec(grid_->viewport()->mapToGlobal(p));
    });
    v->addWidget(grid_, 1);
    auto* pic = new QWidget(this);
    pic->setObjectName("Picdir");
    auto* g = new QGridLayout(pic);
    const char* campos[][2] = {{"txtSig", "Sig"},         {"txtDom", "Nombre de la Calle, Av. etc. "},
                               {"txtNum", "Num"},         {"txtPis", "Piso"},
                               {"txtPue", "Puer"},        {"txtEsc", "Esc"},
                               {"txtCP", "Cód.Pos...."},  {"txtPob", "Población.."},
                               {"txtPro", "Provincia..."}, {"txtTel", "Teléfono.."},
                               {"txtFax", "Fax.."},       {"txtCProv", "C.Prov."},
                               {"txtCMun", "C. Mun."},    {"Temail", "Email ......."}};
    int i = 0;
    for (const auto& [n, r] : campos) {
        auto* e = new QLineEdit(pic);
        e->setObjectName(n);
        e->setReadOnly(true);
        g->addWidget(new QLabel(QString::fromUtf8(r), pic), i / 4, (i % 4) * 2);
        g->addWidget(e, i / 4, (i % 4) * 2 + 1);
        detalle_.push_back(e);
        ++i;
    }
    pic->setEnabled(false);
    v->addWidget(pic);
    zrAyu_ = new QLabel(this);
    zrAyu_->setObjectName("zrAyu");
    v->addWidget(zrAyu_);
}

void FrmMDirCo::Carga()
{
    m_.Carga();
    grid_->setColumnHidden(7, true);
    grid_->setColumnHidden(6, !m_.Todas);
    grid_->setColumnWidth(4, static_cast<int>((m_.Todas ? 1709.858 : 2055.118) / 15));
    puedeCerrar_ = false;
    primeraActivacion_ = true;
    m_.Tag.clear();
    rellena();
}

void FrmMDirCo::rellena()
{
    const auto& filas = m_.Filas();
    grid_->setRowCount(static_cast<int>(filas.size()));
    for (std::size_t r = 0; r < filas.size(); ++r) {
        const auto& f = filas[r];
        const QString textos[] = {QString::number(f.ndir), QString::fromStdString(f.nif), QString::fromStdString(f.dom),
                                  QString::fromStdString(f.pob), QString::fromStdString(f.pro),
                                  f.principal ? "●" : "", f.baja ? "●" : "", f.envio ? "S" : "N"};
        for (int c = 0; c < 8; ++c) grid_->setItem(static_cast<int>(r), c, new QTableWidgetItem(textos[c]));
    }
    lblNom_->setText(QString::fromStdString(m_.Titulo()));
    tool_->setState(filas.empty(), true);
    if (!filas.empty()) grid_->setCurrentCell(0, 0);
    cambioFila();
}

int FrmMDirCo::FilaActual() const
{
    const int f = grid_->currentRow();
    return f >= 0 && f < static_cast<int>(m_.Filas().size()) ? f : -1;
}

void FrmMDirCo::cambioFila()
{
    const int f = FilaActual();
    if (f < 0) {
        for (auto* e : detalle_) e->clear();
        tool_->HabiAux(2, false);
        return;
    }
    const auto& d = m_.Filas()[static_cast<std::size_t>(f)];
    const std::string valores[] = {d.sig, d.dom, d.num, d.pis, d.pue, d.esc, d.cpo,
                                   d.pob, d.pro, d.tel, d.fax, d.cpro, d.cmun, d.email};
    for (std::size_t i = 0; i < detalle_.size(); ++i) detalle_[i]->setText(QString::fromStdString(valores[i]));
    lblNom_->setText(QString::fromStdString(d.nombre + " "));
    tool_->HabiAux(2, m_.PrincipalHabilitado(static_cast<std::size_t>(f)));
}

void FrmMDirCo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        m_.PrimeraActivacion();
    }
}

void FrmMDirCo::cierraSi(bool puede)
{
    if (!puede) return;
    puedeCerrar_ = true;
    hide();
    done(QDialog::Accepted);
}

void FrmMDirCo::Nueva() { cierraSi(m_.Nueva()); }
void FrmMDirCo::Elige()
{
    const int f = FilaActual();
    cierraSi(m_.Elige(f < 0 ? m_.Filas().size() : static_cast<std::size_t>(f)));
}
void FrmMDirCo::Salir() { cierraSi(m_.Salir()); }
void FrmMDirCo::HacerPrincipal()
{
    const int f = FilaActual();
    if (f < 0) return;
    m_.HacerPrincipal(static_cast<std::size_t>(f));
    rellena();
}
void FrmMDirCo::DarDeBaja()
{
    const int f = FilaActual();
    if (f < 0) return;
    m_.DarDeBaja(static_cast<std::size_t>(f));
    rellena();
}
void FrmMDirCo::Activar()
{
    const int f = FilaActual();
    if (f < 0) return;
    m_.Activar(static_cast<std::size_t>(f));
    rellena();
}

void FrmMDirCo::closeEvent(QCloseEvent* e)
{
    // Only a successful Exit lets the window go.
    if (!puedeCerrar_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void FrmMDirCo::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        Salir();
        return;
    case Qt::Key_Insert:
        if (tool_->isButtonEnabled(Zrtool::Add)) Nueva();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Elige();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void FrmMDirCo::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        kovra::ModPdf::AbreManual();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

int FrmMDirCo::Muestra() { return exec(); }
