#include "returns/vat/NucleoModelo303.h"

#include "common/Identificadores.h"
#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/Moneda.h"
#include "output/FicheroAEAT.h"
#include "returns/comun/Acarreos.h"
#include "returns/comun/Complementarias.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// This design is in euros: every derived amount to the cent.
double R(double v) { return RedondearMoneda(v, MoEuros); }

TiposdeIngreso TipoIngreso(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

QString Cas(int n) { return QStringLiteral("CAS%1").arg(n); }
QString Marca(int n) { return QStringLiteral("MAR%1").arg(n); }

bool Marcada(const TDatosModelo& d, int n) { return d.Texto(Marca(n)) == "*"; }

const QString kPorcentajeExcesivo = QStringLiteral("El porcentaje no puede ser superior a 100");

QList<TCondicion> CondicionActividades(const TClaveModelo& k) {
    return {TCondicion::Igual("ANO", k.Ejercicio), TCondicion::Igual("PER", k.Periodo),
            TCondicion::Igual("TIPDEC", k.TipoDeclaracion), TCondicion::Igual("EMP", k.Empresa)};
}

// The boxes whose exit runs the return.
bool CasillaCalculo(int n) {
    static const QList<int> t{3,  6,  9,  10, 11, 12, 13, 14, 15, 18, 21, 24, 25, 26, 29, 31, 33, 35,
                              37, 39, 41, 42, 43, 44, 49, 51, 52, 53, 55, 56, 65, 67, 68, 70, 76, 77};
    return t.contains(n);
}

// The base-and-rate row of a base or rate box (0: none).
int FilaCuota(int n) {
    static const int bases[] = {1, 4, 7, 16, 19, 22};
    for (int f = 0; f < 6; ++f)
        if (n == bases[f] || n == bases[f] + 1)
            return f + 1;
    return 0;
}

} // namespace

// --- Boxes ---------------------------------------------------------------------------

bool PorcentajeModelo303(int casilla) {
    return casilla == 2 || casilla == 5 || casilla == 8 || casilla == 17 || casilla == 20 || casilla == 23 ||
           casilla == 65;
}

const QList<QPair<int, int>>& ParesMarcasModelo303() {
    static const QList<QPair<int, int>> p{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}, {15, 16}};
    return p;
}

const TTablaCasillas& CasillasModelo303() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        const QList<int> calculadas{27, 45, 46, 47, 48, 50, 54, 57, 58, 64, 66, 69, 71, 88};
        for (int n = 1; n <= 88; ++n) {
            if (n == 72 || n == 73 || n == 78 || n == 79)
                continue;
            c << TCasillaModelo{n, Cas(n), TValorCasilla::Importe, QStringLiteral("EtiCasilla%1").arg(n), n,
                                calculadas.contains(n), PorcentajeModelo303(n) ? 3 : 11};
        }
        for (int n = 1; n <= 17; ++n)
            c << TCasillaModelo{0, Marca(n), TValorCasilla::Texto, QStringLiteral("EtiMarca%1").arg(n), -1, false, 1};
        c << TCasillaModelo{0, "FECCON", TValorCasilla::Fecha, "EtiFechaConcurso", -1, false, 10};
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 11};
        c << TCasillaModelo{0, "IMPCOM", TValorCasilla::Importe, "EtiACompensar", -1, false, 11};
        c << TCasillaModelo{0, "IMPDEV", TValorCasilla::Importe, "EtiADevolver", -1, true, 11};
        c << TCasillaModelo{0, "SINACT", TValorCasilla::Texto, "EtiSinActividad", -1, true, 1};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        for (int k = 1; k <= 6; ++k)
            c << TCasillaModelo{0, QStringLiteral("TEX%1").arg(k), TValorCasilla::Texto,
                                QStringLiteral("EtiActividad%1").arg(k), -1, false, 50};
        for (int k = 1; k <= 6; ++k)
            c << TCasillaModelo{0, QStringLiteral("CLA%1").arg(k), TValorCasilla::Texto,
                                QStringLiteral("EtiClave%1").arg(k), -1, false, 1};
        for (int k = 1; k <= 6; ++k)
            c << TCasillaModelo{0, QStringLiteral("EPI%1").arg(k), TValorCasilla::Texto,
                                QStringLiteral("EtiEpigrafe%1").arg(k), -1, false, 5};
        return c;
    }();
    return t;
}

