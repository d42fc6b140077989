#pragma once
// The declarations of a period that a return keeps: its table holds the
// ordinary declaration and the last complementary one; each complementary
// that a later one replaced is kept in a table of its own with the same
// fields, keyed as the return with the number of the complementary in the
// period (NUMCOM: 1 the first) in the place of the declaration type. A new
// complementary deducts what every declaration of the period paid.
// Plain Qt Core over the data layer; engine errors reach the caller.

#include "data/Condiciones.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/comun/TablasComplementarias.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

// What a return keeps of its earlier complementaries and how it reads what
// a declaration paid.
struct TComplementariasModelo {
    int Fichero = 0;           // the return's table
    int FicheroAnteriores = 0; // the earlier complementaries replaced
    // What a declaration paid: its stored result when positive (a negative
    // or nil result paid nothing). A return with refunds counts a negative
    // result as a negative payment (the refund asked for) unless it was
    // carried forward to a later period (CampoArrastrado, the amount
    // carried, above 0): then it paid nothing either.
    QString CampoPagado;
    QString CampoArrastrado;
    bool ConDevolucion = false;
};

// The return tables that keep their earlier complementaries (null: none).
const TComplementariasModelo* ComplementariasDeFichero(int fichero);

// A stored complementary as it stands: every field of its row that the
// table of earlier ones also has (not read when the key is not a stored
// complementary).
struct TComplementariaAnterior {
    bool Leida = false;
    QStringList Campos;
    QVariantList Valores;
};
TComplementariaAnterior LeerComplementaria(const TComplementariasModelo& m, const TClaveModelo& clave);
// The number of the last earlier complementary kept for the key's period
// (0 when none, or when the set has no table for them).
int ComplementariasAnteriores(const TComplementariasModelo& m, const TClaveModelo& clave);
// Keeps `c` as the period's next earlier complementary (inside the caller's
// transaction); its number, 0 when nothing was read.
int GuardarComplementariaAnterior(const TComplementariasModelo& m, const TClaveModelo& clave,
                                  const TComplementariaAnterior& c);
// The stored complementary of the key was deleted: the last earlier one
// kept becomes the period's complementary again (inside the caller's
// transaction); its number, 0 when none was kept.
int RecuperarComplementariaAnterior(const TComplementariasModelo& m, const TClaveModelo& clave);
// The key of the earlier complementary `numero` of the key's period, and
// the conditions of the period's rows (exercise, company, partner, period)
// in the table of earlier ones (NUMCOM too when `numero` is not 0).
TClaveModelo ClaveComplementariaAnterior(const TClaveModelo& clave, int numero);
QList<TCondicion> CondicionPeriodo(const TClaveModelo& clave, int numero = 0);

// What the declarations of the key's period paid: its ordinary, its stored
// complementary and every earlier one kept, rounded to the currency. A
// result carried forward or negative paid nothing.
double PagadoPeriodo(const TComplementariasModelo& m, const TClaveModelo& clave);

// The summary rows of the company's exercise with, after each period's
// ordinary return, its earlier complementaries kept (in their order) before
// its last one; numbered again.
QList<TFilaResumen> FilasResumenConAnteriores(const TComplementariasModelo& m, const TClaveModelo& clave,
                                              const QString& nombre, const QString& campoImporte,
                                              const std::function<QString(int)>& periodo,
                                              const QStringList& otros);

// The question before a save replaces a declaration whose file or paper
// declaration was made (lines 1 and 2).
QStringList PreguntaSustituirPresentada(int tipoDeclaracion);
