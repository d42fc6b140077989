#include "returns/withholding/NucleoModelo115.h"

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
#include "returns/comun/Acarreos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int Fecha(const QDate& d) { return FechaEntera(d); }

QString Importe(double v) { return platform::formatEs(v, 2, false); }

double RealLeido(const QString& campo) {
    const QVariant v = LeerCampo(kFicheroTablaModelo115, campo);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}
int EnteroLeido(const QString& campo) {
    const QVariant v = LeerCampo(kFicheroTablaModelo115, campo);
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}
QString TextoLeido(const QString& campo) {
    const QVariant v = LeerCampo(kFicheroTablaModelo115, campo);
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}

TiposdeIngreso TipoIngreso(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

// A typed text as one item of a value text: the separator and control
// characters never reach the row (they would shift the fields after it).
QString Item(const QString& texto) {
    QString t;
    for (const QChar c : texto)
        if (c != platform::kSeparador && !c.isNull() && c.category() != QChar::Other_Control)
            t += c;
    return t.trimmed();
}

QString Complementaria(int tipo) { return tipo == kDeclaracionComplementaria ? "C" : QString(); }

} // namespace


QString TClaveModelo115::Texto() const {
    return QStringList{QString::number(Ejercicio), QString::number(Empresa),
                       QString::number(Periodo), QString::number(TipoDeclaracion)}
        .join(platform::kSeparador);
}

// --- Defaults --------------------------------------------------------------------


int PeriodoPropuesto(const QDate& hoy, bool mensual) {
    if (mensual)
        return hoy.month() == 1 ? 12 : hoy.month() - 1;
    return TrimestrePropuesto(hoy);
}

TClaveModelo115 ClaveInicial(int empresaActiva, bool mensual, const QDate& hoy) {
    TClaveModelo115 c;
    c.Ejercicio = EjercicioPropuesto(hoy);
    c.Empresa = empresaActiva;
    c.Periodo = empresaActiva != 0 ? PeriodoPropuesto(hoy, mensual) : 0;
    c.TipoDeclaracion = kDeclaracionOrdinaria;
    return c;
}


bool HayPeriodoSiguiente(int periodo, bool mensual) { return periodo < (mensual ? 12 : 4); }

void CambiarPeriodo(TClaveModelo115& clave, int periodo) {
    clave.Periodo = periodo;
    clave.TipoDeclaracion = kDeclaracionOrdinaria;
}

bool MoverPeriodo(TClaveModelo115& clave, int paso, bool mensual) {
    if (paso < 0 ? !HayPeriodoAnterior(clave.Periodo) : !HayPeriodoSiguiente(clave.Periodo, mensual))
        return false;
    CambiarPeriodo(clave, clave.Periodo + (paso < 0 ? -1 : 1));
    return true;
}


// --- Boxes -----------------------------------------------------------------------

void CalcularTotal(TDatosModelo115& d) {
    d.Casilla5 = RedondearMoneda(d.Casilla3 - d.Casilla4);
    if (d.Casilla5 < 0)
        d.Casilla5 = 0;
    d.CasillaI = d.Casilla5;
}

void Casilla5Exit(TDatosModelo115& d) { d.CasillaI = d.Casilla5; }

TDatosModelo115 NuevoModelo115(const TClaveModelo115& clave, const TEmpresaModelo115& empresa,
                               const QDate& hoy) {
    TDatosModelo115 d;
    d.Clave = clave;
    d.FormaPago = empresa.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : empresa.ModalidadPagoAEAT;
    // The list's account 1, the company's agency account, for a payment by bank.
    if (d.FormaPago == kPagoAdeudo || d.FormaPago == kPagoDomiciliacion)
        d.IBAN = CuentaBancariaModelo115(empresa.IBANHacienda, [](int) { return QString(); }).IBAN;
    const Resultado_Modelo115 r =
        CargarResultadoModelo115(clave.Empresa, clave.Ejercicio, clave.Periodo,
                                 clave.TipoDeclaracion, empresa.DeclaracionMensual);
    d.Casilla1 = int(r.Casilla[1]);
    d.Casilla2 = r.Casilla[2];
    d.Casilla3 = r.Casilla[3];
    d.Casilla4 = r.Casilla[4];
    d.Casilla5 = r.Casilla[5];
    d.CasillaI = r.CIngreso;
    d.FechaEmision = Fecha(hoy);
    return d;
}

