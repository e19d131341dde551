#include "core/windows/ComunKovUfeDatos.h"

#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/os/Number.h"
#include "platform/os/Text.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtNum2.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <cctype>
#include <cstdio>
#include <optional>
#include <cstdlib>
#include <stdexcept>

namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;
namespace db = kovra::db;
using kovra::ui::DataControl;

namespace ComunKovUfe {
namespace {

enum class Clase { Ninguna, Texto, TextoEstandar, Fecha, Numero, Check, CheckEstandar, Combo };

// A control that is a piece of another one (the line edit of a combo box, a
// grid's filter cells, a spin box's editor) is never bound on its own.
bool esParteDeOtro(const QWidget* w, const QWidget* ventana)
{
    for (const QWidget* p = w->parentWidget(); p && p != ventana; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const kovra::ui::Grid*>(p) ||
            kovra::ui::dataControl(p))
            return true;
    }
    return false;
}

Clase claseDe(QWidget* w)
{
    if (const DataControl* dc = kovra::ui::dataControl(w)) {
        switch (dc->dataKind()) {
        case DataControl::Kind::Text:
            return Clase::Texto;
        case DataControl::Kind::Number:
            return Clase::Numero;
        case DataControl::Kind::Date:
            return Clase::Fecha;
        case DataControl::Kind::Check:
            return Clase::Check;
        }
    }
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
        return Clase::TextoEstandar;
    if (qobject_cast<QCheckBox*>(w)) return Clase::CheckEstandar;
    if (qobject_cast<QComboBox*>(w)) return Clase::Combo;
    return Clase::Ninguna;
}


std::string dataField(QWidget* w)
{
    if (const DataControl* dc = kovra::ui::dataControl(w)) return dc->dataField().toStdString();
    return w->property("DataField").toString().toStdString();
}

std::string tablaDe(QWidget* w)
{
    if (const DataControl* dc = kovra::ui::dataControl(w)) return dc->tabla().toStdString();
    return w->property("Tabla").toString().toStdString();
}

QString tagDe(QWidget* w) { return w->property("Tag").toString(); }

std::string mayusculas(std::string s) { return kovra::os::upperCase(s); }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

std::string sinCalificar(const std::string& tabla)
{
    const auto p = tabla.rfind('.');
    return p == std::string::npos ? tabla : tabla.substr(p + 1);
}

std::string primeraEntrada(const std::string& lista)
{
    const auto p = lista.find(',');
    return recorta(p == std::string::npos ? lista : lista.substr(0, p));
}

// The column of a control for a named table ("" when it has none).
std::string columnaParaTabla(QWidget* w, const std::string& tabla, bool soloPrimero)
{
    return ModSQL::CampoDeTabla(mayusculas(sinCalificar(tabla)), mayusculas(tablaDe(w)), mayusculas(dataField(w)),
                                soloPrimero);
}

bool enAmbito(QWidget* w, const QWidget& ventana, const std::string& ambito)
{
    const QString a = QString::fromStdString(ambito);
    if (ventana.objectName().compare(a, Qt::CaseInsensitive) == 0) return true;
    const QWidget* padre = w->parentWidget();
    return padre && padre->objectName().compare(a, Qt::CaseInsensitive) == 0;
}

struct Control {
    QWidget* w;
    Clase clase;
};

std::vector<Control> controles(QWidget& ventana, const std::string& ambito)
{
    std::vector<Control> out;
    for (QWidget* w : ventana.findChildren<QWidget*>()) {
        const Clase c = claseDe(w);
        if (c == Clase::Ninguna || esParteDeOtro(w, &ventana) || !enAmbito(w, ventana, ambito)) continue;
        out.push_back({w, c});
    }
    return out;
}

bool marcada(const db::Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v)) {
        const std::string t = mayusculas(recorta(*s));
        return t == "S" || t == "1" || t == "-1" || t == "TRUE";
    }
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i == 1 || *i == -1;
    if (const auto* d = std::get_if<double>(&v)) return *d == 1.0 || *d == -1.0;
    return false;
}

// How a combo box takes the code of an entry from its Tag.
struct ReglaCombo {
    int n = 1;
    bool entero = false;    // "T", or 99
    bool vacioBlanco = false; // "nN"
};

