#pragma once
// The queue of changes for the hosted copy: common file 45034, one row per
// saved or deleted record. This program never turns the upload on
// (SubiraWeb stays false), so the queue stays empty; the operation and its
// callers are in place.

#include <QString>

class TAplicacion;

// Tipo: 1 saved, 2 deleted, 3 the third operation ("G", "B", "T"). The key
// values of the record as texts. Nothing is queued unless the common set is
// present and SubiraWeb is set. Data-layer errors are thrown (TErrorDatos).
void SubirOperacionaWeb(TAplicacion& a, int Tipo, int Fichero, const QString& Temporal1,
                        const QString& Temporal2, const QString& Temporal3, const QString& Temporal4,
                        const QString& Temporal5, const QString& Temporal6);
