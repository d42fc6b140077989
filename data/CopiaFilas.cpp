/*
 * Copies rows from one catalogue file to another inside the database, with computed values, joins
 * and conditions. A TValorCopia tree says what each target field receives; partesCopia checks the
 * request and has TEscritor turn it into SQL pieces, from which SentenciaCopiaFilas builds one
 * writing statement and SentenciaLeerCopia a plain SELECT of the same values. CopiarFilas runs the
 * writing statement first and goes to the SELECT, writing row by row, when the engine reports a
 * key conflict. Marks are bound by position, so values must be appended to the shared list in the
 * order in which their marks stand in the text: expressions, joins, WHERE.
 */
#include "data/CopiaFilas.h"

#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"

#include <QSqlDriver>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

// suma is added to the source field in SQL; 0 adds nothing and works for a field of any copyable
// type, while another value needs a numeric field.
TValorCopia TValorCopia::Campo(const QString& campo, qint64 suma) {
    TValorCopia v;
    v.forma = Forma::Campo;
    v.campo = campo;
    v.suma = suma;
    return v;
}

// union_ is the position, from 0, of the join in the copy's uniones, not a file number.
TValorCopia TValorCopia::Unido(int union_, const QString& campo) {
    TValorCopia v;
    v.forma = Forma::Unido;
    v.union_ = union_;
    v.campo = campo;
    return v;
}

TValorCopia TValorCopia::Constante(const QVariant& valor) {
    TValorCopia v;
    v.forma = Forma::Constante;
    v.valor = valor;
    return v;
}

// The condition can name source fields only, not joined ones. The branches are copied to the heap
// because a value cannot hold itself as a member, and valor follows both pointers without a test,
// so both must be set.
TValorCopia TValorCopia::Si(const TCondicion& condicion, const TValorCopia& entonces,
                            const TValorCopia& sino) {
    TValorCopia v;
    v.forma = Forma::Si;
    v.condicion = condicion;
    v.entonces = std::make_shared<const TValorCopia>(entonces);
    v.sino = std::make_shared<const TValorCopia>(sino);
    return v;
}

namespace {

// The reference points into f.Campos and lasts as long as that definition. Nothing returns after
// the refusal, so the index below is never negative.
const TCampo& campoDe(const TFichero& f, const QString& nombre) {
    const int i = f.IndiceCampo(nombre);
    if (i < 0)
        RechazarDatos(QString("El campo \"%1\" no existe en el fichero %2").arg(nombre).arg(f.stNumero));
    return f.Campos[i];
}

// Booleans and memos count as text here: their missing value is '' and they are never cast when
// copied to another text field.
bool esTexto(int tipoDato) {
    return tipoDato == kDatoTexto || tipoDato == kDatoBooleano || tipoDato == kDatoMemo;
}

// Writes the statement of one copy, part after part, values in the order
// of their marks.
class TEscritor {
public:
    // The source definition and the list of joined ones are kept by reference, so both must
    // outlive the writer. Position i of unidos, alias u<i> and join i of the copy are the same
    // join.
    TEscritor(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
              const QList<const TFichero*>& unidos)
        : d_(d), dialecto_(dialecto), origen_(origen), unidos_(unidos) {}

    // The type a value is cast to for a field of the target.
    QString tipoSql(const TCampo& c) const {
        switch (c.TipoDato) {
        case kDatoEntero:
            return dialecto_ == TDialecto::SQLite ? "INTEGER" : "BIGINT";
        case kDatoReal:
            return dialecto_ == TDialecto::SQLite     ? "REAL"
                   : dialecto_ == TDialecto::Firebird ? "DOUBLE PRECISION"
                                                      : "FLOAT";
        default:
            // A field without a size gets 4000. SQLite ignores the length in a cast, so the cut in
            // adaptar is what shortens a text there.
            return QString("VARCHAR(%1)").arg(c.Tamano > 0 ? c.Tamano : 4000);
        }
    }

    // Keeps the first tamano characters: with 4, "ABCDEF" becomes "ABCD".
    QString cortar(const QString& x, int tamano) const {
        switch (dialecto_) {
        case TDialecto::SQLite:
            return QString("SUBSTR(%1, 1, %2)").arg(x).arg(tamano);
        case TDialecto::Firebird:
            return QString("SUBSTRING(%1 FROM 1 FOR %2)").arg(x).arg(tamano);
        case TDialecto::SQLServer:
            return QString("SUBSTRING(%1, 1, %2)").arg(x).arg(tamano);
        }
        return x;
    }

