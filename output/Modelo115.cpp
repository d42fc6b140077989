/*
 * Writes return 115 either as one positional line or as an envelope with one page, and passes the
 * matching text builder to a shared generator that calls for the text and outputs it. Each builder
 * fills a TLineaAEAT from left to right, and each field starts where the one before it ends. The
 * two differ in the width of the amounts and in how the payment is told: the line carries marks
 * and the CCC, the envelope the IBAN.
 */
#include "output/Modelo115.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

void InicializarRegistroModelo115(RegistroModelo115& r) {
    r = RegistroModelo115{};
}

QString LineaModelo115(const RegistroModelo115& r, QStringList* errores) {
    TLineaAEAT l;
    const bool aPagar = !ImporteCero(r.AIngresar);
    QChar tipo = u' ';
    // The type letter exists from 2007: a direct debit gives 'U', another payment 'I'. A zero
    // result, or the exercise 2006, leaves it blank.
    if (r.Ejercicio >= 2007 && aPagar)
        tipo = r.TipodeIngreso == tiDomiciliacion ? u'U' : u'I';
    CabeceraLineaAntigua(l, "115", tipo, r);
    DomicilioAntiguo(l, r);
    l.En(100).Identificador(r.Telefono, 3, 9, kCampoTelefono);
    l.En(109).Texto(r.Poblacion, 6, 20);
    l.En(129).Texto(r.Provincia, 6, 15);
    l.En(144).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(149).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(153).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(155).Entero(r.Perceptores, 6, NombreCasilla(1));
    l.En(161).Importe(r.Base, 11, NombreCasilla(2));
    l.En(174).Importe(r.Retencion, 11, NombreCasilla(3));
    l.En(187).Importe(r.ADeducir, 11, NombreCasilla(4));
    l.En(200).Importe(r.AIngresar, 11, NombreCasilla(5));
    l.En(213).Blancos(16);
    l.En(229).Justificante(r.Complementaria, r.Justificante, 7);
    l.En(242).Texto(r.PersonaContacto, 7, 100);
    l.En(342).Identificador(r.TelefonoContacto, 3, 9, kCampoTelefonoContacto);
    l.En(351).Blancos(350);
    // One payment fills one mark. With 100.00 to pay, tiCuenta puts "X" at 702, tiDomiciliacion
    // puts "D" there, and another way puts "X" at 701; a zero result leaves both blank. The CCC is
    // written under the same condition as the mark at 702.
    const bool cuenta =
        aPagar && (r.TipodeIngreso == tiCuenta || r.TipodeIngreso == tiDomiciliacion);
    l.En(701).Literal(aPagar && !cuenta ? "X" : " ");
    l.En(702).Literal(!cuenta ? " " : r.TipodeIngreso == tiCuenta ? "X" : "D");
    // Box 5 is repeated here from the same field, so the two amounts cannot differ.
    l.En(703).Importe(r.AIngresar, 11, QStringLiteral("el importe a ingresar"));
    l.En(716).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
    l.En(736).FechaFirma(r.FechaEmision, 6);
    l.En(752);
    return l.Terminar(errores);
}

void GenerarFicheroModelo115(RegistroModelo115& r) {
    GenerarFicheroDisenoAntiguo(r, LineaModelo115);
}

QString TextoModelo115_2015(const RegistroModelo115& r, QStringList* errores) {
    TLineaAEAT l;
    // This record has no separate first name, so the whole name goes in the surname field and the
    // other is empty.
    const QString periodo = AbrirSobreRetenciones(l, "115", r, r.RazonSocial, QString());
    const int p = kFinAUX;
    // Nine fixed zeros and six digits fill the 15 positions up to p + 124.
    l.En(p + 109).Literal("000000000").Entero(r.Perceptores, 6, NombreCasilla(1));
    l.En(p + 124).Importe(r.Base, 15, NombreCasilla(2));
    l.En(p + 141).Importe(r.Retencion, 15, NombreCasilla(3));
    l.En(p + 158).Importe(r.ADeducir, 15, NombreCasilla(4));
    l.En(p + 175).Importe(r.AIngresar, 15, NombreCasilla(5));
    l.En(p + 192).ComplementariaEIBAN(r.Complementaria, r.Justificante, r.IBAN);
    l.En(p + 240).Blancos(249);
    // The 489 is the end of the blanks, 240 + 249.
    CerrarSobreUnaPagina(l, "115", 489, r.Ejercicio, periodo);
    return l.Terminar(errores);
}

void GenerarFicheroModelo115_2015(RegistroModelo115& r) {
    GenerarFicheroSobre(r, TextoModelo115_2015);
}
