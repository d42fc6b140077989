#include "shell/LogicaInformacion.h"

#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "platform/NumeroEs.h"
#include "common/HojaXlsx.h"

#include <QSqlQuery>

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
    return {};
}

bool TLogicaInformacion::ExportarExcel(int cod, const QString& ruta, QString* error) const {
    const TFichero* f = catalogo_.Definicion(cod);
    if (!f || f->Campos.size() > kMaximoColumnas) {
        if (error)
            *error = Exportar(f ? cod : 0);
        return false;
    }
    QStringList titulos;
    for (const TCampo& c : f->Campos)
        titulos << (c.Descripcion.isEmpty() ? c.Nombre : c.Descripcion);
    // The catalogue's fields by name, in its order: a table whose columns
    // were added later keeps every value under its own title. Pictures and
    // other binary fields are not read (their cells stay empty).
    QStringList leidos;
    for (const TCampo& c : f->Campos)
        if (c.TipoDato != kDatoBlob)
            leidos << c.Nombre;
    QList<QVariantList> filas;
    try {
        TPeticionConsulta p;
        p.campos = leidos.join(',');
        p.orden = f->Claves().join(',');
        std::unique_ptr<QSqlQuery> q = leidos.isEmpty() ? nullptr : acceso_.AbrirConsulta(cod, p);
        while (q && q->next()) {
            QVariantList fila;
            int columna = 0;
            for (const TCampo& c : f->Campos)
                fila << (c.TipoDato == kDatoBlob ? QVariant() : q->value(columna++));
            filas << fila;
        }
    } catch (const TErrorDatos& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    return EscribirHojaXlsx(ruta, titulos, filas, error);
}

QString TLogicaInformacion::NombreExcel(int cod) const {
    return QStringLiteral("Fichero%1.xlsx").arg(cod, 3, 10, QChar('0'));
}