    // A stored field of the source or of a join, made a value of the
    // target field: a missing value is the empty one of its kind, a number
    // for a text (or a text for a number) is cast, a long text cut.
    QString adaptar(const QString& x, const TCampo& de, const TCampo& a) const {
        if (de.TipoDato == kDatoBlob || de.TipoDato == kDatoOtro)
            RechazarDatos("El campo " + de.Nombre + " no se puede copiar");
        // x may hold a mark, so each path below must use it exactly once; a second use would leave
        // more marks than values.
        if (esTexto(a.TipoDato)) {
            QString t = esTexto(de.TipoDato) ? x : "CAST(" + x + " AS " + tipoSql(a) + ")";
            const int tamano = a.TipoDato == kDatoBooleano ? 1 : a.TipoDato == kDatoMemo ? 0 : a.Tamano;
            // The cut is written only when the value might be too long. A text of size 10 going to
            // size 4 becomes COALESCE(SUBSTR(x, 1, 4), '') on SQLite; size 4 to size 10 stays
            // uncut. A source without a size, or a number, is cut as well, while a memo target has
            // no limit.
            if (tamano > 0 && (de.Tamano <= 0 || de.Tamano > tamano || !esTexto(de.TipoDato)))
                t = cortar(t, tamano);
            return "COALESCE(" + t + ", '')";
        }
        QString n = x;
        if (esTexto(de.TipoDato))
            n = "CAST(" + x + " AS " + tipoSql(a) + ")";
        else if (a.TipoDato == kDatoEntero && de.TipoDato == kDatoReal)
            n = "CAST(ROUND(" + x + ", 0) AS " + tipoSql(a) + ")";
        // Rounding comes before the cast because a cast alone drops the decimals on some engines:
        // 2.7 must give 3, not 2. The COALESCE also covers a LEFT JOIN that found no row, whose
        // fields are all null.
        return "COALESCE(" + n + ", 0)";
    }

    QString referenciaOrigen(const QString& campo, TCampo* c) const {
        *c = campoDe(origen_, campo);
        // The alias "o" must match the one partesCopia writes after FROM.
        return "o." + NombreCampo(d_, c->Nombre);
    }

    // The value of `v` for target field `a`.
    QString valor(const TValorCopia& v, const TCampo& a, QVariantList& valores) const {
        switch (v.forma) {
        case TValorCopia::Forma::Campo: {
            TCampo c;
            QString x = referenciaOrigen(v.campo, &c);
            if (v.suma != 0) {
                if (c.TipoDato != kDatoEntero && c.TipoDato != kDatoReal)
                    RechazarDatos("El campo " + c.Nombre + " no es numérico");
                // The CAST gives the bare mark a type, that of the source field. The sum is made
                // before adaptar replaces nulls, so a null field with suma 5 stays null and ends
                // as 0.
                x = "(" + x + " + CAST(? AS " + tipoSql(c) + "))";
                valores << QVariant(v.suma);
            }
            return adaptar(x, c, a);
        }
        case TValorCopia::Forma::Unido: {
            if (v.union_ < 0 || v.union_ >= unidos_.size())
                RechazarDatos("Unión de la copia inexistente");
            const TCampo& c = campoDe(*unidos_[v.union_], v.campo);
            return adaptar(QString("u%1.").arg(v.union_) + NombreCampo(d_, c.Nombre), c, a);
        }
        case TValorCopia::Forma::Constante: {
            // A constant is converted for the target field before binding, and an invalid result
            // means that the field cannot take it.
            const QVariant b = ValorParaCampo(a, v.valor);
            if (!b.isValid())
                RechazarDatos("El campo " + a.Nombre + " no se puede copiar");
            valores << b;
            return "CAST(? AS " + tipoSql(a) + ")";
        }
        case TValorCopia::Forma::Si: {
            QString s = "CASE WHEN ";
            EscribirCondicion(
                v.condicion, [this](const QString& r, TCampo* c) { return referenciaOrigen(r, c); }, s,
                valores);
            // Each branch is adapted to the target field on its own. Condition, THEN and ELSE are
            // written in separate statements on purpose: within one expression C++ leaves the
            // order of the calls open, and the values could be appended out of step with their
            // marks.
            s += " THEN " + valor(*v.entonces, a, valores);
            s += " ELSE " + valor(*v.sino, a, valores) + " END";
            return s;
        }
        }
        return {};
    }

