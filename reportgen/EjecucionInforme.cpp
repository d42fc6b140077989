/*
 * Turns a report definition into SQL, gathers its rows in a temporary SQLite table and reads them
 * back sorted, either as plain lists or for printing. SentenciasInforme writes one main query for
 * the field columns and one grouped query for each calculated column, and records the master's
 * keys in the definition. CargarDatosInforme runs them, matches calculated values to rows by a
 * text form of those keys, then fills the operation columns with UPDATE statements. Its two
 * callers read the table after CalcularOrdenInforme and delete the work files. NoSeguir in the
 * definition tells a cancelled run from a failed one.
 */
#include "reportgen/EjecucionInforme.h"

#include "app/Aplicacion.h"
#include "controls/LogicaMemoria.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Condiciones.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"
#include "platform/ClientDataSet.h"
#include "platform/Dialogos.h"
#include "reportgen/FuncionesGeneradorInformes.h"
#include "reports/Informe.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Stands in for a "{reference}" while the condition is parsed: the mark plus the index in
// DatosFiltro, so the second reference becomes QBXREF1.
constexpr const char* kMarcaReferencia = "QBXREF";

// The JOIN text of one statement and the file pairs it already covers. Fields, filters and chains
// often need the same link, and repeating a table in the FROM would make its columns ambiguous.
// The pair 12 and 5 is noted as "|012005|" and recognised in either order.
struct TContexto {
    QString joins;
    QStringList pares;
    bool unido(int a, int b) const {
        const auto p = [](int x, int y) { return QString("|%1%2|").arg(x, 3, 10, QChar('0')).arg(y, 3, 10, QChar('0')); };
        return pares.contains(p(a, b)) || pares.contains(p(b, a));
    }
    void anotar(int a, int b) { pares << QString("|%1%2|").arg(a, 3, 10, QChar('0')).arg(b, 3, 10, QChar('0')); }
    void anadir(const QString& s) {
        if (!joins.isEmpty())
            joins += ' ';
        joins += s;
    }
};

// One link of a chain: a file and the field in it that points to the previous, nearer file. Campo
// is empty for a detail heading.
struct TJoins {
    int Fichero = 0;
    QString Campo;
};

// Reads "|012CLI||005PRO|" as file 12 with CLI, then file 5 with PRO. The shortest valid link is
// five characters, "|020|", a file without a field. Reading stops at the first malformed piece and
// keeps the links found before it.
QList<TJoins> leerCadena(const QString& cadena) {
    QList<TJoins> r;
    QString resto = cadena;
    while (resto.size() >= 5 && resto[0] == '|') {
        const int fic = resto.mid(1, 3).toInt();
        const qsizetype fin = resto.indexOf('|', 4);
        if (fin < 0)
            break;
        r << TJoins{fic, resto.mid(4, fin - 4)};
        resto = resto.mid(fin + 1);
    }
    return r;
}

// Writes the pieces of SQL for one definition. Table and field names are looked up in the open
// files before they are quoted into a statement; a name that is not found goes to RechazarDatos.
class TConstructor {
public:
    explicit TConstructor(RDatosInforme& d) : d_(d) {}

    // The dereference after the check relies on RechazarDatos not returning.
    const TFicheroAbierto& abierto(int n) {
        TFicheroAbierto* f = TablaFicheros().Fichero(n);
        if (!f)
            RechazarDatos(QString("El fichero %1 no está disponible").arg(n));
        return *f;
    }
    QString tabla(int n) { return CitarIdentificador(abierto(n).definicion.stNombre); }
    // Gives the quoted "table.field" and, when asked, the field's definition, from which the
    // caller takes its type. A field that has disappeared since the report was defined is refused
    // here rather than by the database engine.
    QString campo(int n, const QString& cam, TCampo* definicion = nullptr) {
        const TFichero& f = abierto(n).definicion;
        const int i = f.IndiceCampo(cam);
        if (i < 0 || cam.isEmpty())
            RechazarDatos(QString("El campo %1 del fichero %2 ya no existe").arg(cam).arg(n));
        if (definicion)
            *definicion = f.Campos[i];
        return tabla(n) + "." + CitarIdentificador(cam);
    }
    // The catalogue's keys come first; the open file's own definition is used when the catalogue
    // has none. Their order matters, because joins pair keys by position.
    QStringList claves(int n) {
        QStringList r;
        for (const TFilaCampo& c : d_.DSFicheros.clavesDe(n))
            r << c.CAM;
        if (r.isEmpty())
            r = abierto(n).definicion.Claves();
        return r;
    }
    int maestroDe(int n) const {
        const TFilaFichero* f = d_.DSFicheros.fichero(n);
        return f ? f->FICMAE : 0;
    }

