#pragma once
// Carry-over: the boxes of a new return that come from returns already
// stored. A complementary withholding or 309 return deducts what the
// ordinary return of the same period declared; a VAT return from 2014
// carries the amount to compensate from the period before.
//
// The calculators read the stored returns through the data access layer
// (find by key, read a field of the found row). A stored return that is not
// there contributes 0; an engine error reaches the caller as TErrorDatos.
// Every box array is indexed by box number (element 0 unused).

#include <QString>

#include <array>

// Tables of the stored returns in this product.
inline constexpr int kFicheroModelo115 = 47;
inline constexpr int kFicheroModelo123 = 59;
inline constexpr int kFicheroModelo216 = 201;
inline constexpr int kFicheroModelo309 = 87;
inline constexpr int kFicheroModelo303_14 = 412;
inline constexpr int kFicheroModelo303 = 409; // before 2014: keys exercise, period, company
// Return 303 from 2014: a period keeps its ordinary return and its last
// complementary one in 412; each complementary a later one replaced is kept
// in 420 (keys exercise, company, period, its number in the period: 1 the
// first) with its activity lines in 421 (exercise, period, number, company,
// activity).
inline constexpr int kFicheroComplementarias303 = 420;
inline constexpr int kFicheroActividadesComplementarias303 = 421;

struct Resultado_Modelo115 {
    std::array<double, 6> Casilla{}; // boxes 1 to 5
    double CIngreso = 0;
};

struct Resultado_Modelo123 {
    std::array<double, 9> Casilla{}; // boxes 1 to 8
    int FormaPago = 0;
    double CIngreso = 0;
};

struct Resultado_Modelo216 {
    std::array<double, 8> Casilla{}; // boxes 1 to 7
    int FormaPago = 0;
    double CIngreso = 0;
};

struct Resultado_Modelo309 {
    std::array<double, 25> Casilla{}; // boxes 1 to 24
    double CIngreso = 0;
};

struct Resultado_Modelo202 {
    double Casilla1 = 0;
};

struct Resultado_Modelo303_14 {
    std::array<bool, 17> Marcas{};    // 1 to 16
    std::array<double, 89> Casilla{}; // boxes 1 to 88
    std::array<int, 11> AgriCodigo{};
    std::array<std::array<double, 8>, 11> AgriCasilla{};
    std::array<QString, 11> ModEpigrafe;
    std::array<std::array<double, 27>, 11> ModCasilla{};
    std::array<QString, 7> NomActividad, TipActividad, EpiActividad;
    bool HayPagosCaja = false;
    bool HayError = false;
    bool HayProrrata = false;
};

// Withholding and 309 returns: with declaration type 2 the deduction box takes
// the stored result of the ordinary return (type 1) of the same exercise,
// company and period; the result box is box B minus the deduction, rounded to
// the currency and never below 0; CIngreso is the result box. `mensual` and
// the further arguments of the callers play no part.
Resultado_Modelo115 CargarResultadoModelo115(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool mensual = false);
Resultado_Modelo123 CargarResultadoModelo123(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool mensual = false);
Resultado_Modelo216 CargarResultadoModelo216(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool mensual = false);
Resultado_Modelo309 CargarResultadoModelo309(int empresa, int ejercicio, int periodo,
                                             int tipoDeclaracion, bool mensual = false);

// What the VAT calculator needs of the company (the window fills it from the
// current company).
struct TEmpresaAcarreo303 {
    bool DeclaracionMensual = false;
    bool DevolucionMensual = false;
    int TipoRegimen = 0;
    bool CriterioCaja = false;
    QString EpigrafeActividad;
    QString NombreActividad;
    int TipoActividad = 0;

    bool Mensual() const { return DeclaracionMensual || DevolucionMensual; }
};

// Return 303 from 2014: what the declarations of a period have declared, the
// deduction of a new complementary return (box 70): the sum of box 71 of its
// ordinary return, of its stored complementary one and of every earlier
// complementary kept, rounded to the currency. A result carried forward
// (IMPCOM) was not paid and counts 0; a refund asked for counts negative.
double ResultadoDeclarado303(int empresa, int ejercicio, int periodo);

// Return 303 from 2014: the marks of the company, box 70 (complementary: what
// the period's declarations declared, ResultadoDeclarado303), box 67 (the amount to compensate
// carried from the period before: its last declaration, the complementary return when stored, else
// its ordinary one; in the first period, January for a monthly filer, that of the last period of
// the exercise before, read from the older table, which holds one declaration, for 2013 and before)
// and, in the last period, the activity line of page 03.
Resultado_Modelo303_14 CargarResultadoModelo303_14(int empresa, int ejercicio, int periodo,
                                                   bool complementaria,
                                                   const TEmpresaAcarreo303& datos);

// Return 202: nothing is carried in this product.
Resultado_Modelo202 CrearResultadoModelo202(const QString& = {});