// --- Activity lines --------------------------------------------------------------------

const QStringList& CamposActividad303() {
    static const QStringList c = QStringLiteral(
                                     "CODAGR,INGAGR,INDAGR,DEVAGR,PORAGR,CTAAGR,SOPAGR,DERAGR,EPI,UNI1,UNI2,UNI3,UNI4,"
                                     "UNI5,UNI6,UNI7,IMP1,IMP2,IMP3,IMP4,IMP5,IMP6,IMP7,CUODEV,RED,INDTEM,POR,INGCTA,"
                                     "CUOSOP,INDCOR,RESMOD,PORMIN,DEVCUO,CUOMIN,CUOANU")
                                     .split(',');
    return c;
}

namespace {
const QStringList kAgricolas{"INGAGR", "INDAGR", "DEVAGR", "PORAGR", "CTAAGR", "SOPAGR", "DERAGR"};
const QStringList kAnuales{"CUODEV", "RED",    "INDTEM", "POR",    "INGCTA", "CUOSOP",
                           "INDCOR", "RESMOD", "PORMIN", "DEVCUO", "CUOMIN", "CUOANU"};
} // namespace

const QStringList& ImportesBorrador303() {
    static const QStringList c = [] {
        QStringList l = kAgricolas;
        for (int k = 1; k <= 7; ++k)
            l << QStringLiteral("UNI%1").arg(k);
        for (int k = 1; k <= 7; ++k)
            l << QStringLiteral("IMP%1").arg(k);
        return l + kAnuales;
    }();
    return c;
}

const QStringList& ImportesFichero303() {
    static const QStringList c = [] {
        QStringList l = kAgricolas;
        for (int k = 1; k <= 7; ++k)
            l << QStringLiteral("UNI%1").arg(k) << QStringLiteral("IMP%1").arg(k);
        return l + kAnuales;
    }();
    return c;
}

bool PorcentajeActividad303(const QString& campo) {
    return campo == "PORAGR" || campo == "POR" || campo == "PORMIN";
}

namespace {

// The activity lines of `fichero` that meet `condiciones`, by activity
// number (ACT).
TActividades303 LeerLineasActividad303(int fichero, const QString& orden,
                                       const QList<TCondicion>& condiciones) {
    TActividades303 a;
    auto q = AbrirConsulta(fichero, orden, "ACT," + CamposActividad303().join(','), 0, condiciones);
    while (q->next()) {
        const int n = q->value("ACT").toInt();
        if (n < 1 || n > kActividades303)
            continue;
        TActividad303& x = a[size_t(n - 1)];
        for (const QString& c : CamposActividad303()) {
            const QVariant v = q->value(c);
            if (c == "CODAGR")
                x.CODAGR = v.toInt();
            else if (c == "EPI")
                x.EPI = v.toString().trimmed();
            else
                x.P(c, v.toDouble());
        }
    }
    return a;
}

} // namespace

TActividades303 LeerActividades303(const TClaveModelo& clave) {
    return LeerLineasActividad303(kFicheroActividades303, "ANO,PER,TIPDEC,EMP,ACT",
                                  CondicionActividades(clave));
}

void BorrarActividades303(const TClaveModelo& clave) {
    AccesoDatos().BorrarRegistrosCondicion(kFicheroActividades303, CondicionActividades(clave));
}

namespace {

// The activities that are not empty into `fichero`, each under the key the
// activity number gives.
void AltaActividades303(int fichero, const TActividades303& a,
                        const std::function<QVariantList(int)>& clave) {
    for (int n = 1; n <= kActividades303; ++n) {
        const TActividad303& x = a[size_t(n - 1)];
        if (x.Vacia())
            continue;
        QVariantList valores;
        for (const QString& c : CamposActividad303())
            valores << (c == "CODAGR" ? QVariant(x.CODAGR) : c == "EPI" ? QVariant(x.EPI) : QVariant(R(x.V(c))));
        if (!AccesoDatos().AltaRegistroValores(fichero, clave(n), CamposActividad303(), valores))
            RechazarDatos(QStringLiteral("No se han podido grabar las actividades del modelo"));
    }
}

} // namespace