    void enlace(int A, int C, const QString& L, TContexto& ctx, int ancla) {
        // A detail of the anchor, joined on the anchor's keys.
        const int D = maestroDe(A) == ancla && A != ancla ? A : maestroDe(C) == ancla && C != ancla ? C : 0;
        if (D && !ctx.unido(D, ancla)) {
            ctx.anotar(D, ancla);
            ctx.anadir("LEFT JOIN " + tabla(D) + " ON " + igualdadClaves(D, ancla));
        }
        // Now the case where the two files are master and detail of each other. The report's own
        // master is not added as the detail, since the main query already has it in its FROM.
        int det = 0, mae = 0;
        if (maestroDe(A) == C && A != C)
            det = A, mae = C;
        else if (maestroDe(C) == A && A != C)
            det = C, mae = A;
        if (det && det != d_.FicheroInforme && !ctx.unido(det, mae)) {
            ctx.anotar(det, mae);
            ctx.anadir("LEFT JOIN " + tabla(det) + " ON " + igualdadClaves(det, mae));
        }
        // Here A is the file being added and C, already in the statement, holds the relation field
        // L. An empty L means there is no relation field, so nothing is added beyond the key joins
        // above.
        if (A != C && !ctx.unido(A, C) && !L.isEmpty()) {
            ctx.anotar(A, C);
            const QStringList ka = claves(A);
            if (ka.isEmpty())
                RechazarDatos(QString("El fichero %1 no tiene claves").arg(A));
            // L always matches the last key used of A, while CAMEN1 and CAMEN2 name the fields of
            // C that match the keys before it. With keys K1 and K2 in A, CAMEN1 = EJE and L = NUM,
            // the result is A.K1=C.EJE AND A.K2=C.NUM.
            const TFilaCampo* rel = d_.DSFicheros.campo(C, L);
            QString on;
            if (!rel || rel->CAMEN1.trimmed().isEmpty()) {
                on = campo(A, ka[0]) + "=" + campo(C, L);
            } else if (rel->CAMEN2.trimmed().isEmpty() || ka.size() < 3) {
                if (ka.size() < 2)
                    RechazarDatos(QString("El fichero %1 no tiene claves para el enlace").arg(A));
                on = campo(A, ka[0]) + "=" + campo(C, rel->CAMEN1) + " AND " + campo(A, ka[1]) + "=" + campo(C, L);
            } else {
                on = campo(A, ka[0]) + "=" + campo(C, rel->CAMEN1) + " AND " + campo(A, ka[1]) + "=" +
                     campo(C, rel->CAMEN2) + " AND " + campo(A, ka[2]) + "=" + campo(C, L);
            }
            ctx.anadir("LEFT JOIN " + tabla(A) + " ON " + on);
        }
    }

    QString igualdadClaves(int detalle, int maestro) {
        // Pairs run up to the shorter key list: a master with keys A, B and a detail with A, B, C
        // are joined on A and B, which leaves several detail rows for one master row.
        const QStringList km = claves(maestro), kd = claves(detalle);
        QStringList partes;
        // A detail's key repeats its master's: by name where the detail
        // orders it otherwise (the 303's activities), else by place.
        for (qsizetype i = 0; i < km.size() && i < kd.size(); ++i)
            partes << campo(detalle, kd.contains(km[i]) ? km[i] : kd[i]) + "=" + campo(maestro, km[i]);
        if (partes.isEmpty())
            RechazarDatos(QString("El fichero %1 no tiene claves").arg(maestro));
        return partes.join(" AND ");
    }

    // The joins of a chain, from the field's own file towards the anchor.
    void cadena(int ficheroCampo, const QString& cad, TContexto& ctx, int ancla, bool saltarPropio) {
        // First pass: drops links with file 0 and a file repeated right after itself, which would
        // otherwise ask for a join of a file to itself.
        QList<TJoins> j;
        for (const TJoins& x : leerCadena(cad)) {
            if (x.Fichero == 0 || (!j.isEmpty() && j.last().Fichero == x.Fichero))
                continue;
            // For a main filter, a leading link that names the field's own file is dropped, so the
            // walk starts at the next file.
            if (j.isEmpty() && saltarPropio && x.Fichero == ficheroCampo)
                continue;
            j << x;
        }
        // The chain lists the nearest file first, so it is walked backwards: a table must be in
        // the statement before a later ON mentions it. For a field of file 7 with
        // "|005PRO||012CLI|", file 5 is joined to 12 through CLI, then file 7 to 5 through PRO.
        for (qsizetype i = j.size() - 1; i >= 0; --i) {
            const int A = i == 0 ? ficheroCampo : j[i - 1].Fichero;
            enlace(A, j[i].Fichero, j[i].Campo, ctx, ancla);
        }
        // Without links, the one join still possible is the master and detail one, so the relation
        // field is passed empty.
        if (j.isEmpty() && ficheroCampo != ancla)
            enlace(ficheroCampo, ancla, {}, ctx, ancla);
    }

