/*
 * Runs a return 130 from before 2015 through the chain of the 2015 design. The stored fields are
 * copied into a temporary return numbered by box, the shared functions recompute that copy, and
 * the boxes, the amount to pay and the marks are copied back. A new return gets its carried
 * amounts from the earlier quarters. The writer's record and the draft read the stored fields and
 * marks without recomputing them, so the chain has to run before they are built.
 */
#include "returns/instalments/NucleoModelo130Antiguo.h"

#include "common/Identificadores.h"
#include "data/Moneda.h"

#include <algorithm>
#include "returns/instalments/NucleoModelo130.h"
#include "returns/instalments/Trimestrales.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

// The stored field of each box of the design before 2015 (element n is
// box n).
const char* const kCampos130[] = {nullptr, "CAS1",   "CAS2",   "CAS3",   "CAS4",   "CAS5",   "CAS6",
                                  "CAS7",  "CAS8",   "CAS9",   "CAS10",  "CAS11",  "CAS12",  "CASI13",
                                  "CASI14", "CASI15", "DEDVIV", "CASI16", "CAS17", "CAS18"};

// The boxes as the chain of the 2015 design numbers them, and back.
TDatosModelo PorCasillas(const TDatosModelo& d) {
    // The copy holds just the key, the boxes and RESNEG, which is what the chain reads. From box
    // 14 on, watch the names: box 17 comes from CASI16 and box 19 from CAS18.
    TDatosModelo t;
    t.Clave = d.Clave;
    for (int n = 1; n <= 19; ++n)
        t.PonerCasilla(n, d.Importe(kCampos130[n]));
    t.PonerImporte("RESNEG", d.Importe("RESNEG"));
    return t;
}

// RESNEG is not copied back because the chain only reads it. The marks are taken from t, where the
// result is box 19; in d the same amount is the field CAS18.
void DePorCasillas(const TDatosModelo& t, TDatosModelo& d) {
    for (int n = 1; n <= 19; ++n)
        d.PonerImporte(kCampos130[n], t.Casilla(n));
    d.PonerImporte("ING", t.Importe("IMPING"));
    const TMarcasModelo130 m = MarcasModelo130(t);
    d.Valores["NEG"] = m.Negativa ? QStringLiteral("*") : QString();
    d.Valores["ADED"] = m.ADeducir ? QStringLiteral("*") : QString();
}

// The number is the box, not the digits of the name: CAS18 gives 19. A field that is no box, such
// as NUMCOM, gives 0.
int NumeroDe(const QString& campo) {
    for (int n = 1; n <= 19; ++n)
        if (campo == QLatin1String(kCampos130[n]))
            return n;
    return 0;
}

} // namespace

const TTablaCasillas& CasillasModelo130Antiguo() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        // Box 7 is not in this list, unlike in the 2015 table: here a typed value is accepted in
        // it.
        const QList<int> calculadas{3, 4, 9, 11, 12, 14, 17, 19};
        for (int n = 1; n <= 19; ++n)
            c << TCasillaModelo{n,
                                QString::fromLatin1(kCampos130[n]),
                                TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                calculadas.contains(n),
                                n >= 13 && n <= 17 ? 12 : 10};
        c << TCasillaModelo{0, "ING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "RESNEG", TValorCasilla::Importe, QString(), -1, true, 12};
        c << TCasillaModelo{0, "NUMCOM", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        return c;
    }();
    return t;
}

QList<QPair<QString, QString>> MarcasModelo130Antiguo() {
    return {{"NEG", "EtiNegativa"}, {"ADED", "EtiADeducir"}, {"COMPLE", "EtiComplementaria"}};
}

namespace {

// What the earlier quarters took, from this design's own table.
TViviendaAnteriores ViviendaAntigua130(const TDatosModelo& t, bool tieneVivienda) {
    // An empty function makes the housing step give 0. Otherwise the key is captured by value, and
    // the earlier quarters are read only if that step asks for them.
    if (!tieneVivienda)
        return {};
    const TClaveAntigua k{t.Clave.Ejercicio, t.Clave.Periodo, t.Clave.Empresa};
    return [k] { return ViviendaAnteriores(kFicheroTablaModelo130Antiguo, "PER", k); };
}

} // namespace

// Starting at step 1 derives box 7 again, so a value typed there is replaced.
void CalcularModelo130Antiguo(TDatosModelo& d, bool tieneVivienda) {
    TDatosModelo t = PorCasillas(d);
    CalcularModelo130Desde(t, 1, ViviendaAntigua130(t, tieneVivienda));
    DePorCasillas(t, d);
}

QString CampoModelo130AntiguoCambiado(TDatosModelo& d, const QString& campo, bool tieneVivienda) {
    const int n = NumeroDe(campo);
    if (n == 0)
        return {};
    TDatosModelo t = PorCasillas(d);
    QString aviso;
    // Every exit but those of box 16 and box 18 reaches the housing step.
    const TViviendaAnteriores vivienda = ViviendaAntigua130(t, tieneVivienda);
    // CasillaModelo130Cambiada has no case for box 7, so its change enters the chain here, at box
    // 12, the first box that uses it.
    if (n == 7)
        CalcularModelo130Desde(t, 6, vivienda); // box 7 keeps the typed value
    else
        aviso = CasillaModelo130Cambiada(t, n, vivienda);
    DePorCasillas(t, d);
    return aviso;
}

