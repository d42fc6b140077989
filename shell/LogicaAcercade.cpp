#include "shell/LogicaAcercade.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"

#include <QDate>
#include <QStringList>

QString FechaVersion(const QString& yyyymmdd) {
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

TTextosAcercade TextosAcercade(TAcercaDe cual, const QString& producto, int tercero, const QString& lineaVersion) {
    TTextosAcercade t;
    t.Imagenes = tercero == 0;
    if (lineaVersion.trimmed().isEmpty())
        return t;
    const QStringList items = lineaVersion.split(QLatin1Char(','));
    const QString descripcion = items.value(0).trimmed();
    const QString version = items.value(1).trimmed();
    const QString fecha = FechaVersion(items.value(2));
    if (cual == TAcercaDe::Korvelia) {
        t.Nombre = "[" + producto + "] " + descripcion;
        t.Version = QString::fromUtf8("Versión: ") + version + "  " + fecha;
        return t;
    }
    // The family's box and our own differ only in the program's name.
    t.Nombre = cual == TAcercaDe::Zavo ? "ZAVO" + producto.mid(3, 3)
               : tercero == 0          ? producto
               : tercero == 21         ? "JXQ" + producto.mid(3)
                                       : QString();
    t.Descripcion = descripcion;
    t.Version = QString::fromUtf8("Versión ") + version;
    t.Fecha = fecha;
    return t;
}

TTextosAcercade TextosAcercade(TAcercaDe cual, const TAplicacion& a) {
    return TextosAcercade(cual, a.FAplicacion, a.Tercero,
                          LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion));
}

TContactoMarca ContactoKorvelia(const TAplicacion& a) {
    auto clave = [&](const char* nombre, const char* defecto) {
        const QString v = LeerClaveConfiguracion(a.FAplicacion, QString::fromLatin1(nombre)).trimmed();
        return v.isEmpty() ? QString::fromUtf8(defecto) : v;
    };
    return {clave("WEBKORVELIA", "https://www.example.com"), clave("EMAILKORVELIA", "soporte@example.com"),
            clave("TELEFONOKORVELIA", "900 000 000")};
}