// --- Stored row ------------------------------------------------------------------

QString CamposModelo115() {
    return "CAS1,CAS2,CAS3,CAS4,CAS5,IMPING,MODPAG,NRC,FECEMI,JUS,IBAN,FECLIS,FECFIC";
}

QString ValoresModelo115(const TDatosModelo115& d) {
    return QStringList{QString::number(d.Casilla1), Importe(d.Casilla2), Importe(d.Casilla3),
                       Importe(d.Casilla4), Importe(d.Casilla5), Importe(d.CasillaI),
                       QString::number(d.FormaPago), Item(d.NRC).toUpper(),
                       QString::number(d.FechaEmision), Item(d.Justificante), Item(d.IBAN),
                       QString::number(d.FECLIS),
                       QString::number(d.FECFIC)}
        .join(platform::kSeparador);
}

bool LeerModelo115(const TClaveModelo115& claveLeida, TDatosModelo115& d) {
    const TClaveModelo115 clave = claveLeida; // may be d's own key
    if (!BuscarClave4(kFicheroTablaModelo115, clave.Ejercicio, clave.Empresa, clave.Periodo,
                      clave.TipoDeclaracion))
        return false;
    d = TDatosModelo115{};
    d.Clave = clave;
    d.Casilla1 = EnteroLeido("CAS1");
    d.Casilla2 = RealLeido("CAS2");
    d.Casilla3 = RealLeido("CAS3");
    d.Casilla4 = RealLeido("CAS4");
    d.Casilla5 = RealLeido("CAS5");
    d.CasillaI = RealLeido("IMPING");
    d.FormaPago = EnteroLeido("MODPAG");
    d.NRC = TextoLeido("NRC");
    d.FechaEmision = EnteroLeido("FECEMI");
    d.Justificante = TextoLeido("JUS");
    d.IBAN = TextoLeido("IBAN");
    d.FECLIS = EnteroLeido("FECLIS");
    d.FECFIC = EnteroLeido("FECFIC");
    return true;
}

void SellarModelo115(const TClaveModelo115& clave, TSalidaModelo salida, bool hecho,
                     bool hayModificacion, const QDate& hoy) {
    const QString sello = QString::number(hecho ? Fecha(hoy) : 0);
    switch (salida) {
    case TSalidaModelo::Papel:
        ModificarRegistro(kFicheroTablaModelo115, clave.Texto(), "FECLIS", sello);
        break;
    case TSalidaModelo::Fichero:
        ModificarRegistro(kFicheroTablaModelo115, clave.Texto(), "FECFIC", sello);
        break;
    case TSalidaModelo::Ninguna:
        if (hayModificacion)
            ModificarRegistro(kFicheroTablaModelo115, clave.Texto(), "FECLIS,FECFIC",
                              QString("0") + platform::kSeparador + "0");
        break;
    }
}

// --- Agency file -----------------------------------------------------------------

QString NombreFicheroModelo115(const TClaveModelo115& clave, bool mensual) {
    return QString::number(clave.Empresa) + "_" + Complementaria(clave.TipoDeclaracion) + "115_" +
           QString::number(clave.Ejercicio) + "_" + TextoPeriodo(clave.Periodo, mensual) + ".115";
}

QString NombreFicheroNRC115(const TClaveModelo115& clave) {
    return QString::number(clave.Empresa) + "_" + QString::number(clave.Periodo) + "_" +
           QString::number(clave.Ejercicio) + "_" + Complementaria(clave.TipoDeclaracion) +
           "115.TXT";
}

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
    if (!d.IBAN.isEmpty()) {
        r.CCC = IBANaCCC(d.IBAN, false);
        r.IBAN = CCCaIBAN(d.IBAN, false);
    }
    r.Perceptores = d.Casilla1;
    r.Base = d.Casilla2;
    r.Retencion = d.Casilla3;
    r.ADeducir = d.Casilla4;
    r.AIngresar = d.Casilla5;
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Justificante;
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    return r;
}