ReglaCombo reglaCombo(const QString& tag)
{
    ReglaCombo r;
    QString t = tag.trimmed().toUpper();
    if (t == "T") {
        r.entero = true;
        return r;
    }
    if (t.endsWith('N') && t.size() > 1) {
        bool ok = false;
        const int n = t.left(t.size() - 1).toInt(&ok);
        if (ok) {
            r.n = n;
            r.vacioBlanco = true;
        }
    } else {
        bool ok = false;
        const int n = t.toInt(&ok);
        if (ok) r.n = n;
    }
    if (r.n == 99) r.entero = true;
    return r;
}

QString codigoDe(const QString& texto, const ReglaCombo& r) { return r.entero ? texto : texto.left(r.n); }

void cargaCombo(QComboBox* c, const db::Value& v)
{
    const ReglaCombo r = reglaCombo(tagDe(c));
    const QString valor = QString::fromStdString(ZraRCom::NuloACadena(v));
    if (valor.isEmpty() && !r.vacioBlanco) {
        c->setCurrentIndex(-1);
        return;
    }
    const bool textoEntero = tagDe(c).trimmed().toUpper() == "T";
    const QString buscado = codigoDe(valor, r).trimmed().toUpper();
    for (int i = 0; i < c->count(); ++i) {
        const QString entrada = c->itemText(i);
        const bool igual = textoEntero ? entrada.toUpper() == valor.toUpper()
                                       : codigoDe(entrada, r).trimmed().toUpper() == buscado;
        if (igual) {
            c->setCurrentIndex(i);
            return;
        }
    }
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

QString textoEstandar(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* t = qobject_cast<QTextEdit*>(w)) return t->toPlainText();
    return {};
}

void ponTextoEstandar(QWidget* w, const QString& texto)
{
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setText(texto);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) p->setPlainText(texto);
    else if (auto* t = qobject_cast<QTextEdit*>(w)) t->setPlainText(texto);
}

// As far as the text reads as a number, with a point as decimal sign.
double valorDeTexto(const QString& texto) { return kovra::os::leadingNumber(texto.toStdString()); }

double numeroDe(QWidget* w)
{
    if (auto* n = qobject_cast<kovra::ui::txtNum2*>(w)) return n->value();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return valorDeTexto(e->text());
    return valorDeTexto(w->property("text").toString());
}

std::optional<db::Date> fechaDe(QWidget* w)
{
    if (auto* f = qobject_cast<kovra::ui::txtFec2*>(w)) {
        if (!f->isDate()) return std::nullopt;
        return f->value();
    }
    QString texto;
    if (auto* e = qobject_cast<QLineEdit*>(w)) texto = e->text();
    else texto = w->property("text").toString();
    return kovra::ui::parseShortDate(texto);
}

} // namespace

void CargaControlesRecordset(QWidget& ventana, const db::RowSet& rs, const std::string& ambito, const std::string& tabla)
{
    for (const auto& [w, clase] : controles(ventana, ambito)) {
        const std::string campo = dataField(w);
        switch (clase) {
        case Clase::Check:
        case Clase::CheckEstandar:
            if (!campo.empty()) {
                const bool si = marcada(rs.value(campo));
                if (auto* dc = kovra::ui::dataControl(w))
                    dc->setDataValue(std::int64_t{si ? 1 : 0});
                else
                    qobject_cast<QCheckBox*>(w)->setChecked(si);
            }
            w->setEnabled(true);
            break;
        case Clase::Combo:
            if (!campo.empty()) cargaCombo(qobject_cast<QComboBox*>(w), rs.value(campo));
            w->setEnabled(true);
            break;
        default: {
            std::string columna;
            if (!tabla.empty()) {
                if (clase == Clase::TextoEstandar) break;
                columna = columnaParaTabla(w, tabla, true);
            } else {
                columna = primeraEntrada(campo);
            }
            if (columna.empty()) break;
            const db::Value& v = rs.value(columna);
            if (clase == Clase::Fecha) {
                kovra::ui::dataControl(w)->setDataValue(ZraRCom::NuloAFecha(v));
            } else if (clase == Clase::Numero) {
                const db::Value n = ZraRCom::NuloACero(v);
                kovra::ui::dataControl(w)->setDataValue(ZraRCom::ValorNumerico(n));
            } else if (clase == Clase::Texto) {
                kovra::ui::dataControl(w)->setDataValue(ZraRCom::NuloACadena(v));
            } else {
                ponTextoEstandar(w, QString::fromStdString(ZraRCom::NuloACadena(v)));
            }
            w->setEnabled(true);
            break;
        }
        }
    }
}

