#pragma once
// What every window of return 390 shares: its boxes as the values of a
// return (by kind and number, the number of the control "Importe95" being
// 95), the names of the box controls, the box store (one row per box that
// is not empty, under the return's key, in the window's box table) and the
// year routing between the windows of the design years.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

// The kinds of box, as the box rows store them (TIP).
enum class TTipoCasilla390 { Texto = 1, Importe = 2, Fecha = 3, Entero = 4, Numero = 5 };

// The prefix of the controls of a kind ("Texto", "Importe", "Fecha",
// "Entero", "Numero"), and the control's name of a box.
QString PrefijoCasilla390(TTipoCasilla390 tipo);
QString NombreCasilla390(TTipoCasilla390 tipo, int numero);
// The kind and number of a control's name; false for a name that is not a
// box's (the number is 0 when the rest of the name is not a number).
bool LeerNombreCasilla390(const QString& nombre, TTipoCasilla390& tipo, int& numero);

// The boxes of a return. An empty text and a 0 are the same as absent.
struct TCasillas390 {
    QHash<int, QString> Textos;
    QHash<int, double> Importes;
    QHash<int, int> Fechas;
    QHash<int, int> Enteros;
    QHash<int, double> Numeros;

    QString T(int n) const { return Textos.value(n); }
    double I(int n) const { return Importes.value(n); }
    double N(int n) const { return Numeros.value(n); }
    int F(int n) const { return Fechas.value(n); }
    bool Marca(int n) const { return T(n) == QLatin1String("*"); }
    void PonerI(int n, double v) { Importes[n] = v; }
    // The value of a box as a variant (text, real or integer).
    QVariant Valor(TTipoCasilla390 tipo, int n) const;
    void PonerValor(TTipoCasilla390 tipo, int n, const QVariant& v);
    // The boxes that hold something (a text, a value other than 0).
    int NoVacias() const;
    bool operator==(const TCasillas390& o) const;
};

// The key of a return in its box table: the key fields before TIP and NUM
// and their values, in the table's key order ({"ANO", "TIPDEC", "EMP"} for
// the window from 2014, {"EJE", "EMP"} for 2004 to 2013).
struct TClaveCasillas390 {
    QStringList Campos;
    QVariantList Valores;
};

// Replaces the rows of the key by one row per box that is not empty (a
// negative amount is stored; an unticked tick box, empty, is not), in one
// transaction (the caller's when one is open). Engine errors reach the
// caller and leave the old rows.
void GrabarCasillas390(int fichero, const TClaveCasillas390& clave, const TCasillas390& casillas);
// The rows of the key, read with one query; rows of an unknown kind are
// skipped. Engine errors reach the caller.
TCasillas390 LeerCasillas390(int fichero, const TClaveCasillas390& clave);
// Removes the rows of the key. Engine errors reach the caller.
void BorrarCasillas390(int fichero, const TClaveCasillas390& clave);

// --- Year routing ----------------------------------------------------------------

// The options of the windows of return 390: up to 2003 (reached from the
// menu only), 2004 to 2008, 2009, 2010 and 2011, 2012 and 2013, from 2014.
inline constexpr int kOpcion390_2003 = 4;
inline constexpr int kOpcion390_2004 = 134;
inline constexpr int kOpcion390_2009 = 135;
inline constexpr int kOpcion390_2010 = 136;
inline constexpr int kOpcion390_2012 = 138;
inline constexpr int kOpcion390 = 139;
// The window that serves a year among the routed ones: up to 2008 (0
// included) 134, 2009 135, 2010 and 2011 136, 2012 and 2013 138, later 139.
int OpcionEjercicio390(int ejercicio);
// The window the year typed into window `opcion` is handed to; 0 when that
// window keeps it. The window up to 2003 takes part in no routing.
int OpcionRuta390(int opcion, int ejercicio);
