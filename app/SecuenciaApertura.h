#pragma once
// The steps of start-up that other subsystems carry out, as the main window
// calls them: sign-in, the choice of the database set, the open sequence, the
// one-time conversions, the post-open steps and the close-time steps. The
// composition root (main/) installs the implementation; this base class
// does nothing and lets the start-up go on, so the program starts on an
// installation with one database set.
//
// Operations named "Abrir", "GestionarUsuarios" return true when they FAIL.
// An operation may also throw (std::exception): the main window then shows
// "Error en proceso: " + MensajeProceso and ends the program.

#include <QList>
#include <QString>

class TAplicacion;

// What the start-up update check is given.
struct TDatosChequearActualizacion {
    QString Empresa;     // brand code + "_" + yyyymmdd (+ "_" + owner for KORVELIA)
    int Programa = 3;
    int Registros = 0;   // companies in table 1
    int Mantenimiento = 99;
};

// One row of the companies table (file 1) as the start-up reads it.
struct TEmpresaInicio {
    int COD = 0;
    QString COMPLE;
};

// The latest years the installed version may file (from VersionPrograma).
struct TLimitesEjercicio;

class TSecuenciaApertura {
public:
    virtual ~TSecuenciaApertura() = default;

    // Local or hosted sign-in; true = failed or cancelled (the program ends).
    virtual bool GestionarUsuarios(TAplicacion&) { return false; }
    // The number of database sets of this program the user may open; with
    // exactly one it is made current (FBDatos) and opened at once, with any
    // other number the database-selection window opens. A negative number
    // ends the program (the implementation has shown why, for example "El
    // usuario no tiene acceso a ninguna Base de datos").
    virtual int LeerBasesdeDatos(TAplicacion&) { return 1; }
    // The database-selection window: the code chosen, empty when cancelled.
    virtual QString ElegirBasedeDatos(TAplicacion&) { return {}; }
    // Makes the chosen set current; false ends the program.
    virtual bool SalidaBasedeDatos(TAplicacion&, const QString&) { return true; }
    // The open sequence of the current set, up to its checked tables and the
    // main window's caption; true = failed. The main window then builds the
    // menus and tool bars and calls TerminarApertura.
    virtual bool Abrir(TAplicacion&, bool /*soloAbrir*/) { return false; }
    // The rest of the open sequence once the menus are built: the access
    // log, the set's entry file and, last, the clearing of its structure
    // mark (so a failure before it checks the structure again at the next
    // start); true = failed.
    virtual bool TerminarApertura(TAplicacion&, bool /*soloAbrir*/) { return false; }
    // The engine's text of the last failure (the second line of the notice
    // "Error en proceso: "); empty when there is none.
    virtual QString DetalleError() const { return {}; }
    // The one-time data conversions.
    virtual void CambiosdeVersion(TAplicacion&) {}

    // Post-open set-up, in this order. InicializarParametros fills the
    // current parameters with the year limits and clears the current
    // company's Ruriravu flag.
    virtual void InicializarParametros(TAplicacion&, const TLimitesEjercicio&) {}
    virtual void BuscarAplicacionesRelacionadas(TAplicacion&) {}
    // The companies of table 1 (code and name), in table order.
    virtual QList<TEmpresaInicio> LeerEmpresas(TAplicacion&) { return {}; }
    // True when the updater was started (the program ends).
    virtual bool ChequearActualizacion(TAplicacion&, const TDatosChequearActualizacion&) {
        return false;
    }
    virtual void LeerDatosLegislacion(TAplicacion&) {}
    virtual void DesactivarOpciones(TAplicacion&) {}

    // When the main window closes (access log, cloud backup, closing the
    // connections).
    virtual void CierreBasedeDatos(TAplicacion&) {}
};