void GrabarActividades303(const TClaveModelo& clave, const TActividades303& a) {
    BorrarActividades303(clave);
    AltaActividades303(kFicheroActividades303, a, [&clave](int n) {
        return QVariantList{clave.Ejercicio, clave.Periodo, clave.TipoDeclaracion, clave.Empresa,
                            n};
    });
}

// --- Earlier complementary returns ---------------------------------------------------

namespace {

const TComplementariasModelo& Complementarias303() { return *ComplementariasDeFichero(kFicheroTablaModelo303); }

QList<TCondicion> CondicionAnterior303(const TClaveModelo& k, int numero) { return CondicionPeriodo(k, numero); }

} // namespace

TComplementaria303 LeerComplementaria303(const TClaveModelo& clave) {
    TComplementaria303 c;
    static_cast<TComplementariaAnterior&>(c) = LeerComplementaria(Complementarias303(), clave);
    if (c.Leida)
        c.Actividades = LeerActividades303(clave);
    return c;
}

int ComplementariasAnteriores303(const TClaveModelo& clave) {
    return ComplementariasAnteriores(Complementarias303(), clave);
}

void GuardarActividadesAnteriores303(const TClaveModelo& clave, int numero, const TActividades303& a) {
    AltaActividades303(kFicheroActividadesComplementarias303, a, [&clave, numero](int n) {
        return QVariantList{clave.Ejercicio, clave.Periodo, numero, clave.Empresa, n};
    });
}

int GuardarComplementariaAnterior303(const TClaveModelo& clave, const TComplementaria303& c) {
    const int numero = GuardarComplementariaAnterior(Complementarias303(), clave, c);
    if (numero != 0)
        GuardarActividadesAnteriores303(clave, numero, c.Actividades);
    return numero;
}

QList<TFilaResumen> FilasResumenModelo303(const TClaveModelo& clave, const QString& nombre,
                                          const std::function<QString(int)>& periodo,
                                          const QStringList& otros) {
    return FilasResumenConAnteriores(Complementarias303(), clave, nombre, QStringLiteral("IMPING"), periodo, otros);
}

void RecuperarActividadesAnteriores303(const TClaveModelo& clave, int numero) {
    const TActividades303 lineas =
        LeerLineasActividad303(kFicheroActividadesComplementarias303, "ANO,PER,NUMCOM,EMP,ACT",
                               CondicionAnterior303(clave, numero));
    GrabarActividades303(clave, lineas);
    AccesoDatos().BorrarRegistrosCondicion(kFicheroActividadesComplementarias303,
                                           CondicionAnterior303(clave, numero));
}

int RecuperarComplementariaAnterior303(const TClaveModelo& clave) {
    const int numero = RecuperarComplementariaAnterior(Complementarias303(), clave);
    if (numero != 0)
        RecuperarActividadesAnteriores303(clave, numero);
    return numero;
}

int NumeroActividades303(const TActividades303& a) {
    int n = 0;
    for (const TActividad303& x : a)
        n += x.Vacia() ? 0 : 1;
    return n;
}

// --- Company and calculation ---------------------------------------------------------

TEmpresa303 Empresa303Actual() {
    const TEmpresaActual& a = DatosEmpresaActual();
    TEmpresa303 e;
    e.DeclaracionMensual = a.DeclaracionMensual;
    e.DevolucionMensual = a.DevolucionMensual;
    e.Compensar4T = a.Compensar4T;
    e.TipoRegimen = a.TipoRegimen;
    e.CriterioCaja = a.CriterioCaja;
    e.EpigrafeActividad = a.EpigrafeActividad;
    e.NombreActividad = a.NombreActividad;
    e.TipoActividad = a.TipoActividad;
    return e;
}

bool UltimoTrimestre303(int periodo, const TEmpresa303& e) { return periodo == 4 && !e.Mensual(); }
bool UltimoPeriodo303(int periodo, const TEmpresa303& e) { return periodo == e.UltimoPeriodo(); }

