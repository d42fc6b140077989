#include "returns/instalments/NucleoModelo131Antiguo.h"

#include "data/Moneda.h"

#include <algorithm>
#include "returns/instalments/NucleoModelo131.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

// The stored field of each box of the design before 2015 (element n is
// box n).
const char* const kCampos131[] = {nullptr, "TOTREN", "CAS1", "CAS2",   "CAS3",  "CAS4", "CAS5",  "CAS6", "CAS7",
                                  "CAS400", "CAS8",  "CAS9", "DEDVIV", "CAS10", "CAS11", "CAS12"};

QString Actividad(const char* campo, int i) { return QString::fromLatin1(campo) + QString::number(i); }

const QStringList& CamposActividades() {
    static const QStringList c = [] {
        QStringList l;
        for (int i = 1; i <= kActividadesModelo131; ++i)
            l << Actividad("EPI", i) << Actividad("REN", i) << Actividad("POR", i) << Actividad("RES", i);
        return l;
    }();
    return c;
}

// The return as the 2015 chain names it (activity lines as they are,
// boxes as CAS<n>), and back.
TDatosModelo PorCasillas(const TDatosModelo& d) {
    TDatosModelo t;
    t.Clave = d.Clave;
    for (const QString& c : CamposActividades())
        t.Valores[c] = d.Valores.value(c);
    for (int n = 1; n <= 15; ++n)
        t.PonerCasilla(n, d.Importe(kCampos131[n]));
    t.PonerImporte("RESNEG", d.Importe("RESNEG"));
    return t;
}

void DePorCasillas(const TDatosModelo& t, TDatosModelo& d) {
    for (const QString& c : CamposActividades())
        d.Valores[c] = t.Valores.value(c);
    for (int n = 1; n <= 15; ++n)
        d.PonerImporte(kCampos131[n], t.Casilla(n));
    d.PonerImporte("ING", t.Importe("IMPING"));
    const TMarcasModelo131 m = MarcasModelo131(t);
    d.Valores["NEG"] = m.Negativa ? QStringLiteral("*") : QString();
    d.Valores["RESDED"] = m.ADeducir ? QStringLiteral("*") : QString();
}

} // namespace

const TTablaCasillas& CasillasModelo131Antiguo() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (const TCasillaModelo& a : CasillasModelo131())
            if (a.Numero == 0 && CamposActividades().contains(a.Campo))
                c << a;
        const QList<int> calculadas{1, 2, 4, 6, 7, 10, 13, 15};
        for (int n = 1; n <= 15; ++n)
            c << TCasillaModelo{n,
                                QString::fromLatin1(kCampos131[n]),
                                TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                calculadas.contains(n),
                                n == 9 ? 12 : 10};
        c << TCasillaModelo{0, "ING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "RESNEG", TValorCasilla::Importe, QString(), -1, true, 12};
        c << TCasillaModelo{0, "NUMCOM", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        return c;
    }();
    return t;
}

QHash<QString, QString> ControlesModelo131Antiguo() {
    QHash<QString, QString> h = ControlesModelo131();
    h.insert("TOTREN", "TotalRendimientos");
    h.insert("CAS1", "Casilla2");
    h.insert("CAS400", "Casilla400");
    h.insert("DEDVIV", "DeduccionVivienda");
    h.insert("ING", "CasillaIngreso");
    h.insert("NUMCOM", "Justificante");
    h.insert("RESNEG", "ResNegativos");
    h.insert("NEG", "Negativa");
    h.insert("RESDED", "ADeducir");
    h.insert("COMPLE", "Complementaria");
    return h;
}

QList<QPair<QString, QString>> MarcasModelo131Antiguo() {
    return {{"NEG", "EtiNegativa"}, {"RESDED", "EtiADeducir"}, {"COMPLE", "EtiComplementaria"}};
}

namespace {

// What the earlier quarters took, from this design's own table.
TViviendaAnteriores ViviendaAntigua131(const TDatosModelo& t, bool tieneVivienda) {
    if (!tieneVivienda)
        return {};
    const TClaveAntigua k{t.Clave.Ejercicio, t.Clave.Periodo, t.Clave.Empresa};
    return [k] { return ViviendaAnteriores(kFicheroTablaModelo131Antiguo, "MES", k); };
}

} // namespace

void CalcularModelo131Antiguo(TDatosModelo& d, bool tieneVivienda) {
    TDatosModelo t = PorCasillas(d);
    // The activities' totals and the whole chain.
    CampoModelo131Cambiado(t, "RES1", ViviendaAntigua131(t, tieneVivienda));
    DePorCasillas(t, d);
}

