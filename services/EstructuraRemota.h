#pragma once
// The hosted-mode source of the program's catalogues and reference tables:
// the structure and menus service (tables, fields, menus, combo options)
// and the reference-data service (tables 900 to 950), their records turned
// into the lines of the program's own files or into reference rows, so the
// readers of those files build the same working sets either way.
//
// Texts from the services never break a line: the item separator, line
// breaks and other control characters in them become blanks.

#include "app/FuenteRemota.h"

class TFuenteServicios : public TFuenteRemota {
public:
    QByteArray Catalogo(const TAplicacion& a, TCatalogoRemoto c) override;
    QList<TFilaRemota> Referencia(const TAplicacion& a, int numero) override;
};

// The operation of the reference-data service that fills a reference table,
// with its arguments; false for a number the service does not fill.
struct TLlamadaReferencia {
    QString operacion;
    QVariantList argumentos;
};
bool LlamadaReferencia(int numero, const QString& producto, TLlamadaReferencia* llamada);