    // A condition with "{reference}" fields, read by the strict parser and
    // written with bound values.
    void condicion(const RFiltro& f, TContexto& ctx, int ancla, bool comillas, QString& s, QVariantList& valores,
                   bool principal) {
        QString texto = f.Texto;
        // Turns text written between double quotes into an SQL-style literal, because double
        // quotes delimit identifiers in standard SQL.
        if (comillas)
            texto.replace('"', '\'');
        QString error;
        // Each word is either a known reference, replaced by its mark, or one of the listed
        // operators, put in upper case. Anything else sets the error, and the first one found is
        // the one reported.
        const QString marcado = ReemplazarPalabras(texto, [&](const QString& p) -> QString {
            if (p.startsWith('{')) {
                const QString nombre = p.mid(1, p.size() - 2);
                for (qsizetype k = 0; k < f.DatosFiltro.size(); ++k)
                    if (f.DatosFiltro[k].Texto == nombre)
                        return kMarcaReferencia + QString::number(k);
                if (error.isEmpty())
                    error = "La referencia {" + nombre + "} no corresponde a ningún campo";
                return p;
            }
            const QString u = p.toUpper();
            if (u == "AND" || u == "OR" || u == "NOT" || u == "IS" || u == "NULL" || u == "LIKE" || u == "IN")
                return u;
            if (error.isEmpty())
                error = "\"" + p + "\" no es un campo del informe";
            return p;
        });
        if (!error.isEmpty())
            RechazarDatos("Filtro no válido: " + error);
        // If parsing fails, the marks are turned back from the highest index down, because QBXREF1
        // is also the beginning of QBXREF12 and replacing it first would spoil the longer mark.
        const auto c = LeerCondicion(marcado, &error);
        if (!c) {
            // The parser read the references under their marks: the message
            // names the fields as the user sees them.
            for (qsizetype k = f.DatosFiltro.size(); k-- > 0;)
                error.replace(kMarcaReferencia + QString::number(k), "{" + f.DatosFiltro[k].Texto + "}");
            RechazarDatos("Filtro no válido (" + f.Texto + "): " + error);
        }
        // The joins go in before the condition is written, so that the tables its fields name are
        // in the statement. A reference with file 0 belongs to the report's master.
        for (const RCamposFiltro& r : f.DatosFiltro) {
            const int fic = r.Fichero ? r.Fichero : d_.FicheroInforme;
            cadena(fic, r.CadenaFicheros, ctx, ancla, principal);
        }
        QString parte;
        // Called back for the fields of the parsed condition: it takes the index after the mark,
        // checks its range and answers with the real column and its definition. The condition's
        // values are gathered in `valores`, in the order of their placeholders.
        EscribirCondicion(*c, [&](const QString& ref, TCampo* def) -> QString {
            const int k = ref.mid(int(strlen(kMarcaReferencia))).toInt();
            if (!ref.startsWith(kMarcaReferencia) || k < 0 || k >= f.DatosFiltro.size())
                RechazarDatos("\"" + ref + "\" no es un campo del informe");
            const RCamposFiltro& r = f.DatosFiltro[k];
            return campo(r.Fichero ? r.Fichero : d_.FicheroInforme, r.Campo, def);
        }, parte, valores);
        // The parentheses keep an OR inside one filter from mixing with its neighbours: "a OR b"
        // and "c" become "(a OR b) AND (c)".
        if (!s.isEmpty())
            s += " AND ";
        s += "(" + parte + ")";
    }

private:
    // Held by reference, so the definition has to outlive the builder.
    RDatosInforme& d_;
};

// Types 11 and 12 belong to none of these three groups, so the code that uses the groups treats
// them separately.
bool esTexto(int t) { return t == 1 || t == 5 || t == 7 || t == 16; }
bool esEntero(int t) { return t == 2 || t == 4 || t == 6 || t == 8 || t == 9 || t == 10; }
bool esReal(int t) { return t == 3 || t == 13 || t == 14 || t == 15 || t == 17; }

// Column type in the work table. Text with no known length gets 250, and a type not listed becomes
// INTEGER.
QString tipoSql(int t, int lon) {
    if (t == 1)
        return "VARCHAR(" + QString::number(lon > 0 ? lon : 250) + ")";
    if (esReal(t))
        return "DECIMAL(15,4)";
    if (t == 5)
        return "VARCHAR(1)";
    if (t == 7)
        return "VARCHAR(6)";
    if (t == 11)
        return "TEXT";
    if (t == 12)
        return "BLOB";
    if (t == 16)
        return "VARCHAR(14)";
    return "INTEGER";
}

// Value as stored in the work table. A null becomes an empty text or 0, because in SQL one NULL
// operand makes a whole sum or concatenation NULL and would blank the operation columns. The
// exception is type 12, whose content is dropped and stored as null.
QVariant valorTrabajo(int t, const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return esTexto(t) || t == 11 ? QVariant(QString()) : (t == 12 ? QVariant() : QVariant(0));
    if (esEntero(t))
        return v.toLongLong();
    if (esReal(t))
        return v.toDouble();
    if (t == 12)
        return QVariant();
    if (t == 11)
        return TextoMemoria(v.toString());
    return esTexto(t) ? v.toString().trimmed() : v.toString();
}

