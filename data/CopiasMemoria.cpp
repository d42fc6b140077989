#include "data/CopiasMemoria.h"

#include "data/Acceso.h"
#include "data/Localizar.h"
#include "data/TextoCampos.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>

namespace {

// Steps shared by both copies: structure, rows, filter; the source back on
// its record.
std::unique_ptr<TClientDataSet> Copiar(TDataSet& origen, const QString& condiciones) {
    const TBookmark marca = origen.GetBookmark();
    auto copia = std::make_unique<TClientDataSet>();
    for (int i = 0; i < origen.FieldCount(); ++i)
        copia->FieldDefs << origen.FieldDefAt(i);
    if (!copia->CreateDataSet())
        RechazarDatos(copia->UltimoError());
    const int n = copia->FieldCount();
    origen.DisableControls();
    QString error;
    for (origen.First(); !origen.Eof() && error.isEmpty(); origen.Next()) {
        copia->Append();
        for (int i = 0; i < n; ++i)
            if (!copia->Fields(i).SetValue(origen.ValorCampo(i))) {
                error = copia->UltimoError();
                break;
            }
        if (error.isEmpty() && !copia->Post())
            error = copia->UltimoError();
    }
    origen.EnableControls();
    if (!marca.isEmpty())
        origen.GotoBookmark(marca);
    else
        origen.First();
    if (!error.isEmpty())
        RechazarDatos(error);
    const QStringList items = textocampos::Elementos(condiciones);
    if (!items.isEmpty()) {
        if (!copia->SetFilter(items.join(QStringLiteral(" AND "))))
            RechazarDatos(copia->UltimoError());
        copia->SetFiltered(true);
    }
    copia->Close();
    copia->Open();
    return copia;
}

} // namespace

std::unique_ptr<TClientDataSet> FiltrarClientDataSet(TDataSet& origen, const QString& orden,
                                                     const QString& campos, int opciones,
                                                     const QString& condiciones) {
    Q_UNUSED(campos);
    auto copia = Copiar(origen, condiciones);
    QString lista = orden;
    lista.replace(',', ';');
    if (!lista.trimmed().isEmpty()) {
        const int opcionesIndice =
            platform::ixCaseInsensitive | ((opciones & 1) ? platform::ixDescending : 0);
        if (!copia->AddIndex(QStringLiteral("Indice"), lista, opcionesIndice) ||
            !copia->SetIndexName(QStringLiteral("Indice")))
            RechazarDatos(copia->UltimoError());
    }
    copia->First();
    return copia;
}

std::unique_ptr<TClientDataSet> CopiarClientDataSet(TDataSet& origen, const QString& condiciones) {
    auto copia = Copiar(origen, condiciones);
    copia->First();
    return copia;
}

std::unique_ptr<TClientDataSet> ClientDataSetDeConsulta(QSqlQuery& consulta) {
    const QSqlRecord r = consulta.record();
    auto copia = std::make_unique<TClientDataSet>();
    for (int i = 0; i < r.count(); ++i) {
        platform::TFieldDef f;
        f.Name = r.fieldName(i);
        switch (r.field(i).metaType().id()) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::UShort:
            f.DataType = platform::ftInteger;
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            f.DataType = platform::ftLargeint;
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            f.DataType = platform::ftFloat;
            break;
        case QMetaType::Bool:
            f.DataType = platform::ftBoolean;
            break;
        case QMetaType::QDate:
            f.DataType = platform::ftDate;
            break;
        case QMetaType::QDateTime:
            f.DataType = platform::ftDateTime;
            break;
        case QMetaType::QTime:
            f.DataType = platform::ftTime;
            break;
        case QMetaType::QByteArray:
            f.DataType = platform::ftBlob;
            break;
        default:
            f.DataType = platform::ftMemo; // text of any length
            break;
        }
        copia->FieldDefs << f;
    }
    if (!copia->CreateDataSet())
        RechazarDatos(copia->UltimoError());
    while (consulta.next()) {
        copia->Append();
        for (int i = 0; i < r.count(); ++i)
            if (!copia->Fields(i).SetValue(consulta.value(i)))
                RechazarDatos(copia->UltimoError());
        if (!copia->Post())
            RechazarDatos(copia->UltimoError());
    }
    if (consulta.lastError().isValid())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, consulta.lastError().text(),
                          consulta.lastQuery(), consulta.lastError().nativeErrorCode());
    copia->First();
    return copia;
}

// ---------------------------------------------------------------- AbrirConsultaTabla

