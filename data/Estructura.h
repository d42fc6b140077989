#pragma once
// Comparison of a stored table with its catalogue rows: which columns to add,
// widen, narrow, convert to another type or drop, and whether the primary key
// must be rebuilt. Pure logic; the engines apply the plan (Esquema.h).

#include "data/FilaCampo.h"
#include "data/Ddl.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// A column as the engine reports it.
struct TColumnaExistente {
    QString nombre;
    TClaseColumna clase = TClaseColumna::Otro;
    int longitud = 0;   // characters of a text column
    int posicion = 0;   // from 1
};

struct TTablaExistente {
    QString nombre;
    QList<TColumnaExistente> columnas;   // in position order
    QStringList clavePrimaria;           // column names in key order
    QString nombreClavePrimaria;         // constraint name where the engine has one

    const TColumnaExistente* columna(const QString& nombre) const;
};

enum class TOperacionColumna {
    Anadir,    // new column (never NOT NULL)
    Ensanchar, // text column made longer, in place
    Estrechar, // text column made shorter: copied through a new column
    Convertir, // another storage class: copied through a new column
    Borrar,    // a column the catalogue no longer lists
};

struct TCambioColumna {
    TOperacionColumna operacion = TOperacionColumna::Anadir;
    QString campo;                        // the table's (existing) or the catalogue's name
    int TIP = 0;
    int LON = 0;
    int posicion = 0;                     // existing position (Estrechar, Convertir)
    TClaseColumna origen = TClaseColumna::Ninguna;
    int longitudOrigen = 0;
};

struct TPlanEstructura {
    QList<TCambioColumna> cambios;
    bool reconstruirClave = false;        // the primary key must be dropped and added again
    QStringList claveCatalogo;            // the catalogue's key columns in ORD order
    QList<QPair<int, int>> tiposClave;    // their TIP and LON

    bool vacio() const { return cambios.isEmpty() && !reconstruirClave; }
    bool soloAnadir() const;
    // The changes that copy values into a new column (Estrechar, Convertir).
    QList<TCambioColumna> copias() const;
};

// Names are compared without regard to case (the engines fold unquoted
// names). A column whose engine kind is neither text, integer nor real
// (memo, blob, other) is accepted as it is; so is a text column whose type is
// 5, 7 or 16, whatever its length.
TPlanEstructura CompararEstructura(const QList<TFilaCampo>& campos, const TTablaExistente& tabla);

// Whether a stored value can be carried into the target type (TIP, LON)
// without loss: texts that are whole numbers (blanks around allowed) into
// integers, texts in C number format into reals, reals without fraction into
// integers, anything whose text fits into a text of LON characters. NULL and
// blank texts always convert (to NULL for numbers).
bool ValorConvertible(const QVariant& valor, TClaseColumna origen, int TIP, int LON);

// The text a stored value becomes in a text column: the one conversion of
// both the check above and the copy of a migration. Whole numbers are plain
// digits ("28001", never "28001.0"); other reals carry up to ten decimals
// after a comma ("1234,5"), as the program shows them; other values their
// text.
QString TextoDeValor(const QVariant& valor, TClaseColumna origen);
// Whether a copy into a text column goes through TextoDeValor rather than an
// SQL cast (the engines write reals their own way).
inline bool CopiaPorTexto(TClaseColumna origen, int TIP) {
    return origen == TClaseColumna::Real && ClaseDeTipo(TIP) == TClaseColumna::Texto;
}

// Texts of the notices of a refused migration.
QString DescripcionCambio(const TCambioColumna& c);