bool HayFicheroNRC115(const TDatosModelo115& d) {
    return d.FormaPago == kPagoAdeudo && !d.NRC.trimmed().isEmpty() && d.CasillaI > 0;
}

RegistroModeloNRC RegistroNRCModelo115(const TDatosModelo115& d, const TEmpresaModelo115& e,
                                       const QString& carpeta) {
    RegistroModeloNRC r;
    InicializarRegistroModeloNRC(r);
    r.RutaFichero = carpeta;
    r.NombreFichero = NombreFicheroNRC115(d.Clave);
    r.Modelo = kNumeroModelo115;
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.TipodePeriodo = e.DeclaracionMensual ? tpMensual : tpTrimestral;
    r.NIF = e.NIF;
    r.Letras = e.LetrasFiscales;
    r.Administracion = e.AdminHacienda;
    r.Importe = d.CasillaI;
    r.Fecha = d.FechaEmision;
    r.NRC = d.NRC.trimmed().toUpper();
    return r;
}

TMostrarErroresModelo& MostrarErroresModelo115() {
    return MostrarErroresModelo();
}

TResultadoFichero115 GenerarFicheroModelo115Ventana(const TDatosModelo115& d,
                                                    const TEmpresaModelo115& e, bool papel) {
    TResultadoFichero115 res;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    const QString carpetaReal = platform::mapWindowsPath(carpeta);
    if (carpeta.trimmed().isEmpty() || !QFileInfo(carpetaReal).isDir()) {
        const QString l1 = carpeta.trimmed().isEmpty()
                               ? QStringLiteral("Debe configurar la ruta en donde se grabará el fichero")
                               : QStringLiteral("La ruta para grabar el fichero no existe");
        res.EntrarEnConfiguracion = dlg.confirmar(l1, "Confirme si desea indicarla", true);
        return res;
    }
    const bool papelAntiguo = papel && d.Clave.Ejercicio < 2015;

    dlg.abrirMensajeProceso("Generando modelo 115", false);
    RegistroModelo115 r = RegistroFicheroModelo115(d, e, carpeta, papelAntiguo);
    dlg.cerrarMensajeProceso();
    if (d.Clave.Ejercicio < 2015)
        GenerarFicheroModelo115(r);
    else
        GenerarFicheroModelo115_2015(r);
    const QString fichero =
        r.NombreFichero.isEmpty() ? QString() : platform::joinPath(carpetaReal, r.NombreFichero);

    bool seguir = r.Listado;
    if (!r.Listado) {
        if (dlg.confirmar("Se han detectado errores en la generación del fichero",
                          "Confirme si desea visualizar una relación de los mismos", true))
            MostrarErroresModelo115()(ListaErrores(r), "Errores producidos en el Modelo 115");
        // Only a file that was written can be kept despite its errors: a
        // run that wrote none (a field that does not fit, a missing tax id)
        // has made nothing to present.
        seguir = !papelAntiguo && !fichero.isEmpty() && QFileInfo(fichero).isFile() &&
                 dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores",
                               QString(), false);
    }
    if (!seguir) {
        // A declined file never stays beside the good ones, nor does a
        // payment request of the same return from an earlier run: the
        // return is left with no agency file made.
        if (!fichero.isEmpty()) {
            QFile::remove(fichero);
            QFile::remove(platform::joinPath(carpetaReal, NombreFicheroNRC115(d.Clave)));
        }
        return res;
    }
    res.Generado = true;
    if (papelAntiguo) {
        // The agency's module printed it into its working folder.
        res.FicheroPDF = platform::joinPath(CarpetaTrabajoAEAT(), "A.PDF");
        return res;
    }

    res.Fichero = fichero;
    QString nombres = platform::joinPath(carpeta, r.NombreFichero);
    if (HayFicheroNRC115(d)) {
        RegistroModeloNRC n = RegistroNRCModelo115(d, e, carpeta);
        if (GenerarFicheroModeloNRC(n)) {
            res.FicheroNRC = platform::joinPath(carpetaReal, n.NombreFichero);
            nombres += " y " + n.NombreFichero;
        } else if (!n.Error.isEmpty()) {
            dlg.aviso("No se ha generado la solicitud de N.R.C.", n.Error);
        }
    }
    if (papel)
        dlg.aviso("La predeclaración para su presentación en papel se genera",
                  "desde la página web de la Agencia Tributaria");
    if (dlg.confirmar("Ficheros generados: " + nombres,
                      "¿Desea acceder a la página Web de la Agencia Tributaria?", true))
        res.DireccionWeb = DireccionWebAgencia(d.Clave.Ejercicio, kNumeroModelo115, fichero, papel);
    return res;
}