namespace {

QStringList Lista(const QString& texto) {
    QStringList r;
    for (const QString& s : texto.split(',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            r << s.trimmed();
    return r;
}

std::unique_ptr<QSqlQuery> Ejecutar(const QString& conexion, const TSentencia& s, bool todas) {
    auto q = std::make_unique<QSqlQuery>(QSqlDatabase::database(conexion, false));
    q->setForwardOnly(!todas);
    if (!q->prepare(s.texto))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q->lastError().text(), s.texto,
                          q->lastError().nativeErrorCode());
    for (qsizetype i = 0; i < s.valores.size(); ++i)
        q->bindValue(int(i), s.valores[i]);
    if (!q->exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q->lastError().text(), s.texto,
                          q->lastError().nativeErrorCode());
    if (todas) {
        // Fetch every row now, then stand before the first again.
        while (q->next()) {
        }
        if (q->lastError().isValid())
            throw TErrorDatos(TErrorDatos::Tipo::Motor, q->lastError().text(), s.texto,
                              q->lastError().nativeErrorCode());
        q->seek(QSql::BeforeFirstRow);
    }
    return q;
}

} // namespace

TSentencia SentenciaConsultaTabla(const TTablaBD& tabla, const QString& orden,
                                  const QString& campos, int opciones,
                                  const QList<TCondicion>& condiciones) {
    QSqlDatabase db = QSqlDatabase::database(tabla.Conexion(), false);
    TContextoConsulta c;
    c.driver = db.driver();
    c.tipo = tabla.Tipo();
    c.principal = &tabla.Definicion();
    c.fichero = [](int) -> const TFichero* { return nullptr; };
    // Field-list items in order, then the order items that are not among them.
    QStringList items = Lista(campos);
    for (const QString& o : Lista(orden))
        if (!items.contains(o, Qt::CaseInsensitive))
            items << o;
    TPeticionConsulta p;
    p.campos = items.isEmpty() ? QStringLiteral("*") : items.join(',');
    p.orden = Lista(orden).join(',');
    p.opciones = opciones & 2; // DESC is written below, once
    p.condiciones = condiciones;
    TSentencia s = SentenciaConsulta(c, p);
    if ((opciones & 1) && !p.orden.isEmpty())
        s.texto += QStringLiteral(" DESC"); // only the last order field
    return s;
}

std::unique_ptr<QSqlQuery> AbrirConsultaTabla(const TTablaBD& tabla, const QString& orden,
                                              const QString& campos, int opciones,
                                              const QList<TCondicion>& condiciones) {
    return Ejecutar(tabla.Conexion(),
                    SentenciaConsultaTabla(tabla, orden, campos, opciones, condiciones), false);
}

std::unique_ptr<QSqlQuery> AbrirConsultaTabla(const TTablaBD& tabla, const QString& orden,
                                              const QString& campos, int opciones,
                                              const QString& condiciones) {
    QString error;
    const auto conds = LeerCondiciones(condiciones, &error);
    if (!conds)
        RechazarDatos(error);
    return AbrirConsultaTabla(tabla, orden, campos, opciones, *conds);
}

// ---------------------------------------------------------------- AbrirConsultaTexto

bool EsConsultaSegura(const TSentencia& sentencia, QString* error) {
    auto mal = [&](const QString& e) {
        if (error)
            *error = e;
        return false;
    };
    QString t = sentencia.texto.trimmed();
    if (t.endsWith(';'))
        t.chop(1);
    if (!t.startsWith(QLatin1String("SELECT "), Qt::CaseInsensitive))
        return mal(QStringLiteral("Sólo se ejecutan consultas SELECT"));
    int marcas = 0;
    bool enNombre = false; // inside a quoted identifier
    QChar cierre;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (enNombre) {
            if (c == cierre)
                enNombre = false;
            continue;
        }
        if (c == '"' || c == '[' || c == '`') {
            enNombre = true;
            cierre = c == '[' ? QChar(']') : c;
            continue;
        }
        if (c == '\'')
            return mal(QStringLiteral("La consulta lleva un texto escrito en ella: los valores "
                                      "deben ir como parámetros"));
        if (c == ';')
            return mal(QStringLiteral("La consulta lleva más de una sentencia"));
        if ((c == '-' && t.mid(i, 2) == QLatin1String("--")) ||
            (c == '/' && t.mid(i, 2) == QLatin1String("/*")))
            return mal(QStringLiteral("La consulta lleva comentarios"));
        if (c == '?')
            ++marcas;
        if (c == ':' && i + 1 < t.size() && t[i + 1].isLetter())
            return mal(QStringLiteral("La consulta usa parámetros con nombre"));
    }
    if (enNombre)
        return mal(QStringLiteral("La consulta tiene un nombre sin cerrar"));
    if (marcas != sentencia.valores.size())
        return mal(QStringLiteral("La consulta tiene %1 parámetros y %2 valores")
                       .arg(marcas)
                       .arg(sentencia.valores.size()));
    return true;
}

std::unique_ptr<QSqlQuery> AbrirConsultaTexto(int fichero, const TSentencia& sentencia,
                                              int opciones) {
    QString error;
    if (!EsConsultaSegura(sentencia, &error))
        RechazarDatos(error);
    TTablaFicheros& tabla = TablaFicheros();
    int indice = 0;
    if (tabla.AbrirFicheroAplicacion(fichero, indice))
        return nullptr;
    QString conexion;
    int tipo = 0;
    if (!tabla.Destino(fichero, &conexion, &tipo))
        return nullptr;
    if (tipo != kTipoFirebird && tipo != kTipoEscritorio && tipo != kTipoSQLServer)
        return nullptr;
    if (conexion.isEmpty() || !QSqlDatabase::contains(conexion))
        RechazarDatos(QString("No hay conexión abierta para el fichero %1").arg(fichero));
    TSentencia s = sentencia;
    s.texto = s.texto.trimmed();
    if (s.texto.endsWith(';'))
        s.texto.chop(1);
    return Ejecutar(conexion, s, tipo == kTipoFirebird && (opciones & 4));
}
