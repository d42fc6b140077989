#include "app/TablasMemoria.h"

#include <QMutex>

using platform::TFieldDef;
using platform::TIndexDef;

std::unique_ptr<TClientDataSet> CrearFicheroMemoria(const QString& nombre,
                                                    const QString& especificacion,
                                                    QString* error) {
    // Items: the text between commas; text after the last comma is one more.
    QStringList items = especificacion.split(',');
    if (!items.isEmpty() && items.last().isEmpty())
        items.removeLast();

    auto tabla = std::make_unique<TClientDataSet>();
    tabla->Name = nombre;
    tabla->FieldDefs.clear();
    tabla->IndexDefs.clear();
    QStringList claves;
    for (const QString& item : items) {
        const int guion = item.indexOf('_');
        const QString tipo = guion < 0 ? item : item.left(guion);
        QString campo = guion < 0 ? QString() : item.mid(guion + 1);
        const QChar letra = tipo.isEmpty() ? QChar() : tipo[0];
        int ancho = 40;
        if (letra == 'S') {
            bool ok = false;
            ancho = tipo.mid(1).toInt(&ok);
            if (!ok || ancho < 0)
                ancho = 0;
        }
        if (campo.endsWith('*')) {
            campo.chop(1);
            claves << campo;
        }
        TFieldDef def;
        def.Name = campo;
        if (letra == 'I')
            def.DataType = platform::ftInteger;
        else if (letra == 'S') {
            def.DataType = platform::ftString;
            def.Size = ancho;
        } else if (letra == 'R')
            def.DataType = platform::ftFloat;
        else if (letra == 'M')
            def.DataType = platform::ftMemo;
        else
            continue; // any other letter adds no field
        tabla->FieldDefs << def;
    }
    if (!claves.isEmpty())
        tabla->IndexDefs << TIndexDef{QString(), claves.join(';'),
                                      platform::ixPrimary | platform::ixUnique, QString(),
                                      QString()};
    if (!tabla->CreateDataSet()) {
        if (error)
            *error = tabla->UltimoError();
        return nullptr;
    }
    tabla->Close();
    return tabla;
}

namespace {

QMutex g_mutexTabla;
QString g_tabla = QString::fromLatin1(kTablaSustitucionClave);

QString Tabla() {
    QMutexLocker l(&g_mutexTabla);
    return g_tabla;
}

} // namespace

QString TablaSustitucionClave() { return Tabla(); }

bool EstablecerTablaSustitucionClave(const QString& tabla) {
    const QString alfabeto = QString::fromLatin1(kAlfabetoClave);
    if (tabla.size() != alfabeto.size())
        return false;
    for (QChar c : alfabeto)
        if (tabla.count(c) != 1)
            return false;
    QMutexLocker l(&g_mutexTabla);
    g_tabla = tabla;
    return true;
}

QString CodificarClave(const QString& clara) {
    const QString alfabeto = QString::fromLatin1(kAlfabetoClave);
    const QString tabla = Tabla();
    const int n = alfabeto.size();
    QString r = clara;
    for (int p = 0; p < clara.size(); ++p) {
        const int k = alfabeto.indexOf(clara[p]); // 0-based: k-th character minus one
        if (k >= 0)
            r[p] = tabla[(k + p + 1) % n]; // position ((k + i - 1) mod 36) + 1, i = p + 1
    }
    return r;
}

QString DecodificarClave(const QString& cifrada) {
    const QString alfabeto = QString::fromLatin1(kAlfabetoClave);
    const QString tabla = Tabla();
    const int n = alfabeto.size();
    QString r = cifrada;
    for (int p = 0; p < cifrada.size(); ++p) {
        const int t = tabla.indexOf(cifrada[p]);
        if (t >= 0)
            r[p] = alfabeto[(((t - p - 1) % n) + n) % n]; // ((t - i - 1) mod 36) + 1
    }
    return r;
}