void CuotaFila303(TDatosModelo& d, int fila) {
    static const int bases[] = {1, 4, 7, 16, 19, 22};
    if (fila < 1 || fila > 6)
        return;
    const int b = bases[fila - 1];
    d.PonerCasilla(b + 2, R(d.Casilla(b) * d.Casilla(b + 1) / 100));
}

void CalculoModelo303(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e, bool sinTotales) {
    auto c = [&d](int n) { return d.Casilla(n); };
    auto poner = [&d](int n, double v) { d.PonerCasilla(n, R(v)); };
    if (!sinTotales) {
        poner(27, c(3) + c(6) + c(9) + c(11) + c(13) + c(15) + c(18) + c(21) + c(24) + c(26));
        poner(45, c(29) + c(31) + c(33) + c(35) + c(37) + c(39) + c(41) + c(42) + c(43) + c(44));
        poner(46, c(27) - c(45));
    }
    double cuenta = 0, derivada = 0;
    for (const TActividad303& x : a) {
        cuenta += x.V("CTAAGR") + x.V("INGCTA");
        derivada += x.V("DERAGR") + x.V("CUOANU");
    }
    poner(47, cuenta);
    poner(48, derivada);
    poner(50, c(48) - c(49));
    // The test is on the period value alone, as the form's instructions say.
    const int periodo = d.Clave.Periodo;
    poner(54, (periodo == 4 ? c(50) : c(47)) + c(51) + c(52) + c(53));
    poner(57, c(55) + c(56));
    poner(58, c(54) - c(57));
    poner(64, c(46) + c(58) + c(76));
    poner(65, 100);
    poner(66, c(64) * c(65) / 100);
    poner(69, c(66) + c(77) - c(67) + c(68));
    poner(71, c(69) - c(70));

    d.PonerImporte("IMPING", 0);
    d.PonerImporte("IMPCOM", 0);
    d.PonerImporte("IMPDEV", 0);
    d.Valores["SINACT"] = QString();
    const double r = c(71);
    if (r > 0) {
        d.PonerImporte("IMPING", r);
    } else if (r == 0) {
        d.Valores["SINACT"] = QStringLiteral("*");
    } else {
        const double x = R(-r);
        const bool devolver = e.DevolucionMensual || (!e.Mensual() && periodo == 4 && !e.Compensar4T) ||
                              (e.Mensual() && periodo == 12 && !e.Compensar4T);
        d.PonerImporte(devolver ? "IMPDEV" : "IMPCOM", x);
    }
}

void CalculoActividades303(TDatosModelo& d) {
    double v = 0;
    for (int n = 80; n <= 86; ++n)
        v += d.Casilla(n);
    d.PonerCasilla(88, R(v - d.Casilla(87)));
}

void SalidaCompensacion303(TDatosModelo& d) {
    const double r = d.Casilla(71);
    if (r >= 0) {
        d.PonerImporte("IMPCOM", 0);
    } else if (d.Importe("IMPCOM") > 0) {
        d.PonerImporte("IMPDEV", 0);
    } else {
        d.PonerImporte("IMPCOM", 0);
        d.PonerImporte("IMPDEV", R(-r));
    }
}

void SalidaModulos303(TActividad303& a, int periodo) {
    double q = 0;
    for (int k = 1; k <= 7; ++k)
        q = R(q + a.V(QStringLiteral("IMP%1").arg(k)));
    a.P("CUODEV", q);
    const double m = a.V("RED");
    if (periodo != 4) {
        const double i = a.V("INDTEM"), p = a.V("POR");
        const double v = i != 0 ? R(p * i * (q - m) / 100) : R(p * (q - m) / 100);
        a.P("INGCTA", v >= 0 ? v : 0);
        return;
    }
    const double s = a.V("CUOSOP"), c = a.V("INDCOR"), pm = a.V("PORMIN"), o = a.V("DEVCUO");
    double h = c != 0 ? R((q - m - s) * c) : R(q - m - s);
    if (h < 0)
        h = 0;
    a.P("RESMOD", h);
    const double k = c != 0 ? R(q * pm / 100 * c) : R(q * pm / 100);
    a.P("CUOMIN", R(k + o));
    if (R(h - (k + o)) <= 0)
        h = R(k + o);
    a.P("CUOANU", h);
}