// Joins n key values into one text that links a calculated result to its master row. Both queries
// must pass the same types, or equal keys would be written differently and not match. The
// separator after each part keeps the keys 1, 23 apart from 12, 3.
QString claveTexto(const QSqlQuery& q, int desde, int n, const QList<int>& tipos) {
    QString s;
    for (int i = 0; i < n; ++i) {
        const QVariant v = q.value(desde + i);
        const int t = i < tipos.size() ? tipos[i] : 1;
        if (esEntero(t))
            s += QString::number(v.toLongLong());
        else if (esReal(t))
            s += QString::number(v.toDouble(), 'g', 15);
        else
            s += v.toString().trimmed();
        s += QChar(0x1f);
    }
    return s;
}

void ejecutar(QSqlQuery& q, const TSentencia& s) {
    // Rows are read once from first to last, so the driver need not keep those already passed.
    q.setForwardOnly(true);
    if (!q.prepare(s.texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), s.texto);
    // Binding is by position: `valores` must follow the order of the "?" in the text.
    for (qsizetype i = 0; i < s.valores.size(); ++i)
        q.bindValue(int(i), s.valores[i]);
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), s.texto);
}


} // namespace

// Besides returning the statements, it rewrites DatosFicheroMaestro in the definition, which
// CargarDatosInforme needs for the key columns of the work table. It must therefore run before
// that table is created.
TSentenciasInforme SentenciasInforme(RDatosInforme& d) {
    TConstructor k(d);
    TSentenciasInforme r;
    const int M = d.FicheroInforme;
    const QStringList claves = k.claves(M);
    if (claves.isEmpty())
        RechazarDatos(QString("El fichero %1 no tiene claves").arg(M));
    d.DatosFicheroMaestro = TDatosFicheroMaestro();
    d.DatosFicheroMaestro.Fichero = M;
    QStringList select, grupo;
    // Keys go first in both lists: the ORDER BY below takes the leading entries of `grupo`, and
    // the key values are read back as CLA1, CLA2 and so on, side by side.
    for (qsizetype i = 0; i < claves.size(); ++i) {
        TCampo def;
        const QString q = k.campo(M, claves[i], &def);
        d.DatosFicheroMaestro.Claves << claves[i];
        d.DatosFicheroMaestro.TipoCampo << int(def.TipoCampo);
        select << q + " AS CLA" + QString::number(i + 1);
        grupo << q;
    }
    d.DatosFicheroMaestro.NClaves = int(claves.size());
    TContexto principal;
    for (const RCampos& c : d.Campos) {
        if (c.Borrado || c.TipoDato != 1)
            continue;
        if (c.TipoCampo == 12)
            continue; // binary data is not listed
        // File 0 stands for the master. The alias carries NColumna, the same number that names the
        // column in the work table.
        const int fic = c.Fichero ? c.Fichero : M;
        const QString q = k.campo(fic, c.Campo);
        select << q + " AS COL" + QString::number(c.NColumna);
        if (c.TipoCampo != 11)
            grupo << q;
        k.cadena(fic, c.CadenaFicheros, principal, M, false);
    }
    QString where;
    QVariantList valores;
    // With more than four filters and GeneradorInformesExterno unset, the first four are passed
    // over: out of six, those at 4 and 5 reach the WHERE. With four or fewer, or with the flag
    // set, it starts at 0.
    const qsizetype desde = !d.GeneradorInformesExterno && d.Filtros.size() > 4 ? 4 : 0;
    for (qsizetype i = desde; i < d.Filtros.size(); ++i) {
        const RFiltro& f = d.Filtros[i];
        if (f.Borrado || f.Texto.trimmed().isEmpty())
            continue;
        k.condicion(f, principal, M, true, where, valores, true);
    }
    // Written only now because columns and filters both add joins; putting the FROM together
    // earlier would lose those that the filters need.
    QString s = "SELECT " + select.join(",") + " FROM " + k.tabla(M);
    if (!principal.joins.isEmpty())
        s += " " + principal.joins;
    if (!where.isEmpty())
        s += " WHERE " + where;
    // Grouping merges the repeated rows that a join to a detail produces when the listed values
    // are the same. The order by master keys gives the rows their CLAINF sequence later.
    s += " GROUP BY " + grupo.join(",") + " ORDER BY " + grupo.mid(0, claves.size()).join(",");
    r.principal = {s, valores};

    for (qsizetype ic = 0; ic < d.Campos.size(); ++ic) {
        const RCampos& c = d.Campos[ic];
        if (c.Borrado || c.TipoDato != 2)
            continue;
        // Rows are counted or added in S, the selected file, which is the anchor of this
        // statement's joins; the field added up may lie in another file F reached through its
        // chain.
        const int S = c.FicheroSeleccion;
        const int F = c.Fichero ? c.Fichero : S;
        // Looks for the fields of S that identify the master, taken from its first relation to M.
        // CAMEN1 and CAMEN2 go before the relation field so that the order agrees with the
        // master's keys, as in enlace.
        QStringList agrupar;
        for (const TFilaCampo& fc : d.DSFicheros.camposDe(S))
            if (fc.REL == "*" && fc.FICENL == M) {
                if (!fc.CAMEN1.trimmed().isEmpty())
                    agrupar << fc.CAMEN1;
                if (!fc.CAMEN2.trimmed().isEmpty())
                    agrupar << fc.CAMEN2;
                agrupar << fc.CAM;
                break;
            }
        if (agrupar.isEmpty()) {
            // No relation to the master: a detail of it is grouped by its
            // leading keys, one value per master row.
            agrupar = k.claves(S).mid(0, claves.size());
        }
        QStringList sel, grp;
        for (qsizetype j = 0; j < agrupar.size(); ++j) {
            const QString q = k.campo(S, agrupar[j]);
            sel << q + " AS CLA" + QString::number(j + 1);
            grp << q;
        }
        // Operation 2 counts and any other value adds. COUNT of a field leaves out rows where it
        // is NULL.
        const QString agregado = c.Operacion == 2 ? "COUNT(" : "SUM(";
        TContexto ctx;
        k.cadena(F, c.CadenaFicheros, ctx, S, false);
        QString w;
        QVariantList v;
        // These filters belong to the column and narrow just its own total; the report's filters
        // are not applied here.
        for (const RFiltro& f : c.Filtros)
            if (!f.Texto.trimmed().isEmpty())
                k.condicion(f, ctx, S, false, w, v, false);
        QString t = "SELECT " + sel.join(",") + "," + agregado + k.campo(F, c.Campo) + ") AS VALOR FROM " + k.tabla(S);
        if (!ctx.joins.isEmpty())
            t += " " + ctx.joins;
        if (!w.isEmpty())
            t += " WHERE " + w;
        t += " GROUP BY " + grp.join(",");
        // The three lists run in parallel: entry j holds the statement, the column's index in
        // d.Campos and the number of CLA columns that come before VALOR.
        r.calculadas << TSentencia{t, v};
        r.indicesCalculadas << int(ic);
        r.clavesCalculadas << int(agrupar.size());
    }
    return r;
}

