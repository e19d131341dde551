#include "journal/MenuDiario.h"

namespace kovra::journal::menu {
namespace {

using Props = std::vector<std::pair<std::string, std::string>>;

Item abre(const char* nombre, const char* caption, const char* ventana, Modo modo, Props p = {},
          Guarda g = Guarda::Ninguna)
{
    Item i;
    i.nombre = nombre;
    i.caption = caption;
    i.ventana = ventana;
    i.propiedades = std::move(p);
    i.modo = modo;
    i.guarda = g;
    return i;
}
Item nm(const char* n, const char* c, const char* v, Props p = {}, Guarda g = Guarda::Ninguna)
{
    return abre(n, c, v, Modo::NoModal, std::move(p), g);
}
Item md(const char* n, const char* c, const char* v, Props p = {}) { return abre(n, c, v, Modo::Modal, std::move(p)); }
Item propio(const char* n, const char* c)
{
    Item i;
    i.nombre = n;
    i.caption = c;
    i.logicaPropia = true;
    return i;
}
Item sub(const char* n, const char* c, std::vector<Item> hijos)
{
    Item i;
    i.nombre = n;
    i.caption = c;
    i.hijos = std::move(hijos);
    return i;
}
Item gemelo(const char* n, const char* c, const char* como)
{
    Item i;
    i.nombre = n;
    i.caption = c;
    i.como = como;
    return i;
}
Item sep()
{
    Item i;
    i.nombre = "-";
    i.caption = "-";
    return i;
}

const Guarda kCierre = Guarda::CierreEjercicio;
const Guarda kCaja = Guarda::CriterioCaja;

} // namespace

std::vector<Item> Arbol(int edicion)
{
    const bool e19 = edicion == 2019;

    std::vector<Item> mantenimiento = {
        md("mnuPlan", "&Plan", "FrmPlan", {{"EsTipo", "N"}}),
        md("mnumansub", "&Subcuentas", "FrmSubCta", {{"MiSubCta", ""}, {"EsTipo", "N"}}),
        md("mnuDirecciones", "Direcciones", "frmDirKov", {{"Minif", ""}}),
        md("mnumanfp", "&Formas de Pago", "FrmPago", {{"CodCrear", ""}, {"EsTipo", "N"}}),
        md("mnumancon", "&Conceptos", "Frmconce", {{"CodCrear", ""}, {"EsTipo", "N"}}),
        nm("mnumanpre", "&Astos Predefinidos", "FrmPredefin", {{"EsTipo", "N"}}),
        nm("mnumanprecelda", "&Astos Predefinidos por celdas", "FrmPredCelda", {{"EsTipo", "N"}}),
        nm("mnufijos", "Apun&tes Fijos", "FrmFijos", {{"EsTipo", "N"}}),
        md("mnuCentros", "&Centros", "FrmCentros", {{"CodC", ""}}),
        sep(),
        nm("mnumas", "Máscaras", "FrmMas", {{"General", "N"}, {"GasIng", ""}, {"DesdePrincipal", "N"}}),
        nm("mnuMascLR", "Máscaras Libros/Renta", "frmMasLibrosRenta", {{"General", "N"}}),
    };

    std::vector<Item> imputacion;
    const Item manual = nm("MnuFrepvenM1", "Imputación &Manual", "FrmPlanM", {}, kCaja);
    const Item darividiz = nm("MnuFrepvenV1", e19 ? "Imputación &Darividiz" : "Imputación Manual &Darividiz",
                              "FrmPlanesV", {}, kCaja);
    const Item automatica = nm("MnuFrepvenA1", "Imputación &Automática", "FrmPlanes", {{"Manual", "N"}}, kCaja);
    const Item multibase = nm("MnuFrepvenR1", e19 ? "Imputación Mu&ltibase Automática" : "Imputación Automática Mu&ltibase",
                              "frmPlanesMA", {}, kCaja);
    if (e19)
        imputacion = {manual, darividiz, multibase, automatica};
    else
        imputacion = {manual, darividiz, automatica, multibase};

    std::vector<Item> entrada = {
        nm("mnufacgas", "Facturas &Gastos", "FrmFacGas"),
        nm("mnufaccom", "Facturas &Ingresos", "FrmFacIng"),
        nm("MnuCaja", "Apuntes &Simples", "FrmCaja"),
        sub("mnuimpven", "Imputación de &Ventas", imputacion),
    };

    std::vector<Item> consultas = {
        propio("mnuconmay", "&Acumulados Mensuales"),
        propio("mnuconext", "&Extractos"),
        nm("mnuSumySald", "&Sumas y Saldos", "FrmLSumas"),
        sep(),
        nm("mnuLbene", "&Beneficios", "FrmLBenefic"),
        propio("mnuBeneInmo", "Beneficios inmobiliario"),
        propio("mnuPagFrac", "Pagos fraccionados"),
        nm("mnulibros", "&Libro Ingresos/Gastos", "FrmLlibros14"),
    };
    Item libroSubvenciones = propio("mnulibregsub", "Libro Registro de &Subvenciones");
    if (e19) {
        Item intra = nm("mnulibintra", "Libro &Op. Intracomunitarias", "FrmLibIntra");
        Item subv = propio("mnulibregsub", "Libro Registro &Subvenciones");
        consultas.push_back(sub("mnulibaux", "Libros Auxiliares 340/347", {intra, subv}));
    }

    std::vector<Item> listados = {
        nm("Mnuldiario", "&Diario", "FrmLdiario", {{"DesdeDiario", "S"}}),
        nm("mnuldiares", "Diario &Resumido", "FrmLdiaRes"),
        md("Mnulextrac", "&Extractos", "FrmLextrac", {{"mCta", ""}}),
        nm("mnuSumasySaldos", "&Sumas y Saldos", "FrmLSumas"),
        nm("MnulPergan", "&Pérdidas y Ganancias", "FrmLpergan"),
        nm("Mnulbalan", "&Balance", "FrmLbalan"),
        nm("mnulCuaGes", "Cuadro de Gestión", "FrmLcuaGes"),
        sep(),
        nm("mnuLibIva", "Libros de IVA", "frmLIVA14"),
        nm("mnuLibIgic", "Libros de IGIC", "frmLIVAIgic"),
        propio("mnuLibIngGasAEAT", "Libros de Ingresos/Gastos (AEAT)"),
    };
    if (!e19) listados.push_back(propio("mnuCompRenta", "Comprobación Renta"));
    const std::vector<Item> resto = {
        nm("Mnulplan", "Pl&an de Cuentas", "FrmLplan"),
        nm("Mnulclipro", "&Clientes/Proveedores", "FrmLGenInf"),
        nm("Mnultotmay", "&Totales Subcuentas", "FrmLtotMay"),
        nm("mnuRetenciones", "Retenciones", "FrmLReten"),
        nm("mnuCompReten", "&Comprobación Retenciones", "FrmRetxMod"),
        sep(),
        sub("mnuComp", "Compro&bación IVA/347",
            {nm("Mnulivacta", "&Iva por N.I.F.", "FrmLivaCta"), nm("mnulcomiva", "I&VA con Diario", "FrmLcomIva"),
             nm("mnu347n", "&Apuntes sin IVA", "FrmComp347"), nm("mnulefect", "Apuntes en &Efectivo", "FrmLefect"),
             nm("mnulbasded", "Bases / Cuotas Deducibles", "FrmLBasCuo", {{"DesdeRegul", "N"}})}),
    };
    listados.insert(listados.end(), resto.begin(), resto.end());
    if (!e19) listados.push_back(libroSubvenciones);
    listados.push_back(nm("mnulcom349", "Comprobación Modelo 349", "FrmLcom349"));
    if (!e19) listados.push_back(md("mnulibintra", "Libro de &Operaciones Intracomunitarias", "FrmLibIntra"));
    listados.push_back(nm("mnuResIgic", "Resumen I&gic", "FrmResIva", {{"Tipo", "IGIC"}}));
    listados.push_back(nm("mnuResIva", "Resumen &Iva", "FrmResIva", {{"Tipo", "IVA"}}));

    const std::vector<Item> aperturaCierre = {
        nm("mnuvarcie", "&Cierre del Ejercicio", "Frmcierre"),
        propio("Mnuaperma", "Apertura &Manual"),
        nm("mnuaper", "Apertura año ", "FrmApertur"),
    };

    std::vector<Item> importar;
    if (e19) {
        importar.push_back(nm("MnuImpfacP", "&Facturas +", "FrmTrasCP", {}, kCierre));
    } else {
        importar.push_back(sub("MnuImpfacP", "&Facturas +",
                               {nm("MnuImpfacPDiario", "Diario", "FrmTrasCP", {{"EsTicket", "N"}}, kCierre),
                                nm("MnuImpfacPTicket", "Tickets", "FrmTrasCP", {{"EsTicket", "S"}}, kCierre)}));
    }
    const std::vector<Item> importarResto = {
        nm("MnuimpfacExcel", "Facturas &Excel", "FrmTraExcel", {}, kCierre),
        nm("mnuTraDiario", "Importar Diario Excel", "FrmTraDiario"),
        nm("mnuimpfacxml", "Facturas &XML", "FrmTraBrivo", {{"TraspasoXml", "S"}}, kCierre),
        nm("MnuimpfacBrivo", "Facturas &BrivoScan", "FrmTraBrivo", {{"TraspasoXml", "N"}}, kCierre),
        nm("mnuimplapiz", "&Lápiz Contable", "FrmTraLapiz", {}, kCierre),
        nm("mnuImpFEle", "Facturas &Electrónicas", "frmCFacturae", {}, kCierre),
        nm("mnudatisa", "&Asientos Giramda (Datisa)", "FrmTrasDatisa", {}, kCierre),
        nm("mnuImpFicTip", "Importar Ficheros &Tipo", "FrmIplanTipo", {}, kCierre),
        nm("mnuimpSubExcel", "Importar Subcuentas Excel", "FrmImpSubctasExcel"),
        nm("mnuimpSub", "Importar Subcuentas", "FrmImpSub"),
        nm("mnuimpInvExcel", "Importar Inversiones Excel", "FrmInverExcel"),
        nm("mnuImpSaas", "Sage Saas", "frmTraKovraSaas"),
    };
    importar.insert(importar.end(), importarResto.begin(), importarResto.end());

    const std::vector<Item> utilidades = {
        propio("mnuConfDiario", "Configuración diario"),
        sub("Mnuimpor", "&Importar", importar),
        sub("mnuexpor", "Exportar",
            {nm("mnuexpSub", "&Subcuentas", "FrmExpZra"),
             nm("mnuexpMatrix", "Datos a DidAdodOvez ( Matrix )", "FrmTexpMatrix")}),
        nm("mnudigifac", "Digitalización de Facturas", "FrmZrScan"),
        sep(),
        nm("mnuconci", "Conciliación Bancaria ( Norma 43 )", "FrmConcilia"),
        nm("mnuconciN",
           e19 ? "NUEVA Conciliación Bancaria ( Norma 43 )" : "NUEVA Conciliación Bancaria ( Norma 43 y Excel )",
           "FrmConciliaN"),
        nm("mnuGesCtas", "Gestión de Cuentas", "FrmLtotMay", {{"Tipo", "G"}}),
        sep(),
        nm("Mnutrasub", "Traspaso Entre Subcuentas", "FrmTraSub", {}, kCierre),
        nm("Mnutracon", "Traspaso de &Apuntes", "FrmImprExp", {{"Completa", "N"}}, kCierre),
        nm("mnuImpSCtas", "Traspaso Plan y Subcuentas", "frmImpSCta"),
        sub("mnuAstoLIVA", "Asiento Liquidación IVA",
            {propio("mnuLiqIVA", "Contabilizar Liquidación IVA"),
             propio("mnuConfLIVA", "Configuración asiento liquidación IVA")}),
        sep(),
        nm("mnuGesNifIVA", "Gestion de Nif en Aptes de IVA", "FrmGesNifIva"),
        nm("mnuMarcaNif347", "Gestion Marcas 347 por Nif", "FrmGesNif347"),
        sep(),
        propio("mnuveraler", "Mostrar Alertas del diario"),
        nm("mnupunteaMas", "Puntear Máscara con Diario", "FrmPunMasDia"),
        sep(),
        propio("mnurevcta", "Revisión adaptación Ctas bancarias"),
        propio("mnuconlin", "&Contar Nº de Líneas"),
        sep(),
        nm("mnudepdat", "&Depurar Datos", "FrmDepDatos"),
        propio("mnulCAntRep", "Importes Duplicados"),
        propio("mnuNotApun", "Notas Apuntes/SubCta"),
        sep(),
        propio("mnuAct", "Control de Actualizaciones"),
    };

    // The twins of the options pop-up.
    std::vector<Item> imputacionEmergente = {gemelo("MnuFrepvenM", "Imputación &Manual", "MnuFrepvenM1"),
                                             gemelo("MnuFrepvenV", "Imputación &Darividiz", "MnuFrepvenV1"),
                                             gemelo("MnuFrepvenA", "Imputación &Automática", "MnuFrepvenA1")};
    Item emer = sub("Mnuemer", "MnuEmer",
                    {propio("MnuProrra", "&Apunte de Prorrata"), propio("mnuFGas", "Facturas de &Gastos"),
                     propio("mnuFIng", "Facturas de &Ingresos"), nm("MnuFtesor", "Apuntes &Simples", "FrmCaja"),
                     propio("mnufPred", "Asientos &Predefinidos"), propio("mnufPreCel", "Asientos Predefinidos &Celdas"),
                     sub("mnuimpven1", "Imputación de &Ventas", imputacionEmergente),
                     gemelo("MnuFfijos", "Asientos &Fijos", "mnufijos")});
    emer.emergente = true;
    Item notas = sub("mnuVNotas", "VerNotas",
                     {propio("mnuVNotasAsto", "Notas Apunte"), propio("mnuVerFactura", "Visualizar Factura"),
                      propio("mnuAdjDoc", "Adjuntar Documento"), sep(), propio("mnuVerVenci", "Ver Vencimientos")});
    notas.emergente = true;
    Item devoluciones = sub("mnuDevoluciones", "Devoluciones", {propio("mnuGestDev", "Gestión Devoluciones")});
    devoluciones.emergente = true;

    return {
        sub("mnuman", "Ma&ntenimiento", mantenimiento),
        sub("mnufac", "En&trada Rápida", entrada),
        nm("mnuInversiones", "&Inversiones", "FrmInver"),
        nm("mnuSubvenciones", "&Subvenciones", "frmSubven"),
        sub("mnuregpro", "Pr&orrata",
            {nm("mnuregivainv", "&Regularización Iva Inversiones", "FrmInvReg"),
             nm("mnupordef", "&Regularización % definitivo prorrata", "FrmLBasCuo", {{"DesdeRegul", "S"}})}),
        nm("mnuCostes", "Costes", "FrmCostes"),
        sub("mnuven", "&Vencimientos",
            {nm("mnuvenco", "&Cobros", "FrmVenci", {{"TipoCp", "N"}, {"Cob_pag", "C"}}),
             nm("mnuvenpa", "&Pagos", "FrmVenci", {{"TipoCp", "N"}, {"Cob_pag", "P"}})}),
        sub("mnuCriCP", "&RECC",
            {nm("mnuCobroCP", "Cobros", "FrmVenci", {{"TipoCp", "S"}, {"Cob_pag", "C"}}),
             nm("mnuPagosCP", "Pagos", "FrmVenci", {{"TipoCp", "S"}, {"Cob_pag", "P"}}), sep(),
             nm("mnuConsIvaCP", "Consultas", "frmLIVACaja")}),
        sub("mnuCon", "&Consultas", consultas),
        sub("mnulis", "&Listados", listados),
        sub("mnuvar", "Apertura&/Cierre", aperturaCierre),
        sub("mnuUtilidades", "&Utilidades", utilidades),
        nm("MnuSii", "SII", "FrmSII"),
        nm("mnuModelos", "&Modelos", "FrmImpresos"),
        nm("mnuayu", "?", "FrmPanAyuda"),
        propio("mnusal", "Salir"),
        emer,
        notas,
        devoluciones,
    };
}

const Item* Busca(const std::vector<Item>& arbol, const std::string& nombre)
{
    for (const Item& i : arbol) {
        if (i.nombre == nombre) return &i;
        if (const Item* h = Busca(i.hijos, nombre)) return h;
    }
    return nullptr;
}

std::string IdComando(const std::string& nombre) { return "Frmdiario." + nombre + "_Click"; }

const std::vector<std::string>& MenusDeEdicion()
{
    static const std::vector<std::string> m = {"mnufac",  "mnuCon", "mnuman",        "mnuInversiones",  "mnuven",   "mnulis",
                                               "mnuCriCP", "mnuvar", "mnuUtilidades", "mnuSubvenciones", "mnuCostes"};
    return m;
}

const std::vector<std::string>& MenusSoloLectura()
{
    static const std::vector<std::string> m = {"mnufac", "mnuvar", "mnuUtilidades", "mnuman", "mnuregpro"};
    return m;
}

std::string MotivoGuarda(Guarda g, bool ejercicioCerrado, const std::string& criterioCaja)
{
    if (g == Guarda::CierreEjercicio && ejercicioCerrado) return kCerrada;
    if (g == Guarda::CriterioCaja && criterioCaja == "S") return kCriterioCaja;
    return {};
}

} // namespace kovra::journal::menu
