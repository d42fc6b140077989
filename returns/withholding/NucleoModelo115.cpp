/*
 * Creates, recalculates, stores, files and prints return 115. A return comes from NuevoModelo115
 * or LeerModelo115, its typed boxes pass through CasillaModelo115Cambiada, and GrabarModelo115
 * stores it. OtrosProcesosModelo115 then writes the agency file if one is wanted and stamps the
 * stored row with the outcome. The draft is printed from the stored row, so saving has to come
 * first. CasillasModelo115 is the common base: it gives the fields and their order for new
 * returns, for storage and for the row's value text. Exercise 2015 is the boundary between the two
 * forms of the agency record.
 */
#include "returns/withholding/NucleoModelo115.h"

#include "returns/comun/Complementarias.h"

#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "common/BusquedasReferencia.h"
#include "common/Correo.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "platform/Rutas.h"
#include "returns/comun/Acarreos.h"
#include "returns/withholding/NucleoRetenciones.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A typed text as one item of a value text: the separator and control
// characters never reach the row (they would shift the fields after it).
QString Item(const QString& texto) {
    // The characters are dropped, not replaced: "12", a separator and "3" become "123". Trimming
    // comes last, so blanks uncovered at the ends by a dropped character go too.
    QString t;
    for (const QChar c : texto)
        if (c != platform::kSeparador && !c.isNull() && c.category() != QChar::Other_Control)
            t += c;
    return t.trimmed();
}

// The marker that keeps the file names of a complementary return apart from those of the ordinary
// one.
QString Complementaria(int tipo) { return tipo == kDeclaracionComplementaria ? "C" : QString(); }

} // namespace

// The order of the entries matters, because ValoresModelo115 writes its values by position in this
// table. IMPING and JUS have number 0 and are reached by field name.
const TTablaCasillas& CasillasModelo115() {
    using V = TValorCasilla;
    static const TTablaCasillas t{
        {1, "CAS1", V::Entero, "EtiPerceptores"},
        {2, "CAS2", V::Importe, "EtiBase"},
        {3, "CAS3", V::Importe, "EtiRetenciones"},
        {4, "CAS4", V::Importe, "EtiADeducir"},
        {5, "CAS5", V::Importe, "EtiAIngresar"},
        {0, "IMPING", V::Importe, QString()},
        {0, "JUS", V::Texto, "EtiJustificante", -1, false, 13},
    };
    return t;
}

// --- Defaults --------------------------------------------------------------------

TClaveModelo115 ClaveInicial(int empresaActiva, bool mensual, const QDate& hoy) {
    // Without an active company the period stays 0 and none is proposed.
    return Clave115(EjercicioPropuesto(hoy), empresaActiva,
                    empresaActiva != 0 ? PeriodoPropuesto(hoy, mensual) : 0);
}

bool HayPeriodoSiguiente(int periodo, bool mensual) { return periodo < (mensual ? 12 : 4); }

// A new period starts again at the ordinary declaration, so a complementary type chosen for one
// period is not carried into the next.
void CambiarPeriodo(TClaveModelo115& clave, int periodo) {
    clave.Periodo = periodo;
    clave.TipoDeclaracion = kDeclaracionOrdinaria;
}

// Only the sign of `paso` counts: 3 moves one period, and 0 counts as forward. At either end of
// the year the key is left untouched and the result is false: quarter 4 does not move on to the
// next exercise.
bool MoverPeriodo(TClaveModelo115& clave, int paso, bool mensual) {
    if (paso < 0 ? !HayPeriodoAnterior(clave.Periodo) : !HayPeriodoSiguiente(clave.Periodo, mensual))
        return false;
    CambiarPeriodo(clave, clave.Periodo + (paso < 0 ? -1 : 1));
    return true;
}

// --- Boxes -----------------------------------------------------------------------

void CalcularTotal(TDatosModelo115& d) {
    // Box 5 is never negative: 190 withheld less 50 gives 140, while 190 less 200 gives 0.
    const double c5 = RedondearMoneda(d.Casilla(3) - d.Casilla(4));
    d.PonerCasilla(5, c5 < 0 ? 0.0 : c5);
    d.PonerImporte("IMPING", d.Casilla(5));
}

