#include "controls/OpcionesListado.h"

#include <QStringList>

QList<TColumnaBusqueda> ColumnasBusqueda(const QString& campos, const QString& columnas, const QString& tipos) {
    const QStringList c = campos.split(u';');
    const QStringList t = columnas.split(u';');
    const QStringList k = tipos.split(u';');
    QList<TColumnaBusqueda> r;
    const qsizetype n = std::min<qsizetype>(kMaxColumnasBusqueda, columnas.isEmpty() ? 0 : t.size());
    for (qsizetype i = 0; i < n; ++i) {
        bool ok = false;
        const int tipo = k.value(i).trimmed().toInt(&ok);
        r << TColumnaBusqueda{c.value(i), t.value(i), ok ? tipo : 2};
    }
    return r;
}

int ColumnaDeCampo(const QList<TColumnaBusqueda>& columnas, const QString& campo) {
    if (campo.isEmpty())
        return 0;
    for (qsizetype i = 0; i < columnas.size(); ++i)
        if (columnas[i].Campo == campo)
            return int(i) + 1;
    return 0;
}

TEntradaTipo TipoEntradaBusqueda(int tipo) {
    switch (tipo) {
    case 1:
        return TEntradaTipo::Entero;
    case 3:
        return TEntradaTipo::Numero;
    default:
        return TEntradaTipo::Texto;
    }
}

int AnchoEntradaBusqueda(int tipo) { return tipo == 1 || tipo == 3 ? 100 : 300; }

bool TOpcionesListado::Ofrecida(int opcion) const {
    switch (opcion) {
    case kListadoPantalla:
        return Pantalla;
    case kListadoImpresora:
        return Impresora;
    case kListadoPDF:
        return PDF;
    case kListadoHoja:
        return Excel;
    case kListadoCorreo:
        return EMail;
    default:
        return false;
    }
}

void TOpcionesListado::Construir() {
    const int top = BarraTop != 0 ? BarraTop - 20 : 39;
    const int left = ActivarListados != 0 ? ActivarListados * 35 - 35 : BarraLeft;
    NumeroIconos = 0;
    PrimeraOpcion = UltimaOpcion = OpcionActiva = 0;
    for (int o = 1; o <= 5; ++o) {
        if (!Ofrecida(o))
            continue;
        ++NumeroIconos;
        if (PrimeraOpcion == 0) {
            PrimeraOpcion = o;
            OpcionActiva = o;
        }
        UltimaOpcion = o;
    }
    geometria_ = QRect(left, top, 160, NumeroIconos * 35 + 5);
}

int TOpcionesListado::TopOpcion(int opcion) const {
    if (!Ofrecida(opcion))
        return -1;
    int fila = 0;
    for (int o = 1; o < opcion; ++o)
        fila += Ofrecida(o);
    return fila * 35;
}

void TOpcionesListado::Subir() {
    if (OpcionActiva == PrimeraOpcion)
        return;
    for (int o = OpcionActiva - 1; o >= 1; --o)
        if (Ofrecida(o)) {
            OpcionActiva = o;
            return;
        }
}

void TOpcionesListado::Bajar() {
    if (OpcionActiva == UltimaOpcion)
        return;
    for (int o = OpcionActiva + 1; o <= 5; ++o)
        if (Ofrecida(o)) {
            OpcionActiva = o;
            return;
        }
}

int TOpcionesListado::Funcion(int opcion) {
    switch (opcion) {
    case kListadoHoja:
        return 25;
    case kListadoCorreo:
        return 24;
    default:
        return 20 + opcion;
    }
}

QString TOpcionesListado::Etiqueta(int opcion, bool openOffice) {
    switch (opcion) {
    case kListadoPantalla:
        return QStringLiteral("Pantalla");
    case kListadoImpresora:
        return QStringLiteral("Impresora");
    case kListadoPDF:
        return QStringLiteral("Fichero PDF");
    case kListadoHoja:
        return openOffice ? QStringLiteral("Fichero OpenOffice") : QStringLiteral("Fichero Excel");
    case kListadoCorreo:
        return QStringLiteral("Correo Electrónico");
    default:
        return {};
    }
}
