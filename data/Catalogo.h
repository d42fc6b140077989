#pragma once
// The catalogue the data access layer works from: for every file number its
// fields (names, types, sizes, key flags, in column order) and whether it is
// a per-workstation working table. The open sequence fills it from the "_F"
// and "_C" catalogue files (the product's files as 1..500, the family's common
// set as 45000 + n); tests fill it directly. Field names reach SQL only after
// they were found here.
//
// The catalogue of the running application is Catalogo(); filling it (or
// Vaciar) must happen before files are opened, or be followed by
// TablaFicheros().CerrarTodos().

#include "data/Fichero.h"

#include <QHash>
#include <QList>
#include <QString>

class TCatalogo {
public:
    void Vaciar();

    // Adds a file (or replaces one of the same number, fields included).
    // temporal: the file is a per-workstation SQLite working table (TEM "*").
    void AnadirFichero(int numero, bool temporal, const QString& descripcion = {});

    // Appends a column to a file added before, in column order (ORD). tipo is
    // the catalogue's TIP code: 1..16 the field types, 17 an extra real
    // (kept as tcNumero); 0 and above 17 have no column and are not added
    // (returns true). Refused (false) when the file is not in the catalogue,
    // the name is not one (see EsNombreValido) or the file already has it.
    bool AnadirCampo(int numero, const QString& nombre, int tipo, int longitud, bool clave,
                     const QString& descripcion = {});

    // The file's definition (stNombre empty: the table name depends on the
    // open database set); nullptr when the file is not in the catalogue.
    const TFichero* Definicion(int numero) const;
    bool Contiene(int numero) const { return ficheros_.contains(numero); }
    bool EsTemporal(int numero) const;
    QString Descripcion(int numero) const;
    QList<int> Numeros() const; // ascending

    // A name a column may have: 1 to 31 letters or digits of any alphabet
    // and "_" (the open sequence creates every such column, quoted).
    static bool EsNombreValido(const QString& nombre);

private:
    struct Entrada {
        TFichero definicion;
        QString descripcion;
    };
    QHash<int, Entrada> ficheros_;
};
