#include "returns/comun/NucleoModelo.h"

#include "app/ParametrosActual.h"
#include "app/TablasMemoria.h"
#include "common/BusquedasReferencia.h"
#include "common/Correo.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "output/FicheroAEAT.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "platform/Rutas.h"
#include "reports/Informe.h"
#include "reports/ListadoErrores.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

TReloj RelojSistema() {
    return [] { return QDate::currentDate(); };
}


// --- Keys ------------------------------------------------------------------------

QVariantList TClaveModelo::Valores() const {
    if (EmpresaAlFinal) {
        QVariantList v{Ejercicio};
        if (ConPeriodo)
            v << Periodo;
        if (ConTipo)
            v << TipoDeclaracion;
        return v << Empresa;
    }
    QVariantList v{Ejercicio, Empresa};
    if (TieneSocio())
        v << Socio;
    if (ConPeriodo)
        v << Periodo;
    if (ConTipo)
        v << TipoDeclaracion;
    return v;
}

QString TClaveModelo::Texto() const {
    QStringList t;
    for (const QVariant& v : Valores())
        t << v.toString();
    return t.join(platform::kSeparador);
}

// --- Periods and years ---------------------------------------------------------

int EjercicioPropuesto(const QDate& hoy) { return hoy.month() == 1 ? hoy.year() - 1 : hoy.year(); }

int TrimestrePropuesto(const QDate& hoy) {
    const int mes = hoy.month();
    if (mes == 1 || mes >= 11)
        return 4;
    if (mes <= 4)
        return 1;
    if (mes <= 7)
        return 2;
    return 3;
}

int PeriodoPropuesto(const QDate& hoy, bool mensual) {
    if (mensual)
        return hoy.month() == 1 ? 12 : hoy.month() - 1;
    return TrimestrePropuesto(hoy);
}

int MesPropuesto(const QDate& hoy) { return hoy.month() == 1 ? 12 : hoy.month() - 1; }

QStringList ItemsPeriodoModelo(bool mensual) {
    QStringList items;
    for (int p = 1; p <= (mensual ? 12 : 4); ++p)
        items << (mensual ? TextoPeriodoModelo(p, true) + " - " + NombreMes(p, false)
                          : TextoPeriodoModelo(p, false) + " - Trimestre " + QString::number(p));
    return items;
}

QString TextoPeriodoModelo(int periodo, bool mensual) {
    if (periodo == 0)
        return {};
    return mensual ? QStringLiteral("%1").arg(periodo, 2, 10, QChar('0')) : QString::number(periodo) + "T";
}

bool HayPeriodoAnterior(int periodo) { return periodo > 1; }
bool HayPeriodoSiguiente(int periodo, int ultimo) { return periodo >= 1 && periodo < ultimo; }

QString NombreTrimestre(int t, bool mayuscula) {
    static const char* const nombres[] = {"primer trimestre", "segundo trimestre", "tercer trimestre",
                                          "cuarto trimestre"};
    if (t < 1 || t > 4)
        return {};
    QString n = QString::fromLatin1(nombres[t - 1]);
    if (mayuscula)
        n[0] = n[0].toUpper();
    return n;
}

int OpcionGemela(int ejercicio, int primerAno, int opcionGemela) {
    return ejercicio != 0 && ejercicio < primerAno ? opcionGemela : 0;
}

// --- Boxes ---------------------------------------------------------------------

const TCasillaModelo* BuscarCasilla(const TTablaCasillas& t, int numero) {
    for (const TCasillaModelo& c : t)
        if (c.Numero == numero && numero != 0)
            return &c;
    return nullptr;
}

const TCasillaModelo* BuscarCampo(const TTablaCasillas& t, const QString& campo) {
    for (const TCasillaModelo& c : t)
        if (c.Campo == campo)
            return &c;
    return nullptr;
}

