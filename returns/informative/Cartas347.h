#pragma once
// The letters of return 347 to the declared parties of a stored
// declaration: one letter per line (the party's total and quarters, its
// address from the NIF directory), to the screen or a PDF as one joined
// document, to the printer one by one, and by e-mail: the joined document
// through the mail prompt, or each party's letter to its own address.

#include "output/Borradores.h"

#include <QList>
#include <QString>

#include <functional>

// A line's letter file name: "Carta_347_" + exercise + "_" + company + "_"
// + key + "_" + NIF and "_1" .. "_5" by the first flag set (insurance,
// premises, cash criterion, reverse charge, customs); without the company
// when `empresa` is 0. Characters of the key and the NIF other than letters
// and digits become "_".
QString NombreCarta347(int ano, int empresa, const QString& clave, const QString& nif, bool seguro, bool local,
                       bool caja, bool sujetoPasivo, bool aduanero);
// The joined document of a run, without extension.
QString NombreCartasConjuntas347(int ano, int empresa);

// The result of sending one party its letter.
struct TEnvioCarta347 {
    int Linea = 0;
    QString Clave, NIF, Nombre, Mail;
    QString Estado; // "Envio OK", "ERROR envio", "Sin email"
};

struct TPeticionCartas347 {
    int Ejercicio = 0, Tipo = 1, Empresa = 0;
    int Fecha = 0; // the declaration's letter date
    // The lines: one (Linea), the selected ones, or all (both empty).
    int Linea = 0;
    QList<int> Seleccion;
    int Funcion = 21; // 21 screen, 22 printer, 23 PDF, 24 e-mail
    // 1: the letters joined and mailed through the prompt; 2: each party's
    // letter mailed to its own address.
    int ModoEnvio = 1;
    // The installation has the family's common tables (the NIF directory
    // the addresses come from).
    bool HayQBXComun = false;
    // Shown per party; true stops the run.
    std::function<bool(const QString& nombre)> Progreso;
    // The mail prompt of a joined run (address, subject, message); false:
    // nothing is sent.
    std::function<bool(QString& direccion, QString& asunto, QString& mensaje)> PreguntaCorreo;
};

struct TResultadoCartas347 {
    int Cartas = 0;            // letters made
    QString Documento;         // the joined PDF (screen, PDF, joined mail)
    bool Enviado = false;      // the joined mail, or the single letter, went out
    bool Cancelado = false;
    QList<TEnvioCarta347> Envios; // direct sending
    QList<TEnvioCarta347> SinCorreo; // direct sending: parties without e-mail
};

// Direct sending of one party's letter: "Sin email" for a party without an
// address (also listed in SinCorreo), else `enviar` runs without notices and
// gives "Envio OK" when it reports the mail sent, "ERROR envio" otherwise.
void EnviarCartaDirecta347(TResultadoCartas347& res, TEnvioCarta347 envio, const std::function<bool()>& enviar);

// Makes the letters of the request from the stored lines (the current
// company must be loaded as the declaration's). Engine errors reach the
// caller.
TResultadoCartas347 GenerarCartas347(const TPeticionCartas347& p);
