#pragma once
// Report definitions in the common files: 45021 headers, 45022 columns,
// 45023 filter conditions, 45024 their field references, 45025 the
// references of the operations between columns. Every row is keyed by the
// product code (APL) and the report code (COD).

#include "reportgen/DatosInforme.h"

#include <QString>
#include <QStringList>

inline constexpr int kFicInformes = 45021;
inline constexpr int kFicColumnasInforme = 45022;
inline constexpr int kFicFiltrosInforme = 45023;
inline constexpr int kFicCamposFiltroInforme = 45024;
inline constexpr int kFicOperacionesInforme = 45025;

// Reads the header of the report d.NumeroInforme of d.NombreAplicacion; the
// catalogue d.DSFicheros must be filled (CatalogoAbierto()).
void AbrirInforme(RDatosInforme& d);
void CargarColumnasInforme(RDatosInforme& d);
// Writes the whole definition in one transaction: a failure leaves the stored
// definition as it was. With Mensajes the progress and the outcome are shown.
// False when it failed (*error says why).
// A definition that names a file the program does not offer for reports is
// refused and nothing is stored. A definition read (d.HuellaLeida set) that
// another save changed since is not written either: *conflicto is set (when
// given) and the caller may reload it or clear d.HuellaLeida to overwrite.
bool GuardarInforme(RDatosInforme& d, bool Mensajes, QString* error = nullptr, bool* conflicto = nullptr);
// The fingerprint of the stored definition (header and detail rows).
QByteArray HuellaInforme(const QString& apl, const QString& cod);
// True when the stored definition is no longer the one d was read from.
bool InformeCambiadoDesdeLectura(const RDatosInforme& d);
inline const char* const kAvisoInformeCambiado =
    "El informe ha sido grabado desde otra ventana después de leerlo";
void BorrarDetalleInforme(RDatosInforme& d);
// Deletes the whole report (header and detail rows) in one transaction.
void BorrarInforme(const QString& apl, const QString& cod);
void CerrarInforme(RDatosInforme& d);

// The codes and names of the stored reports of a product, by code.
struct RInformeGuardado {
    QString COD;
    QString NOM;
    int FIC = 0;
};
QList<RInformeGuardado> InformesGuardados(const QString& apl);

enum : unsigned char { kValidarError = 1, kValidarAviso = 2 };
// Checks before a save or a run; the messages go to *lineas (errors and
// warnings, each beginning with two blanks; *esError tells which).
unsigned char ValidarInforme(const RDatosInforme& d, QStringList* lineas = nullptr,
                             QList<bool>* esError = nullptr);