// Translates the operation text piece by piece and refuses what it does not recognise, so the
// user's text is not copied raw into the SQL. For column 5 of type 14, "{Precio}*2" with Precio in
// column 3 gives COL5=ROUND((COL3 * ?),2) and the value 2.
TSentencia SentenciaOperacion(const RDatosInforme& d, const RCampos& c, const QString& tabla) {
    const bool texto = c.TipoCampo == 1;
    const QString e = c.TextoOpCampos;
    QString s;
    QVariantList valores;
    int nivel = 0;
    qsizetype i = 0;
    while (i < e.size()) {
        const QChar ch = e[i];
        if (ch.isSpace()) {
            ++i;
        } else if (ch == '{') {
            const qsizetype fin = e.indexOf('}', i);
            if (fin < 0)
                RechazarDatos("Operación no válida: falta \"}\"");
            const QString nombre = e.mid(i + 1, fin - i - 1);
            i = fin + 1;
            QString ref;
            // A reference is resolved in two steps, from its text to an ID and from the ID to a
            // live column, so it still finds a column whose NColumna has changed. A deleted column
            // leaves `ref` empty and is refused below.
            for (const RIDOperacion& o : c.DetalleIDOperacion) {
                if (o.Texto != nombre)
                    continue;
                for (const RCampos& x : d.Campos)
                    if (!x.Borrado && x.ID == o.ID) {
                        // In a text result, type 4 is cut into day, month and year: 20240131
                        // becomes 31/01/2024. Other types that are not text are cast so that they
                        // can be joined.
                        const QString R = "COL" + QString::number(x.NColumna);
                        if (texto && x.TipoCampo == 4)
                            ref = "SUBSTR(" + R + ",7,2) || '/' || SUBSTR(" + R + ",5,2) || '/' || SUBSTR(" + R + ",1,4)";
                        else if (texto && x.TipoCampo != 1)
                            ref = "CAST(" + R + " AS CHAR(20))";
                        else
                            ref = R;
                        break;
                    }
                break;
            }
            if (ref.isEmpty())
                RechazarDatos("La referencia {" + nombre + "} no corresponde a ninguna columna");
            s += ref;
        } else if (ch.isDigit()) {
            // Takes digits, points and commas together and reads a comma as the decimal point:
            // "12,5" is 12.5, while "1.234,5" becomes "1.234.5" and is refused.
            qsizetype j = i;
            while (j < e.size() && (e[j].isDigit() || e[j] == '.' || e[j] == ','))
                ++j;
            bool ok = false;
            const double v = e.mid(i, j - i).replace(',', '.').toDouble(&ok);
            if (!ok)
                RechazarDatos("Operación no válida: número " + e.mid(i, j - i));
            s += "?";
            valores << v;
            i = j;
        } else if (ch == '\'' || ch == '"') {
            // The text ends at the next quote of the kind that opened it, so "it's" between double
            // quotes keeps its apostrophe. Its content is bound as a value.
            const qsizetype fin = e.indexOf(ch, i + 1);
            if (fin < 0)
                RechazarDatos("Operación no válida: texto sin cerrar");
            s += "?";
            valores << e.mid(i + 1, fin - i - 1);
            i = fin + 1;
        } else if (ch == '+') {
            // The same sign joins texts or adds numbers, depending on the type of the result
            // column.
            s += texto ? " || " : " + ";
            ++i;
        } else if (ch == '-' || ch == '*' || ch == '/') {
            if (texto)
                RechazarDatos("Operación no válida: en un texto solo se unen partes con +");
            s += QString(" ") + ch + " ";
            ++i;
        } else if (ch == '(' || ch == ')') {
            // Checking at each step refuses ")(", whose final balance would be 0. Parentheses left
            // open are caught after the loop.
            nivel += ch == '(' ? 1 : -1;
            if (nivel < 0 || nivel > 100)
                RechazarDatos("Operación no válida: paréntesis");
            s += ch;
            ++i;
        } else {
            RechazarDatos(QString("Operación no válida: \"") + ch + "\"");
        }
    }
    if (nivel != 0)
        RechazarDatos("Operación no válida: paréntesis");
    if (s.trimmed().isEmpty())
        RechazarDatos("Operación vacía en la columna " + QString::number(c.NColumna));
    // The outer parentheses make the rounding cover the whole expression; numeric results are kept
    // to two decimals.
    if (!texto)
        s = "ROUND((" + s + "),2)";
    return {"UPDATE " + CitarIdentificador(tabla) + " SET COL" + QString::number(c.NColumna) + "=" + s, valores};
}

