#include "output/Borrador202.h"

#include "common/Fechas.h"
#include "output/InformeRave.h"

#include <QDir>

namespace {

enum class Diseno202 { D10, D12, D14, D15 };

QString FechaLarga(int fecha) {
    if (fecha == 0)
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(fecha % 100, 2, 10, QChar('0'))
        .arg(fecha / 100 % 100, 2, 10, QChar('0'))
        .arg(fecha / 10000);
}

void Cabecera(const RegistroBorrador202& r) {
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", QString::number(r.Periodo) + "P");
    Etiqueta("EtiFechaInicio", FechaLarga(r.FechaInicio));
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
}

void Casilla(const RegistroBorrador202& r, int n, bool numero = false) {
    const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
    if (numero)
        EtiquetaNumero(nombre, r.Casillas[size_t(n)]);
    else
        EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
}

void Casillas(const RegistroBorrador202& r, const QList<int>& importes, const QList<int>& numeros = {}) {
    for (int n : importes)
        Casilla(r, n);
    for (int n : numeros)
        Casilla(r, n, true);
}

QList<int> Rango(int desde, int hasta) {
    QList<int> l;
    for (int n = desde; n <= hasta; ++n)
        l << n;
    return l;
}

bool ImprimirDosPaginas(const RegistroBorrador202& r, Diseno202 d) {
    const QString proyecto = d == Diseno202::D12 ? "MODELO202_12" : d == Diseno202::D14 ? "MODELO202_14" : "MODELO202_15";
    const QString informe = d == Diseno202::D12 ? "Modelo202_12" : d == Diseno202::D14 ? "Modelo202_14" : "Modelo202";
    // From 2016 the pages of the 2015 design have images of their own.
    const QString sufijo = d == Diseno202::D15 && r.Ano >= 2016 ? "_2016" : "";
    const TDisenoBorrador diseno{proyecto, "I202_1" + sufijo + ".JPG", informe, "Modelo202"};
    return ImprimirBorrador(diseno, SalidaDeRegistro(r), [&r, d, &diseno, sufijo] {
        Cabecera(r);
        Etiqueta("EtiCNAE", r.CNAE);
        const int primera = d == Diseno202::D12 ? 1 : 0;
        const int ultima = d == Diseno202::D15 ? 11 : 8;
        for (int j = primera; j <= ultima; ++j)
            EtiquetaMarca(QStringLiteral("EtiMarca%1").arg(j), r.Marcas[size_t(j)] == QLatin1String("*"));
        Etiqueta("EtiGravamen", r.Gravamen);
        if (d == Diseno202::D15) {
            Casillas(r, Rango(1, 9) + QList<int>{13, 14, 16, 17, 18} + Rango(36, 40) + Rango(43, 49));
        } else {
            Casillas(r, Rango(1, 9) + QList<int>{13, 14, 16, 18, 19, 20, 22, 23, 25, 26, 27, 28} + Rango(30, 34),
                     {17, 21, 24, 29});
            if (d == Diseno202::D14)
                Casillas(r, Rango(36, 40) + QList<int>{42});
        }
        // The second page, with its own background.
        ComandoRave(0, diseno.Informe, "Pagina2");
        ComandoRave(7, QString(), QString());
        ComandoRave(1, "EtiBorrador", "Borrador");
        ComandoRave(2, "Fondo", QDir(CarpetaBorrador(diseno.Proyecto)).filePath("I202_2" + sufijo + ".JPG"));
        if (d == Diseno202::D15)
            Casillas(r, Rango(19, 34) + QList<int>{42} + Rango(50, 52));
        EtiquetaMarca("EtiComplementaria", r.Complementaria);
        if (!r.Justificante.isEmpty())
            Etiqueta("EtiJustificante", r.Justificante);
        EtiquetaMarca("EtiNegativa", r.Negativa);
        EtiquetaImporte("EtiImporte", r.AIngresar, true);
        if (d == Diseno202::D15) {
            if (r.AdeudoenCuenta)
                Etiqueta("EtiFormaPago", "Adeudo en cuenta");
            if (r.Domiciliacion)
                Etiqueta("EtiFormaPago", QString::fromUtf8("Domiciliación"));
        } else {
            EtiquetaMarca("EtiAdeudo", r.AdeudoenCuenta);
            EtiquetaMarca("EtiDomiciliacion", r.Domiciliacion);
        }
        Etiqueta("EtiNRC", r.NRC);
        Etiqueta("EtiCCC", r.CCC);
    });
}

} // namespace

void InicializarRegistroBorrador202(RegistroBorrador202& r) { r = RegistroBorrador202(); }

bool ImprimirBorradorModelo202_10(RegistroBorrador202 r) {
    const TDisenoBorrador diseno{"MODELO202_10", "I202.JPG", "Modelo202_10", "Modelo202"};
    return ImprimirBorrador(diseno, SalidaDeRegistro(r), [&r] {
        Cabecera(r);
        EtiquetaMarca("EtiGranEmpresa", r.GranEmpresa);
        Casillas(r, Rango(1, 7) + Rango(9, 15) + Rango(17, 20) + QList<int>{22}, {8, 16, 21, 23});
        EtiquetaImporte("EtiImporte", r.AIngresar, true);
        if (r.AdeudoenCuenta) {
            Etiqueta("EtiAdeudo", "X");
            Etiqueta("EtiCCC", r.CCC);
        } else {
            Etiqueta("EtiEfectivo", "X");
        }
        EtiquetaMarca("EtiComplementaria", r.Complementaria);
        if (!r.Justificante.isEmpty())
            Etiqueta("EtiJustificante", r.Justificante);
        EtiquetaMarca("EtiNegativa", r.Negativa);
        if (r.FechaEmision != 0)
            Etiqueta("EtiFecha", LineaFecha(r.FechaEmision));
    });
}

bool ImprimirBorradorModelo202_12(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D12); }
bool ImprimirBorradorModelo202_14(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D14); }
bool ImprimirBorradorModelo202_15(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D15); }