// A result typed by hand is carried to IMPING without being compared with boxes 3 and 4. It lasts
// until one of those changes, when CalcularTotal overwrites it.
void Casilla5Exit(TDatosModelo115& d) { d.PonerImporte("IMPING", d.Casilla(5)); }

QString CasillaModelo115Cambiada(TDatosModelo115& d, int numero) {
    if (numero < 1 || numero > 5)
        return {};
    // The refusal comes first, so the totals below are computed from what it leaves in the box.
    // Boxes 1 and 2 have no effect on them.
    const QString aviso = RechazarImporteNegativo(d, numero);
    if (numero == 3 || numero == 4)
        CalcularTotal(d);
    else if (numero == 5)
        Casilla5Exit(d);
    return aviso;
}

TDatosModelo115 NuevoModelo115(const TClaveModelo115& clave, const TEmpresaModelo115& empresa,
                               const QDate& hoy) {
    TDatosModelo115 d;
    d.Clave = clave;
    // The table's fields all get a starting value, so later readers find no gaps: empty text for
    // JUS and 0 for the rest, replaced below by the calculated boxes.
    for (const TCasillaModelo& c : CasillasModelo115())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    // A company with 0 as its payment form gets direct debit; another value is used as it is. This
    // has to precede the account, which is looked up only for the two bank forms.
    d.FormaPago = empresa.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : empresa.ModalidadPagoAEAT;
    // The list's account 1, the company's agency account, for a payment by bank.
    if (d.FormaPago == kPagoAdeudo || d.FormaPago == kPagoDomiciliacion)
        d.IBAN = CuentaBancariaModelo115(empresa.IBANHacienda, [](int) { return QString(); }).IBAN;
    const Resultado_Modelo115 r =
        CargarResultadoModelo115(clave.Empresa, clave.Ejercicio, clave.Periodo,
                                 clave.TipoDeclaracion, empresa.DeclaracionMensual);
    // The recipient count is stored as a whole number, without going through the amount setter
    // used for boxes 2 to 5.
    d.Valores["CAS1"] = int(r.Casilla[1]);
    for (int n = 2; n <= 5; ++n)
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    // Taken from the calculation's own result and not copied from box 5, as the typed changes do.
    d.PonerImporte("IMPING", r.CIngreso);
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

// --- Stored row ------------------------------------------------------------------

QString CamposModelo115() {
    // The two stamps go at the end, the same place ValoresModelo115 gives them. A field added to
    // one of these functions needs its counterpart at the same position in the other.
    return (CamposModelo(CasillasModelo115()) << "FECLIS" << "FECFIC").join(',');
}

// Values are matched to fields by position alone, so nothing may be skipped: a missing number is
// written as 0 and an empty text still takes its place.
QString ValoresModelo115(const TDatosModelo115& d) {
    QStringList v;
    for (const TCasillaModelo& c : CasillasModelo115())
        switch (c.Valor) {
        case TValorCasilla::Importe:
            v << platform::formatEs(d.Importe(c.Campo), 2, false);
            break;
        // Counts and dates are both stored as plain integers and share one branch.
        case TValorCasilla::Entero:
        case TValorCasilla::Fecha:
            v << QString::number(d.Valores.value(c.Campo).toInt());
            break;
        case TValorCasilla::Texto:
            v << Item(d.Texto(c.Campo));
            break;
        }
    // The payment fields and stamps are not in the box table and are added by hand. NRC and IBAN
    // are cleaned like the other texts, and the NRC is also put in capitals.
    v << QString::number(d.FormaPago) << Item(d.NRC).toUpper() << Item(d.IBAN) << QString::number(d.FechaEmision)
      << QString::number(d.FECLIS) << QString::number(d.FECFIC);
    return v.join(platform::kSeparador);
}

bool LeerModelo115(const TClaveModelo115& clave, TDatosModelo115& d) {
    return LeerModelo(kFicheroTablaModelo115, CasillasModelo115(), clave, d);
}

void SellarModelo115(const TClaveModelo115& clave, TSalidaModelo salida, bool hecho,
                     bool hayModificacion, const QDate& hoy) {
    SellarModelo(kFicheroTablaModelo115, clave, salida, hecho, hayModificacion, hoy);
}

// --- Agency file -----------------------------------------------------------------

QString NombreFicheroModelo115(const TClaveModelo115& clave, bool mensual) {
    // For company 3 and exercise 2016 an ordinary return starts "3_115_2016_" and a complementary
    // one "3_C115_2016_"; the period text and ".115" follow.
    return QString::number(clave.Empresa) + "_" + Complementaria(clave.TipoDeclaracion) + "115_" +
           QString::number(clave.Ejercicio) + "_" + TextoPeriodo(clave.Periodo, mensual) + ".115";
}

// The parts come in another order than in the return's file name and the period is a plain number:
// company 3, period 2 of 2016, complementary, gives "3_2_2016_C115.TXT".
QString NombreFicheroNRC115(const TClaveModelo115& clave) {
    return QString::number(clave.Empresa) + "_" + QString::number(clave.Periodo) + "_" +
           QString::number(clave.Ejercicio) + "_" + Complementaria(clave.TipoDeclaracion) +
           "115.TXT";
}

// Fills the record for both writers. `papelAntiguo` is true for a paper run before 2015, where the
// process type, folder and file name keep the values set by the initialisation.
RegistroModelo115 RegistroFicheroModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                           const QString& carpeta, bool papelAntiguo) {
    RegistroModelo115 r;
    InicializarRegistroModelo115(r);
    if (!papelAntiguo) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = carpeta;
        r.NombreFichero = NombreFicheroModelo115(d.Clave, e.DeclaracionMensual);
    }
    r.Ejercicio = d.Clave.Ejercicio;
    r.TipodePeriodo = e.DeclaracionMensual ? tpMensual : tpTrimestral;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    // From 2015 the company name alone identifies the declarant, besides the tax number. An
    // exercise such as 2014 takes surname and first name instead, with address, contact and issue
    // date.
    if (d.Clave.Ejercicio >= 2015) {
        r.RazonSocial = e.Nombre;
    } else {
        r.Letras = e.LetrasFiscales;
        r.Administracion = e.AdminHacienda;
        r.RazonSocial = e.ApellidosFisicas;
        r.Nombre = e.NombreFisicas;
        r.TipoVia = e.TipoVia;
        r.Domicilio = e.NombreVia;
        r.Numero = e.NumeroVia;
        r.Escalera = e.EscaleraVia;
        r.Piso = e.PisoVia;
        r.Puerta = e.PuertaVia;
        r.CodigoPostal = e.CodigoPostal;
        r.Poblacion = e.Poblacion;
        r.Provincia = e.Provincia;
        r.PersonaContacto = e.PersonaModelos;
        r.TelefonoContacto = e.TelefonoModelos;
        r.FechaEmision = d.FechaEmision;
    }
    // A return without an account, such as one paid in cash, leaves both account fields at their
    // initial values.
    if (!d.IBAN.isEmpty()) {
        r.CCC = IBANaCCC(d.IBAN, false);
        r.IBAN = CCCaIBAN(d.IBAN, false);
    }
    r.Perceptores = d.Valores.value("CAS1").toInt();
    r.Base = d.Casilla(2);
    r.Retencion = d.Casilla(3);
    r.ADeducir = d.Casilla(4);
    r.AIngresar = d.Casilla(5);
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Texto("JUS");
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
    return r;
}

