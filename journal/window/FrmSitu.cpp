#include "journal/window/FrmSitu.h"

#include "core/data/Globales.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtNum2.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovra::journal {

using situar::Marco;

namespace {

QString texto(const std::string& s) { return QString::fromStdString(s); }

db::Date hoy()
{
    const QDate d = QDate::currentDate();
    return db::Date::ymd(d.year(), d.month(), d.day());
}

} // namespace

FrmSitu::FrmSitu(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSitu"));
    // A fixed dialog: no minimise, maximise or close box, not in the task bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Save, ui::Zrtool::Filter,
                  ui::Zrtool::Print, ui::Zrtool::Previous, ui::Zrtool::Next})
        tool_->setButtonVisible(b, false);
    tool_->setVisiblebot1(true);
    tool_->setBot1caption(QStringLiteral(" Buscar "));
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int n) {
        if (n == ui::Zrtool::Extra1) Buscar();
        if (n == ui::Zrtool::Close) Cancelar();
    });
    raiz->addWidget(tool_);
    cabecera_ = new QLabel(this);
    cabecera_->setObjectName(QStringLiteral("LblCab"));
    cabecera_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt"));
    raiz->addWidget(cabecera_);

    auto* cuerpo = new QHBoxLayout;
    auto* situarse = new QGroupBox(QStringLiteral("Situarse por "), this);
    auto* ls = new QVBoxLayout(situarse);
    Tree = new QTreeWidget(situarse);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    Tree->setRootIsDecorated(false);
    Tree->setFocusPolicy(Qt::NoFocus);
    Tree->setFixedWidth(130);
    ls->addWidget(Tree);
    connect(Tree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* i) { MuestraTipo(Tree->indexOfTopLevelItem(i) + 1); });
    cuerpo->addWidget(situarse);

    auto* campos = new QVBoxLayout;
    auto marco = [this, campos](const char* titulo, const char* nombre) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nombre));
        campos->addWidget(g);
        return g;
    };
    marcoFecha_ = marco("Fecha", "FraFec");
    auto* lf = new QHBoxLayout(marcoFecha_);
    lf->addWidget(new QLabel(QStringLiteral("Fecha a Buscar......")));
    Txtfec = new ui::txtFec2(QStringLiteral("Txtfec"), marcoFecha_);
    Txtfec->setFormat(QStringLiteral("dd/mm/yy"));
    lf->addWidget(Txtfec);

    marcoApunte_ = marco("Apunte", "FraAsi");
    auto* la = new QHBoxLayout(marcoApunte_);
    rotuloApunte_ = new QLabel(QStringLiteral("Apunte a Buscar......"));
    la->addWidget(rotuloApunte_);
    Txtasien = new QLineEdit(marcoApunte_);
    Txtasien->setObjectName(QStringLiteral("Txtasien"));
    Txtasien->setMaxLength(6);
    Txtasien->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), Txtasien));
    la->addWidget(Txtasien);

    marcoImporte_ = marco("Importe", "FraImp");
    auto* li = new QGridLayout(marcoImporte_);
    li->addWidget(new QLabel(QStringLiteral("Inicial")), 0, 1);
    li->addWidget(new QLabel(QStringLiteral("Final")), 0, 2);
    li->addWidget(new QLabel(QStringLiteral("Importe.....")), 1, 0);
    Txtimp1 = new ui::txtNum2(QStringLiteral("Txtimp1"), marcoImporte_);
    Txtimp2 = new ui::txtNum2(QStringLiteral("Txtimp2"), marcoImporte_);
    for (ui::txtNum2* t : {Txtimp1, Txtimp2}) {
        t->setEnteros(15);
        t->setDecimales(2);
        t->setNegativos(true);
        t->setMaxLength(19);
    }
    li->addWidget(Txtimp1, 1, 1);
    li->addWidget(Txtimp2, 1, 2);
    filaRango_ = new QWidget(marcoImporte_);
    auto* lr = new QHBoxLayout(filaRango_);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->addWidget(new QLabel(QStringLiteral("Fecha...............")));
    txtFec1 = new ui::txtFec2(QStringLiteral("txtFec1"), filaRango_);
    txtFec2 = new ui::txtFec2(QStringLiteral("txtFec2"), filaRango_);
    txtFec1->setFormat(QStringLiteral("dd/mm/yy"));
    txtFec2->setFormat(QStringLiteral("dd/mm/yy"));
    lr->addWidget(txtFec1);
    lr->addWidget(txtFec2);
    li->addWidget(filaRango_, 2, 0, 1, 3);

    marcoTexto_ = marco("Concepto", "FraDes");
    auto* lt = new QVBoxLayout(marcoTexto_);
    lt->addWidget(new QLabel(QStringLiteral("Teclee el texto a buscar:")));
    Txtdes = new QLineEdit(marcoTexto_);
    Txtdes->setObjectName(QStringLiteral("Txtdes"));
    Txtdes->setMaxLength(50);
    Txtdes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^%]*")), Txtdes));
    lt->addWidget(Txtdes);

    marcoMarca_ = marco("Marca", "FraMarca");
    auto* lm = new QHBoxLayout(marcoMarca_);
    lm->addWidget(new QLabel(QStringLiteral("Marca a Buscar......")));
    txtMarca = new QLineEdit(marcoMarca_);
    txtMarca->setObjectName(QStringLiteral("txtMarca"));
    txtMarca->setMaxLength(1);
    txtMarca->setAlignment(Qt::AlignCenter);
    txtMarca->setFixedWidth(40);
    txtMarca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-RT-Za-rt-z]?")), txtMarca));
    lm->addWidget(txtMarca);
    campos->addStretch(1);
    cuerpo->addLayout(campos, 1);
    raiz->addLayout(cuerpo);

    // Enter in a field searches; in the upper amount it moves on to the date range when shown.
    for (QWidget* w : std::initializer_list<QWidget*>{Txtfec, Txtasien, Txtimp1, Txtimp2, txtFec1, txtFec2, Txtdes, txtMarca})
        w->installEventFilter(this);
    resize(520, 260);
}

