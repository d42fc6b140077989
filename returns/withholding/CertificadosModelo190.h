#pragma once
// The withholding certificates of a stored return 190 declaration (tables 70
// and 71): the lines of each perceptor (by NIF, or the representative's NIF
// when the line has none) are gathered into one certificate per kind of
// income (employees A to F, L and M; professionals G, H and I; image rights
// J; prizes K with subkey 1 or 3; forestry yields the other K subkeys) and
// sent through the certificate printers. For every perceptor on screen or
// as PDF the certificates are gathered into one PDF, TEMP_CERTI.PDF in the
// temporary folder, and shown; to the printer each goes as its perceptor
// ends; by mail each perceptor's certificates go to the perceptor's own
// address, and the perceptors without one are listed. A perceptor with
// lines of both groups gets both certificates, the employee one with the
// sums of its employee lines and the other with its last line of keys G to
// K.

#include <QString>
#include <QStringList>

inline constexpr int kFicheroMaestro190 = 70;
inline constexpr int kFicheroLineas190 = 71;

struct TDeclaracion190 {
    int Ejercicio = 0, Tipo = 1, Empresa = 0;
    int Fecha = 0; // the declaration's date of issue, the certificates' signature date
};

struct TResultadoCertificados190 {
    int Certificados = 0; // certificates emitted
    bool Cancelado = false;
    QString Pdf;          // the combined PDF shown (screen and PDF for everyone)
    QStringList SinDireccion, Fallidos; // mail: "NIF - name"
};

// `funcion` 21 screen, 22 printer, 23 PDF, 24 mail; `nif` empty for every
// perceptor. Engine errors reach the caller.
TResultadoCertificados190 ImprimirCertificados190(const TDeclaracion190& d, int funcion, const QString& nif = {});
