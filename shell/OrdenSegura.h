#pragma once
// What a user's command (a menu choice, a ribbon or bar button, an option
// opened by number) runs under: an error raised on its way (a set locked by
// another workstation, a table the engine refuses, a window that cannot be
// built) is shown through the dialog service and the program goes on, with
// the windows and menus as they were.

#include <QString>

#include <exception>
#include <functional>

// The notice of a command that failed: `que` on the first line, the error's
// own text on the second.
void AvisarFalloOrden(const QString& que, const std::exception& e);

// Runs `orden`; true when it went through, false when it raised (the notice
// has been shown).
bool EjecutarOrden(const std::function<void()>& orden,
                   const QString& que = QString::fromUtf8("No se ha podido completar la operación"));
