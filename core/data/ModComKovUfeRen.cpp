#include "core/data/ModComKovUfeRen.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Transaction.h"
#include "platform/os/Text.h"

#include <cctype>

namespace kovra::ModComKovUfeRen {
namespace {

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

// The open year as a number, never text from outside.
std::string anioActual()
{
    try {
        return std::to_string(std::stoi(EjercicioActual));
    } catch (const std::exception&) {
        throw ErrorConversion("El ejercicio no es un número: " + EjercicioActual);
    }
}

} // namespace

std::string FiltroEmpresasActivas(bool bajas)
{
    const std::string y = anioActual();
    if (!bajas) return "(year(emp_baja) >= " + y + " Or year(emp_baja) is null OR year(emp_baja) <= 1900)";
    return "year(emp_baja) < " + y + " and coalesce(year(emp_baja), 0) <> 0 AND year(emp_baja) > 1900";
}

std::vector<std::string> Subclaves(const std::string& clave, const std::string& clave193)
{
    if (clave == "C") {
        if (clave193 == "A")
            return {"01 - Primas por asistencia a juntas",
                    "02 - Dividendos/participación de beneficios cuando no sea la clave 07 ni 08",
                    "03 - Rdtos/rentas procedentes de cualquier activo excepto acciones liberadas",
                    "04 - Rdtos/rentas que deriven de la constitución o cesión de derechos",
                    "05 - Cualquier otra actividad distinta de los puntos anteriores",
                    "06 - Rdtos Exentos",
                    "07 - Dividendos/beneficios distribuidos por instituciones inversión colectiva",
                    "08 - Dividendos no sometidos a retención o ingreso a cuenta"};
        if (clave193 == "B" || clave193 == "D")
            return {"01 - Intereses de obligaciones,bonos,certificados de depósito u otros títulos privados",
                    "02 - Intereses de obligaciones,bonos,certificados de depósito u otros títulos públicos",
                    "03 - Intereses de préstamos no bancarios",
                    "04 - Rdtos/rentas que disfruten de régimen transitorio Disp. Trans. Sexta de la Ley 27/2014",
                    "05 - Rdtos de entidad financiera por transmisión,cesión de crédito de titularidad de aquella",
                    "06 - Otros Rdtos Capital Mobiliario o rentas no incluidos en los dígitos anteriores",
                    "07 - Rdtos Exentos"};
        if (clave193 == "C")
            return {"01 - Rdtos/Rentas propiedad intelectual cuando el perceptor no sea el autor",
                    "02 - Rdtos/Rentas propiedad industrial no afectas a act.económicas realizadas por el perceptor",
                    "03 - Rdtos/Rentas prestación de asistencia técnica salvo en el ámbito de act. económica",
                    "04 - Rdtos/Rentas arriendo bienes muebles,negocios,minas que no constituyan act.econom.",
                    "05 - Rentas vitalicias/temporales imposición de capitales sin ser herencia,legados,seguros vida",
                    "06 - Rdtos cesión derechos explotación de la imagen",
                    "07 - Rdtos de subarriendo de bienes inmuebles urbanos que no constituya act.económica IRPF",
                    "08 - Rentas de cesión de explotación de la imagen de sujetos pasivos de ISS o IRPF",
                    "09 - Rentas premios participación juegos,concursos,rifas de sujetos pasivos de ISS o IRNR",
                    "10 - Contraprestaciones de cargos de administrador o consejero otras entidades ISS O IRNR",
                    "11 - Rdtos Exentos",
                    "12 - Otros Rdtos Capital Mobiliario o rentas no contemplados anterior. a integrar en BIG.",
                    "13 - Otros Rdtos Capital Mobiliario o rentas no contemplados anterior. a integrar en BIA.",
                    "14 - Otr. Rdtos Cap. Mobiliario o rentas no contemplados anterior. no contribuyentes IRPF"};
        return {};
    }
    if (clave == "A")
        return {"01 - Percepciones --(NO derivadas de ILT)--",
                "02 - Percepciones derivadas de incapacidad laboral transitoria (ILT)."};
    if (clave == "E")
        return {"01 - Consejero o Admin. régimen general de la S.S. «asimilado» a trabajadores x cuenta ajena, y no "
                "subclave 02",
                "02 - Consejero o Admin. régimen general de la S.S. «asimilado» a trab. x, cuenta ajena, cifra de "
                "negocios último per.  <  100.000 €.",
                "03 - Consejero o Admin. régimen especial de la S.S de autónomos, cifra de negocios último período "
                "finalizado < 100.000 €.",
                "04 - Percepciones de la clave E distintas de las que deban relacionarse bajo las subclaves 01, 02 y "
                "03"};
    if (clave == "F")
        return {"01 - Premios literarios, científicos o artísticos no exentos del Impuesto a que se refiere el "
                "artículo 12.1, letra g), del Reglamento",
                "02 - Percepciones de la clave F distintas de las que deban relacionarse bajo la subclave 01."};
    if (clave == "G")
        return {"01 - Percepciones artículo 95.1 del Reglamento del Impuesto.",
                "02 - Percepciones satisfechas a recaudadores municipales, mediadores de seguros, Loterias y "
                "Apuestas...",
                "03 - tipo de retención contribuyentes que inicien activ. Profesionales. Art. 95.1."};
    if (clave == "H")
        return {"01 - Agricolas y ganaderas carácter general 2 %", "02 - Agricolas y ganaderas engorde de porcino y avicultura",
                "03 - Forestales carácter general", "04 - Retenciones determinadas actividades en estimacion objetiva"};
    if (clave == "I")
        return {"01 - Rendimientos procedentes de la cesión del derecho a la explotación del derecho de imagen.",
                "02 - Cualquier otro de los conceptos a que se refiere el artículo 75.2, letra b) del Reglamento del "
                "Impuesto."};
    if (clave == "K")
        return {"01 - Juego,(Premios en juegos, rifas o comb. aleatorias sin fines publicitarios, arriesgando  dinero "
                "o patrimonio a cambio de premio).",
                "02 - Ganancias patrimoniales obtenidas por los vecinos como consecuencia de aprovechamientos "
                "forestales en montes públicos.",
                "03 - No Juego (Premios concursos o comb. aleatorias con fines publicitarios, sin desembolso económico "
                "por participación en ellos)."};
    if (clave == "L")
        return {"01 - Dietas y asignaciones para gastos de viaje exceptuadas de gravamen",
                "05 - Indemnizaciones por despido o cese del trabajador que estén exentas",
                "15 - Rentas del Trabajo obtenidas en el extranjero",
                "24 - Redtos. del trabajo en especie exentos de acuerdo con lo dispuesto en las letras a, b, c, e y f "
                "del art. 42.3 de la Ley",
                "30 - Otras rentas exentas."};
    return {};
}

void AsignaDireccionPrincipal(const std::function<void(bool, const std::string&)>& progreso)
{
    const std::string texto = "Actualizando dirección principal.";
    if (progreso) progreso(true, texto);
    try {
        db::TransactionScope tx;
        ModSQL::EjecutaSql("UPDATE DirKov SET dir_prin = 'N' WHERE dir_prin IS NULL", CadenaConexionEmpreKovra);
        db::RowSet rs;
        ModSQL::AbreRecordset(rs,
                              "SELECT dir_nif FROM DirKov WHERE coalesce(dir_prin, 'N') <> 'S' AND dir_nif NOT IN "
                              "(SELECT dir_nif FROM DirKov WHERE dir_prin = 'S') GROUP BY dir_nif",
                              0, CadenaConexionEmpreKovra);
        std::vector<std::string> nifs;
        for (; !rs.eof(); rs.moveNext()) nifs.push_back(rs.text("dir_nif"));
        ModSQL::CierraRecordset(rs);
        for (const auto& nif : nifs)
            ModSQL::EjecutaSql("UPDATE DirKov SET dir_Prin = 'S' WHERE Dir_Nif = ? AND Dir_ndir IN "
                               "(SELECT min(Dir_NDir) FROM DirKov WHERE Dir_Nif = ?)",
                               CadenaConexionEmpreKovra, true, {nif, nif});
        tx.commit();
    } catch (...) {
        if (progreso) progreso(false, texto);
        throw;
    }
    if (progreso) progreso(false, texto);
}

bool TeclaNivel(int& tecla, int estado, bool& adelante, bool masMenosSolo)
{
    if (estado == 2) {
        const int letra = (tecla >= 'a' && tecla <= 'z') ? tecla - 'a' + 'A' : tecla;
        if (letra == 'A' || tecla == 109 || tecla == 189) {
            adelante = false;
            tecla = 0;
            return true;
        }
        if (letra == 'S' || tecla == 107 || tecla == 187) {
            adelante = true;
            tecla = 0;
            return true;
        }
    }
    if (masMenosSolo && (tecla == 107 || tecla == 109)) {
        adelante = tecla == 107;
        return true;
    }
    return false;
}

bool EsNifEntidad(const std::string& nif)
{
    if (nif.empty()) return false;
    return std::string("EGHJUV").find(nif[0]) != std::string::npos;
}

std::string FormateaEpigrafe(const std::string& epigrafe)
{
    std::string t;
    if (epigrafe.find('.') != std::string::npos) {
        for (char c : epigrafe)
            if (c != '.') t += c;
    } else {
        t = recorta(epigrafe);
    }
    if (t.size() > 3) t = recorta(t.substr(0, 3)) + "." + t.substr(3, 1);
    return t;
}

} // namespace kovra::ModComKovUfeRen
