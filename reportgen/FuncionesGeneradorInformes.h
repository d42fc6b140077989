#pragma once
// The operations that build and reshape a report definition, and its printed
// geometry: default widths, placing of new columns and the definition lines
// handed to the list report.

#include "reportgen/DatosInforme.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TInforme;

int AnadirColumna(RDatosInforme& d, const RCampos& c);
int AnadirFiltro(RDatosInforme& d, const RFiltro& f);
void LimpiarColumna(RCampos& c);
void CalcularOrdenInforme(RDatosInforme& d);
void CargarFicherosInforme(RDatosInforme& d);

// The files a report of this program may read: the files offered as a
// report's master (visible, not a detail), their detail files and the files
// their fields link to, and so on. Nothing else of the database (the common
// set's users, the report definitions themselves) is ever read by a report.
QSet<int> FicherosPermitidosInforme(const TCatalogoInforme& c);
// True when the master and every column, calculated column, filter
// reference and join chain of d name only permitted files; otherwise
// false and *error names the first file refused.
bool ComprobarFicherosInforme(const RDatosInforme& d, QString* error = nullptr);
// The file numbers a join chain names, in order.
QList<int> FicherosDeCadena(const QString& cadena);

// The join chain of a column that shows a field of a file linked to the data
// file: "|" + data file in three digits + the linking field + "|", then the
// same item for each of the further link fields that is not empty.
QString CadenaRelacion(int ficheroDatos, const QString& campo, const QString& enlaceA, const QString& enlaceB);
// The data file's linking field of such a chain (the first item's field);
// empty when the chain is empty.
QString CampoDeCadena(const QString& cadena);

// The user's condition on the master file's fields ("NIF = 'B1' AND (POS > 5
// OR POB = 'Sevilla')") becomes the fifth filter with one reference per
// field. The text is read by the strict condition parser: comparisons with
// literals, IS [NOT] NULL, LIKE, IN, AND / OR and brackets; keywords in any
// case. Anything else, or a field the master file lacks, is refused: false,
// *error says why and the filters are left as they were. An empty text
// leaves four filters and no condition.
bool ConvertirFiltroSQL(RDatosInforme& d, const QString& texto, QString* error = nullptr);

// One filter line of the simple editor: a field of the data file, a
// comparison ("=", "<>", "<", "<=", ">", ">=", empty for none), the value as
// typed (a date as dd/mm/yyyy, a number in the Spanish form) and the
// relation that joins it to the next line (0 none, 1 "Y", 2 "O").
struct RLineaFiltro {
    QString Campo;
    QString Comparacion;
    QString Valor;
    int Relacion = 0;
};
// The four lines as the first four filters: lines joined by "O" make one
// filter (their conditions joined by " OR ", one reference each, the later
// filters of the run marked deleted); a line without a field adds nothing.
// A value the field cannot hold is false with *error, and the filters are
// left as they were.
bool LineasAFiltros(RDatosInforme& d, const QList<RLineaFiltro>& lineas, QString* error = nullptr);
// The first four filters read back as up to four lines (a filter of several
// references on several lines joined by "O").
QList<RLineaFiltro> FiltrosALineas(const RDatosInforme& d);

// The brackets of an operation between columns: balanced and nested at
// most kProfundidadOperacion deep (outside references and quotes); false
// with *error otherwise.
inline constexpr int kProfundidadOperacion = 32;
bool ComprobarParentesisOperacion(const QString& texto, QString* error = nullptr);

// Calls fn for every word outside quoted stretches (apostrophes or double
// quotes) and puts its answer in place of the word. Braced references
// "{...}" are passed whole, braces included.
QString ReemplazarPalabras(const QString& texto, const std::function<QString(const QString&)>& fn);

// --- Layout
void AsignarTamanosInforme(RDatosInforme& d);
int AnchoColumnaTipo(const RPropiedades& p, int tipo, int longitud);
int PosicionSiguienteColumna(const RDatosInforme& d, int indice);
// The definition lines of the list: the key column, then one per live column.
QStringList LineasDefinicionInforme(const RDatosInforme& d);
std::unique_ptr<TInforme> CrearDefinicionTInforme(const RDatosInforme& d);

enum class TAlineacionColumna { Izquierda, Derecha, Centro };
struct RColumnaTInforme {
    QString Titulo;
    QString Campo;
    int NColumna = 0;
    int Grupo = 0;
    int Posicion = 0;
    int Ancho = 0;
    int TipoCampo = 0;
    int Tamano = 0;
    int AnchoPropio = 0; // the width the column's values take
    TAlineacionColumna AlineacionTitulo = TAlineacionColumna::Izquierda;
    TAlineacionColumna AlineacionValor = TAlineacionColumna::Izquierda;
};
using RColumnasTInforme = QList<RColumnaTInforme>;
void CargarColumnasTInforme(TInforme& informe, int AnchoMaximo, RColumnasTInforme& columnas);
// The columns of one level that lie over the next one of that level at the
// given positions (each "A" / "B" title pair), and those that start beyond
// the printable width.
QStringList SolapesColumnas(const RColumnasTInforme& columnas, int AnchoMaximo);
