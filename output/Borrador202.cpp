#include "output/Borrador202.h"

#include "output/InformeRave.h"

#include <QDir>

void InicializarRegistroBorrador202(RegistroBorrador202& r) { r = RegistroBorrador202(); }

TDisenoBorrador DisenoBorrador202_15(const RegistroBorrador202&) {
    return {"MODELO202_15", "I202.JPG", "Modelo202", "Modelo202"};
}

QString EtiquetaMarcaBorrador202(int i) {
    // Elements 0 to 8 are the page's marks 4 to 12, 9 to 11 its marks 1 to 3.
    const int marca = i <= 8 ? i + 4 : i - 8;
    return QStringLiteral("EtiMarca%1").arg(marca);
}

namespace {

// What every design prints the same way.
void EtiquetasComunes(const RegistroBorrador202& r) {
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", QString::number(r.Periodo) + "P");
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
    if (r.FechaInicio != 0)
        Etiqueta("EtiFechaInicio", LineaFecha(r.FechaInicio));
    EtiquetaMarca("EtiComplementaria", r.Complementaria);
    if (r.Complementaria)
        Etiqueta("EtiJustificante", r.Justificante);
    EtiquetaMarca("EtiNegativa", r.Negativa);
    EtiquetaImporte("EtiAIngresar", r.AIngresar);
    if (r.AdeudoenCuenta)
        Etiqueta("EtiFormaPago", "Adeudo en cuenta");
    else if (r.Domiciliacion)
        Etiqueta("EtiFormaPago", QString::fromUtf8("Domiciliación"));
    Etiqueta("EtiCCC", r.CCC);
    Etiqueta("EtiNRC", r.NRC);
}

// The two-page designs of 2012 to 2014.
enum class Diseno202 { D12, D14 };

void Casillas(const RegistroBorrador202& r, const QList<int>& importes, const QList<int>& numeros = {}) {
    for (int n : importes)
        EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
    for (int n : numeros)
        EtiquetaNumero(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
}

QList<int> Rango(int desde, int hasta) {
    QList<int> l;
    for (int n = desde; n <= hasta; ++n)
        l << n;
    return l;
}

bool ImprimirDosPaginas(const RegistroBorrador202& r, Diseno202 d) {
    const TDisenoBorrador diseno{d == Diseno202::D12 ? "MODELO202_12" : "MODELO202_14", "I202_1.JPG",
                                 d == Diseno202::D12 ? "Modelo202_12" : "Modelo202_14", "Modelo202"};
    return ImprimirBorrador(diseno, SalidaDeRegistro(r), [&r, d, &diseno] {
        Etiqueta("EtiEjercicio", QString::number(r.Ano));
        Etiqueta("EtiPeriodo", QString::number(r.Periodo) + "P");
        if (r.FechaInicio != 0)
            Etiqueta("EtiFechaInicio", QStringLiteral("%1/%2/%3")
                                           .arg(r.FechaInicio % 100, 2, 10, QChar('0'))
                                           .arg(r.FechaInicio / 100 % 100, 2, 10, QChar('0'))
                                           .arg(r.FechaInicio / 10000));
        Etiqueta("EtiNif", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
        Etiqueta("EtiCNAE", r.CNAE);
        for (int j = d == Diseno202::D12 ? 1 : 0; j <= 8; ++j)
            EtiquetaMarca(QStringLiteral("EtiMarca%1").arg(j), r.Marcas[size_t(j)] == QLatin1String("*"));
        Etiqueta("EtiGravamen", r.Gravamen);
        Casillas(r, Rango(1, 9) + QList<int>{13, 14, 16, 18, 19, 20, 22, 23, 25, 26, 27, 28} + Rango(30, 34),
                 {17, 21, 24, 29});
        if (d == Diseno202::D14)
            Casillas(r, Rango(36, 40) + QList<int>{42});
        // The second page, with its own background.
        ComandoRave(0, diseno.Informe, "Pagina2");
        ComandoRave(7, QString(), QString());
        ComandoRave(1, "EtiBorrador", "Borrador");
        ComandoRave(2, "Fondo", QDir(CarpetaBorrador(diseno.Proyecto)).filePath("I202_2.JPG"));
        EtiquetaMarca("EtiComplementaria", r.Complementaria);
        if (!r.Justificante.isEmpty())
            Etiqueta("EtiJustificante", r.Justificante);
        EtiquetaMarca("EtiNegativa", r.Negativa);
        EtiquetaImporte("EtiImporte", r.AIngresar, true);
        EtiquetaMarca("EtiAdeudo", r.AdeudoenCuenta);
        EtiquetaMarca("EtiDomiciliacion", r.Domiciliacion);
        Etiqueta("EtiNRC", r.NRC);
        Etiqueta("EtiCCC", r.CCC);
    });
}

} // namespace

bool ImprimirBorradorModelo202_10(RegistroBorrador202 r) {
    return ImprimirBorrador({"MODELO202_10", "I202.JPG", "Modelo202", "Modelo202"}, SalidaDeRegistro(r), [&r] {
        Etiqueta("EtiDiseno", QString::fromUtf8("Diseño 2010 a 2012"));
        EtiquetasComunes(r);
        for (int n = 1; n <= 23; ++n)
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        EtiquetaMarca("EtiMarca1", r.GranEmpresa);
        // The date of the return at the foot; the later designs print none.
        if (r.FechaEmision != 0)
            Etiqueta("EtiFecha", LineaFecha(r.FechaEmision));
    });
}

bool ImprimirBorradorModelo202_15(RegistroBorrador202 r) {
    const TSalidaBorrador s = SalidaDeRegistro(r);
    const bool diseno2016 = r.Ano >= 2016;
    return ImprimirBorrador(DisenoBorrador202_15(r), s, [&r, diseno2016] {
        Etiqueta("EtiDiseno", QString::fromUtf8(r.Ano >= 2015                        ? "Diseño desde 2015"
                                                : r.Ano == 2014 || (r.Ano == 2013 && r.Periodo == 3)
                                                    ? "Diseño 2013 y 2014"
                                                    : "Diseño 2012 y 2013"));
        EtiquetasComunes(r);
        Etiqueta("EtiCNAE", r.CNAE);
        for (int n = 1; n <= 52; ++n) {
            if (diseno2016 && (n == 9 || n == 33 || n == 43))
                continue;
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        }
        for (int i = 0; i < 12; ++i) {
            if (diseno2016 && i == 8)
                continue;
            EtiquetaMarca(EtiquetaMarcaBorrador202(i), r.Marcas[size_t(i)].trimmed() == "*");
        }
        Etiqueta("EtiGravamen", r.Gravamen);
    });
}

bool ImprimirBorradorModelo202_12(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D12); }
bool ImprimirBorradorModelo202_14(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D14); }