QString ComprobarImportes(const TTablaCasillas& t, const QHash<QString, QVariant>& valores) {
    for (const TCasillaModelo& c : t) {
        if (c.Valor != TValorCasilla::Importe)
            continue;
        const double v = valores.value(c.Campo).toDouble();
        if (std::fabs(v) > kImporteMaximo)
            return (c.Numero != 0 ? QStringLiteral("El importe de la casilla %1").arg(c.Numero)
                                  : QStringLiteral("El importe")) +
                   QStringLiteral(" supera el máximo de 99.999.999.999,99");
    }
    return {};
}

// --- A stored return -------------------------------------------------------------

bool ModeloConPago(int fichero) {
    const TFichero* definicion = Catalogo().Definicion(fichero);
    return !definicion || definicion->IndiceCampo(QStringLiteral("MODPAG")) >= 0;
}

QStringList CamposModelo(const TTablaCasillas& t) {
    QStringList c;
    for (const TCasillaModelo& k : t)
        c << k.Campo;
    c << "MODPAG" << "NRC" << "IBAN" << "FECEMI";
    return c;
}

namespace {

QVariant Leido(int fichero, const QString& campo) {
    const QVariant v = LeerCampo(fichero, campo);
    return v.isValid() && !v.isNull() ? v : QVariant();
}

QVariant Tipado(TValorCasilla tipo, const QVariant& v) {
    switch (tipo) {
    case TValorCasilla::Importe:
        return v.isValid() ? v.toDouble() : 0.0;
    case TValorCasilla::Entero:
    case TValorCasilla::Fecha:
        return v.isValid() ? v.toInt() : 0;
    case TValorCasilla::Texto:
        break;
    }
    return v.isValid() ? v.toString().trimmed() : QString();
}

} // namespace

bool LeerModelo(int fichero, const TTablaCasillas& t, const TClaveModelo& clave, TDatosModelo& d) {
    return LeerModelo(fichero, t, clave, d, QStringLiteral("FECEMI"), true);
}

bool LeerModelo(int fichero, const TTablaCasillas& t, const TClaveModelo& claveLeida, TDatosModelo& d,
                const QString& campoFecha, bool conCuentaYSellos) {
    const TClaveModelo clave = claveLeida; // may be d's own key
    if (!AccesoDatos().BuscarClave(fichero, clave.Valores()))
        return false;
    d = TDatosModelo{};
    d.Clave = clave;
    for (const TCasillaModelo& c : t)
        d.Valores[c.Campo] = Tipado(c.Valor, Leido(fichero, c.Campo));
    // The payment fields are read where the table has them.
    const bool conPago = ModeloConPago(fichero);
    if (conPago) {
        d.FormaPago = Leido(fichero, "MODPAG").toInt();
        d.NRC = Leido(fichero, "NRC").toString().trimmed();
    }
    d.FechaEmision = Leido(fichero, campoFecha).toInt();
    if (!conCuentaYSellos)
        return true;
    if (conPago)
        d.IBAN = Leido(fichero, "IBAN").toString().trimmed();
    d.FECLIS = Leido(fichero, "FECLIS").toInt();
    d.FECFIC = Leido(fichero, "FECFIC").toInt();
    return true;
}

void GrabarModelo(int fichero, const TTablaCasillas& t, const TDatosModelo& d,
                  const std::function<void()>& enLaTransaccion) {
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(fichero, &conexion, &tipo))
        RechazarDatos(QStringLiteral("El fichero del modelo no está disponible"));
    const QStringList campos = CamposModelo(t);
    QVariantList valores;
    for (const TCasillaModelo& c : t)
        valores << Tipado(c.Valor, d.Valores.value(c.Campo));
    valores << d.FormaPago << d.NRC << d.IBAN << d.FechaEmision;
    TTransaccion tr(conexion);
    TAccesoDatos& a = AccesoDatos();
    if (a.ModificarRegistroValores(fichero, d.Clave.Valores(), campos, valores) == 0 &&
        !a.AltaRegistroValores(fichero, d.Clave.Valores(), campos, valores))
        RechazarDatos(QStringLiteral("No se ha podido grabar el modelo"));
    if (enLaTransaccion)
        enLaTransaccion();
    tr.Confirmar();
}