void SalidaAgricola303(TActividad303& a, int cual, int periodo) {
    switch (cual) {
    case 1: {
        const double d = R(a.V("INGAGR") * a.V("INDAGR"));
        a.P("DEVAGR", d);
        if (periodo != 4)
            a.P("CTAAGR", R(d * a.V("PORAGR") / 100));
        else
            a.P("DERAGR", R(d - a.V("SOPAGR")));
        break;
    }
    case 2:
        a.P("CTAAGR", R(a.V("DEVAGR") * a.V("PORAGR") / 100));
        break;
    case 3:
        a.P("DERAGR", R(a.V("DEVAGR") - a.V("SOPAGR")));
        break;
    default:
        break;
    }
}

QString CasillaModelo303Cambiada(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e, int numero) {
    QString aviso;
    if (PorcentajeModelo303(numero) && numero != 65 && d.Casilla(numero) > 100) {
        aviso = kPorcentajeExcesivo;
        d.PonerCasilla(numero, 0);
    }
    if (const int fila = FilaCuota(numero)) {
        CuotaFila303(d, fila);
        CalculoModelo303(d, a, e);
    } else if (numero >= 80 && numero <= 87) {
        CalculoActividades303(d);
    } else if (CasillaCalculo(numero)) {
        CalculoModelo303(d, a, e);
    }
    return aviso;
}

void CompensacionModelo303Cambiada(TDatosModelo& d, const TActividades303&, const TEmpresa303&) {
    SalidaCompensacion303(d);
}

QString ActividadModelo303Cambiada(TDatosModelo& d, TActividades303& a, const TEmpresa303& e, int actividad,
                                   const QString& campo) {
    if (actividad < 1 || actividad > kActividades303)
        return {};
    TActividad303& x = a[size_t(actividad - 1)];
    QString aviso;
    if (campo == "EPI")
        return ComprobarTextoActividad303(actividad, campo, x.EPI);
    if (PorcentajeActividad303(campo) && x.V(campo) > 100) {
        aviso = kPorcentajeExcesivo;
        x.P(campo, 0);
    }
    const int periodo = d.Clave.Periodo;
    bool calcular = true;
    if (campo.startsWith("IMP") || campo == "RED" || campo == "INDTEM" || campo == "POR" || campo == "CUOSOP" ||
        campo == "INDCOR" || campo == "PORMIN" || campo == "DEVCUO" || campo == "CUOMIN" || campo == "CUOANU")
        SalidaModulos303(x, periodo);
    else if (campo == "INGAGR" || campo == "INDAGR")
        SalidaAgricola303(x, 1, periodo);
    else if (campo == "PORAGR")
        SalidaAgricola303(x, 2, periodo);
    else if (campo == "SOPAGR")
        SalidaAgricola303(x, 3, periodo);
    else if (campo != "INGCTA")
        calcular = false;
    if (calcular)
        // A payment on account typed by the user keeps the totals shown.
        CalculoModelo303(d, a, e, campo == "INGCTA");
    return aviso;
}

QString ComprobarModelo303(const TDatosModelo& d, const TActividades303& a) {
    if (d.FormaPago < kPagoEfectivo || d.FormaPago > kPagoDomiciliacion)
        return QStringLiteral("Debe indicar la forma de pago del modelo");
    for (int n : {2, 5, 8, 17, 20, 23})
        if (d.Casilla(n) > 100)
            return QStringLiteral("El porcentaje de la casilla %1 no puede ser superior a 100").arg(n);
    for (int n = 1; n <= kActividades303; ++n) {
        const TActividad303& x = a[size_t(n - 1)];
        for (const char* c : {"PORAGR", "POR", "PORMIN"})
            if (x.V(c) > 100)
                return QStringLiteral("El porcentaje de la actividad %1 no puede ser superior a 100").arg(n);
        for (const auto& [campo, valor] :
             {std::pair<QString, QString>{"EPI", x.EPI}, {QStringLiteral("EPI%1").arg(n), d.Texto(QStringLiteral("EPI%1").arg(n))},
              {QStringLiteral("CLA%1").arg(n), d.Texto(QStringLiteral("CLA%1").arg(n))}})
            if (const QString aviso = ComprobarTextoActividad303(n, campo, valor); !aviso.isEmpty())
                return aviso;
    }
    return {};
}