QString CampoModelo131AntiguoCambiado(TDatosModelo& d, const QString& campo, bool tieneVivienda) {
    QString nuevo = campo;
    for (int n = 1; n <= 15; ++n)
        if (campo == QLatin1String(kCampos131[n]))
            nuevo = QStringLiteral("CAS%1").arg(n);
    if (nuevo == campo && !CamposActividades().contains(campo))
        return {};
    TDatosModelo t = PorCasillas(d);
    const TViviendaAnteriores vivienda = ViviendaAntigua131(t, tieneVivienda);
    const QString aviso = CampoModelo131Cambiado(t, nuevo, vivienda);
    // Every exit but those of boxes 12 and 14 reaches the housing step here,
    // box 1's too (the chain does not start from it).
    if (vivienda && nuevo != "CAS12" && nuevo != "CAS14")
        CalcularModelo131Desde(t, TPasoModelo131::Vivienda, vivienda);
    DePorCasillas(t, d);
    return aviso;
}

void CalcularNuevoModelo131Antiguo(TDatosModelo& d) {
    const TClaveAntigua k{d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa};
    double negativos = 0;
    // A negative result (box 15) is left to later quarters; box 11 is what
    // a quarter took of it.
    for (const auto& f : TrimestresAnteriores(kFicheroTablaModelo131Antiguo, "MES", k, {"CAS12", "CAS9"})) {
        const double resultado = f.value("CAS12").toDouble();
        if (resultado < 0)
            negativos = R(negativos - resultado);
        negativos = R(negativos - f.value("CAS9").toDouble());
    }
    d.PonerImporte("RESNEG", negativos);
    if (k.Ejercicio == 2008 && k.Periodo >= 2)
        d.PonerImporte("CAS400", k.Periodo == 2 ? 200 : 100);
    else if (k.Ejercicio == 2009)
        d.PonerImporte("CAS400", 100);
}

RegistroModelo131 RegistroFicheroModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                                   bool listado) {
    const TClaveAntigua k{d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa};
    RegistroModelo131 r;
    InicializarRegistroModelo131(r);
    if (!listado) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = carpeta;
        r.NombreFichero = NombreFicheroAntiguo(131, k);
    }
    CabeceraFicheroAntigua(r, d, e);
    CuentasAntiguas(r, e);
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        const size_t j = size_t(i);
        r.Epigrafes[j] = d.Texto(Actividad("EPI", i));
        r.Rendimientos[j] = d.Importe(Actividad("REN", i));
        r.Porcentajes[j] = d.Importe(Actividad("POR", i));
        r.Resultados[j] = d.Importe(Actividad("RES", i));
    }
    for (int n = 1; n <= 15; ++n)
        r.Casillas[size_t(n)] = d.Importe(kCampos131[n]);
    r.Deduccion400 = d.Importe("CAS400");
    r.AIngresar = d.Importe("ING");
    r.Negativa = d.Texto("NEG") == "*";
    r.ADeducir = d.Texto("RESDED") == "*";
    r.Complementaria = d.Texto("COMPLE") == "*";
    r.Justificante = d.Texto("NUMCOM");
    return r;
}

TFicheroModelo FicheroModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, bool papel) {
    TFicheroModelo f = FicheroAntiguo<RegistroModelo131>(
        131, d, papel, kPrimerAnoModelo131,
        [d, e](const QString& carpeta, bool listado) { return RegistroFicheroModelo131Antiguo(d, e, carpeta, listado); },
        GenerarFicheroModelo131, GenerarFicheroModelo131_2015);
    f.TablaErrores = QStringLiteral("Errores%1").arg(kOpcionModelo131Antiguo15);
    return f;
}

RegistroBorrador131 RegistroBorradorModelo131Antiguo(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador131 r;
    InicializarRegistroBorrador131(r);
    LlenarBorradorAntiguo(r, d, e, "NEG", "RESDED");
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        const size_t j = size_t(i - 1);
        r.Epigrafe[j] = d.Texto(Actividad("EPI", i));
        r.Rendimiento[j] = d.Importe(Actividad("REN", i));
        r.Porcentaje[j] = d.Importe(Actividad("POR", i));
        r.Resultado[j] = d.Importe(Actividad("RES", i));
    }
    for (int n = 1; n <= 15; ++n)
        r.Casilla[size_t(n - 1)] = d.Importe(kCampos131[n]);
    r.AIngresar = d.Importe("ING");
    return r;
}

bool ImprimirBorradorModelo131Antiguo(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida) {
    return ImprimirBorradorAntiguo<RegistroBorrador131>(
        kFicheroTablaModelo131Antiguo, CasillasModelo131Antiguo(), MarcasModelo131Antiguo(), k, salida,
        [&e](const TDatosModelo& d) { return RegistroBorradorModelo131Antiguo(d, e); }, ImprimirBorradorModelo131);
}
