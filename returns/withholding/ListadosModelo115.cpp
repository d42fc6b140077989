/*
 * Builds the rows, in-memory tables and list-engine settings for two lists of return 115: the
 * year's summary and a period's check listing. For the summary, TablaResumenModelo115 reads and
 * stores the rows itself; for the check listing the caller reads them with
 * FilasComprobacionModelo115 and passes them to TablaComprobacionModelo115. The open table then
 * goes to the matching Preparar function, which binds it to a TInforme. The engine receives a
 * plain pointer, so the caller must keep the table alive while the list is in use. Field list,
 * column design and the names filled in must change together, since they meet only through text.
 */
#include "returns/withholding/ListadosModelo115.h"

#include "app/TablasMemoria.h"
#include "common/Fechas.h"
#include "data/Acceso.h"
#include "data/Cursor.h"
#include "data/ErrorDatos.h"
#include "platform/ClientDataSet.h"
#include "reports/Informe.h"
#include "returns/withholding/FuncionCon.h"

namespace {

// The field is found by its bare name, without the prefix it has in the field list: "S50_NOMEMP"
// is filled as "NOMEMP". Called between Append and Post, so that the value lands in the row being
// added.
void Poner(platform::TClientDataSet& t, const char* campo, const QVariant& valor) {
    t.FieldByName(QString::fromLatin1(campo)).SetValue(valor);
}

// Returns a table that is already open, owned by the caller. Both failures end in RechazarDatos,
// which has to leave the function: after a failed creation the next step would use a null table.
std::unique_ptr<platform::TClientDataSet> Crear(const QString& nombre, const QString& campos) {
    QString error;
    auto t = CrearFicheroMemoria(nombre, campos, &error);
    if (!t)
        RechazarDatos("No se puede crear la tabla " + nombre + ": " + error);
    if (!t->Open())
        RechazarDatos("No se puede abrir la tabla " + nombre);
    return t;
}

// NULL and blank fields both come out as empty text, so the callers need not tell them apart.
QString Texto(const TCursor& q, const QString& campo) {
    const QVariant v = q.value(campo);
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

// --- Summary -------------------------------------------------------------------------

QString NombreResumenModelo115() { return "Listado1_" + QString::number(kNumeroModelo115); }

// The part after the underscore is the name that TablaResumenModelo115 fills and that the column
// design refers to. A field renamed here has to be renamed in both.
QString CamposResumenModelo115() {
    return "I_LIN*,S6_EMP,I_TIPDEC,S50_NOMEMP,S20_PER,S14_NOMTIP,I_NUMPER,R_BASE,R_RETEN,R_IMPING,"
           "I_FECLIS,I_FECFIC";
}

// LIN is in the table but has no column here. The three titles with characters outside ASCII are
// built with fromUtf8, the others are plain literals.
QStringList DisenoResumenModelo115() {
    return {QStringLiteral("{1}1{3}1{4}EMP{5}Empresa{7}1{9}1"),
            QStringLiteral("{1}1{4}NOMEMP{5}Nombre Empresa{7}60{9}1"),
            QString::fromUtf8("{1}1{21}1{4}TIPDEC{5}Tipo declaración{7}330{9}6"),
            QString::fromUtf8("{1}1{4}NOMTIP{5}Descripción{7}440{9}1"),
            QStringLiteral("{1}1{4}PER{5}Periodo{7}580{9}1"),
            QString::fromUtf8("{1}1{4}NUMPER{5}Nº Perceptores{7}720{9}2"),
            QStringLiteral("{1}1{4}BASE{5}Base{7}780{9}14"),
            QStringLiteral("{1}1{4}RETEN{5}Retenciones{7}890{9}14"),
            QStringLiteral("{1}1{4}IMPING{5}Resultado{7}1000{9}14{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}FECLIS{5}Listado{7}1140{9}4"),
            QStringLiteral("{1}1{4}FECFIC{5}Fichero{7}1240{9}4")};
}

// The table is created before the returns are read, so a table that cannot be made is reported
// without touching the stored data. A year without returns gives an open table with no rows.
std::unique_ptr<platform::TClientDataSet> TablaResumenModelo115(const TEmpresaModelo115& e,
                                                                int ejercicio) {
    auto t = Crear(NombreResumenModelo115(), CamposResumenModelo115());
    for (const TFilaResumen115& f : FilasResumenModelo115(e, ejercicio)) {
        t->Append();
        Poner(*t, "LIN", f.LIN);
        Poner(*t, "EMP", f.EMP);
        Poner(*t, "TIPDEC", f.TIPDEC);
        Poner(*t, "NOMEMP", f.NOMEMP);
        Poner(*t, "PER", f.PER);
        Poner(*t, "NOMTIP", f.NOMTIP);
        Poner(*t, "NUMPER", f.NUMPER);
        Poner(*t, "BASE", f.BASE);
        Poner(*t, "RETEN", f.RETEN);
        Poner(*t, "IMPING", f.IMPING);
        Poner(*t, "FECLIS", f.FECLIS);
        Poner(*t, "FECFIC", f.FECFIC);
        t->Post();
    }
    return t;
}

// The title, orientation, columns and group text are set before Inicializar, and the table is
// bound after it. Keep that order when adding a setting.
void PrepararResumenModelo115(TInforme& informe, platform::TClientDataSet& tabla, int ejercicio) {
    informe.Titulo = TituloResumenModelo115(ejercicio);
    informe.Horizontal = true;
    informe.Cabecera = DisenoResumenModelo115();
    // The declaration type's group is headed by its name.
    informe.TextoOpcion = [](int, int tipo) {
        // Only the complementary code is tested, so an unexpected type is also headed "Ordinaria"
        // and no group stays without a heading.
        return tipo == kDeclaracionComplementaria ? QStringLiteral("Complementaria") : QStringLiteral("Ordinaria");
    };
    informe.Inicializar();
    informe.FicheroDataSet = &tabla;
}

// --- Check listing -------------------------------------------------------------------

QString NombreComprobacionModelo115() { return "Listado2_" + QString::number(kNumeroModelo115); }

// These are the fields of TFilaComprobacion115 plus LIN, EMP and NOMEMP, which
// TablaComprobacionModelo115 adds to the entries.
QString CamposComprobacionModelo115() {
    return "I_LIN*,S6_EMP,S50_NOMEMP,S20_DOC,I_FEC,S12_PRO,S40_NOM,S30_NUMFAC,R_BASRET,R_PORRET,"
           "R_CUORET";
}

// The NOM column has an empty title because it continues the supplier column to its left. LIN is
// again left out of the design.
QStringList DisenoComprobacionModelo115() {
    return {QStringLiteral("{1}1{3}1{4}EMP{5}Empresa{7}1{9}1"),
            QStringLiteral("{1}1{4}NOMEMP{5}Nombre Empresa{7}60{9}1"),
            QStringLiteral("{1}1{4}DOC{5}Documento{7}290{9}1"),
            QStringLiteral("{1}1{4}FEC{5}Fecha{7}420{9}4"),
            QString::fromUtf8("{1}1{4}NUMFAC{5}Nº Factura{7}510{9}1"),
            QStringLiteral("{1}1{4}PRO{5}Proveedor{7}640{9}1"),
            QStringLiteral("{1}1{4}NOM{5}{7}740{9}1"),
            QStringLiteral("{1}1{4}BASRET{5}Base{7}960{9}14{16}*{25}*"),
            QStringLiteral("{1}1{4}PORRET{5}%{7}1070{9}14"),
            QStringLiteral("{1}1{4}CUORET{5}Cuota{7}1140{9}14{16}*{25}*")};
}

namespace {
// The text ends with a blank so that the callers can append the year directly: "segundo trimestre
// " and 2016 give "segundo trimestre 2016".
QString TextoPeriodoListado(int periodo, bool mensual) {
    return mensual ? NombreMes(periodo, false) + " " : NombreTrimestre(periodo, false) + " ";
}
} // namespace

QString TituloComprobacionModelo115(int ejercicio, int periodo, bool mensual) {
    return QString::fromUtf8("Listado de comprobación modelo ") + QString::number(kNumeroModelo115) +
           " " + TextoPeriodoListado(periodo, mensual) + QString::number(ejercicio);
}

TRangoFechas RangoPeriodoModelo115(int ejercicio, int periodo, bool mensual) {
    // A quarter is held to 1 to 4 and turned into its first month: quarter 2 gives (2 - 1) * 3 + 1
    // = 4, so 2016 starts at 20160401. A month is used as it comes, so a monthly caller must pass
    // 1 to 12.
    const int mes = mensual ? periodo : (qBound(1, periodo, 4) - 1) * 3 + 1;
    return {ejercicio * 10000 + mes * 100 + 1, FechaFinPeriodo(ejercicio, periodo, mensual)};
}

QList<TFilaComprobacion115> FilasComprobacionModelo115(const QString& producto, int empresa,
                                                       const TRangoFechas& rango) {
    QList<TFilaComprobacion115> filas;
    // The entries of a query whose document is made of the fields in
    // `documento` and whose supplier, name and invoice have their own names.
    const auto leer = [&](TCursor& q, const QStringList& documento, const QString& proveedor,
                          const QString& nombre, const QString& factura) {
        while (q.next()) {
            TFilaComprobacion115 f;
            QStringList partes;
            for (const QString& d : documento)
                partes << Texto(q, d);
            // The parts are joined with dots in the order given: 2016, A and 12 make "2016.A.12".
            // An empty part keeps its place, as in "2016..12", so the position still tells which
            // field is which.
            f.DOC = partes.join('.');
            f.FEC = q.value("FEC").toInt();
            f.PRO = Texto(q, proveedor);
            f.NOM = Texto(q, nombre);
            f.NUMFAC = Texto(q, factura);
            // A NULL amount reads as 0, as does a NULL date above, so the entry is still listed.
            f.BASRET = q.value("BASRET").toDouble();
            f.PORRET = q.value("PORRET").toDouble();
            f.CUORET = q.value("CUORET").toDouble();
            filas << f;
        }
    };
    // Both ends of the range are included. Dates are yyyymmdd integers, so comparing them as
    // numbers is comparing them as days.
    QList<TCondicion> c{TCondicion::Comparar("FEC", TOperador::MayorIgual, rango.Desde),
                        TCondicion::Comparar("FEC", TOperador::MenorIgual, rango.Hasta),
                        TCondicion::Igual("TIPRET", 2)};
    if (producto == kProductoContable) {
        // Journal lines with withholdings on rents, leaving out the
        // cancelled ones (DOB marked).
        c << TCondicion::Igual("ASITIP", 2)
          << TCondicion::O({TCondicion::EsNulo("DOB"), TCondicion::Igual("DOB", QStringLiteral("")),
                            TCondicion::Igual("DOB", QStringLiteral(" "))});
        auto q = AbrirCursor(6, "EJE,SER,COD", "EJE,SER,COD,FEC,CLIPRO,BASRET,PORRET,CUORET,NOMCLI,FAC",
                               0, c);
        // The journal has its own names for supplier, name and invoice. Whatever is named here
        // must also be in the field list of the cursor, because the reader looks values up by
        // name.
        leer(*q, {"EJE", "SER", "COD"}, "CLIPRO", "NOMCLI", "FAC");
    } else if (producto == "QBXEST") {
        // Only this file is filtered by company; the journal query above has no EMP field and does
        // not use `empresa`.
        c.prepend(TCondicion::Igual("EMP", empresa));
        auto q = AbrirCursor(10, "ANO,EMP,ACT,NUM",
                               "ANO,EMP,ACT,NUM,FEC,NUMFAC,PRO,NOM,BASRET,PORRET,CUORET", 0, c);
        leer(*q, {"ANO", "EMP", "ACT", "NUM"}, "PRO", "NOM", "NUMFAC");
    }
    // A product other than the two tested opens no cursor and returns the empty list.
    return filas;
}

// Rows keep the order of `filas` and are numbered from 1 in LIN. The company code and name are the
// same in all of them, since the entries do not carry a company.
std::unique_ptr<platform::TClientDataSet>
TablaComprobacionModelo115(const TEmpresaModelo115& e, const QString& codigoEmpresa,
                           const QList<TFilaComprobacion115>& filas) {
    auto t = Crear(NombreComprobacionModelo115(), CamposComprobacionModelo115());
    int lin = 0;
    for (const TFilaComprobacion115& f : filas) {
        t->Append();
        Poner(*t, "LIN", ++lin);
        Poner(*t, "EMP", codigoEmpresa);
        Poner(*t, "NOMEMP", e.Nombre);
        Poner(*t, "DOC", f.DOC);
        Poner(*t, "FEC", f.FEC);
        Poner(*t, "PRO", f.PRO);
        Poner(*t, "NOM", f.NOM);
        Poner(*t, "NUMFAC", f.NUMFAC);
        Poner(*t, "BASRET", f.BASRET);
        Poner(*t, "PORRET", f.PORRET);
        Poner(*t, "CUORET", f.CUORET);
        t->Post();
    }
    return t;
}

// Follows the same order as the summary, with the table bound last. There is no TextoOpcion
// because these rows have no declaration type to group by.
void PrepararComprobacionModelo115(TInforme& informe, platform::TClientDataSet& tabla,
                                   int ejercicio, int periodo, bool mensual) {
    informe.Titulo = TituloComprobacionModelo115(ejercicio, periodo, mensual);
    informe.Horizontal = true;
    informe.Cabecera = DisenoComprobacionModelo115();
    informe.Inicializar();
    informe.FicheroDataSet = &tabla;
}

QString AsuntoResumenModelo115(int ejercicio) {
    return "Modelo " + QString::number(kNumeroModelo115) + " ejercicio " + QString::number(ejercicio);
}

// Uses the same period text as the list's title, so the mail and the list it carries name the
// period alike.
QString AsuntoComprobacionModelo115(int ejercicio, int periodo, bool mensual) {
    return "Modelo " + QString::number(kNumeroModelo115) + " " + TextoPeriodoListado(periodo, mensual) +
           QString::number(ejercicio);
}
