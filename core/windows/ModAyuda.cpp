#include "core/windows/ModAyuda.h"

#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/windows/ModPdf.h"
#include "core/windows/ModPdfAbridor.h"
#include "core/data/Globales.h"

#include <QApplication>
#include <QStyle>
#include <QTreeWidget>

#include <cctype>

namespace kovra::ModAyuda {
namespace {

bool empiezaPorHttp(const std::string& s)
{
    if (s.size() < 4) return false;
    for (std::size_t i = 0; i < 4; ++i)
        if (std::toupper(static_cast<unsigned char>(s[i])) != "HTTP"[i]) return false;
    return true;
}

QTreeWidgetItem* nodo(const QString& clave, const QString& texto, bool carpeta, const QString& etiqueta)
{
    auto* item = new QTreeWidgetItem(QStringList{texto});
    item->setData(0, Qt::UserRole, clave);
    item->setData(0, Qt::UserRole + 1, etiqueta);
    item->setIcon(0, QApplication::style()->standardIcon(carpeta ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    return item;
}

} // namespace

std::string SitioAyuda()
{
    std::string sitio;
    if (const auto base = MMain::CarpetaBase(CarpetaPrograma))
        sitio = FicIni::LeerIni(MMain::kSeccionConfi, "UrlAyuda", MMain::FicheroIniZra(*base));
    if (sitio.empty()) sitio = kSitioAyudaDefecto;
    if (sitio.back() != '/') sitio += '/';
    return sitio;
}

void CargaArbolesAyuda(QTreeWidget* documentos, QTreeWidget* videos)
{
    documentos->clear();
    documentos->setHeaderHidden(true);
    documentos->setFrameShape(QFrame::NoFrame);
    documentos->addTopLevelItem(nodo("D1", "Manual completo contabilidad", false, "ManualKovra10.pdf"));
    documentos->addTopLevelItem(
        nodo("D2", QStringLiteral("Preguntas más frecuentes"), false, QStringLiteral("Preguntas más frecuentes.pdf")));
    QTreeWidgetItem* cursos = nodo("Cursos", "Cursos", true, QString());
    documentos->addTopLevelItem(cursos);
    cursos->addChild(nodo("D3", "Curso de contabilidad", false, "Curso de Rizovuvovizu.pdf"));
    QTreeWidgetItem* ultimo = nodo("D4", "Curso de cuentas anuales y sociedades", false, "Curso cuentas anuales.pdf");
    cursos->addChild(ultimo);
    // The last course made visible, so the folder shows open.
    documentos->scrollToItem(ultimo);
    cursos->setExpanded(true);

    videos->clear();
    videos->setHeaderHidden(true);
    videos->setFrameShape(QFrame::NoFrame);
    videos->addTopLevelItem(nodo("V1", "Videos demostrativos", false, "contabilidad-videos"));
}

std::optional<Destino> DestinoNodo(const std::string& clave, const std::string& etiqueta)
{
    if (clave.empty()) return std::nullopt;
    const char tipo = clave.front();
    long numero = 0;
    const std::string resto = clave.substr(1);
    if (!resto.empty() && resto.find_first_not_of("0123456789") == std::string::npos && resto.size() < 9)
        numero = std::stol(resto);
    if (numero <= 0 || etiqueta.empty()) return std::nullopt;

    std::string base;
    if (tipo == 'D')
        base = CarpetaPrograma + "\\ayukov\\";
    else if (tipo == 'V')
        base = SitioAyuda();
    Destino d;
    d.ruta = base + etiqueta;
    d.web = empiezaPorHttp(base) || empiezaPorHttp(etiqueta);
    return d;
}

void AbreNodoAyuda(const std::string& clave, const std::string& etiqueta)
{
    const auto destino = DestinoNodo(clave, etiqueta);
    if (!destino) return;
    if (destino->web)
        ModPdf::AbreDocumento(destino->ruta);
    else
        ModPdf::AbrePdf(destino->ruta);
}

} // namespace kovra::ModAyuda
