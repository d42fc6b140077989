/*
 * Matches a stored table against one list of renames, kRenombres: HayCamposAntiguos only asks
 * whether an entry applies, and RenombrarCamposAntiguos runs one statement for each that does, in
 * the engine's dialect. Both judge by the layout passed in, not by a fresh reading of the
 * database. The key letters are rewritten after the renames, and the first statement refused ends
 * the work with TErrorDatos.
 */
#include "opening/CamposRenombrados.h"

#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Sentencias.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

struct TRenombre {
    int fichero;
    const char *antiguo, *nuevo;
};

constexpr TRenombre kRenombres[] = {{93, "IMP", "BASIMP"}, {93, "PAI", "CODPAS"}};

// The operation keys of return 349 in the order of their codes.
constexpr char kClaves349[] = "ESAITMH";

// Values are bound by position, and only once the statement has prepared; a failure in either step
// throws with the statement's text.
void ejecutar(QSqlDatabase& db, const QString& texto, const QVariantList& valores = {}) {
    QSqlQuery q(db);
    bool bien = q.prepare(texto);
    for (qsizetype i = 0; bien && i < valores.size(); ++i)
        q.bindValue(int(i), valores[i]);
    if (!bien || !q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, "No se puede renombrar una columna: " + q.lastError().text(),
                          texto, q.lastError().nativeErrorCode());
}

QString sentenciaRenombre(TDialecto d, const QString& tabla, const QString& antiguo, const QString& nuevo) {
    switch (d) {
    case TDialecto::Firebird:
        return "ALTER TABLE " + CitarIdentificador(tabla) + " ALTER COLUMN " + CitarIdentificador(antiguo) + " TO " +
               CitarIdentificador(nuevo);
    case TDialecto::SQLServer:
        // sp_rename takes both names as string literals and the new one as it stands: quoted as an
        // identifier, it would keep the quoting as part of the name.
        return "EXEC sp_rename '" + tabla + "." + antiguo + "', '" + nuevo + "', 'COLUMN'";
    case TDialecto::SQLite:
        break;
    }
    return "ALTER TABLE " + CitarIdentificador(tabla) + " RENAME COLUMN " + CitarIdentificador(antiguo) + " TO " +
           CitarIdentificador(nuevo);
}

} // namespace

bool HayCamposAntiguos(int fichero, const TTablaExistente& tabla) {
    // A table that has both names is left alone, since the rename would collide with the existing
    // column.
    for (const TRenombre& x : kRenombres)
        if (x.fichero == fichero && tabla.columna(x.antiguo) && !tabla.columna(x.nuevo))
            return true;
    return false;
}

TTablaExistente RenombrarCamposAntiguos(const QString& conexion, int fichero, const TTablaExistente& tabla) {
    TTablaExistente r = tabla;
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    const TDialecto d = DialectoDe(db);
    const bool antigua = HayCamposAntiguos(fichero, tabla);
    for (const TRenombre& x : kRenombres) {
        if (x.fichero != fichero || !tabla.columna(x.antiguo) || tabla.columna(x.nuevo))
            continue;
        ejecutar(db, sentenciaRenombre(d, tabla.nombre, x.antiguo, x.nuevo));
        // The copy follows the database, so the caller can compare it without reading the table
        // again.
        for (TColumnaExistente& c : r.columnas)
            if (c.nombre.compare(QLatin1String(x.antiguo), Qt::CaseInsensitive) == 0)
                c.nombre = QString::fromLatin1(x.nuevo);
    }
    // The letter keys of the older layout as the codes the new one stores
    // (the check then converts the column); anything else is left for the
    // check, which refuses what does not convert.
    const TColumnaExistente* cla = r.columna("CLA");
    // `antigua` comes from the layout on entry, because `r` already carries the new names here.
    if (fichero == 93 && antigua && cla && cla->clase == TClaseColumna::Texto) {
        const QString t = CitarIdentificador(tabla.nombre), c = CitarIdentificador("CLA");
        for (int codigo = 1; codigo <= 7; ++codigo) {
            // Code 1 is the letter at index 0: "E" or "e" becomes "1", and "H" becomes "7". The
            // codes are digits, so no later pass matches a row already rewritten.
            const QChar letra = QLatin1Char(kClaves349[codigo - 1]);
            ejecutar(db, "UPDATE " + t + " SET " + c + " = ? WHERE " + c + " = ? OR " + c + " = ?",
                     {QString::number(codigo), QString(letra), QString(letra.toLower())});
        }
    }
    return r;
}
