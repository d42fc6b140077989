/*
 * Holds the data of a Model 184 return and declares the calls that start it, add lines to it and
 * turn it into text and a file. One master record passes by reference through the calls that open,
 * record and generate, so it is the state they share, while a detail record is only read when it
 * is recorded. The functions that build a text take the master as constant and can hand back
 * errors through a list.
 */
#pragma once
// Model 184, the annual return of an entity whose income is attributed to
// its members: a type-1 record, the entity's lines and one line per member.

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores184 = kErroresInformativaCorta;

struct RegistroMaestro184 : TMaestroInformativo, TDomicilioPortada {
    TiposdeProceso TipodeProceso = tpListado;
    QString RutaInternet;
    QString NIFDeclarante;
    int TotalSocios = 0; // member lines written
    bool HojaAdicional = false;
    int TiempoEspera = 10;
    bool Internet = false;
    int NumeroImpresion = 0;
    QString Anterior;
    int TipoEntidad = 0, Actividad = 0;
    double CifraNegocios = 0;
    QString NifRepresentante, NomRepresentante;
    QString SiRepresentante, DirRepresentante;
    int NumRepresentante = 0, PosRepresentante = 0;
    QString PobRepresentante;
    int ProRepresentante = 0;
    // The array has kErrores184 slots, so an index into it must stay below that constant.
    std::array<QString, kErrores184> Errores;
};

// One struct serves both kinds of line; Socios, false by default, tells them apart.
struct RegistroDetalle184 {
    bool Socios = false; // a member line
    QString Clave;
    int Subclave = 0;
    int Regimen = 0, TipoActividad = 0;
    QString Epigrafe;
    double Ingresos = 0, Gastos = 0, Rentas = 0, Ganancias = 0, Deducciones = 0, Retenciones = 0;
    QString NIFSocio, NIFRepresentante, Nombre;
    bool Miembro31Dic = false;
    int DiasMiembro = 0;
    double Participacion = 0;
    QString Domicilio;
    int Provincia = 0;
    double Reduccion = 0;
    int Situacion = 0;
    QString Catastral;
    double Gastos1 = 0, Gastos2 = 0, Gastos3 = 0, Gastos4 = 0;
};

void InicializarRegistroMaestro184(RegistroMaestro184& m);
void AbrirFicheroModelo184(RegistroMaestro184& m);
void InicializarRegistroDetalle184(RegistroDetalle184& d);
void GrabarRegistroDetalle184(RegistroMaestro184& m, const RegistroDetalle184& d);
void GenerarFicheroModelo184(RegistroMaestro184& m);

QString LineaDetalle184(const RegistroMaestro184& m, const RegistroDetalle184& d,
                        QStringList* errores);
QString RegistroTipo1Modelo184(const RegistroMaestro184& m, QStringList* errores);
QString PortadaModelo184(const RegistroMaestro184& m, QStringList* errores);
void AnadirError184(RegistroMaestro184& m, const QString& texto);
