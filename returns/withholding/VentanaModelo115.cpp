/*
 * Runs the window of return 115 over the shared frame, which calls the overrides for a new return,
 * a changed box, the labels and the file. Saving, deleting and recalculating go through the hooks
 * of the frame's bar, Barra1. The draft takes its keys from claveBorrador_, which ImprimirModelo
 * sets before ImprimirBorrador reads it. The two listings check their keys, build a table, prepare
 * a TInforme on it and list it, turning a read error into a notice and a false result.
 */
#include "returns/withholding/VentanaModelo115.h"

#include "app/Aplicacion.h"
#include "bar/BarraQt.h"
#include "common/BusquedasReferencia.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "reports/Informe.h"
#include "returns/withholding/FuncionCon.h"
#include "returns/withholding/ListadosModelo115.h"

namespace {

// The five boxes the constructor fetches by number come from this table, and CampoDeducido is the
// box that CamposComplementaria names together with the receipt number.
TDefinicionModelo Definicion115() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo115;
    d.Fichero = kFicheroTablaModelo115;
    d.Opcion = 5;
    d.ProyectoMaqueta = "MODELO115_2";
    d.InformeMaqueta = "Modelo115";
    d.Casillas = &CasillasModelo115();
    // Every declaration of a period is kept; a new complementary deducts
    // what the earlier ones paid.
    d.Complementarias = ComplementariasDeFichero(kFicheroTablaModelo115);
    d.CampoDeducido = QStringLiteral("CAS4");
    d.PeriodosMensuales = true;
    d.TituloPanelPapel = QString::fromUtf8("Impresión");
    d.PasoParametros = 8;
    // The writer lists a missing NIF among the file's errors.
    d.EmpresaSinNIF = true;
    d.AvisoGrabado = QString::fromUtf8(kModeloGrabado);
    return d;
}

} // namespace

TFModelo115::TFModelo115(QWidget* parent, TReloj reloj) : TVentanaModelo(Definicion115(), parent, std::move(reloj)) {
    Casilla1 = Casilla(1);
    Casilla2 = Casilla(2);
    Casilla3 = Casilla(3);
    Casilla4 = Casilla(4);
    Casilla5 = Casilla(5);
    Justificante = CampoModelo("JUS");
    Justificante->setObjectName("Justificante");
}

TDatosModelo TFModelo115::NuevoModelo(const TClaveModelo& clave) {
    return NuevoModelo115(clave, empresa_, reloj_());
}

QString TFModelo115::CalcularCasilla(int numero, TDatosModelo& d) {
    return CasillaModelo115Cambiada(d, numero);
}

void TFModelo115::RotularModelo() {
    // The declarant as the draft prints it.
    const RegistroBorrador115 r = RegistroBorradorModelo115(datos_, empresa_);
    // Codes are padded to five digits, so postal code 8001 reads 08001, while a code of 0 gives an
    // empty text instead of 00000. A payment in cash blanks the account, and without an office
    // code the three office labels stay empty.
    const QList<QPair<const char*, QString>> rotulos{
        {"EtiVia", r.Via},
        {"EtiDomicilio", r.Domicilio},
        {"EtiNumero", r.Numero},
        {"EtiEscalera", r.Escalera},
        {"EtiPiso", r.Piso},
        {"EtiPuerta", r.Puerta},
        {"EtiTelefono", r.Telefono},
        {"EtiPostal", r.Postal ? QString("%1").arg(r.Postal, 5, 10, QChar('0')) : QString()},
        {"EtiMunicipio", r.Poblacion},
        {"EtiProvincia", r.Provincia},
        {"EtiEfectivo", datos_.FormaPago == kPagoEfectivo ? "X" : QString()},
        {"EtiAdeudo", datos_.FormaPago == kPagoAdeudo ? "X" : QString()},
        {"EtiCCC", datos_.FormaPago == kPagoEfectivo ? QString() : r.CCC},
        {"EtiDelegacion", r.CodAdmin ? NombreDelegacion(r.CodAdmin) : QString()},
        {"EtiAdministracion", r.CodAdmin ? NombreAdministracion(r.CodAdmin) : QString()},
        {"EtiCodigo", r.CodAdmin ? QString("%1").arg(r.CodAdmin, 5, 10, QChar('0')) : QString()},
    };
    // Empty texts are sent too, not skipped, so each label follows the return now shown and not
    // the one before it.
    for (const auto& [componente, texto] : rotulos)
        Pagina->Rotular(QString::fromLatin1(componente), texto);
}

TFicheroModelo TFModelo115::FicheroModelo(const TDatosModelo& d) {
    return FicheroModelo115(d, empresa_, SalidaEnCurso() == TSalidaModelo::Papel);
}

bool TFModelo115::ImprimirModelo(const TClaveModelo& clave) {
    // ImprimirBorrador takes no keys, so they are kept here first. They stay kept when the dialog
    // is cancelled.
    claveBorrador_ = clave;
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = empresa_.EMail;
    f.Asunto = AsuntoBorradorModelo115(clave, empresa_.DeclaracionMensual);
    f.AlMostrar = AlMostrarDocumentos;
    f.Execute(this);
    // Leaving the dialog without an output counts as not printed, and the stored return is not
    // touched.
    if (f.TipoSalida == kDocNinguno)
        return false;
    TSalidaBorrador115 s;
    s.Formato = f.TipoSalida;
    s.Mail = f.Mail.trimmed();
    s.Asunto = f.Asunto;
    s.Mensaje = f.Mensaje;
    return ImprimirBorrador(s);
}

