#pragma once
// Set-up of the desktop database engine. Kind 11 keeps its tables in one
// SQLite database per set, which needs no installation, registry or network
// configuration on this system: the engine always starts, installing does
// nothing and there is nothing to configure.

class TAplicacion;

// True: the engine is usable.
bool ExisteBDE(const TAplicacion& a);
// True = nothing was done (as the start-up expects when no installation is
// needed); it never fails.
bool InstalarBDE(TAplicacion& a);
// False: no setting had to change.
bool ConfigurarBDE(TAplicacion& a);
