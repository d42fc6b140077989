#pragma once
// The one application object of the process. Every subsystem reaches it
// through ObtenerAplicacion(); the main window owns it.

#include <QObject>
#include <QString>

enum TMoneda { MoPesetas, MoEuros };

// Database kinds of an installation (TipoBD).
enum : int {
    kTipoBDEscritorio = 11, // desktop-engine file tables: one SQLite database per set
    kTipoBDFirebird = 12,
    kTipoBDSQLServer = 13,
};

class TAplicacion : public QObject {
    Q_OBJECT
public:
    explicit TAplicacion(QObject* parent = nullptr);
    ~TAplicacion() override;

    // Product and family
    QString FAplicacion = "QBXIMP";
    QString AplicacionActiva = "QBXIMP";
    int VersionPrograma = 0;

    // Open database set
    QString FBDatos;              // set code; prefixes every table name of the set
    TMoneda Moneda = MoPesetas;
    int TipoBD = kTipoBDEscritorio;

    // Folders (already mapped under the installation root)
    QString RutaDatos;            // data folder of the open set
    QString RutaDatosQBX;         // data folder of the family's common set
    QString RutaTemporales;       // private temporary folder of this workstation

    // Names of the open Qt SQL connections (empty = not open).
    QString ConexionPrincipal;    // the set's database (kind 11, 12 or 13)
    QString ConexionQBX;          // the family's common set (files 45000 + n)
    QString ConexionTemporales;   // SQLite working tables (kind 10)

    // User
    int NumeroUsuario = -1;
    QString NombreUsuario;

    // Step under way, shown after "Error en proceso: " when the open fails.
    QString MensajeProceso;
};

// The application object of the process (nullptr before one exists). The
// first TAplicacion created registers itself; its destructor unregisters it.
TAplicacion* ObtenerAplicacion();
