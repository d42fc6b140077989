#pragma once
// The quick-access button bar's contents, decided without a screen: the
// twenty option buttons from the workstation keys "<program><n>" and the
// option file's default slots, and the seven fixed buttons.

#include "app/OpcionesMenu.h"

#include <QString>
#include <QStringList>

#include <array>

// One quick-button or favourite key of the workstation file:
// "<program><n>=<option>,<picture>[,<caption>]".
struct TClaveRapida {
    int Slot = 0;
    int Numero = 0;
    int Grafico = 0;
    QString Titulo;
};
// The keys of `programa` among the lines of the key file: the key begins with
// the six-character program code, its seventh character is not "_" and the
// rest is the slot number (any number; callers keep their own range).
// `conComa` keeps only lines whose value holds ",".
QList<TClaveRapida> ClavesRapidas(const QString& programa, const QStringList& lineasConfig, bool conComa);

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
