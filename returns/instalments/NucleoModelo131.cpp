/*
 * Computes and exports return 131 of the 2015 design, which adds lines of activities to the
 * numbered boxes. A change enters through CampoModelo131Cambiado: an activity line is worked out
 * and summed into boxes 1 and 2, a numbered box is checked or given its 2 %, and
 * CalcularModelo131Desde carries the totals on to box 15 and IMPING. Lines, boxes and RESNEG all
 * live in the TDatosModelo, and later steps rely on what earlier ones stored. The writer's record
 * and the draft copy that state without recomputing it.
 */
#include "returns/instalments/NucleoModelo131.h"

#include "common/Identificadores.h"
#include "data/Moneda.h"
#include "returns/comun/CalculodeModelos.h"
#include "returns/instalments/Trimestrales.h"

#include <algorithm>

namespace {

// The 2015 design is in euros: every derived amount to the cent.
double R(double v) { return RedondearMoneda(v, MoEuros); }

QString Actividad(const char* campo, int i) { return QString::fromLatin1(campo) + QString::number(i); }

// The activity of a line's field (REN3 -> 3), 0 for another field.
int LineaDe(const QString& campo, const char* prefijo) {
    // Exactly one character may follow the prefix, so REN3 gives 3 while REN12 and RENX give 0.
    // These field names therefore serve at most nine activities.
    const QString p = QString::fromLatin1(prefijo);
    if (!campo.startsWith(p) || campo.size() != p.size() + 1)
        return 0;
    const int i = campo.back().digitValue();
    return i >= 1 && i <= kActividadesModelo131 ? i : 0;
}

// Boxes 1 and 2: the totals of the yields and of the activities' results.
void SumarActividades(TDatosModelo& d) {
    double rendimientos = 0, resultados = 0;
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        rendimientos += d.Importe(Actividad("REN", i));
        resultados += d.Importe(Actividad("RES", i));
    }
    d.PonerCasilla(1, R(rendimientos));
    d.PonerCasilla(2, R(resultados));
}

// Boxes 11 and 12 together may not exceed box 10; the box just typed is
// refused (set to 0) when they do.
QString LimitarDeducciones(TDatosModelo& d, int numero) {
    // With 100 in box 10 and 80 in box 11, a typed 30 in box 12 makes 110 and goes back to 0,
    // while box 11 keeps its 80. A sum equal to box 10 is accepted.
    if (R(d.Casilla(11) + d.Casilla(12)) <= d.Casilla(10))
        return {};
    d.PonerCasilla(numero, 0);
    return QStringLiteral("El importe no puede superar el de la casilla 10");
}

} // namespace

QHash<QString, QString> ControlesModelo131() {
    QHash<QString, QString> h;
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        h.insert(Actividad("EPI", i), Actividad("Epigrafe", i));
        h.insert(Actividad("REN", i), Actividad("Rendimiento", i));
        h.insert(Actividad("POR", i), Actividad("Porcentaje", i));
        h.insert(Actividad("RES", i), Actividad("Resultado", i));
    }
    return h;
}

const TTablaCasillas& CasillasModelo131() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        // Activity lines have box number 0 and writer position -1; the record builders reach them
        // by field name. RES is not marked as calculated, since a typed result is accepted.
        for (int i = 1; i <= kActividadesModelo131; ++i) {
            const QString n = QString::number(i);
            c << TCasillaModelo{0, "EPI" + n, TValorCasilla::Texto, "EtiEpigrafe" + n, -1, false, 5};
            c << TCasillaModelo{0, "REN" + n, TValorCasilla::Importe, "EtiRendimiento" + n, -1, false, 10};
            c << TCasillaModelo{0, "POR" + n, TValorCasilla::Importe, "EtiPorcentaje" + n, -1, false, 3};
            c << TCasillaModelo{0, "RES" + n, TValorCasilla::Importe, "EtiResultado" + n, -1, false, 10};
        }
        const QList<int> calculadas{2, 4, 6, 7, 10, 13, 15};
        for (int n = 1; n <= 15; ++n)
            c << TCasillaModelo{n,
                                QStringLiteral("CAS%1").arg(n),
                                TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                calculadas.contains(n),
                                n == 9 ? 12 : 10};
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "RESNEG", TValorCasilla::Importe, QString(), -1, true, 12};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        return c;
    }();
    return t;
}