    // A key value of a join: a source field or a constant, as stored.
    QString claveUnion(const TValorCopia& v, const TCampo& clave, QVariantList& valores) const {
        // The source field is compared without adaptar, so a null key matches no row and the
        // joined fields come out empty. A field with a sum goes on to the refusal at the end.
        if (v.forma == TValorCopia::Forma::Campo && v.suma == 0) {
            TCampo c;
            return referenciaOrigen(v.campo, &c);
        }
        if (v.forma == TValorCopia::Forma::Constante) {
            valores << ValorParaCampo(clave, v.valor);
            return "CAST(? AS " + tipoSql(clave) + ")";
        }
        RechazarDatos("Clave de unión no admitida");
    }

    // Joining on the whole key gives each source row at most one joined row, and LEFT keeps the
    // source rows that find none, so joins neither repeat nor drop rows. The key values must come
    // in the order of the joined file's Claves().
    QString uniones(const QList<TUnionCopia>& u, QVariantList& valores) const {
        if (u.size() != unidos_.size())
            RechazarDatos("Uniones de la copia sin definición");
        QString s;
        for (qsizetype i = 0; i < u.size(); ++i) {
            const TFichero& f = *unidos_[i];
            const QStringList claves = f.Claves();
            if (claves.isEmpty() || claves.size() != u[i].claves.size())
                RechazarDatos(QString("La unión con el fichero %1 debe dar toda su clave").arg(f.stNumero));
            const QString alias = QString("u%1").arg(i);
            s += " LEFT JOIN " + NombreTabla(d_, f) + " " + alias + " ON ";
            for (qsizetype k = 0; k < claves.size(); ++k) {
                if (k)
                    s += " AND ";
                const TCampo& c = campoDe(f, claves[k]);
                s += alias + "." + NombreCampo(d_, c.Nombre) + " = " + claveUnion(u[i].claves[k], c, valores);
            }
        }
        return s;
    }

    // No conditions give an empty text, which SentenciaCopiaFilas tests to know whether a WHERE
    // was written.
    QString donde(const QList<TCondicion>& condiciones, QVariantList& valores) const {
        if (condiciones.isEmpty())
            return {};
        QString s = " WHERE ";
        for (qsizetype k = 0; k < condiciones.size(); ++k) {
            if (k)
                s += " AND ";
            EscribirCondicion(
                condiciones[k], [this](const QString& r, TCampo* c) { return referenciaOrigen(r, c); }, s,
                valores);
        }
        return s;
    }

private:
    const QSqlDriver* d_;
    TDialecto dialecto_;
    const TFichero& origen_;
    const QList<const TFichero*>& unidos_;
};

} // namespace

namespace {

// The parts every statement of a copy shares: the target's quoted field
// names with which of them are keys, the value of each, FROM with the joins
// and WHERE, and the values of their marks in that order.
struct TPartesCopia {
    // Parallel lists: position i of each is the same target field, in the order of copia.campos.
    QStringList nombres, expresiones;
    QList<bool> esClave;
    QString desde, condicion;
    QVariantList valores;
};

TPartesCopia partesCopia(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
                         const TFichero& destino, const QList<const TFichero*>& unidos,
                         const TCopiaFilas& copia) {
    if (copia.campos.isEmpty() || copia.campos.size() != copia.valores.size())
        RechazarDatos(QString("Copia al fichero %1 sin campos").arg(destino.stNumero));
    const QStringList claves = destino.Claves();
    // The target's whole key is required because the upsert, the MERGE and the row-by-row path all
    // find the target row by it.
    for (const QString& k : claves)
        if (!copia.campos.contains(k))
            RechazarDatos(QString("La copia al fichero %1 no da su clave %2").arg(destino.stNumero).arg(k));
    const TEscritor e(d, dialecto, origen, unidos);
    TPartesCopia p;
    for (qsizetype i = 0; i < copia.campos.size(); ++i) {
        const TCampo& a = campoDe(destino, copia.campos[i]);
        // Repeats are looked for by the catalogue's name of the field, not by the caller's
        // spelling.
        if (p.nombres.contains(NombreCampo(d, a.Nombre)))
            RechazarDatos("Campo repetido en la copia: " + a.Nombre);
        p.nombres << NombreCampo(d, a.Nombre);
        p.esClave << claves.contains(a.Nombre);
        // The expressions append their values first, then the joins and the WHERE below; moving
        // one of these calls would bind values to the wrong marks.
        p.expresiones << e.valor(copia.valores[i], a, p.valores);
    }
    p.desde = " FROM " + NombreTabla(d, origen) + " o" + e.uniones(copia.uniones, p.valores);
    p.condicion = e.donde(copia.condiciones, p.valores);
    return p;
}

} // namespace

