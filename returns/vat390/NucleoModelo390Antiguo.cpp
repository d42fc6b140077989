/*
 * Holds the logic the older 390 windows share: the bar's buttons, the year checks, the page
 * header, the activity boxes and the writes on the master. What varies between design years comes
 * in through the TDiseno390Antiguo a caller passes, and no state is kept between calls. A window
 * checks the year with ComprobarLectura390Antigua before a read and with SalidaPermitida390Antigua
 * before an output, and SellarModelo390Antiguo records how that output ended.
 */
#include "returns/vat390/NucleoModelo390Antiguo.h"

#include "common/Fechas.h"
#include "common/Textos.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"

// The list works by position: four entries, blanks up to index 19, the functions from index 20
// (save) to 30 (page forward), then "*" up to 36 entries. A function that is not offered must keep
// its slot as "*", or those after it shift.
QStringList BotonesModelo390Antiguo(const TDiseno390Antiguo& d) {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    auto boton = [](const QString& icono, const QString& texto) {
        return texto.isEmpty() ? QStringLiteral("*") : icono + "*" + texto;
    };
    b << QStringList{"BAR15*Grabar Modelo",
                     "BAR2*Borrar Modelo",
                     "BAR3*Nuevo Modelo",
                     "*",
                     d.ConImpresion ? boton("BAR5", d.TextoImprimir) : QStringLiteral("*"),
                     d.ConPDF ? boton("BAR4", d.TextoPDF) : QStringLiteral("*"),
                     boton("BAR21", d.TextoFichero),
                     boton("BAR30", d.TextoBorrador),
                     "*",
                     QString::fromUtf8("BAR9*Página anterior"),
                     QString::fromUtf8("BAR10*Página siguiente")};
    while (b.size() < 36)
        b << "*";
    return b;
}

TClaveCasillas390 ClaveCasillas390Antigua(int ejercicio, int empresa) {
    return {{"EJE", "EMP"}, {ejercicio, empresa}};
}

QString ComprobarLectura390Antigua(const TDiseno390Antiguo& d, int ejercicio, int anoAnuales) {
    // The version bounds are inclusive and tested first: with 2010 to 2011 served, 2012 gets the
    // version notice even when it also exceeds anoAnuales.
    if ((d.VersionDesde != 0 && ejercicio < d.VersionDesde) || (d.VersionHasta != 0 && ejercicio > d.VersionHasta))
        return kAvisoVersion390;
    if (d.LimiteAnuales && anoAnuales != 0 && ejercicio > anoAnuales)
        return kAvisoAnuales390;
    return {};
}

bool SalidaPermitida390Antigua(const TDiseno390Antiguo& d, int ejercicio) {
    return (d.SalidaDesde == 0 || ejercicio >= d.SalidaDesde) && (d.SalidaHasta == 0 || ejercicio <= d.SalidaHasta);
}

QString FechaLarga390(int fecha) {
    if (fecha <= 0)
        return {};
    // 20090305 splits into day 5, month 3 and year 2009; the day keeps no leading zero.
    const int dia = fecha % 100, mes = fecha / 100 % 100, ano = fecha / 10000;
    return QStringLiteral("%1 de %2 de %3").arg(dia).arg(NombreMes(mes, false)).arg(ano);
}

// An invalid date gives 0, which FechaLarga390 in turn shows as empty text.
int FechaEntera390(const QDate& d) { return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0; }

QHash<QString, QString> CabeceraModelo390Antiguo(const TEmpresaActual& e, const QList<TEtiquetaPagina390>& paginas) {
    QHash<QString, QString> t;
    t["Nif"] = e.NIF;
    t["NIFBis"] = e.NIF;
    t["Nombre"] = e.Nombre;
    t["Telefono"] = e.Telefono;
    for (const TEtiquetaPagina390& p : paginas) {
        t[p.Nif] = e.NIF;
        t[p.Nombre] = e.Nombre;
    }
    // A legal person leaves here, so the hash has no person labels at all rather than empty ones.
    if (e.TipoEmpresa == 2) {
        t["PoblacionJuridicas"] = e.Poblacion;
        return t;
    }
    const bool representante = e.TipoEmpresa >= 3 && e.TipoEmpresa <= 5;
    t["NIFFisicas"] = representante ? e.NIFRepresentante : e.NIF;
    t["NombreFisicas"] = representante ? e.NombreRepresentante : e.Nombre;
    t["TipoViaFisicas"] = e.TipoVia;
    t["DireccionFisicas"] = e.NombreVia;
    t["NumeroFisicas"] = e.NumeroVia;
    t["EscaleraFisicas"] = e.EscaleraVia;
    t["PisoFisicas"] = e.PisoVia;
    t["PuertaFisicas"] = e.PuertaVia;
    t["TelefonoFisicas"] = e.Telefono;
    t["PoblacionFisicas"] = e.Poblacion;
    t["ProvinciaFisicas"] = e.Provincia;
    t["PostalFisicas"] = EnteroConCeros(e.CodigoPostal, 5);
    return t;
}

bool CasillaRepresentante390(TTipoCasilla390 tipo, int numero) {
    return (tipo == TTipoCasilla390::Texto && numero >= 25 && numero <= 33) ||
           (tipo == TTipoCasilla390::Fecha && numero >= 1 && numero <= 3);
}

void CargarActividad390Antigua(TCasillas390& c, const TEmpresaActual& e) {
    // The activity and the heading are overwritten on each call, even with empty text.
    c.Textos[4] = e.NombreActividad;
    switch (e.TipoActividad) {
    case 1:
        c.Textos[10] = QStringLiteral("1");
        break;
    case 2:
    case 3:
        c.Textos[10] = QStringLiteral("2");
        break;
    case 4:
        c.Textos[10] = QStringLiteral("4");
        break;
    default:
        break;
    }
    c.Textos[16] = e.EpigrafeActividad;
}

void SellarModelo390Antiguo(int ejercicio, int empresa, bool fichero, bool hecho, const QDate& hoy) {
    QString conexion;
    int tipo = 0;
    // The master's connection is looked up first because the transaction has to open on it.
    if (!TablaFicheros().Destino(kFicheroModelo390Antiguo, &conexion, &tipo))
        RechazarDatos(QStringLiteral("La tabla del modelo 390 no está disponible"));
    TTransaccion tr(conexion);
    TAccesoDatos& a = AccesoDatos();
    // The row is added before it is stamped, and both writes precede the one Confirmar, so they
    // are committed together. Only one of the two stamps changes per call.
    a.AltaRegistroValores(kFicheroModelo390Antiguo, {ejercicio, empresa});
    a.ModificarRegistroValores(kFicheroModelo390Antiguo, {ejercicio, empresa}, {fichero ? "FIC390" : "LIS390"},
                               {hecho ? FechaEntera390(hoy) : 0});
    tr.Confirmar();
}

void AnularModelo390Antiguo(int ejercicio, int empresa) {
    BorrarCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(ejercicio, empresa));
    AccesoDatos().ModificarRegistroValores(kFicheroModelo390Antiguo, {ejercicio, empresa},
                                           {"FEC390", "GRA390", "LIS390", "FIC390"}, {0, 0, 0, 0});
}
