#pragma once
// Model 347, the annual declaration of operations with third parties: a
// type-1 record for the declarant, one "D" line per declared party and one
// "I" line per rented business property (designs from the exercise 2006).

#include "output/FicheroInformativo.h"

#include <array>

inline constexpr int kErrores347 = kErroresInformativa;

struct RegistroMaestro347 : TMaestroInformativo, TDomicilioPortada {
    bool Colectivo = false;
    // The working folder of one collective run, shared by its calls (empty:
    // the shared one of CarpetaColectiva347).
    QString CarpetaColectiva;
    TiposdeProceso TipodeProceso = tpListado;
    QString RutaInternet;
    QString NIFRetenedor;
    int TotalRetenedores = 0;
    int TotalPersonas = 0; // "D" lines written
    int FinalPersonas = 0;
    int TotalInmuebles = 0;      // "I" lines written
    double TotalOperaciones = 0; // sum of the "D" lines' Importe
    double TotalArrenda = 0;     // sum of the "I" lines' Importe
    bool HojaAdicional = false;
    int TiempoEspera = 10;
    bool Internet = false;
    int NumeroImpresion = 0;
    QString Anterior;
    bool ComPropietarios = false;
    std::array<QString, kErrores347> Errores, NIFErrores, NombreErrores, ClaveErrores;
    bool PrimeraPasada = false, UltimaEmpresa = false;
    QString NIFPresentador, NombrePresentador, ViaPresentador, DireccionPresentador;
    int NumeroPresentador = 0;
    QString EscaleraPresentador, PisoPresentador, PuertaPresentador;
    int PostalPresentador = 0;
    QString PoblacionPresentador;
    int ProvinciaPresentador = 0;
    QString TelefonoPresentador, ContactoPresentador;
    // Where the last generation wrote its file (presentation or intermediate).
};

struct RegistroDetalle347 {
    bool TipoInmueble = false; // "I" line
    QString NIFPerceptor, NIFRepresentante, Nombre;
    double Importe = 0;
    std::array<double, 4> ImporteTrimestre{};
    double Metalico = 0;
    int AnoMetalico = 0;
    double SujetasIVA = 0;
    std::array<double, 4> SujetasTrimestre{};
    int Provincia = 0; // 99 abroad
    double ImporteCaja = 0;
    QString NIFIntra;
    QString Clave;
    QString Pais;
    bool Seguro = false, Local = false, CriterioCaja = false, SujetoPasivo = false,
         Aduanero = false;
    QString Catastral, TipoVia, Domicilio, Numero, Escalera, Piso, Puerta, Poblacion, Municipio;
    int Postal = 0;
    QString Complemento;
    int CodMunicipio = 0;
    int Situacion = 0;
    QString Bloque, Portal;
};

void InicializarRegistroMaestro347(RegistroMaestro347& m);
void AbrirFicheroModelo347(RegistroMaestro347& m);
void InicializarRegistroDetalle347(RegistroDetalle347& d);
void GrabarRegistroDetalle347(RegistroMaestro347& m, const RegistroDetalle347& d);
void GenerarFicheroModelo347(RegistroMaestro347& m);

// The type-2 line of the design of `ejercicio` and its errors; the type-1
// record of the master as it stands.
QString LineaDetalle347(const RegistroMaestro347& m, const RegistroDetalle347& d,
                        QStringList* errores);
QString RegistroTipo1Modelo347(const RegistroMaestro347& m, QStringList* errores);

// The exercises 2002 to 2005: the lines of the designs before 2008 and the
// type-1 record of 2006-2007, for single declarations and for collective
// presentations of several companies by one presenter (one call per company,
// PrimeraPasada False for the first, then a last call with UltimaEmpresa),
// with the year's print module 347PDF (tpListado) or validator VI347
// (tpInternet). Errors of the module: at most 50.
void GenerarFicheroModelo347_2002(RegistroMaestro347& m);
// The presenter's record (type 0) and cover of a collective presentation.
QString RegistroPresentador347(const RegistroMaestro347& m, QStringList* errores);
QString PortadaPresentador347(const RegistroMaestro347& m, QStringList* errores);
// The folder of the working files of a collective presentation of 2002 to 2005.
QString CarpetaColectiva347();

// Adds an error with the party it belongs to.
void AnadirError347(RegistroMaestro347& m, const QString& texto, const QString& nif = {},
                    const QString& nombre = {}, const QString& clave = {});
