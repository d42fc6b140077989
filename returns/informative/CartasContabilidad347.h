#pragma once
// The letters of return 347 as the family's accounting product makes them
// when it hosts the window of the return (and the ERP product with the
// accounting linked): the party's account and address come from the host's
// clients and suppliers (table 415, or 8415 in the ERP's block 8000), the
// NIF directory of the family filling in an address the party lacks; the
// letter date is written out in words; the letter is drawn with the letter
// design of the drafts (design 1) or merged from an RTF template of the
// database set (design 2) or of the installation (design 3) and laid out
// on the page of the custom document "QBXCON_Personalizado". The design is
// record 30 of the host's parameters (table 12, or 8012). Several letters
// are joined into "Cartas_347_<exercise>.PDF" in the temporary folder.
//
// This program never runs it: the accounting host links it, as it does the
// gathering of the parties from its books (CalculoModelo347).

#include "returns/informative/Cartas347.h"

#include <QString>

#include <functional>

struct TEmpresaActual;

// The host's tables the letters read.
struct TFicherosCartasContabilidad347 {
    int Lineas = 414;     // the lines of the declaration (ANO, TIPDEC, [EMP,] LIN)
    int Terceros = 415;   // clients and suppliers: TIP ("1", "2"), NIF, COD, DIR, POB, PRO, POS
    int Parametros = 12;  // parameters: record 30, field DIG
    int Comun = 45001;    // the family's NIF directory
};
// The tables of the accounting product, or with `erp` those of the block
// 8000 of the ERP product (the lines stay the window's own).
TFicherosCartasContabilidad347 FicherosCartasContabilidad347(bool erp);

// Record 30 of the parameters: its DIG when the record is there and DIG is
// not 0, else 1.
int DisenoCartaContabilidad347(const TFicherosCartasContabilidad347& f);
// The RTF template of design 2 (the set's: data folder + set code +
// "AA.RTF") or 3 (the installation's: <root>/<product>/DATOS/___AA.RTF);
// empty for any other design.
QString PlantillaCartaRTF347(int diseno);

// "31 de Enero de 2016" from yyyymmdd.
QString FechaDiaCarta347(int fecha);

// One party's letter data.
struct TDatosCartaContabilidad347 {
    int Ejercicio = 0;
    QString NombreCliPro, NIFCliPro, MailCliPro;
    double ImporteCliPro = 0;
    double ImporteT[4] = {0, 0, 0, 0};
    QString Subcuenta, Direccion, PoblacionCli, ProvinciaCli;
    QString FechaDia;
};

// The party's account and address: the host's supplier ("2") for a line of
// key "A", else its customer ("1"), by NIF; the address from that record
// when it has one, else from the NIF directory when the installation has
// it; the town with the five-digit postal code in front when there is one.
void DatosTerceroCarta347(TDatosCartaContabilidad347& d, const QString& clave, bool hayComun,
                          const TFicherosCartasContabilidad347& f);

// The text of an RTF merge field ("NOM347", "IMP347_1T", "EMPRESA", ...);
// empty for a field the letter does not know.
QString CampoCartaRTF347(const QString& campo, const TDatosCartaContabilidad347& d, const TEmpresaActual& e);
// The RTF text with every MERGEFIELD field group replaced by its value,
// written as RTF text (braces and backslashes escaped, characters beyond
// ASCII as \u escapes, line breaks as paragraphs). Other fields stay.
QString CombinarCartaRTF347(const QString& rtf, const std::function<QString(const QString&)>& campo);

struct TPeticionCartasContabilidad347 {
    int Ejercicio = 0, Tipo = 1, Empresa = 0;
    int Fecha = 0;    // the declaration's FECEMI, the letters' date
    bool ERP = false; // the lines carry the company; the tables of the block 8000
    int Linea = 0;    // one line, or 0 for the selected ones or all
    QList<int> Seleccion;
    int Funcion = 21; // 21 screen, 22 printer, 23 PDF, 24 e-mail
    int ModoEnvio = 1;     // 1 through the mail prompt, 2 each party at its address
    int EnvioConjunto = 1; // mode 1: 1 one joined document, 2 every letter a file
    bool HayQBXComun = false;
    TFicherosCartasContabilidad347 Ficheros;
    std::function<bool(const QString& nombre)> Progreso;
    std::function<bool(QString& direccion, QString& asunto, QString& mensaje)> PreguntaCorreo;
};

// The letters of the request from the stored lines. A design without a
// template (or a template that is not there) makes no letter. Engine
// errors reach the caller.
TResultadoCartas347 GenerarCartasContabilidad(const TPeticionCartasContabilidad347& p);
