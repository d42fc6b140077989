#pragma once
// The links of a family register row to the companies of the sibling
// programs installed beside this one (payroll, accounting, estimations,
// office management and this tax-forms program): which are installed and
// with which database sets, their connection, their company lists, the next
// free company code and the push of the register's shared data into their
// company tables after a save.
//
// A sibling is installed when the folder of its program code exists under
// the installation's root; its sets are its rows of table 921. Its table n
// is file number program number x 1000 + n, served by the data layer once
// its set is connected.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

class TAplicacion;

struct TProgramaHermano {
    const char* Sufijo;   // of the window's fields: BD<x>, Codigo<x>, Mas<x>
    int Numero;           // program number
    const char* Codigo;   // program code (its folder)
    const char* Titulo;   // caption of its panel
    int FicheroEmpresas;  // its company table (0: none used)
    const char* Nombre;   // the name column of that table
    const char* Nif;      // the tax-id column
    QList<int> Ficheros;  // its tables this window opens (closed on reconnection)
};

// In panel order: payroll, accounting, estimations, office management, tax
// forms.
const QList<TProgramaHermano>& ProgramasHermanos();
const TProgramaHermano* ProgramaHermano(const QString& sufijo);

// Whether the sibling's folder exists under the installation's root.
bool HermanoInstalado(const TAplicacion& a, const TProgramaHermano& p);
// Its database set codes (rows of table 921), in set order.
QStringList BasesHermano(const TAplicacion& a, const TProgramaHermano& p);

// Connects the sibling's set `bd`: its open tables are closed and its
// connection dropped first (errors ignored). False, and the program marked
// not connected, when the set cannot be connected.
bool ConectarHermano(TAplicacion& a, const TProgramaHermano& p, const QString& bd);

struct TEmpresaHermano {
    int Codigo = 0;
    QString Nombre, Nif;
};
// The sibling's companies ordered by code (its name and tax-id columns).
QList<TEmpresaHermano> EmpresasHermano(const TProgramaHermano& p);
// The next free company code of the sibling (1 when it has none).
int SiguienteEmpresaHermano(const TProgramaHermano& p);

// The register row as the window holds it: the value of each control by the
// control's name, and the controls the user changed since the row was read.
struct TDatosRegistro {
    QHash<QString, QVariant> Valores;
    QSet<QString> Modificados;
    QVariant Valor(const QString& control) const { return Valores.value(control); }
};

// The estimations company type of the register's type (its 1-based option):
// 2 joint ownership, 1 physical person, 4 civil partnership, 5 community of
// owners, 0 any other.
int TipoEmpresaEstimaciones(int tipoRegistro);

// The push of one sibling: a company absent from its table is created with
// the full lists of columns, a present one gets only the columns whose
// controls changed. Each sibling is written in one transaction of its own
// connection: a failure leaves none of its rows half written and is given
// back (the program's code and the engine's text) so the caller can say so;
// the others are still pushed. Payroll is given the code and the name of a
// new company only; accounting and this program get nothing.
struct TFalloEnvio {
    QString Programa;
    QString Texto;
};
QList<TFalloEnvio> EnviarAHermanos(const TAplicacion& a, const TDatosRegistro& r);

// The columns of a sibling's tables and the controls they are written from,
// in list order (for the push and its tests).
struct TColumnaEnvio {
    int Fichero;
    const char* Columna;
    const char* Control;
    bool Entero;
};
const QList<TColumnaEnvio>& ColumnasEnvio(int programa);
