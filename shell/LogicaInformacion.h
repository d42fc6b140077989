#pragma once
// The window "Información de la base de datos", decided without a screen:
// the program's tables from the loaded table catalogue with the record count
// of each one (through the data layer), and the checks of the export of a
// table to a spreadsheet.

#include "opening/Catalogo.h"

#include <QList>
#include <QString>

class TAccesoDatos;
class TCatalogo;

class TLogicaInformacion {
public:
    // `ficheros`: the product's table catalogue; only the tables stored in
    // the database set and shown in lists are kept, in COD order.
    TLogicaInformacion(TAccesoDatos& acceso, const TCatalogo& catalogo, const QList<TFilaFichero>& ficheros);

    const QList<TFilaFichero>& Filas() const { return filas_; }
    // The row of file `cod`, -1 when it is not listed.
    int FilaDe(int cod) const;

    // The record count of file `cod`; -1 when the engine refused (the error
    // text in *error).
    qint64 Registros(int cod, QString* error = nullptr) const;
    // The count as the grid shows it ("1.234"; "Error" when refused).
    QString TextoRegistros(int cod) const;

    // Export (bar function 1) of file `cod` (0 = none chosen): the notice
    // that refuses it, empty when it can go on. A spreadsheet takes at most
    // 26 columns (A to Z).
    QString Exportar(int cod) const;
    // Writes file `cod` to the spreadsheet `ruta`: its field labels in row 2,
    // its records from row 3 in key order. False with the reason in *error.
    bool ExportarExcel(int cod, const QString& ruta, QString* error = nullptr) const;
    // The file name offered for file `cod`.
    QString NombreExcel(int cod) const;
    static constexpr int kMaximoColumnas = 26;

private:
    TAccesoDatos& acceso_;
    const TCatalogo& catalogo_;
    QList<TFilaFichero> filas_;
};

// The notices of the export.
inline constexpr const char* kSinFicheroExportar = "Debe seleccionar un fichero para realizar la exportación a Excel";
inline constexpr const char* kDemasiadosCampos = "El fichero tiene demasiados campos para generar el fichero Excel";
