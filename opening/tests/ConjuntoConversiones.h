#pragma once
// A set holding every table that the conversions read and write, laid out
// from the installed catalogue's rows (UTF-8 in the repository), for the
// conversions' tests and for the workstation they kill while it converts.

#include "data/Acceso.h"
#include "data/Catalogo.h"
#include "data/Ddl.h"
#include "data/Esquema.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"
#include "opening/Catalogo.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

namespace pruebas {

// The files of the conversions: companies, parameters, status, the older
// layouts and the current ones.
inline const QList<int>& FicherosConversiones() {
    static const QList<int> f = {1,  8,  9,  10, 11, 13, 14, 30,  31,  43,  47,  50,  51,  52,  53,  57,  58, 59,
                                 77, 78, 79, 87, 92, 93, 192, 193, 200, 201, 402, 403, 410, 412, 413, 414, 416, 417, 443};
    return f;
}

inline QStringList LineasInstaladas(const char* nombre) {
    QFile f(QString(QBX_SOURCE_DIR) + "/install/QBXIMP/FICHEROS/" + nombre);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

// Fills the catalogue with the installed layouts of the conversions' files.
// False when a file is missing from the installed catalogue.
inline bool CatalogoConversiones(TCatalogo& c, QString* error = nullptr) {
    const QStringList campos = LineasInstaladas("QBXIMP_C.QBX");
    c.Vaciar();
    for (int n : FicherosConversiones()) {
        const QList<TFilaCampo> filas = CrearTemporalCampos(campos, n);
        if (filas.isEmpty()) {
            if (error)
                *error = QString("file %1 is not in the installed catalogue").arg(n);
            return false;
        }
        c.AnadirFichero(n, false, QString::number(n));
        for (const TFilaCampo& f : filas)
            if (!c.AnadirCampo(n, f.CAM, f.TIP, LongitudDeTipo(f.TIP, f.LON), f.esClave(), f.NOM)) {
                if (error)
                    *error = QString("file %1: field %2 refused").arg(n).arg(f.CAM);
                return false;
            }
    }
    return true;
}

// Creates the tables of the conversions' files ("001" + number), dropping
// those of the same name first. Returns an empty text or the failure.
inline QString CrearTablasConversiones(const QString& conexion) {
    const QStringList campos = LineasInstaladas("QBXIMP_C.QBX");
    const QSqlDatabase db = QSqlDatabase::database(conexion);
    const QStringList existentes = db.tables();
    try {
        for (int n : FicherosConversiones()) {
            const QString nombre = "001" + QString("%1").arg(n % 1000, 3, 10, QChar('0'));
            if (existentes.contains(nombre)) {
                QSqlQuery q(db);
                if (!q.exec("DROP TABLE \"" + nombre + "\""))
                    return "DROP " + nombre;
            }
            ::CrearTabla(conexion, nombre, CrearTemporalCampos(campos, n));
        }
    } catch (const TErrorDatos& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

// The whole set-up of a test over an open connection: the files closed,
// the catalogue filled and the tables made. An empty text or the failure.
inline QString PrepararConjuntoConversiones(const QString& conexion) {
    TablaFicheros().CerrarTodos();
    QString error;
    if (!CatalogoConversiones(Catalogo(), &error))
        return error;
    return CrearTablasConversiones(conexion);
}

} // namespace pruebas