// Prints under the keys last kept by ImprimirModelo. A read error is shown to the user and then
// ends in the same false as a draft that was not printed.
bool TFModelo115::ImprimirBorrador(const TSalidaBorrador115& salida) {
    try {
        if (ImprimirBorradorGuardado115(claveBorrador_, empresa_, salida))
            return true;
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
    }
    return false;
}

bool TFModelo115::Grabar(TSalidaModelo salida) {
    // With an output the frame's own road saves and produces it. A plain save calls the bar's hook
    // directly, and an unset hook counts as nothing saved.
    if (salida != TSalidaModelo::Ninguna)
        return GrabarConSalida(salida);
    TLogicaBarra& b = Barra1->Logica();
    return b.Grabacion ? b.Grabacion() : false;
}

bool TFModelo115::Borrar(bool confirmar) {
    TLogicaBarra& b = Barra1->Logica();
    // While the bar is inserting, the return is not stored yet, so there is nothing to delete.
    if (b.Insertar)
        return false;
    return b.BorradoMaestro ? b.BorradoMaestro(confirmar) : false;
}

// Deletes the stored return and reads the same keys again, so that the return is built anew. It
// does nothing for a return still being inserted, and a refused or failed delete leaves out the
// new read.
void TFModelo115::Recalcular() {
    TLogicaBarra& b = Barra1->Logica();
    if (b.Insertar)
        return;
    if (!platform::dialogos().confirmar("Confirme que desea recalcular el modelo",
                                        QString::fromUtf8("Se borrará el modelo grabado"), false))
        return;
    // The earlier value is put back instead of plain false, so a caller that had already silenced
    // the messages stays silenced. Borrar gets false because the user has just confirmed.
    const bool callado = noSacarMensaje_;
    noSacarMensaje_ = true;
    if (Borrar(false))
        b.LecturaMaestro();
    noSacarMensaje_ = callado;
}

void TFModelo115::Funcion(int funcion) {
    switch (funcion) {
    case kFuncionRecalcular:
        Recalcular();
        break;
    case kFuncionComprobacion:
        Comprobacion();
        break;
    case kBotonNuevo:
        Barra1->Logica().Inicializar();
        break;
    default:
        TVentanaModelo::Funcion(funcion);
        break;
    }
}

bool TFModelo115::Resumen(int tipo, const QString& rutaPdf) {
    const int ejercicio = Ejercicio->Logica().Ve();
    // The company tested is the one loaded in empresa_, not the number in the key field. A code of
    // 0 means none is loaded.
    if (empresa_.Codigo == 0 || ejercicio == 0) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    // Declared before the report that is prepared on it, so the table is destroyed after the
    // report.
    std::unique_ptr<platform::TClientDataSet> tabla;
    try {
        tabla = TablaResumenModelo115(empresa_, ejercicio);
    } catch (const TErrorDatos& e) {
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    TInforme informe;
    PrepararResumenModelo115(informe, *tabla, ejercicio);
    informe.RutaPDF = rutaPdf;
    informe.EMail = empresa_.EMail;
    informe.Asunto = AsuntoResumenModelo115(ejercicio);
    return informe.Listar(tipo, "EMP,TIPDEC,LIN");
}

bool TFModelo115::Comprobacion(int tipo, const QString& rutaPdf) {
    // The three keys are read from the fields as shown, and the listing needs them all. The
    // company data still comes from empresa_.
    const TClaveModelo k = Clave115(Ejercicio->Logica().Ve(), Empresa->Logica().Ve(), Periodo->Logica().Ve());
    if (!k.Completa()) {
        platform::dialogos().aviso("Faltan datos para generar listado", QString());
        return false;
    }
    const TAplicacion* a = ObtenerAplicacion();
    // Without a running application the product falls back to QBXIMP. The accounting product
    // passes its database name to the table, and the others pass the company number as text, so
    // company 12 gives "12".
    const QString producto = a ? a->FAplicacion : QString("QBXIMP");
    std::unique_ptr<platform::TClientDataSet> tabla;
    platform::dialogos().abrirMensajeProceso(QString::fromUtf8("Generando listado de comprobación"), false);
    try {
        const TRangoFechas rango = RangoPeriodoModelo115(k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
        tabla = TablaComprobacionModelo115(
            empresa_, producto == kProductoContable && a ? a->FBDatos : QString::number(empresa_.Codigo),
            FilasComprobacionModelo115(producto, empresa_.Codigo, rango));
    } catch (const TErrorDatos& e) {
        // The progress message is closed on this path as well, before the notice, so it cannot
        // stay on screen under it.
        platform::dialogos().cerrarMensajeProceso();
        platform::dialogos().aviso(kLecturaFallida, e.mensaje());
        return false;
    }
    platform::dialogos().cerrarMensajeProceso();
    TInforme informe;
    PrepararComprobacionModelo115(informe, *tabla, k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
    informe.RutaPDF = rutaPdf;
    informe.EMail = empresa_.EMail;
    informe.Asunto = AsuntoComprobacionModelo115(k.Ejercicio, k.Periodo, empresa_.DeclaracionMensual);
    return informe.Listar(tipo, "EMP,LIN");
}

QWidget* CrearFModelo115(QWidget* propietario) { return new TFModelo115(propietario); }