TSentencia SentenciaCopiaFilas(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
                               const TFichero& destino, const QList<const TFichero*>& unidos,
                               const TCopiaFilas& copia) {
    const TPartesCopia p = partesCopia(d, dialecto, origen, destino, unidos, copia);
    TSentencia s;
    s.valores = p.valores;
    const QString tabla = NombreTabla(d, destino);
    // Without conservar this is a plain INSERT on every dialect, and a key already present makes
    // the engine refuse it. With conservar a row already there is updated in the copied fields and
    // keeps its others.
    if (!copia.conservar || dialecto == TDialecto::SQLite) {
        s.texto = "INSERT INTO " + tabla + " (" + p.nombres.join(", ") + ") SELECT " + p.expresiones.join(", ") +
                  p.desde + p.condicion;
        if (copia.conservar) {
            // The WHERE keeps the upsert clause apart from the joins.
            if (p.condicion.isEmpty())
                s.texto += " WHERE 1 = 1";
            // With key K and field A the clause reads ON CONFLICT ("K") DO UPDATE SET "A" =
            // excluded."A". When only key fields are copied there is nothing to set, hence DO
            // NOTHING.
            QStringList cambios, k;
            for (qsizetype i = 0; i < p.nombres.size(); ++i)
                if (!p.esClave[i])
                    cambios << p.nombres[i] + " = excluded." + p.nombres[i];
            for (const QString& c : destino.Claves())
                k << NombreCampo(d, c);
            s.texto += " ON CONFLICT (" + k.join(", ") + ")" +
                       (cambios.isEmpty() ? QString(" DO NOTHING") : " DO UPDATE SET " + cambios.join(", "));
        }
        return s;
    }
    // Firebird and SQL Server: one MERGE over the same SELECT.
    QStringList seleccion, en, cambios, insertados;
    for (qsizetype i = 0; i < p.nombres.size(); ++i) {
        // The expressions have no names of their own, so each gets c0, c1... by position, which
        // cannot clash; the ON, UPDATE and INSERT parts refer to them as s."c0" and so on.
        const QString alias = CitarIdentificador(QString("c%1").arg(i));
        seleccion << p.expresiones[i] + " AS " + alias;
        insertados << "s." + alias;
        if (p.esClave[i])
            en << "t." + p.nombres[i] + " = s." + alias;
        else
            cambios << p.nombres[i] + " = s." + alias;
    }
    s.texto = "MERGE INTO " + tabla + " t USING (SELECT " + seleccion.join(", ") + p.desde + p.condicion +
              ") s ON (" + en.join(" AND ") + ")";
    // A copy of key fields alone has no UPDATE part, and matching rows stay as they are.
    if (!cambios.isEmpty())
        s.texto += " WHEN MATCHED THEN UPDATE SET " + cambios.join(", ");
    s.texto += " WHEN NOT MATCHED THEN INSERT (" + p.nombres.join(", ") + ") VALUES (" + insertados.join(", ") + ")";
    // SQL Server requires a MERGE to end with a semicolon.
    if (dialecto == TDialecto::SQLServer)
        s.texto += ";";
    return s;
}

// Column i of the result is the value for copia.campos[i], which CopiarFilas relies on. The order
// by the source's key decides which row is written last when several share a target key.
TSentencia SentenciaLeerCopia(const QSqlDriver* d, TDialecto dialecto, const TFichero& origen,
                              const TFichero& destino, const QList<const TFichero*>& unidos,
                              const TCopiaFilas& copia) {
    const TPartesCopia p = partesCopia(d, dialecto, origen, destino, unidos, copia);
    QStringList orden;
    for (const QString& k : origen.Claves())
        orden << "o." + NombreCampo(d, k);
    TSentencia s;
    s.valores = p.valores;
    s.texto = "SELECT " + p.expresiones.join(", ") + p.desde + p.condicion +
              (orden.isEmpty() ? QString() : " ORDER BY " + orden.join(", "));
    return s;
}