double DeduccionVivienda131(const TDatosModelo& d, const TViviendaAnteriores& anteriores) {
    auto c = [&d](int n) { return d.Casilla(n); };
    if (!anteriores || d.Clave.Ejercicio < 2009 || c(10) <= 0)
        return 0;
    // 20000 in box 1 gives 100, and 5000 in boxes 3 and 5 together gives another 100, so the
    // deduction starts at 200.
    double v = R(c(1) * 0.5 / 100);
    v = R(v + R(c(3) + c(5)) * 2 / 100);
    if (R(c(11) + v) > c(10))
        v = R(c(10) - c(11));
    // Unlike in DeduccionVivienda130, the earlier quarters count whatever the boxes hold: with a
    // limit of 660.14, 600 already taken cuts those 200 to 60.14.
    const double antes = anteriores();
    if (R(v + antes) > kLimiteVivienda)
        v = R(kLimiteVivienda - antes);
    // When box 11 exceeds box 10, or the earlier quarters exceed the limit, the remainder is
    // negative and would raise box 13.
    return std::max(v, 0.0);
}

// The comparisons need the enumerators in the order Totales, Diferencia, Vivienda, Total,
// Resultado; a start runs its own step and the later ones. Boxes 4 and 6 are not derived here, so
// CampoModelo131Cambiado stores them before it calls this.
void CalcularModelo131Desde(TDatosModelo& d, TPasoModelo131 paso,
                            const TViviendaAnteriores& vivienda) {
    auto c = [&d](int n) { return d.Casilla(n); };
    auto poner = [&d](int n, double v) { d.PonerCasilla(n, R(v)); };
    if (paso <= TPasoModelo131::Totales)
        poner(7, c(2) + c(4) + c(6));
    if (paso <= TPasoModelo131::Diferencia) {
        poner(10, c(7) - c(8) - c(9));
        // The negative results of earlier quarters, up to box 10.
        const double negativos = d.Importe("RESNEG");
        // Pending negatives of 300 against 120 in box 10 give 120, pending 80 gives 80, and a box
        // 10 of 0 or less gives 0. This replaces a typed box 11, so a change of that box has to
        // start after this step.
        double c11 = 0;
        if (negativos != 0 && c(10) > 0)
            c11 = R(negativos - c(10)) > 0 ? c(10) : negativos;
        poner(11, c11);
    }
    if (paso <= TPasoModelo131::Vivienda)
        poner(12, DeduccionVivienda131(d, vivienda));
    if (paso <= TPasoModelo131::Total)
        poner(13, c(10) - c(11) - c(12));
    // Runs for every start, and is all that a change of box 14 needs. IMPING stays at 0 for a
    // negative result, while box 15 keeps the sign.
    poner(15, c(13) - c(14));
    d.PonerImporte("IMPING", c(15) > 0 ? c(15) : 0);
}

QString CampoModelo131Cambiado(TDatosModelo& d, const QString& campo,
                               const TViviendaAnteriores& vivienda) {
    // At most one of the two calls finds a line, so the larger value is the activity. A yield of
    // 5000 at 4 % gives a result of 200.
    if (const int i = std::max(LineaDe(campo, "REN"), LineaDe(campo, "POR")); i != 0)
        d.PonerImporte(Actividad("RES", i), R(d.Importe(Actividad("REN", i)) * d.Importe(Actividad("POR", i)) / 100));
    // A typed RES skips the product above, so it stands until REN or POR of its line changes.
    if (LineaDe(campo, "REN") || LineaDe(campo, "POR") || LineaDe(campo, "RES")) {
        SumarActividades(d);
        CalcularModelo131Desde(d, TPasoModelo131::Totales, vivienda);
        return {};
    }
    QString aviso;
    TPasoModelo131 paso;
    if (campo == "CAS3" || campo == "CAS5") {
        const int n = campo == "CAS3" ? 3 : 5;
        // Box 4 is 2 % of box 3 and box 6 is 2 % of box 5 (1500 gives 30). They must be stored
        // first, because the chain adds them into box 7.
        d.PonerCasilla(n + 1, R(d.Casilla(n) * 2 / 100));
        paso = TPasoModelo131::Totales;
    } else if (campo == "CAS8" || campo == "CAS9") {
        paso = TPasoModelo131::Diferencia;
    } else if (campo == "CAS11") {
        // Starting at Vivienda keeps the accepted box 11 and works out box 12 again within what it
        // leaves of box 10.
        aviso = LimitarDeducciones(d, 11);
        paso = TPasoModelo131::Vivienda;
    } else if (campo == "CAS12") {
        // A typed housing deduction stands: the step that clears it is not
        // run from here.
        aviso = LimitarDeducciones(d, 12);
        paso = TPasoModelo131::Total;
    } else if (campo == "CAS14") {
        paso = TPasoModelo131::Resultado;
    } else {
        return {};
    }
    CalcularModelo131Desde(d, paso, vivienda);
    return aviso;
}

// A result of 0 is negative in any quarter, one below 0 only in quarter 4; a positive one sets no
// mark.
TMarcasModelo131 MarcasModelo131(const TDatosModelo& d) {
    TMarcasModelo131 m;
    const double r = d.Casilla(15);
    if (r == 0 || (r < 0 && d.Clave.Periodo == 4))
        m.Negativa = true;
    else if (r < 0)
        m.ADeducir = true;
    return m;
}

