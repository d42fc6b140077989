#include "returns/comun/CalculodeModelos.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "platform/Dialogos.h"

namespace {

double Real(int fichero, const char* campo) {
    const QVariant v = LeerCampo(fichero, QString::fromLatin1(campo));
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}

bool Buscar(const ParametrosModelo130& p, int periodo, int tipo) {
    return BuscarClave5(p.Fichero130, p.Ejercicio, p.Empresa, p.Socio, periodo, tipo);
}

void CalcularAcumuladosModelo130(const ParametrosModelo130& p, Resultado_Modelo130& r) {
    const int t = p.Fichero130;
    auto q = AbrirConsulta(t, "ANO,EMP,SOC,PER,TIPDEC", "CAS7", 0,
                           {TCondicion::Igual("ANO", p.Ejercicio), TCondicion::Igual("EMP", p.Empresa),
                            TCondicion::Igual("SOC", p.Socio),
                            TCondicion::Comparar("PER", TOperador::Menor, p.Periodo)});
    while (q->next()) {
        const double c7 = q->value(0).toDouble();
        if (c7 > 0)
            r.Casilla[5] = RedondearMoneda(r.Casilla[5] + c7);
    }
    q.reset();
    for (int i = 1; i < p.Periodo; ++i) {
        if (!Buscar(p, i, 2) && !Buscar(p, i, 1))
            continue;
        // A quarter whose result was negative left it to be deducted later
        // (the mark "a deducir"); what later quarters deducted is box 15.
        const double resultado = Real(t, "CAS19");
        if (resultado < 0)
            r.RNegativos = RedondearMoneda(r.RNegativos - resultado);
        r.RNegativos = RedondearMoneda(r.RNegativos - Real(t, "CAS15"));
    }
    if (p.TipoDeclaracion == 2 && Buscar(p, p.Periodo, 1))
        r.Casilla[18] = Real(t, "CAS19");
}

} // namespace

Resultado_Modelo130 CalcularModelo130(ParametrosModelo130& p) {
    p.CanceladoModelo = false;
    if (!p.NoMensajeModelo)
        platform::dialogos().abrirMensajeProceso("Calculando modelo 130", false);
    Resultado_Modelo130 r;
    try {
        CalcularAcumuladosModelo130(p, r);
    } catch (...) {
        if (!p.NoMensajeModelo)
            platform::dialogos().cerrarMensajeProceso();
        throw;
    }
    if (!p.NoMensajeModelo)
        platform::dialogos().cerrarMensajeProceso();
    return r;
}
