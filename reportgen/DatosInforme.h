#pragma once
// One report definition in memory (RDatosInforme) with its nested records,
// and the catalogue rows it is defined over. Editors change it, the store
// reads and writes it, the run gathers its rows and the layout prints it.

#include "data/FilaCampo.h"
#include "opening/Catalogo.h"

#include <QList>
#include <QByteArray>
#include <QString>
#include <array>

// A field (or a column) referred to inside a condition as "{Texto}".
struct RCamposFiltro {
    QString Texto;
    QString Campo;
    int Fichero = 0;
    QString CadenaFicheros;
};

struct RFiltro {
    QString Texto; // condition; each field written "{" + reference + "}"
    bool Borrado = false;
    QList<RCamposFiltro> DatosFiltro;
};

struct RIDOperacion {
    QString Texto;
    int ID = 0;
};

struct RCampos {
    QString Titulo;
    QString TxtCampo;
    int Posicion = 0;
    int NColumna = 0;
    int Tag = 0;
    std::array<QString, 5> Total;  // 0 grand total, 1..4 group levels
    std::array<QString, 5> Grupo;  // 1..4 used
    int EtiOrden = 0;
    int TipoDato = 1;              // 1 field, 2 calculated, 3 operation between columns
    QString Campo;
    int Fichero = 0;
    int TipoCampo = 0;
    int Tamano = 0;
    int Longitud = 0;
    int Orden = 0;
    int Operacion = 0;             // 1 sum, 2 count
    int FicheroSeleccion = 0;
    QList<RFiltro> Filtros;
    bool Borrado = false;
    QString CadenaFicheros;
    int ID = 0;
    QString TextoOpCampos;
    QList<RIDOperacion> DetalleIDOperacion;
};

struct RPropiedades {
    QString Titulo;
    int Orientacion = 0;
    int TamanoLetra = 0;
    int Interlineado = 0;
    int TamanoNumero = 0, TamanoNumeroCorto = 0, TamanoFecha = 0, TamanoEntero = 0,
        TamanoHora = 0, AnchoMaximo = 0;
};

struct TDatosFicheroMaestro {
    int Fichero = 0;
    QStringList Claves;
    QList<int> TipoCampo;
    int NClaves = 0;
};

struct RItemOrden {
    QString Texto;
    int Orden = 0;
    int NColumna = 0;
};

// One row of the list of files a report may use.
struct RFicheroInforme {
    int LIN = 0;
    QString NOM;
    int FIC = 0;
};

// The catalogue a definition reads: the program's file and field rows.
struct TCatalogoInforme {
    QList<TFilaFichero> ficheros;
    QList<TFilaCampo> campos;

    const TFilaFichero* fichero(int cod) const;
    const TFilaCampo* campo(int fic, const QString& cam) const;
    QList<TFilaCampo> camposDe(int fic) const;
    QList<TFilaCampo> clavesDe(int fic) const;
    // Title of a file (its TIT, else its NOM); empty when unknown.
    QString nombre(int cod) const;
};

// The catalogue of the open set: the product's files, numbered as the data
// layer serves them.
TCatalogoInforme CatalogoAbierto();

struct RDatosInforme {
    QString NombreAplicacion;
    QString NumeroInforme;
    QString NombreInforme;
    bool NoSeguir = false;
    TDatosFicheroMaestro DatosFicheroMaestro;
    QList<RFicheroInforme> FicDatosInforme;
    int FicheroInforme = 0;
    int LinFicheroInforme = 0;
    RPropiedades Propiedades;
    int NCampos = 0;
    QList<RCampos> Campos;
    QList<RFiltro> Filtros;
    int NFiltros = 0;
    TCatalogoInforme DSFicheros; // the catalogue (files and fields)
    QList<RItemOrden> ItemOrden;
    int NOrden = 0;
    bool GeneradorInformesExterno = false;
    bool Modificado = false;
    bool NuevoInforme = false;
    // The fingerprint of the stored definition when it was read (empty when
    // it was never read): a save checks that nobody saved it since.
    QByteArray HuellaLeida;
};
