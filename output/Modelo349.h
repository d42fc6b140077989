#pragma once
// Model 349, the recapitulative statement of intra-community operations: a
// type-1 record and one type-2 record per operator and key, or per
// rectification of an earlier period.

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores349 = kErroresInformativa;

struct RegistroMaestro349 : TMaestroInformativo {
    QString Periodo = QStringLiteral("  "); // "01".."12", "1T".."4T" or "0A"
    QString NIFDeclarante;
    int FechaEmision = 0;
    QString NIFRepresentante;
    int TiempoEspera = 5;
    QString Anterior;
    bool CambioPeriodo = false;
    int Operaciones = 0;
    double BaseImponible = 0;
    int Rectificaciones = 0;
    double BIRectificaciones = 0;
    bool Internet = false;
    int NumeroImpresion = 0;
    std::array<QString, kErrores349> Errores, NIFErrores, PaisErrores;
};

struct RegistroDetalle349 {
    bool Rectificativa = false;
    int Linea = 0;
    QString OpPais, OpNif, OpNombre;
    QString OpClave = QStringLiteral(" ");
    double OpBI = 0;
    int RecEje = 0;
    QString RecPer = QStringLiteral("  ");
    double RecBI = 0;
};

void InicializarRegistroMaestro349(RegistroMaestro349& m);
void AbrirFicheroModelo349(RegistroMaestro349& m);
void InicializarRegistroDetalle349(RegistroDetalle349& d);
void GrabarRegistroDetalle349(RegistroMaestro349& m, const RegistroDetalle349& d);
void GenerarFicheroModelo349(RegistroMaestro349& m);

QString LineaDetalle349(const RegistroMaestro349& m, const RegistroDetalle349& d,
                        QStringList* errores);
QString RegistroTipo1Modelo349(const RegistroMaestro349& m, QStringList* errores);
// The operator's tax id without its country prefix.
QString NIFOperador349(const RegistroDetalle349& d);
// The length check of an operator's tax id by country; empty when it passes.
QString ComprobarNIFOperador349(const RegistroDetalle349& d);
void AnadirError349(RegistroMaestro349& m, const QString& texto, const QString& nif = {},
                    const QString& pais = {});
