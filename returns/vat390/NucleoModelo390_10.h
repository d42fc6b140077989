#pragma once
// The cores of the windows of return 390 for the designs of 2010 and 2011
// (TF136, option 136) and of 2012 and 2013 (TF138, option 138): their pages
// and boxes, the totals recomputed as boxes are left, the identification
// written on the pages, the activity of a new return, the record of the
// agency document filled from the company and every box, the checks of
// 2012 and 2013 before the file, and the draft's record from the stored
// boxes. Plain Qt Core: the windows show and forward.

#include "returns/vat390/Casillas390.h"
#include "returns/vat390/NucleoModelo390.h"

#include "output/Borrador390.h"
#include "output/Modelo390.h"

#include <QHash>
#include <QList>

// The two designs, by the first year each serves.
enum class TDiseno390_10 { D2010 = 2010, D2012 = 2012 };
// The design of a year from 2010 to 2013 (2012 for 2012 and later).
TDiseno390_10 Diseno390_10(int ejercicio);

// The nine pages in their order (1, 2, 3, 4, 5A, 5B, 6, 7, 8): panel, the
// page of the layout, the box focused when the page is turned to, boxes.
const QList<TPagina390>& PaginasModelo390_10(TDiseno390_10 d);
QList<TCasilla390> CasillasModelo390_10(TDiseno390_10 d);
// The boxes whose exit after a change recomputes the totals.
bool CasillaRecalcula390_10(TDiseno390_10 d, TTipoCasilla390 tipo, int numero);
// The computed boxes, read-only on the form.
bool CasillaCalculada390_10(TDiseno390_10 d, int importe);
// The text boxes that are tick boxes.
bool CasillaMarca390_10(TDiseno390_10 d, int texto);

// The whole pass over the return in its fixed order; each result rounded
// once to cents.
void CalcularTotales390_10(TCasillas390& c, TDiseno390_10 d);

// --- The company -------------------------------------------------------------------

// The fields of the company (table 1) these windows read.
struct TEmpresa390_10 {
    int COD = 0;
    QString NOM, PERFIS, COMPLE, NIF, NIFREP, NOMREP;
    QString VIA, DIR, NUM, ESC, PIS, PUE, TEL, POB, PRO, EMAIL;
    QString ACT, EPI;
    int TIPEMP = 0, CODADM = 0, POS = 0, TIPACT = 0;
    bool MODMEN = false, DEVMEN = false;
};
// The company of that code; false when it is not stored. Engine errors
// reach the caller.
bool LeerEmpresa390_10(int codigo, TEmpresa390_10& e);

// What the pages show of the company: the caption of every identification
// label (the labels not named are empty), the long date of the return
// ("FechaLarga" in 2010, "FechaJuridicas" or "FechaFisicas" in 2012) and
// whether the legal representatives' boxes at the foot of page 1
// (Texto25 .. Texto33, Fecha1 .. Fecha3) are shown.
struct TIdentificacion390_10 {
    QHash<QString, QString> Etiquetas;
    bool Representantes = false;
};
TIdentificacion390_10 Identificacion390_10(const TEmpresa390_10& e, int fecha390, TDiseno390_10 d);
// "5 de marzo de 2012" (2012) or "5 de Marzo de 2010" (2010); empty for 0.
QString FechaLarga390_10(int fecha, TDiseno390_10 d);

// The activity boxes of a new return (Texto1, Texto4, Texto10, Texto16).
void CargarActividad390_10(TCasillas390& c, const TEmpresa390_10& e, TDiseno390_10 d);

// --- The agency document --------------------------------------------------------------

// What the parameters (table 10, record 1) give the document.
struct TParametros390_10 {
    QString Carpeta;            // RUTINT
    int Espera = 0;             // TIEESP
    bool HojaAdicional = false; // HOJADI "*"
};
// "390_<company>_<year>", with ".XML" in 2012 and 2013 (in 2010 and 2011
// the generator adds it).
QString NombreFicheroModelo390_10(int empresa, int ejercicio);
// The record of the document: the company's identity and every box of the
// window (empty ones included) by its number. `internet` asks for the
// presentation file (2010 and 2011: tpInternet), otherwise the print.
ModelosPDF_XML::RegistroModelo390 RegistroModelo390_10(const TEmpresa390_10& e, int ejercicio,
                                                       int fecha390, const TParametros390_10& p,
                                                       bool internet, const TCasillas390& c);
// The checks of 2012 and 2013 before the file, in their order.
QList<TErrorModelo390> ValidarModelo390_12(const ModelosPDF_XML::RegistroModelo390& r);

// The draft's record from the stored boxes (integers do not reach it) and
// the output chosen (1 screen, 2 printer, 3 PDF, 4 mail, any other the
// screen).
RegistroBorrador390 RegistroBorradorModelo390_10(const TEmpresa390_10& e, int ejercicio,
                                                 int fecha390, const TCasillas390& c,
                                                 TDiseno390_10 d);
void SalidaBorrador390_10(RegistroBorrador390& r, int formato, const QString& mail,
                          const QString& asunto, const QString& mensaje);
