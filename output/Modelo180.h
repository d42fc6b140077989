/*
 * Declares the master and detail records of model 180 and the functions that work on them. The
 * master lives through the whole run, gathering totals and errors, while a detail carries one line
 * and can be cleared and reused.
 */
#pragma once
// Model 180, the annual summary of the withholdings on rents: a type-1
// record and one type-2 record per recipient, from 2014 with the property.

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores180 = kErroresInformativa;

struct RegistroMaestro180 : TMaestroInformativo, TDomicilioPortada {
    QString NIFRetenedor;
    bool Internet = false;
    // This count and the two sums below are raised by GrabarRegistroDetalle180, so a caller that
    // sets them by hand would distort the type-1 record.
    int TotalPerceptores = 0;
    double TotalBases = 0;
    double TotalRetenciones = 0;
    bool HojaAdicional = false;
    int NumeroImpresion = 0;
    int TiempoEspera = 10;
    QString Anterior;
    // The three arrays run in parallel: element i of each belongs to the same error.
    std::array<QString, kErrores180> Errores, NIFErrores, NombreErrores;
};

struct RegistroDetalle180 {
    QString NIFPerceptor, NIFRepresentante, Nombre;
    int Provincia = 0;
    bool EnEspecie = false;
    double Base = 0;
    double Porcentaje = 0;
    double Retencion = 0;
    int EjercicioDevengo = 0;
    // The property fields, from here to ProvinciaInm, reach the line only from 2014.
    QString Catastral, TipoVia, Domicilio, Numero, Escalera, Piso, Puerta, Poblacion, Municipio;
    int Postal = 0;
    QString Complemento;
    int CodMunicipio = 0;
    int Situacion = 0;
    QString Bloque, Portal, Numeracion, Calificador;
    int ProvinciaInm = 0;
};

void InicializarRegistroMaestro180(RegistroMaestro180& m);
void AbrirFicheroModelo180(RegistroMaestro180& m);
void InicializarRegistroDetalle180(RegistroDetalle180& d);
void GrabarRegistroDetalle180(RegistroMaestro180& m, const RegistroDetalle180& d);
void GenerarFicheroModelo180(RegistroMaestro180& m);

QString LineaDetalle180(const RegistroMaestro180& m, const RegistroDetalle180& d,
                        QStringList* errores);
QString RegistroTipo1Modelo180(const RegistroMaestro180& m, QStringList* errores);
void AnadirError180(RegistroMaestro180& m, const QString& texto, const QString& nif = {},
                    const QString& nombre = {});
