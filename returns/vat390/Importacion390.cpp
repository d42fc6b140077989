#include "returns/vat390/Importacion390.h"

#include "data/Acceso.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/Moneda.h"
#include "returns/comun/Acarreos.h"
#include "returns/vat390/Lineas303.h"
#include "returns/vat390/NucleoModelo390.h"

#include <QHash>
#include <QSqlQuery>


namespace {

constexpr int kOrdinaria = 1;
constexpr int kComplementaria = 2;

constexpr TLinea303 kLineasGenerales[] = {{"CAS1", "CAS2", "CAS3"}, {"CAS4", "CAS5", "CAS6"}, {"CAS7", "CAS8", "CAS9"}};
constexpr TTipo390 kTiposGenerales[] = {{4, 1, 2}, {10, 3, 4}, {21, 5, 6}};
constexpr TLinea303 kLineasRecargo[] = {
    {"CAS16", "CAS17", "CAS18"}, {"CAS19", "CAS20", "CAS21"}, {"CAS22", "CAS23", "CAS24"}};
constexpr TTipo390 kTiposRecargo[] = {{0.5, 35, 36}, {1.4, 599, 600}, {5.2, 601, 602}, {1.75, 41, 42}};

// The fields of return 303 summed into a box of return 390 whatever their
// value.
constexpr std::pair<const char*, int> kSumas[] = {
    {"CAS42", 61},  {"CAS28", 605}, {"CAS29", 606}, {"CAS30", 613},
    {"CAS31", 614}, {"CAS34", 625}, {"CAS35", 626}, {"CAS32", 621}, {"CAS33", 622}, {"CAS36", 629},
    {"CAS37", 630}, {"CAS38", 633}, {"CAS39", 634}, {"CAS59", 103}, {"CAS14", 29},  {"CAS15", 30},
    {"CAS25", 43},  {"CAS26", 44},  {"CAS40", 639}, {"CAS41", 62},  {"CAS43", 63},  {"CAS12", 27},
    {"CAS13", 28},  {"IMPING", 95}};

// The intra-Community acquisitions a return 303 accrued (boxes 10 and 11)
// come as one pair for every rate; the annual return asks them by rate. The
// pair goes to the rate its quota gives its base, and to the general rate
// when it gives none of the three (a period that mixed rates): the year's
// accrued tax is then still what the periods declared.
constexpr TTipo390 kTiposIntracomunitarios[] = {{4, 21, 22}, {10, 23, 24}, {21, 25, 26}};

const TTipo390& TipoIntracomunitario(double base, double cuota) {
    if (base != 0)
        for (const TTipo390& t : kTiposIntracomunitarios)
            if (std::fabs(cuota * 100 / base - t.Tipo) < 0.05)
                return t;
    return kTiposIntracomunitarios[2];
}

QString Campos303() {
    QString campos = QStringLiteral("IMPING,IMPDEV,IMPCOM,CAS59,CAS67,CAS1");
    for (int n = 2; n <= 44; ++n)
        campos += QStringLiteral(",CAS") + QString::number(n);
    return campos;
}

} // namespace

const QList<int>& CasillasImportacion390() {
    static const QList<int> c{1,   2,   3,   4,   5,   6,   21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  35,
                              36,  599, 600, 601, 602, 41,  42,  43,  44,  605, 606, 613, 614, 621, 622, 625,
                              626, 629, 630, 633, 634, 639, 61,  62,  63,  85,  95,  96,  97,  98,  103, 522};
    return c;
}

void ImportarDeclaracionesTrimestrales390(TCasillas390& c, int ejercicio, int empresa,
                                          const TEmpresaImportacion390& e) {
    QHash<int, double> s;
    auto sumar = [&s](int casilla, double v) { s[casilla] = RedondearMoneda(s.value(casilla) + v); };

    std::unique_ptr<QSqlQuery> q =
        AbrirConsulta(kFicheroModelo303_14, QStringLiteral("PER,TIPDEC"), Campos303(), 0,
                      {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", empresa)});
    if (!q)
        RechazarDatos(QString::fromUtf8("La tabla de los modelos 303 no está disponible"));
    // The row the query `leida` stands on.
    QSqlQuery* leida = q.get();
    auto valor = [&leida](const char* campo) {
        QVariant v;
        ValorCampo(*leida, QString::fromLatin1(campo), v);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const int ultimo = e.UltimoPeriodo();
    // What a period's return settled: its refund (summed in the monthly
    // refund register) and, in the last period, its refund or carry. The
    // last period's values are taken as stored; an ordinary and its
    // complementary add theirs.
    auto resultados = [&](int periodo) {
        if (e.DevolucionMensual)
            sumar(96, valor("IMPDEV"));
        if (periodo != ultimo)
            return;
        if (!e.DevolucionMensual && valor("IMPDEV") != 0)
            s[98] = s.contains(98) ? RedondearMoneda(s[98] + valor("IMPDEV")) : valor("IMPDEV");
        if (valor("IMPCOM") != 0)
            s[97] = s.contains(97) ? RedondearMoneda(s[97] + valor("IMPCOM")) : valor("IMPCOM");
    };
    while (q->next()) {
        QVariant v;
        ValorCampo(*q, QStringLiteral("PER"), v);
        const int periodo = v.toInt();
        ValorCampo(*q, QStringLiteral("TIPDEC"), v);
        // The complementary return replaces the ordinary one of its period,
        // but declares only the difference to what the ordinary settled: what
        // the ordinary paid, had refunded or carried forward stays in boxes
        // 95 to 98 beside what the complementary adds.
        if (v.toInt() == kOrdinaria &&
            BuscarClave4(kFicheroModelo303_14, ejercicio, empresa, periodo, kComplementaria)) {
            sumar(95, valor("IMPING"));
            resultados(periodo);
            continue;
        }

        SumarLineas303(kLineasGenerales, kTiposGenerales, valor, sumar);
        SumarLineas303(kLineasRecargo, kTiposRecargo, valor, sumar);
        const TTipo390& intracomunitario = TipoIntracomunitario(valor("CAS10"), valor("CAS11"));
        sumar(intracomunitario.Base, valor("CAS10"));
        sumar(intracomunitario.Cuota, valor("CAS11"));
        if (periodo == 1)
            s[85] = valor("CAS67");
        for (const auto& [campo, casilla] : kSumas)
            sumar(casilla, valor(campo));
        resultados(periodo);
        if (periodo == ultimo)
            s[522] = valor("CAS44");
    }
    CerrarConsulta(q);

    // The complementary returns a later one replaced settled what they
    // declared as the ordinary one did.
    if (Catalogo().Definicion(kFicheroComplementarias303)) {
        std::unique_ptr<QSqlQuery> a =
            AbrirConsulta(kFicheroComplementarias303, QStringLiteral("PER,NUMCOM"),
                          QStringLiteral("IMPING,IMPDEV,IMPCOM"), 0,
                          {TCondicion::Igual("ANO", ejercicio), TCondicion::Igual("EMP", empresa)});
        if (!a)
            RechazarDatos(QString::fromUtf8(
                "La tabla de las complementarias anteriores del modelo 303 no está disponible"));
        leida = a.get();
        while (a->next()) {
            QVariant v;
            ValorCampo(*a, QStringLiteral("PER"), v);
            sumar(95, valor("IMPING"));
            resultados(v.toInt());
        }
        CerrarConsulta(a);
    }

    for (int n : CasillasImportacion390())
        c.PonerI(n, s.value(n));
    CalcularTotales390(c);
}