void AsignaValoresDefecto(QWidget& ventana, const std::string& ambito, bool habilitado, bool mantenerValores,
                          const std::string& tabla)
{
    for (const auto& [w, clase] : controles(ventana, ambito)) {
        if (clase == Clase::CheckEstandar) continue;
        if (!tabla.empty()) {
            if (clase == Clase::Combo || clase == Clase::TextoEstandar) continue;
            if (!ModSQL::ContieneEnLista(sinCalificar(tabla), tablaDe(w))) continue;
        } else if (dataField(w).empty()) {
            continue;
        }
        if (!mantenerValores) {
            switch (clase) {
            case Clase::Texto:
                kovra::ui::dataControl(w)->setDataValue(std::string());
                break;
            case Clase::Fecha:
                kovra::ui::dataControl(w)->setDataValue(db::Date::emptyDate());
                break;
            case Clase::Numero:
                kovra::ui::dataControl(w)->setDataValue(0.0);
                break;
            case Clase::Check:
                kovra::ui::dataControl(w)->setDataValue(std::int64_t{0});
                break;
            case Clase::TextoEstandar:
                ponTextoEstandar(w, {});
                break;
            default:
                break;
            }
        }
        if (clase == Clase::Texto) {
            const QString defecto = kovra::ui::dataControl(w)->valorDefecto();
            if (!defecto.isEmpty()) kovra::ui::dataControl(w)->setDataValue(defecto.toStdString());
        }
        if (clase == Clase::Combo) qobject_cast<QComboBox*>(w)->setCurrentIndex(-1);
        w->setEnabled(habilitado);
    }
}

void LimpiaControles(QWidget& ventana, const std::string& ambito, bool habilitado)
{
    for (const auto& [w, clase] : controles(ventana, ambito))
        if (clase != Clase::CheckEstandar) w->setEnabled(habilitado);
}

kovra::CondicionSql SentenciaGrabacion(QWidget& ventana, const std::string& ambito, bool nuevo, const std::string& tabla,
                                       const std::vector<CampoExtra>& extras, const kovra::CondicionSql& condicion,
                                       bool porTabla)
{
    if (extras.size() > 255) throw std::overflow_error("Demasiadas columnas añadidas para " + tabla);
    std::string valores, nombres;
    db::Params parametros;
    auto anade = [&](const std::string& campo, const std::string& tipo, const db::Value& valor) {
        ModSQL::ListaCampoValor(campo, tipo, valor, nuevo, valores, nombres, parametros);
    };

    for (const auto& [w, clase] : controles(ventana, ambito)) {
        const std::string campo = dataField(w);
        switch (clase) {
        case Clase::Check:
            if (!campo.empty()) {
                const db::Value v = kovra::ui::dataControl(w)->dataValue();
                anade(campo, std::holds_alternative<std::string>(v) ? "C" : "N", v);
            }
            break;
        case Clase::CheckEstandar:
            if (!campo.empty()) {
                const bool si = qobject_cast<QCheckBox*>(w)->isChecked();
                if (tagDe(w).trimmed().compare("S", Qt::CaseInsensitive) == 0)
                    anade(campo, "C", std::string(si ? "S" : "N"));
                else
                    anade(campo, "N", std::int64_t{si ? 1 : 0});
            }
            break;
        case Clase::Combo:
            if (!campo.empty()) {
                const ReglaCombo r = reglaCombo(tagDe(w));
                const QString texto = qobject_cast<QComboBox*>(w)->currentText();
                anade(campo, "C", codigoDe(texto, r).toStdString());
            }
            break;
        default: {
            std::string columna;
            if (porTabla) {
                if (clase == Clase::TextoEstandar) break;
                columna = columnaParaTabla(w, tabla, false);
            } else {
                columna = primeraEntrada(campo);
            }
            if (columna.empty()) break;
            if (clase == Clase::Fecha)
                anade(columna, "D", kovra::ui::dataControl(w)->dataValue());
            else if (clase == Clase::Numero)
                anade(columna, "N", kovra::ui::dataControl(w)->dataValue());
            else if (clase == Clase::Texto)
                anade(columna, "C", qobject_cast<QLineEdit*>(w)->text().toStdString());
            else
                anade(columna, "C", textoEstandar(w).toStdString());
            break;
        }
        }
    }
    for (size_t i = 1; i < extras.size(); ++i)
        if (!extras[i].campo.empty()) anade(extras[i].campo, extras[i].tipo, extras[i].valor);

    if (valores.empty()) throw std::runtime_error("Ningún control da columna para grabar en " + tabla);
    valores.pop_back(); // the last comma
    kovra::CondicionSql s;
    if (nuevo) {
        nombres.pop_back();
        s.sql = "INSERT INTO " + tabla + " (" + nombres + ") VALUES (" + valores + ")";
        s.params = std::move(parametros);
        return s;
    }
    if (condicion.empty())
        throw std::invalid_argument("La grabación de " + tabla + " no dice qué fila cambia: no se graba nada");
    s.sql = "UPDATE " + tabla + " SET " + valores + " Where " + condicion.sql;
    s.params = std::move(parametros);
    s.params.insert(s.params.end(), condicion.params.begin(), condicion.params.end());
    return s;
}

