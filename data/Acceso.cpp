/*
 * Gives the rest of the program plain functions that forward to one TAccesoDatos, found through
 * the running application object. contexto() looks up or creates the object that holds the
 * catalogue, the table of open files and the operations, and the wrappers reach them through it.
 * Finds leave a current record in the open file and the field readers take their values from it,
 * so a find has to come before a read. Beyond forwarding, this code turns rich-text memos into
 * plain text, reads fields of a caller's own query by type and turns condition texts into lists.
 */
#include "data/Acceso.h"

#include "data/Conexion.h"
#include "data/Cursor.h"
#include "data/Memos.h"
#include "data/Moneda.h"
#include "platform/RtfTexto.h"

#include "app/Aplicacion.h"

#include <QDate>
#include <QPointer>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// The layer's state of one application object, freed with it.
class TContextoDatos : public QObject {
public:
    explicit TContextoDatos(TAplicacion* app)
        : QObject(app), tabla(app, &catalogo), acceso(tabla) {
        // contexto() finds the object again by this name. If the two texts differed, a lookup
        // after a change of application object would miss the existing context and build a second
        // one with its own open files.
        setObjectName("qbx_datos");
    }
    // Declared in order of dependence: tabla is built with the address of catalogo, and acceso
    // from tabla. C++ builds members from top to bottom and destroys them in reverse, so acceso
    // goes before tabla and tabla before catalogo.
    TCatalogo catalogo;
    TTablaFicheros tabla;
    TAccesoDatos acceso;
};

TContextoDatos& contexto() {
    // Every operation comes through here: remember the last one found.
    static QPointer<TContextoDatos> ultimo;
    // Compared but not dereferenced. A new application object may get the address of a freed one;
    // ultimo is then already null, because QPointer clears itself when its object dies, and the
    // lookup is made again.
    static TAplicacion* ultimaApp = nullptr;
    TAplicacion* app = ObtenerAplicacion();
    if (ultimo && app == ultimaApp)
        return *ultimo;
    if (!app)
        RechazarDatos("No hay objeto de aplicación");
    auto* c = app->findChild<TContextoDatos*>("qbx_datos", Qt::FindDirectChildrenOnly);
    if (!c)
        c = new TContextoDatos(app);
    ultimo = c;
    ultimaApp = app;
    return *c;
}

} // namespace

TCatalogo& Catalogo() { return contexto().catalogo; }
TTablaFicheros& TablaFicheros() { return contexto().tabla; }
TAccesoDatos& AccesoDatos() { return contexto().acceso; }

// The numbered forms match their values to the first fields of the file in definition order:
// BuscarClave2(f, 7, "A") looks for 7 in field 0 and "A" in field 1.
bool BuscarClave1(int f, const QVariant& v1) { return AccesoDatos().BuscarClave(f, {v1}); }
bool BuscarClave2(int f, const QVariant& v1, const QVariant& v2) {
    return AccesoDatos().BuscarClave(f, {v1, v2});
}
bool BuscarClave3(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3) {
    return AccesoDatos().BuscarClave(f, {v1, v2, v3});
}
bool BuscarClave4(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4) {
    return AccesoDatos().BuscarClave(f, {v1, v2, v3, v4});
}
bool BuscarClave5(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5) {
    return AccesoDatos().BuscarClave(f, {v1, v2, v3, v4, v5});
}
bool BuscarClave6(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5, const QVariant& v6) {
    return AccesoDatos().BuscarClave(f, {v1, v2, v3, v4, v5, v6});
}
bool BuscarClave7(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                  const QVariant& v4, const QVariant& v5, const QVariant& v6, const QVariant& v7) {
    return AccesoDatos().BuscarClave(f, {v1, v2, v3, v4, v5, v6, v7});
}
// Unlike the numbered forms, this one leaves a field out of the search when its value is invalid
// or null.
bool BuscarClaveSqlIte(int f, const QVariantList& valores) {
    return AccesoDatos().BuscarClaveSqlIte(f, valores);
}
bool BuscarCampos(int f, const QString& campos, const QString& valores) {
    return AccesoDatos().BuscarCampos(f, campos, valores);
}
bool BuscarCamposSqlIte(int f, const QString& campos, const QString& valores) {
    return AccesoDatos().BuscarCampos(f, campos, valores);
}

