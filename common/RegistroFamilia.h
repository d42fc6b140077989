#pragma once
// The family's company register: common file 45009, one row per company
// keyed by its tax id, shared by the programs of the family installed
// together. Nothing is read or written unless the installation has the
// family's common tables (TAplicacion::HayQBXComun).

#include <QString>
#include <QStringList>

inline constexpr int kFicheroEmpresasFamilia = 45009;

// One row of the register. The column of each field is in the .cpp table.
struct TEmpresaGeneral {
    QString NIF;
    QString Nombre;
    QString NombreComercial;
    QString TipoVia;
    QString DomicilioVia;
    QString NumeroVia;
    QString EscaleraVia;
    QString PisoVia;
    QString PuertaVia;
    QString Direccion;
    int CodigoPostal = 0;
    QString Poblacion;
    QString Provincia;
    QString Telefono;
    QString Fax;
    QString EMail;
    int CodAdministracion = 0;
    QString CCC;
    QString NombreContacto;
    QString TelefonoContacto;
    QString MailContacto;
    QString NombreRepresentante;
    QString NIFRepresentante;
    QString PaginaWeb;
    int TipoActividad = 0;
    QString EpigrafeActividad;
    QString NombreActividad;
    QString LetrasEtiqueta;
    QString CNAE;
    QString CNAE93;
    int FechaConstitucion = 0; // yyyymmdd
    int TipoEmpresa = 0;
    // Database set under which each sibling program keeps the company.
    QString BDNOM;
    QString BDCON;
    QString BDIMP;
    QString BDREC;
    QString BDEST;
    // The company's code in those programs.
    int EmpresaNOM = 0;
    int EmpresaIMP = 0;
    int EmpresaEST = 0;
    int EmpresaREC = 0;

    bool operator==(const TEmpresaGeneral&) const = default;
};

// The process-wide instance that the read operations fill; the companies
// window reads it right after calling them.
TEmpresaGeneral& EmpresaGeneral();

// Loads the row of `nif` into the shared instance; when there is none, the
// instance keeps `nif` and every other field is cleared. Without the common
// tables nothing changes.
void LeerEmpresaGeneral(const QString& nif);

// Loads the row of `nif` when it exists and says whether it did; when it does
// not, the shared instance is left untouched. False without the common tables.
bool BuscarEmpresaGeneral(const QString& nif);

// Inserts or updates the row of empresa.NIF with every field, each value
// bound to its column (texts may hold any character). False (nothing
// written) without the common tables or for an empty NIF. Errors of the data
// layer (TErrorDatos) reach the caller and leave the old row.
bool GrabarEmpresaGeneral(const TEmpresaGeneral& empresa);

// The columns of file 45009 in the order they are written (key NIF apart).
const QStringList& ColumnasEmpresaGeneral();
