#include "returns/vat390/Importacion390_2003.h"

#include "app/Aplicacion.h"
#include "common/Numeros.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "data/TablaFicheros.h"
#include "opening/Productos.h"
#include "returns/vat390/NucleoModelo390_2003.h"

#include <QHash>
#include <QSqlQuery>

namespace {

// The running sums of an import by box; every addition rounded at once.
class TSumas {
public:
    void Sumar(int casilla, double v) { s_[casilla] = RedondearMoneda(s_.value(casilla) + v); }
    void Tomar(int casilla, double v) { s_[casilla] = v; }
    // The list of boxes, every one of them, 0 where nothing was added.
    void Escribir(TCasillas390& c, const QList<int>& casillas) const {
        for (int n : casillas)
            c.PonerI(n, s_.value(n));
    }

private:
    QHash<int, double> s_;
};

// A rate and the pair of boxes (base, quota) it feeds.
struct TTipo {
    double Tipo;
    int Base, Cuota;
};
using TTipos = TTipo[3];
const TTipo* BuscarTipo(double tipo, const TTipos& tipos) {
    for (const TTipo& t : tipos)
        if (tipo == t.Tipo)
            return &t;
    return nullptr;
}

// The rates of the design years up to 2003 (exact equality decides): VAT,
// equivalence surcharge, and VAT of the imports among the received invoices.
constexpr TTipos kTiposIVA = {{4, 1, 2}, {7, 3, 4}, {16, 5, 6}};
constexpr TTipos kTiposRecargo = {{0.5, 35, 36}, {1, 37, 38}, {4, 39, 40}};
constexpr TTipos kTiposImportacion = {{4, 21, 22}, {7, 23, 24}, {16, 25, 26}};

std::unique_ptr<QSqlQuery> Consulta(int fichero, const QString& orden, const QString& campos,
                                    const QList<TCondicion>& condiciones, const char* tabla) {
    std::unique_ptr<QSqlQuery> q = AbrirConsulta(fichero, orden, campos, 0, condiciones);
    if (!q)
        RechazarDatos(QString::fromUtf8("La tabla de %1 no está disponible").arg(QString::fromUtf8(tabla)));
    return q;
}

double Real(const QSqlQuery& q, const QString& campo) {
    QVariant v;
    ValorCampo(q, campo, v);
    return v.isNull() ? 0.0 : v.toDouble();
}
double Real(const QSqlQuery& q, const char* campo) { return Real(q, QString::fromLatin1(campo)); }
double Real(const QSqlQuery& q, const char* campo, int linea) {
    return Real(q, QString::fromLatin1(campo) + QString::number(linea));
}

// The lines of a return 300: base, rate and quota fields.
struct TLinea300 {
    const char *Base, *Tipo, *Cuota;
};
constexpr TLinea300 kLineasGenerales300[] = {{"CAS1", "CAS2", "CAS3"}, {"CAS4", "CAS5", "CAS6"}, {"CAS7", "CAS8", "CAS9"}};
constexpr TLinea300 kLineasRecargo300[] = {
    {"CAS10", "CAS11", "CAS12"}, {"CAS13", "CAS14", "CAS15"}, {"CAS16", "CAS17", "CAS18"}};

} // namespace

const QList<int>& CasillasImportacion300_390_2003() {
    static const QList<int> c{1, 2, 3, 4, 5, 6, 25, 26, 35, 36, 37, 38, 39, 40, 49, 53, 56, 57, 95, 97, 98, 103};
    return c;
}

const QList<int>& CasillasImportacionContable390_2003() {
    static const QList<int> c{1,  2,  3,  4,  5,  6,  21, 22, 23, 24, 25, 26, 35, 36, 37, 38,  39,
                              40, 48, 49, 50, 51, 52, 53, 56, 57, 95, 97, 98, 103, 104, 105, 109};
    return c;
}