bool QuitarFechaConcurso303(TDatosModelo& d) {
    if (Marcada(d, kMarcaConcurso303) || d.Valores.value("FECCON").toInt() == 0)
        return false;
    d.Valores["FECCON"] = 0;
    return true;
}

QString ComprobarTextoActividad303(int actividad, const QString& campo, const QString& valor) {
    const QString v = valor.trimmed();
    if (campo.startsWith("EPI") && v.size() > kLargoEpigrafe303)
        return QStringLiteral("El epígrafe de la actividad %1 no cabe en el modelo: tiene como máximo %2 caracteres")
            .arg(actividad)
            .arg(kLargoEpigrafe303);
    if (campo.startsWith("CLA") && !v.isEmpty() && (v.size() != 1 || v[0] < u'1' || v[0] > u'6'))
        return QStringLiteral("La clave de la actividad %1 debe ser un número del 1 al 6").arg(actividad);
    return {};
}

namespace {
Resultado_Modelo303_14 Acarreo303(const TClaveModelo& clave, const TEmpresa303& e) {
    TEmpresaAcarreo303 ea;
    ea.DeclaracionMensual = e.DeclaracionMensual;
    ea.DevolucionMensual = e.DevolucionMensual;
    ea.TipoRegimen = e.TipoRegimen;
    ea.CriterioCaja = e.CriterioCaja;
    ea.EpigrafeActividad = e.EpigrafeActividad;
    ea.NombreActividad = e.NombreActividad;
    ea.TipoActividad = e.TipoActividad;
    return CargarResultadoModelo303_14(clave.Empresa, clave.Ejercicio, clave.Periodo,
                                       clave.TipoDeclaracion != kDeclaracionOrdinaria, ea);
}
} // namespace

std::optional<double> CompensacionCambiada303(const TDatosModelo& d, const TEmpresa303& e) {
    const double ahora = Acarreo303(d.Clave, e).Casilla[67];
    if (ImporteCero(ahora - d.Casilla(67)))
        return std::nullopt;
    return ahora;
}

void TomarCompensacion303(TDatosModelo& d, const TActividades303& a, const TEmpresa303& e, double importe) {
    d.PonerCasilla(67, importe);
    CalculoModelo303(d, a, e);
}

TDatosModelo NuevoModelo303(const TClaveModelo& clave, const TEmpresaModelo& em, const TEmpresa303& e,
                            const QString& ibanPrimero, const QDate& hoy, bool calcular) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : CasillasModelo303())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString())
                             : CasillaEntera(c.Valor)        ? QVariant(0)
                                                             : QVariant(0.0);
    d.FormaPago = em.ModalidadPagoAEAT;
    if (d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    if (!calcular)
        return d;
    const Resultado_Modelo303_14 r = Acarreo303(clave, e);
    for (int i = 1; i <= 16; ++i)
        if (r.Marcas[size_t(i)])
            d.Valores[Marca(i)] = QStringLiteral("*");
    for (int n = 1; n <= 71; ++n)
        if (n <= 46 || n >= 59)
            d.PonerCasilla(n, r.Casilla[size_t(n)]);
    for (int k = 1; k <= 6; ++k) {
        d.Valores[QStringLiteral("TEX%1").arg(k)] = r.NomActividad[size_t(k)];
        d.Valores[QStringLiteral("CLA%1").arg(k)] = r.TipActividad[size_t(k)];
        d.Valores[QStringLiteral("EPI%1").arg(k)] = r.EpiActividad[size_t(k)];
    }
    CalculoModelo303(d, TActividades303{}, e);
    return d;
}

// --- Output ----------------------------------------------------------------------------

namespace {
QString TextoPeriodo303(int periodo, bool mensual) {
    return mensual ? QStringLiteral("%1").arg(periodo, 2, 10, QChar('0')) : QString::number(periodo) + "T";
}
} // namespace

