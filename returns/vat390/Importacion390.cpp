#include "returns/vat390/Importacion390.h"

#include "data/Acceso.h"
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
// value (boxes 38 and 39 go to two pairs).
constexpr std::pair<const char*, int> kSumas[] = {
    {"CAS42", 61},  {"CAS38", 25},  {"CAS39", 26},  {"CAS28", 605}, {"CAS29", 606}, {"CAS30", 613},
    {"CAS31", 614}, {"CAS34", 625}, {"CAS35", 626}, {"CAS32", 621}, {"CAS33", 622}, {"CAS36", 629},
    {"CAS37", 630}, {"CAS38", 633}, {"CAS39", 634}, {"CAS59", 103}, {"CAS14", 29},  {"CAS15", 30},
    {"CAS25", 43},  {"CAS26", 44},  {"CAS40", 639}, {"CAS41", 62},  {"CAS43", 63},  {"IMPING", 95}};

QString Campos303() {
    QString campos = QStringLiteral("IMPING,IMPDEV,IMPCOM,CAS59,CAS67,CAS1");
    for (int n = 2; n <= 44; ++n)
        campos += QStringLiteral(",CAS") + QString::number(n);
    return campos;
}

} // namespace

const QList<int>& CasillasImportacion390() {
    static const QList<int> c{1,   2,   3,   4,   5,   6,   25,  26,  29,  30,  35,  36,  599, 600, 601,
                              602, 41,  42,  43,  44,  605, 606, 613, 614, 621, 622, 625, 626, 629, 630,
                              633, 634, 639, 61,  62,  63,  85,  95,  96,  97,  98,  103, 522};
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
    auto valor = [&q](const char* campo) {
        QVariant v;
        ValorCampo(*q, QString::fromLatin1(campo), v);
        return v.isNull() ? 0.0 : v.toDouble();
    };
    const int ultimo = e.UltimoPeriodo();
    while (q->next()) {
        QVariant v;
        ValorCampo(*q, QStringLiteral("PER"), v);
        const int periodo = v.toInt();
        ValorCampo(*q, QStringLiteral("TIPDEC"), v);
        // The complementary return replaces the ordinary one of its period,
        // but pays only what the ordinary left unpaid: box 95 adds both.
        if (v.toInt() == kOrdinaria &&
            BuscarClave4(kFicheroModelo303_14, ejercicio, empresa, periodo, kComplementaria)) {
            sumar(95, valor("IMPING"));
            continue;
        }

        SumarLineas303(kLineasGenerales, kTiposGenerales, valor, sumar);
        SumarLineas303(kLineasRecargo, kTiposRecargo, valor, sumar);
        if (periodo == 1)
            s[85] = valor("CAS67");
        for (const auto& [campo, casilla] : kSumas)
            sumar(casilla, valor(campo));
        if (e.DevolucionMensual)
            sumar(96, valor("IMPDEV"));
        if (periodo == ultimo) {
            if (!e.DevolucionMensual && valor("IMPDEV") != 0)
                s[98] = valor("IMPDEV");
            if (valor("IMPCOM") != 0)
                s[97] = valor("IMPCOM");
            s[522] = valor("CAS44");
        }
    }
    CerrarConsulta(q);

    for (int n : CasillasImportacion390())
        c.PonerI(n, s.value(n));
    CalcularTotales390(c);
}
