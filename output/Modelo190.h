#pragma once
// Model 190, the annual summary of withholdings on income from work and
// economic activities: a type-1 record and one type-2 record per recipient
// and key of payment, with the Biscay variant.

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores190 = kErroresInformativaCorta; // of 200 slots

struct RegistroMaestro190 : TMaestroInformativo, TDomicilioPortada {
    QString Programa;
    int Moneda = 0;
    bool TipoVizcaya = false;
    int Empresa = 0;
    QString NIFRetenedor;
    bool Internet = false;
    int TotalPerceptores = 0;
    int FinalPerceptores = 0;
    double TotalPercepciones = 0; // money and kind
    double TotalRetenciones = 0;  // withholdings and payments on account
    bool HojaAdicional = false;
    QString Anterior = QStringLiteral("0000000000000");
    int TiempoEspera = 10;
    int NumeroImpresion = 0;
    std::array<int, 200> ErroresEmpresa{};
    std::array<QString, 200> Errores;
    bool ControlErrores = false, PrimeraPasada = false, UltimaEmpresa = false;
};

struct RegistroDetalle190 {
    QString NIFPerceptor, NIFRepresentante, Nombre;
    int Provincia = 0;
    QString Clave;
    int Subclave = 0;
    double PercepcionDinero = 0, RetencionDinero = 0;
    double ValoracionEspecie = 0, EfectuadosEspecie = 0, RepercutidosEspecie = 0;
    int EjercicioDevengo = 0;
    bool CeutaoMelilla = false, Vivienda = false;
    int TipoRelacion = 0, AnoNacimiento = 0, Discapacidad = 0, SituacionFamiliar = 0;
    QString NIFConyuge;
    double Reducciones = 0, Gastos = 0, Pensiones = 0, Anualidades = 0;
    int HijosMenores3 = 0, Hijosentre3y16 = 0, Hijosentre16y25 = 0, HijosporEntero = 0,
        HijosDiscapac1 = 0, HijosDiscapac2 = 0, Descendientes = 0, Ascendientes = 0,
        AscendientesEntero = 0, AscendientesDisc1 = 0, AscendientesDisc2 = 0;
    bool Movilidad2014 = false, Movilidad = false;
    int HijosMenores32003 = 0, HijosMenores3Ent = 0, RestoHijos = 0, RestoHijosEnt = 0;
    int HijosDisc3365 = 0, HijosDisc3365Ent = 0, HijosDisc3365Mov = 0, HijosDisc3365MovEnt = 0,
        HijosDiscMas65 = 0, HijosDiscMas65Ent = 0;
    int AscenMen = 0, AscenMenEnt = 0, AscenMay = 0, AscenMayEnt = 0, AscenDisc3365 = 0,
        AscenDisc3365Ent = 0, AscenDisc3365Mov = 0, AscenDisc3365MovEnt = 0, AscenDiscMas65 = 0,
        AscenDiscMas65Ent = 0;
    bool ComputoEnteroHijo1 = false, ComputoEnteroHijo2 = false, ComputoEnteroHijo3 = false;
};

void InicializarRegistroMaestro190(RegistroMaestro190& m);
void AbrirFicheroModelo190(RegistroMaestro190& m);
void InicializarRegistroDetalle190(RegistroDetalle190& d);
void GrabarRegistroDetalle190(RegistroMaestro190& m, const RegistroDetalle190& d);
void GenerarFicheroModelo190(RegistroMaestro190& m);

QString LineaDetalle190(const RegistroMaestro190& m, const RegistroDetalle190& d,
                        QStringList* errores);
QString RegistroTipo1Modelo190(const RegistroMaestro190& m, QStringList* errores);
// The recipient's tax id as written: "X0" + eight characters becomes "X" + those eight.
QString NIFPerceptor190(const QString& nif);
// True when NIFPerceptor190 writes `nif` otherwise than it stands.
bool NIFPerceptor190Cambia(const QString& nif);
void AnadirError190(RegistroMaestro190& m, const QString& texto);
