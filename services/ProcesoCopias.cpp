/*
 * Carries the backup and restore jobs from their checks to the final notice, talking to the user
 * through the dialog service. A job checks its input, has the set's files closed through the
 * supplied actions, works under a progress window and then reports. A set kept in SQL Server has
 * no files to copy, so its local copy becomes a SQLite export that is zipped. The backup window
 * and the close of a set share one cloud routine, and the date it leaves in the entry file can
 * decide at a later close whether another copy is due.
 */
#include "services/ProcesoCopias.h"

#include "services/AlmacenamientoAzure.h"
#include "services/CopiasSeguridad.h"
#include "services/ExportacionSQLite.h"

#include "app/Aplicacion.h"
#include "data/RegistroAccesos.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Dialogos.h"
#include "platform/Reemplazo.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

const char* const kRealizando = "Realizando copia de seguridad";
const char* const kErrorCopia = "Se ha producido un error al generar la copia de seguridad";

// The access log is a record of what happened: a failure to write it never
// undoes a copy or a restore that is done.
void registrar(int tipo) {
    try {
        RegistrarOperacion(tipo);
    } catch (const std::exception&) {
    }
}

// An action may be left unset: calling an empty std::function would throw std::bad_function_call,
// so it is skipped instead.
void ejecutar(const std::function<void()>& f) {
    if (f)
        f();
}

// Closes the set's files for the duration of a copy or restore, and opens
// them again at the end whatever happened.
class TFicherosCerrados {
public:
    explicit TFicherosCerrados(const TAccionesCopias& a) : a_(a) { ejecutar(a_.CerrarFicheros); }
    ~TFicherosCerrados() { ejecutar(a_.ReabrirFicheros); }

private:
    // Only a reference is kept, so the actions must outlive the guard. The window classes pass
    // their own member, which does.
    const TAccionesCopias& a_;
};

// With FBDatos "ABC" this gives ABCENT.TXT inside RutaDatos. The due check and the write after an
// upload both take the path from here, so they cannot drift apart.
QString rutaEntrada(const TAplicacion& a) { return platform::joinPath(a.RutaDatos, a.FBDatos + "ENT.TXT"); }

// A file that cannot be opened reads as empty bytes, so the caller cannot tell a missing entry
// file from an empty one.
QByteArray leer(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The cloud copy with its progress window, which has a cancel button: the
// upload asks it as it runs, and ends at the user's cancel or at its time.
QString copiaNubeConProgreso(TAplicacion& a, const TAccionesCopias& acciones, const QDate& hoy) {
    platform::ServicioDialogos& d = platform::dialogos();
    d.abrirMensajeProceso(QString::fromUtf8(kRealizando), true);
    QString error;
    {
        // The limits object has to live as long as the upload, hence the block. Its callback
        // refreshes the window and returns that call's answer.
        TLimitesAzure limites([&d] { return d.actualizarMensajeProceso(QString::fromUtf8("Subiendo la copia")); });
        error = CopiaNubeConjunto(a, acciones.SubirNube, hoy);
    }
    d.cerrarMensajeProceso();
    return error;
}

} // namespace

QString CopiaNubeConjunto(const TAplicacion& a, const std::function<bool(const QString&)>& subir, const QDate& hoy) {
    const QString archivo = platform::joinPath(a.RutaTemporales, NombreCopiaLocal(a));
    QString error;
    // ComprimirCopia returns true on failure, the opposite of `subir` and writeFileWhole below,
    // which return true on success.
    if (ComprimirCopia(archivo, ClaveConjunto921(a), a.FBDatos, CarpetaDatosConjunto(a), &error, a.TipoBD))
        return error;
    if (!subir || !subir(archivo)) {
        const QString motivo = UltimoErrorAzure();
        return QString::fromUtf8("No se ha podido subir la copia al almacenamiento") +
               (motivo.isEmpty() ? QString() : ": " + motivo);
    }
    // The date goes in last: after a failed zip or upload the old date stands, so the copy still
    // counts as due.
    if (!platform::writeFileWhole(rutaEntrada(a), TextoEntradaTrasCopia(hoy), &error))
        return error;
    return {};
}