void BorrarModelo(int fichero, const TClaveModelo& clave, const std::function<void()>& enLaTransaccion) {
    QString conexion;
    int tipo = 0;
    if (!TablaFicheros().Destino(fichero, &conexion, &tipo))
        RechazarDatos(QStringLiteral("El fichero del modelo no está disponible"));
    TTransaccion tr(conexion);
    AccesoDatos().BorrarRegistro(fichero, clave.Valores());
    if (enLaTransaccion)
        enLaTransaccion();
    tr.Confirmar();
}

// --- Output stamps and checks -----------------------------------------------------

void SellarModelo(int fichero, const TClaveModelo& clave, TSalidaModelo salida, bool hecho,
                  bool hayModificacion, const QDate& hoy) {
    const int sello = hecho ? FechaEntera(hoy) : 0;
    TAccesoDatos& a = AccesoDatos();
    switch (salida) {
    case TSalidaModelo::Papel:
        a.ModificarRegistroValores(fichero, clave.Valores(), {"FECLIS"}, {sello});
        break;
    case TSalidaModelo::Fichero:
        a.ModificarRegistroValores(fichero, clave.Valores(), {"FECFIC"}, {sello});
        break;
    case TSalidaModelo::Ninguna:
        if (hayModificacion)
            a.ModificarRegistroValores(fichero, clave.Valores(), {"FECLIS", "FECFIC"}, {0, 0});
        break;
    }
}

QString ComprobarSalidaModelo(const TClaveModelo& clave, int formaPago, TPanelSalida panel,
                              int anoLimite) {
    if (panel != TPanelSalida::Listado && clave.Ejercicio > anoLimite)
        return QStringLiteral("El programa no permite generar modelos de ese ejercicio");
    if (!clave.Completa())
        switch (panel) {
        case TPanelSalida::Papel:
            return QStringLiteral("Faltan datos para generar modelo");
        case TPanelSalida::Fichero:
            return QStringLiteral("Faltan datos para generar fichero");
        case TPanelSalida::Listado:
            return QStringLiteral("Faltan datos para generar listado");
        }
    if (panel == TPanelSalida::Papel && formaPago == kPagoDomiciliacion)
        return QStringLiteral("El documento en papel no permite domiciliación");
    return {};
}

QString AvisoNRCModelo(int formaPago, const QString& nrc) {
    if (formaPago == kPagoAdeudo && nrc.trimmed().isEmpty())
        return QStringLiteral("Recuerde que necesita un código N.R.C. para realizar el envío del fichero");
    return {};
}

bool QuitarNRCSobrante(int formaPago, QString& nrc) {
    if (nrc.isEmpty() || formaPago == kPagoAdeudo)
        return false;
    nrc.clear();
    return true;
}

