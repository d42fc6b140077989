#pragma once
// The open sequence of a database set, as the main window calls it. Each
// entry point returns true when it FAILS; MensajeProceso then holds the step
// under way (empty when the failure was already reported to the user), and
// DetalleErrorApertura() the engine's text. The caller shows
// "Error en proceso: " + MensajeProceso and ends the program.
//
//   AbrirConexion (ConexionBaseDatos.h)   settings, set row, connection, folders
//   PrepararTablas                       catalogues, table creation, structure
//                                        check, clearing of the set's mark
//   Abrir                                both, in that order
//
// The window steps of the sequence (caption, the set's password, menus, tool
// bars, access log, entry file) belong to the main window, which runs them
// between or after these calls.

class TAplicacion;

// Loads the catalogues, runs ChequeodeFicheros and ChequeodeEstructura and,
// when every table could be brought into line, clears the set's structure
// mark. With SoloAbrir only the mark is cleared.
bool PrepararTablas(TAplicacion& a, bool SoloAbrir, bool SacarMensajes);
// The same, leaving the mark for the caller to clear once the rest of its
// sequence has gone through: *quitarMarca tells whether it may.
bool PrepararTablas(TAplicacion& a, bool SoloAbrir, bool SacarMensajes, bool* quitarMarca);

bool Abrir(TAplicacion& a, bool SoloAbrir, bool SacarMensajes);
bool Abrir(TAplicacion& a, bool SoloAbrir);
