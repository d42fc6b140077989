#pragma once
// What the drafts of the quarterly instalment returns (130 and 131) print
// alike: the heading (exercise, quarter, taxpayer) and the foot (amount to
// pay, result marks, payment and complementary return), by design period.

#include <QString>

struct TPieBorradorTrimestral {
    int Ano = 0;
    int Periodo = 0;
    QString NIF, Nombre;
    double AIngresar = 0;
    bool Negativa = false;
    bool ADeducir = false;
    bool Complementaria = false;
    QString Justificante;
    bool AdeudoenCuenta = false; // before 2015
    int FormadePago = 0;         // from 2015
    QString CCC, IBAN;
};

// The heading and foot of a draft record of return 130 or 131.
template <typename R> TPieBorradorTrimestral PieBorradorTrimestral(const R& r) {
    TPieBorradorTrimestral p;
    p.Ano = r.Ano;
    p.Periodo = r.Periodo;
    p.NIF = r.NIF;
    p.Nombre = r.Nombre;
    p.AIngresar = r.AIngresar;
    p.Negativa = r.Negativa;
    p.ADeducir = r.ADeducir;
    p.Complementaria = r.Complementaria;
    p.Justificante = r.Justificante;
    p.AdeudoenCuenta = r.AdeudoenCuenta;
    p.FormadePago = r.FormadePago;
    p.CCC = r.CCC;
    p.IBAN = r.IBAN;
    return p;
}

// Writes the labels of the heading and the foot (command 1 of the driver).
void EtiquetasBorradorTrimestral(const TPieBorradorTrimestral& p);
