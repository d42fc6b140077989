/*
 * Turns a RegistroModelo308 into presentation text in two layouts: a single flat line for the
 * older design and an enveloped page for the 2016 one. Both writers append their fields in
 * position order to a TLineaAEAT and share the helpers for period, boxes, vehicle texts and
 * weight, so a change to one of these helpers reaches both layouts. Where a width differs between
 * the designs, the helper takes it as a parameter. Errors are gathered while the fields are
 * written and handed over by Terminar.
 */
#include "output/Modelo308.h"

#include "output/FormatoFicheros.h"
#include "output/ModelosIVA.h"

namespace {

// Free texts (names, makes, models) keep their blanks and their Ñ; only the
// identifiers are reduced to digits and capitals.
constexpr int kTextoLibre = 14;
constexpr int kIdentificador = 2;

bool Porcentaje308(int casilla) {
    return casilla == 2 || casilla == 5 || casilla == 9 || casilla == 12 || casilla == 15;
}

void Periodo308(TLineaAEAT& l, int periodo) {
    // An empty code means the number names no period. The error branch still passes width 2, the
    // length of a real code, so the fields after it are laid out as usual.
    const QString codigo = CodigoPeriodo308(periodo);
    if (codigo.isEmpty())
        l.CampoErroneo(QStringLiteral("El periodo %1 no es válido").arg(periodo), 2);
    else
        l.Literal(codigo);
}

// A box of return 308: a percentage, or an amount of `ancho` whole digits.
// The design's amounts carry no sign.
void Casilla308(TLineaAEAT& l, const RegistroModelo308& r, int n, int ancho) {
    if (Porcentaje308(n))
        CampoPorcentaje(l, r.Casillas[n], NombreCasilla(n));
    else
        CampoImporteSinSigno(l, r.Casillas[n], ancho, NombreCasilla(n));
}

// The eight vehicle and boat texts, 40 each.
void TextosVehiculo(TLineaAEAT& l, const RegistroModelo308& r) {
    // The order of this list is the order in the file. Eight texts of 40 make 320 positions, which
    // takes the older line from 88 to 408 and the 2016 page from a + 104 to a + 424.
    for (const QString* t :
         {&r.MarcaVeh, &r.TipoVeh, &r.ModeloVeh, &r.BastidorVeh, &r.ClasificacionVeh,
          &r.FabricanteEmb, &r.TipoEmb, &r.IdentificacionEmb})
        l.Texto(*t, kTextoLibre, 40);
}

void Peso(TLineaAEAT& l, const RegistroModelo308& r, int ancho) {
    // The record holds the weight with decimals but the field takes whole units, so it is rounded,
    // not cut: 1250.6 becomes 1251.
    l.Entero(qRound64(r.PesoAer), ancho, QStringLiteral("el peso de la aeronave"));
}

} // namespace

QString CodigoPeriodo308(int periodo) {
    if (periodo >= 1 && periodo <= 12)
        return CodigoPeriodo(periodo, tpMensual);
    // Quarters are stored 13 above their number, so 15 gives 15 - 13 = 2, the second quarter. The
    // gaps 13 and 18 match no branch and end in the empty result, as do 0 and 20.
    if (periodo >= 14 && periodo <= 17)
        return CodigoPeriodo(periodo - 13, tpTrimestral);
    if (periodo == 19)
        return kPeriodoAnual;
    return {};
}

void InicializarRegistroModelo308(RegistroModelo308& r) {
    r = RegistroModelo308{};
}

