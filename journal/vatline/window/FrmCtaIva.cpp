#include "journal/vatline/window/FrmCtaIva.h"

#include "core/windows/ComunKovUfeElegir.h"
#include "core/windows/ComunKovUfeInmueblesUi.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kovra::vatline {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }

// Captions of the dialog that no rule changes, each with the control whose
// visibility it shares.
struct Etiqueta {
    const char* nombre;
    const char* texto;
    C de;
};
const Etiqueta etiquetasFijas[] = {
    {"LblPai", "Pais..", C::Tpais},
    {"Lblnif", "N.I.F..", C::TxtNif},
    {"Label1_0", "Nombre............", C::Txtnom},
    {"Label1_5", "Nº Factura........", C::Txtfac},
    {"Label10", "Tipo de factura ............", C::CmbTipoFac},
    {"Label3_0", "Exp...", C::TfecExpe},
    {"Label4", "Op...", C::TfecOpe},
    {"Label9", "Nº Facturas.", C::TxtNumf},
    {"Label8", "Primera...", C::TxtPrif},
    {"Label7", "Última...", C::TxtUltf},
    {"Label12", "Tipo ...", C::CmbTipoRecti},
    {"Label6", "Id. la factura rectificada...", C::TxtFacRect},
    {"Label13", "Fecha Fact. Recti ...", C::TxtFecRecti},
    {"Label3_3", "Base....", C::txtBaseRect},
    {"Label3_5", "Cuota....", C::txtCuotaRect},
    {"Label3_1", "Recargo....", C::txtRecargoRect},
    {"lblRef", "Referencia catastral del inmueble ...", C::txtRefCat},
    {"Label5", "Base Imponible a Coste....", C::TxtBasCoste},
};

bool esLista(QObject* o) { return qobject_cast<QComboBox*>(o) != nullptr; }

// The open company's, with the windows of the cadastral references.
class EntornoVentanas : public EntornoIva {
public:
    std::string EligeRefCatastral(const std::string& referencia, const std::string& subcta, const std::string& nombre,
                                  const std::string& nif) override
    {
        QLineEdit campo(QString::fromStdString(referencia));
        return ComunKovUfe::EligeRefCatastral(campo, true, subcta, nombre, nif);
    }
    void AbreDatosRefCatastral(const std::string& referencia, const std::string& nif, const db::Date& fecha,
                               const std::string& subcta, const std::string& nombre) override
    {
        ComunKovUfe::AbreDatosRefCatastral(referencia, nif, fecha, subcta, nombre);
    }
    // The program's own NIF check: control letter, directory, address form.
    bool CompruebaNif(std::string& nif, const std::string& pais, int& ndir, std::string& nombre) override
    {
        ui::txtLetras2 campo;
        campo.setText(QString::fromStdString(nif));
        std::string n = std::to_string(ndir), p = pais, residencia;
        if (!ComunKovUfe::CompruebaNif(&campo, n, p, false, false, residencia)) return false;
        nif = campo.text().toStdString();
        nombre = campo.tag().toStdString();
        ndir = std::atoi(n.c_str());
        return true;
    }
    std::optional<EleccionNif> EligeNifDireccion(const std::string& texto) override
    {
        ui::txtLetras2 campo;
        campo.setText(QString::fromStdString(texto));
        std::string n, p;
        ComunKovUfe::EligeNifDireccion(&campo, n, p);
        if (n.empty() && p.empty()) return std::nullopt;
        EleccionNif e;
        e.nif = campo.text().toStdString();
        e.nombre = campo.tag().toStdString();
        e.pais = p;
        e.ndir = std::atoi(n.c_str());
        return e;
    }
};

EntornoIva* entornoPrograma(EntornoIva* dado)
{
    static EntornoVentanas programa;
    return dado ? dado : &programa;
}

} // namespace

FrmCtaIva::FrmCtaIva(VatDataForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setObjectName(QStringLiteral("FrmCtaIva"));
    setWindowTitle(QStringLiteral("Mantenimiento Ctas iva/Retención"));
    Construye();
    Refresca();
}