// Sets only the carried amounts; the chain is not run here. An earlier result of -50, followed by
// a quarter with 30 in box 15, leaves 20 in RESNEG.
void CalcularNuevoModelo130Antiguo(TDatosModelo& d) {
    const TClaveAntigua k{d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa};
    double casilla5 = 0, negativos = 0;
    for (const auto& f : TrimestresAnteriores(kFicheroTablaModelo130Antiguo, "PER", k, {"CAS7", "CAS18", "CASI15"})) {
        const double c7 = f.value("CAS7").toDouble();
        // A negative box 7 is skipped, not offset: quarters of 100 and -40 carry 100 into box 5.
        if (c7 > 0)
            casilla5 = R(casilla5 + c7);
        // A negative result (box 19) is left to later quarters; box 15 is
        // what a quarter took of it.
        const double resultado = f.value("CAS18").toDouble();
        if (resultado < 0)
            negativos = R(negativos - resultado);
        negativos = R(negativos - f.value("CASI15").toDouble());
    }
    d.PonerImporte("CAS5", casilla5);
    d.PonerImporte("RESNEG", negativos);
    // The reduction of the yearly deduction of 2008 and 2009.
    if (k.Ejercicio == 2008 && k.Periodo >= 2)
        d.PonerImporte("CASI13", k.Periodo == 2 ? 200 : 100);
    else if (k.Ejercicio == 2009)
        d.PonerImporte("CASI13", 100);
}

RegistroModelo130 RegistroFicheroModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                                   bool listado) {
    const TClaveAntigua k{d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa};
    RegistroModelo130 r;
    InicializarRegistroModelo130(r);
    // A listing keeps the process type, folder and file name that the initialisation left in the
    // record.
    if (!listado) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = carpeta;
        r.NombreFichero = NombreFicheroAntiguo(130, k);
    }
    CabeceraFicheroAntigua(r, d, e);
    CuentasAntiguas(r, e);
    // The record carries the boxes twice, by name here and by number in Casillas below, so a
    // change to the field mapping must be made in both. ADeducir takes the amount of box 18; the
    // mark goes to MarcaDeducir.
    r.Ingresos = d.Importe("CAS1");
    r.Gastos = d.Importe("CAS2");
    r.Rendimiento = d.Importe("CAS3");
    r.Veintepor100 = d.Importe("CAS4");
    r.SumaPagos = d.Importe("CAS5");
    r.Retenciones = d.Importe("CAS6");
    r.Fraccionado = d.Importe("CAS7");
    r.IngresosAgr = d.Importe("CAS8");
    r.Dospor100Agr = d.Importe("CAS9");
    r.RetencionesAgr = d.Importe("CAS10");
    r.FraccionadoAgr = d.Importe("CAS11");
    r.TotalFraccion = d.Importe("CAS12");
    r.Deduccion400 = d.Importe("CASI13");
    r.Diferencia1 = d.Importe("CASI14");
    r.Negativos = d.Importe("CASI15");
    r.Vivienda = d.Importe("DEDVIV");
    r.Diferencia2 = d.Importe("CASI16");
    r.ADeducir = d.Importe("CAS17");
    r.Resultado = d.Importe("CAS18");
    r.AIngresar = d.Importe("ING");
    for (int n = 1; n <= 19; ++n)
        r.Casillas[size_t(n)] = d.Importe(kCampos130[n]);
    // The test is for the same "*" that DePorCasillas stores; any other text counts as unmarked.
    r.Negativa = d.Texto("NEG") == "*";
    r.MarcaDeducir = d.Texto("ADED") == "*";
    r.Complementaria = d.Texto("COMPLE") == "*";
    r.Justificante = d.Texto("NUMCOM");
    r.Localidad = e.Poblacion;
    return r;
}

TFicheroModelo FicheroModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e, bool papel) {
    TFicheroModelo f = FicheroAntiguo<RegistroModelo130>(
        130, d, papel, kPrimerAnoModelo130,
        [d, e](const QString& carpeta, bool listado) { return RegistroFicheroModelo130Antiguo(d, e, carpeta, listado); },
        GenerarFicheroModelo130, GenerarFicheroModelo130_2015);
    f.TablaErrores = QStringLiteral("Errores%1").arg(kOpcionModelo130Antiguo14);
    return f;
}

RegistroBorrador130 RegistroBorradorModelo130Antiguo(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador130 r;
    InicializarRegistroBorrador130(r);
    LlenarBorradorAntiguo(r, d, e, "NEG", "ADED");
    // Box n goes to element n - 1 of the draft, whereas the writer's record keeps it at element n.
    for (int n = 1; n <= 19; ++n)
        r.Casilla[size_t(n - 1)] = d.Importe(kCampos130[n]);
    r.AIngresar = d.Importe("ING");
    return r;
}

bool ImprimirBorradorModelo130Antiguo(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida) {
    return ImprimirBorradorAntiguo<RegistroBorrador130>(
        kFicheroTablaModelo130Antiguo, CasillasModelo130Antiguo(), MarcasModelo130Antiguo(), k, salida,
        [&e](const TDatosModelo& d) { return RegistroBorradorModelo130Antiguo(d, e); }, ImprimirBorradorModelo130);
}
