#include "returns/instalments/NucleoModelo310.h"

#include "data/Acceso.h"
#include "data/Moneda.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

QString N(const char* campo, int i) { return QString::fromLatin1(campo) + QString::number(i); }

} // namespace

const TTablaCasillas& CasillasModelo310() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (int i = 1; i <= 4; ++i) {
            c << TCasillaModelo{0, N("EPI", i), TValorCasilla::Texto, N("EtiEpigrafe", i), -1, false, 5};
            c << TCasillaModelo{0, N("CUE", i), TValorCasilla::Importe, N("EtiACuenta", i), -1, false, 10};
        }
        for (int i = 1; i <= 4; ++i) {
            c << TCasillaModelo{0, N("ACT", i), TValorCasilla::Texto, N("EtiActividad", i), -1, false, 50};
            c << TCasillaModelo{0, N("CUE", i + 4), TValorCasilla::Importe, N("EtiACuenta", i + 4), -1, false, 10};
        }
        const QList<int> calculadas{1, 5, 7, 9, 12};
        for (int n = 1; n <= 12; ++n)
            c << TCasillaModelo{n, N("CAS", n), TValorCasilla::Importe, N("EtiCasilla", n), n, calculadas.contains(n), 10};
        c << TCasillaModelo{0, "ING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "COM", TValorCasilla::Importe, "EtiACompensar", -1, false, 10};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        return c;
    }();
    return t;
}

QHash<QString, QString> ControlesModelo310() {
    QHash<QString, QString> h;
    for (int i = 1; i <= 4; ++i) {
        h.insert(N("EPI", i), N("Epigrafe", i));
        h.insert(N("ACT", i), N("Descripcion", i));
    }
    for (int i = 1; i <= 8; ++i)
        h.insert(N("CUE", i), N("Ingreso", i));
    h.insert("ING", "CasillaI");
    h.insert("COM", "ACompensar");
    h.insert("JUS", "Justificante");
    h.insert("SIN", "SinActividad");
    h.insert("DECCOM", "Complementaria");
    return h;
}

QList<QPair<QString, QString>> MarcasModelo310() {
    return {{"SIN", "EtiSinActividad"}, {"DECCOM", "EtiComplementaria"}};
}

QString RechazoEjercicio310(int ejercicio) {
    if (ejercicio <= kUltimoAnoModelo310)
        return {};
    return QString::fromUtf8("El modelo 310 se ha unificado en el modelo 303 a partir del ejercicio 2014");
}

void CalcularModelo310(TDatosModelo& d) {
    auto c = [&d](int n) { return d.Casilla(n); };
    double cuentas = 0;
    for (int i = 1; i <= 8; ++i)
        cuentas += d.Importe(N("CUE", i));
    d.PonerCasilla(1, R(cuentas));
    d.PonerCasilla(5, R(c(1) + c(2) + c(3) + c(4)));
    d.PonerCasilla(7, R(c(5) - c(6)));
    d.PonerCasilla(9, R(c(7) - c(8)));
    d.PonerCasilla(12, R(c(9) - c(11))); // box 10 takes no part
    d.PonerImporte("COM", c(12) < 0 ? -c(12) : 0.0);
    d.PonerImporte("ING", c(12) < 0 ? 0.0 : c(12));
}

void CalcularNuevoModelo310(TDatosModelo& d) {
    const int ano = d.Clave.Periodo == 1 ? d.Clave.Ejercicio - 1 : d.Clave.Ejercicio;
    const int periodo = d.Clave.Periodo == 1 ? 4 : d.Clave.Periodo - 1;
    const bool hay = BuscarClave3(kFicheroTablaModelo310, ano, periodo, d.Clave.Empresa);
    d.PonerCasilla(8, hay ? LeerCampo(kFicheroTablaModelo310, "COM").toDouble() : 0.0);
}

QString NombreFicheroModelo310(const TClaveAntigua& k) {
    return QStringLiteral("%1_%2_%3.310").arg(k.Empresa).arg(k.Ejercicio).arg(k.Periodo);
}

RegistroModelo310 RegistroFicheroModelo310(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           bool listado) {
    RegistroModelo310 r;
    InicializarRegistroModelo310(r);
    if (!listado) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = carpeta;
        r.NombreFichero = NombreFicheroModelo310({d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa});
    }
    CabeceraFicheroAntigua(r, d, e);
    if (!e.IBANHacienda.isEmpty())
        r.CCC1 = r.CCC2 = IBANaCCC(e.IBANHacienda, false);
    r.Localidad = e.Poblacion;
    for (int i = 1; i <= 4; ++i) {
        r.Epigrafes[size_t(i)] = d.Texto(N("EPI", i));
        r.Actividades[size_t(i)] = d.Texto(N("ACT", i));
    }
    for (int i = 1; i <= 8; ++i)
        r.Ingresos[size_t(i)] = d.Importe(N("CUE", i));
    for (int n = 1; n <= 12; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.ACompensar = d.Importe("COM");
    r.AIngresar = d.Importe("ING");
    r.Complementaria = d.Texto("DECCOM") == "*";
    r.SinActividad = d.Texto("SIN") == "*";
    r.Justificante = d.Texto("JUS");
    return r;
}

TFicheroModelo FicheroModelo310(const TDatosModelo& d, const TEmpresaModelo& e, bool papel) {
    // One writer for every design year of the return.
    TFicheroModelo f = FicheroAntiguo<RegistroModelo310>(
        kNumeroModelo310, d, papel, kUltimoAnoModelo310 + 1,
        [d, e](const QString& carpeta, bool listado) { return RegistroFicheroModelo310(d, e, carpeta, listado); },
        GenerarFicheroModelo310, GenerarFicheroModelo310);
    f.TablaErrores = QStringLiteral("Errores%1").arg(kOpcionModelo310);
    if (!f.ImprimeModulo)
        f.Nombre = NombreFicheroModelo310({d.Clave.Ejercicio, d.Clave.Periodo, d.Clave.Empresa});
    return f;
}

RegistroBorrador310 RegistroBorradorModelo310(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador310 r;
    InicializarRegistroBorrador310(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Poblacion = e.Poblacion;
    for (int i = 1; i <= 4; ++i) {
        r.Epigrafes[size_t(i - 1)] = d.Texto(N("EPI", i));
        r.Actividades[size_t(i - 1)] = d.Texto(N("ACT", i));
    }
    for (int i = 1; i <= 8; ++i)
        r.ACuenta[size_t(i - 1)] = d.Importe(N("CUE", i));
    for (int n = 1; n <= 12; ++n)
        r.Casillas[size_t(n - 1)] = d.Casilla(n);
    r.ACompensar = d.Importe("COM");
    r.SinActividad = d.Texto("SIN") == "*";
    if (d.Importe("ING") != 0) {
        r.AIngresar = d.Importe("ING");
        if (d.FormaPago > 1 && !e.IBANHacienda.isEmpty()) {
            r.AdeudoenCuenta = true;
            r.CCC = IBANaCCC(e.IBANHacienda, true);
        }
    }
    if (d.Texto("DECCOM") == "*") {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    return r;
}

bool ImprimirBorradorGuardado310(const TClaveAntigua& k, const TEmpresaModelo& e, const TSalidaAntigua& salida) {
    return ImprimirBorradorAntiguo<RegistroBorrador310>(
        kFicheroTablaModelo310, CasillasModelo310(), MarcasModelo310(), k, salida,
        [&e](const TDatosModelo& d) { return RegistroBorradorModelo310(d, e); }, ImprimirBorradorModelo310);
}