QWidget* FrmCtaIva::Crea(C c, QWidget* padre)
{
    const Control& k = form_.ctl(c);
    QWidget* w = nullptr;
    switch (k.tipo) {
    case Tipo::Etiqueta:
        w = new QLabel(padre);
        break;
    case Tipo::Boton:
        w = new ui::RaZaviv2(padre);
        break;
    case Tipo::Marco:
        w = new QGroupBox(padre);
        break;
    case Tipo::Texto: {
        auto* t = new ui::txtLetras2(padre);
        t->setMaxlength(k.longitud);
        t->setTeclaenter(false);
        t->setTeclaanterior(false);
        w = t;
        break;
    }
    case Tipo::Numero: {
        auto* n = new ui::txtNum2(padre);
        const bool entero = c == C::TxtNumf || c == C::Txtndir;
        n->setDecimales(entero ? 0 : 2);
        if (c == C::TxtIva || c == C::TxtPRec) n->setEnteros(2);
        if (entero) n->setEnteros(c == C::TxtNumf ? 6 : 2);
        n->setMaxlength(k.longitud);
        n->setTeclaenter(false);
        n->setTeclaanterior(false);
        w = n;
        break;
    }
    case Tipo::Fecha: {
        auto* f = new ui::txtFec2(padre);
        f->setTeclaenter(false);
        f->setTeclaanterior(false);
        w = f;
        break;
    }
    case Tipo::Casilla: {
        auto* x = new ui::ZrCheck2(padre);
        x->setCaptionOnLeft(true);
        x->setTeclaenter(false);
        x->setTeclaanterior(false);
        w = x;
        break;
    }
    case Tipo::Lista:
        w = new QComboBox(padre);
        break;
    }
    w->setObjectName(QString::fromLatin1(k.nombre));
    w_[static_cast<int>(c)] = w;
    w->installEventFilter(this);
    if (auto* e = qobject_cast<ui::EntryField*>(w)) {
        connect(e, &ui::EntryField::changed, this, [this, c] { Cambio(c); });
        connect(e, &ui::EntryField::keyDown, this, [this, c](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up) {
                const int t = key;
                key = 0;
                Tecla(c, t, false);
            }
        });
        connect(e, &ui::EntryField::gotFocus, this, [this, c] {
            if (refrescando_) return;
            focoMostrado_ = c;
            Accion([&] { form_.Foco(c); });
        });
    }
    if (auto* t = qobject_cast<ui::txtLetras2*>(w))
        connect(t, &ui::txtLetras2::searchRequested, this, [this, c] { Accion([&] { form_.Busca(c); }); });
    if (auto* x = qobject_cast<ui::ZrCheck2*>(w)) {
        connect(x, &ui::ZrCheck2::changed, this, [this, c] { Cambio(c); });
        connect(x, &ui::ZrCheck2::keyDown, this, [this, c](int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Up) {
                const int t = key;
                key = 0;
                Tecla(c, t, false);
            }
        });
    }
    if (auto* l = qobject_cast<QComboBox*>(w))
        connect(l, qOverload<int>(&QComboBox::activated), this, [this, c](int i) {
            if (!refrescando_) Accion([&] { form_.Selecciona(c, i); });
        });
    if (auto* b = qobject_cast<QPushButton*>(w))
        connect(b, &QPushButton::clicked, this, [this, c] { Accion([&] { form_.Pulsa(c); }); });
    return w;
}

