#pragma once
// The table and field catalogues of a product ("_F" and "_C" files): one
// record per line, items separated by U+00FF, counted from 0. The open
// sequence loads them into working sets and builds and checks every table
// from them; the catalogue is authoritative for the schema.

#include "data/FilaCampo.h"

#include <QList>
#include <QString>
#include <QStringList>

// One line of the table catalogue.
struct TFilaFichero {
    int COD = 0;        // file number within the product
    QString NOM;        // description (40)
    QString VIS;        // "*" = shown in user lists of tables
    QString MAE;        // "*" = master table
    QString TEM;        // "*" = per-workstation working table (SQLite)
    QString IGN;        // item 5: "*" = the loader ignores the line
    QString OZT;        // "*" = only in the branded files edition
    QString TIT;        // title (40)
    QString DET;        // "*" = detail table
    int FICMAE = 0;     // master table number
    int MODU = 0;       // module code

    bool esTemporal() const { return TEM == "*"; }
    bool esAlmacenada() const { return TEM.isEmpty(); }
};

// A product's catalogue: its table rows in ascending COD and its field rows in
// ascending (FIC, ORD).
struct TCatalogoProducto {
    QList<TFilaFichero> ficheros;
    QList<TFilaCampo> campos;

    // Field rows of one file, in ORD order.
    QList<TFilaCampo> camposDe(int cod) const;
    const TFilaFichero* fichero(int cod) const;
};

// Parsing of one line (texts cut to their widths, numbers read as integers,
// 0 when empty or not a number).
TFilaFichero LeerLineaFichero(const QString& linea);
TFilaCampo LeerLineaCampo(const QString& linea);
// The lines of a catalogue file written back (used to write catalogues).
QString EscribirLineaFichero(const TFilaFichero& f);
QString EscribirLineaCampo(const TFilaCampo& c);

// Lines of a Windows-1252 text file (CR LF or LF); an empty list when the
// file is missing. `existe` tells which.
QStringList LeerLineasCp1252(const QString& ruta, bool* existe = nullptr);

// The catalogue files of a product below the installation root:
// <root>/<P>/FICHEROS/<P>_F.QBX and _C.QBX.
QString RutaCatalogoFicheros(const QString& raiz, const QString& producto);
QString RutaCatalogoCampos(const QString& raiz, const QString& producto);

// The tables working set of a product. A line whose item 5 is "*" is never
// loaded; with `Todos` false only the visible stored tables remain; outside
// the branded files edition a table marked OZT is left out. A missing file
// gives an empty list. Sorted by COD; a repeated COD keeps its first line.
QList<TFilaFichero> CrearTemporalFicheros(const QString& rutaF, bool Todos, bool EsOstrelFiles = false);
QList<TFilaFichero> CrearTemporalFicheros(const QStringList& lineas, bool Todos, bool EsOstrelFiles = false);

// The columns working set: the columns of one file, or of all files when
// `NumFichero` is 0. Lines with FIC 0 are skipped; with a file number the
// reading stops at the first line of a higher file (the catalogue is ordered
// by file number). Sorted by (FIC, ORD); a repeated (FIC, ORD) keeps its
// first line.
QList<TFilaCampo> CrearTemporalCampos(const QString& rutaC, int NumFichero);
QList<TFilaCampo> CrearTemporalCampos(const QStringList& lineas, int NumFichero);

// The tables of a product's catalogue, and of the common one when given,
// counted by kind: 0 every table, 1 the working tables ("*" in TEM), 2 the
// tables not reserved to the branded files edition (no "*" in OZT), 3 the
// working tables not reserved to it. The common catalogue counts every
// table for kinds 0 and 2 and its working tables for 1 and 3. Any other
// kind counts nothing.
int ContarFicheros(const QList<TFilaFichero>& producto, const QList<TFilaFichero>* comun, int tipo);

// Both working sets of a product, loaded whole (Todos true).
TCatalogoProducto CargarCatalogo(const QString& raiz, const QString& producto, bool EsOstrelFiles = false);

// Table name of a file: the set code + COD in 3 digits; "QBX" + 3 digits for
// the common set.
QString NombreTabla(const QString& prefijo, int cod);
