#pragma once
// The logic of the advanced report editor: the field tree of a master file
// with the join chain a picked field carries, the data files a calculated
// column may add up, the columns an operation may use, and the typing rules
// of texts that hold "{reference}" items (filter lines, operations).

#include "reportgen/DatosInforme.h"

#include <QList>
#include <QString>

struct RNodoCampo {
    QString Texto;
    int Fichero = 0;
    QString Campo;
    bool NoSel = false; // a heading or a relation field: not picked
    QList<RNodoCampo> Hijos;
};

// The tree of master file M: its fields (a relation field with its linked
// file's fields under it), then its detail files with theirs. With
// `soloNumericos` only fields of types 2, 3, 13, 14 and 15 are listed and
// relation fields are not expanded; a detail file giving no field is left
// out.
RNodoCampo ArbolCampos(const TCatalogoInforme& cat, int M, bool soloNumericos = false);

// The join chain of a node reached through `ancestros` (nearest first):
// every ancestor with a file adds "|" + file in three digits + its field +
// "|", once per file.
QString CadenaNodo(const QList<const RNodoCampo*>& ancestros);

// The data files a calculated column over master M may use: the files with
// a relation field to M (a detail file gives its top master), each once.
QList<RFicheroInforme> FicherosCalculados(const TCatalogoInforme& cat, int M);

// The columns an operation of result type `tipo` (1 text, 2 integer, 3
// number, 4 amount) may use: live columns that are not operations.
QList<const RCampos*> ColumnasOperacion(const RDatosInforme& d, int tipo);
// The column type and length of a result type.
int TipoCampoOperacion(int tipo);

// What a key does in a text with references.
struct RAccionTecla {
    bool Descartar = false;
    int Desde = -1, Hasta = -1; // the whole reference to select (Hasta after its "}")
    QString Referencia;         // the text between its braces
};
// `tecla`: '\t', '\r', '{', '}', '\b' (Backspace) or 127 (Delete); any other
// key types normally.
RAccionTecla AccionTeclaReferencias(const QString& texto, int cursor, int tecla);
// Empties the first reference of the list with that text (it stays listed).
void BorrarReferencia(QList<RCamposFiltro>& refs, const QString& texto);
