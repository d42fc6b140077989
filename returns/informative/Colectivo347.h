#pragma once
// The collective presentation of return 347 (option 9): one presenter (the
// adviser of the parameters table) files the declarations of several
// client companies of one exercise (2002 to 2005), their ordinary
// declarations as the 347 window stores them (413, 414, 443), in one agency
// file named after the database set, through the writer of the 2002 to
// 2005 design, which runs no agency module for it; the
// companies are stamped as listed only when the file was made.

#include "output/Modelo347.h"

#include <QList>
#include <QString>

#include <functional>

inline constexpr int kMaximoEmpresasColectivo347 = 30;
// The exercises the writer of the collective file serves.
inline constexpr int kPrimerAnoColectivo347 = 2002;
inline constexpr int kUltimoAnoColectivo347 = 2005;

// Whether the company's ordinary declaration of the exercise is stored (table 413).
bool HayModeloColectivo347(int ejercicio, int empresa);

struct TPeticionColectivo347 {
    int Ejercicio = 0;
    int Fecha = 0;
    // The companies of the thirty fields in their order (0 = empty).
    QList<int> Empresas;
    QString CodigoSet;
    std::function<void(const QString&)> Progreso;
    int Hoy = 0; // the listing stamp of each company
};

struct TResultadoColectivo347 {
    // Why nothing was written (the two lines of the notice); empty when the
    // run went through to the writer.
    QString Aviso1, Aviso2;
    int Incluidas = 0;
    QString Fichero; // folder + file name
    RegistroMaestro347 Cierre; // the closing call's record (Listado, errors)
};

// The run; engine errors reach the caller.
TResultadoColectivo347 GenerarModeloColectivo347(const TPeticionColectivo347& p);
