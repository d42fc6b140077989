#include "companies/DatosEmpresa.h"

#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/Condiciones.h"
#include "data/Cursor.h"
#include "data/Sentencias.h"
#include "data/TablaFicheros.h"

#include <QStringList>

#include <algorithm>

namespace {

const QString kCampoEmpresa = QStringLiteral("EMP");
constexpr int kFicheroEmpresas = 1;
constexpr int kUltimoFicheroConjunto = 500;

} // namespace

QList<int> FicherosDeEmpresa(const TAccesoDatos& datos) {
    QList<int> r;
    const TCatalogo* c = datos.Tabla().Catalogo();
    if (!c)
        return r;
    for (int n : c->Numeros()) {
        if (n == kFicheroEmpresas || n > kUltimoFicheroConjunto || c->EsTemporal(n))
            continue;
        const TFichero* f = c->Definicion(n);
        if (f && f->IndiceCampo(kCampoEmpresa) >= 0)
            r << n;
    }
    return r;
}

QList<TDatosEmpresa> DatosGrabadosEmpresa(TAccesoDatos& datos, int empresa) {
    QList<TDatosEmpresa> r;
    const TCatalogo* c = datos.Tabla().Catalogo();
    for (int n : FicherosDeEmpresa(datos)) {
        TPeticionConsulta p;
        p.campos = kCampoEmpresa;
        p.condiciones = {TCondicion::Igual(kCampoEmpresa, empresa)};
        if (const qint64 filas = datos.ContarConsulta(n, p); filas > 0)
            r.append({n, c->Descripcion(n), filas});
    }
    return r;
}

QString RelacionDatosEmpresa(const QList<TDatosEmpresa>& datos) {
    QStringList partes;
    for (const TDatosEmpresa& d : datos)
        partes << QStringLiteral("%1 (%2)")
                      .arg(d.Descripcion.isEmpty() ? QStringLiteral("Fichero %1").arg(d.Fichero) : d.Descripcion)
                      .arg(d.Registros);
    return partes.join(QStringLiteral(", "));
}

QList<TDatosEmpresa> BorrarDatosEmpresa(TAccesoDatos& datos, int empresa) {
    QList<TDatosEmpresa> r = DatosGrabadosEmpresa(datos, empresa);
    for (const TDatosEmpresa& d : r)
        datos.BorrarRegistrosCondicion(d.Fichero, QList<TCondicion>{TCondicion::Igual(kCampoEmpresa, empresa)});
    return r;
}

int CodigoEmpresaLibre(TAccesoDatos& datos, int propuesto) {
    int codigo = propuesto;
    for (int n : FicherosDeEmpresa(datos)) {
        TPeticionConsulta p;
        p.campos = kCampoEmpresa;
        p.orden = kCampoEmpresa;
        p.opciones = 1; // descending: the highest first
        p.limite = 1;
        auto q = datos.AbrirCursor(n, p);
        if (q && q->next())
            codigo = std::max(codigo, q->value(0).toInt() + 1);
    }
    return codigo;
}
