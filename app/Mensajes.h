#pragma once
// The standard message dialogs as every part of the program calls them. They
// dispatch to the dialog service in force (platform::dialogos()): the windows
// of bar/ in the program, a scripted service in tests.

#include <QString>

// Opens the progress window (closing one still open) with `mensaje` as its
// first line, with or without the "Cancelar" button.
void AbrirMensajeProceso(const QString& mensaje, bool botonCancelar = false);
// Shows `mensaje` as the second line; true once the user clicked "Cancelar".
// False when no progress window is open.
bool ActualizarMensajeProceso(const QString& mensaje);
// Closes the progress window; nothing when none is open.
void CerrarMensajeProceso();
// Modal notice with one or two lines and "Ok".
void Aviso(const QString& linea1, const QString& linea2 = QString());
// Modal window with a long preformatted text (0, 0 keeps the designed size).
void VentanaInformacion(const QString& texto, int ancho = 0, int lineas = 0);
// Modal yes/no question; true only when the user chose "Sí".
bool Confirmar(const QString& linea1, const QString& linea2, bool defectoSi);

// What to do with a record another save changed after a window read it:
// write the window's data over it, read the stored one again (the window's
// changes are lost), or neither (nothing is written, the window keeps them).
enum class TCambioAjeno { Sobrescribir, Releer, Ninguno };
// Asks it in two questions: `aviso` with `sobrescribir`, then, when the user
// declines, `releer` with the warning that the window's changes are lost.
// Ask it with no transaction open.
TCambioAjeno PreguntarCambioAjeno(const QString& aviso, const QString& sobrescribir,
                                  const QString& releer);