// --- Checks before an output -------------------------------------------------------

QString ComprobarSalidaModelo115(const TClaveModelo115& clave, const TDatosModelo115& d,
                                 bool mensual, TSalidaModelo salida) {
    const TParametrosActual& p = ParametrosActual();
    if (clave.Ejercicio > (mensual ? p.AnoMensuales : p.AnoTrimestrales))
        return QStringLiteral("El programa no permite generar modelos de ese ejercicio");
    if (!clave.Completa())
        return salida == TSalidaModelo::Papel ? QStringLiteral("Faltan datos para generar modelo")
                                              : QStringLiteral("Faltan datos para generar fichero");
    if (salida == TSalidaModelo::Papel && d.FormaPago == kPagoDomiciliacion)
        return QStringLiteral("El documento en papel no permite domiciliación");
    return {};
}

QString AvisoNRCModelo115(const TDatosModelo115& d) {
    if (d.FormaPago == kPagoAdeudo && d.NRC.trimmed().isEmpty())
        return QStringLiteral("Recuerde que necesita un código N.R.C. para realizar el envío del "
                              "fichero");
    return {};
}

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
    QList<TFilaResumen115> filas;
    auto q = AbrirConsulta(kFicheroTablaModelo115, "ANO,PER,TIPDEC",
                           "PER,TIPDEC,CAS1,CAS2,CAS3,IMPING,FECLIS,FECFIC", 0,
                           {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", e.Codigo)});
    while (q->next()) {
        TFilaResumen115 f;
        f.LIN = int(filas.size()) + 1;
        f.EMP = QString::number(e.Codigo);
        f.TIPDEC = q->value("TIPDEC").toInt();
        f.NOMEMP = e.Nombre;
        f.PER = PeriodoResumenModelo115(q->value("PER").toInt(), e.DeclaracionMensual);
        f.NOMTIP = NombreTipoDeclaracion115(f.TIPDEC);
        f.NUMPER = q->value("CAS1").toInt();
        f.BASE = q->value("CAS2").toDouble();
        f.RETEN = q->value("CAS3").toDouble();
        f.IMPING = q->value("IMPING").toDouble();
        f.FECLIS = q->value("FECLIS").toInt();
        f.FECFIC = q->value("FECFIC").toInt();
        filas << f;
    }
    return filas;
}

QString TituloResumenModelo115(int ejercicio) {
    return "Resumen declaraciones modelo 115 ejercicio " + QString::number(ejercicio);
}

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
    if (salida != TSalidaModelo::Ninguna)
        r = GenerarFicheroModelo115Ventana(d, e, salida == TSalidaModelo::Papel);
    SellarModelo115(d.Clave, salida, r.Generado, hayModificacion, hoy);
    return r;
}

// --- Company, save, delete and draft ---------------------------------------------

