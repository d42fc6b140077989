/*
 * Computes the return's totals from its boxes and fills the return-file record from the company,
 * the parameters and those boxes. The page table is the one list of boxes: CasillasModelo390_2003
 * flattens it and RegistroModelo390_2003 walks the result. CalculoCasilla390_2003 tells the caller
 * how much to recompute when a box is left, from one partial step up to CalcularTotales390_2003.
 * That full pass ends by running the same partial steps, so both routes give the same figures.
 * Results go back into TCasillas390, and later sums read them from there, which makes the order of
 * the statements part of the calculation.
 */
#include "returns/vat390/NucleoModelo390_2003.h"

#include "data/Acceso.h"
#include "data/Moneda.h"
#include "returns/comun/NucleoModelo.h"

#include <initializer_list>

namespace {

using T = TTipoCasilla390;

// Both ends are included: En(14, 1, 14) is true.
bool En(int n, int desde, int hasta) { return n >= desde && n <= hasta; }

double R(double x) { return RedondearMoneda(x); }

// The sum of the amount boxes listed.
double Suma(const TCasillas390& c, std::initializer_list<int> casillas) {
    double s = 0;
    for (int n : casillas)
        s += c.I(n);
    return s;
}

// One activity block of pages 3 and 4: seven quotas, their sum, a
// deduction, a coefficient, a percentage, a second deduction, the two
// partial results and the block's result.
struct TBloque {
    // The seven quotas must be numbered consecutively, since CalcularBloque reaches them as
    // Primera + 0 to Primera + 6: 268 to 274 in the first row.
    int Primera; // q1; q2 .. q7 follow
    int S, D;
    TTipoCasilla390 TipoC;
    int C;
    int P; // Entero<P>
    int M, A, B, Resultado;
};
// Rows follow the field order, not the box numbers: M comes before A, so 278 stands ahead of 277.
// A box renumbered here must also be changed in CalculoCasilla390_2003 and in the sum of box 74.
constexpr TBloque kBloques[] = {
    {268, 275, 276, T::Numero, 41, 24, 278, 277, 279, 280},
    {281, 288, 289, T::Numero, 42, 25, 291, 290, 292, 293},
    {201, 208, 209, T::Numero, 15, 2, 211, 210, 212, 213},
    {214, 221, 222, T::Numero, 16, 3, 224, 223, 225, 226},
};

// The result is the greater of A, the quotas less D, and B, a percentage of the quotas less M.
// With quotas of 1000, D 200, C 0.5, P 10 and M 0, A is 800 * 0.5 = 400, B is 100 * 0.5 = 50, and
// the result is 400.
void CalcularBloque(TCasillas390& c, const TBloque& b) {
    double s = 0;
    for (int k = 0; k < 7; ++k)
        s += c.I(b.Primera + k);
    c.PonerI(b.S, R(s));
    // S is read back after being stored, so A and B start from the rounded sum, the same figure
    // the box shows.
    const double S = c.I(b.S), D = c.I(b.D), M = c.I(b.M);
    const double C = c.N(b.C);
    const double P = c.Enteros.value(b.P);
    // A coefficient of zero counts as not given and the factor is left out. Multiplying by it
    // would turn A into 0 and B into -M.
    c.PonerI(b.A, C == 0 ? R(S - D) : R((S - D) * C));
    c.PonerI(b.B, C == 0 ? R(S * P / 100 - M) : R(S * P / 100 * C - M));
    const double A = c.I(b.A), B = c.I(b.B);
    // The difference is rounded before the test, so a gap below the rounding unit counts as a tie
    // and B is taken.
    c.PonerI(b.Resultado, R(A - B) > 0 ? A : B);
}

QString Texto(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

const QList<TPagina390_2003>& PaginasModelo390_2003() {
    struct TRango {
        TTipoCasilla390 Tipo;
        int Desde, Hasta;
    };
    struct TDefinicion {
        const char* Foco;
        QList<TRango> Rangos;
    };
    // The position in this table gives the page number, so rows can't be reordered freely. Ranges
    // include both ends. Numbers in the gaps, such as amounts 15 to 20, belong to no page and so
    // never reach the record.
    static const TDefinicion kPaginas[] = {
        {"Texto4",
         {{T::Texto, 1, 9}, {T::Texto, 16, 43}, {T::Texto, 73, 77}, {T::Entero, 1, 1}, {T::Entero, 18, 23},
          {T::Fecha, 1, 5}}},
        {"Importe1", {{T::Importe, 1, 14}, {T::Importe, 21, 65}}},
        {"Texto78", {{T::Texto, 78, 79}, {T::Importe, 268, 293}, {T::Numero, 27, 42}, {T::Entero, 24, 25}}},
        {"Texto44",
         {{T::Texto, 44, 45}, {T::Importe, 74, 83}, {T::Importe, 201, 246}, {T::Numero, 1, 21}, {T::Entero, 2, 8}}},
        {"Importe85", {{T::Importe, 84, 86}, {T::Importe, 92, 113}, {T::Importe, 247, 247}, {T::Numero, 22, 26}}},
        {"Texto46", {{T::Texto, 46, 72}, {T::Importe, 248, 264}, {T::Importe, 267, 267}, {T::Entero, 9, 17}}},
    };
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const QList<TPagina390_2003> paginas = [] {
        QList<TPagina390_2003> p;
        for (const TDefinicion& d : kPaginas) {
            TPagina390_2003 pagina;
            // Taken before the page is appended, so numbering starts at 1.
            const qsizetype n = p.size() + 1;
            pagina.Panel = QStringLiteral("TableroPagina%1").arg(n);
            pagina.Maqueta = QStringLiteral("Pagina%1").arg(n);
            pagina.Foco = QLatin1String(d.Foco);
            for (const TRango& r : d.Rangos)
                for (int k = r.Desde; k <= r.Hasta; ++k)
                    pagina.Casillas << TCasilla390{r.Tipo, k};
            p << pagina;
        }
        return p;
    }();
    return paginas;
}

QList<TCasilla390> CasillasModelo390_2003() {
    QList<TCasilla390> l;
    for (const TPagina390_2003& p : PaginasModelo390_2003())
        l << p.Casillas;
    return l;
}

bool CasillaMarca390_2003(int texto) { return texto == 1 || texto == 22; }

// The ranges mirror what the totals read. Integers 2, 3, 24 and 25 and numbers 15, 16, 41 and 42
// are the percentages and coefficients of kBloques. A box that becomes an input of a total needs a
// case here, or leaving it would keep the old total.
TCalculo390_2003 CalculoCasilla390_2003(TTipoCasilla390 tipo, int n) {
    using C = TCalculo390_2003;
    switch (tipo) {
    case T::Importe:
        if (En(n, 1, 14) || En(n, 21, 65))
            return C::TotalesSiCambia;
        // Box 84 falls in this range and so gets the full pass, which works it out again from 65
        // and 83.
        if (En(n, 74, 84) || n == 108 || En(n, 201, 226) || En(n, 242, 246) || En(n, 268, 293))
            return C::TotalesSiempre;
        if (n == 85)
            return C::Parte7;
        if (En(n, 92, 94) || n == 247)
            return C::Parte8;
        if (En(n, 99, 107))
            return C::Parte10;
        return C::Ninguno;
    case T::Entero:
        return n == 2 || n == 3 || n == 24 || n == 25 ? C::TotalesSiempre : C::Ninguno;
    case T::Numero:
        if (n == 15 || n == 16 || n == 41 || n == 42)
            return C::TotalesSiempre;
        return En(n, 22, 26) ? C::Parte8 : C::Ninguno;
    case T::Texto:
    case T::Fecha:
        break;
    }
    return C::Ninguno;
}

// Each line may use only boxes already set above it: 34 feeds 47, 47 and 64 feed 65, and the
// blocks feed 74, which goes through 79 and 83 into 84.
void CalcularTotales390_2003(TCasillas390& c) {
    c.PonerI(33, R(Suma(c, {1, 3, 5, 7, 9, 11, 13, 21, 23, 25, 27, 29, 31})));
    c.PonerI(34, R(Suma(c, {2, 4, 6, 8, 10, 12, 14, 22, 24, 26, 28, 30, 32})));
    c.PonerI(47, R(Suma(c, {34, 36, 38, 40, 42, 44, 46})));
    c.PonerI(64, R(Suma(c, {49, 51, 53, 55, 57, 59, 61, 62, 63})));
    c.PonerI(65, R(c.I(47) - c.I(64)));
    for (const TBloque& b : kBloques)
        CalcularBloque(c, b);
    c.PonerI(74, R(Suma(c, {280, 293, 213, 226})));
    c.PonerI(75, R(Suma(c, {242, 243, 244, 245, 246})));
    c.PonerI(79, R(Suma(c, {74, 75, 76, 77, 78})));
    c.PonerI(82, R(c.I(80) + c.I(81)));
    c.PonerI(83, R(c.I(79) - c.I(82)));
    c.PonerI(84, R(c.I(65) + c.I(83)));
    // Parts 7 and 8 read box 84, so they have to follow it.
    ModificacionParte7_390_2003(c);
    ModificacionParte8_390_2003(c);
    // The full pass sets 99 again from 1, 3 and 5, while leaving 99 runs part 10 alone and keeps
    // the value typed. Part 10 adds 99 into 108 and therefore comes last.
    c.PonerI(99, R(Suma(c, {1, 3, 5})));
    ModificacionParte10_390_2003(c);
}

void ModificacionParte7_390_2003(TCasillas390& c) { c.PonerI(86, R(c.I(84) - c.I(85))); }

// Number 22 is a percentage applied to box 84. With 84 at 2000, number 22 at 50 and 93 at 300, box
// 92 is 1000 and box 94 is 700. At zero, 247 and 92 are both 0 and 94 is minus box 93.
void ModificacionParte8_390_2003(TCasillas390& c) {
    c.PonerI(247, c.N(22) != 0 ? R(c.I(65) + c.I(83)) : 0.0);
    c.PonerI(92, R(c.I(84) * c.N(22) / 100));
    c.PonerI(94, R(c.I(92) - c.I(93)));
}

void ModificacionParte10_390_2003(TCasillas390& c) {
    c.PonerI(108, R(Suma(c, {99, 100, 101, 102, 103, 104, 105}) - c.I(106) - c.I(107)));
}

TEmpresa390_2003 LeerEmpresa390_2003(int empresa) {
    TEmpresa390_2003 e;
    // The search selects the record that the LeerCampo calls below read from, so it has to come
    // first. Code 0 is refused without searching, and Existe stays false.
    if (empresa == 0 || !BuscarClave1(kFicheroEmpresas, empresa))
        return e;
    auto t = [](const char* campo) { return Texto(LeerCampo(kFicheroEmpresas, QString::fromLatin1(campo))); };
    e.Existe = true;
    e.NIF = t("NIF");
    e.Nombre = t("NOM");
    e.NombreCompleto = t("COMPLE");
    e.NombrePila = t("PERFIS");
    e.Administracion = LeerCampo(kFicheroEmpresas, QStringLiteral("CODADM")).toInt();
    e.TipoVia = t("VIA");
    e.Direccion = t("DIR");
    e.Numero = t("NUM");
    e.Escalera = t("ESC");
    e.Piso = t("PIS");
    e.Puerta = t("PUE");
    e.Poblacion = t("POB");
    e.Provincia = t("PRO");
    e.Telefono = t("TEL");
    e.CodigoPostal = t("POS");
    e.BaseContable = t("QBXCON");
    return e;
}

TParametros390_2003 LeerParametros390_2003() {
    TParametros390_2003 p;
    if (!BuscarClave1(kFicheroParametros390_2003, 1))
        return p;
    // The folder as stored: the writer joins the file name to it.
    p.RutaInternet = LeerCampo(kFicheroParametros390_2003, QStringLiteral("RUTINT")).toString();
    p.HojaAdicional = Texto(LeerCampo(kFicheroParametros390_2003, QStringLiteral("HOJADI"))) == QLatin1String("*");
    return p;
}

QString NombreFicheroModelo390_2003(int empresa, int ejercicio) {
    return QStringLiteral("390_%1_%2.TXT").arg(empresa).arg(ejercicio);
}

RegistroModelo390_2001 RegistroModelo390_2003(const TEmpresa390_2003& e, const TParametros390_2003& p,
                                              int ejercicio, bool listado, const TCasillas390& c) {
    RegistroModelo390_2001 r;
    // Has to run before the fields are filled, as it sets the whole record to its starting state.
    InicializarRegistroModelo390_2001(r);
    r.TipodeProceso = listado ? tpListado : tpInternet;
    r.RutaInternet = p.RutaInternet;
    r.Ejercicio = ejercicio;
    r.NIF = e.NIF;
    r.RazonSocial = e.Nombre;
    r.Nombre = e.NombrePila;
    r.Administracion = e.Administracion;
    r.TipoVia = e.TipoVia;
    r.Direccion = e.Direccion;
    r.Numero = e.Numero;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    // The code loses its leading zeros as a number: "08001" becomes 8001. Text that isn't a number
    // gives 0.
    r.CodigoPostal = e.CodigoPostal.toInt();
    r.Telefono.clear();
    if (p.HojaAdicional)
        r.HojaAdicional = true;
    // Each box goes to the slot with its own number, with no shift. A number beyond the end of the
    // record's array is passed over, so a new box may also need a larger array there.
    for (const TCasilla390& k : CasillasModelo390_2003()) {
        const int n = k.Numero;
        switch (k.Tipo) {
        case T::Texto:
            if (n < int(r.Textos.size()))
                r.Textos[n] = c.T(n);
            break;
        case T::Importe:
            if (n < int(r.Importes.size()))
                r.Importes[n] = c.I(n);
            break;
        case T::Fecha:
            if (n < int(r.Fechas.size()))
                r.Fechas[n] = c.F(n);
            break;
        case T::Entero:
            if (n < int(r.Enteros.size()))
                r.Enteros[n] = c.Enteros.value(n);
            break;
        case T::Numero:
            if (n < int(r.Numeros.size()))
                r.Numeros[n] = c.N(n);
            break;
        }
    }
    return r;
}