QString NombreFichero303(const TClaveModelo& k, bool mensual) {
    return QString::number(k.Empresa) + "_" + (k.TipoDeclaracion == kDeclaracionComplementaria ? "C" : "") +
           "303_" + QString::number(k.Ejercicio) + "_" + TextoPeriodo303(k.Periodo, mensual) + ".303";
}

QString NombreFicheroNRC303(const TClaveModelo& k, bool mensual) {
    return "303NRC_" + QString::number(k.Ejercicio) + "_" + TextoPeriodo303(k.Periodo, mensual) + "_" +
           QString::number(k.Empresa) + ".TXT";
}

RegistroModelo303_2014 RegistroFicheroModelo303(const TDatosModelo& d, const TActividades303& a,
                                                const TEmpresaModelo& em, const TEmpresa303& e,
                                                const QString& carpeta) {
    RegistroModelo303_2014 r;
    InicializarRegistroModelo303_2014(r);
    const bool mensual = e.Mensual();
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero303(d.Clave, mensual);
    r.Ejercicio = d.Clave.Ejercicio;
    r.TipodePeriodo = mensual ? tpMensual : tpTrimestral;
    r.Periodo = d.Clave.Periodo;
    r.SinActividad = d.Texto("SINACT") == "*";
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    r.ACompensar = d.Importe("IMPCOM");
    r.AIngresar = d.Importe("IMPING");
    r.ADevolver = d.Importe("IMPDEV");
    r.NIF = em.NIF;
    r.RazonSocial = em.ApellidosFisicas;
    r.Nombre = em.NombreFisicas == "." ? QString() : em.NombreFisicas;
    r.RegDevolucion = Marcada(d, 1);
    r.Simplificado = Marcada(d, 3);
    r.TipoSimplificado = r.Simplificado ? 1 : (e.TipoRegimen > 2 ? 2 : 3);
    r.Conjunta = Marcada(d, 5);
    r.Concurso = Marcada(d, kMarcaConcurso303);
    r.FechaConcurso = d.Valores.value("FECCON").toInt();
    r.TipoConcurso = Marcada(d, 15) ? 1 : Marcada(d, 16) ? 2 : 0;
    r.CriterioCaja = Marcada(d, 9);
    r.DestinatarioCaja = Marcada(d, 11);
    r.Prorrata = Marcada(d, 13);
    r.RevocaProrrata = Marcada(d, 14);
    if (!d.IBAN.isEmpty())
        r.IBAN = CCCaIBAN(d.IBAN, false);
    r.MarcaActividad = Marcada(d, 17);
    for (const TCasillaModelo& c : CasillasModelo303())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    // The lines in activity order, numbered 1, 2 ... as stored.
    int k = 0;
    for (const TActividad303& x : a) {
        if (x.Vacia())
            continue;
        r.CodigoAgraria[size_t(k)] = x.CODAGR;
        r.Epigrafe[size_t(k)] = x.EPI;
        const QStringList& orden = ImportesFichero303();
        for (int v = 1; v <= orden.size(); ++v)
            r.ImpModulos[size_t(k)][size_t(v)] = x.V(orden[v - 1]);
        ++k;
    }
    r.NumActividades = k;
    for (int n = 1; n <= kActividades303; ++n) {
        r.ClaveActividad[size_t(n - 1)] = d.Texto(QStringLiteral("CLA%1").arg(n));
        r.EpiActividad[size_t(n - 1)] = d.Texto(QStringLiteral("EPI%1").arg(n));
    }
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Texto("JUS");
    return r;
}

RegistroModeloNRC RegistroNRCModelo303(const TDatosModelo& d, const TEmpresaModelo& em, bool mensual,
                                       const QString& carpeta) {
    RegistroModeloNRC n;
    InicializarRegistroModeloNRC(n);
    n.RutaFichero = carpeta;
    n.NombreFichero = NombreFicheroNRC303(d.Clave, mensual);
    n.Modelo = kNumeroModelo303;
    n.Ejercicio = d.Clave.Ejercicio;
    n.Periodo = d.Clave.Periodo;
    n.TipodePeriodo = mensual ? tpMensual : tpTrimestral;
    n.Letras = em.LetrasFiscales;
    n.Administracion = em.AdminHacienda;
    n.NIF = em.NIF;
    n.Importe = d.Importe("IMPING");
    n.Fecha = d.FechaEmision;
    n.NRC = d.NRC.trimmed().toUpper();
    return n;
}

