#pragma once
// The core of the window of return 390 of the design years up to 2003
// (TF04): its tables (master 25, box rows 26), its six pages and their
// boxes, which boxes recompute what when they are left, the totals, the
// company's identification as the window and the imports read it, and the
// return-file record filled from the company, the parameters and every box.
// Plain Qt Core: the window shows and forwards.

#include "returns/vat390/NucleoModelo390.h"

#include "output/Modelo390_2001.h"

// The last exercise of the design this window serves.
inline constexpr int kUltimoAno390_2003 = 2003;
inline constexpr int kFicheroModelo390_2003 = 25;
inline constexpr int kFicheroCasillas390_2003 = 26;
inline constexpr int kFicheroParametros390_2003 = 10;

// One page of the form: its panel, the layout page it is drawn from, the
// box focused when it is turned to, and its boxes.
struct TPagina390_2003 {
    QString Panel;   // "TableroPagina1" .. "TableroPagina6"
    QString Maqueta; // "Pagina1" .. "Pagina6"
    QString Foco;
    QList<TCasilla390> Casillas;
};
const QList<TPagina390_2003>& PaginasModelo390_2003();
// Every box of the window, page after page.
QList<TCasilla390> CasillasModelo390_2003();
// The text boxes that are tick boxes ("*" when ticked).
bool CasillaMarca390_2003(int texto);

// What leaving a box recomputes: nothing; the whole return when its value
// changed, or on every exit, changed or not; or one of the three partial
// recomputations of page 5.
enum class TCalculo390_2003 { Ninguno, TotalesSiCambia, TotalesSiempre, Parte7, Parte8, Parte10 };
TCalculo390_2003 CalculoCasilla390_2003(TTipoCasilla390 tipo, int numero);

// --- Totals --------------------------------------------------------------------

// The whole pass over the return, in its fixed order; each result rounded
// once to the application's currency.
void CalcularTotales390_2003(TCasillas390& c);
// Box 86.
void ModificacionParte7_390_2003(TCasillas390& c);
// Boxes 247, 92 and 94.
void ModificacionParte8_390_2003(TCasillas390& c);
// Box 108.
void ModificacionParte10_390_2003(TCasillas390& c);

// --- The company and the record ------------------------------------------------

// The company's record of table 1 as the window, its record and the import
// of the stored returns read it (texts trimmed).
struct TEmpresa390_2003 {
    bool Existe = false;
    QString NIF, Nombre, NombreCompleto, NombrePila;
    int Administracion = 0;
    QString TipoVia, Direccion, Numero, Escalera, Piso, Puerta;
    QString Poblacion, Provincia, Telefono;
    QString CodigoPostal; // as stored, in text
    QString BaseContable; // the company's database set in the accounting product
};
// Engine errors reach the caller; a company without record gives Existe false.
TEmpresa390_2003 LeerEmpresa390_2003(int empresa);

// The parameters the record takes: the output folder as stored and the
// additional sheet.
struct TParametros390_2003 {
    QString RutaInternet;
    bool HojaAdicional = false;
};
TParametros390_2003 LeerParametros390_2003();

// The return-file record: the company, the parameters and every box of the
// window by its number, empty and zero ones included.
// The file of a company's exercise: "390_12_2002.TXT".
QString NombreFicheroModelo390_2003(int empresa, int ejercicio);
RegistroModelo390_2001 RegistroModelo390_2003(const TEmpresa390_2003& e, const TParametros390_2003& p,
                                              int ejercicio, bool listado, const TCasillas390& c);
