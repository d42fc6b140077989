#pragma once
// The current parameters: one process-wide record of the working values
// every return window needs and that change rarely (the folder of the agency
// files, the latest years the installed version may file, the years handed
// over between year twins). Cleared and refilled at every open of a
// database set and after the parameters window saves.

#include <QString>

struct TLimitesEjercicio;

struct TParametrosActual {
    QString RutaFicherosAEAT; // always ends in a separator (or is empty)
    int PasoParametros = 0;
    int AnoPaso130 = 0, AnoPaso131 = 0, AnoPaso202 = 0, AnoPaso303 = 0, AnoPaso390 = 0;
    int PeriodoPaso202 = 0;
    int AnoAnuales = 0;
    int AnoIRPF = 0;
    int AnoMensuales = 0;
    int AnoTrimestrales = 0;
    int AnoCuentas = 0, AnoLibros = 0;
    bool TieneCON = false, TieneEST = false, TieneGES = false, TieneREC = false, TieneNOM = false;
    bool TieneConAnalitica = false;
    bool EnlaceRECCONAutomatico = false, EnlaceRECESTAutomatico = false;
    bool EnlaceGESCONAutomatico = false, EnlaceGESESTAutomatico = false;
    bool TieneGestionDocumental = false;
    int TipoRutaGD = 0;
    QString RutaRaizGD;
    QString RutaImportacionesPendientes, RutaImportacionImagenes;
    int NumeroEscaner = 0;
    bool VentanaConfigEscaner = false;
    bool GestionDocumentalSAAS = false, ModoDesarrolloGDSAAS = false;
    bool RegularizaciondeModelos = false;
};

// The one record of the process.
TParametrosActual& ParametrosActual();
// Clears every field (texts empty, numbers 0, flags false).
void InicializarParametrosActual();
// The three year limits of the installed version.
void PonerLimitesEjercicio(const TLimitesEjercicio& limites);

// The text after the first ",", trimmed; the whole text, trimmed, when it
// has no ",". "GARCIA LOPEZ, JUAN" gives "JUAN".
QString TextoDespuesComa(const QString& texto);
// The text before the first ",", trimmed; empty when it has no ",".
QString TextoAntesComa(const QString& texto);
