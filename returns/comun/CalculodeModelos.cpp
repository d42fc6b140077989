#include "returns/comun/CalculodeModelos.h"

#include "companies/EmpresaActual.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Moneda.h"
#include "platform/Dialogos.h"

#include <algorithm>

namespace {

double Real(int fichero, const QString& campo) {
    const QVariant v = LeerCampo(fichero, campo);
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

// What the declaration just found paid: its result `campo` when positive. A
// negative result paid nothing, and a complementary deducts only what was paid.
double Pagado(int fichero, const QString& campo) {
    return std::max(0.0, Real(fichero, campo));
}

bool Buscar(const ParametrosModelo130& p, int periodo, int tipo) {
    return BuscarClave5(p.Fichero130, p.Ejercicio, p.Empresa, p.Socio, periodo, tipo);
}

void CalcularAcumuladosModelo130(const ParametrosModelo130& p, Resultado_Modelo130& r) {
    const int t = p.Fichero130;
    for (int i = 1; i < p.Periodo; ++i) {
        // A complementary return replaces its ordinary one: each earlier
        // quarter counts once, by its last declaration.
        if (!Buscar(p, i, 2) && !Buscar(p, i, 1))
            continue;
        const double c7 = Real(t, "CAS7");
        if (c7 > 0)
            r.Casilla[5] = RedondearMoneda(r.Casilla[5] + c7);
        // A quarter whose result was negative left it to be deducted later
        // (the mark "a deducir"); what later quarters deducted is box 15.
        const double resultado = Real(t, "CAS19");
        if (resultado < 0)
            r.RNegativos = RedondearMoneda(r.RNegativos - resultado);
        r.RNegativos = RedondearMoneda(r.RNegativos - Real(t, "CAS15"));
    }
    if (p.TipoDeclaracion == 2 && Buscar(p, p.Periodo, 1))
        r.Casilla[18] = Pagado(t, "CAS19");
}

// The stored return 111 of a period and declaration (the table's key has
// no company in the accounting host's table, which this program has not).
bool Buscar111(const ParametrosModelo111& p, int periodo, int tipo) {
    return BuscarClave4(p.Fichero111, p.Ejercicio, p.Empresa, periodo, tipo);
}

// Boxes 2, 5 .. 26 and 3, 6 .. 27: what each line paid and withheld.
bool ImporteRegularizable111(int casilla) { return casilla % 3 != 1; }

void RegularizarModelo111(const ParametrosModelo111& p, Resultado_Modelo111& r) {
    std::array<double, 31> acumulado{};
    for (int i = 1; i < p.Periodo; ++i) {
        if (!Buscar111(p, i, 2) && !Buscar111(p, i, 1))
            continue;
        for (int n = 2; n <= 27; ++n)
            if (ImporteRegularizable111(n))
                acumulado[size_t(n)] =
                    RedondearMoneda(acumulado[size_t(n)] + Real(p.Fichero111, QStringLiteral("CAS%1").arg(n)));
    }
    for (int n = 2; n <= 27; ++n)
        if (ImporteRegularizable111(n))
            r.Casilla[size_t(n)] = RedondearMoneda(r.Casilla[size_t(n)] - acumulado[size_t(n)]);
}

void CalcularPasosModelo111(ParametrosModelo111& p, Resultado_Modelo111& r) {
    const TEmpresaActual& e = DatosEmpresaActual();
    r.FormaPago = e.ModalidadPagoAEAT;
    if (r.FormaPago == 0)
        r.FormaPago = e.IBANHacienda.trimmed().isEmpty() ? 1 : 2;
    if (p.Regularizar) {
        if (p.Periodo <= 1) {
            p.Regularizar = false;
        } else {
            for (int i = 1; i < p.Periodo; ++i)
                if (!Buscar111(p, i, 1))
                    p.Regularizar = false;
        }
    }
    if (p.Regularizar && !p.CanceladoModelo)
        RegularizarModelo111(p, r);
    double c28 = 0;
    for (int n = 3; n <= 27; n += 3)
        c28 += r.Casilla[size_t(n)];
    r.Casilla[28] = RedondearMoneda(c28);
    if (p.TipoDeclaracion == 2 && Buscar111(p, p.Periodo, 1))
        r.Casilla[29] = Real(p.Fichero111, "CAS30");
    const double c30 = RedondearMoneda(r.Casilla[28] - r.Casilla[29]);
    r.Casilla[30] = c30 < 0 ? 0 : c30;
    r.CIngreso = r.Casilla[30];
}

void CalcularAcumuladosModelo131(const ParametrosModelo131& p, Resultado_Modelo131& r) {
    const int t = p.Fichero131;
    auto buscar = [&p, t](int periodo, int tipo) {
        return BuscarClave5(t, p.Ejercicio, p.Empresa, p.Socio, periodo, tipo);
    };
    for (int i = 1; i < p.Periodo; ++i) {
        if (!buscar(i, 2) && !buscar(i, 1))
            continue;
        // The result of the quarter is box 15; what later quarters
        // deducted of it is box 11.
        const double resultado = Real(t, "CAS15");
        if (resultado < 0)
            r.CNegativa = RedondearMoneda(r.CNegativa - resultado);
        r.CNegativa = RedondearMoneda(r.CNegativa - Real(t, "CAS11"));
    }
    if (p.TipoDeclaracion == 2 && buscar(p.Periodo, 1))
        r.Casilla[14] = Pagado(t, "CAS15");
}

// The progress notice around a calculation (unless the caller asked for
// none), closed however the calculation ends.
template <typename F> void ConMensajeCalculo(bool sinMensaje, const char* texto, F&& calcular) {
    if (!sinMensaje)
        platform::dialogos().abrirMensajeProceso(QString::fromUtf8(texto), false);
    try {
        calcular();
    } catch (...) {
        if (!sinMensaje)
            platform::dialogos().cerrarMensajeProceso();
        throw;
    }
    if (!sinMensaje)
        platform::dialogos().cerrarMensajeProceso();
}

} // namespace

Resultado_Modelo130 CalcularModelo130(ParametrosModelo130& p) {
    p.CanceladoModelo = false;
    Resultado_Modelo130 r;
    ConMensajeCalculo(p.NoMensajeModelo, "Calculando modelo 130", [&] { CalcularAcumuladosModelo130(p, r); });
    return r;
}

Resultado_Modelo111 CalcularModelo111(ParametrosModelo111& p) {
    p.CanceladoModelo = false;
    Resultado_Modelo111 r;
    ConMensajeCalculo(p.NoMensajeModelo, "Calculando modelo 111", [&] { CalcularPasosModelo111(p, r); });
    return r;
}

Resultado_Modelo131 CalcularModelo131(ParametrosModelo131& p) {
    p.CanceladoModelo = false;
    Resultado_Modelo131 r;
    ConMensajeCalculo(p.NoMensajeModelo, "Calculando modelo 131", [&] { CalcularAcumuladosModelo131(p, r); });
    return r;
}