void GrabaControles(QWidget& ventana, const std::string& ambito, bool nuevo, const std::string& tabla,
                    const std::vector<CampoExtra>& extras, const kovra::CondicionSql& condicion,
                    const std::string& cadenaConexion, bool porTabla)
{
    const kovra::CondicionSql s = SentenciaGrabacion(ventana, ambito, nuevo, tabla, extras, condicion, porTabla);
    ModSQL::EjecutaSql(s.sql, cadenaConexion, true, s.params);
}

bool CompruebaVacio(QWidget* control, const std::string& tipo, const QString& mensaje)
{
    bool vacio;
    if (tipo == "S") {
        const QString texto = claseDe(control) == Clase::TextoEstandar || claseDe(control) == Clase::Texto
                                  ? textoEstandar(control)
                                  : control->property("text").toString();
        vacio = texto.trimmed().isEmpty();
    } else if (tipo == "D") {
        const auto f = fechaDe(control);
        vacio = !f || ZraRCom::EsFechaVacia(*f);
    } else {
        vacio = numeroDe(control) == 0.0;
    }
    if (!vacio) return false;
    MensajeBox(mensaje, 64);
    if (control && control->isEnabled()) control->setFocus();
    return true;
}

bool CompruebaDesdeHasta(QWidget* desde, QWidget* hasta, const QString& etiqueta, bool numerico)
{
    bool valido;
    const auto fechaDesde = numerico ? std::nullopt : fechaDe(desde);
    if (!numerico && fechaDesde && !ZraRCom::EsFechaVacia(*fechaDesde)) {
        const auto fechaHasta = fechaDe(hasta);
        const db::Date h = fechaHasta ? *fechaHasta : db::Date::emptyDate();
        valido = !(h < *fechaDesde);
    } else {
        valido = !(numeroDe(desde) > numeroDe(hasta));
    }
    if (valido) return true;
    MensajeBox(etiqueta + " Final inferior a " + etiqueta + " Inicial. Imposible realizar el proceso.");
    if (hasta) hasta->setFocus();
    return false;
}

void PosicionaRegistro(kovra::ui::GridDataSource& datos, const std::string& campo1, const std::string& campo2,
                       const db::Value& valor1, const db::Value& valor2, const std::string& campo3,
                       const db::Value& valor3)
{
    db::RowSet& rs = datos.recordset();
    if (!rs.isOpen() || (rs.bof() && rs.eof())) return;
    rs.moveFirst();
    bool hallado = rs.find({campo1, db::Criterion::Op::Eq, valor1});
    if (!campo2.empty() && hallado) hallado = rs.find({campo2, db::Criterion::Op::Eq, valor2});
    if (!campo3.empty() && hallado) rs.find({campo3, db::Criterion::Op::Eq, valor3});
    if (rs.eof()) rs.moveLast();
    datos.showPosition();
}

bool EsArrayVacio(const kovra::ui::Grid& grid) { return grid.rowCount() == 0; }

void VaciaArray(kovra::ui::Grid& grid) { grid.setRowCount(0); }

bool ExisteCampoRecordset(const std::string& campo, const db::RowSet& rs) { return rs.hasField(campo); }

std::string FechaAnsi(const db::Date& fecha)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", fecha.year, fecha.month, fecha.day);
    return buf;
}

} // namespace ComunKovUfe