QString RutaTrabajoInforme() {
    // FBDatos begins both the file name and the table name, so sets with different values use
    // different work files. Without an application object, the system's temporary folder is used.
    const TAplicacion* a = ObtenerAplicacion();
    return QDir(a ? a->RutaTemporales : QDir::tempPath()).filePath((a ? a->FBDatos : QString()) + "INF.sdb");
}

QString TablaTrabajoInforme() {
    const TAplicacion* a = ObtenerAplicacion();
    return (a ? a->FBDatos : QString()) + "INF";
}

void BorrarTemporalesInforme() {
    const QString r = RutaTrabajoInforme();
    QDir dir = QFileInfo(r).dir();
    // The pattern takes in whatever begins with the base name, including the journal SQLite may
    // leave beside the database. Connections to it should be closed first, since Windows does not
    // remove an open file.
    for (const QString& f : dir.entryList({QFileInfo(r).completeBaseName() + "*"}, QDir::Files))
        dir.remove(f);
}

// Leaves the filled work table on disk for the caller, who reads it and deletes it. On false,
// NoSeguir set means the user cancelled, and `error` may then be empty; otherwise `error` holds
// the reason.
bool CargarDatosInforme(RDatosInforme& d, QString* error) {
    d.NoSeguir = false;
    if (!ComprobarFicherosInforme(d, error))
        return false;
    auto& dlg = platform::dialogos();
    const QString conexion = "qbx_informe_trabajo";
    BorrarTemporalesInforme();
    bool ok = false;
    {
        if (const QString e = AbrirConexionSQLite(conexion, RutaTrabajoInforme()); !e.isEmpty()) {
            if (error)
                *error = e;
            return false;
        }
        // This handle and the queries below live inside the block, so they are gone when
        // CerrarConexion runs: Qt expects no object to be using a connection when it is removed.
        QSqlDatabase trabajo = QSqlDatabase::database(conexion);
        const QString tabla = TablaTrabajoInforme();
        dlg.abrirMensajeProceso("Cargando datos ...", true);
        try {
            TSentenciasInforme s = SentenciasInforme(d);
            // The work table.
            QStringList cols{"CLAINF INTEGER NOT NULL"};
            // `nombres` is the column order of the INSERT: CLAINF, the live columns, then the
            // keys. The binding loop must follow that same order.
            QStringList nombres{"CLAINF"};
            QList<const RCampos*> vivas;
            for (const RCampos& c : d.Campos)
                if (!c.Borrado) {
                    // These point into d.Campos, so that list must not change until the load has
                    // finished.
                    vivas << &c;
                    cols << "COL" + QString::number(c.NColumna) + " " + tipoSql(c.TipoCampo, c.Longitud);
                }
            for (int i = 0; i < d.DatosFicheroMaestro.NClaves; ++i) {
                const TFilaCampo* fc = d.DSFicheros.campo(d.FicheroInforme, d.DatosFicheroMaestro.Claves[i]);
                cols << "CLA" + QString::number(i + 1) + " " +
                            tipoSql(d.DatosFicheroMaestro.TipoCampo[i], fc ? fc->LON : 0);
            }
            QSqlQuery ddl(trabajo);
            ejecutar(ddl, {"CREATE TABLE " + CitarIdentificador(tabla) + " (" + cols.join(", ") +
                               ", PRIMARY KEY (CLAINF))", {}});
            // The calculated columns, each read once.
            QList<QHash<QString, double>> calculos;
            // The calculated values are read in full before the main query, into one map per
            // column from key text to total, so that a master row needs a lookup and not a query.
            for (qsizetype j = 0; j < s.calculadas.size(); ++j) {
                const int fs = d.Campos[s.indicesCalculadas[j]].FicheroSeleccion;
                QSqlQuery q(QSqlDatabase::database(TablaFicheros().Fichero(fs)->conexion));
                TTransaccion t(TablaFicheros().Fichero(fs)->conexion);
                ejecutar(q, s.calculadas[j]);
                QHash<QString, double> h;
                // The grouping may use more or fewer fields than the master has keys; just the
                // leading part common to both is compared.
                const int n = std::min<int>(s.clavesCalculadas[j], d.DatosFicheroMaestro.NClaves);
                // Adds instead of assigning, because groups can share the shortened key: grouped
                // by three fields over a master with two keys, totals 10 and 5 under the same two
                // keys give 15.
                while (q.next())
                    h[claveTexto(q, 0, n, d.DatosFicheroMaestro.TipoCampo)] += q.value(s.clavesCalculadas[j]).toDouble();
                calculos << h;
                if (dlg.actualizarMensajeProceso("Calculando campos ..."))
                    d.NoSeguir = true;
            }
            const TFicheroAbierto& maestro = *TablaFicheros().Fichero(d.FicheroInforme);
            QSqlQuery q(QSqlDatabase::database(maestro.conexion));
            TTransaccion tl(maestro.conexion);
            ejecutar(q, s.principal);
            const QSqlRecord rec = q.record();
            QList<int> indices; // of each live column in the main query (-1 none)
            for (const RCampos* c : vivas) {
                nombres << "COL" + QString::number(c->NColumna);
                // Operation and calculated columns have no place in the main query and get -1, as
                // do type 12 columns, whose alias is not found there.
                indices << (c->TipoDato == 1 ? rec.indexOf("COL" + QString::number(c->NColumna)) : -1);
            }
            for (int i = 0; i < d.DatosFicheroMaestro.NClaves; ++i)
                nombres << "CLA" + QString::number(i + 1);
            const int nclaves = d.DatosFicheroMaestro.NClaves;
            int posClave = rec.indexOf("CLA1");
            if (posClave < 0)
                posClave = 0;
            QSqlQuery ins(trabajo);
            // One transaction covers the inserts and the later updates: SQLite would otherwise
            // commit every row separately, which is far slower, and an error can undo the lot.
            trabajo.transaction();
            if (!ins.prepare("INSERT INTO " + CitarIdentificador(tabla) + " (" + nombres.join(",") + ") VALUES (" +
                             QStringList(nombres.size(), "?").join(",") + ")"))
                throw TErrorDatos(TErrorDatos::Tipo::Motor, ins.lastError().text());
            // Becomes CLAINF, the primary key, counting from 1 in the order of the main query.
            qint64 fila = 0;
            while (!d.NoSeguir && q.next()) {
                ++fila;
                // Refreshes the message at rows 1, 101, 201 and so on; a true answer means the
                // user cancelled.
                if (fila % 100 == 1 && dlg.actualizarMensajeProceso("Volcando datos: registro " + QString::number(fila))) {
                    d.NoSeguir = true;
                    break;
                }
                int b = 0;
                ins.bindValue(b++, fila);
                const QString clave = claveTexto(q, posClave, nclaves, d.DatosFicheroMaestro.TipoCampo);
                // Counts the calculated columns passed in this row. It matches the order of
                // `calculos` because both come from d.Campos, leaving out deleted columns. A
                // master row with no total for its key gets 0.
                int jc = 0;
                for (qsizetype i = 0; i < vivas.size(); ++i) {
                    const RCampos& c = *vivas[i];
                    if (c.TipoDato == 1)
                        ins.bindValue(b++, indices[i] >= 0 ? valorTrabajo(c.TipoCampo, q.value(indices[i]))
                                                           : valorTrabajo(c.TipoCampo, {}));
                    else if (c.TipoDato == 2)
                        ins.bindValue(b++, valorTrabajo(c.TipoCampo, calculos[jc++].value(clave, 0.0)));
                    else
                        ins.bindValue(b++, QVariant());
                }
                for (int k = 0; k < nclaves; ++k)
                    ins.bindValue(b++, valorTrabajo(d.DatosFicheroMaestro.TipoCampo[k], q.value(posClave + k)));
                // Columns of TipoDato 3 go in as null here; their value depends on other columns
                // of the row and is set by the updates below.
                if (!ins.exec())
                    throw TErrorDatos(TErrorDatos::Tipo::Motor, ins.lastError().text());
            }
            q.finish();
            // Operations run once the rows are in, one UPDATE over the whole table for each, in
            // the order of d.Campos.
            for (const RCampos* c : vivas) {
                if (d.NoSeguir)
                    break;
                if (c->TipoDato != 3)
                    continue;
                if (dlg.actualizarMensajeProceso("Actualizando datos ..."))
                    d.NoSeguir = true;
                QSqlQuery u(trabajo);
                ejecutar(u, SentenciaOperacion(d, *c, tabla));
            }
            trabajo.commit();
            // A cancelled load is committed too but reported as false, and the callers then delete
            // the work file.
            ok = !d.NoSeguir;
        } catch (const TErrorDatos& e) {
            trabajo.rollback();
            if (error)
                *error = e.mensaje();
            ok = false;
        }
        dlg.cerrarMensajeProceso();
    }
    CerrarConexion(conexion);
    return ok;
}