TiposdeIngreso TipoIngresoModelo(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

bool HayFicheroNRC(int formaPago, const QString& nrc, double aIngresar) {
    return formaPago == kPagoAdeudo && !nrc.trimmed().isEmpty() && aIngresar > 0;
}

// --- The active company ------------------------------------------------------------

TEmpresaModelo CargarEmpresaModelo(int codigo) {
    TEmpresaModelo m;
    if (codigo == 0 || !CargarEmpresaActual(codigo))
        return m;
    const TEmpresaActual& e = DatosEmpresaActual();
    if (e.Empresa == 0)
        return m;
    m.Codigo = e.Empresa;
    m.TipoEmpresa = e.TipoEmpresa;
    m.NIF = e.NIF;
    m.Nombre = e.Nombre;
    m.DeclaracionMensual = e.DeclaracionMensual;
    m.EsSociedad = e.EsSociedad;
    m.DeBaja = e.EmpresadeBaja;
    m.EMail = e.EMail;
    m.ModalidadPagoAEAT = e.ModalidadPagoAEAT;
    m.IBANHacienda = e.IBANHacienda;
    m.LetrasFiscales = e.LetrasFiscales;
    m.AdminHacienda = e.AdminHacienda;
    m.ApellidosFisicas = e.ApellidosFisicas;
    m.NombreFisicas = e.NombreFisicas;
    m.TipoVia = e.TipoVia;
    m.NombreVia = e.NombreVia;
    m.NumeroVia = e.NumeroVia;
    m.EscaleraVia = e.EscaleraVia;
    m.PisoVia = e.PisoVia;
    m.PuertaVia = e.PuertaVia;
    m.CodigoPostal = e.CodigoPostal;
    m.Poblacion = e.Poblacion;
    m.Provincia = e.Provincia;
    m.Telefono = e.Telefono;
    m.PersonaModelos = e.PersonaModelos;
    m.TelefonoModelos = e.TelefonoModelos;
    m.CNAEActividad = e.CNAEActividad;
    return m;
}

QStringList ComprobarEmpresaModelo(const TEmpresaModelo& e, int numeroModelo) {
    if (e.DeBaja)
        return {QStringLiteral("No corresponde realizar el modelo %1 solicitado").arg(numeroModelo),
                QStringLiteral("La empresa está dada de baja")};
    if (e.Codigo != 0 && e.NIF.trimmed().isEmpty())
        return {QStringLiteral("La empresa no tiene N.I.F."),
                QStringLiteral("Indíquelo en la ficha de la empresa antes de realizar el modelo")};
    return {};
}

// --- Bank account -------------------------------------------------------------------

TCuentaBancaria CuentaBancariaModelo(const QString& ibanHacienda,
                                     const std::function<QString(int)>& nombreBanco) {
    TCuentaBancaria c;
    const QString iban = CCCaIBAN(ibanHacienda.trimmed(), false);
    // An account that is not one (its check digits fail) is never offered:
    // the agency would refuse the charge.
    if (iban.isEmpty() || !ComprobarIBAN(iban))
        return c;
    c.Valida = true;
    const QString ccc = IBANaCCC(iban, false);
    const int entidad = iban.mid(4, 4).toInt();
    c.NOM = CCCaIBAN(iban, true) + " " + (nombreBanco ? nombreBanco(entidad) : NombreBanco(entidad));
    c.SAL = "..." + ccc.mid(16, 4);
    c.CCC = IBANaCCC(iban, true);
    c.IBAN = iban;
    return c;
}

std::shared_ptr<TClientDataSet> CrearListaBancos(int numeroModelo) {
    std::shared_ptr<TClientDataSet> t(
        CrearFicheroMemoria("Bancos" + QString::number(numeroModelo), kCamposBancos).release());
    if (t && !t->Open())
        t.reset();
    return t;
}

void CargarCuentasBancarias(TClientDataSet& lista, const QString& ibanHacienda,
                            const std::function<QString(int)>& nombreBanco) {
    lista.EmptyDataSet();
    const TCuentaBancaria c = CuentaBancariaModelo(ibanHacienda, nombreBanco);
    if (!c.Valida || !lista.Append())
        return;
    lista.FieldByName("COD").SetValue(c.COD);
    lista.FieldByName("NOM").SetValue(c.NOM);
    lista.FieldByName("SAL").SetValue(c.SAL);
    lista.FieldByName("CCC").SetValue(c.CCC);
    lista.FieldByName("IBAN").SetValue(c.IBAN);
    if (!lista.Post())
        lista.Cancel();
}

TCuentaBancaria CuentaDeLista(TClientDataSet& lista, int codigo) {
    if (codigo == 0 || !lista.Active() || !lista.Locate("COD", codigo))
        return {};
    TCuentaBancaria c;
    c.Valida = true;
    c.COD = lista.FieldByName("COD").AsInteger();
    c.NOM = lista.FieldByName("NOM").AsString();
    c.SAL = lista.FieldByName("SAL").AsString();
    c.CCC = lista.FieldByName("CCC").AsString();
    c.IBAN = lista.FieldByName("IBAN").AsString();
    return c;
}

int CodigoDeIBAN(TClientDataSet& lista, const QString& iban) {
    const QString buscado = CCCaIBAN(iban, false);
    if (buscado.isEmpty() || !lista.Active())
        return 0;
    for (lista.First(); !lista.Eof(); lista.Next())
        if (lista.FieldByName("IBAN").AsString().trimmed() == buscado)
            return lista.FieldByName("COD").AsInteger();
    return 0;
}

QString ComprobarIBANModelo(const QString& iban) {
    const QString plano = CCCaIBAN(iban.trimmed(), false);
    if (iban.trimmed().isEmpty() || (!plano.isEmpty() && ComprobarIBAN(plano)))
        return {};
    return QStringLiteral("La cuenta de cargo ") + iban.trimmed() +
           QStringLiteral(" no es un I.B.A.N. correcto");
}

// --- File road ----------------------------------------------------------------------

void ListarErroresModeloDefecto(const QStringList& errores, const QString& titulo, const QString& tabla) {
    ListarErrores(errores, titulo, tabla, kSalidaPantalla);
}

TMostrarErroresModelo& MostrarErroresModelo() {
    static TMostrarErroresModelo mostrar = ListarErroresModeloDefecto;
    return mostrar;
}

void MostrarErroresEnTexto(const QStringList& errores, int ancho, int lineas) {
    QString texto;
    for (const QString& e : errores)
        texto += "* " + e + "\r";
    platform::dialogos().ventanaInformacion(texto, ancho, lineas);
}

TResultadoFichero GenerarFicheroVentana(const TFicheroModelo& f, bool papel) {
    TResultadoFichero res;
    platform::ServicioDialogos& dlg = platform::dialogos();
    const QString carpeta = ParametrosActual().RutaFicherosAEAT;
    const QString carpetaReal = platform::mapWindowsPath(carpeta);
    // The agency's module prints in its own working folder: a paper run
    // through it needs no folder for the files.
    if (!f.ImprimeModulo && !f.SinCarpeta && (carpeta.trimmed().isEmpty() || !QFileInfo(carpetaReal).isDir())) {
        static const QStringList sinRuta{
            QStringLiteral("No se ha indicado la ruta en la que se grabarán los ficheros"),
            QStringLiteral("Confirme que desea acceder a la pantalla de parámetros")};
        static const QStringList noExiste{QStringLiteral("La ruta indicada para grabar los ficheros no existe"),
                                          QStringLiteral("Confirme que desea acceder a la pantalla de parámetros")};
        const QStringList& l = carpeta.trimmed().isEmpty() ? (f.AvisoSinRuta.isEmpty() ? sinRuta : f.AvisoSinRuta)
                                                           : (f.AvisoRutaNoExiste.isEmpty() ? noExiste : f.AvisoRutaNoExiste);
        res.EntrarEnConfiguracion = dlg.confirmar(l.value(0), l.value(1), true);
        return res;
    }
    if (f.Comprobar && !f.Comprobar())
        return res;
    dlg.abrirMensajeProceso("Generando modelo " + QString::number(f.NumeroModelo), false);
    QStringList errores = f.Escribir ? f.Escribir(carpeta) : QStringList{"Sin escritor"};
    if (f.EscribirNRC && !f.NRC.isEmpty() && !NRCValido(f.NRC))
        errores << kNRCNoValido;
    dlg.cerrarMensajeProceso();
    const QString fichero = f.ImprimeModulo || f.Nombre.isEmpty() ? QString() : platform::joinPath(carpetaReal, f.Nombre);
    if (!errores.isEmpty() && f.ErroresEnTexto) {
        MostrarErroresEnTexto(errores);
        if (!fichero.isEmpty()) {
            QFile::remove(fichero);
            if (!f.NombreNRC.isEmpty())
                QFile::remove(platform::joinPath(carpetaReal, f.NombreNRC));
        }
        return res;
    }
    if (!errores.isEmpty()) {
        if (dlg.confirmar("Se han detectado errores en la generación del fichero",
                          "Confirme si desea visualizar una relación de los mismos", true))
            MostrarErroresModelo()(errores, f.TituloErrores, f.TablaErrores);
        // Only a file that was written can be kept despite its errors: a
        // run that wrote none (a field that does not fit, a missing tax
        // id, a module that did not run) has made nothing to present.
        const bool escrito = !fichero.isEmpty() && QFileInfo(fichero).isFile();
        if (!escrito ||
            !dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false)) {
            // A declined file never stays beside the good ones, nor does a
            // payment request of the same return from an earlier run.
            if (!fichero.isEmpty()) {
                QFile::remove(fichero);
                if (!f.NombreNRC.isEmpty())
                    QFile::remove(platform::joinPath(carpetaReal, f.NombreNRC));
            }
            return res;
        }
    }
    res.Generado = errores.isEmpty() || f.AceptadoConErroresGenerado;
    if (f.ImprimeModulo) {
        res.FicheroPDF = f.PDFModulo;
        return res;
    }
    res.Fichero = fichero;
    QString nombres = platform::joinPath(carpeta, f.Nombre);
    if (!f.NombreNRC.isEmpty()) {
        const QString nrc = platform::joinPath(carpetaReal, f.NombreNRC);
        const QString error = f.EscribirNRC ? f.EscribirNRC(carpeta) : QString();
        if (f.EscribirNRC && error.isEmpty()) {
            res.FicheroNRC = nrc;
            nombres += " y " + f.NombreNRC;
        } else {
            if (!error.isEmpty())
                dlg.aviso("No se ha generado la solicitud de N.R.C.", error);
            // A request of an earlier run asks to charge what this return
            // no longer pays that way: it never stays beside the new file.
            if (QFileInfo(nrc).isFile() && QFile::remove(nrc)) {
                res.NRCEliminado = nrc;
                nombres += QStringLiteral("; eliminado: ") + f.NombreNRC;
            }
        }
    }
    if (papel && !f.AvisoPapel.isEmpty()) {
        dlg.aviso(f.AvisoPapel.value(0), f.AvisoPapel.value(1));
        res.DireccionWeb = DireccionWebAgencia(f.Ejercicio, f.NumeroModelo, fichero, true);
        return res;
    }
    if (papel)
        dlg.aviso("La predeclaración para su presentación en papel se genera",
                  "desde la página web de la Agencia Tributaria");
    if (dlg.confirmar("Ficheros generados: " + nombres,
                      f.PreguntaWeb.isEmpty() ? QStringLiteral("¿ Desea acceder a la página Web de la Agencia Tributaria ?")
                                              : f.PreguntaWeb,
                      true))
        res.DireccionWeb = DireccionWebAgencia(f.Ejercicio, f.NumeroModelo, fichero, papel);
    return res;
}

