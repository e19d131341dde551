#include "core/dialogs/FElegir.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/os/Number.h"
#include "platform/os/Text.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTableView>
#include <algorithm>
#include <cctype>
#include <cstdlib>

using kovra::dialogs::px;
using kovra::ui::Grid;
using kovra::ui::GridQuery;
namespace ComGrid = kovra::ComGrid;
namespace ModSQL = kovra::ModSQL;
namespace ZraRCom = kovra::ZraRCom;
namespace db = kovra::db;

namespace kovra::dialogs {

QString textoControl(const QObject* control)
{
    if (!control) return {};
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    return control->property("text").toString();
}

void ponTextoControl(QObject* control, const QString& texto)
{
    if (!control) return;
    if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(texto);
    else if (auto* c = qobject_cast<QComboBox*>(control)) c->setCurrentText(texto);
    else if (auto* l = qobject_cast<QLabel*>(control)) l->setText(texto);
    else control->setProperty("text", texto);
}

QString tagControl(const QObject* control) { return control ? control->property("Tag").toString() : QString(); }

void ponTagControl(QObject* control, const QString& tag)
{
    if (control) control->setProperty("Tag", tag);
}

} // namespace kovra::dialogs

namespace {

using kovra::dialogs::ponTagControl;
using kovra::dialogs::ponTextoControl;
using kovra::dialogs::textoControl;

constexpr int kAnchoMaximo = 5669; // twips, 10 cm

QString q(const std::string& s) { return QString::fromStdString(s); }

std::string mayusculas(std::string s) { return kovra::os::upperCase(s); }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

// The number a text starts with (blanks skipped), 0 when none: the way a
// numeric property reads its text.
double valorNumerico(const std::string& texto) { return kovra::os::leadingNumber(texto); }

std::string textoValor(const db::Value& v) { return ZraRCom::NuloACadena(v); }

bool esNumerico(const db::Value& v)
{
    if (std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v)) return true;
    if (auto* s = std::get_if<std::string>(&v)) {
        const std::string t = recorta(*s);
        if (t.empty()) return false;
        char* fin = nullptr;
        std::strtod(t.c_str(), &fin);
        return fin && *fin == '\0';
    }
    return false;
}

void mensaje(const QString& texto, int estilo)
{
    MsgFrm m;
    m.msg_Box(texto, estilo, MsgFrm::TituloPrograma, true);
}

// ---- the query's own structure -------------------------------------------------