// Gives the sorted rows as plain values in the order of d.Campos, not in that of the sort. `filas`
// is emptied first, so a failed load leaves it empty.
bool LeerFilasInforme(RDatosInforme& d, QList<QVariantList>* filas, QString* error) {
    filas->clear();
    if (!CargarDatosInforme(d, error)) {
        BorrarTemporalesInforme();
        return false;
    }
    CalcularOrdenInforme(d);
    QStringList columnas, orden;
    for (const RCampos& c : d.Campos)
        if (!c.Borrado)
            columnas << "COL" + QString::number(c.NColumna);
    for (const RItemOrden& it : d.ItemOrden)
        orden << "COL" + QString::number(it.NColumna);
    // CLAINF closes the sort: rows that tie keep the order of the main query, and the ORDER BY has
    // a column even when no order was chosen.
    orden << "CLAINF";
    bool ok = true;
    {
        const QString conexion = "qbx_informe_filas";
        AbrirConexionSQLite(conexion, RutaTrabajoInforme());
        {
            QSqlQuery q(QSqlDatabase::database(conexion));
            q.setForwardOnly(true);
            // With no live columns CLAINF is read instead, which keeps the statement valid: the
            // result then has the right number of rows, each an empty list.
            ok = q.exec("SELECT " + (columnas.isEmpty() ? QString("CLAINF") : columnas.join(",")) + " FROM " +
                        CitarIdentificador(TablaTrabajoInforme()) + " ORDER BY " + orden.join(","));
            if (!ok && error)
                *error = q.lastError().text();
            while (ok && q.next()) {
                QVariantList f;
                for (qsizetype i = 0; i < columnas.size(); ++i)
                    f << q.value(int(i));
                *filas << f;
            }
        }
        CerrarConexion(conexion);
    }
    BorrarTemporalesInforme();
    return ok;
}

