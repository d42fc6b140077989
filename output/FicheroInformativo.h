#pragma once
// What the writers of the informative returns (180, 184, 190, 193, 347, 349)
// share: the detail file that the type-2 lines stream into while a
// declaration is written, the error lists with their capacities, the cover
// records, the join of the type-1 record and the type-2 lines into the
// presentation file (whole or not at all), and the run of the agency's
// per-year kit for the older exercises.
//
// A declaration is written in one pass: the master's initialiser,
// AbrirFicheroModeloNNN, one GrabarRegistroDetalleNNN per line and
// GenerarFicheroModeloNNN. The lines never stay in memory: a declaration of
// any size uses the same memory.

#include "output/FicheroAEAT.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;
class TEscritorDetalle;

// Installation settings of the agency's per-year kits of the informative
// returns: the kit of model nnn for the year yyyy lives in the folder
// <Carpeta>/nnnyyyy/ and is started as nnnyyyy + Extension.
struct TAjustesKitsAEAT {
    // Folder of the kits. Empty: "VIRADI" below the installation root.
    QString Carpeta;
    QString Extension = QStringLiteral(".BAT");
    // Extension of the older years' print and validation programs (347PDF,
    // VI347, 390PDF).
    QString ExtensionProgramas = QStringLiteral(".EXE");
    // A kit still running (or still holding its busy flag "FLAG.TXT") after
    // this is stopped and the run fails.
    int TiempoMaximoMs = 300000;
    // Fetches the package `paquete` into `carpeta` when the user agrees to
    // download a missing kit; true when the kit is there afterwards, else
    // `error` says why the download failed. Unset: no download is possible
    // and the run fails.
    std::function<bool(const QString& paquete, const QString& carpeta, QString& error)> Descargar;
};
TAjustesKitsAEAT& AjustesKitsAEAT();

// A kit missing on the workstation: asks to download it and does. Empty
// when the kit's program is there afterwards; otherwise the run's errors:
// the missing kit, and why its download failed when one was tried.
QStringList DescargarKitAEAT(const QString& modelo, int anoKit);

// The folder of the kit of `modelo` ("347") for `anoKit`, and its program.
QString CarpetaKitAEAT(const QString& modelo, int anoKit);
QString ProgramaKitAEAT(const QString& modelo, int anoKit);

// The working files of one declaration: a private folder of its own (inside
// the working folder of the agency files, so two runs never share them) that
// holds the detail file "MODnnn.TXT", the cover, the intermediate file, the
// kit's error file "E" and its PDF. The folder goes when the declaration's
// master does.
class TFicheroDetalle {
public:
    explicit TFicheroDetalle(const QString& modelo);
    ~TFicheroDetalle();
    TFicheroDetalle(const TFicheroDetalle&) = delete;
    TFicheroDetalle& operator=(const TFicheroDetalle&) = delete;

    // The folder and the detail file could be created.
    bool Abierto() const { return abierto_; }
    QString Modelo() const { return modelo_; }
    QString Carpeta() const;
    QString Ruta(const QString& nombre) const;
    QString RutaDetalle() const;

    // Appends one type-2 line (CR LF added). A line with fields that did
    // not fit (`correcta` false) is still written, but no presentation file
    // will be made of the declaration.
    void Escribir(const QString& linea, bool correcta);
    void Escribir(QByteArrayView linea, bool correcta);
    // The same for the record of `l`, which may have been made in place at
    // the end of Pendiente() (nothing is copied then).
    void Escribir(const TLineaAEAT& l, bool correcta);
    // Where a line can be made in place: behind the lines not yet written.
    QByteArray& Pendiente() { return pendiente_; }
    int Lineas() const { return lineas_; }
    int LineasIncorrectas() const { return incorrectas_; }
    bool ErrorEscritura() const { return errorEscritura_; }

    // Closes the detail file; then copies it, in order, behind what `destino`
    // already holds. False when it cannot be read whole or written.
    bool Cerrar();
    bool CopiarDetalle(QIODevice& destino);
    void BorrarDetalle();

