#pragma once
// What the backup and restore windows and the close of a set do, apart from
// their widgets: the checks of the typed paths, the copies and the restore
// with their progress window and notices (through the dialog service).

#include <QDate>
#include <QString>

#include <functional>

class TAplicacion;

// How the windows reach the rest of the program (the composition root fills
// them): closing the set's files and connections before its files are read
// or replaced, and opening them again afterwards.
struct TAccionesCopias {
    std::function<void()> CerrarFicheros;
    std::function<void()> ReabrirFicheros;
    // The cloud upload (SubirCopiaSeguridadAzure with the customer, 10 copies,
    // production, container made when missing); true on success.
    std::function<bool(const QString& archivo)> SubirNube;
    // The password prompt of a protected archive; false when cancelled.
    std::function<bool(QString* clave)> PedirClave;
};

// The cloud copy of the open set: its files zipped into the temporary folder
// as APP3 + set + ".zip" (no header file), encrypted with the set's password,
// uploaded, and on success the date written into set + "ENT.TXT". Empty on
// success, the reason otherwise (the entry file then stays as it was).
QString CopiaNubeConjunto(const TAplicacion& a, const std::function<bool(const QString&)>& subir, const QDate& hoy);

// The close-time cloud copy when data changed and the workstation has cloud
// copies on and one is due: asks first, releases the set's files (`liberar`),
// copies and tells a failure. True when a copy was made.
bool CopiaNubeAlSalir(TAplicacion& a, const TAccionesCopias& acciones, const QDate& hoy);

class TLogicaCopias {
public:
    TLogicaCopias(TAplicacion& a, TAccionesCopias acciones) : a_(a), acciones_(std::move(acciones)) {}

    // The destination the window opens with.
    QString RutaInicial() const;
    // The cloud copy is offered outside hosted and sibling modes, on sets
    // that are not kept in SQL Server.
    bool NubeVisible() const;
    // The exit of the destination field: false (with the notice) when the
    // folder does not exist; the field is then emptied.
    bool RutaValida(const QString& ruta) const;
    // The local copy into `destino`; true when the archive was written.
    bool CopiaLocal(const QString& destino);
    // The cloud copy; true when it was uploaded.
    bool CopiaNube();
    QString UltimoArchivo() const { return archivo_; }

private:
    // A SQL Server set: every table exported into one SQLite file, zipped.
    bool CopiaServidor(const QString& destino);

    TAplicacion& a_;
    TAccionesCopias acciones_;
    QString archivo_;
};

class TLogicaRestaurar {
public:
    TLogicaRestaurar(TAplicacion& a, TAccionesCopias acciones) : a_(a), acciones_(std::move(acciones)) {}

    // The local copy's default archive when it exists, else empty.
    QString ArchivoInicial() const;
    // The exit of the archive field: false (with the notice) when the file
    // does not exist or is not a local copy of the open set.
    bool ArchivoValido(const QString& ruta) const;
    // Asks, then restores; true when the set's files were replaced.
    bool Recuperar(const QString& archivo);
    QString CarpetaSeguridad() const { return seguridad_; }

private:
    TAplicacion& a_;
    TAccionesCopias acciones_;
    QString seguridad_;
};
