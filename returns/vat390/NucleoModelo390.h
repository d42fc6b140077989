#pragma once
// The core of the window of return 390 from 2014 (TFModelo390): its tables
// (master 80, box rows 82), its pages and boxes, the totals recomputed as
// boxes are left, the checks before the file, the output record filled from
// the company and the boxes, the file's name and the draft's record. Plain
// Qt Core: the window shows and forwards.

#include "returns/vat390/Casillas390.h"

#include "output/Borrador390.h"
#include "output/Modelo390.h"

#include <QList>

#include <initializer_list>

struct TEmpresaActual;

inline constexpr int kNumeroModelo390 = 390;
inline constexpr int kFicheroModelo390 = 80;
inline constexpr int kFicheroCasillas390 = 82;
inline constexpr int kPrimerAnoModelo390 = 2014;
inline constexpr int kSustitutiva390 = 2;

// One page of the form: its panel, the page of the layout it is drawn
// from, and its boxes.
struct TCasilla390 {
    TTipoCasilla390 Tipo;
    int Numero;
};
struct TPagina390 {
    QString Panel;   // "TableroPagina1" .. "TableroPagina8"
    QString Maqueta; // page of the layout ("Pagina1" .. "Pagina10")
    QString Foco;    // the box focused when the page is turned to
    QList<TCasilla390> Casillas;
};
// A run of boxes of one kind, numbers `Desde` to `Hasta`, and the boxes of
// runs in their order.
struct TTramo390 {
    TTipoCasilla390 Tipo;
    int Desde, Hasta;
};
QList<TCasilla390> CasillasDeTramos390(std::initializer_list<TTramo390> tramos);
// The boxes of `c` that the pages of a design have: the rows of boxes the
// design lacks (left by an earlier release or an import) are dropped.
TCasillas390 CasillasDelDiseno390(const TCasillas390& c, const QList<TPagina390>& paginas);
// The nine pages in their order (1, 2, 3, 4, 5A, 5B, 6, 7, 8).
const QList<TPagina390>& PaginasModelo390();
// Every box of the window: 403 amounts, 72 texts, 51 numbers, 3 dates.
QList<TCasilla390> CasillasModelo390();
// The computed amounts, shown and never typed.
bool CasillaCalculada390(int importe);
// The text boxes that are tick boxes.
bool CasillaMarca390(int texto);
// The amounts shown only from 2015 on (658, 705, 858, 859), and the texts
// shown only up to 2014 (35).
bool CasillaDesde2015_390(int importe);

// --- Totals --------------------------------------------------------------------

// The whole pass over the return, in its fixed order; each result rounded
// once to cents.
void CalcularTotales390(TCasillas390& c);
// One activity of the simplified regime: the sum of its seven module
// boxes from `primera`, the result (S - D, times the factor F when F is not
// 0), the minimum quota (S x P / 100, times F when not 0, plus the addend A)
// and the activity's quota, the result when it exceeds the minimum by more
// than a rounded 0, else the minimum; each rounded to cents. F and P are
// number boxes.
void ActividadSimplificada390(TCasillas390& c, int primera, int suma, int deduccion, int factor, int resultado,
                              int porcentaje, int sumando, int minimo, int cuota);
// Box 108 (the volume of operations).
void CalculosPagina6_390(TCasillas390& c);
// Box 653 or 654 left: the other takes its value, then box 108.
void Calculo653_390(TCasillas390& c, int dejada);

// --- Checks and output -----------------------------------------------------------

struct TErrorModelo390 {
    int LIN = 0;
    int PAG = 0;
    QString TEX;
    bool operator==(const TErrorModelo390&) const = default;
};
// The checks of the record before its file, in their order.
QList<TErrorModelo390> ValidarModelo390(const ModelosPDF_XML::RegistroModelo390& r);
// The presentation file's name: "<company>_390_2014.XML" for 2014, then
// "<company>_390_<year>.390" or, substitutive, "<company>_S390_<year>.390".
QString NombreFicheroModelo390(int empresa, int ejercicio, int tipoDeclaracion);
// The record of the file: the company's identity and every box of the
// window (empty or not) by its number.
ModelosPDF_XML::RegistroModelo390 RegistroModelo390Ventana(const TEmpresaActual& e, int ejercicio, int tipoDeclaracion,
                                                          const QString& anterior, int emision,
                                                          const QString& carpeta, const TCasillas390& c);
// Writes the file of the year (XML for 2014, the presentation file later).
void GenerarModelo390Ventana(ModelosPDF_XML::RegistroModelo390& r);

// The draft's record: the company, the declarant block, the stored boxes
// (integers do not reach it).
RegistroBorrador390 RegistroBorradorModelo390(const TEmpresaActual& e, int ejercicio, int tipoDeclaracion,
                                              const QString& anterior, int emision, const TCasillas390& c);
// The stored boxes into the draft's arrays by their number (integers do
// not reach it; a number outside an array has no item to go to).
void CopiarCasillasBorrador390(RegistroBorrador390& r, const TCasillas390& c);
// The subject of the draft's mail: "Modelo 390. Ejercicio 2015" (and
// " (Sustitutiva)").
QString AsuntoBorradorModelo390(int ejercicio, int tipoDeclaracion);

// The calculation of a new return: its notice (the return not calculated,
// or the company exempt by its regime or activity).
QString MensajeCalculo390(const TEmpresaActual& e, int ejercicio);
// The page-1 marks and the main activity of the company.
void CargarActividad390(TCasillas390& c, const TEmpresaActual& e, int ejercicio);
