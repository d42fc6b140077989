#include "output/Borrador202.h"

#include "output/InformeRave.h"

#include <QDir>

void InicializarRegistroBorrador202(RegistroBorrador202& r) { r = RegistroBorrador202(); }

TDisenoBorrador DisenoBorrador202_15(const RegistroBorrador202& r) {
    return {"MODELO202_15", r.Ano >= 2016 ? "I202_1_2016.JPG" : "I202_1.JPG", "Modelo202",
            "Modelo202"};
}

QString FondoPagina2Borrador202_15(const RegistroBorrador202& r) {
    return r.Ano >= 2016 ? "I202_2_2016.JPG" : "I202_2.JPG";
}

QString EtiquetaMarcaBorrador202(int i) {
    // Elements 0 to 8 are the page's marks 4 to 12, 9 to 11 its marks 1 to 3.
    const int marca = i <= 8 ? i + 4 : i - 8;
    return QStringLiteral("EtiMarca%1").arg(marca);
}

namespace {

// The identification every design heads its first page with: the start
// of the tax period as day/month/year.
void Identificacion(const RegistroBorrador202& r) {
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", QString::number(r.Periodo) + "P");
    if (r.FechaInicio != 0)
        Etiqueta("EtiFechaInicio", QStringLiteral("%1/%2/%3")
                                       .arg(r.FechaInicio % 100, 2, 10, QChar('0'))
                                       .arg(r.FechaInicio / 100 % 100, 2, 10, QChar('0'))
                                       .arg(r.FechaInicio / 10000));
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
}

// The second page of the two-page designs: command 0 for it, cleared, with
// its own background.
void SegundaPagina(const TDisenoBorrador& diseno, const QString& fondo) {
    ComandoRave(0, diseno.Informe, "Pagina2");
    ComandoRave(7, QString(), QString());
    ComandoRave(1, "EtiBorrador", "Borrador");
    ComandoRave(2, "Fondo", QDir(CarpetaBorrador(diseno.Proyecto)).filePath(fondo));
}

// The payment block of the first design.
void EtiquetasPago(const RegistroBorrador202& r) {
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
        Identificacion(r);
        Etiqueta("EtiCNAE", r.CNAE);
        for (int j = d == Diseno202::D12 ? 1 : 0; j <= 8; ++j)
            EtiquetaMarca(QStringLiteral("EtiMarca%1").arg(j), r.Marcas[size_t(j)] == QLatin1String("*"));
        Etiqueta("EtiGravamen", r.Gravamen);
        Casillas(r, Rango(1, 9) + QList<int>{13, 14, 16, 18, 19, 20, 22, 23, 25, 26, 27, 28} + Rango(30, 34),
                 {17, 21, 24, 29});
        if (d == Diseno202::D14)
            Casillas(r, Rango(36, 40) + QList<int>{42});
        SegundaPagina(diseno, "I202_2.JPG");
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
        Identificacion(r);
        EtiquetasPago(r);
        for (int n = 1; n <= 23; ++n)
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        EtiquetaMarca("EtiMarca1", r.GranEmpresa);
        // The date of the return at the foot; the later designs print none.
        if (r.FechaEmision != 0)
            Etiqueta("EtiFecha", LineaFecha(r.FechaEmision));
    });
}

bool ImprimirBorradorModelo202_15(RegistroBorrador202 r) {
    const TDisenoBorrador diseno = DisenoBorrador202_15(r);
    // The 2016 form has no boxes 9, 33 and 43 and no last mark.
    const bool diseno2016 = r.Ano >= 2016;
    auto casillas = [&r, diseno2016](const QList<int>& numeros) {
        for (int n : numeros)
            if (!diseno2016 || (n != 9 && n != 33 && n != 43))
                EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
    };
    return ImprimirBorrador(diseno, SalidaDeRegistro(r), [&] {
        Etiqueta("EtiDiseno", QString::fromUtf8("Diseño desde 2015"));
        Identificacion(r);
        Etiqueta("EtiCNAE", r.CNAE);
        for (int i = 0; i < 12; ++i) {
            if (diseno2016 && i == 8)
                continue;
            EtiquetaMarca(EtiquetaMarcaBorrador202(i), r.Marcas[size_t(i)].trimmed() == "*");
        }
        Etiqueta("EtiGravamen", r.Gravamen);
        casillas(Rango(1, 9) + QList<int>{13, 14, 16, 17, 18} + Rango(36, 40) + Rango(43, 49));
        SegundaPagina(diseno, FondoPagina2Borrador202_15(r));
        Identificacion(r);
        casillas(Rango(19, 34) + QList<int>{42} + Rango(50, 52));
        EtiquetaMarca("EtiComplementaria", r.Complementaria);
        if (!r.Justificante.isEmpty())
            Etiqueta("EtiJustificante", r.Justificante);
        EtiquetaMarca("EtiNegativa", r.Negativa);
        EtiquetaImporte("EtiImporte", r.AIngresar, true);
        // A charge to the account, then a direct debit: the later wins.
        if (r.AdeudoenCuenta)
            Etiqueta("EtiFormaPago", "Adeudo en cuenta");
        if (r.Domiciliacion)
            Etiqueta("EtiFormaPago", QString::fromUtf8("Domiciliación"));
        Etiqueta("EtiNRC", r.NRC);
        Etiqueta("EtiCCC", r.CCC);
    });
}

bool ImprimirBorradorModelo202_12(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D12); }
bool ImprimirBorradorModelo202_14(RegistroBorrador202 r) { return ImprimirDosPaginas(r, Diseno202::D14); }
