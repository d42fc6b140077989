#pragma once
// The drafts of the periodic VAT return 303: the design from 2014 (up to
// five pages: the return, the simplified-regime activities two by two, the
// result and the activities carried on).

#include "output/Borradores.h"

#include <QString>

#include <array>

struct RegistroBorrador303_2014 {
    int Ano = 0;
    int Periodo = 0;
    QString NIF, Nombre;
    std::array<bool, 25> Marcas{};     // element j = mark j (1..24)
    std::array<double, 89> Casillas{}; // element n = box n (1..88)
    // Per simplified-regime activity k (element k - 1): its 33 module
    // items (element v = item v, 1..33), heading and activity code.
    std::array<std::array<double, 34>, 6> ImpModulos{};
    std::array<QString, 6> Epigrafes;
    std::array<int, 6> Codigos{};
    // The activities carried on (page 3): name, key, heading.
    std::array<QString, 6> Actividades, Claves, EpigrafesAc;
    int NumActividades = 0;
    int FechaConcurso = 0; // yyyymmdd, 0 none
    double ACompensar = 0, AIngresar = 0, ADevolver = 0;
    bool SinActividad = false;
    bool Complementaria = false;
    QString Justificante;
    int FormaPago = 0;
    QString IBAN;
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
    bool Mensual = false;
};

void InicializarRegistroBorrador303_2014(RegistroBorrador303_2014& r);
TDisenoBorrador DisenoBorrador303_2014();
// The pages the draft prints: "Pagina1,Pagina3" without activities, then
// ",Pagina2" before page 3 with one or more, ",Pagina4" above two and
// ",Pagina5" above four.
QString PaginasBorrador303_2014(int numActividades);
// Screen, printer, PDF and mail; the other modes fill the form and output
// nothing.
bool ImprimirBorradorModelo303_2014(RegistroBorrador303_2014 r);
