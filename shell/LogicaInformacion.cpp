#include "shell/LogicaInformacion.h"

#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "platform/NumeroEs.h"

TLogicaInformacion::TLogicaInformacion(TAccesoDatos& acceso, const TCatalogo& catalogo,
                                       const QList<TFilaFichero>& ficheros)
    : acceso_(acceso), catalogo_(catalogo) {
    for (const TFilaFichero& f : ficheros)
        if (f.esAlmacenada() && f.VIS == "*" && f.COD > 0)
            filas_ << f;
    std::stable_sort(filas_.begin(), filas_.end(),
                     [](const TFilaFichero& a, const TFilaFichero& b) { return a.COD < b.COD; });
}

int TLogicaInformacion::FilaDe(int cod) const {
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].COD == cod)
            return i;
    return -1;
}

qint64 TLogicaInformacion::Registros(int cod, QString* error) const {
    try {
        return acceso_.ContarRegistros(cod);
    } catch (const TErrorDatos& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return -1;
    }
}

QString TLogicaInformacion::TextoRegistros(int cod) const {
    const qint64 n = Registros(cod);
    return n < 0 ? QStringLiteral("Error") : platform::formatEs(double(n), 0);
}

QString TLogicaInformacion::Exportar(int cod) const {
    if (cod == 0)
        return QString::fromUtf8(kSinFicheroExportar);
    const TFichero* f = catalogo_.Definicion(cod);
    if (f && f->Campos.size() > kMaximoColumnas)
        return QString::fromUtf8(kDemasiadosCampos);
    // No spreadsheet program is driven on this platform.
    return QString::fromUtf8(kExportarNoDisponible);
}
