#include "core/shell/FrmMavisosProvisional.h"

#include "core/common/ComunKovUfeNotas.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/shell/Frmini1.h"
#include "core/common/ModNBDSql.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovra::provisional {

std::vector<FrmMavisos::Aviso> FrmMavisos::Avisos(bool soloPendientes, const std::string& codEmp)
{
    std::vector<Aviso> avisos;
    if (!ModSQL::ExisteTabla("Avisos", "linea", CadenaConexionVarnel)) return avisos;
    std::string sql = "SELECT linea, ope, fecha, aviso, dias, anular FROM Avisos WHERE Apli = 'C'";
    db::Params p;
    if (!codEmp.empty()) {
        sql += " AND ope = ?";
        try {
            p.emplace_back(std::in_place_type<std::int64_t>, std::stoll(codEmp));
        } catch (const std::exception&) {
            return avisos;
        }
    }
    const CondicionSql denegadas = ModNBDSql::EmpresasDenegadas("ope", true, true);
    sql += denegadas.sql;
    p.insert(p.end(), denegadas.params.begin(), denegadas.params.end());
    sql += " ORDER BY fecha, linea";

    const db::Date hoy = ComunKovUfe::Hoy();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionVarnel, p);
    for (; !rs.eof(); rs.moveNext()) {
        Aviso a;
        a.linea = static_cast<long>(rs.integer("linea"));
        a.ope = static_cast<long>(rs.integer("ope"));
        a.fecha = rs.date("fecha");
        a.aviso = rs.text("aviso");
        a.dias = static_cast<int>(rs.integer("dias"));
        a.anulado = rs.integer("anular") != 0;
        if (soloPendientes && (a.anulado || !ComunKovUfe::AvisoPendiente(a.fecha, a.dias, hoy))) continue;
        avisos.push_back(std::move(a));
    }
    ModSQL::CierraRecordset(rs);
    return avisos;
}

FrmMavisos::FrmMavisos(bool mostrar, const std::string& codEmp, QWidget* parent)
    : QDialog(parent ? parent : Frmini1::instancia()), Mostrar(mostrar), CodEmp(codEmp)
{
    setObjectName(QStringLiteral("FrmMavisos"));
    setWindowTitle(QStringLiteral("Avisos"));

    auto* cabecera = new QLabel(QStringLiteral("Avisos y Recordatorios ..."), this);
    cabecera->setObjectName(QStringLiteral("Label1"));
    QFont f(QStringLiteral("Comic Sans MS"));
    f.setPointSizeF(cabecera->font().pointSizeF() * 1.5);
    f.setBold(true);
    cabecera->setFont(f);
    auto* modo = new QLabel(mostrar ? QStringLiteral("Mostrar.... Pendientes") : QStringLiteral("Mostrar.... Todos"),
                            this);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("GDat"));
    lista_->setRootIsDecorated(false);
    lista_->setHeaderLabels({QStringLiteral("Empresa"), QStringLiteral("Fecha"), QStringLiteral("Aviso"),
                             QStringLiteral("Días"), QStringLiteral("Anulado")});
    for (const Aviso& a : Avisos(mostrar, codEmp))
        lista_->addTopLevelItem(new QTreeWidgetItem(
            QStringList{a.ope ? QString::number(a.ope) : QString(), QString::fromStdString(a.fecha.dmy()), QString::fromStdString(a.aviso),
                        QString::number(a.dias), a.anulado ? QStringLiteral("S") : QString()}));
    lista_->header()->setStretchLastSection(false);
    lista_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (int c : {0, 1, 3, 4}) lista_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);

    auto* cerrar = new kovra::ui::RaZaviv2(QStringLiteral("CmdCerrar"), QStringLiteral("&Cerrar"), this);
    cerrar->setAutoDefault(false);
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cerrar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(cabecera);
    todo->addWidget(modo);
    todo->addWidget(lista_, 1);
    todo->addLayout(botones);
    resize(dialogs::px(10000), dialogs::px(5500));
    ComunKovUfe::CentrarFormulario(this, true);
}

void FrmMavisos::Muestra(bool mostrar, const std::string& codEmp)
{
    FrmMavisos ventana(mostrar, codEmp);
    ui::ModalRunner::exec(ventana);
}

} // namespace kovra::provisional
