#pragma once
// The windows of the start-up live in shell/: the database choice and the
// password prompt (VentanaBD.h) and the local sign-in (VentanaUsuario.h).

#include "shell/VentanaBD.h"
#include "shell/VentanaUsuario.h"