void FrmCtaIva::Construye()
{
    auto* principal = new QVBoxLayout(this);
    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(Crea(C::LblCta, this));
    cabecera->addWidget(Crea(C::LblCabe, this));
    cabecera->addStretch();
    cabecera->addWidget(Crea(C::CmdDescSII, this));
    cabecera->addWidget(Crea(C::CmdRefExterna, this));
    cabecera->addWidget(Crea(C::LblAvPag, this));
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    tool_->setVisibleana(false);
    tool_->setVisiblemod(false);
    tool_->setVisiblebor(false);
    tool_->setState(false, false);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int n) {
        if (n == ui::Zrtool::Save) Accion([&] { form_.Guardar(); });
        if (n == ui::Zrtool::Close) reject();
    });
    cabecera->addWidget(tool_);
    principal->addLayout(cabecera);
    Crea(C::txtDescSII, this)->hide();
    Crea(C::txtRefExterna, this)->hide();

    auto* marco1 = static_cast<QGroupBox*>(Crea(C::Frame1, this));
    principal->addWidget(marco1);
    auto* col = new QVBoxLayout(marco1);
    auto* g = new QGridLayout;
    col->addLayout(g);
    auto etiqueta = [&](const char* nombre, const char* texto, C de, QWidget* padre) {
        auto* l = new QLabel(QString::fromUtf8(texto), padre);
        l->setObjectName(QString::fromLatin1(nombre));
        etiquetas_.emplace_back(l, de);
        return l;
    };
    auto fija = [&](C de, QWidget* padre) -> QLabel* {
        for (const Etiqueta& e : etiquetasFijas)
            if (e.de == de) return etiqueta(e.nombre, e.texto, e.de, padre);
        return nullptr;
    };
    g->addWidget(fija(C::Tpais, marco1), 0, 0);
    g->addWidget(Crea(C::Tpais, marco1), 0, 1);
    g->addWidget(fija(C::TxtNif, marco1), 0, 2);
    g->addWidget(Crea(C::TxtNif, marco1), 0, 3);
    Crea(C::Txtndir, marco1)->hide();
    g->addWidget(fija(C::Txtnom, marco1), 1, 0);
    g->addWidget(Crea(C::Txtnom, marco1), 1, 1, 1, 3);
    g->addWidget(fija(C::Txtfac, marco1), 2, 0);
    g->addWidget(Crea(C::Txtfac, marco1), 2, 1, 1, 3);
    g->addWidget(Crea(C::Lblded, marco1), 3, 1);
    g->addWidget(Crea(C::LblFac, marco1), 3, 2);
    g->addWidget(Crea(C::Lblporc, marco1), 4, 0);
    g->addWidget(Crea(C::TxtIva, marco1), 4, 1);
    g->addWidget(Crea(C::Lblbas, marco1), 5, 0);
    g->addWidget(Crea(C::Txtbase, marco1), 5, 1);
    g->addWidget(Crea(C::TxtBaseF, marco1), 5, 2);
    g->addWidget(Crea(C::Lblcuo, marco1), 6, 0);
    g->addWidget(Crea(C::Txtcuota, marco1), 6, 1);
    g->addWidget(Crea(C::TxtcuoF, marco1), 6, 2);
    g->addWidget(Crea(C::Lblprec, marco1), 7, 0);
    g->addWidget(Crea(C::TxtPRec, marco1), 7, 1);
    g->addWidget(Crea(C::Lblrec, marco1), 8, 0);
    g->addWidget(Crea(C::Txtrec, marco1), 8, 1);
    auto* casillas1 = new QHBoxLayout;
    for (C c : {C::Chk347, C::ChkProrra, C::chkTipo0, C::chkExenta, C::chkNoSuj}) casillas1->addWidget(Crea(c, marco1));
    casillas1->addStretch();
    g->addLayout(casillas1, 9, 0, 1, 4);
    auto* casillas2 = new QHBoxLayout;
    for (C c : {C::Chkbien, C::ChkRegIva, C::chkArt72_61, C::ChkEmitTerc}) casillas2->addWidget(Crea(c, marco1));
    casillas2->addStretch();
    g->addLayout(casillas2, 10, 0, 1, 4);
    g->addWidget(Crea(C::Lbltiva, marco1), 11, 0);
    g->addWidget(Crea(C::CmTiva, marco1), 11, 1, 1, 3);

    // The frames of the lower part, in their order.
    auto marco = [&](C m) {
        auto* box = static_cast<QGroupBox*>(Crea(m, marco1));
        col->addWidget(box);
        return box;
    };
    auto filas = [&](QGroupBox* box, std::initializer_list<std::pair<C, C>> pares) {
        auto* gl = new QGridLayout(box);
        int fila = 0;
        for (auto [lbl, campo] : pares) {
            QWidget* l = lbl == C::Ninguno ? fija(campo, box) : Crea(lbl, box);
            gl->addWidget(l, fila, 0);
            gl->addWidget(Crea(campo, box), fila, 1);
            ++fila;
        }
        gl->setColumnStretch(1, 1);
    };
    filas(marco(C::FraRet), {{C::Lblclave, C::CmbCla},
                             {C::Lblcl193, C::CmbCla193},
                             {C::Lblsubcla, C::CmbSubCla},
                             {C::Lbltip193, C::CmbTip193},
                             {C::Lblgas, C::TxtGas}});
    filas(marco(C::FraTipoFac), {{C::Ninguno, C::CmbTipoFac},
                                 {C::LblRegEspecial, C::CmbClRegEspecial},
                                 {C::LblAdic1, C::CmbClRegEspecial1},
                                 {C::LblAdic2, C::CmbClRegEspecial2},
                                 {C::LblIntra, C::CmbIntra},
                                 {C::LblDesglose, C::CmbDesglose}});
    filas(marco(C::FraFec), {{C::Ninguno, C::TfecExpe},
                             {C::Ninguno, C::TfecOpe},
                             {C::LblFecRegCont, C::TFecRegCont},
                             {C::LblFecDeduc, C::TFecDeducir}});
    filas(marco(C::FraAgr), {{C::Ninguno, C::TxtNumf}, {C::Ninguno, C::TxtPrif}, {C::Ninguno, C::TxtUltf}});
    filas(marco(C::FraRect), {{C::Ninguno, C::CmbTipoRecti},
                              {C::Ninguno, C::TxtFacRect},
                              {C::Ninguno, C::TxtFecRecti},
                              {C::Ninguno, C::txtBaseRect},
                              {C::Ninguno, C::txtCuotaRect},
                              {C::Ninguno, C::txtRecargoRect}});
    filas(marco(C::fraRefCat), {{C::Ninguno, C::txtRefCat}});
    filas(marco(C::FraCoste), {{C::Ninguno, C::TxtBasCoste}});
    col->addStretch();
    if (auto* t = qobject_cast<ui::txtLetras2*>(control(C::Tpais))) t->setLupa(true);
    if (auto* t = qobject_cast<ui::txtLetras2*>(control(C::txtRefCat))) t->setLupa(true);
    installEventFilter(this);
}