namespace {
QString TextoEmpresa(const char* campo) {
    const QVariant v = LeerCampo(kFicheroEmpresas, QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() ? v.toString().trimmed() : QString();
}
int EnteroEmpresa(const char* campo) {
    const QVariant v = LeerCampo(kFicheroEmpresas, QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}
} // namespace

TEmpresaModelo115 LeerEmpresaModelo115(int codigo) {
    TEmpresaModelo115 e;
    if (codigo == 0 || !BuscarClave1(kFicheroEmpresas, codigo))
        return e;
    e.Codigo = codigo;
    e.NIF = TextoEmpresa("NIF");
    e.Nombre = TextoEmpresa("COMPLE");
    // A flag field holds "*" when set.
    const QString mensual = TextoEmpresa("MODMEN");
    e.DeclaracionMensual = mensual == "*" || mensual == "1";
    e.ModalidadPagoAEAT = EnteroEmpresa("MODPAG");
    e.EMail = TextoEmpresa("EMAIL");
    e.EsSociedad = EnteroEmpresa("TIPEMP") == 2;
    e.IBANHacienda = TextoEmpresa("CCC");
    e.LetrasFiscales = TextoEmpresa("LET");
    e.AdminHacienda = EnteroEmpresa("CODADM");
    e.ApellidosFisicas = TextoEmpresa("NOM");
    e.NombreFisicas = TextoEmpresa("PERFIS");
    e.TipoVia = TextoEmpresa("VIA");
    e.NombreVia = TextoEmpresa("DIR");
    e.NumeroVia = TextoEmpresa("NUM");
    e.EscaleraVia = TextoEmpresa("ESC");
    e.PisoVia = TextoEmpresa("PIS");
    e.PuertaVia = TextoEmpresa("PUE");
    e.CodigoPostal = EnteroEmpresa("POS");
    e.Poblacion = TextoEmpresa("POB");
    e.Provincia = TextoEmpresa("PRO");
    e.Telefono = TextoEmpresa("TEL");
    // The contact of the returns is the representative, reached at the
    // company's telephone (as the companies layer loads it).
    e.PersonaModelos = TextoEmpresa("NOMREP");
    e.TelefonoModelos = e.Telefono;
    return e;
}

void GrabarModelo115(const TDatosModelo115& d, const std::function<void()>& enLaTransaccion) {
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(kFicheroTablaModelo115, &conexion, &tipo))
        RechazarDatos(QStringLiteral("El fichero del modelo 115 no está disponible"));
    TTransaccion t(conexion);
    const TClaveModelo115& k = d.Clave;
    if (!BuscarClave4(kFicheroTablaModelo115, k.Ejercicio, k.Empresa, k.Periodo, k.TipoDeclaracion) &&
        !AltaRegistro(kFicheroTablaModelo115, k.Texto()))
        RechazarDatos(QStringLiteral("No se ha podido dar de alta el modelo 115"));
    if (!ModificarRegistro(kFicheroTablaModelo115, k.Texto(), CamposModelo115(), ValoresModelo115(d)))
        RechazarDatos(QStringLiteral("No se ha podido grabar el modelo 115"));
    if (enLaTransaccion)
        enLaTransaccion();
    t.Confirmar();
}

void BorrarModelo115(const TClaveModelo115& k, const std::function<void()>& enLaTransaccion) {
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(kFicheroTablaModelo115, &conexion, &tipo))
        RechazarDatos(QStringLiteral("El fichero del modelo 115 no está disponible"));
    TTransaccion t(conexion);
    BorrarRegistro4(kFicheroTablaModelo115, k.Ejercicio, k.Empresa, k.Periodo, k.TipoDeclaracion);
    if (enLaTransaccion)
        enLaTransaccion();
    t.Confirmar();
}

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
    r.Perceptores = d.Casilla1;
    r.Base = d.Casilla2;
    r.Retenciones = d.Casilla3;
    r.ADeducir = d.Casilla4;
    r.AIngresar = d.Casilla5;
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    if (r.Complementaria)
        r.Justificante = d.Justificante;
    // Cash, or the account charged by the debit (its CCC with dots).
    r.Efectivo = d.FormaPago == kPagoEfectivo;
    if (!r.Efectivo) {
        r.AdeudoenCuenta = d.FormaPago == kPagoAdeudo;
        if (!d.IBAN.trimmed().isEmpty())
            r.CCC = IBANaCCC(d.IBAN, true);
    }
    r.Asunto = AsuntoBorradorModelo115(d.Clave, e.DeclaracionMensual);
    return r;
}

void AplicarSalidaBorrador115(RegistroBorrador115& r, const TSalidaBorrador115& s) {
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
    default:
        break;
    }
}

bool ImprimirBorradorGuardado115(const TClaveModelo115& clave, const TEmpresaModelo115& e,
                                 const TSalidaBorrador115& s) {
    TDatosModelo115 d;
    if (!LeerModelo115(clave, d))
        return false;
    RegistroBorrador115 r = RegistroBorradorModelo115(d, e);
    AplicarSalidaBorrador115(r, s);
    return ImprimirBorradorModelo115(r);
}
