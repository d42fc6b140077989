#pragma once
// The number and date format of the windows as one explicit object: decimal
// separator, thousands separator and date separator. Entry fields and lists
// take it as an argument; nothing reads or changes the process locale.

#include <QString>

namespace platform {

class FormatoNumero {
public:
    QChar Decimal = u',';
    QChar Miles = u'.';
    QChar Fecha = u'/';

    // The Spanish format: "1.234,56" and "31/12/2024".
    static const FormatoNumero& Espanol();

    // Digits grouped by threes from the right: "1234567" -> "1.234.567".
    QString AgruparMiles(const QString& digitos) const;
    // The value with `decimales` decimals, rounded half away from zero.
    QString Numero(double valor, int decimales, bool miles = true) const;
    // "1.234,56", "-12", "3,5"; 0 and *ok false for anything else.
    double Leer(const QString& texto, bool* ok = nullptr) const;
    // dd/mm/yyyy with the date separator.
    QString FechaDMA(int dia, int mes, int ano) const;
};

} // namespace platform