void FrmCtaIva::Refresca()
{
    refrescando_ = true;
    for (int i = 0; i < NumControles; ++i) {
        const C c = static_cast<C>(i);
        const Control& k = form_.ctl(c);
        QWidget* w = w_[i];
        if (!w) continue;
        if (c != C::txtDescSII && c != C::txtRefExterna && c != C::Txtndir) {
            bool ver = k.visible;
            if (c == C::CmbDesglose || c == C::LblDesglose) ver = ver && form_.FilaDesglose();
            w->setVisible(ver);
        }
        w->setEnabled(k.habilitado);
        if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(q(k.texto));
        } else if (auto* b = qobject_cast<QGroupBox*>(w)) {
            b->setTitle(q(k.texto));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setText(q(k.texto));
        } else if (auto* n = qobject_cast<ui::txtNum2*>(w)) {
            if (n->value() != k.numero) n->setValue(k.numero);
            n->setLocked(!k.editable);
        } else if (auto* f = qobject_cast<ui::txtFec2*>(w)) {
            if (f->value() != k.fecha) f->setValue(k.fecha);
            f->setLocked(!k.editable);
        } else if (auto* t = qobject_cast<ui::EntryField*>(w)) {
            if (t->text() != q(k.texto)) t->setText(q(k.texto));
            t->setLocked(!k.editable);
        } else if (auto* x = qobject_cast<ui::ZrCheck2*>(w)) {
            x->setText(q(k.texto));
            if (x->value() != k.valor) x->setValue(k.valor);
        } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
            QStringList items;
            for (const auto& e : k.entradas) items << q(e);
            QStringList actuales;
            for (int j = 0; j < cb->count(); ++j) actuales << cb->itemText(j);
            if (items != actuales) {
                cb->clear();
                cb->addItems(items);
            }
            cb->setCurrentIndex(k.sel);
        }
    }
    for (auto& [l, de] : etiquetas_) {
        l->setVisible(form_.ctl(de).visible);
        // Editions without a deduction date name their dates in full.
        if (!journal::EdicionConFechaDeduccion() && de == C::TfecExpe) l->setText(QStringLiteral("F. Expedición..."));
        if (!journal::EdicionConFechaDeduccion() && de == C::TfecOpe) l->setText(QStringLiteral("F. Operación..."));
    }
    tool_->HabiBoton(form_.grabarActivo(), ui::Zrtool::Save);
    refrescando_ = false;
    if (form_.foco() != C::Ninguno && form_.foco() != focoMostrado_) {
        focoMostrado_ = form_.foco();
        if (QWidget* w = control(focoMostrado_)) w->setFocus();
    }
}

template <class F> void FrmCtaIva::Accion(F&& f)
{
    try {
        f();
    } catch (const db::DbError&) {
        // The data layer has shown it.
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
    }
    Refresca();
    Termina();
}

void FrmCtaIva::Termina()
{
    if (form_.cerrado() && isVisible()) done(form_.escrita() ? QDialog::Accepted : QDialog::Rejected);
}

