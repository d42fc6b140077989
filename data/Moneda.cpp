#include "data/Moneda.h"

#include <cmath>

namespace {
TMoneda monedaActual() {
    const TAplicacion* app = ObtenerAplicacion();
    return app ? app->Moneda : MoPesetas;
}
} // namespace

double RedondearMoneda(double importe, TMoneda moneda) {
    // The intermediate sums are computed in extended precision, as the
    // stored amounts always were.
    if (moneda == MoPesetas) {
        const long double a = importe;
        const double r = double(std::trunc(importe >= 0 ? a + 0.5L : a - 0.5L));
        return r == 0 ? 0.0 : r; // never -0
    }
    const double t = double(std::fabs((long double)importe) * 100.0L + 0.5L);
    const long double r = std::trunc((long double)t + 0.0001L);
    double resultado = double(r / 100.0L);
    if (importe < 0 && resultado != 0)
        resultado = resultado * -1; // a negative that rounds to zero is 0, not -0
    return resultado;
}

double RedondearMoneda(double importe) { return RedondearMoneda(importe, monedaActual()); }

QString FormatearImporte(bool miles, double importe, TMoneda moneda) {
    const int decimales = moneda == MoPesetas ? 0 : 2;
    // 15 significant digits: every amount a column stores (to
    // 99.999.999.999,99) is written exactly, and the binary residue of a sum
    // (0,30000000000000004) is not.
    QString texto = QString::number(importe, 'g', 15);
    // From 1e13 on 15 figures no longer reach the cents of an amount.
    if (QuinceCifras(importe) == importe && std::fabs(importe) >= 1e13 && std::fabs(importe) < 9e13)
        texto = QString::number(importe, 'f', 2);
    else if (texto.contains('e')) {
        // Written whole instead: the exponent's sign would be taken for the
        // amount's and its digits for decimals (5.55e-17, the residue of a
        // sum, would read 5,55111). Below one the decimals are cut later at
        // five; nothing left of them is a zero.
        if (std::fabs(importe) < 1) {
            texto = QString::number(importe, 'f', 10);
            while (texto.endsWith('0'))
                texto.chop(1);
            if (texto.endsWith('.'))
                texto.chop(1);
            const qsizetype punto = texto.indexOf('.');
            if (punto < 0 || texto.mid(punto + 1, 5).count('0') == texto.mid(punto + 1, 5).size())
                texto = "0";
        } else {
            texto = QString::number(importe, 'f', 0);
        }
    }
    texto.replace('.', ',');
    const bool negativo = texto.startsWith('-');
    texto.remove('-');
    QString entera = texto;
    QString decimal;
    const qsizetype coma = texto.indexOf(',');
    if (coma >= 0) {
        entera = texto.left(coma);
        decimal = texto.mid(coma, 6); // the separator and at most 5 digits
    }
    if (decimales != 0) {
        if (decimal.isEmpty())
            decimal = ",00";
        else if (decimal.size() == 2)
            decimal += '0';
    }
    if (miles) {
        QString agrupada;
        while (entera.size() > 3) {
            agrupada = "." + entera.right(3) + agrupada;
            entera.chop(3);
        }
        entera += agrupada;
    }
    return (negativo ? "-" : "") + entera + decimal;
}

QString FormatearImporte(bool miles, double importe) {
    return FormatearImporte(miles, importe, monedaActual());
}