RegistroModeloNRC RegistroNRCModelo(int numeroModelo, const TDatosModelo& d, const QString& nif,
                                    const QString& letras, int administracion, const QString& carpeta,
                                    const QString& nombre) {
    RegistroModeloNRC n;
    InicializarRegistroModeloNRC(n);
    n.RutaFichero = carpeta;
    n.NombreFichero = nombre;
    n.Modelo = numeroModelo;
    n.Ejercicio = d.Clave.Ejercicio;
    n.Periodo = d.Clave.Periodo;
    n.NIF = nif;
    n.Letras = letras;
    n.Administracion = administracion;
    n.Importe = d.Importe("IMPING");
    n.Fecha = d.FechaEmision;
    n.NRC = d.NRC.trimmed().toUpper();
    return n;
}

QString EscribirNRCModelo(RegistroModeloNRC& n) {
    if (GenerarFicheroModeloNRC(n))
        return {};
    return n.Error.isEmpty() ? QStringLiteral("No se ha podido escribir el fichero") : n.Error;
}

// --- Summary ------------------------------------------------------------------------

QList<TFilaResumen> FilasResumenModelo(int fichero, const TClaveModelo& clave, const QString& nombre) {
    return FilasResumenModelo(fichero, clave, nombre, QStringLiteral("IMPING"),
                              [](int periodo) { return NombreTrimestre(periodo, true); });
}

