// The journal window's application menu: the menu bar and pop-ups built from
// the menu's tree, every item run through the command registry, and the
// commands with logic of their own.
#include "journal/window/Frmdiario.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCIban.h"
#include "core/data/Globales.h"
#include "core/common/FicIni.h"
#include "core/dialogs/Elegir.h"
#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "journal/ComandosDiario.h"
#include "journal/window/FrmConfDiario.h"
#include "journal/window/MarcoLinea.h"
#include "platform/os/Interaction.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <map>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>

namespace kovra::journal {
namespace {

constexpr const char* kNoDisponible = "No disponible todavía";

QString q(const std::string& s) { return QString::fromStdString(s); }

void aviso(const std::string& texto, int factorAncho = 0)
{
    (void)factorAncho;
    os::interaction().message(texto, 64, "Rizovuvovizu");
}

Ventanas::Propiedades propiedadesDe(const menu::Item& i)
{
    Ventanas::Propiedades p;
    for (const auto& [k, v] : i.propiedades) p[k] = v;
    return p;
}

} // namespace

QAction* Frmdiario::ItemMenu(const std::string& nombre) const
{
    const auto it = items_.find(nombre);
    return it == items_.end() ? nullptr : it->second;
}

void Frmdiario::creaMenu()
{
    arbol_ = menu::Arbol(std::atoi(EjercicioActual.c_str()));
    menuBar_ = new QMenuBar(this);
    menuBar_->setObjectName(QStringLiteral("MenuDiario"));
    menuBar_->setNativeMenuBar(false);
    std::function<void(QWidget*, const std::vector<menu::Item>&)> anade = [&](QWidget* padre,
                                                                               const std::vector<menu::Item>& items) {
        for (const menu::Item& i : items) {
            QAction* a = nullptr;
            if (i.separador()) {
                a = new QAction(padre);
                a->setSeparator(true);
                padre->addAction(a);
                continue;
            }
            // The grid's line commands already have their pop-up.
            if (i.nombre == "mnuVNotas") continue;
            if (!i.hijos.empty()) {
                auto* m = new QMenu(q(i.caption), padre);
                m->setObjectName(q(i.nombre));
                m->setToolTipsVisible(true);
                anade(m, i.hijos);
                a = m->menuAction();
                if (i.emergente) {
                    // Hidden in the bar; shown only as a pop-up.
                    if (i.nombre == "Mnuemer") menuEmer_ = m;
                    if (i.nombre == "mnuDevoluciones") menuDev_ = m;
                    items_[i.nombre] = a;
                    continue;
                }
            } else {
                a = new QAction(q(i.caption), padre);
                a->setObjectName(q(i.nombre));
                const QString id = q(menu::IdComando(i.nombre));
                connect(a, &QAction::triggered, this, [id] { Comandos::Ejecuta(id); });
            }
            padre->addAction(a);
            items_[i.nombre] = a;
        }
    };
    anade(menuBar_, arbol_);
    connect(&Comandos::avisador(), &Comandos::Avisador::cambiado, this, [this](const QString& id) {
        const QString prefijo = QStringLiteral("Frmdiario.");
        if (!id.startsWith(prefijo) || !id.endsWith(QStringLiteral("_Click"))) return;
        refrescaItem(id.mid(prefijo.size(), id.size() - prefijo.size() - 6).toStdString());
    });

    // Load-time states.
    if (QAction* a = ItemMenu("mnuaper")) a->setText(q("Apertura año " + std::to_string(ComunC::AnoActual() + 1)));
    for (const char* n : {"mnuregpro", "MnuProrra"})
        if (QAction* a = ItemMenu(n)) a->setVisible(AplicaProrrata);
    PermiteItem("MnuSii", EmpresaSii);
    PermiteItem("mnuModelos", AccesoModelos || EjercicioActual == "2019");
}

void Frmdiario::PermiteItem(const std::string& nombre, bool permitido)
{
    permitido_[nombre] = permitido;
    refrescaItem(nombre);
}

void Frmdiario::refrescaItem(const std::string& nombre)
{
    QAction* a = ItemMenu(nombre);
    if (!a || a->menu()) return;
    const bool disponible = Comandos::Disponible(q(menu::IdComando(nombre)));
    const auto p = permitido_.find(nombre);
    a->setEnabled(disponible && (p == permitido_.end() || p->second));
    a->setToolTip(disponible ? QString() : QString::fromUtf8(kNoDisponible));
}

bool Frmdiario::PulsaMenu(const std::string& nombre)
{
    QAction* a = ItemMenu(nombre);
    // Reachable: the item and every menu above it enabled and shown.
    std::function<bool(QAction*)> alcanzable = [&](QAction* x) {
        if (!x->isEnabled() || !x->isVisible()) return false;
        for (QObject* o : x->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && !alcanzable(m->menuAction())) return false;
        return true;
    };
    if (!a || !alcanzable(a)) return false;
    return Comandos::Ejecuta(q(menu::IdComando(nombre)));
}

std::function<void()> Frmdiario::accionDe(const menu::Item& i)
{
    QPointer<Frmdiario> v(this);
    const auto ventanaExiste = [](const char* n) { return Ventanas::Registrada(n); };
    if (!i.como.empty()) {
        const QString destino = q(menu::IdComando(i.como));
        return [destino] { Comandos::Ejecuta(destino); };
    }
    if (!i.ventana.empty()) {
        const std::string ventana = i.ventana;
        const Ventanas::Propiedades p = propiedadesDe(i);
        const menu::Guarda guarda = i.guarda;
        const bool emergente = menu::Busca(menu::Busca(arbol_, "Mnuemer")->hijos, i.nombre) != nullptr;
        const auto abre = [v, ventana, p, guarda, emergente](const std::function<void()>& mostrar) {
            return [=] {
                if (emergente && v) v->grid_->setFocus();
                if (guarda == menu::Guarda::CierreEjercicio && ComunC::CompruebaCierre(true)) return;
                if (guarda == menu::Guarda::CriterioCaja && CriterioCajaEjercicio == "S") {
                    aviso(menu::kCriterioCaja);
                    return;
                }
                mostrar();
            };
        };
        if (Ventanas::Registrada(ventana)) {
            return abre([ventana, p] {
                Ventanas::Propiedades props = p;
                Ventanas::Muestra(ventana, props);
            });
        }
        // A window the shell keeps as a command of its own (the help panel),
        // or one its library serves under a command of another name.
        static const std::map<std::string, const char*> otrosNombres = {
            {"mnuCobroCP", "Frmdiario.mnuCobrosCriCaja_Click"}, {"mnuPagosCP", "Frmdiario.mnuPagosCriCaja_Click"}};
        const auto alias = otrosNombres.find(i.nombre);
        const QString propio = alias != otrosNombres.end() ? QString::fromLatin1(alias->second) : q(ventana);
        if (Comandos::Disponible(propio)) return abre([propio] { Comandos::Ejecuta(propio); });
        return {};
    }
    const std::string& n = i.nombre;
    if (n == "mnusal") return [v] { if (v) v->Cerrar(); };
    if (n == "mnuconlin") return [] { aviso(TextoNumeroLineas(NumeroLineasDiario())); };
    if (n == "mnuveraler")
        return [] {
            if (ComunC::VerificaInicio()) aviso("No existen alertas a mostrar");
        };
    if (n == "mnurevcta") return [] { ComunKovUfe::ListaCuentasBancoErroneas(true); };
    if (n == "mnuAct")
        return [] {
            if (auto& f = ComunC::enganches().ActualizaBdEmpresa) f(CodEmpresa, false);
            ComunC::ActualizaEmpresa(CodEmpresa, true);
        };
    if (n == "mnuConfDiario") return [v] { if (v) v->mnuConfDiario_Click(); };
    if (n == "Mnuaperma") return [v] { if (v) v->Mnuaperma_Click(); };
    // The predefined entries of the options pop-up start in the subaccount field.
    if (n == "mnufPred" || n == "mnufPreCel")
        return [v, celdas = n == "mnufPreCel"] {
            if (v && v->Editando()) v->FraDat()->Predefinidos(celdas);
        };
    if (n == "mnuconext" && ventanaExiste("FrmExtracto")) return [v] { if (v) v->mnuconext_Click(); };
    if (n == "mnuconmay" && ventanaExiste("FrmMayor")) return [v] { if (v) v->mnuconmay_Click(); };
    if (n == "mnuConfLIVA" && ventanaExiste("frmConfLIva"))
        return [v] {
            if (!v) return;
            if (!v->ExisteConfLiquidacionIva()) {
                aviso(MensajeSinConfLiquidacion(false), 2);
                return;
            }
            Ventanas::Propiedades p{{"DesdeEmpresa", "S"}};
            Ventanas::Muestra("frmConfLIva", p);
        };
    if (n == "mnuLiqIVA" && ventanaExiste("frmLiqIVA"))
        return [v] {
            if (!v) return;
            if (!v->ExisteConfLiquidacionIva()) {
                aviso(MensajeSinConfLiquidacion(true), 2);
                return;
            }
            if (!EmpresaHaceModelo303()) {
                aviso("La empresa no hace el modelo 303 o no lo tiene generado");
                return;
            }
            Ventanas::Propiedades p;
            Ventanas::Muestra("frmLiqIVA", p);
        };
    if (n == "mnulCAntRep" && ventanaExiste("FrmLCantRep"))
        return [v] {
            if (!v) return;
            Ventanas::Propiedades p{{"TipoCantRep", std::to_string(v->TipoCantRep)},
                                    {"CantIni", std::to_string(v->CantIni)},
                                    {"CantFin", std::to_string(v->CantFin)},
                                    {"CuentaIni", v->CuentaIni},
                                    {"CuentaFin", v->CuentaFin}};
            Ventanas::Muestra("FrmLCantRep", p);
            if (!v) return;
            // The listing writes its last filter back.
            v->TipoCantRep = std::atoi(p["TipoCantRep"].c_str());
            v->CantIni = std::atof(p["CantIni"].c_str());
            v->CantFin = std::atof(p["CantFin"].c_str());
            v->CuentaIni = p["CuentaIni"];
            v->CuentaFin = p["CuentaFin"];
        };
    if (n == "mnulibregsub" && ventanaExiste("FrmLibSubven"))
        return [v] {
            Ventanas::Propiedades p;
            Ventanas::Muestra("FrmLibSubven", p);
            QWidget* activa = QApplication::activeWindow();
            if (v && (!activa || activa == v->window() || activa->objectName().compare("FRMDIARIO", Qt::CaseInsensitive) == 0))
                v->Actualiza(0, 0, db::Date(), false);
        };
    if (n == "mnuBeneInmo" && ventanaExiste("frmInmBene"))
        return [] {
            Ventanas::Propiedades p{{"NifEmp", NifEmpresa}, {"CodEmp", std::to_string(CodEmpresa)}};
            Ventanas::Muestra("frmInmBene", p);
            if (p["SalirNotas"] == "S" && Ventanas::Registrada("FrmNotApuntes")) {
                Ventanas::Propiedades notas;
                Ventanas::Muestra("FrmNotApuntes", notas);
            }
        };
    if (n == "mnuNotApun" && ventanaExiste("FrmNotApuntes"))
        return [] {
            Ventanas::Propiedades p;
            Ventanas::Muestra("FrmNotApuntes", p);
        };
    if ((n == "mnuFGas" || n == "MnuProrra" || n == "mnuFIng") &&
        ventanaExiste(n == "mnuFIng" ? "frmIngresos" : "FrmGastos"))
        return [v, n] {
            if (!v) return;
            v->grid_->setFocus();
            const JournalRow* l = v->LineaActual();
            const db::Date hoy = l ? l->dia_fecha : db::Date();
            Ventanas::Propiedades p{{"DesdeDiario", "S"},
                                    {"FecIni", ui::formatDate(hoy, QStringLiteral("dd/mm/yyyy")).toStdString()},
                                    {"Anadir", "S"},
                                    {"AnoIni", EjercicioActual}};
            if (n != "mnuFIng") p["MarcaProrra"] = n == "MnuProrra" ? "S" : "N";
            Ventanas::Muestra(n == "mnuFIng" ? "frmIngresos" : "FrmGastos", p);
        };
    return {};
}

void Frmdiario::registraComandos()
{
    std::function<void(const std::vector<menu::Item>&)> recorre = [&](const std::vector<menu::Item>& items) {
        for (const menu::Item& i : items) {
            if (i.separador() || i.nombre == "mnuVNotas") continue;
            if (!i.hijos.empty()) {
                recorre(i.hijos);
                continue;
            }
            const QString id = q(menu::IdComando(i.nombre));
            // A command another library already serves stays theirs.
            if (!Comandos::Disponible(id))
                if (auto accion = accionDe(i)) {
                    Comandos::Registra(id, std::move(accion));
                    registrados_.push_back(id);
                }
            refrescaItem(i.nombre);
        }
    };
    recorre(arbol_);
    // The twins follow their items.
    for (const char* n : {"MnuFrepvenM", "MnuFrepvenV", "MnuFrepvenA", "MnuFfijos"}) {
        const menu::Item* i = menu::Busca(arbol_, n);
        const bool destino = i && Comandos::Disponible(q(menu::IdComando(i->como)));
        if (!destino && Comandos::Disponible(q(menu::IdComando(n)))) {
            Comandos::Quita(q(menu::IdComando(n)));
            std::erase(registrados_, q(menu::IdComando(n)));
        }
        refrescaItem(n);
    }
}

bool Frmdiario::ExisteConfLiquidacionIva() const
{
    return !FicIni::LeerIni("LiquidacionIVA", "Repercutido4", FicheroConfLiquidacion(CarpetaDatos)).empty();
}

void Frmdiario::AplicaOpciones()
{
    grid_->setColumnHidden(ColCen, !CentrosHabilitados);
    if (QAction* a = ItemMenu("mnuCentros")) a->setVisible(CentrosHabilitados);
    grid_->setColumnWidth(ColDescr, ui::twips::toPixels(CentrosHabilitados ? 5864.882 : 6434.6458));
}

void Frmdiario::mnuConfDiario_Click()
{
    FrmConfDiario conf(this);
    conf.Muestra();
    AplicaOpciones();
}

void Frmdiario::Mnuaperma_Click()
{
    AgregarApunte = false;
    TipoAsiento = "A";
    PedirCentro = true;
    ModoEdicion("A");
}

void Frmdiario::mnuconext_Click()
{
    for (;;) {
        const QVariant r = ComunKovUfe::PideDato(
            QString::fromUtf8("Extractos\r\n\r\nSubcuenta a consultar: \r\n Iniciales del nombre permite elegir."), 0,
            NivelSubcuenta, 0, 0, 0, QString(), QString(), true, false);
        const QString tecleado = r.toString();
        if (tecleado.isEmpty() || tecleado == QStringLiteral("ESCAPE")) return;
        QLineEdit Txtbasu;
        Txtbasu.setText(tecleado);
        const std::string cuenta = Elegir::EligeCuenta(&Txtbasu, true, false, false, false);
        if (cuenta.empty()) return;
        Ventanas::Propiedades p{{"Cuenta", cuenta}, {"AnaDiario", "N"}};
        Ventanas::Muestra("FrmExtracto", p);
        const bool posicionado = PosicionaDesdeExtracto(p);
        if (posicionado) return;
    }
}

void Frmdiario::mnuconmay_Click()
{
    for (;;) {
        const QVariant r = ComunKovUfe::PideDato(
            QString::fromUtf8("Acumulados Mensuales\r\n\r\nRango a consultar: \r\n Iniciales del nombre permite elegir."),
            0, NivelSubcuenta, 0, 0, 0, QString(), QString(), true, false);
        const QString tecleado = r.toString();
        if (tecleado.isEmpty() || tecleado == QStringLiteral("ESCAPE")) return;
        QLineEdit Txtbasu;
        Txtbasu.setText(tecleado);
        const std::string rango = Elegir::EligeCuenta(&Txtbasu, false, false, false, true);
        if (rango.empty()) return;
        Ventanas::Propiedades p{{"CtaMay", rango}};
        Ventanas::Muestra("FrmMayor", p);
    }
}

} // namespace kovra::journal