QString LineaModelo308(const RegistroModelo308& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("308").Literal("ED");
    l.En(6).NIFDeclarante(r.NIF);
    l.En(15).Texto(r.Letras, kIdentificador, 4);
    l.En(19).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(23);
    Periodo308(l, r.Periodo);
    l.En(25).Texto(r.NifAdq, kIdentificador, 9);
    l.En(34).Texto(r.NombreAdq, kTextoLibre, 40);
    l.En(74).Texto(r.PaisAdq, kTextoLibre, 14);
    l.En(88);
    TextosVehiculo(l, r);
    l.En(408);
    CampoSinSigno(l, r.EsloraEmb, 4, 2, QStringLiteral("la eslora de la embarcación"));
    l.En(414).Texto(r.FabricanteAer, kTextoLibre, 40);
    l.Texto(r.MarcaAer, kTextoLibre, 40).Texto(r.SerieAer, kTextoLibre, 40);
    l.En(534).Entero(r.AnoAer, 4, QStringLiteral("el año de la aeronave"));
    l.En(538);
    Peso(l, r, 12);
    l.En(550);
    // Fifteen amounts of 13 positions and five percentages of 5 make 220, from 550 to 770.
    for (int n = 1; n <= 20; ++n)
        Casilla308(l, r, n, 11);
    l.En(770).Texto(r.CCC, 3, 20);
    l.En(790).Texto(r.PersonaContacto, 1, 100);
    l.En(890).Texto(r.TelefonoContacto, 3, 20);
    l.En(910).Blancos(350);
    l.En(1260);
    return l.Terminar(errores);
}

void GenerarFicheroModelo308(RegistroModelo308& r) {
    GenerarLineaIVA(r, LineaModelo308, r.TipodeProceso == tpInternet, {});
}

QString TextoModelo308_2015(const RegistroModelo308& r, QStringList* errores) {
    TLineaAEAT l;
    QString periodo = CodigoPeriodo308(r.Periodo);
    // The envelope needs two characters even when the period is invalid. The error itself is
    // recorded further down by Periodo308, and the same text is reused in the closing tag.
    if (periodo.isEmpty())
        periodo = QStringLiteral("**");
    AbrirSobre(l, "308", r.Ejercicio, periodo);
    const int p = kFinAUX;
    l.En(p + 1).Literal("<T30801000>").Blancos(1);
    // The places of the page that the record does not fill stay blank.
    l.En(p + 13).Blancos(5);
    l.En(p + 18).NIFDeclarante(r.NIF);
    l.En(p + 27).Blancos(70);
    l.En(p + 97).Blancos(4);
    l.En(p + 101).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(p + 105);
    Periodo308(l, r.Periodo);
    l.En(p + 107).Blancos(213);
    const int a = p + 319; // the acquirer's tax id is at a + 1
    l.En(a + 1).Texto(r.NifAdq, kIdentificador, 9);
    l.En(a + 10).Texto(r.NombreAdq, kTextoLibre, 60);
    l.En(a + 70).Blancos(20);
    l.En(a + 90).Texto(r.PaisAdq, kTextoLibre, 14);
    l.En(a + 104);
    TextosVehiculo(l, r);
    l.En(a + 424);
    CampoSinSigno(l, r.EsloraEmb, 3, 2, QStringLiteral("la eslora de la embarcación"));
    l.En(a + 429).Texto(r.FabricanteAer, kTextoLibre, 40);
    l.En(a + 469).Texto(r.MarcaAer, kTextoLibre, 80);
    l.En(a + 549).Texto(r.SerieAer, kTextoLibre, 22);
    l.En(a + 571).Entero(r.AnoAer, 4, QStringLiteral("el año de la aeronave"));
    l.En(a + 575);
    Peso(l, r, 10);
    l.En(a + 585);
    // The 2016 page places boxes 18, 19 and 20 between 7 and 8. The percentage test goes by box
    // number, not by place, so the order can differ from the older line without touching
    // Casilla308.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 18, 19, 20, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
        Casilla308(l, r, n, 15);
    l.En(a + 865).Texto(r.IBAN, 2, 24).Blancos(10);
    l.En(a + 899).Blancos(523);
    l.En(a + 1422).Literal("</T30801000>");
    l.En(a + 1434).Literal(CierreSobre("308", r.Ejercicio, periodo));
    return l.Terminar(errores);
}

void GenerarFicheroModelo308_2015(RegistroModelo308& r) {
    r.LineaModelo.clear();
    QStringList erroresTexto;
    const QString texto = TextoModelo308_2015(r, &erroresTexto);
    SalidaFicheroIVA(r, texto, erroresTexto, true, {});
}