QList<TFilaResumen> FilasResumenModelo(int fichero, const TClaveModelo& clave, const QString& nombre,
                                       const QString& campoImporte, const std::function<QString(int)>& periodo,
                                       const QStringList& otros) {
    QList<TFilaResumen> filas;
    QList<TCondicion> cond{TCondicion::Igual("ANO", clave.Ejercicio)};
    if (clave.TieneSocio())
        cond << TCondicion::Igual("SOC", clave.Socio);
    cond << TCondicion::Igual("EMP", clave.Empresa);
    auto q = AbrirConsulta(fichero, clave.TieneSocio() ? "ANO,SOC,PER,TIPDEC" : "ANO,PER,TIPDEC",
                           "PER,TIPDEC," + campoImporte + ",FECLIS,FECFIC" +
                               (otros.isEmpty() ? QString() : "," + otros.join(',')),
                           0, cond);
    while (q->next()) {
        TFilaResumen f = FilaResumenModelo([&q](const QString& campo) { return q->value(campo); },
                                           q->value("TIPDEC").toInt(), clave, nombre, campoImporte, periodo, otros);
        f.LIN = int(filas.size()) + 1;
        filas << f;
    }
    return filas;
}

TFilaResumen FilaResumenModelo(const std::function<QVariant(const QString&)>& valor, int tipoDeclaracion,
                               const TClaveModelo& clave, const QString& nombre, const QString& campoImporte,
                               const std::function<QString(int)>& periodo, const QStringList& otros) {
    TFilaResumen f;
    f.EMP = QString::number(clave.Empresa);
    f.TIPDEC = tipoDeclaracion;
    f.NOMEMP = nombre;
    f.Periodo = valor("PER").toInt();
    f.PER = periodo(f.Periodo);
    f.NOMTIP = NombreTipoDeclaracion(f.TIPDEC);
    f.IMPING = valor(campoImporte).toDouble();
    f.FECLIS = valor("FECLIS").toInt();
    f.FECFIC = valor("FECFIC").toInt();
    for (const QString& c : otros)
        f.Otros.insert(c, valor(c));
    return f;
}