bool LeerCampo(int f, const QString& campo, QVariant& valor) {
    return AccesoDatos().LeerCampo(f, campo, valor);
}
bool LeerCampo(int f, const char* campo, QVariant& valor) {
    return AccesoDatos().LeerCampo(f, campo, valor);
}
QVariant LeerCampo(int f, const QString& campo) {
    QVariant v;
    AccesoDatos().LeerCampo(f, campo, v);
    return v;
}
bool LeerCampoSqlIte(int f, const QString& campo, QVariant& valor) {
    return AccesoDatos().LeerCampo(f, campo, valor);
}
bool LeerCampoTexto(int f, const QString& campo, QString& texto) {
    QVariant v;
    if (!AccesoDatos().LeerCampo(f, campo, v))
        return false;
    texto = v.toString();
    // A memo of the set's tables may have been stored as a rich-text
    // document (written by ModificarRegistro rather than ModificarMemo): it
    // is read as its plain text, as ModificarMemo stores it. Working tables
    // keep and give their texts unchanged.
    if (platform::EsRtf(texto)) {
        const TFicheroAbierto* a = TablaFicheros().Fichero(f);
        const int i = a && a->tipo != kTipoTemporal ? a->definicion.IndiceCampo(campo) : -1;
        if (i >= 0 && a->definicion.Campos[i].TipoDato == kDatoMemo)
            texto = NormalizarMemo(texto);
    }
    return true;
}

namespace {
// Shared by ValorCampo and ValorCampoBasico. The type reported for the column picks the
// conversion; with basico, dates and booleans give false and leave valor as it was. A column
// missing from the result throws instead of returning false.
bool valorCampo(const QSqlQuery& q, const QString& campo, QVariant& valor, bool basico) {
    const QSqlRecord r = q.record();
    const int i = IndiceColumnaResultado(q, r, campo);
    if (i < 0)
        RechazarDatos("La consulta no tiene el campo " + campo);
    const QVariant v = q.value(i);
    int tipo = r.field(i).metaType().id();
    // SQLite names a column's type from its declaration ("DOUBLE PRECISION"
    // reads as text) but gives each value with its stored class: a number
    // stored in such a column is read as the number it is.
    if (tipo == QMetaType::QString &&
        (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong))
        tipo = v.metaType().id();
    switch (tipo) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        valor = v.toString();
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        valor = v.toInt();
        return true;
    case QMetaType::Double:
    case QMetaType::Float:
        valor = QuinceCifras(v.toDouble());
        return true;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        if (basico)
            return false;
        valor = v.toDate();
        return true;
    case QMetaType::Bool:
        if (basico)
            return false;
        valor = v.toBool();
        return true;
    default:
        // SQLite reports columns by their values' types; take what came.
        if (basico && !v.canConvert<QString>())
            return false;
        valor = v;
        return true;
    }
}
} // namespace

bool ValorCampo(const QSqlQuery& q, const QString& campo, QVariant& valor) {
    return valorCampo(q, campo, valor, false);
}
bool ValorCampoBasico(const QSqlQuery& q, const QString& campo, QVariant& valor) {
    return valorCampo(q, campo, valor, true);
}

bool AltaRegistro(int f, const QString& claves) { return AccesoDatos().AltaRegistro(f, claves); }
bool AltaRegistroSqlIte(int f, const QString& claves) { return AccesoDatos().AltaRegistro(f, claves); }
bool ModificarRegistro(int f, const QString& claves, const QString& campos, const QString& valores) {
    return AccesoDatos().ModificarRegistro(f, claves, campos, valores);
}
bool ModificarRegistroSqlIte(int f, const QString& claves, const QString& campos,
                             const QString& valores) {
    return AccesoDatos().ModificarRegistro(f, claves, campos, valores);
}
int ModificarRegistroParametros(int f, const QString& campos, const QString& valores,
                                const QString& condiciones, bool todos) {
    return AccesoDatos().ModificarRegistroParametros(f, campos, valores, condiciones, todos);
}