namespace {

// Runs a statement with its values bound by position from 0. fichero serves only the error
// message; the Motor type and native code let the caller tell a key conflict from other failures.
QSqlQuery ejecutarCopia(const QSqlDatabase& db, int fichero, const TSentencia& s) {
    QSqlQuery q(db);
    // Must be set before the statement runs; rows are then read once, forwards, without the driver
    // having to keep them.
    q.setForwardOnly(true);
    if (!q.prepare(s.texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                          QString("Error en el fichero %1: %2").arg(fichero).arg(q.lastError().text()), s.texto,
                          q.lastError().nativeErrorCode());
    for (qsizetype i = 0; i < s.valores.size(); ++i)
        q.bindValue(int(i), s.valores[i]);
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor,
                          QString("Error en el fichero %1: %2").arg(fichero).arg(q.lastError().text()), s.texto,
                          q.lastError().nativeErrorCode());
    return q;
}

} // namespace

qint64 TAccesoDatos::CopiarFilas(const TCopiaFilas& copia) {
    TFicheroAbierto* o = abrir(copia.origen);
    TFicheroAbierto* t = abrir(copia.destino);
    // Files held in memory are refused, since the copy is done by the database engine.
    if (!o || !t || o->memoria || t->memoria)
        RechazarDatos(QString("No se pueden copiar las filas del fichero %1 al %2").arg(copia.origen).arg(copia.destino));
    QList<const TFichero*> unidos;
    for (const TUnionCopia& u : copia.uniones) {
        TFicheroAbierto* f = abrir(u.fichero);
        if (!f || f->memoria || f->conexion != t->conexion)
            RechazarDatos(QString("El fichero %1 no se puede unir a la copia").arg(u.fichero));
        // Appended in the order of copia.uniones, which the aliases u0, u1... depend on.
        unidos << &f->definicion;
    }
    // One statement reads and writes: every file on the target's database.
    if (o->conexion != t->conexion)
        RechazarDatos(QString("Los ficheros %1 y %2 no están en la misma base de datos").arg(copia.origen).arg(copia.destino));
    // The false keeps Qt from opening the connection here; abrir has already been called for its
    // files.
    const QSqlDatabase db = QSqlDatabase::database(t->conexion, false);
    const QSqlDriver* d = db.driver();
    const TDialecto dialecto = t->dialecto;
    try {
        const TSentencia s = SentenciaCopiaFilas(d, dialecto, o->definicion, t->definicion, unidos, copia);
        return ejecutarCopia(db, copia.destino, s).numRowsAffected();
    } catch (const TErrorDatos& e) {
        // Only a key conflict goes on to the slower path; any other error, such as a refused
        // field, leaves unchanged.
        if (e.tipo() != TErrorDatos::Tipo::Motor || !EsConflictoMotor(e))
            throw;
    }
    // Two source rows give one target key (the engine refused the statement
    // whole, nothing was written): row by row in the source's key order, the
    // later row rewriting the earlier one.
    const TSentencia s = SentenciaLeerCopia(d, dialecto, o->definicion, t->definicion, unidos, copia);
    QSqlQuery q = ejecutarCopia(db, copia.origen, s);
    QStringList campos;
    QList<int> indices;
    // Example: campos A, K2, K1 with target key K1, K2 give nClaves 2, indices 2, 1, 0 and campos
    // just A. The first nClaves indices then pick the key values and the rest match campos one to
    // one.
    qsizetype nClaves = 0;
    for (qsizetype i = 0; i < copia.campos.size(); ++i)
        if (t->definicion.Claves().contains(copia.campos[i]))
            ++nClaves;
    // The key values in the target's key order, then the other fields.
    for (const QString& k : t->definicion.Claves())
        indices << int(copia.campos.indexOf(k));
    for (qsizetype i = 0; i < copia.campos.size(); ++i)
        if (!indices.contains(int(i))) {
            indices << int(i);
            campos << copia.campos[i];
        }
    qint64 filas = 0;
    while (q.next()) {
        QVariantList claves, valores;
        for (qsizetype j = 0; j < indices.size(); ++j)
            (j < nClaves ? claves : valores) << q.value(indices[j]);
        // A false from the insert is taken as the key being there already, so the row is rewritten
        // with the later values; with key fields alone there is nothing to rewrite.
        if (!AltaRegistroValores(copia.destino, claves, campos, valores) && !campos.isEmpty())
            ModificarRegistroValores(copia.destino, claves, campos, valores);
        ++filas;
    }
    // Counts source rows read, so two rows that end in one target row count as 2, whereas the
    // single statement returns the engine's own count.
    return filas;
}
