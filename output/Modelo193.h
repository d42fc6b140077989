/*
 * Declares the state of a Model 193 return and the calls that work on it. The master record lives
 * through the whole return and gathers count, totals and errors, while a detail record describes
 * one line and is read as a constant when recorded.
 */
#pragma once
// Model 193, the annual summary of the withholdings on income from movable
// capital: a type-1 record and one type-2 record per recipient and key.

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores193 = kErroresInformativaCorta;

struct RegistroMaestro193 : TMaestroInformativo {
    QString NIFRetenedor;
    // Written only when the return is marked as complementary or substitutive.
    QString Justificante;
    // This count and the two totals grow with each recorded detail and end up in the type-1
    // record.
    int TotalPerceptores = 0;
    double TotalBases = 0;
    double TotalRetenciones = 0;
    int TiempoEspera = 10;
    std::array<QString, kErrores193> Errores;
};

struct RegistroDetalle193 {
    QString NIFPerceptor, NIFRepresentante, Nombre;
    int Provincia = 0;
    QString ClavePercepcion;
    int Naturaleza = 0;
    int EjercicioDevengo = 0;
    bool EnEspecie = false;
    double Base = 0;
    // Has room for only two whole digits in the line.
    double Porcentaje = 0;
    double Retencion = 0;
};

void InicializarRegistroMaestro193(RegistroMaestro193& m);
void AbrirFicheroModelo193(RegistroMaestro193& m);
void InicializarRegistroDetalle193(RegistroDetalle193& d);
void GrabarRegistroDetalle193(RegistroMaestro193& m, const RegistroDetalle193& d);
void GenerarFicheroModelo193(RegistroMaestro193& m);

QString LineaDetalle193(const RegistroMaestro193& m, const RegistroDetalle193& d,
                        QStringList* errores);
QString RegistroTipo1Modelo193(const RegistroMaestro193& m, QStringList* errores);
void AnadirError193(RegistroMaestro193& m, const QString& texto);
