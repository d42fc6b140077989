#pragma once
// The older list definitions: the definitions file "<app>IF.QBX" in the
// product's DATOS folder, one line per definition, 68 values joined by the
// separator U+00FF in Windows-1252, lines ended by CR LF. Several
// workstations share it: each change (one definition saved or deleted) is
// made under the file's lock over the file as it then stands, and the file
// is replaced whole, never left half written.
//
// A line that cannot be a definition (longer than kLongitudMaximaLineaAnterior,
// more than 68 values, an empty key, control characters) is reported and
// kept as it was: it is written back unchanged, after the definitions, so
// that nothing stored is lost.

#include "reportgen/DatosInforme.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

inline constexpr int kValoresInformeAnterior = 68;
inline constexpr int kLongitudMaximaLineaAnterior = 4000;

struct RInformeAnterior {
    QString APL, COD, NOM;
    int FIC = 0;
    QString TIT;
    int ORI = 0, LET = 0, LIN = 0;
    QString LINSQL;
    std::array<QString, 10> CAM, DES, CAMREL;
    std::array<int, 10> POS{};
    QString ORD, GRUA, TOTA, TOT; // one character per column, "*" when marked
    std::array<QString, 4> CAMINC, VAL;
    std::array<int, 4> COMP{};
    std::array<int, 3> REL{};

    // Character n (1-based) of a flag text is "*".
    static bool Marca(const QString& flags, int n) { return n >= 1 && n <= flags.size() && flags[n - 1] == '*'; }
};

// Reads one line; false with *error when it is not a definition.
bool LeerLineaInformeAnterior(const QString& linea, RInformeAnterior* r, QString* error = nullptr);
// The line of a definition (without its line end).
QString EscribirLineaInformeAnterior(const RInformeAnterior& r);
// A text that a value may hold: no separator, no line break, no control
// character, nothing Windows-1252 lacks.
bool TextoValidoAnterior(const QString& t);

struct RFicheroInformesAnteriores {
    QList<RInformeAnterior> Informes; // by APL then COD (case ignored), one per key
    QStringList LineasDanadas;        // kept as read
    QStringList Avisos;               // "Línea n: ..." for every damaged line

    int Buscar(const QString& apl, const QString& cod) const;
    // Adds the definition or replaces the one with its key.
    void Poner(const RInformeAnterior& r);
    bool Quitar(const QString& apl, const QString& cod);
    QList<RInformeAnterior> DeAplicacion(const QString& apl) const;
};

// DiscoDatos + RutaRaiz + "/" + app + "/DATOS/" + app + "IF.QBX".
QString RutaInformesAnteriores();

// Reads the file; a missing folder (one level) and a missing file are
// created. False with *error when the file cannot be read or created.
bool CargarFicheroInformes(const QString& ruta, RFicheroInformesAnteriores* f, QString* error = nullptr);
// Writes the whole file, the definitions by APL then COD and the damaged
// lines after them. False, leaving the old file, when it cannot be written
// or a value holds a text the format cannot keep (*error names it).
bool GrabarFicheroInformes(const QString& ruta, const RFicheroInformesAnteriores& f, QString* error = nullptr);
// One change of the file as it stands now: under its lock (the file
// "<file>.LCK" beside it, waited for up to kEsperaBloqueoInformesMs), the
// file is read again, `cambio` applied to what it holds and the whole file
// written through a temporary file moved over it, so that a definition
// another workstation saved meanwhile stays. *f gets the file as written.
// False, with the file as it was, when it cannot be locked, read or
// written (*error says why).
inline constexpr int kEsperaBloqueoInformesMs = 10000;
bool ActualizarFicheroInformes(const QString& ruta,
                               const std::function<void(RFicheroInformesAnteriores&)>& cambio,
                               RFicheroInformesAnteriores* f, QString* error = nullptr);

// --- Move into the report definition store

// The definition of the newer store that an older one becomes: header,
// columns (related fields through their join chain) and filters (the free
// condition through the strict parser, else the four conditions). `d` comes
// opened (AbrirInforme) with its catalogue. False with *error when the free
// condition is refused; the four conditions are not used then either.
bool ConvertirInformeAnterior(const RInformeAnterior& a, RDatosInforme& d, QString* error = nullptr);
// The value of a condition of an older definition as its generator wrote
// it into the condition: numbers by the field's type, anything else quoted.
QString ValorCondicionAnterior(int tip, const QString& v);

// Moves every definition of the file into the store under the running
// application's code (an existing code is replaced), once: when the key
// "INFORMESPROCESADOS" of the product's key file is empty; then the key is
// written "*". Without the product's key file nothing is moved (the mark
// could not be kept, and each opening would replace the definitions edited
// since). The file is not changed. The lines refused are listed in
// *avisos. False when the file could not be read or a save failed (*error).
bool ImportarInformesAnteriores(const TCatalogoInforme& catalogo, QStringList* avisos = nullptr,
                                QString* error = nullptr);