QString TituloResumenModelo(int numeroModelo, int ejercicio) {
    return QStringLiteral("Resumen declaraciones modelo %1 ejercicio %2").arg(numeroModelo).arg(ejercicio);
}

QString AsuntoBorradorModelo(int numeroModelo, const TClaveModelo& clave) {
    QString a = QStringLiteral("Modelo %1. ").arg(numeroModelo) + NombreTrimestre(clave.Periodo, true) +
                ". Ejercicio " + QString::number(clave.Ejercicio);
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        a += " (" + NombreTipoDeclaracion(clave.TipoDeclaracion) + ")";
    return a;
}

QString NombreFicheroModelo(int numeroModelo, const TClaveModelo& clave, bool mensual) {
    if (!mensual)
        return NombreFicheroTrimestral(numeroModelo, clave);
    QString n = QString::number(clave.Empresa) + "_";
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        n += "C";
    return n + QString::number(numeroModelo) + "_" + QString::number(clave.Ejercicio) + "_" +
           TextoPeriodoModelo(clave.Periodo, true) + "." + QString::number(numeroModelo);
}

QString AsuntoBorradorModelo(int numeroModelo, const TClaveModelo& clave, bool mensual) {
    if (!mensual)
        return AsuntoBorradorModelo(numeroModelo, clave);
    QString a = QStringLiteral("Modelo %1. Mes %2").arg(numeroModelo).arg(clave.Periodo) +
                ". Ejercicio " + QString::number(clave.Ejercicio);
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        a += " (" + NombreTipoDeclaracion(clave.TipoDeclaracion) + ")";
    return a;
}

QString NombreFicheroTrimestral(int numeroModelo, const TClaveModelo& clave) {
    QString n = QString::number(clave.Empresa) + "_";
    if (clave.TieneSocio() && clave.Socio != kSocioEmpresa)
        n += QString::number(clave.Socio) + "_";
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        n += "C";
    return n + QString::number(numeroModelo) + "_" + QString::number(clave.Ejercicio) + "_" +
           QString::number(clave.Periodo) + "T." + QString::number(numeroModelo);
}
