#pragma once
// The quick-access button bar's contents, decided without a screen: the
// twenty option buttons from the workstation keys "<program><n>" and the
// option file's default slots, and the seven fixed buttons.

#include "app/OpcionesMenu.h"

#include <QString>
#include <QStringList>

#include <array>

struct TBotonRapido {
    int Numero = 0;     // option number (buttons 1 to 20)
    int Grafico = 0;    // picture "NUE<n>"; 0 = none
    QString Hint;
    bool Enabled = false;
    bool Personalizado = false;
    int Left = 0;
};

struct TDatosBotones {
    QString Programa = "QBXIMP";
    QStringList LineasConfig;   // every line of the workstation key file
    QList<TLineaMenu> Lineas;   // the option file
    int ConjuntosInstalacion = 0; // database sets of every program (-1: unreadable)
    int NumeroBD = 0;
    bool SinBotonWeb = false;
    bool SinBotonAyuda = false;
    int Tercero = 0;
    bool Zavo = false;
    bool Korvelia = false;
    int AnchuraPantalla = 1280;
};

// Buttons 1 to 27 (index 0 unused).
std::array<TBotonRapido, 28> AsignarBotones(const TDatosBotones& d);