bool EjecutarInforme(RDatosInforme& d, int Tipo, const QString& rutaPdf) {
    QString error;
    // CargarDatosInforme makes this check too; doing it first lets the user see a message about
    // the files and not one about SQL.
    if (!ComprobarFicherosInforme(d, &error)) {
        platform::dialogos().aviso("No se puede ejecutar el informe", error);
        return false;
    }
    const bool cargado = CargarDatosInforme(d, &error);
    if (!cargado) {
        BorrarTemporalesInforme();
        // A cancelled run ends without a message, since the user asked for it.
        if (!d.NoSeguir)
            platform::dialogos().aviso("Posible error de SQL", "Revise la configuración del informe. " + error);
        return false;
    }
    CalcularOrdenInforme(d);
    QStringList orden;
    for (const RItemOrden& it : d.ItemOrden)
        orden << "COL" + QString::number(it.NColumna);
    orden << "CLAINF";
    // Declared outside the reading block because the report keeps a pointer to it and uses it
    // until Listar returns.
    platform::TClientDataSet filas;
    {
        const QString conexion = "qbx_informe_lectura";
        AbrirConexionSQLite(conexion, RutaTrabajoInforme());
        {
            QSqlQuery q(QSqlDatabase::database(conexion));
            q.setForwardOnly(true);
            q.exec("SELECT * FROM " + CitarIdentificador(TablaTrabajoInforme()) + " ORDER BY " + orden.join(","));
            const QSqlRecord rec = q.record();
            QList<platform::TFieldDef> defs;
            QList<int> tipos;
            for (int i = 0; i < rec.count(); ++i) {
                int t = 2;
                const QString n = rec.fieldName(i);
                for (const RCampos& c : d.Campos)
                    if (!c.Borrado && n == "COL" + QString::number(c.NColumna))
                        t = c.TipoCampo;
                tipos << t;
                defs << platform::TFieldDef{n, esReal(t) ? platform::ftFloat
                                               : esEntero(t) ? platform::ftInteger
                                               : t == 11 ? platform::ftMemo : platform::ftString,
                                            esTexto(t) ? 250 : 0};
            }
            // The field definitions must be set before the data set is created from them. They
            // follow the column order of the query, which is why values are copied by index below.
            filas.FieldDefs = defs;
            filas.CreateDataSet();
            while (q.next()) {
                filas.Append();
                for (int i = 0; i < rec.count(); ++i)
                    filas.Fields(i).SetValue(q.value(i));
                filas.Post();
            }
        }
        CerrarConexion(conexion);
    }
    // The rows are now in memory, so the work files can go before the report is laid out.
    BorrarTemporalesInforme();
    auto informe = CrearDefinicionTInforme(d);
    informe->FicheroDataSet = &filas;
    informe->RutaPDF = rutaPdf;
    // Appending left the data set on its last row; the listing has to start from the first.
    filas.First();
    return informe->Listar(Tipo, QString());
}
