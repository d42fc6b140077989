#pragma once
// The current company: one process-wide record with the fiscal data of the
// company the user works on, loaded from the companies table (file 1) by
// CargarEmpresaActual. Return windows, agency-file writers and drafts call
// the loader with the company code of their record and then read the record
// directly. Loading the company already loaded reads nothing.
//
// The record never keeps a company that is not the one asked for: a code
// that file 1 does not hold, or a read that fails, leaves it empty (code 0),
// so no earlier company's NIF or name can reach the next file. Saving a
// company drops the cache (EmpresaGrabada) and deleting it clears the record
// when it is the loaded one (EmpresaBorrada).
//
// The step parameters (TParametrosActualIMP) live here too, with
// InicializarParametrosIMP, which clears them and reloads the current
// parameters.

#include <QString>

struct TEmpresaActual {
    int Empresa = 0; // COD of the company loaded; 0 = none
    QString ApellidosFisicas;
    QString NombreFisicas;
    QString Nombre;
    QString NIF;
    QString LetrasFiscales;
    QString TipoVia;
    QString NombreVia;
    QString NumeroVia;
    QString EscaleraVia;
    QString PisoVia;
    QString PuertaVia;
    QString Direccion;
    int CodigoPostal = 0;
    QString Poblacion;
    QString Provincia;
    QString EMail;
    QString Telefono;
    QString TelefonoModelos;
    int AdminHacienda = 0;
    QString IBANHacienda;
    QString NIFRepresentante;
    QString NombreRepresentante;
    QString CargoRepresentante;
    QString PersonaModelos;
    int TipoRegimen = 0;
    int TipoEmpresa = 0;
    bool EsSociedad = false;
    bool DeclaracionMensual = false;
    bool DevolucionMensual = false;
    bool CriterioCaja = false;
    bool EmpresadeBaja = false;
    bool SoloModelo130 = false;
    int ModalidadPagoAEAT = 0;
    QString CaracteristicasSOC;
    bool Compensar4T = false;
    int TipoActividad = 0;
    QString EpigrafeActividad;
    QString NombreActividad;
    QString CNAEActividad;
    QString CNAE93Actividad;
    // Never filled by this program: they keep their start value.
    int Modelo370 = 0;
    int RegimenFiscal = 0;
    bool NoEmitir111 = false;
    // True after every load from the table; cleared once after the open.
    bool Ruriravu = false;
    int ModoEnvioCartas = 0;
    int EnvioConjuntoCartas = 0;
    int ModeloCarta347 = 0;
};

// The one record of the process.
TEmpresaActual& DatosEmpresaActual();

// Makes company `codigo` the current one. True when the record describes it
// now (at once, without reading, when it already did); false when file 1 has
// no such company: the record is then left empty. Code 0 empties the record
// and returns true. A database error empties the record and propagates
// (TErrorDatos).
bool CargarEmpresaActual(int codigo);

// A company was saved: the next load of any code reads the table again.
void EmpresaGrabada(int codigo);
// A company was deleted: when it is the one loaded the record is emptied;
// the next load reads the table again in any case.
void EmpresaBorrada(int codigo);

// The name parts of the stored fiscal name: for a physical person's NIF
// (EsPersonaFisica) the surnames before the first comma and the first name
// after it (no comma: the whole name is the first name); for any other NIF
// the whole name as surnames and no first name.
void PartirNombre(const QString& nif, const QString& nombre, QString& apellidos, QString& nombrePila);
// The joined address: "<via> <nombre>, <numero>" trimmed, then " <escalera>",
// " <piso>" and " <puerta>" for each that is not empty.
QString DireccionCompleta(const QString& via, const QString& nombre, const QString& numero,
                          const QString& escalera, const QString& piso, const QString& puerta);

struct TParametrosActualIMP {
    QString EjercicioPaso;
    QString SeriePaso;
    int NumeroPaso = 0;
};

TParametrosActualIMP& ParametrosActualIMP();

// Clears the step parameters and the 202 step fields of the current
// parameters and, unless the product is the family's ERP host ("DIDIZO"),
// reloads the current parameters (CargarParametrosActual with the flag).
// Always true; errors of the reload propagate.
bool InicializarParametrosIMP(bool desdeERP);