bool HayFicheroNRC115(const TDatosModelo115& d) { return HayFicheroNRC(d.FormaPago, d.NRC, d.Importe("IMPING")); }

RegistroModeloNRC RegistroNRCModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                       const QString& carpeta) {
    RegistroModeloNRC r = RegistroNRCModelo(kNumeroModelo115, d, e.NIF, e.LetrasFiscales, e.AdminHacienda, carpeta,
                                            NombreFicheroNRC115(d.Clave));
    // The period type depends on the company and is not among the arguments of the shared builder,
    // so it is added to the finished record.
    r.TipodePeriodo = e.DeclaracionMensual ? tpMensual : tpTrimestral;
    return r;
}

// Hands out the shared handler itself and not a copy, so replacing it through this reference also
// replaces it for the other users of MostrarErroresModelo.
TMostrarErroresModelo& MostrarErroresModelo115() { return MostrarErroresModelo(); }

// Only describes the run: names, notices and the functions that write. Nothing is written until
// the caller invokes Escribir or EscribirNRC with a folder.
TFicheroModelo FicheroModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e, bool papel) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo115;
    f.Ejercicio = d.Clave.Ejercicio;
    f.TituloErrores = "Errores producidos en el Modelo 115";
    f.TablaErrores = QStringLiteral("Errores05");
    f.AvisoSinRuta = {QStringLiteral("Debe configurar la ruta en donde se grabará el fichero"),
                      QStringLiteral("Confirme si desea indicarla")};
    f.AvisoRutaNoExiste = {QStringLiteral("La ruta para grabar el fichero no existe"),
                           QStringLiteral("Confirme si desea indicarla")};
    f.PreguntaWeb = QStringLiteral("¿Desea acceder a la página Web de la Agencia Tributaria?");
    f.AceptadoConErroresGenerado = true;
    // Before 2015 the agency's module prints the paper run into its
    // working folder.
    const bool papelAntiguo = papel && d.Clave.Ejercicio < 2015;
    f.ImprimeModulo = papelAntiguo;
    // The old paper run yields a PDF in the working folder and gets no file name. Paper from 2015
    // on takes the other branch and is named like a file run.
    if (papelAntiguo)
        f.PDFModulo = platform::joinPath(CarpetaTrabajoAEAT(), "A.PDF");
    else
        f.Nombre = NombreFicheroModelo115(d.Clave, e.DeclaracionMensual);
    // The values are captured by copy, so the function stays valid after the caller's return and
    // company are gone.
    f.Escribir = [d, e, papelAntiguo](const QString& carpeta) {
        // The record is not const because the writer works on it, and the lines after the call
        // read its outcome from it.
        RegistroModelo115 r = RegistroFicheroModelo115(d, e, carpeta, papelAntiguo);
        if (d.Clave.Ejercicio < 2015)
            GenerarFicheroModelo115(r);
        else
            GenerarFicheroModelo115_2015(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    // A declined file takes the request of an earlier run with it.
    f.NombreNRC = NombreFicheroNRC115(d.Clave);
    // The request's name is set in all cases, but its writer only when there is a request to make.
    // Whoever runs this description must expect EscribirNRC to be empty.
    if (HayFicheroNRC115(d)) {
        f.NRC = d.NRC;
        f.EscribirNRC = [d, e](const QString& carpeta) {
            RegistroModeloNRC n = RegistroNRCModelo115(d, e, carpeta);
            return EscribirNRCModelo(n);
        };
    }
    return f;
}

TResultadoFichero115 GenerarFicheroModelo115Ventana(const TDatosModelo115& d,
                                                    const TEmpresaModelo115& e, bool papel) {
    return GenerarFicheroVentana(FicheroModelo115(d, e, papel), papel);
}

// --- Checks before an output -------------------------------------------------------

QString ComprobarSalidaModelo115(const TClaveModelo115& clave, const TDatosModelo115& d,
                                 bool mensual, TSalidaModelo salida) {
    const TParametrosActual& p = ParametrosActual();
    // Monthly and quarterly declarants have separate years in the settings, and `mensual` picks
    // the one to check against. An output other than paper is checked as a file.
    return ComprobarSalidaModelo(clave, d.FormaPago,
                                 salida == TSalidaModelo::Papel ? TPanelSalida::Papel : TPanelSalida::Fichero,
                                 mensual ? p.AnoMensuales : p.AnoTrimestrales);
}

QString AvisoNRCModelo115(const TDatosModelo115& d) { return AvisoNRCModelo(d.FormaPago, d.NRC); }

bool QuitarNRCSobrante(TDatosModelo115& d) { return QuitarNRCSobrante(d.FormaPago, d.NRC); }

// --- Bank account ----------------------------------------------------------------

void CargarCuentasBancarias115(TClientDataSet& lista, const TEmpresaModelo115& e,
                               const std::function<QString(int)>& nombreBanco) {
    CargarCuentasBancarias(lista, e.IBANHacienda, nombreBanco);
}

// --- Summary of the year's declarations ------------------------------------------------


QString PeriodoResumenModelo115(int periodo, bool mensual) {
    return mensual ? NombreMes(periodo, false) : NombreTrimestre(periodo, true);
}

QList<TFilaResumen115> FilasResumenModelo115(const TEmpresaModelo115& e, int ejercicio) {
    // Only exercise and company are set, because the summary covers the whole year. Period and
    // type keep their initial values.
    TClaveModelo clave;
    clave.Ejercicio = ejercicio;
    clave.Empresa = e.Codigo;
    // The period's last declarations with the complementaries they replaced.
    QList<TFilaResumen115> filas;
    // The boxes named in the last argument come back in Otros under the same names. One read below
    // but not requested here would silently come out as 0.
    for (const TFilaResumen& f :
         FilasResumenConAnteriores(*ComplementariasDeFichero(kFicheroTablaModelo115), clave, e.Nombre,
                                   QStringLiteral("IMPING"),
                                   [&e](int periodo) { return PeriodoResumenModelo115(periodo, e.DeclaracionMensual); },
                                   {"CAS1", "CAS2", "CAS3"})) {
        TFilaResumen115 r;
        r.LIN = f.LIN;
        r.EMP = f.EMP;
        r.TIPDEC = f.TIPDEC;
        r.NOMEMP = f.NOMEMP;
        r.PER = f.PER;
        r.NOMTIP = NombreTipoDeclaracion115(f.TIPDEC);
        r.NUMPER = f.Otros.value("CAS1").toInt();
        r.BASE = f.Otros.value("CAS2").toDouble();
        r.RETEN = f.Otros.value("CAS3").toDouble();
        r.IMPING = f.IMPING;
        r.FECLIS = f.FECLIS;
        r.FECFIC = f.FECFIC;
        filas << r;
    }
    return filas;
}

QString TituloResumenModelo115(int ejercicio) {
    return "Resumen declaraciones modelo 115 ejercicio " + QString::number(ejercicio);
}

// Month 3 of 2016 gives "Modelo 115. Mes 3. Ejercicio 2016". A complementary return adds the name
// of its type in brackets.
QString AsuntoBorradorModelo115(const TClaveModelo115& clave, bool mensual) {
    QString a = "Modelo 115. ";
    a += mensual ? "Mes " + QString::number(clave.Periodo) + ". "
                 : NombreTrimestre(clave.Periodo, true) + ". ";
    a += "Ejercicio " + QString::number(clave.Ejercicio);
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        a += " (" + NombreTipoDeclaracion115(clave.TipoDeclaracion) + ")";
    return a;
}

// --- After the record is written -------------------------------------------------

TResultadoFichero115 OtrosProcesosModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                            TSalidaModelo salida, bool hayModificacion,
                                            const QDate& hoy) {
    TResultadoFichero115 r;
    // The file goes first because the stamp needs to know whether it was generated. Without an
    // output the result keeps its initial state, and SellarModelo115 is still called so that a
    // modification reaches it.
    if (salida != TSalidaModelo::Ninguna)
        r = GenerarFicheroModelo115Ventana(d, e, salida == TSalidaModelo::Papel);
    SellarModelo115(d.Clave, salida, r.Generado, hayModificacion, hoy);
    return r;
}