void ImportarDeclaracionesTrimestrales390_2003(TCasillas390& c, int ejercicio, int empresa,
                                               const TEmpresa390_2003& e, const QDate& hoy) {
    TSumas s;
    QString campos;
    for (int n = 1; n <= 20; ++n)
        campos += QStringLiteral("CAS%1,").arg(n);
    campos += QStringLiteral("CAS22,CAS23,CAS32,ING,DEV,COM,PER");
    std::unique_ptr<QSqlQuery> q =
        Consulta(kFicheroModelo300, QStringLiteral("ANO,PER,EMP"), campos,
                 {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", empresa)}, "los modelos 300");
    while (q->next()) {
        const QSqlQuery& r = *q;
        auto lineas = [&](const auto& lineas300, const TTipos& tipos) {
            for (const TLinea300& l : lineas300)
                if (const TTipo* t = BuscarTipo(Real(r, l.Tipo), tipos)) {
                    s.Sumar(t->Base, Real(r, l.Base));
                    s.Sumar(t->Cuota, Real(r, l.Cuota));
                }
        };
        lineas(kLineasGenerales300, kTiposIVA);
        lineas(kLineasRecargo300, kTiposRecargo);
        for (int n : {25, 56})
            s.Sumar(n, Real(r, "CAS19"));
        for (int n : {26, 57})
            s.Sumar(n, Real(r, "CAS20"));
        s.Sumar(49, Real(r, "CAS22"));
        s.Sumar(53, Real(r, "CAS23"));
        s.Sumar(103, Real(r, "CAS32"));
        s.Sumar(95, Real(r, "ING"));
        if (Real(r, "PER") == 4) {
            if (const double dev = Real(r, "DEV"); dev != 0)
                s.Tomar(98, dev);
            if (const double com = Real(r, "COM"); com != 0)
                s.Tomar(97, com);
        }
    }
    CerrarConsulta(q);

    // The declarant's identification on page 1.
    c.Textos[25] = e.NIF;
    c.Textos[26] = e.NombreCompleto;
    c.Textos[73] = e.TipoVia;
    c.Textos[27] = e.Direccion;
    c.Textos[74] = e.Numero;
    c.Textos[75] = e.Escalera;
    c.Textos[76] = e.Piso;
    c.Textos[77] = e.Puerta;
    c.Textos[29] = e.Poblacion;
    c.Textos[30] = e.Provincia;
    c.Enteros[1] = TextoaEntero(e.CodigoPostal);
    c.Fechas[1] = TextoaEntero(hoy.toString(QStringLiteral("yyyyMMdd")));
    s.Escribir(c, CasillasImportacion300_390_2003());
    CalcularTotales390_2003(c);
}

void EnlazarContabilidad390_2003(TAplicacion& a, const QString& bd) {
    const int p = kProductoContabilidad390_2003;
    if (a.ExisteAplicacion[p]) {
        // The open files of the old link are not read through the new one.
        for (int f : {kFicheroResultados390_2003, 268, 278, kFicheroFacturasContables390_2003,
                      kFicheroParametrosContables390_2003})
            try {
                TablaFicheros().CerrarFichero(f);
            } catch (const TErrorDatos&) {
            }
        CerrarAplicacionRelacionada(a, p, false);
        a.ExisteAplicacion[p] = false;
    }
    bool enlazada = false;
    try {
        enlazada = BuscarAplicacion(a, QStringLiteral("QBXCON"), a.DiscoDatos, bd);
    } catch (const TErrorDatos&) {
        enlazada = false;
    }
    // The product found without that set: nothing of it can be read.
    a.ExisteAplicacion[p] = enlazada && HayConexion(NombreConexionAplicacion(p));
}

void ImportarContabilidad390_2003(TCasillas390& c, int ejercicio) {
    TSumas s;
    const int y0 = ejercicio * 10000 + 101, y1 = ejercicio * 10000 + 1231;
    auto condiciones = [&](int asitip) {
        return QList<TCondicion>{
            TCondicion::Comparar("FEC", TOperador::MayorIgual, y0), TCondicion::Comparar("FEC", TOperador::MenorIgual, y1),
            TCondicion::Igual("ASITIP", asitip),
            // Only the invoices whose flag is empty or one blank (an empty
            // text the engine keeps as NULL is empty too).
            TCondicion::O({TCondicion::Igual("DOB", QStringLiteral("")), TCondicion::Igual("DOB", QStringLiteral(" ")),
                           TCondicion::EsNulo("DOB")})};
    };
    auto lista = [](const QStringList& prefijos) {
        QStringList l{QStringLiteral("TIPFAC")};
        for (const QString& p : prefijos)
            for (int i = 1; i <= 4; ++i)
                l << p + QString::number(i);
        return l.join(u',');
    };
    const QString orden = QStringLiteral("EJE,FEC,SER,COD");

    // Issued invoices.
    std::unique_ptr<QSqlQuery> q =
        Consulta(kFicheroFacturasContables390_2003, orden,
                 lista({"BIVA", "BREC", "PIVA", "PREC", "CIVA", "CREC"}), condiciones(1), "las facturas contables");
    while (q->next()) {
        const QSqlQuery& r = *q;
        const int tipfac = int(Real(r, "TIPFAC"));
        for (int i = 1; i <= 4; ++i) {
            const double base = Real(r, "BIVA", i);
            if (base == 0)
                continue;
            if (tipfac == 0 || tipfac == 1) {
                const double crec = Real(r, "CREC", i);
                const double brec = Real(r, "BREC", i);
                const double baseRecargo = brec != 0 ? brec : crec != 0 ? base : 0.0;
                const double tipoRecargo = baseRecargo != 0 ? Real(r, "PREC", i) : 0.0;
                const double tipo = Real(r, "PIVA", i);
                if (tipo == 0)
                    s.Sumar(105, base);
                else if (const TTipo* t = BuscarTipo(tipo, kTiposIVA)) {
                    s.Sumar(t->Base, base);
                    s.Sumar(t->Cuota, Real(r, "CIVA", i));
                }
                if (const TTipo* t = BuscarTipo(tipoRecargo, kTiposRecargo)) {
                    s.Sumar(t->Base, baseRecargo);
                    s.Sumar(t->Cuota, crec);
                }
            } else if (tipfac == 2) {
                s.Sumar(103, base);
            } else if (tipfac == 3) {
                s.Sumar(104, base);
            }
        }
    }
    CerrarConsulta(q);

    // Received invoices.
    q = Consulta(kFicheroFacturasContables390_2003, orden, lista({"BIVA", "PIVA", "CIVA"}), condiciones(2),
                 "las facturas contables");
    while (q->next()) {
        const QSqlQuery& r = *q;
        const int tipfac = int(Real(r, "TIPFAC"));
        struct TPar {
            int Base, Cuota;
        };
        const TPar par = tipfac == 0 || tipfac == 1 ? TPar{48, 49}
                         : tipfac == 4              ? TPar{50, 51}
                         : tipfac == 3              ? TPar{52, 53}
                         : tipfac == 2              ? TPar{56, 57}
                                                    : TPar{0, 0};
        if (par.Base == 0)
            continue;
        for (int i = 1; i <= 4; ++i) {
            const double base = Real(r, "BIVA", i);
            if (base == 0)
                continue;
            const double cuota = Real(r, "CIVA", i);
            s.Sumar(par.Base, base);
            s.Sumar(par.Cuota, cuota);
            if (tipfac != 2)
                continue;
            // Imports: by the rate of the line too.
            const double tipo = Real(r, "PIVA", i);
            if (tipo == 0)
                s.Sumar(109, base);
            else if (const TTipo* t = BuscarTipo(tipo, kTiposImportacion)) {
                s.Sumar(t->Base, base);
                s.Sumar(t->Cuota, cuota);
            }
        }
    }
    CerrarConsulta(q);

    // The period results: the paid amounts, and the last period's refund
    // and carry-forward (the last period by the accounting's filing kind).
    int tipiva = 0;
    if (BuscarClave1(kFicheroParametrosContables390_2003, 1))
        tipiva = LeerCampo(kFicheroParametrosContables390_2003, QStringLiteral("TIPIVA")).toInt();
    q = Consulta(kFicheroResultados390_2003, QStringLiteral("EJE,PER"), QStringLiteral("IMPING,DEV,IMPCOM,PER"),
                 {TCondicion::Igual("EJE", QString::number(ejercicio))}, "los resultados de las liquidaciones");
    while (q->next()) {
        const QSqlQuery& r = *q;
        s.Sumar(95, Real(r, "IMPING"));
        const int per = int(Real(r, "PER"));
        if ((tipiva == 1 && per == 12) || (tipiva == 2 && per == 4)) {
            if (const double dev = Real(r, "DEV"); dev != 0)
                s.Tomar(98, dev);
            if (const double com = Real(r, "IMPCOM"); com != 0)
                s.Tomar(97, com);
        }
    }
    CerrarConsulta(q);

    s.Escribir(c, CasillasImportacionContable390_2003());
    CalcularTotales390_2003(c);
}
