/*
 * Builds the 347 declaration of the exercises 2002 to 2005 and, where one is to run, calls the
 * year's print or validation module on it. GenerarFicheroModelo347_2002 checks the year and the
 * kit folder, makes the type-1 record and the covers, and copies behind that record the detail
 * lines gathered earlier in m.Fichero. A single declaration needs one call. A collective one needs
 * a call per company, each adding to shared working files, and a last call that for tpInternet
 * puts the presenter's record in front of them. Failures end in the master's error list or in a
 * dialog, and Listado then stays false.
 */
#include "output/Modelo347.h"

#include "output/FormatoFicheros.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const QString kModelo = QStringLiteral("347");
constexpr int kErroresModulo = 50;

const QString kSinCarpeta = QStringLiteral("No se ha generado el modelo por no existir ficheros "
                                           "auxiliares de generación del modelo 347");

// Appends (or rewrites) `bytes` to a working file; false when it cannot.
bool Escribir(const QString& ruta, const QByteArray& bytes, bool anadir) {
    QFile f(ruta);
    const QIODevice::OpenMode modo =
        QIODevice::WriteOnly | (anadir ? QIODevice::Append : QIODevice::Truncate);
    // The flush brings a failed write to light here, since write() may only fill Qt's buffer and
    // still report all the bytes as taken.
    return f.open(modo) && f.write(bytes) == bytes.size() && f.flush();
}

// Ends in CR and LF on every platform: the files are opened without Qt's text mode, so nothing
// translates the line end later.
QByteArray Linea(const QString& texto) {
    return platform::toCp1252(texto) + "\r\n";
}

} // namespace