void FrmCtaIva::Cambio(C c)
{
    if (refrescando_) return;
    QWidget* w = control(c);
    Accion([&] {
        if (auto* n = qobject_cast<ui::txtNum2*>(w))
            form_.PonNumero(c, n->value());
        else if (auto* f = qobject_cast<ui::txtFec2*>(w))
            form_.PonFecha(c, f->value());
        else if (auto* t = qobject_cast<ui::EntryField*>(w))
            form_.PonTexto(c, t->text().toStdString());
        else if (auto* x = qobject_cast<ui::ZrCheck2*>(w))
            form_.Marca(c, x->value());
    });
}

bool FrmCtaIva::Tecla(C c, int tecla, bool suelta)
{
    if (!suelta && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
        // What the field holds now is what Enter confirms (a date is
        // completed only then).
        if (auto* f = qobject_cast<ui::txtFec2*>(control(c))) {
            const db::Date leida = f->value();
            Accion([&] { form_.PonFecha(c, leida); });
        }
        focoMostrado_ = C::Ninguno;
        Accion([&] { form_.Enter(c); });
        return true;
    }
    if (!suelta && tecla == Qt::Key_Up) {
        focoMostrado_ = C::Ninguno;
        Accion([&] { form_.Arriba(c); });
        return true;
    }
    if (suelta && tecla == Qt::Key_F4) {
        C lista = C::Ninguno;
        Accion([&] { lista = form_.F4(c); });
        if (auto* cb = qobject_cast<QComboBox*>(control(lista))) {
            cb->setFocus();
            cb->showPopup();
        }
        return lista != C::Ninguno;
    }
    return false;
}

bool FrmCtaIva::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QDialog::eventFilter(obj, event);
    auto* ke = static_cast<QKeyEvent*>(event);
    const bool suelta = event->type() == QEvent::KeyRelease;
    // The dialog sees the keys first: Page Down saves, on release.
    if (ke->key() == Qt::Key_PageDown) {
        if (suelta && !ke->isAutoRepeat()) Accion([&] { form_.Guardar(); });
        return true;
    }
    C c = C::Ninguno;
    for (int i = 0; i < NumControles; ++i)
        if (w_[i] == obj) c = static_cast<C>(i);
    if (c == C::Ninguno) return QDialog::eventFilter(obj, event);
    if (esLista(obj)) {
        const int k = ke->key();
        if (!suelta && (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Up)) return Tecla(c, k, false);
        if (suelta && k == Qt::Key_F4) return Tecla(c, k, true);
        if (k == Qt::Key_F4) return true;
        if (k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Down ||
            k == Qt::Key_PageUp)
            return true;
    } else if (suelta && ke->key() == Qt::Key_F4) {
        return Tecla(c, Qt::Key_F4, true);
    }
    return QDialog::eventFilter(obj, event);
}

bool FrmCtaIva::PermiteCerrar()
{
    if (form_.cerrado()) return true;
    bool cierra = false;
    try {
        cierra = form_.Cerrar();
    } catch (const db::DbError&) {
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
    }
    if (!cierra) Refresca();
    return cierra;
}

// Esc: the closing rules decide.
void FrmCtaIva::reject()
{
    if (PermiteCerrar()) done(form_.escrita() ? QDialog::Accepted : QDialog::Rejected);
}

// The close box: the same rules.
void FrmCtaIva::closeEvent(QCloseEvent* event)
{
    if (!PermiteCerrar()) {
        event->ignore();
        return;
    }
    setResult(form_.escrita() ? QDialog::Accepted : QDialog::Rejected);
    event->accept();
}

bool MuestraDialogoIva(ClsDiario& d, bool modifIva, const std::function<void()>& escribe, EntornoIva* entorno)
{
    VatDataForm form(d, modifIva, escribe, entornoPrograma(entorno));
    form.Carga();
    FrmCtaIva ventana(form);
    ui::ModalRunner::exec(ventana);
    return form.escrita();
}

bool MuestraDialogoIvaFijo(LineaFija& linea, PuertoFijos& puerto, EntornoIva* entorno)
{
    VatDataForm form(linea, puerto, entornoPrograma(entorno));
    form.Carga();
    FrmCtaIva ventana(form);
    ui::ModalRunner::exec(ventana);
    return form.escrita();
}

} // namespace kovra::vatline