// For a file of kind kTipoMemoria the operation yields an invalid value, so resultado is left as
// the caller had it. EsParadox returns a kind to compare, not a yes or no.
void SiguienteClave(int f, const QString& claves, QVariant& resultado) {
    const QVariant r = AccesoDatos().SiguienteClave(f, claves);
    if (AccesoDatos().Tabla().EsParadox(f) != kTipoMemoria)
        resultado = r;
}
QVariant SiguienteClave(int f, const QString& claves) { return AccesoDatos().SiguienteClave(f, claves); }

// The numbered deletes drop the count of records removed, so a caller cannot tell from them
// whether the key existed. A null value, or more values than the file has key fields, throws.
void BorrarRegistro1(int f, const QVariant& v1) { AccesoDatos().BorrarRegistro(f, {v1}); }
void BorrarRegistro2(int f, const QVariant& v1, const QVariant& v2) {
    AccesoDatos().BorrarRegistro(f, {v1, v2});
}
void BorrarRegistro3(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3) {
    AccesoDatos().BorrarRegistro(f, {v1, v2, v3});
}
void BorrarRegistro4(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4) {
    AccesoDatos().BorrarRegistro(f, {v1, v2, v3, v4});
}
void BorrarRegistro5(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5) {
    AccesoDatos().BorrarRegistro(f, {v1, v2, v3, v4, v5});
}
void BorrarRegistro6(int f, const QVariant& v1, const QVariant& v2, const QVariant& v3,
                     const QVariant& v4, const QVariant& v5, const QVariant& v6) {
    AccesoDatos().BorrarRegistro(f, {v1, v2, v3, v4, v5, v6});
}
void BorrarRegistroSqlIte(int f, const QVariantList& valores) {
    AccesoDatos().BorrarRegistroSqlIte(f, valores);
}
void BorrarRegistrosCondicion(int f, const QString& condiciones) {
    AccesoDatos().BorrarRegistrosCondicion(f, condiciones);
}
void BorrarRegistrosCondicionSqlIte(int f, const QString& condiciones) {
    AccesoDatos().BorrarRegistrosCondicion(f, condiciones);
}
int VaciarFichero(int f) { return AccesoDatos().VaciarFichero(f); }
qint64 ContarRegistros(int f) { return AccesoDatos().ContarRegistros(f); }

// Fields of the request that are not set here keep the defaults of TPeticionConsulta. The result
// is null for a memory file or one that is not served, so callers must test it.
std::unique_ptr<QSqlQuery> AbrirConsulta(int f, const QString& orden, const QString& campos,
                                         int opciones, const QList<TCondicion>& condiciones) {
    TPeticionConsulta p;
    p.orden = orden;
    p.campos = campos;
    p.opciones = opciones;
    p.condiciones = condiciones;
    return AccesoDatos().AbrirConsulta(f, p);
}

// The condition text is read before the file is opened: an unreadable one throws with the reader's
// message and no statement runs.
std::unique_ptr<QSqlQuery> AbrirConsulta(int f, const QString& orden, const QString& campos,
                                         int opciones, const QString& condiciones) {
    QString error;
    const auto c = LeerCondiciones(condiciones, &error);
    if (!c)
        RechazarDatos(error);
    // Passing the list selects the other overload; passing the text would call this function again
    // without end.
    return AbrirConsulta(f, orden, campos, opciones, *c);
}

// Destroys the query and leaves the caller's pointer null, so a second call does nothing.
void CerrarConsulta(std::unique_ptr<QSqlQuery>& consulta) { consulta.reset(); }

void CerrarConsulta(std::unique_ptr<TCursor>& consulta) { consulta.reset(); }

std::unique_ptr<TCursor> AbrirCursor(int f, const QString& orden, const QString& campos, int opciones,
                                     const QList<TCondicion>& condiciones) {
    auto q = AbrirConsulta(f, orden, campos, opciones, condiciones);
    return q ? std::make_unique<TCursor>(std::move(q)) : nullptr;
}