bool CopiaNubeAlSalir(TAplicacion& a, const TAccionesCopias& acciones, const QDate& hoy) {
    if (!a.HayModificacion || !a.CopiasCloud || a.DesacCopiasCloud)
        return false;
    // Types up to 1 skip the date check, so a close with changes offers a copy whatever the last
    // date. From 2 upwards the date in the entry file has to say that one is due.
    if (a.TipoCopiasCloud > 1 && !CopiaNubeDebida(a.TipoCopiasCloud, FechaUltimaCopia(leer(rutaEntrada(a))), hoy))
        return false;
    platform::ServicioDialogos& d = platform::dialogos();
    if (!d.confirmar(QString::fromUtf8("Se va a realizar la copia de seguridad en la nube"),
                     QString::fromUtf8("Confirme para comenzar el proceso"), true))
        return false;
    // Closing comes after the confirmation, so a refusal leaves the files untouched. There is no
    // guard to reopen them, because this runs while the set is being closed.
    ejecutar(acciones.CerrarFicheros);
    const QString error = copiaNubeConProgreso(a, acciones, hoy);
    if (!error.isEmpty()) {
        d.aviso(QString::fromUtf8(kErrorCopia), error);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Backup window

QString TLogicaCopias::RutaInicial() const { return a_.RaizPrograma() + "/" + a_.FAplicacion; }

bool TLogicaCopias::NubeVisible() const {
    return !a_.VersionRemota && !a_.Korvelia && a_.TipoBD != kTipoBDSQLServer;
}

// An empty path passes here so that the user can leave the field blank; CopiaLocal is the one that
// refuses it when the copy starts.
bool TLogicaCopias::RutaValida(const QString& ruta) const {
    if (ruta.trimmed().isEmpty() || QFileInfo(ruta.trimmed()).isDir())
        return true;
    platform::dialogos().aviso(QString::fromUtf8("La ruta para grabar el fichero de copia no existe"), QString());
    return false;
}

bool TLogicaCopias::CopiaLocal(const QString& destino) {
    platform::ServicioDialogos& d = platform::dialogos();
    const QString ruta = destino.trimmed();
    if (ruta.isEmpty() || !QFileInfo(ruta).isDir()) {
        d.aviso(QString::fromUtf8("La ruta destino para grabar la copia no es correcta"), QString());
        return false;
    }
    // The server branch leaves before the guard below is built, because the export reads through
    // the connection that CerrarFicheros would close.
    if (a_.TipoBD == kTipoBDSQLServer)
        return CopiaServidor(ruta);
    QString error;
    {
        // The block ends before the log entry and the notices, so the set's files are open again
        // by then, on failure as well.
        TFicherosCerrados cerrados(acciones_);
        d.abrirMensajeProceso(QString::fromUtf8(kRealizando), false);
        // The leading `::` picks the free function; without it the name would resolve to this
        // member.
        error = ::CopiaLocal(a_, ruta, &archivo_);
        d.cerrarMensajeProceso();
    }
    if (!error.isEmpty()) {
        d.aviso(QString::fromUtf8("No se indicó una unidad de destino válida para realizar la copia"), error);
        return false;
    }
    registrar(kAccesoCopia);
    d.aviso(QString::fromUtf8("Se ha generado correctamente el fichero de copia de seguridad"), archivo_);
    return true;
}

// Expects a trimmed, existing folder, which CopiaLocal has checked. The export goes to a TEMP
// folder under the program root, and only the zip is written to `destino`. Both share one dated
// base name, so the archive X.ZIP holds X.sdb.
bool TLogicaCopias::CopiaServidor(const QString& destino) {
    platform::ServicioDialogos& d = platform::dialogos();
    const QString exportacion = a_.RaizPrograma() + "/" + a_.FAplicacion + "/TEMP";
    const QString base = NombreExportacion(a_, QDate::currentDate());
    const QString sdb = platform::joinPath(exportacion, base + ".sdb");
    archivo_ = platform::joinPath(destino, base + ".ZIP");
    QString error;
    int fichero = 0;
    bool fallo;
    {
        // The rows are read through the set's own connection, which stays
        // open: a server's tables are no files to be copied.
        d.abrirMensajeProceso(QString::fromUtf8(kRealizando), false);
        // ExportarSQLite returns true on failure. If the folder cannot be made, the export is not
        // run and `fichero` stays 0, which is the number the notice then shows.
        fallo = !QDir().mkpath(exportacion) ||
                ExportarSQLite(a_, sdb, [&d](const QString& linea) { d.actualizarMensajeProceso(linea); }, &fichero,
                               &error);
        d.cerrarMensajeProceso();
    }
    if (fallo) {
        d.aviso(QString::fromUtf8("Se ha produccido un error en la generación de el fichero de copia de seguridad"),
                QString::fromUtf8("Nº fichero ") + QString::number(fichero));
        return false;
    }
    d.abrirMensajeProceso(QString::fromUtf8("Comprimiendo datos"), false);
    const QString clave = a_.VersionRemota ? a_.PasswordSaaS : ClaveConjunto921(a_);
    fallo = ComprimirCopia(archivo_, clave, base, exportacion, &error);
    d.cerrarMensajeProceso();
    if (fallo) {
        QFile::remove(sdb);
        d.aviso(QString::fromUtf8("No se indicó una unidad de destino válida para realizar la copia"), error);
        return false;
    }
    // Clears every .sdb in the folder, not just this one, so exports left behind by earlier runs
    // go too. This must follow the zip, which reads the file from here.
    for (const QString& n : QDir(exportacion).entryList({"*.sdb"}, QDir::Files))
        QFile::remove(platform::joinPath(exportacion, n));
    registrar(kAccesoCopia);
    d.aviso(QString::fromUtf8("Se ha generado correctamente el fichero de copia de seguridad"),
            QFileInfo(archivo_).fileName());
    return true;
}

bool TLogicaCopias::CopiaNube() {
    platform::ServicioDialogos& d = platform::dialogos();
    QString error;
    {
        TFicherosCerrados cerrados(acciones_);
        error = copiaNubeConProgreso(a_, acciones_, QDate::currentDate());
    }
    if (!error.isEmpty()) {
        d.aviso(QString::fromUtf8(kErrorCopia), error);
        return false;
    }
    d.aviso(QString::fromUtf8("La copia de seguridad en la nube se generó con éxito"), QString());
    return true;
}

// ---------------------------------------------------------------------------
// Restore window

QString TLogicaRestaurar::ArchivoInicial() const {
    // Looks in the folder that the backup window proposes as its destination, so a copy made with
    // the defaults is found without browsing.
    const QString ruta = a_.RaizPrograma() + "/" + a_.FAplicacion + "/" + NombreCopiaLocal(a_);
    return QFileInfo::exists(ruta) ? ruta : QString();
}

bool TLogicaRestaurar::ArchivoValido(const QString& ruta) const {
    const QString r = ruta.trimmed();
    if (r.isEmpty())
        return true;
    if (!QFileInfo(r).isFile()) {
        platform::dialogos().aviso(QString::fromUtf8("El fichero indicado no existe"), QString());
        return false;
    }
    // The name ties an archive to the open set, so a renamed copy is refused. Both sides are
    // upper-cased, so a difference in case alone does not matter.
    if (QFileInfo(r).fileName().toUpper() != NombreCopiaLocal(a_).toUpper()) {
        platform::dialogos().aviso(QString::fromUtf8("Fichero de copia de seguridad incorrecto"), QString());
        return false;
    }
    return true;
}

bool TLogicaRestaurar::Recuperar(const QString& archivo) {
    platform::ServicioDialogos& d = platform::dialogos();
    // Cleared before any check, so after a refused or failed restore CarpetaSeguridad does not
    // return the folder of an earlier one.
    seguridad_.clear();
    // ArchivoValido accepts an empty field, so emptiness has to be tested separately here.
    if (archivo.trimmed().isEmpty() || !ArchivoValido(archivo))
        return false;
    if (!d.confirmar(QString::fromUtf8("Confirme que desea recuperar la copia de seguridad"), QString(), false))
        return false;
    TRecuperacion r;
    r.Archivo = archivo.trimmed();
    r.Carpeta = CarpetaDatosConjunto(a_);
    r.BD = a_.FBDatos;
    r.TipoBD = a_.TipoBD;
    r.OtroPuesto = [this] { return OtroProgramaConConjunto(a_); };
    TEstadoRecuperacion e;
    {
        TFicherosCerrados cerrados(acciones_);
        d.abrirMensajeProceso(QString::fromUtf8("Recuperando copia de seguridad"), false);
        // The password prompt is a window of its own: the progress window
        // makes way for it.
        r.PedirClave = [&](QString* clave) {
            // Close and open stay paired even when the prompt is cancelled, so the progress window
            // is up again when RecuperarCopia continues and for the close that follows it.
            d.cerrarMensajeProceso();
            const bool dada = acciones_.PedirClave && acciones_.PedirClave(clave);
            d.abrirMensajeProceso(QString::fromUtf8("Recuperando copia de seguridad"), false);
            return dada;
        };
        e = RecuperarCopia(r);
        d.cerrarMensajeProceso();
        // Done inside the block, so the restored set is registered before its files are reopened.
        if (e == TEstadoRecuperacion::Correcta)
            RegistrarConjuntoRecuperado(a_, r);
    }
    switch (e) {
    case TEstadoRecuperacion::Correcta:
        seguridad_ = r.CarpetaSeguridad;
        registrar(kAccesoRestauracion);
        d.aviso(QString::fromUtf8("El fichero de copia de seguridad se ha restaurado correctamente"), QString());
        return true;
    case TEstadoRecuperacion::Bloqueada:
        d.aviso(QString::fromUtf8("Existe otro puesto de trabajo dentro de la aplicación"),
                r.Detalle + QString::fromUtf8(": no se puede realizar la recuperación de datos"));
        return false;
    case TEstadoRecuperacion::ClaveIncorrecta:
        d.aviso(QString::fromUtf8("Contraseña incorrecta"), QString());
        return false;
    // Leaves the switch for the general notice below, which shows the detail that RecuperarCopia
    // left in `r`.
    case TEstadoRecuperacion::Error:
        break;
    }
    d.aviso(QString::fromUtf8("Se ha producido un error al recuperar el fichero de copia de seguridad"), r.Detalle);
    return false;
}