void FrmSitu::prepara()
{
    if (preparado_) return;
    preparado_ = true;
    llamador_ = situar::LlamadorDe(Desde);
    const situar::Disposicion d = situar::DisposicionDe(llamador_);
    setWindowTitle(texto(d.titulo));
    cabecera_->setText(texto(d.titulo));
    for (const situar::Nodo& n : d.arbol) {
        auto* i = new QTreeWidgetItem(Tree, {texto(n.texto)});
        i->setData(0, Qt::UserRole, texto(n.clave));
    }
    filaRango_->setVisible(d.rangoFechas);
    marcoApunte_->setTitle(texto(d.marcoApunte));
    rotuloApunte_->setText(texto(d.rotuloApunte));
    // Reset on load.
    Busca = {};
    Marca.clear();
    DesB.clear();
    AstoB = 0;
    ImpB1 = ImpB2 = 0;
    FecB = db::Date();
}

int FrmSitu::Muestra()
{
    prepara();
    return ui::ModalRunner::exec(*this);
}

bool FrmSitu::event(QEvent* e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::WindowActivate) {
        prepara();
        if (primeraActivacion_) {
            primeraActivacion_ = false;
            MuestraTipo(situar::DisposicionDe(llamador_).primeraPosicion);
        }
    }
    return QDialog::event(e);
}