    // Makes the presentation file `ruta` of the type-1 record `tipo1` (its
    // bytes with the CR LF) and the lines, whole or not at all. The detail
    // file keeps room for a record of its lines' length before them: when
    // `tipo1` is that long the record goes into that room and the detail
    // file itself becomes `ruta` (it is then gone); otherwise, or where it
    // cannot be moved there (another disk, a link), the record and the lines
    // are copied. False when neither could be done.
    bool Presentar(const QByteArray& tipo1, const QString& ruta);

private:
    // The line that Pendiente() holds from `inicio` on is complete.
    void Anotar(qsizetype inicio, bool correcta);
    // The same for a line (not the first) whose CR LF is already there.
    void Anotada(bool correcta);
    // Hands the pending lines to the writer of the file (started with the
    // first full buffer): they are written while the next lines are made.
    void Volcar();
    // Waits until every line handed over is in the file.
    void Esperar();
    // Waits, then ends the writer.
    void TerminarEscritor();
    static constexpr qsizetype kTamanoPendiente = 1 << 18;

    QString modelo_;
    std::unique_ptr<QTemporaryDir> carpeta_;
    QFile fichero_;
    QByteArray pendiente_;    // lines not yet written to fichero_
    qsizetype reservado_ = 0; // room left for the type-1 record before the lines
    bool abierto_ = false;
    bool errorEscritura_ = false;
    // Declared after fichero_, so that it is gone before the file closes.
    std::unique_ptr<TEscritorDetalle> escritor_;
    int lineas_ = 0;
    int incorrectas_ = 0;
};
using TFicheroInformativo = std::shared_ptr<TFicheroDetalle>;

// Capacities of the error lists.
inline constexpr int kErroresInformativa = 100;     // 180, 347, 349
inline constexpr int kErroresInformativaCorta = 50; // 184, 190, 193

// The slot (0-based) where the next error goes: while there is room the
// count grows; at the capacity the last slot is taken again.
int PosicionErrorInformativa(int& numeroErrores, int capacidad);

// The error of a line whose field does not fit: names the line and the party.
QString ErrorDeLinea(int linea, const QString& nif, const QString& nombre, const QString& error);

// Ends a type-2 line: writes it (CR LF added) to the declaration's detail
// file and returns its field errors, each naming the line and the party.
// Without a detail file (AbrirFicheroModeloNNN not called) nothing is
// written and that is the error.
QStringList EscribirLineaDetalle(const TFicheroInformativo& fichero, const TLineaAEAT& l,
                                 const QString& nif, const QString& nombre);

// The type-2 line that `linea`(l, m, d) builds into a record builder `l`:
// alone, with its errors (TextoLineaDetalle), or written to the master's
// detail file as EscribirLineaDetalle does (GrabarLineaDetalle).
template <class Linea, class Maestro, class Detalle>
QString TextoLineaDetalle(Linea linea, const Maestro& m, const Detalle& d, QStringList* errores) {
    TLineaAEAT l;
    linea(l, m, d);
    return l.Terminar(errores);
}
// The line is made in place behind the detail file's pending lines.
template <class Linea, class Maestro, class Detalle>
QStringList GrabarLineaDetalle(Linea linea, const Maestro& m, const Detalle& d, const QString& nif,
                               const QString& nombre) {
    if (!m.Fichero) {
        TLineaAEAT l;
        return EscribirLineaDetalle(m.Fichero, l, nif, nombre);
    }
    TLineaAEAT l(m.Fichero->Pendiente());
    linea(l, m, d);
    return EscribirLineaDetalle(m.Fichero, l, nif, nombre);
}

// Adds an amount to a total, rounded to cents after each addition.
void SumarTotal(double& total, double importe);

// The contact checks of the writers from 2012.
inline const QString kSinTelefonoContacto = QStringLiteral("Teléfono de contacto sin contenido");
inline const QString kSinPersonaContacto = QStringLiteral("Persona de contacto sin contenido");

