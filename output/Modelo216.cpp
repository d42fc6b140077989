#include "output/Modelo216.h"

#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"

void InicializarRegistroModelo216(RegistroModelo216& r) {
    r = RegistroModelo216{};
}

QString LineaModelo216(const RegistroModelo216& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal("216").Literal(TipoPorPago(r.AIngresar, r.TipodeIngreso, u'N'));
    l.En(5).NIFDeclarante(r.NIF);
    l.En(14).Texto(r.Letras, 2, 4);
    l.En(18).Entero(r.Ejercicio, 4, kCampoEjercicio);
    l.En(22).Periodo(r.Periodo, r.TipodePeriodo);
    l.En(24).Entero(r.NumeroRentas1, 17, NombreCasilla(1));
    l.En(41).Importe(r.Base1, 15, NombreCasilla(2));
    l.En(58).Importe(r.Importe1, 15, NombreCasilla(3));
    l.En(75).Entero(r.NumeroRentas2, 17, NombreCasilla(4));
    l.En(92).Importe(r.Base2, 15, NombreCasilla(5));
    // A stored account is written whatever the payment kind.
    const bool cuenta = !r.CCC.trimmed().isEmpty();
    if (r.Ejercicio >= 2009) {
        l.En(109).Importe(r.ADeducir, 15, NombreCasilla(6));
        l.En(126).Importe(r.AIngresar, 15, NombreCasilla(7));
        l.En(143).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
        l.En(163).Blancos(16);
        l.En(179).Justificante(r.Complementaria, r.Justificante, 7);
        l.En(192).Texto(r.PersonaContacto, 7, 100);
        l.En(292).Texto(r.TelefonoContacto, 7, 10);
        l.En(302).Blancos(350);
        l.En(652);
    } else {
        l.En(109).Importe(r.AIngresar, 15, NombreCasilla(7));
        l.En(126).IdentificadorSi(cuenta, r.CCC, 3, 20, kCampoCCC);
        l.En(146).Texto(r.PersonaContacto, 7, 100);
        l.En(246).Texto(r.TelefonoContacto, 3, 10);
        l.En(256).Blancos(350);
        l.En(606);
    }
    return l.Terminar(errores);
}

void GenerarFicheroModelo216(RegistroModelo216& r) {
    QStringList erroresLinea;
    r.LineaModelo = LineaModelo216(r, &erroresLinea);
    TSalidaDisenoAntiguo s = SalidaDeRegistro(r, r.CCC);
    // Only the presentation file: the other kinds build the line and check it.
    s.Tipo = r.TipodeProceso == tpInternet ? tpInternet : tpLinea;
    SalidaDisenoAntiguo(r.LineaModelo, erroresLinea, s, r.NumeroErrores, r.Errores, r.Listado);
}

QString TextoModelo216_2015(const RegistroModelo216& r, QStringList* errores) {
    TLineaAEAT l;
    const QString periodo = CodigoPeriodo(r.Periodo, r.TipodePeriodo);
    l.En(1).Literal(CabeceraSobre("216", r.Ejercicio, periodo));
    // This design's <AUX> block carries neither version nor developer.
    l.En(18).Literal("<AUX>").Blancos(300).Literal("</AUX>");
    const int p = kFinAUX;
    CabeceraPaginaSobre(l, p, "<T21601000>", TipoPorPago(r.AIngresar, r.TipodeIngreso, u'N'), r.NIF,
                        r.RazonSocial, r.Nombre, r.Ejercicio, r.Periodo, r.TipodePeriodo);
    l.En(p + 109).Literal("000000000").Entero(r.NumeroRentas1, 8, NombreCasilla(1));
    l.En(p + 126).Importe(r.Base1, 15, NombreCasilla(2));
    l.En(p + 143).Importe(r.Importe1, 15, NombreCasilla(3));
    l.En(p + 160).Literal("000000000").Entero(r.NumeroRentas2, 8, NombreCasilla(4));
    l.En(p + 177).Importe(r.Base2, 15, NombreCasilla(5));
    l.En(p + 194).Importe(r.ADeducir, 15, NombreCasilla(6));
    l.En(p + 211).Importe(r.AIngresar, 15, NombreCasilla(7));
    l.En(p + 228).Identificador(r.IBAN, 2, 24, kCampoIBAN).Blancos(10);
    l.En(p + 262).Marca(r.Complementaria);
    l.En(p + 263).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(p + 276).Blancos(113);
    CerrarSobreUnaPagina(l, "216", 389, r.Ejercicio, periodo);
    l.FinDeLinea();
    return l.Terminar(errores);
}

void GenerarFicheroModelo216_2015(RegistroModelo216& r) {
    GenerarFicheroSobre(r, TextoModelo216_2015);
}
