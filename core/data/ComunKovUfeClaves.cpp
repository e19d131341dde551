#include "core/data/ComunKovUfeClaves.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TextosUtf8.h"

namespace ComunKovUfe {
namespace {

bool Edicion2019() { return kovra::EjercicioActual == "2019"; }

// Issued-side SII special-regime keys, by code; the additional-key rows reuse them.
const char* const kSiiEmitidas[][2] = {
    {"01", "01 - Op. régimen general"},
    {"02", "02 - Exportacion"},
    {"03", "03 - REBU: objetos arte, antigüedades y objetos de colección"},
    {"04", "04 - R. E. oro inversión"},
    {"05", "05 - R. E. agencias de viajes"},
    {"06", "06 - R.E. grupo de entid. (Nivel Avanzado)"},
    {"07", "07 - RECC. (Criterio caja)"},
    {"08", "08 - (No 303) IGIC / IPSI. (Oper. Sujetas a)"},
    {"09", "09 - Ag. viaje que actúan como mediadoras en nombre y por cuenta ajena (D.A.4ª RD1619/2012) "},
    {"10", "10 - Cobros por cuenta de terceros de hon. profes. o de Der. Prop. indust. de autor u otros… "},
    {"11", "11 - Arrend. local de negocio sujetas a retención"},
    {"12", "12 - Arrend. local de negocio no  sujetos a retención"},
    {"13", "13 - Arrend. local de negocio sujetas y no sujetas a retención"},
    {"14", "14 - Certific. Obra. AA PP. (Factura con IVA pendiente de devengo en)"},
    {"15", "15 - Op. Tracto sucesivo (Factura con IVA pendiente de devengo en)"},
};

const char* const kSiiRecibidas[][2] = {
    {"01", "01 - Op. régimen general"},
    {"02", "02 - Compensaciones REAGP"},
    {"03", "03 - REBU"},
    {"04", "04 - R.E. oro de inversión"},
    {"05", "05 - R.E. Agencias de viajes"},
    {"06", "06 - R.E. Grupo entid. (Nivel Avanzado)"},
    {"07", "07 - RECC (criterio de caja)"},
    {"08", "08 - (No 303)  IGIC o IPSI (Oper. sujetas a)"},
    {"09", "09 - Ad. intracomunit. Bienes/servicios"},
    {"12", "12 - Arrend. de local de negocio"},
    {"13", "13 - Importación (sin asociar a un DUA)"},
};

std::string SiiEmitida(const std::string& codigo)
{
    for (const auto& e : kSiiEmitidas)
        if (codigo == e[0]) return e[1];
    return {};
}

} // namespace

std::vector<std::string> ClavesOperacion(bool emitidas)
{
    const bool e19 = Edicion2019();
    std::vector<std::string> l = {
        "  - Operación Normal",
        "A - Asiento resumen de Facturas",
        "B.- Asiento resumen de Tique/Factura simplificada",
        "C - Factura con varios asientos (varios tipos impositivos)",
        "D - Factura Rectificativa",
    };
    const std::string n = e19 ? "N - Facturación prest. servicios Ag.Viajes (No va al 303)"
                              : "N - Facturación prest. servicios Ag.Viajes";
    const std::string r = e19 ? "R - Operaciones de arrendamiento de local de negocio" : "R - Arrendamiento de inmuebles";
    if (emitidas) {
        l.push_back("E - Iva devengado pendiente de emitir factura");
        if (e19) l.push_back("F - Régimen especial Grupo entidades Iva (No va al 303)");
        l.push_back("H - Régimen especial de oro de inversión (No va al 303)");
        l.push_back("I - Inversión del Sujeto Pasivo");
        l.push_back("J -Tiques");
        l.push_back("K - Rectificación de errores registrales (No va al 303)");
        l.push_back("M - Iva facturado pendiente de devengar (emitir factura)");
        l.push_back(n);
        l.push_back("O - Sustitución de tiques facturados y declarados");
        l.push_back("Q - Operaciones aplicar R.E. Bienes Usados");
        l.push_back(r);
    } else {
        if (e19) {
            l.push_back("F - Adquisiciones agencias de viaje (No va al 303)");
            l.push_back("G - Régimen especial Grupo entidades Iva (No va al 303)");
        } else {
            l.push_back("F - Adquisiciones agencias de viaje ");
        }
        l.push_back("H - Régimen especial de oro de inversión (No va al 303)");
        l.push_back("I - Inversión del Sujeto Pasivo");
        l.push_back("J -Tiques");
        l.push_back("K - Rectificación de errores registrales (No va al 303)");
        l.push_back("L - Adquisi. comerciantes minoristas IGIC (No va al 303)");
        l.push_back("P - Adquisiciones Intracomunitarias de bienes");
        l.push_back("Q - Operaciones aplicar R.E. Bienes Usados");
        l.push_back(r);
        l.push_back("X - Operaciones que satisfagan compensaciones agrícolas,ganaderas y/o pesqueras");
    }
    return l;
}

std::vector<std::string> TiposDeducible(bool conProrrata)
{
    std::vector<std::string> l = {
        "1 .- IVA/IGIC deducible por cuotas soportadas en operaciones interiores",
        "2 .- IVA/IGIC deducible por cuotas satisfechas en las importaciones",
        "3 .- IVA/IGIC deducible en adquisiones intracomunitarias",
        "4 .- Compensación Régimen Especial Agricultura y pesca",
        "5 .- Excluir del modelo 303 y 340",
    };
    if (conProrrata) {
        l.push_back("6 .- I.V.A. Regularización Inversiones años anteriores (Prorrata)");
        l.push_back("7 .- I.V.A. Regularización por aplicación % definitivo de prorrata");
    }
    return l;
}

std::vector<std::string> ClavesPercepcion(bool conSinClave)
{
    std::vector<std::string> l = {
        "A.-Emp. Cuenta Ajena",
        "E.-Consejeros y Administradores",
        "F.-Cursos,Conferencias",
        "L.-Exentas y Dietas",
        "G.-Actividades Profesionales",
        "K.-Premios y ganancias montes públicos",
        "H.-Agrícolas/Ganaderas/Módulos",
        "U.-Arrendamientos Inmuebles Urbanos",
        "C.-Rentas de Capital",
        "I.-Actividades económicas.Art. 75.2",
        "J.-Imputación rentas Derechos Imagen",
        "X.-No incluir en los Mod.: 111/115/180 ó 190",
        "T.-incluir en el 190 (rentas exentas)",
        "V.-No residente NO tributa IRNR",
        "W.-No residente tributa IRNR",
    };
    if (conSinClave) l.push_back("  Sin Clave de Retención");
    return l;
}

std::vector<std::string> TiposRendimiento() { return {"A.-Arrendamientos", "B.-Actividades Económicas"}; }

std::vector<std::string> ClavesCapital()
{
    return {
        "A.-Rdtos participación fondos propios cualquier entidad",
        "B.-Rdtos cesión a terceros de capitales sin ser clave D",
        "D.-Rdtos cesión a terceros de capitales ent. vinculadas",
        "C.-Otros Rdtos cap.mobiliario no incluidos anteriormente",
    };
}

std::vector<std::string> ClavesRegimenSii(bool emitidas, bool listaCorta)
{
    std::vector<std::string> l;
    auto anade = [&](const auto& tabla) {
        for (const auto& e : tabla) {
            const std::string codigo = e[0];
            if (listaCorta && (codigo == "03" || codigo == "07")) continue;
            l.push_back(e[1]);
        }
    };
    if (emitidas)
        anade(kSiiEmitidas);
    else
        anade(kSiiRecibidas);
    return l;
}

std::vector<std::string> TiposFacturaSii(bool emitidas)
{
    std::vector<std::string> l = {
        "F1 - Factura (art. 6, 7.2 y 7.3 del RD 1619/2012)",
        "F2 - F. Simplificada y Facturas sin identificación del destinatario art. 6.1.d) RD 1619/2012",
        "F3 - F. Sustitutiva de F. Simplif",
        "F4 - Asnt. Resumen de facturas",
    };
    if (!emitidas) {
        l.push_back("F5 - DUA(Importaciones)");
        l.push_back("F6 - Otros Justificantes o documentos");
    }
    for (const char* r : {"R1 - RCT. Error fundado en derecho y Art. 80 Uno, Dos y Seis LIVA",
                          "R2 - RCT. Concurso, Art 80.3 LIVA.", "R3 - RCT. Incobrable. Art 80.4 LIVA.",
                          "R4 - RCT. Resto", "R5 - RCT. F. Simplificada"})
        l.push_back(r);
    if (!emitidas) l.push_back("LC - Aduanas - Liquidación complementaria");
    return l;
}

std::optional<std::vector<std::string>> ClavesRegimenTipo(const std::string& claveAnterior, bool emitidas)
{
    const bool e19 = Edicion2019();
    std::vector<std::string> l = {" "};
    const std::string& c = claveAnterior;
    if (emitidas) {
        if (c == "05") {
            l.insert(l.end(), {"01 - Op régimen general", SiiEmitida("06"), SiiEmitida("08"),
                               "11 - Operaciones de arrendamiento local de negocio sujetas a retención",
                               "12 - Operaciones de arrendamiento local de negocio no sujetos a retención",
                               "13 - Operaciones de arrendamiento local de negocio sujetas y no sujetas a retención"});
        } else if (c == "06") {
            for (const char* k : {"11", "12", "13", "14", "15"}) l.push_back(SiiEmitida(k));
        } else if (c == "07") {
            l.push_back("01 - Op régimen general");
            for (const char* k : {"03", "05", "08", "09", "11", "12", "13", "14", "15"}) {
                if (e19 && std::string(k) == "08") continue;
                l.push_back(SiiEmitida(k));
            }
        } else if (c == "11" || c == "12" || c == "13") {
            l.push_back(SiiEmitida("08"));
            l.push_back(SiiEmitida("15"));
        } else {
            return std::nullopt;
        }
    } else {
        if (c == "02") {
            l.push_back(SiiEmitida("08"));
        } else if (c == "05") {
            l.insert(l.end(), {"01 - Op. régimen general", "12 - Arrend. de local de negocio"});
        } else if (c == "06") {
            l.push_back("12 - Arrend. de local de negocio");
        } else if (c == "07") {
            l.insert(l.end(), {"01 - Op. régimen general", "03 - REBU", "05 - R.E. Agencias de viajes"});
            if (!e19) l.push_back(SiiEmitida("08"));
            l.push_back("12 - Arrend. de local de negocio");
        } else if (c == "12") {
            l.push_back("08 - (No 303)  IGIC o IPSI (Oper. sujetas a)");
        } else {
            return std::nullopt;
        }
    }
    return l;
}

std::string CodigoClave(const std::string& entrada, int caracteres)
{
    return kovra::utf8::izquierda(entrada, static_cast<std::size_t>(caracteres < 0 ? 0 : caracteres));
}

int BuscaClave(const std::vector<std::string>& entradas, const std::string& codigo, int caracteres)
{
    return kovra::ModSQL::BuscaEnLista(entradas, codigo, caracteres, true);
}

} // namespace ComunKovUfe