// The common head of the type-1 record (positions 1 to 107): "1", the
// model, the exercise, the declarant's tax id, name, support, contact phone
// and contact person.
void CabeceraTipo1(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& nif,
                   const QString& nombre, QChar soporte, const QString& telefono,
                   const QString& contacto);
// Positions 108 to 135: the declaration number, "C", "S" and the number of
// the earlier declaration (mode 3).
void DeclaracionTipo1(TLineaAEAT& l, const QString& numero, bool complementaria, bool sustitutiva,
                      const QString& anterior);
// The head of a type-2 line (positions 1 to 17): "2", model, exercise and
// the declarant's tax id.
void CabeceraTipo2(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& nif);
// The party of a type-2 line (positions 18 to 75): its tax id, its
// representative's and its name (mode 6).
void PersonaTipo2(TLineaAEAT& l, const QString& nif, const QString& representante,
                  const QString& nombre);

// The declarant's address, office and signer on the cover of a printed
// presentation, as the masters with a cover hold them.
struct TDomicilioPortada {
    int Administracion = 0;
    QString SiglaDireccion, Direccion;
    int NumeroDireccion = 0;
    QString Poblacion;
    int Provincia = 0;
    int CodigoPostal = 0;
    int FechaEmision = 0;
    QString NombreFirmante, CargoFirmante;
};

// The cover data of a printed presentation.
struct TDatosPortada : TDomicilioPortada {
    QString Modelo;
    int Ejercicio = 0;
    QString NIF;
};

// What the master of every informative return holds alike (the windows read
// these names): the exercise, the declarant's name and contact, the kind of
// declaration, the detail file being written, where the presentation file
// goes and the outcome of the run.
struct TMaestroInformativo {
    int Ejercicio = 0;
    QString Nombre;
    QString TelefonoContacto, NombreContacto;
    bool Sustitutiva = false, Complementaria = false;
    TFicheroInformativo Fichero; // the open detail file
    bool Listado = false;        // the run went through
    QString RutaFichero, NombreFichero;
    int NumeroErrores = 0;
    // Where the last generation wrote its file (presentation or intermediate).
    QString RutaGenerada;
};
// The long cover (151 characters) and the short one (100).
QString PortadaLarga(const TDatosPortada& p, QStringList* errores);
QString PortadaCorta(const TDatosPortada& p, QStringList* errores);
// The long cover built into `l`, for covers that go on (184).
void PortadaLarga(TLineaAEAT& l, const TDatosPortada& p);

// What the generator of an informative return hands to the frame.
struct TGeneracionInformativa {
    QString Modelo;
    int Ejercicio = 0;
    int AnoKit = 0;              // the kit's year (usually the exercise)
    int AnoSinKit = 2012;        // from this exercise on the kit is not run
    bool Internet = false;       // electronic presentation
    bool SiempreEnRuta = false;  // 193, 349: always RutaFichero + NombreFichero, validation run
    bool SinEjecutarKit = false; // the kit is checked but not run (Biscay variant of 190)
    bool HojaAdicional = false;
    int NumeroImpresion = 0;
    QString NombrePortada;       // cover file name; empty: no cover
    QString Portada;             // cover line
    QString Registro1;           // type-1 line
    QStringList ErroresRegistro; // fields of the type-1 record or cover that do not fit
    QString RutaFichero, NombreFichero;
    enum class Borrado { Nada, Intermedio, PresentacionOIntermedio };
    Borrado TrasErroresKit = Borrado::Intermedio;
    bool BorrarDetalle = true;
};

// The fields that every master with a cover names alike.
template <class Maestro>
TDatosPortada DatosPortada(const QString& modelo, const Maestro& m, const QString& nif) {
    TDatosPortada p;
    static_cast<TDomicilioPortada&>(p) = m;
    p.Modelo = modelo;
    p.Ejercicio = m.Ejercicio;
    p.NIF = nif;
    return p;
}

