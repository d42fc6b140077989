#pragma once
// Database sets of the installation's programs (table 921) and the choice
// of the current set.

#include <QList>
#include <QString>

class TAplicacion;

// One row of table 921: a database set registered in a program's key file
// as "BD" + set code + "=" + twelve items joined by U+00FF.
struct TBaseDatosPrograma {
    int PRG = 0;       // program number
    QString DAT;       // set code (6)
    QString EMP;       // holder (40)
    QString DIR;       // address (40)
    int POS = 0;       // postal code
    QString POB;       // town (30)
    QString PRO;       // province (25)
    QString CIF;       // tax id (14)
    QString CON;       // the set's password, scrambled (6)
    int MON = 0;       // currency code
    QString USU;       // users allowed, "_"-joined; empty or 0 = every user (250)
    QString EST;       // "*" = check the structure at the next opening
    int ANOREN = 0;
    QString BAJ;
};

// The field specification of table 921 for the in-memory tables.
inline constexpr const char* kEspecificacion921 =
    "I_PRG*,S6_DAT*,S40_EMP,S40_DIR,I_POS,S30_POB,S25_PRO,S14_CIF,S6_CON,I_MON,S250_USU,S1_EST,"
    "I_ANOREN,S1_BAJ";

// A "BD" line of a key file (key and value as the key-file reader gives them).
TBaseDatosPrograma LeerLineaBaseDatos(int programa, const QString& clave, const QString& valor);

// Whether user `numeroUsuario` may open a set whose USU item is `usu`: always
// for the administrator and when no local user is signed in (below 1); for
// every user when USU is empty or 0; otherwise when the user's number is one
// of the "_"-separated numbers.
bool UsuarioPuedeAbrir(const QString& usu, int numeroUsuario);

// The program codes that count as program number p (the sub-program lists
// for 2, 3, 7 and 21, the one code otherwise).
QStringList CodigosDePrograma(const TAplicacion& a, int p);

// Table 921: every program's sets that the signed-in user may open, ordered
// by program and set code; a second line of the same program and set
// replaces the first one's values.
QList<TBaseDatosPrograma> ConstruirFichero921(const TAplicacion& a);
// The rows of this program (NumeroAplicacion921), ordered by set code.
QList<TBaseDatosPrograma> BasesDatosDelPrograma(const TAplicacion& a);

// The row of one set of this program (empty fields when it is not there or
// the user may not open it); reads only this program's key files.
TBaseDatosPrograma BaseDatosDelPrograma(const TAplicacion& a, const QString& codigo);

// The application title: the product code (or its brand form), without a set.
QString TituloAplicacion(const TAplicacion& a);

// The keys ("BD" + code) of this program's set lines whose code is not
// valid (CodigoBaseDatosValido): they are no set and stay as they are.
QStringList CodigosBaseDatosNoValidos(const TAplicacion& a);

// Counts this program's sets the user may open into NumeroBD, makes the set
// current when there is exactly one and returns the count; *titulo gets the
// application title. Lines of codes that are not valid are named in a
// notice first. With no set outside hosted mode the notice "El usuario
// no tiene acceso a ninguna Base de datos" is shown (the caller ends the
// program).
int LeerBasesdeDatos(TAplicacion& a, QString* titulo = nullptr);

// Makes the set `bd` current; false when it is empty or not a set of this
// program ("Base de datos inexistente"). *titulo gets the title with " [bd]".
bool SalidaBasedeDatos(TAplicacion& a, const QString& bd, QString* titulo = nullptr);
