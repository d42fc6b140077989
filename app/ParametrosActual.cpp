#include "app/ParametrosActual.h"

#include "app/FicheroClaves.h"

TParametrosActual& ParametrosActual() {
    static TParametrosActual p;
    return p;
}

void InicializarParametrosActual() { ParametrosActual() = TParametrosActual{}; }

void PonerLimitesEjercicio(const TLimitesEjercicio& limites) {
    TParametrosActual& p = ParametrosActual();
    p.AnoAnuales = limites.anoAnuales;
    p.AnoMensuales = limites.anoMensuales;
    p.AnoTrimestrales = limites.anoTrimestrales;
}

QString TextoDespuesComa(const QString& texto) {
    const int coma = texto.indexOf(',');
    return (coma < 0 ? texto : texto.mid(coma + 1)).trimmed();
}

QString TextoAntesComa(const QString& texto) {
    const int coma = texto.indexOf(',');
    return coma < 0 ? QString() : texto.left(coma).trimmed();
}
