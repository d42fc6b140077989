#pragma once
// In hosted mode the program's catalogues, menus, combo options and
// reference tables come from the maker's structure and reference-data
// services instead of the installation's files. The services' client is
// installed by the layer that implements it; the readers here ask it.
// Outside hosted mode nothing is asked.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

class TAplicacion;

// The program's own text files a service stands in for.
enum class TCatalogoRemoto {
    Ficheros, // the table catalogue ("_F")
    Campos,   // the field catalogue ("_C")
    Menus,    // the menu-option file ("_R")
    Opciones, // the combo options ("_O")
};

// A row of a reference table: column name to value, as text (numbers in
// the C format).
using TFilaRemota = QHash<QString, QString>;

class TFuenteRemota {
public:
    virtual ~TFuenteRemota() = default;
    // The catalogue written as the lines of its local file (Windows-1252,
    // CR LF). A failed call throws std::runtime_error with the reason.
    virtual QByteArray Catalogo(const TAplicacion& a, TCatalogoRemoto c) = 0;
    // The rows of reference table `numero` in the order received. Throws
    // as above; a number the service does not serve throws too.
    virtual QList<TFilaRemota> Referencia(const TAplicacion& a, int numero) = 0;
};

// Installs the source (not owned); null removes it.
void InstalarFuenteRemota(TFuenteRemota* f);
TFuenteRemota* FuenteRemota();

// Whether the readers must ask the services: hosted mode.
bool UsaFuenteRemota(const TAplicacion& a);

// The catalogue from the services; throws std::runtime_error when no
// source is installed or the call fails.
QByteArray CatalogoRemoto(const TAplicacion& a, TCatalogoRemoto c);