void FrmSitu::MuestraTipo(int p)
{
    prepara();
    if (p < 1 || p > Tree->topLevelItemCount()) return;
    for (int i = 0; i < Tree->topLevelItemCount(); ++i)
        Tree->topLevelItem(i)->setForeground(0, i == p - 1 ? QBrush(Qt::red) : QBrush(Qt::black));
    for (QGroupBox* g : {marcoFecha_, marcoApunte_, marcoImporte_, marcoTexto_, marcoMarca_}) g->hide();
    visible_ = situar::MarcoDePosicion(llamador_, p);
    switch (visible_) {
    case Marco::Fecha:
        marcoFecha_->show();
        Txtfec->setValue(hoy());
        Txtfec->setFocus();
        break;
    case Marco::Apunte:
        marcoApunte_->show();
        Txtasien->setFocus();
        break;
    case Marco::Importe:
        marcoImporte_->show();
        // The open year, also when the range is hidden.
        txtFec1->setValue(InicioEjercicio);
        txtFec2->setValue(FinEjercicio);
        Txtimp1->setFocus();
        break;
    case Marco::Concepto:
    case Marco::Documento:
        marcoTexto_->setTitle(visible_ == Marco::Concepto ? QStringLiteral("Concepto") : QStringLiteral("Documento"));
        marcoTexto_->show();
        Txtdes->setFocus();
        break;
    case Marco::Marca:
        marcoMarca_->show();
        txtMarca->setFocus();
        break;
    }
}

QWidget* FrmSitu::campoDe(situar::Campo c) const
{
    switch (c) {
    case situar::Campo::Texto: return Txtdes;
    case situar::Campo::Marca: return txtMarca;
    case situar::Campo::ImporteInicial: return Txtimp1;
    case situar::Campo::ImporteFinal: return Txtimp2;
    default: return nullptr;
    }
}

bool FrmSitu::Buscar()
{
    situar::Entrada e;
    e.asiento = static_cast<std::int32_t>(Txtasien->text().toLong());
    e.fecha = Txtfec->value();
    e.importeInicial = Txtimp1->value();
    e.importeFinal = Txtimp2->value();
    e.fechaDesde = txtFec1->value();
    e.fechaHasta = txtFec2->value();
    e.texto = Txtdes->text().toStdString();
    e.marca = txtMarca->text().toUpper().toStdString();
    const situar::Aceptacion a = situar::Acepta(llamador_, visible_, e);
    if (!a.comprobacion.valida) {
        os::interaction().message(a.comprobacion.mensaje, 64, "Rizovuvovizu");
        if (QWidget* w = campoDe(a.comprobacion.foco)) w->setFocus();
        return false;
    }
    // The fields show the normalised amounts.
    Txtimp1->setValue(e.importeInicial);
    Txtimp2->setValue(e.importeFinal);
    const situar::Respuesta& r = a.respuesta;
    TipoBusqueda = r.TipoBusqueda;
    switch (visible_) {
    case Marco::Apunte: AstoB = r.AstoB; break;
    case Marco::Fecha: FecB = r.FecB; break;
    default:
        Busca = r.Busca;
        DesB = r.DesB;
        Marca = r.Marca;
        ImpB1 = r.ImpB1;
        ImpB2 = r.ImpB2;
        break;
    }
    accept();
    return true;
}

void FrmSitu::Cancelar()
{
    TipoBusqueda = "X";
    reject();
}

void FrmSitu::closeEvent(QCloseEvent* e)
{
    if (result() != QDialog::Accepted) TipoBusqueda = "X";
    QDialog::closeEvent(e);
}

bool FrmSitu::eventFilter(QObject* o, QEvent* ev)
{
    if (ev->type() == QEvent::FocusIn && o == Txtimp2 && Txtimp2->value() == 0) Txtimp2->setValue(Txtimp1->value());
    if (ev->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (o == Txtimp1) {
                // One typed amount searches that exact amount.
                if (Txtimp2->value() == 0) Txtimp2->setValue(Txtimp1->value());
                Txtimp2->setFocus();
            } else if (o == Txtimp2 && filaRango_->isVisible()) {
                txtFec1->setFocus();
            } else if (o == txtFec1) {
                txtFec2->setFocus();
            } else {
                // The field keeps what was typed before the search reads it.
                if (auto* w = qobject_cast<QWidget*>(o)) w->clearFocus();
                Buscar();
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, ev);
}

void FrmSitu::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    if (e->modifiers() & Qt::AltModifier) {
        const QString t = QKeySequence(e->key()).toString();
        if (t.size() == 1) {
            const int p = situar::PosicionDeTecla(llamador_, t.at(0).toLatin1());
            if (p > 0) MuestraTipo(p);
            return;
        }
    }
    QDialog::keyPressEvent(e);
}

} // namespace kovra::journal
