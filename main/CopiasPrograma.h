#pragma once
// How the backup and restore windows and the close-time cloud copy reach the
// open set: its files and connection closed before its files are read or
// replaced and opened again afterwards, the upload to the customer's backups
// container, and the password prompt.

#include "services/ProcesoCopias.h"

class QWidget;

// `reabrir` false: the set is being left and stays closed.
TAccionesCopias AccionesCopias(TAplicacion& a, QWidget* ventana, bool reabrir = true);