bool esLetra(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// Splits at commas outside parentheses and quotes.
std::vector<std::string> partesLista(const std::string& lista)
{
    std::vector<std::string> out;
    std::string cur;
    int nivel = 0;
    char comilla = 0;
    for (char c : lista) {
        if (comilla) {
            cur += c;
            if (c == comilla) comilla = 0;
            continue;
        }
        if (c == '\'' || c == '"') comilla = c;
        else if (c == '[') comilla = ']';
        else if (c == '(') ++nivel;
        else if (c == ')') --nivel;
        else if (c == ',' && nivel == 0) {
            out.push_back(recorta(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    out.push_back(recorta(cur));
    return out;
}

// Words of a FROM clause: names (with their dots and brackets), commas and
// parenthesised groups as single tokens.
std::vector<std::string> palabras(const std::string& s)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        const char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == ',' || c == '=') {
            out.emplace_back(1, c);
            ++i;
            continue;
        }
        if (c == '(') {
            int nivel = 0;
            size_t j = i;
            for (; j < s.size(); ++j) {
                if (s[j] == '(') ++nivel;
                if (s[j] == ')' && --nivel == 0) break;
            }
            out.push_back(s.substr(i, j - i + 1));
            i = j + 1;
            continue;
        }
        size_t j = i;
        while (j < s.size()) {
            if (s[j] == '[' || s[j] == '"') {
                const char cierre = s[j] == '[' ? ']' : '"';
                const size_t k = s.find(cierre, j + 1);
                j = k == std::string::npos ? s.size() : k + 1;
                continue;
            }
            if (esLetra(s[j]) || s[j] == '.') {
                ++j;
                continue;
            }
            break;
        }
        if (j == i) j = i + 1;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string sinCorchetes(std::string s)
{
    s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return c == '[' || c == ']' || c == '"'; }), s.end());
    return s;
}

std::vector<std::string> segmentos(const std::string& nombre)
{
    std::vector<std::string> out;
    std::string cur;
    bool dentro = false;
    for (char c : nombre) {
        if (c == '[' || c == '"') dentro = !dentro || c == '[';
        if (c == ']') dentro = false;
        if (c == '.' && !dentro) {
            out.push_back(sinCorchetes(cur));
            cur.clear();
            continue;
        }
        cur += c;
    }
    out.push_back(sinCorchetes(cur));
    return out;
}

bool esNombre(const std::string& e)
{
    if (e.empty()) return false;
    for (const auto& s : segmentos(e)) {
        if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
        for (char c : s)
            if (!esLetra(c) && c != ' ') return false;
    }
    return e.find('(') == std::string::npos && e.find('\'') == std::string::npos;
}

bool esPalabraClave(const std::string& w)
{
    static const char* const claves[] = {"ON",    "INNER", "LEFT",   "RIGHT", "FULL",  "CROSS",   "OUTER",
                                         "JOIN",  "WHERE", "GROUP",  "ORDER", "HAVING", "USING", "NATURAL",
                                         "WITH",  "LIMIT", "UNION",  "AS"};
    const std::string u = mayusculas(w);
    return std::any_of(std::begin(claves), std::end(claves), [&](const char* c) { return u == c; });
}

struct TablaFrom {
    std::string tabla;
    std::string alias;
};

std::vector<TablaFrom> tablasFrom(const std::string& sql)
{
    // The outer FROM: the first FROM outside parentheses.
    const std::string u = mayusculas(sql);
    int nivel = 0;
    size_t desde = std::string::npos;
    for (size_t i = 0; i + 4 <= u.size(); ++i) {
        if (u[i] == '(') ++nivel;
        if (u[i] == ')') --nivel;
        if (nivel == 0 && u.compare(i, 4, "FROM") == 0 && (i == 0 || !esLetra(u[i - 1])) &&
            (i + 4 == u.size() || !esLetra(u[i + 4]))) {
            desde = i + 4;
            break;
        }
    }
    std::vector<TablaFrom> out;
    if (desde == std::string::npos) return out;
    const auto w = palabras(sql.substr(desde));
    bool esperaTabla = true;
    for (size_t i = 0; i < w.size(); ++i) {
        const std::string up = mayusculas(w[i]);
        if (up == "WHERE" || up == "GROUP" || up == "ORDER" || up == "HAVING" || up == "UNION") break;
        if (up == "," || up == "JOIN") {
            esperaTabla = true;
            continue;
        }
        if (!esperaTabla) continue;
        esperaTabla = false;
        TablaFrom t;
        if (w[i][0] != '(') t.tabla = segmentos(w[i]).back();
        size_t j = i + 1;
        if (j < w.size() && mayusculas(w[j]) == "AS") ++j;
        if (j < w.size() && !esPalabraClave(w[j]) && w[j] != "," && w[j][0] != '(') {
            t.alias = sinCorchetes(w[j]);
            i = j;
        }
        out.push_back(t);
    }
    return out;
}

// The expression of the n-th item of the select list, without its alias.
std::string expresionDeColumna(const std::string& sql, int n)
{
    std::string lista;
    try {
        lista = ComGrid::ListaCampos(sql);
    } catch (const std::exception&) {
        return {};
    }
    const auto partes = partesLista(lista);
    if (n < 0 || n >= static_cast<int>(partes.size())) return {};
    std::string e = partes[n];
    const std::string u = mayusculas(e);
    // " AS alias" at the top level; otherwise a trailing alias after a blank.
    int nivel = 0;
    size_t as = std::string::npos;
    for (size_t i = 0; i + 4 <= u.size(); ++i) {
        if (u[i] == '(') ++nivel;
        if (u[i] == ')') --nivel;
        if (nivel == 0 && u.compare(i, 4, " AS ") == 0) as = i;
    }
    if (as != std::string::npos) return recorta(e.substr(0, as));
    const auto w = palabras(e);
    if (w.size() == 2 && esNombre(w[0]) && esNombre(w[1])) return w[0];
    return e;
}

} // namespace