TFicheroModelo FicheroModelo303(const TDatosModelo& d, const TActividades303& a, const TEmpresaModelo& em,
                                const TEmpresa303& e) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo303;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero303(d.Clave, e.Mensual());
    f.TituloErrores = "Errores producidos en el modelo 303";
    f.TablaErrores = QStringLiteral("Errores05");
    f.Escribir = [d, a, em, e](const QString& carpeta) {
        RegistroModelo303_2014 r = RegistroFicheroModelo303(d, a, em, e, carpeta);
        GenerarFicheroModelo303_2014(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    f.NombreNRC = NombreFicheroNRC303(d.Clave, e.Mensual());
    if (HayFicheroNRC(d.FormaPago, d.NRC, d.Importe("IMPING"))) {
        f.NRC = d.NRC;
        f.EscribirNRC = [d, em, mensual = e.Mensual()](const QString& carpeta) {
            RegistroModeloNRC n = RegistroNRCModelo303(d, em, mensual, carpeta);
            if (GenerarFicheroModeloNRC(n))
                return QString();
            return n.Error.isEmpty() ? QStringLiteral("No se ha podido escribir el fichero") : n.Error;
        };
    }
    return f;
}

RegistroBorrador303_2014 RegistroBorradorModelo303(const TDatosModelo& d, const TActividades303& a,
                                                   const TEmpresaModelo& em, bool mensual) {
    RegistroBorrador303_2014 r;
    InicializarRegistroBorrador303_2014(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Mensual = mensual;
    r.NIF = em.NIF;
    r.Nombre = em.Nombre;
    // The date goes with its mark, as in the file.
    r.FechaConcurso = Marcada(d, kMarcaConcurso303) ? d.Valores.value("FECCON").toInt() : 0;
    for (int j = 1; j <= 17; ++j)
        r.Marcas[size_t(j)] = Marcada(d, j);
    for (const TCasillaModelo& c : CasillasModelo303())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    for (int n = 1; n <= kActividades303; ++n) {
        r.Actividades[size_t(n - 1)] = d.Texto(QStringLiteral("TEX%1").arg(n));
        r.Claves[size_t(n - 1)] = d.Texto(QStringLiteral("CLA%1").arg(n));
        r.EpigrafesAc[size_t(n - 1)] = d.Texto(QStringLiteral("EPI%1").arg(n));
    }
    int k = 0;
    for (const TActividad303& x : a) {
        if (x.Vacia())
            continue;
        r.Codigos[size_t(k)] = x.CODAGR;
        r.Epigrafes[size_t(k)] = x.EPI;
        const QStringList& orden = ImportesBorrador303();
        for (int v = 1; v <= orden.size(); ++v)
            r.ImpModulos[size_t(k)][size_t(v)] = x.V(orden[v - 1]);
        ++k;
    }
    r.NumActividades = k;
    r.AIngresar = d.Importe("IMPING");
    r.ADevolver = d.Importe("IMPDEV");
    r.ACompensar = d.Importe("IMPCOM");
    r.SinActividad = d.Texto("SINACT") == "*";
    if (!d.IBAN.isEmpty())
        r.IBAN = CCCaIBAN(d.IBAN, true);
    r.FormaPago = d.FormaPago;
    if (d.Clave.TipoDeclaracion == kDeclaracionComplementaria) {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    r.ModoImpresion = miPDF;
    return r;
}

bool ImprimirBorradorGuardado303(const TClaveModelo& clave, const TEmpresaModelo& em, bool mensual,
                                 TModosImpresion modo) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroTablaModelo303, CasillasModelo303(), clave, d))
        return false;
    RegistroBorrador303_2014 r = RegistroBorradorModelo303(d, LeerActividades303(clave), em, mensual);
    r.ModoImpresion = modo;
    if (modo == miMail)
        r.Asunto = AsuntoBorradorModelo(kNumeroModelo303, clave);
    return ImprimirBorradorModelo303_2014(r);
}