QString CarpetaColectiva347() {
    const QString c = platform::joinPath(CarpetaTrabajoAEAT(), QStringLiteral("colectiva347"));
    QDir().mkpath(c);
    // Leaves access to the owner alone. The execute bit has to stay, as Unix systems need it to
    // enter a directory.
    QFile::setPermissions(c, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return c;
}

// Each En gives the 1-based column where the next field starts, so it must equal the previous
// start plus that field's width: the address starts at 25, takes 20 and the number follows at 45.
// The closing En(152) matches a cover of 151 characters. Changing one width moves all the columns
// after it.
QString PortadaPresentador347(const RegistroMaestro347& m, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("0")).Literal(kModelo);
    l.En(5).Entero(m.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(9).Identificador(m.NIFPresentador, 2, 9, QStringLiteral("el N.I.F. del presentador"));
    const bool cabe = EnteroCabe(m.Administracion, 5);
    // The field has five digits: 123456 records an error and leaves five asterisks, which keep the
    // later columns in place.
    if (!cabe)
        l.Error(QStringLiteral("El valor de la administración (%1) no cabe en las 5 posiciones "
                               "de su campo")
                    .arg(m.Administracion));
    const QString admin = cabe ? EnteroConCeros(m.Administracion, 5) : QString(5, u'*');
    l.En(18).Literal(admin);
    l.En(23).Texto(m.ViaPresentador, 6, 2);
    l.En(25).Texto(m.DireccionPresentador, 6, 20);
    l.En(45).Entero(m.NumeroPresentador, 5, QStringLiteral("el número del presentador"));
    l.En(50).Texto(m.PoblacionPresentador, 6, 12);
    l.En(62).Entero(m.ProvinciaPresentador, 2, QStringLiteral("la provincia del presentador"));
    l.En(64).Entero(m.PostalPresentador, 5, QStringLiteral("el código postal del presentador"));
    l.En(69).Entero(m.FechaEmision, 8, QStringLiteral("la fecha de emisión"));
    l.En(77).Texto(m.ContactoPresentador, 6, 30);
    l.En(107).Blancos(45);
    l.En(152);
    return l.Terminar(errores);
}

// A record of 250 characters, laid out by column like the cover: the blanks start at 174 and take
// 77, up to 251. It carries TotalRetenedores and FinalPersonas, so the master must already hold
// the totals of the whole run when the last collective call is made.
QString RegistroPresentador347(const RegistroMaestro347& m, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("0")).Literal(kModelo);
    l.En(5).Entero(m.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(9).Identificador(m.NIFPresentador, 2, 9, QStringLiteral("el N.I.F. del presentador"));
    l.En(18).Texto(m.NombrePresentador, 6, 40);
    l.En(58).Texto(m.ViaPresentador, 6, 2);
    l.En(60).Texto(m.DireccionPresentador, 6, 20);
    l.En(80).Entero(m.NumeroPresentador, 5, QStringLiteral("el número del presentador"));
    l.En(85).Texto(m.EscaleraPresentador, 7, 2);
    l.En(87).Texto(m.PisoPresentador, 7, 2);
    l.En(89).Texto(m.PuertaPresentador, 7, 2);
    l.En(91).Entero(m.PostalPresentador, 5, QStringLiteral("el código postal del presentador"));
    l.En(96).Texto(m.PoblacionPresentador, 6, 12);
    l.En(108).Entero(m.ProvinciaPresentador, 2, QStringLiteral("la provincia del presentador"));
    l.En(110).Entero(m.TotalRetenedores, 5, QStringLiteral("el número de declarantes"));
    l.En(115).Entero(m.FinalPersonas, 9, QStringLiteral("el número de personas"));
    l.En(124).Literal(QStringLiteral("D"));
    l.En(125).Identificador(m.TelefonoPresentador, 3, 9,
                            QStringLiteral("el teléfono del presentador"));
    l.En(134).Texto(m.ContactoPresentador, 6, 40);
    l.En(174).Blancos(77);
    l.En(251);
    return l.Terminar(errores);
}

void GenerarFicheroModelo347_2002(RegistroMaestro347& m) {
    m.Listado = false;
    // Zeroes the count before adding, so a refusal to generate stands as the one error counted,
    // whatever the detail lines had reported.
    const auto unico = [&](const QString& texto) {
        m.NumeroErrores = 0;
        AnadirError347(m, texto);
    };
    // Comes before the early returns, so the detail file is closed whichever way the call ends.
    if (m.Fichero)
        m.Fichero->Cerrar();
    if (m.Ejercicio < 2002 || m.Ejercicio > 2005) {
        unico(QStringLiteral("El programa no está actualizado para emitir el modelo de ese "
                             "ejercicio"));
        return;
    }
    const QString kit = CarpetaKitAEAT(kModelo, m.Ejercicio);
    const QString trabajo = platform::joinPath(
        kit, m.TipodeProceso == tpListado ? QStringLiteral("IMPRIMIR") : QStringLiteral("VALIDAR"));
    // A collective presentation runs no module: its kit is never asked for.
    if (!m.Colectivo && !QFileInfo(trabajo).isDir()) {
        if (!platform::dialogos().confirmar(
                QStringLiteral("No existe la carpeta para imprimir el modelo 347 del ejercicio"),
                QStringLiteral("¿Desea descargarla de Internet?"), false)) {
            unico(kSinCarpeta);
            return;
        }
        // Descargar may be unset; then nothing is fetched and the two folders below are simply
        // created.
        const TAjustesKitsAEAT& a = AjustesKitsAEAT();
        QString error;
        if (a.Descargar && !a.Descargar(kModelo + QString::number(m.Ejercicio), kit, error)) {
            unico(QString::fromUtf8("No se ha podido descargar el paquete %1: %2")
                      .arg(kModelo + QString::number(m.Ejercicio),
                           error.isEmpty() ? QStringLiteral("error en la descarga") : error));
            return;
        }
        QDir().mkpath(platform::joinPath(kit, QStringLiteral("IMPRIMIR")));
        QDir().mkpath(platform::joinPath(kit, QStringLiteral("VALIDAR")));
    }

    const bool colectiva = m.Colectivo;
    // A single declaration works in the folder of its own detail file, so without m.Fichero there
    // is no folder and the call stops just below. A collective run needs one folder common to its
    // calls, because each appends to what the earlier ones left.
    const QString carpeta =
        colectiva ? (m.CarpetaColectiva.isEmpty() ? CarpetaColectiva347() : m.CarpetaColectiva)
                  : (m.Fichero ? m.Fichero->Carpeta() : QString());
    if (carpeta.isEmpty()) {
        unico(QStringLiteral("No se ha abierto el fichero de las líneas del modelo"));
        return;
    }
    const QString intermedio = platform::joinPath(carpeta, QStringLiteral("M347.TXT"));
    const QString portada = platform::joinPath(carpeta, QStringLiteral("CAR347.TXT"));
    const QString errores = platform::joinPath(carpeta, QStringLiteral("ERRORES.TXT"));
    // Stays empty when there is no route or the file name is rejected; the writers below test for
    // that before opening anything.
    const QString presentacion =
        m.RutaInternet.trimmed().isEmpty() || !platform::isSafeName(m.NombreFichero)
            ? QString()
            : platform::joinPath(platform::mapWindowsPath(m.RutaInternet), m.NombreFichero);
    const bool electronicaUnica = m.TipodeProceso == tpInternet && !colectiva;

    // The last collective call brings no company of its own, so it skips the records and covers
    // and goes straight to the final assembly.
    if (!m.UltimaEmpresa) {
        // A field that does not fit, in any record, means no file.
        QStringList fallos;
        // The type-1 record of the 2006-2007 design, "T" only for an
        // electronic presentation.
        RegistroMaestro347 declarante = m;
        // Set on a copy, so the caller's Internet flag is left as it was.
        declarante.Internet = m.TipodeProceso == tpInternet;
        const QString tipo1 = RegistroTipo1Modelo347(declarante, &fallos);
        QStringList e;
        QByteArray bytesPortada;
        if (m.TipodeProceso != tpInternet) {
            // The presenter's cover goes in once, ahead of the first company's; PrimeraPasada is
            // false in that first call.
            if (colectiva && !m.PrimeraPasada)
                bytesPortada += Linea(PortadaPresentador347(m, &e));
            bytesPortada += Linea(PortadaLarga(DatosPortada(kModelo, m, m.NIFRetenedor), &e));
        }
        fallos << e;
        // Also catches a collective call that has no detail file, which the folder check above
        // lets through. The CopiarDetalle calls below rely on m.Fichero not being null.
        if (!m.Fichero || m.Fichero->LineasIncorrectas() > 0 || m.Fichero->ErrorEscritura())
            fallos << QStringLiteral("Las líneas del modelo tienen errores: no se genera el "
                                     "fichero");
        if (!fallos.isEmpty()) {
            for (const QString& f : fallos)
                AnadirError347(m, f);
            // Nor is a presentation file of an earlier run left in its place.
            if (electronicaUnica)
                RetirarFicheroAEAT(m.RutaInternet, m.NombreFichero);
            return;
        }
        // The first company truncates the cover file and later ones append, so covers of an
        // earlier run do not survive. The intermediate file below follows the same rule.
        if (!bytesPortada.isEmpty() &&
            !Escribir(portada, bytesPortada, colectiva && m.PrimeraPasada)) {
            platform::dialogos().aviso(
                QStringLiteral("Se ha producido un error en el acceso al soporte"), QString());
            return;
        }
        if (electronicaUnica) {
            // QSaveFile replaces the target only on commit(), so a write that breaks off never
            // leaves half a presentation. The earlier file is then withdrawn as well, so that it
            // is not taken for the result of this call.
            QSaveFile f(presentacion);
            const QByteArray t = Linea(tipo1);
            if (presentacion.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(t) != t.size() ||
                !m.Fichero->CopiarDetalle(f) || !f.commit()) {
                RetirarFicheroAEAT(m.RutaInternet, m.NombreFichero);
                platform::dialogos().aviso(kErrorRuta, QString());
                return;
            }
        } else {
            QFile f(intermedio);
            const QIODevice::OpenMode modo =
                QIODevice::WriteOnly |
                (colectiva && m.PrimeraPasada ? QIODevice::Append : QIODevice::Truncate);
            const QByteArray t = Linea(tipo1);
            if (!f.open(modo) || f.write(t) != t.size() || !m.Fichero->CopiarDetalle(f)) {
                platform::dialogos().aviso(kErrorRuta, QString());
                return;
            }
        }
        m.RutaGenerada = electronicaUnica ? presentacion : intermedio;
    }

    TLlamadaKitAEAT ll;
    ll.Carpeta = trabajo;
    const QString ext = AjustesKitsAEAT().ExtensionProgramas;
    const auto nativo = [](const QString& r) { return QDir::toNativeSeparators(r); };
    if (m.TipodeProceso == tpListado && !m.UltimaEmpresa) {
        ll.Programa = platform::joinPath(trabajo, QStringLiteral("347PDF") + ext);
        ll.Argumentos << "/E:" + nativo(intermedio) << "/R:" + nativo(errores)
                      << "/A:" + nativo(portada);
        if (m.HojaAdicional)
            ll.Argumentos << QStringLiteral("/C:S");
    } else if (m.TipodeProceso == tpInternet && colectiva && m.UltimaEmpresa) {
        // Last call of an electronic collective run: the presenter's record must be the first
        // line, and it can only be written now that the companies are counted. The intermediate
        // file, with each company's type-1 record and details, follows unchanged.
        QSaveFile f(presentacion);
        QFile origen(intermedio);
        const QByteArray p = Linea(RegistroPresentador347(m, nullptr));
        if (presentacion.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(p) != p.size() ||
            !origen.open(QIODevice::ReadOnly) || f.write(origen.readAll()) != origen.size() ||
            !f.commit()) {
            platform::dialogos().aviso(kErrorRuta, QString());
            return;
        }
        m.RutaGenerada = presentacion;
        m.Listado = m.NumeroErrores == 0;
        return;
    } else if (electronicaUnica) {
        ll.Programa = platform::joinPath(trabajo, QStringLiteral("VI347") + ext);
        ll.Argumentos << "/E:" + nativo(presentacion) << "/R:" + nativo(errores);
    } else {
        // A diskette, or a company of a collective presentation: no module.
        m.Listado = m.NumeroErrores == 0;
        return;
    }
    // Removes the report of an earlier run, so its errors cannot be read as those of this one.
    QFile::remove(errores);
    const TResultadoKitAEAT r = EjecutarKitAEAT(kModelo, ll, errores);
    // The limit is on the total count, so errors already in the master leave less room for the
    // module's.
    for (int i = 0; i < r.Errores.size() && m.NumeroErrores < kErroresModulo; ++i)
        AnadirError347(m, r.Errores[i]);
    m.Listado = r.Correcto && m.NumeroErrores == 0;
}