// ---------------------------------------------------------------------------------

FElegir::FElegir(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FElegir"));
    setWindowTitle(QString::fromUtf8("Elección Personalizada"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(9435) - 8, px(6045) - 30);

    LblCabecera_ = new QLabel(this);
    LblCabecera_->setObjectName(QStringLiteral("LblCabecera"));
    LblCabecera_->setGeometry(px(120), px(60), px(9100), px(285));
    QFont negrita = LblCabecera_->font();
    negrita.setBold(true);
    LblCabecera_->setFont(negrita);
    LblCabecera_->hide();

    grid_ = new Grid(this);
    grid_->setObjectName(QStringLiteral("Dbgpri"));
    grid_->setGeometry(px(120), px(375), px(9100), px(4320));
    grid_->setFilterBar(true);
    datpri_.setGrid(grid_);
    datpri_.setObjectName(QStringLiteral("Datpri"));

    lblComodin_ = new QLabel(QString::fromUtf8("[%].- Carácter Comodín."), this);
    lblComodin_->setObjectName(QStringLiteral("lblComodin"));
    lblComodin_->setGeometry(px(120), px(4740), px(3000), px(240));
    // What the user types in the filter bar is looked for as it stands: '%' is no wildcard here.
    lblComodin_->hide();
    Label1_ = new QLabel(QStringLiteral("Click en cabecera columna ordenar datos"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setGeometry(px(5400), px(4740), px(3820), px(240));
    Label1_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    Line1_ = new QFrame(this);
    Line1_->setObjectName(QStringLiteral("Line1"));
    Line1_->setFrameShape(QFrame::HLine);
    Line1_->setFrameShadow(QFrame::Sunken);
    Line1_->setGeometry(px(120), px(5010), px(9100), px(30));

    Lblcrea_ = new QLabel(this);
    Lblcrea_->setObjectName(QStringLiteral("Lblcrea"));
    Lblcrea_->setGeometry(px(120), px(5190), px(4200), px(285));
    Lblcrea_->setFont(negrita);

    auto boton = [this](const char* nombre, const QString& texto, int izquierda, int imagen) {
        auto* b = new kovra::ui::RaZaviv2(QString::fromLatin1(nombre), texto, this);
        b->setAutoDefault(false);
        b->setGeometry(px(izquierda), px(5130), px(1455), px(405));
        b->setTipoIcon(0);
        b->setIdImg(imagen);
        return b;
    };
    Cmdcopiar_ = boton("Cmdcopiar", QStringLiteral("S&eleccionar"), 4620, 12);
    Cmdcrear_ = boton("Cmdcrear", QString::fromUtf8("Añadi&r Nuevo"), 6150, 0);
    Cmdcerrar_ = boton("Cmdcerrar", QStringLiteral("&Cerrar"), 7680, 6);

    connect(Cmdcopiar_, &QPushButton::clicked, this, &FElegir::Seleccionar);
    connect(Cmdcrear_, &QPushButton::clicked, this, &FElegir::CrearNuevo);
    connect(Cmdcerrar_, &QPushButton::clicked, this, &FElegir::Cerrar);
    connect(grid_, &Grid::dblClick, this, &FElegir::Seleccionar);
    connect(grid_, &Grid::headClick, this, &FElegir::OrdenaColumna);
    connect(grid_, &Grid::filterChange, this, [this] {
        ComGrid::AplicaFiltroGrid(*grid_, datpri_, datpri_.recordSource(), false);
    });
    connect(grid_, &Grid::keyDown, this, [this](int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            Seleccionar();
        } else if (tecla == Qt::Key_Insert) {
            tecla = 0;
            if (Crear) CrearNuevo();
        } else {
            ComGrid::TeclaGrid(tecla, *grid_, datpri_);
        }
    });
    connect(grid_, &Grid::rowColChange, this, [this](int filaAnterior, int columnaAnterior) {
        ComGrid::FiltroColumnaGrid(*grid_, filaAnterior, columnaAnterior);
        if (grid_->row() != filaAnterior_) {
            filaAnterior_ = grid_->row();
            if (activada_) proponeSubcuenta();
        }
    });

    kovra::dialogs::LoadedForms::add(this);
}

FElegir::~FElegir() { kovra::dialogs::LoadedForms::remove(this); }

int FElegir::Muestra()
{
    if (!cargada_) {
        cargar();
        activar();
    }
    if (cerrada_) return result();
    return kovra::ui::ModalRunner::exec(*this);
}

void FElegir::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
    if (!cargada_) {
        // Shown without Muestra(): load now; a window that has to close does so
        // once the modal loop runs.
        cargar();
        activar();
        if (cerrada_) QMetaObject::invokeMethod(this, "reject", Qt::QueuedConnection);
    }
}

void FElegir::cargar()
{
    cargada_ = true;
    if (sSql.empty()) {
        descarga();
        return;
    }
    const std::string t = recorta(sSql);
    if (!t.empty() && t.back() == ';') sSql = t.substr(0, t.size() - 1);
    base_ = {sSql, Parametros};
    ComGrid::EnlazaAdodc(datpri_, base_, CString, false);
    sinFilas_ = grid_->rowCount() == 0;
    if (sinFilas_) mensaje(QString::fromUtf8("No existen datos en la condición especificada."), 64);
}

void FElegir::activar()
{
    activada_ = true;
    try {
        if (!Crear) Cmdcrear_->setEnabled(false);
        Botoncrear = false;
        ponTextoControl(cControl, {});
        mVariable.clear();

        if (sinFilas_) {
            const std::string tabla = Crear ? tablaBase(static_cast<int>(Colret)) : std::string();
            if (Crear) {
                if (tabla == "PERSONAL") ponTextoControl(cControl, textoControl(cControl) + "0001");
                else if (tabla == "DATOS" || tabla == "COMUNEROS") ponTextoControl(cControl, q(SigCrear));
                else if (tabla == "EMPRESAS") ponTextoControl(cControl, QStringLiteral("001"));
            }
            if (tabla != "RAMAS") {
                cierra();
                return;
            }
            Cmdcopiar_->setEnabled(false);
        }

        if (grid_->row() >= 0 && Orden > 0) OrdenaColumna(Orden - 1);
        proponeCodigo();
        LblCabecera_->setVisible(!Cabecera.empty());
        LblCabecera_->setText(q(Cabecera) + " ");
        aplicaAlineacion(true);
        if (!Anchos.empty()) {
            const auto partes = partesLista(Anchos);
            for (int i = 0; i < static_cast<int>(partes.size()) && i < grid_->columnCount(); ++i)
                grid_->column(i).setWidthTwips(static_cast<int>(valorNumerico(partes[i])));
        }
        colocaCursor(Orden - 1);
        for (int c = 0; c < grid_->columnCount() && c < static_cast<int>(anchos_.size()); ++c)
            anchos_[c] = grid_->column(c).widthTwips();
        proponeSubcuenta();
    } catch (const kovra::db::DbError&) {
        // A failing statement of the window's own: the user is told and the choice is void.
        mensaje(QStringLiteral("Revise los datos, existen errores en algún campo"), 16);
        ponTextoControl(cControl, {});
        mVariable.clear();
        cierra();
    } catch (const std::exception&) {
        // Any other failure ends the start-up where it happened.
    }
}

std::pair<std::string, std::string> FElegir::origen(int columna) const
{
    const std::string expresion = expresionDeColumna(sSql.empty() ? base_.sql : sSql, columna);
    if (!esNombre(expresion)) return {};
    const auto seg = segmentos(expresion);
    const std::string col = seg.back();
    const std::string calificador = seg.size() >= 2 ? seg[seg.size() - 2] : std::string();
    const auto tablas = tablasFrom(sSql.empty() ? base_.sql : sSql);
    if (tablas.empty()) return {};
    if (!calificador.empty()) {
        const std::string u = mayusculas(calificador);
        for (const auto& t : tablas)
            if (mayusculas(t.alias) == u || (t.alias.empty() && mayusculas(t.tabla) == u)) return {t.tabla, col};
        for (const auto& t : tablas)
            if (mayusculas(t.tabla) == u) return {t.tabla, col};
        return {};
    }
    if (tablas.size() == 1) return {tablas[0].tabla, col};
    for (const auto& t : tablas) {
        if (t.tabla.empty()) continue;
        try {
            db::Connection c(CString);
            if (c.columnExists(t.tabla, col)) return {t.tabla, col};
        } catch (const std::exception&) {
            break;
        }
    }
    return {};
}

std::string FElegir::tablaBase(int columna) const { return mayusculas(origen(columna).first); }

std::string FElegir::columnaBase(int columna) const { return origen(columna).second; }

std::string FElegir::siguienteCodigo(const std::string& tabla, const std::string& columna, const std::string& condicion,
                                     bool castBigint, const db::Params& parametros)
{
    std::string col = columna;
    return ModSQL::SiguienteCodigo(CString, tabla, col, condicion, 0, castBigint, parametros);
}

void FElegir::proponeCodigo()
{
    const int c = static_cast<int>(Colret);
    if (grid_->row() >= 0 && valorNumerico(SigCrear) == 0 && Crear) {
        propuesto_ = textoValor(grid_->value(grid_->row(), c));
        const auto [tablaOriginal, columna] = origen(c);
        const std::string tabla = mayusculas(tablaOriginal);
        if (tabla == "EMPKOVRA") {
            propuesto_ = siguienteCodigo(tablaOriginal, columna, "apli = 'C'", true);
        } else if (tabla == "COMUNEROS") {
            const db::Value primero = grid_->value(0, c);
            const double v = esNumerico(primero) ? ZraRCom::ValorNumerico(primero) : 0.0;
            propuesto_ = ZraRCom::NuloACadena(db::Value{v + 1});
        } else if (tabla == "REFCAT") {
            propuesto_ = SigCrear;
        } else if (tabla == "PREDEFIN" || tabla == "OPE") {
            propuesto_ = siguienteCodigo(tablaOriginal, columna, {}, false);
        } else if (tabla == "PREDNUEVO") {
            // The highest code made only of digits, plus one.
            long long maximo = 0;
            bool alguno = false;
            db::RowSet rs;
            ModSQL::AbreRecordset(rs, "SELECT " + columna + " FROM " + tablaOriginal, 0, CString);
            while (!rs.eof()) {
                const std::string t = recorta(rs.text(0));
                if (!t.empty() && std::all_of(t.begin(), t.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) {
                    maximo = alguno ? std::max(maximo, std::atoll(t.c_str())) : std::atoll(t.c_str());
                    alguno = true;
                }
                rs.moveNext();
            }
            ModSQL::CierraRecordset(rs);
            propuesto_ = std::to_string(alguno ? maximo + 1 : 1);
        } else if (tabla == "RAMAS") {
            propuesto_ = siguienteCodigo(tablaOriginal, columna, "Ram_Emp = ?", true, {std::int64_t{kovra::CodEmpresa}});
            if (valorNumerico(propuesto_) > 9) propuesto_ = "0";
        } else if (!tabla.empty()) {
            propuesto_ = siguienteCodigo(tablaOriginal, columna, {}, true);
        }
        Lblcrea_->setText(q(" " + Texto + " " + propuesto_));
        Cmdcrear_->setEnabled(true);
        return;
    }
    propuesto_ = "999";
    if (valorNumerico(SigCrear) != 0) {
        propuesto_ = SigCrear;
        Lblcrea_->setText(q(" " + Texto + " " + SigCrear));
    }
    if (tablaBase(c) == "RAMAS") propuesto_ = "0";
}

void FElegir::proponeSubcuenta()
{
    if (!activada_ || grid_->row() < 0 || grid_->columnCount() == 0) return;
    if (tablaBase(0) != "MAYOR") return;
    const std::string cuenta = textoValor(grid_->value(grid_->row(), 0)).substr(0, 5);
    const std::string& cadena = EsTipo ? kovra::CadenaConexionEmpreKovra : kovra::CadenaConexionEmpresa;
    const auto& dialecto = ComGrid::DialectoDe(cadena);
    db::RowSet rs;
    try {
        ModSQL::AbreRecordset(rs,
                              "SELECT " + dialecto.castToBigInt("max(may_cuenta)") +
                                  " + 1 AS Crea FROM Mayor WHERE left(may_cuenta, 5) = ? GROUP BY left(may_cuenta, 5)",
                              0, cadena, {cuenta});
        if (!rs.eof()) {
            propuesto_ = rs.text("Crea");
            Lblcrea_->setText(q("A Crear Subcuenta: " + propuesto_));
        }
    } catch (const std::exception&) {
        // The label keeps its last proposal.
    }
    ModSQL::CierraRecordset(rs);
}

void FElegir::OrdenaColumna(int c)
{
    if (c < 0 || c >= grid_->columnCount()) return;
    std::string sentencia = sSql.empty() ? base_.sql : sSql;
    // The query without its own last ORDER BY.
    const std::string u = mayusculas(sentencia);
    size_t orden = std::string::npos;
    for (size_t p = u.find("ORDER BY"); p != std::string::npos; p = u.find("ORDER BY", p + 1))
        if ((p == 0 || !esLetra(u[p - 1]))) orden = p;
    if (orden != std::string::npos) sentencia = recorta(sentencia.substr(0, orden));

    const auto [tabla, columna] = origen(c);
    const bool numerico = grid_->row() >= 0 && esNumerico(grid_->value(grid_->row(), c));
    if (numerico && !tabla.empty() && !columna.empty())
        sentencia += " ORDER BY " + expresionDeColumna(sSql.empty() ? base_.sql : sSql, c);
    else
        sentencia += " ORDER BY " + std::to_string(c + 1);
    sentencia += " " + ComGrid::OrdenaGrid(c, *grid_, true);

    const QString marca = grid_->column(c).tag();
    base_ = {sentencia, Parametros};
    ComGrid::EnlazaAdodc(datpri_, base_, CString, false);
    aplicaAlineacion(false);
    grid_->column(c).setTag(marca);
    grid_->column(c).setHeadingPicturePosition(Grid::PictureRightOfText);
    grid_->column(c).setHeadingPicture(marca == "A" ? Grid::PictureAscending : Grid::PictureDescending);
    for (int k = 0; k < grid_->columnCount(); ++k)
        if (k != c) grid_->column(k).setHeadingPicturePosition(Grid::PictureTextOnly);

    // A filter still typed in the bar applies to the new order too.
    bool conFiltro = false;
    for (int k = 0; k < grid_->columnCount(); ++k) conFiltro |= !grid_->column(k).filterText().trimmed().isEmpty();
    if (conFiltro) ComGrid::AplicaFiltroGrid(*grid_, datpri_, datpri_.recordSource(), false);
}

void FElegir::aplicaAlineacion(bool primeraPasada)
{
    // An entry counts only when a comma follows it.
    std::vector<std::string> entradas;
    std::string resto = mAlinea;
    for (size_t p; (p = resto.find(',')) != std::string::npos; resto = resto.substr(p + 1))
        entradas.push_back(mayusculas(recorta(resto.substr(0, p))));
    for (int i = 0; i < static_cast<int>(entradas.size()) && i < grid_->columnCount(); ++i) {
        const std::string& e = entradas[i];
        grid_->column(i).setAlignment(e == "I" ? Grid::AlignLeft
                                      : e == "D" ? Grid::AlignRight
                                      : e == "C" ? Grid::AlignCenter
                                                 : Grid::AlignGeneral);
    }
    if (!Anchos.empty()) {
        if (!primeraPasada)
            for (int c = 0; c < grid_->columnCount() && c < static_cast<int>(anchos_.size()); ++c)
                grid_->column(c).setWidthTwips(anchos_[c]);
    } else {
        for (int c = 0; c < grid_->columnCount(); ++c) {
            grid_->column(c).autoSize();
            if (grid_->column(c).widthTwips() > kAnchoMaximo) grid_->column(c).setWidthTwips(kAnchoMaximo);
        }
    }
}

void FElegir::colocaCursor(int c)
{
    grid_->setMarqueeStyle(Grid::MarqueeFloatingEditor);
    if (grid_->rowCount() > 0) {
        grid_->setRow(0);
        grid_->setFocus();
        grid_->sendKey(Qt::Key_Left);
        grid_->sendKey(Qt::Key_Up);
        grid_->column(0).setHeadForeColor(QColor(128, 128, 255));
    }
    while (c >= 0 && c < grid_->columnCount() && grid_->col() < c) {
        const int antes = grid_->col();
        grid_->sendKey(Qt::Key_Right);
        if (grid_->col() == antes) break;
    }
    if (!sSql.empty() && c >= 0 && c < grid_->columnCount()) grid_->setCol(c);
}

void FElegir::Seleccionar()
{
    const int fila = grid_->row();
    if (fila >= 0 && !sinFilas_) {
        const QString codigo = q(textoValor(grid_->value(fila, 0)));
        mVariable = grid_->columnCount() > 1 ? textoValor(grid_->value(fila, 1)) : std::string();
        ponTextoControl(cControl, codigo);
        ponTagControl(cControl, q(mVariable));
        if (ElegirNif) {
            MPais = ZraRCom::NuloACadena(grid_->fieldValue(fila, "pais"));
            const db::Value ndir = grid_->fieldValue(fila, "ndir");
            Mndir = ZraRCom::NuloACadena(db::isNull(ndir) ? db::Value{std::int64_t{0}} : ZraRCom::NuloACero(ndir));
            if (MPais.empty()) MPais = "ES";
        }
        if (cControl2) ponTextoControl(cControl2, q(mVariable));
        if (cControl3) ponTextoControl(cControl3, q(grid_->columnCount() > 2 ? textoValor(grid_->value(fila, 2)) : ""));
    } else {
        ponTextoControl(cControl, {});
        ponTagControl(cControl, {});
        mVariable.clear();
        MPais = "ES";
        Mndir = "0";
    }
    cierra(QDialog::Accepted);
}

void FElegir::CrearNuevo()
{
    if (!Crear) return;
    Botoncrear = true;
    // The window that opened this one.
    std::string llamador;
    const auto ventanas = kovra::dialogs::LoadedForms::list();
    for (auto it = ventanas.rbegin(); it != ventanas.rend(); ++it)
        if (*it != this) {
            llamador = mayusculas((*it)->objectName().toStdString());
            break;
        }
    const double codigo = valorNumerico(propuesto_);
    if (llamador == "FRMEMPRESA" && codigo > 999) {
        mensaje(QStringLiteral("No se pueden crear empresas superiores a la 999. Teclee el código manualmente."), 64);
        propuesto_.clear();
    } else if (llamador == "FRMEMPRESAS" && codigo > 9999) {
        mensaje(QStringLiteral("No se pueden crear empresas superiores a la 9999. Teclee el código manualmente."), 64);
        propuesto_.clear();
    }
    ponTextoControl(cControl, q(propuesto_));
    mVariable.clear();
    cierra(QDialog::Accepted);
}

void FElegir::Cerrar()
{
    ponTextoControl(cControl, {});
    mVariable.clear();
    cierra();
}

void FElegir::reject() { Cerrar(); }

void FElegir::cierra(int resultado)
{
    cerrada_ = true;
    descarga();
    setResult(resultado);
    if (isVisible()) QDialog::done(resultado);
}

void FElegir::descarga()
{
    SigCrear = "0";
    mAlinea.clear();
    sSql.clear();
}
