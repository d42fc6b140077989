#include "data/Ddl.h"

#include "data/Catalogo.h"

QString CitarEstandar(const QString& identificador) {
    QString s = identificador;
    s.replace('"', "\"\"");
    return '"' + s + '"';
}

TClaseColumna ClaseDeTipo(int TIP) {
    switch (TIP) {
    case 1: case 5: case 7: case 16:
        return TClaseColumna::Texto;
    case 2: case 4: case 6: case 8: case 9: case 10:
        return TClaseColumna::Entero;
    case 3: case 13: case 14: case 15: case 17:
        return TClaseColumna::Real;
    case 11:
        return TClaseColumna::Memo;
    case 12:
        return TClaseColumna::Blob;
    default:
        return TClaseColumna::Ninguna;
    }
}

int LongitudDeTipo(int TIP, int LON) {
    switch (TIP) {
    case 1: return LON < 1 ? 1 : LON;
    case 5: return 1;
    case 7: return 6;
    case 16: return 14;
    default: return 0;
    }
}

QString TipoColumna(TDialecto motor, int TIP, int LON) {
    switch (ClaseDeTipo(TIP)) {
    case TClaseColumna::Texto:
        return "VARCHAR(" + QString::number(LongitudDeTipo(TIP, LON)) + ")";
    case TClaseColumna::Entero:
        return "INTEGER";
    case TClaseColumna::Real:
        // Double precision everywhere: a single-precision REAL loses digits of
        // amounts and of real keys.
        switch (motor) {
        case TDialecto::SQLite: return "REAL";
        case TDialecto::Firebird: return "DOUBLE PRECISION";
        case TDialecto::SQLServer: return "FLOAT(53)";
        }
        break;
    case TClaseColumna::Memo:
        return motor == TDialecto::Firebird ? "BLOB SUB_TYPE 1" : "TEXT";
    case TClaseColumna::Blob:
        switch (motor) {
        case TDialecto::SQLite: return "BLOB";
        case TDialecto::Firebird: return "BLOB SUB_TYPE 0";
        case TDialecto::SQLServer: return "IMAGE";
        }
        break;
    default:
        break;
    }
    return {};
}

bool ClaveNoNula(TDialecto motor, int TIP) {
    if (ClaseDeTipo(TIP) == TClaseColumna::Ninguna)
        return false;
    if (motor == TDialecto::SQLite)
        return true;
    // Firebird and SQL Server refuse a primary key over a nullable column, so
    // every key column that can be one is NOT NULL (texts of 1 and 6 too).
    return !(TIP == 11 || TIP == 12);
}

bool NombreColumnaValido(const QString& nombre) { return TCatalogo::EsNombreValido(nombre); }

namespace {

// A catalogue row that makes a column: a type with one and a valid name.
bool tieneColumna(const TFilaCampo& c) {
    return ClaseDeTipo(c.TIP) != TClaseColumna::Ninguna && NombreColumnaValido(c.CAM);
}

} // namespace

QList<TFilaCampo> CamposConColumna(const QList<TFilaCampo>& campos) {
    QList<TFilaCampo> out;
    for (const TFilaCampo& c : campos)
        if (tieneColumna(c))
            out << c;
    return out;
}

QStringList SentenciasCrearTabla(TDialecto motor, const QString& nombre, const QList<TFilaCampo>& todos,
                                 const TCitar& citar) {
    // Built at every open for the structure check: each name is quoted once.
    QStringList columnas, claves;
    columnas.reserve(todos.size());
    for (const TFilaCampo& c : todos) {
        if (!tieneColumna(c))
            continue;
        const QString columna = citar(c.CAM);
        QString def = columna + ' ' + TipoColumna(motor, c.TIP, c.LON);
        if (c.esClave()) {
            claves << columna;
            if (ClaveNoNula(motor, c.TIP))
                def += QLatin1String(" NOT NULL");
        }
        columnas << def;
    }
    const QString cabecera = "CREATE TABLE " + citar(nombre) + " (";
    switch (motor) {
    case TDialecto::SQLite: {
        QString s = cabecera + "\n" + columnas.join(", ");
        if (!claves.isEmpty())
            s += ", PRIMARY KEY (" + claves.join(", ") + ")";
        return {s + "\n)"};
    }
    case TDialecto::Firebird: {
        QStringList lineas;
        lineas << cabecera;
        for (int i = 0; i < columnas.size(); ++i)
            lineas << columnas[i] + ((i + 1 < columnas.size() || !claves.isEmpty()) ? "," : "");
        if (!claves.isEmpty())
            lineas << "PRIMARY KEY (" + claves.join(",") + ")";
        lineas << ")";
        return {lineas.join("\n")};
    }
    case TDialecto::SQLServer: {
        QStringList lineas;
        lineas << cabecera;
        for (int i = 0; i < columnas.size(); ++i)
            lineas << (i == 0 ? "" : ",") + columnas[i];
        lineas << ")";
        QStringList out{lineas.join("\n")};
        if (!claves.isEmpty())
            out << "ALTER TABLE " + citar(nombre) + " ADD PRIMARY KEY (" + claves.join(",") + ")";
        return out;
    }
    }
    return {};
}

QString SentenciaAnadirColumna(TDialecto motor, const QString& tabla, const QString& campo, int TIP,
                               int LON, const TCitar& citar) {
    const QString add = motor == TDialecto::SQLite ? " ADD COLUMN " : " ADD ";
    return "ALTER TABLE " + citar(tabla) + add + citar(campo) + " " + TipoColumna(motor, TIP, LON);
}

QString SentenciaEnsancharTexto(TDialecto motor, const QString& tabla, const QString& campo, int LON,
                                const TCitar& citar) {
    const QString tipo = QString("VARCHAR(%1)").arg(LON < 1 ? 1 : LON);
    if (motor == TDialecto::SQLServer)
        return "ALTER TABLE " + citar(tabla) + " ALTER COLUMN " + citar(campo) + " " + tipo;
    return "ALTER TABLE " + citar(tabla) + " ALTER " + citar(campo) + " TYPE " + tipo;
}

QString SentenciaBorrarColumna(TDialecto motor, const QString& tabla, const QString& campo,
                               const TCitar& citar) {
    if (motor == TDialecto::Firebird)
        return "ALTER TABLE " + citar(tabla) + " DROP " + citar(campo);
    return "ALTER TABLE " + citar(tabla) + " DROP COLUMN " + citar(campo);
}

QString ExpresionConversion(TDialecto motor, const QString& campo, TClaseColumna origen, int TIP,
                            int LON, const TCitar& citar) {
    const QString c = citar(campo);
    const TClaseColumna destino = ClaseDeTipo(TIP);
    const QString tipo = TipoColumna(motor, TIP, LON);
    if (destino == origen && destino != TClaseColumna::Texto)
        return c;
    switch (destino) {
    case TClaseColumna::Texto:
        if (origen == TClaseColumna::Texto)
            return c; // narrowing: the values were checked to fit
        return "CAST(" + c + " AS " + (motor == TDialecto::SQLite ? QString("TEXT") : tipo) + ")";
    case TClaseColumna::Entero:
    case TClaseColumna::Real:
        if (origen == TClaseColumna::Texto) {
            // Blank texts carry no number: they become NULL.
            const QString t = motor == TDialecto::SQLServer ? "LTRIM(RTRIM(" + c + "))"
                                                          : "TRIM(" + c + ")";
            return "CASE WHEN " + t + " = '' THEN NULL ELSE CAST(" + t + " AS " + tipo + ") END";
        }
        return "CAST(" + c + " AS " + tipo + ")";
    default:
        return c;
    }
}