TDatosModelo NuevoModelo131(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    d.FormaPago = e.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : e.ModalidadPagoAEAT;
    if (d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    ParametrosModelo131 p;
    p.Empresa = clave.Empresa;
    p.Socio = clave.Socio;
    p.Ejercicio = clave.Ejercicio;
    p.Periodo = clave.Periodo;
    p.TipoDeclaracion = clave.TipoDeclaracion;
    p.Fichero131 = kFicheroTablaModelo131;
    p.NoMensajeModelo = false; // "Calculando modelo 131" while the earlier quarters are read
    const Resultado_Modelo131 r = CalcularModelo131(p);
    // No loop over the box table gives default values here, so a field added to CasillasModelo131
    // needs its own line in this function. The engine's arrays are read from element 1.
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        const size_t k = size_t(i);
        d.Valores[Actividad("EPI", i)] = r.Epigrafe[k];
        d.PonerImporte(Actividad("REN", i), r.Rendimiento[k]);
        d.PonerImporte(Actividad("POR", i), r.Porcentaje[k]);
        d.PonerImporte(Actividad("RES", i), r.Importe[k]);
    }
    for (int n = 1; n <= 15; ++n)
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    d.PonerImporte("RESNEG", r.CNegativa);
    d.PonerImporte("IMPING", r.CIngreso);
    d.Valores["JUS"] = QString();
    return d;
}

QString NombreFicheroNRC131(const TClaveModelo& clave) {
    QString n = NombreFicheroTrimestral(kNumeroModelo131, clave);
    // Relies on the name ending in a dot and three characters; a longer extension would leave part
    // of itself before ".TXT".
    n.chop(4); // ".131"
    return "NRC131_" + n + ".TXT";
}

RegistroModelo131 RegistroFicheroModelo131(const TDatosModelo& d, const TEmpresaModelo& e,
                                           const QString& carpeta) {
    RegistroModelo131 r;
    InicializarRegistroModelo131(r);
    CabeceraFicheroTrimestral(r, kNumeroModelo131, d, e, carpeta);
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        const size_t k = size_t(i);
        r.Epigrafes[k] = d.Texto(Actividad("EPI", i));
        r.Rendimientos[k] = d.Importe(Actividad("REN", i));
        r.Porcentajes[k] = d.Importe(Actividad("POR", i));
        r.Resultados[k] = d.Importe(Actividad("RES", i));
    }
    for (int n = 1; n <= 15; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    const TMarcasModelo131 m = MarcasModelo131(d);
    r.Negativa = m.Negativa;
    r.ADeducir = m.ADeducir;
    return r;
}

TFicheroModelo FicheroModelo131(const TDatosModelo& d, const TEmpresaModelo& e) {
    // The callback holds copies of d and e, so it does not depend on the caller's objects staying
    // alive.
    return FicheroTrimestral<RegistroModelo131>(
        kNumeroModelo131, d, kPrimerAnoModelo131,
        [d, e](const QString& carpeta) { return RegistroFicheroModelo131(d, e, carpeta); }, GenerarFicheroModelo131,
        GenerarFicheroModelo131_2015, NombreFicheroNRC131(d.Clave));
}

RegistroBorrador131 RegistroBorradorModelo131(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador131 r;
    InicializarRegistroBorrador131(r);
    const TMarcasModelo131 m = MarcasModelo131(d);
    LlenarBorradorTrimestral(r, d, e, m.Negativa, m.ADeducir);
    // The draft's arrays start at 0, so activity 1 and box 1 go to element 0; the writer's record
    // puts both at element 1.
    for (int i = 1; i <= kActividadesModelo131; ++i) {
        const size_t k = size_t(i - 1);
        r.Epigrafe[k] = d.Texto(Actividad("EPI", i));
        r.Rendimiento[k] = d.Importe(Actividad("REN", i));
        r.Porcentaje[k] = d.Importe(Actividad("POR", i));
        r.Resultado[k] = d.Importe(Actividad("RES", i));
    }
    for (int n = 1; n <= 15; ++n)
        r.Casilla[size_t(n - 1)] = d.Casilla(n);
    return r;
}

bool ImprimirBorradorGuardado131(const TClaveModelo& clave, const TEmpresaModelo& e, TModosImpresion modo) {
    // The callback refers to the caller's e, so it must not be kept beyond this call.
    return ImprimirGuardadoTrimestral<RegistroBorrador131>(
        kFicheroTablaModelo131, CasillasModelo131(), clave, modo,
        [&e](const TDatosModelo& d) { return RegistroBorradorModelo131(d, e); }, ImprimirBorradorModelo131);
}
