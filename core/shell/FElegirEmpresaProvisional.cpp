#include "core/shell/FElegirEmpresaProvisional.h"

#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/common/ModNBDSql.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/ComGrid.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/Grid.h"

#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>
#include <QVBoxLayout>

namespace kovra::provisional {
namespace {

const QString kEntrar = QStringLiteral("FElegirEmpresa.GEmp_DblClick");

bool abreEmpresa(std::int32_t codigo)
{
    if (MMain::enganches().AbrirEmpresa) return MMain::enganches().AbrirEmpresa(codigo, false);
    return ComunC::AbrirEmpresa(codigo, false);
}
const QString kCerrar = QStringLiteral("FElegirEmpresa.Cerrar");

QPointer<FElegirEmpresa>& unico()
{
    static QPointer<FElegirEmpresa> e;
    return e;
}

std::string nombreCompleto(const db::RowSet& rs)
{
    std::string nombre;
    for (const char* parte : {"dir_ape1", "dir_ape2", "dir_nom"}) {
        std::string p = rs.text(parte);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        while (!p.empty() && p.front() == ' ') p.erase(0, 1);
        if (p.empty()) continue;
        if (!nombre.empty()) nombre += ' ';
        nombre += p;
    }
    return nombre;
}

std::string tipoBalance(const std::string& tipo)
{
    if (tipo == "A") return "Abreviado";
    if (tipo == "P") return "Pyme";
    if (tipo == "S") return "Sin A. Lucro";
    return tipo;
}

} // namespace

std::vector<FElegirEmpresa::Fila> FElegirEmpresa::Empresas()
{
    std::vector<Fila> filas;
    if (!ModSQL::ExisteCampo("EmpKovra", "emp_cod, emp_cif, ndir, emp_niv_08, emp_tipbal, emp_baja, Apli",
                             CadenaConexionEmpreKovra) ||
        !ModSQL::ExisteCampo("DirKov", "dir_nif, dir_ndir, dir_ape1, dir_ape2, dir_nom", CadenaConexionEmpreKovra))
        return filas;

    std::int64_t ejercicio = 0;
    try {
        ejercicio = std::stoll(EjercicioActual);
    } catch (const std::exception&) {
    }
    std::string sql = "SELECT e.emp_cod, e.emp_cif, e.emp_niv_08, e.emp_tipbal, d.dir_ape1, d.dir_ape2, d.dir_nom "
                      "FROM EmpKovra e INNER JOIN DirKov d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                      "WHERE e.Apli = 'C' AND (e.emp_baja IS NULL OR year(e.emp_baja) >= ? OR "
                      "year(e.emp_baja) <= 1900)";
    db::Params p;
    p.emplace_back(std::in_place_type<std::int64_t>, ejercicio);
    const CondicionSql denegadas = ModNBDSql::EmpresasDenegadas("e.emp_cod", true, true);
    sql += denegadas.sql;
    p.insert(p.end(), denegadas.params.begin(), denegadas.params.end());
    sql += " ORDER BY e.emp_cod";

    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra, p);
    for (; !rs.eof(); rs.moveNext()) {
        Fila f;
        f.codigo = static_cast<long>(rs.integer("emp_cod"));
        f.nombre = nombreCompleto(rs);
        f.cif = rs.text("emp_cif");
        f.nivel = static_cast<int>(rs.integer("emp_niv_08"));
        f.tipo = rs.text("emp_tipbal");
        filas.push_back(std::move(f));
    }
    ModSQL::CierraRecordset(rs);
    return filas;
}

FElegirEmpresa* FElegirEmpresa::instancia() { return unico().data(); }

FElegirEmpresa* FElegirEmpresa::Muestra()
{
    if (FElegirEmpresa* e = unico().data()) {
        dialogs::frameOf(e)->raise();
        return e;
    }
    auto* e = new FElegirEmpresa();
    unico() = e;
    if (Frmini1* principal = Frmini1::instancia()) {
        QMdiSubWindow* marco = principal->AnadeHija(e);
        // Not maximised like a maximised window that was open (the journal
        // the user closed): the chooser keeps its own size.
        marco->showNormal();
        marco->resize(dialogs::px(10500), dialogs::px(6600));
        principal->EstadoSinEmpresa();
    } else {
        e->show();
    }
    ComunKovUfe::CentrarFormulario(e, true);
    e->grid_->setFocus();
    QTimer::singleShot(0, e, [e] { e->PrimeraActivacion(); });
    return e;
}

FElegirEmpresa::FElegirEmpresa()
{
    setObjectName(QStringLiteral("FElegirEmpresa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Colaborador.empty() ? QStringLiteral("Empresas") : QString::fromStdString(Colaborador));

    auto* titulo = new QLabel(QStringLiteral("CONTABILIDAD"), this);
    titulo->setObjectName(QStringLiteral("Label2"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    label3_ = new QLabel(QString::fromStdString("Ejercicio " + EjercicioActual), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setFont(f);
    label3_->setStyleSheet(QStringLiteral("color: #1f3f7f;"));

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("GEmp"));
    ComGrid::ConfiguraGrid(*grid_, 0, true, 0, false);
    grid_->addColumn(QStringLiteral("emp_cod"), QStringLiteral("Código")).setWidthTwips(900);
    grid_->addColumn(QStringLiteral("Emp_nom"), QStringLiteral("Nombre")).setWidthTwips(4500);
    grid_->addColumn(QStringLiteral("Emp_cif"), QStringLiteral("Cif")).setWidthTwips(1400);
    auto nivel = grid_->addColumn(QStringLiteral("Emp_niv_08"), QStringLiteral("Nivel"));
    nivel.setWidthTwips(800);
    nivel.setNumberFormat(QStringLiteral("#,##0"));
    grid_->addColumn(QStringLiteral("emp_tipbal"), QStringLiteral("Tipo")).setWidthTwips(1500);
    grid_->holdFields();
    connect(grid_, &ui::Grid::dblClick, this, &FElegirEmpresa::AbreEmp);
    connect(grid_, &ui::Grid::keyDown, this, [this](int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            AbreEmp();
        } else if (tecla == Qt::Key_Escape) {
            tecla = 0;
            Cerrar();
        }
    });

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(titulo);
    cabecera->addStretch(1);
    cabecera->addWidget(label3_);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(grid_, 1);

    // A user without access to the tax forms loses their menus.
    if (CodUsuario != "001" &&
        ModSQL::ExistenDatos("SELECT usu FROM usuarios WHERE usu = ? AND accmodelos <> 0", CadenaConexionVarnel,
                             {db::Value{CodUsuario}}))
        AccesoModelos = false;

    Cargar();
    Comandos::Registra(kEntrar, [] {
        if (auto* e = FElegirEmpresa::instancia()) e->AbreEmp();
    });
    Comandos::Registra(kCerrar, [] {
        if (auto* e = FElegirEmpresa::instancia()) e->Cerrar();
    });
}

FElegirEmpresa::~FElegirEmpresa()
{
    Comandos::Quita(kEntrar);
    Comandos::Quita(kCerrar);
}

void FElegirEmpresa::Cargar()
{
    ui::GridData datos;
    const auto campo = [](const char* nombre, int tipo) {
        ui::GridField f;
        f.name = QString::fromUtf8(nombre);
        f.type = tipo;
        return f;
    };
    datos.fields = {campo("emp_cod", db::FieldType::Integer),
                    campo("Emp_nom", db::FieldType::WChar), campo("Emp_cif", db::FieldType::WChar),
                    campo("Emp_niv_08", db::FieldType::SmallInt), campo("emp_tipbal", db::FieldType::WChar)};
    for (const Fila& f : Empresas())
        datos.rows.push_back({db::Value{std::int64_t{f.codigo}}, db::Value{f.nombre}, db::Value{f.cif},
                              db::Value{std::int64_t{f.nivel}}, db::Value{tipoBalance(f.tipo)}});
    grid_->setData(std::move(datos));
}

void FElegirEmpresa::AbreEmp()
{
    const int fila = grid_->row();
    if (fila < 0 || grid_->rowCount() == 0) return;
    auto codigo = static_cast<std::int32_t>(std::get<std::int64_t>(grid_->fieldValue(fila, QStringLiteral("emp_cod"))));
    if (abreEmpresa(codigo)) dialogs::frameOf(this)->close();
}

void FElegirEmpresa::Cerrar()
{
    if (Frmini1* principal = Frmini1::instancia()) {
        int cancelar = 0;
        principal->MDIForm_QueryUnload(cancelar, 0);
        return;
    }
    dialogs::frameOf(this)->close();
}

void FElegirEmpresa::PrimeraActivacion()
{
    if (!primera_) return;
    primera_ = false;
    if (CodEmpresa == 0) return;
    if (CrearEmpresa || NifNuevaEmpresa.find_first_not_of(' ') != std::string::npos) {
        NifEmpresa = NifNuevaEmpresa;
        if (!Comandos::Ejecuta(QStringLiteral("FElegirEmpresa.mnuemp_Click")))
            qWarning("Kovra: el mantenimiento de empresas no está disponible para crear la empresa");
        return;
    }
    if (abreEmpresa(CodEmpresa)) dialogs::frameOf(this)->close();
}

void FElegirEmpresa::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cerrar();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kovra::provisional