// The run's data that every master names alike.
template <class Maestro>
TGeneracionInformativa GeneracionDe(const QString& modelo, const Maestro& m) {
    TGeneracionInformativa g;
    g.Modelo = modelo;
    g.Ejercicio = g.AnoKit = m.Ejercicio;
    g.RutaFichero = m.RutaFichero;
    g.NombreFichero = m.NombreFichero;
    return g;
}

struct TResultadoInformativa {
    // The presentation file was written.
    bool Escrito = false;
    // The run went through (file written; kit, when run, ended without errors).
    bool Correcto = false;
    // The kit was run (exercises before AnoSinKit).
    bool KitEjecutado = false;
    // Errors to add to the master's list, in order.
    QStringList Errores;
    // Where the file went (the presentation file or the intermediate file).
    QString Ruta;
};

// Closes the detail file and does steps common to every informative
// generator: kit check (with the download offer), cover, the presentation
// file made of the type-1 line and the detail lines (written whole or not at
// all; not at all when a field of any record did not fit), the kit run for
// older exercises and the deletions after kit errors. Notices go through the
// dialog service.
TResultadoInformativa GenerarInformativa(const TGeneracionInformativa& g,
                                         const TFicheroInformativo& fichero);

// The run of a kit: programs and arguments, as the kit is given them.
struct TLlamadaKitAEAT {
    QString Programa;
    QStringList Argumentos;
    QString Carpeta;
};
TLlamadaKitAEAT LlamadaKitAEAT(const TGeneracionInformativa& g, const QString& presentacion,
                               const QString& ficheroE, const QString& pdf, const QString& portada);

// Runs a kit through the module runner and waits for its busy flag to go,
// within the kits' time-out. A kit that is missing, cannot start, crashes,
// ends with an error status or outlives the time-out is a failure with its
// reason (and what it started is ended with it); otherwise the lines of
// `ficheroE` are its errors, at most kErroresInformativa of them, the last
// saying that there were more when there were.
struct TResultadoKitAEAT {
    bool Correcto = false;
    QStringList Errores;
    // The kit left its error file: it ran and found errors.
    bool ConFicheroE = false;
};
TResultadoKitAEAT EjecutarKitAEAT(const QString& modelo, const TLlamadaKitAEAT& llamada,
                                  const QString& ficheroE);

// The run's data of a master that can also be presented on paper: the kind
// of presentation, the print module's extra page and the print number too.
template <class Maestro>
TGeneracionInformativa GeneracionImpresaDe(const QString& modelo, const Maestro& m) {
    TGeneracionInformativa g = GeneracionDe(modelo, m);
    g.Internet = m.Internet;
    g.HojaAdicional = m.HojaAdicional;
    g.NumeroImpresion = m.NumeroImpresion;
    return g;
}

// The cover of a presentation on paper, file `nombre`: `portada`(&errors)
// gives its line. An electronic presentation has none.
template <class Portada>
void PortadaImpresa(TGeneracionInformativa& g, const QString& nombre, Portada portada) {
    if (g.Internet)
        return;
    QStringList errores;
    g.NombrePortada = nombre;
    g.Portada = portada(&errores);
    g.ErroresRegistro << errores;
}

// GenerarInformativa for master `m`: where the file went and the frame's
// errors, each through `anadirError`(m, text), go to the master.
template <class Maestro, class AnadirError>
TResultadoInformativa GenerarInformativaDe(const TGeneracionInformativa& g, Maestro& m,
                                           AnadirError anadirError) {
    const TResultadoInformativa r = GenerarInformativa(g, m.Fichero);
    m.RutaGenerada = r.Ruta;
    for (const QString& e : r.Errores)
        anadirError(m, e);
    return r;
}

// The contact checks of the designs from `desde`: a missing phone or person.
template <class Maestro, class AnadirError>
void ComprobarContacto(Maestro& m, int desde, AnadirError anadirError) {
    if (m.Ejercicio < desde)
        return;
    if (m.TelefonoContacto.trimmed().isEmpty())
        anadirError(m, kSinTelefonoContacto);
    if (m.NombreContacto.trimmed().isEmpty())
        anadirError(m, kSinPersonaContacto);
}