// --- Save, delete and draft ---------------------------------------------------------

void GrabarModelo115(const TDatosModelo115& d, const std::function<void()>& enLaTransaccion) {
    // The box table has no entry for the stamps, so they are written separately in the function
    // handed to GrabarModelo. The caller's own step runs last, after the row has its stamps, and
    // may be empty.
    GrabarModelo(kFicheroTablaModelo115, CasillasModelo115(), d, [&] {
        AccesoDatos().ModificarRegistroValores(kFicheroTablaModelo115, d.Clave.Valores(), {"FECLIS", "FECFIC"},
                                               {d.FECLIS, d.FECFIC});
        if (enLaTransaccion)
            enLaTransaccion();
    });
}

void BorrarModelo115(const TClaveModelo115& k, const std::function<void()>& enLaTransaccion) {
    BorrarModelo(kFicheroTablaModelo115, k, enLaTransaccion);
}

// Copies the return as it stands, without recalculating. The output mode is not chosen here;
// AplicarSalidaBorrador115 adds it afterwards.
RegistroBorrador115 RegistroBorradorModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e) {
    RegistroBorrador115 r;
    InicializarRegistroBorrador115(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Mensual = e.DeclaracionMensual;
    r.Fecha = d.FechaEmision;
    r.CodAdmin = e.AdminHacienda;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Via = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    // The company's telephone; its contact's when it has none.
    r.Telefono = e.Telefono.isEmpty() ? e.TelefonoModelos : e.Telefono;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    r.Postal = e.CodigoPostal;
    r.Perceptores = d.Valores.value("CAS1").toInt();
    r.Base = d.Casilla(2);
    r.Retenciones = d.Casilla(3);
    r.ADeducir = d.Casilla(4);
    r.AIngresar = d.Casilla(5);
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    // The earlier declaration's receipt belongs only to a complementary return, so a text left in
    // JUS by an ordinary one is not printed.
    if (r.Complementaria)
        r.Justificante = d.Texto("JUS");
    // Cash, or the account charged by the debit (its CCC with dots).
    r.Efectivo = d.FormaPago == kPagoEfectivo;
    // Cash leaves the account empty. A direct debit still shows its account, but AdeudoenCuenta is
    // true only for kPagoAdeudo.
    if (!r.Efectivo) {
        r.AdeudoenCuenta = d.FormaPago == kPagoAdeudo;
        if (!d.IBAN.trimmed().isEmpty())
            r.CCC = IBANaCCC(d.IBAN, true);
    }
    r.Asunto = AsuntoBorradorModelo115(d.Clave, e.DeclaracionMensual);
    return r;
}

void AplicarSalidaBorrador115(RegistroBorrador115& r, const TSalidaBorrador115& s) {
    // Only the fields belonging to the chosen format are touched. PDF and mail replace the subject
    // composed by RegistroBorradorModelo115, even with an empty one, while screen, printer and
    // saved PDF keep it.
    switch (s.Formato) {
    case kFormatoPantalla:
        r.ModoImpresion = miPantalla;
        break;
    case kFormatoImpresora:
        r.ModoImpresion = miImpresora;
        r.Copias = 1;
        break;
    case kFormatoPDF:
        r.ModoImpresion = miPDF;
        r.eMail = s.Mail;
        r.Asunto = s.Asunto;
        break;
    case kFormatoMail:
        r.ModoImpresion = miMail;
        r.eMail = s.Mail;
        r.Asunto = s.Asunto;
        r.Mensaje = s.Mensaje;
        break;
    case kFormatoGrabarPDF:
        r.ModoImpresion = miGrabarPDF;
        r.RutaGrabacion = s.RutaGrabacion;
        r.FicheroGrabacion = s.FicheroGrabacion;
        break;
    // An unknown format leaves the output mode the record already had.
    default:
        break;
    }
}

bool ImprimirBorradorGuardado115(const TClaveModelo115& clave, const TEmpresaModelo115& e,
                                 const TSalidaBorrador115& s) {
    TDatosModelo115 d;
    // The return is read again by its key, so what is printed is what was saved. Without a stored
    // row nothing is printed and the result is false.
    if (!LeerModelo115(clave, d))
        return false;
    RegistroBorrador115 r = RegistroBorradorModelo115(d, e);
    // Has to follow the building of the record, which would otherwise overwrite the subject chosen
    // for the output.
    AplicarSalidaBorrador115(r, s);
    return ImprimirBorradorModelo115(r);
}
