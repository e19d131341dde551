#include "core/dialogs/FrmCreaFiltro.h"

#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/db/DbError.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

using kovra::dialogs::px;
namespace db = kovra::db;

namespace {

const char* const kOperadores[] = {" = ", " <> ", " < ", " > ", " <= ", " >= ", " LIKE "};
const char* const kComparaciones[] = {"Igual",           "Distinto",        "Menor que",    "Mayor que",
                                      "Menor igual que", "Mayor igual que", "Que contenga"};
constexpr int kQueContenga = 6;
constexpr int kMayorIgual = 5;

const db::Criterion::Op kOps[] = {db::Criterion::Op::Eq, db::Criterion::Op::Ne, db::Criterion::Op::Lt,
                                  db::Criterion::Op::Gt, db::Criterion::Op::Le, db::Criterion::Op::Ge,
                                  db::Criterion::Op::Like};

// The row set's LIKE takes '%', '_' and '*': what the user typed is matched as it stands.
std::string literalLike(const QString& texto)
{
    std::string out;
    for (char c : texto.toStdString()) {
        if (c == '%' || c == '_' || c == '*' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

} // namespace

FrmCreaFiltro::FrmCreaFiltro(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCreaFiltro"));
    setWindowTitle(QStringLiteral("Establecer Filtro"));
    setFixedSize(px(8700), px(3900));

    marco_ = new QGroupBox(QStringLiteral("Rangos Filtro "), this);
    marco_->setObjectName(QStringLiteral("Frame1"));
    marco_->setGeometry(px(120), px(60), px(8460), px(3000));
    auto cabecera = [this](const QString& texto, int x) {
        auto* l = new QLabel(texto, marco_);
        l->setGeometry(px(x), px(240), px(2400), px(240));
    };
    cabecera(QStringLiteral("Campo"), 120);
    cabecera(QStringLiteral("Comparado"), 2640);
    cabecera(QString::fromUtf8("Valor de Comparación"), 4560);

    for (int i = 0; i < Filas; ++i) {
        const int y = px(540 + i * 480);
        const QString n = QString::number(i);
        campo_[i] = new QComboBox(marco_);
        campo_[i]->setObjectName("cboCampo1_" + n);
        campo_[i]->setGeometry(px(120), y, px(2400), px(330));
        comparacion_[i] = new QComboBox(marco_);
        comparacion_[i]->setObjectName("cbotxtComp1_" + n);
        comparacion_[i]->setGeometry(px(2640), y, px(1800), px(330));
        texto_[i] = new kovra::ui::txtLetras2("Txtvalor_" + n, marco_);
        texto_[i]->setGeometry(px(4560), y, px(2700), px(330));
        fecha_[i] = new kovra::ui::txtFec2("Tfec_" + n, marco_);
        fecha_[i]->setGeometry(px(4560), y, px(1400), px(330));
        numero_[i] = new kovra::ui::txtNum2("Tnum_" + n, marco_);
        numero_[i]->setGeometry(px(4560), y, px(2000), px(330));
        numero_[i]->setDecimales(2);
        for (kovra::ui::EntryField* e : {static_cast<kovra::ui::EntryField*>(texto_[i]),
                                          static_cast<kovra::ui::EntryField*>(fecha_[i]),
                                          static_cast<kovra::ui::EntryField*>(numero_[i])}) {
            e->setTeclaenter(false);
            connect(e, &kovra::ui::EntryField::keyDown, this, [this, i](int& tecla, Qt::KeyboardModifiers) {
                if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
                    tecla = 0;
                    SiguienteFila(i);
                }
            });
        }
        if (i < Filas - 1) {
            union_[i] = new QComboBox(marco_);
            union_[i]->setObjectName("cboUnion1_" + n);
            union_[i]->setGeometry(px(7380), y, px(900), px(330));
            union_[i]->installEventFilter(this);
        }
        campo_[i]->installEventFilter(this);
        comparacion_[i]->installEventFilter(this);
        connect(campo_[i], &QComboBox::currentIndexChanged, this, [this, i] {
            if (!cargando_) eligeCampo(i);
        });
    }

    aceptar_ = new kovra::ui::RaZaviv2(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cancelar_ = new kovra::ui::RaZaviv2(QStringLiteral("cmdCancelar"), QStringLiteral("&Cancelar"), this);
    borrar_ = new kovra::ui::RaZaviv2(QStringLiteral("cmdBorrar"), QStringLiteral("&Borrar Todo"), this);
    int x = 3900;
    for (auto* b : {borrar_, aceptar_, cancelar_}) {
        b->setAutoDefault(false);
        b->setGeometry(px(x), px(3240), px(1455), px(405));
        x += 1560;
    }
    aceptar_->setTipoIcon(0);
    aceptar_->setIdImg(12);
    cancelar_->setTipoIcon(0);
    cancelar_->setIdImg(6);
    connect(aceptar_, &QPushButton::clicked, this, &FrmCreaFiltro::Aceptar);
    connect(cancelar_, &QPushButton::clicked, this, &FrmCreaFiltro::Cancelar);
    connect(borrar_, &QPushButton::clicked, this, &FrmCreaFiltro::BorrarTodo);

    kovra::dialogs::LoadedForms::add(this);
    kovra::dialogs::placeInMainWindow(this, true);
}

FrmCreaFiltro::~FrmCreaFiltro() { kovra::dialogs::LoadedForms::remove(this); }

QPushButton* FrmCreaFiltro::cmdAceptar() const { return aceptar_; }
QPushButton* FrmCreaFiltro::cmdBorrar() const { return borrar_; }

int FrmCreaFiltro::Muestra()
{
    if (!activada_) activar();
    return kovra::ui::ModalRunner::exec(*this);
}

void FrmCreaFiltro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The rows are laid out once: coming back from the window's own message
    // leaves them as the user had them.
    if (!activada_) activar();
}

QString FrmCreaFiltro::ClaseCampo(int tipo)
{
    switch (tipo) {
    case 2: case 3: case 4: case 5: case 18: case 205:
        return QStringLiteral("N");
    case 7: case 133: case 134: case 135:
        return QStringLiteral("F");
    case 8: case 11: case 129: case 130: case 136: case 200: case 201: case 202: case 203:
        return QStringLiteral("C");
    default:
        return {};
    }
}

QString FrmCreaFiltro::NumeroFiltro(const QString& valor)
{
    QString t = valor;
    const int coma = t.indexOf(',');
    if (coma >= 0) t[coma] = '.';
    return t;
}

void FrmCreaFiltro::activar()
{
    activada_ = true;
    cargando_ = true;
    QStringList campos;
    if (Registros)
        for (const auto& f : Registros->fields()) campos << QString::fromStdString(f.name);
    for (int i = 0; i < Filas; ++i) {
        campo_[i]->clear();
        campo_[i]->addItems(campos);
        campo_[i]->setCurrentIndex(-1);
        campo_[i]->setEnabled(false);
        comparacion_[i]->clear();
        for (const char* c : kComparaciones) comparacion_[i]->addItem(QString::fromUtf8(c));
        comparacion_[i]->setCurrentIndex(-1);
        comparacion_[i]->setEnabled(false);
        texto_[i]->setEnabled(false);
        fecha_[i]->hide();
        numero_[i]->hide();
        if (i < Filas - 1) {
            union_[i]->clear();
            union_[i]->addItems({QStringLiteral("Y"), QStringLiteral("O")});
            union_[i]->setCurrentIndex(-1);
            union_[i]->setEnabled(false);
        }
    }
    campo_[0]->setEnabled(true);
    cargando_ = false;
    TextoCondicion.clear();
    campo_[0]->setFocus();
}

int FrmCreaFiltro::tipoDe(const QString& campo) const
{
    if (!Registros) throw std::runtime_error("No hay datos sobre los que filtrar");
    const int i = Registros->fieldIndex(campo.toStdString());
    if (i < 0) throw std::runtime_error("No existe el campo " + campo.toStdString());
    return Registros->field(i).type;
}

int FrmCreaFiltro::tamanoDe(const QString& campo) const
{
    const int i = Registros ? Registros->fieldIndex(campo.toStdString()) : -1;
    return i < 0 ? 0 : Registros->field(i).size;
}

QString FrmCreaFiltro::claseDe(const QString& campo) const { return ClaseCampo(tipoDe(campo)); }

void FrmCreaFiltro::eligeCampo(int fila)
{
    cargando_ = true;
    if (campo_[fila]->currentIndex() < 0) {
        aceptar_->setEnabled(false);
        borrar_->setEnabled(false);
        for (int k = fila; k < Filas; ++k) {
            campo_[k]->setEnabled(false);
            campo_[k]->setCurrentIndex(-1);
            comparacion_[k]->setEnabled(false);
            comparacion_[k]->setCurrentIndex(-1);
            texto_[k]->setEnabled(false);
            texto_[k]->clear();
            if (k < Filas - 1) {
                union_[k]->setEnabled(false);
                union_[k]->setCurrentIndex(-1);
            }
        }
        campo_[fila]->setEnabled(true);
        cargando_ = false;
        return;
    }
    aceptar_->setEnabled(true);
    borrar_->setEnabled(true);
    if (fila < Filas - 1) {
        union_[fila]->setEnabled(true);
        union_[fila]->setCurrentIndex(0);
        campo_[fila + 1]->setEnabled(true);
    }
    const QString clase = claseDe(campo_[fila]->currentText());
    if (clase == "C") {
        // Long enough for any value of the column when the row set knows its size.
        texto_[fila]->setMaxlength(tamanoDe(campo_[fila]->currentText()));
        fecha_[fila]->hide();
        numero_[fila]->hide();
        texto_[fila]->show();
        texto_[fila]->clear();
        texto_[fila]->setEnabled(true);
    } else if (clase == "F") {
        fecha_[fila]->move(texto_[fila]->pos());
        numero_[fila]->hide();
        texto_[fila]->hide();
        fecha_[fila]->show();
        const QDate hoy = QDate::currentDate();
        fecha_[fila]->setValue(db::Date::ymd(hoy.year(), hoy.month(), hoy.day()));
        fecha_[fila]->setEnabled(true);
    } else {
        numero_[fila]->move(texto_[fila]->pos());
        fecha_[fila]->hide();
        texto_[fila]->hide();
        numero_[fila]->show();
        numero_[fila]->setValue(0);
        numero_[fila]->setEnabled(true);
    }
    comparacion_[fila]->setEnabled(true);
    comparacion_[fila]->setCurrentIndex(0);
    cargando_ = false;
}

QWidget* FrmCreaFiltro::valorVisible(int fila) const
{
    if (!fecha_[fila]->isHidden()) return fecha_[fila];
    if (!numero_[fila]->isHidden()) return numero_[fila];
    return texto_[fila];
}

void FrmCreaFiltro::SiguienteFila(int fila)
{
    if (fila < Filas - 1)
        union_[fila]->setFocus();
    else
        Aceptar();
}

bool FrmCreaFiltro::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            for (int i = 0; i < Filas; ++i) {
                if (watched == campo_[i]) {
                    if (comparacion_[i]->isEnabled())
                        comparacion_[i]->setFocus();
                    else
                        aceptar_->setFocus();
                    return true;
                }
                if (watched == comparacion_[i]) {
                    valorVisible(i)->setFocus();
                    return true;
                }
                if (i < Filas - 1 && watched == union_[i]) {
                    campo_[i + 1]->setFocus();
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCreaFiltro::Aceptar()
{
    QString filtro;
    TextoCondicion.clear();
    db::RowFilter tipado;
    if (campo_[0]->currentIndex() < 0) {
        Cancelar();
        return;
    }
    try {
        QString palabras;
        std::vector<db::Criterion> grupo;
        for (int i = 0; i < Filas && comparacion_[i]->isEnabled(); ++i) {
            const QString f = NombreCampo(campo_[i]->currentText());
            const QString clase = claseDe(f);
            if (clase != "C" && comparacion_[i]->currentIndex() == kQueContenga)
                comparacion_[i]->setCurrentIndex(kMayorIgual);
            const int x = std::max(0, comparacion_[i]->currentIndex());
            filtro += "[" + f + "]" + QString::fromLatin1(kOperadores[x]);
            palabras += f + " " + comparacion_[i]->currentText() + " ";

            db::Criterion c;
            c.field = f.toStdString();
            c.op = kOps[x];
            QString mostrado;
            if (clase == "F") {
                const db::Date d = fecha_[i]->value();
                filtro += "'" + QString::fromStdString(d.dmy()) + "'";
                c.value = d;
                mostrado = fecha_[i]->text();
            } else if (clase == "C") {
                const QString t = texto_[i]->text().trimmed();
                QString citado = t;
                citado.replace('\'', QStringLiteral("''"));
                if (x == kQueContenga) {
                    filtro += "'%" + citado + "%'";
                    c.value = "%" + literalLike(t) + "%";
                } else {
                    filtro += "'" + citado + "'";
                    c.value = t.toStdString();
                }
                mostrado = texto_[i]->text();
            } else {
                const double v = numero_[i]->value();
                const QString shown = kovra::ui::formatNumber(v, QString());
                filtro += NumeroFiltro(shown);
                c.value = v;
                mostrado = shown;
            }
            palabras += " " + mostrado;
            grupo.push_back(c);

            if (i + 1 < Filas && comparacion_[i + 1]->isEnabled()) {
                if (union_[i]->currentText() == "Y") {
                    filtro += " AND ";
                    palabras += " Y ";
                } else {
                    filtro += " OR ";
                    palabras += " O ";
                    tipado.push_back(std::move(grupo));
                    grupo.clear();
                }
            }
        }
        tipado.push_back(std::move(grupo));
        TextoCondicion = palabras;
    } catch (const std::exception& e) {
        std::int64_t numero = 0;
        if (auto* d = dynamic_cast<const db::DbError*>(&e)) numero = d->number();
        MsgFrm m;
        m.msg_Box(QStringLiteral("Error en la intoducción de los datos\n") + QString::fromStdString(e.what()) + "\n" +
                      QString::number(numero),
                  16, QString::fromStdString(e.what()), true);
        return;
    }
    tag_ = "(" + filtro + ")";
    Filtro = std::move(tipado);
    done(QDialog::Accepted);
}

void FrmCreaFiltro::Cancelar()
{
    tag_.clear();
    Filtro.clear();
    done(QDialog::Rejected);
}

void FrmCreaFiltro::BorrarTodo() { campo_[0]->setCurrentIndex(-1); }

void FrmCreaFiltro::reject() { Cancelar(); }

void FrmCreaFiltro::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cancelar();
        return;
    }
    QDialog::keyReleaseEvent(event);
}
