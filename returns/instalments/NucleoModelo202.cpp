#include "returns/instalments/NucleoModelo202.h"

#include "returns/instalments/NucleoTrimestralAntiguo.h"

#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "data/Moneda.h"
#include "output/FicheroAEAT.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

TiposdeIngreso TipoIngreso(int formaPago) {
    switch (formaPago) {
    case kPagoAdeudo:
        return tiCuenta;
    case kPagoDomiciliacion:
        return tiDomiciliacion;
    default:
        return tiEfectivo;
    }
}

bool Marcado(const TDatosModelo& d, const QString& campo) { return d.Texto(campo).trimmed() == "*"; }

// Boxes of the design from 2015 (1 to 52 without 10 to 12, 15, 35 and 41)
// and those that are computed.
const QList<int>& Cajas15() {
    static const QList<int> c = [] {
        QList<int> l;
        for (int n = 1; n <= 52; ++n)
            if (n != 10 && n != 11 && n != 12 && n != 15 && n != 35 && n != 41)
                l << n;
        return l;
    }();
    return c;
}

// The numbered boxes of a design: box n in CAS<n>, drawn in EtiCasilla<n>,
// filed as the writer's box `escritor(n)`; percentages take 3 digits.
TTablaCasillas CasillasNumeradas(const QList<int>& cajas, const QList<int>& calculadas,
                                 const QList<int>& porcentajes, const std::function<int(int)>& escritor) {
    TTablaCasillas c;
    for (int n : cajas)
        c << TCasillaModelo{n,
                            QStringLiteral("CAS%1").arg(n),
                            TValorCasilla::Importe,
                            QStringLiteral("EtiCasilla%1").arg(n),
                            escritor(n),
                            calculadas.contains(n),
                            porcentajes.contains(n) ? 3 : 12};
    return c;
}

QList<int> Hasta(int ultima) {
    QList<int> l;
    for (int n = 1; n <= ultima; ++n)
        l << n;
    return l;
}

int Misma(int n) { return n; }

// The fields every design's page has after its boxes.
void CamposResultado(TTablaCasillas& c, bool conNegativa) {
    c << TCasillaModelo{0, "DUV", TValorCasilla::Importe, "EtiAIngresar", -1, true, 12};
    if (conNegativa)
        c << TCasillaModelo{0, "NEG", TValorCasilla::Texto, "EtiNegativa", -1, true, 1};
    c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
}

// The first block: 18 % of box 1 less box 2, never below 0.
void Bloque1(TDatosModelo& d) {
    const double c3 = R(R(d.Casilla(1) * 18 / 100) - d.Casilla(2));
    d.PonerCasilla(3, c3 < 0 ? 0 : c3);
}

void BloqueB(TDatosModelo& d, TDiseno202 diseno) {
    auto c = [&d](int n) { return d.Casilla(n); };
    if (diseno == TDiseno202::Desde2012) {
        d.PonerCasilla(13, R(c(4) + c(5) - c(6) + c(7) - c(8) + c(9)));
        return;
    }
    d.PonerCasilla(38, R(c(5) + c(36) + c(7)));
    d.PonerCasilla(39, R(c(6) + c(37) + c(8)));
    const double c43 = diseno >= TDiseno202::Desde2015 ? c(43) : 0;
    d.PonerCasilla(13, R(c(4) + c(5) - c(6) + c(36) - c(37) + c(7) - c(8) + c(9) + c43));
}

void Bloque2(TDatosModelo& d, TDiseno202 diseno) {
    auto c = [&d](int n) { return d.Casilla(n); };
    const double base = R(c(16) * c(17) / 100);
    if (diseno >= TDiseno202::Desde2015)
        d.PonerCasilla(18, R(base + c(47) - c(40) + c(48) - c(49)));
    else if (diseno == TDiseno202::Desde2013)
        d.PonerCasilla(18, R(base - c(40)));
    else
        d.PonerCasilla(18, base);
    d.PonerCasilla(29, 100);
}

void Bloque3(TDatosModelo& d, TDiseno202 diseno) {
    auto c = [&d](int n) { return d.Casilla(n); };
    d.PonerCasilla(23, R(c(19) - c(20)));
    if (diseno < TDiseno202::Desde2015) {
        // The older pages propose the two rates of the block.
        if (c(20) != 0 && c(21) == 0)
            d.PonerCasilla(21, 17);
        if (c(23) != 0 && c(24) == 0)
            d.PonerCasilla(24, 21);
    }
    d.PonerCasilla(22, R(c(20) * c(21) / 100));
    d.PonerCasilla(25, R(c(23) * c(24) / 100));
    if (diseno >= TDiseno202::Desde2015)
        d.PonerCasilla(26, R(c(22) + c(25) + c(50) - c(42) + c(51) - c(52)));
    else if (diseno == TDiseno202::Desde2013)
        d.PonerCasilla(26, R(c(22) + c(25) - c(42)));
    else
        d.PonerCasilla(26, R(c(22) + c(25)));
    d.PonerCasilla(29, 100);
}

// Box 34 from boxes 32 and 33, the amount to pay and the mark.
void Resultado34(TDatosModelo& d) {
    const double c34 = R(d.Casilla(33) - d.Casilla(32)) > 0 ? d.Casilla(33) : d.Casilla(32);
    d.PonerCasilla(34, c34);
    d.PonerImporte("DUV", c34);
    d.Valores["NEG"] = c34 == 0 ? QStringLiteral("*") : QString();
}

} // namespace

TClaveModelo Clave202(int ejercicio, int periodo, int tipo, int empresa) {
    TClaveModelo k;
    k.Ejercicio = ejercicio;
    k.Periodo = periodo;
    k.TipoDeclaracion = tipo;
    k.Empresa = empresa;
    k.EmpresaAlFinal = true;
    return k;
}

TClaveModelo Clave202Antigua(int ejercicio, int periodo, int empresa) {
    TClaveModelo k = Clave202(ejercicio, periodo, kDeclaracionOrdinaria, empresa);
    k.ConTipo = false;
    return k;
}

TDiseno202 Diseno202(int ejercicio, int periodo) {
    if (ejercicio <= 2009)
        return TDiseno202::Hasta2009;
    if (ejercicio <= 2011 || (ejercicio == 2012 && periodo <= 1))
        return TDiseno202::Desde2010;
    if (ejercicio == 2012 || (ejercicio == 2013 && periodo < 3))
        return TDiseno202::Desde2012;
    if (ejercicio <= 2014)
        return TDiseno202::Desde2013;
    return ejercicio == 2015 ? TDiseno202::Desde2015 : TDiseno202::Desde2016;
}

int VentanaModelo202(int ejercicio, int periodo) {
    if (ejercicio == 0 || (ejercicio == 2012 && periodo == 0))
        return 0;
    switch (Diseno202(ejercicio, periodo)) {
    case TDiseno202::Hasta2009:
        return kOpcion202Hasta2009;
    case TDiseno202::Desde2010:
        return kOpcion202Desde2010;
    case TDiseno202::Desde2012:
        return kOpcion202Desde2012;
    case TDiseno202::Desde2013:
        return kOpcion202Desde2013;
    default:
        return kOpcion202Desde2015;
    }
}

int OpcionModelo202(int propia, int ejercicio, int periodo) {
    const int v = VentanaModelo202(ejercicio, periodo);
    return v == propia ? 0 : v;
}

int PeriodoPropuesto202(const QDate& hoy) {
    const int mes = hoy.month();
    return mes <= 4 ? 1 : mes <= 10 ? 2 : 3;
}

QStringList ComprobarPeriodo202(int periodo, bool conFechas) {
    if (periodo >= 1 && periodo <= 3)
        return {};
    return {QStringLiteral("Periodo incorrecto"),
            conFechas ? QStringLiteral("Los periodos son <1> 20 abril <2> 20 octubre <3> 20 diciembre")
                      : QStringLiteral("Periodos válidos: 1, 2, 3")};
}

QString ComprobarEjercicio202(int ejercicio) {
    if (ejercicio == 0 || ejercicio >= kPrimerAnoModelo202)
        return {};
    return QStringLiteral("El modelo 202 no existe para ejercicios anteriores a %1").arg(kPrimerAnoModelo202);
}

QList<TTipoGravamen202> TiposGravamen202(TDiseno202 diseno) {
    auto lista = [](std::initializer_list<const char*> fichero, bool borradorEsFichero) {
        QList<TTipoGravamen202> l;
        for (const char* f : fichero) {
            const QString codigo = QString::fromLatin1(f);
            QString mostrado = codigo;
            if (codigo == "01")
                mostrado = "1";
            else if (codigo == "00")
                mostrado = "0";
            l << TTipoGravamen202{mostrado, codigo, borradorEsFichero ? codigo : mostrado};
        }
        return l;
    };
    switch (diseno) {
    case TDiseno202::Desde2012:
        return lista({"01", "10", "19", "25", "30", "35", "20/25", "04/30", "20/30", "25/30", "35/30"}, true);
    case TDiseno202::Desde2013:
        return lista({"01", "10", "19", "25", "30", "35", "20/25", "04/30", "20/30", "25/30", "35/30", "00", "15/20"},
                     false);
    case TDiseno202::Desde2015:
        return lista({"01", "10", "15", "25", "28", "30", "33", "00", "4/28", "15/20", "20/25", "20/28", "25/28",
                      "28/30", "33/28"},
                     false);
    case TDiseno202::Desde2016:
        return lista({"01", "10", "15", "25", "30", "00", "4/25", "20/25", "30/25"}, false);
    default:
        return {};
    }
}

QStringList TextosGravamen202(TDiseno202 diseno) {
    QStringList t;
    for (const TTipoGravamen202& g : TiposGravamen202(diseno))
        t << g.Mostrado;
    return t;
}

TTipoGravamen202 TipoGravamen202(TDiseno202 diseno, int indice) {
    const QList<TTipoGravamen202> l = TiposGravamen202(diseno);
    return indice >= 1 && indice <= l.size() ? l[indice - 1] : TTipoGravamen202{};
}

QStringList CamposMarcas202() {
    return {"MAR1",   "MAR2",   "MAR3",   "DATAD0", "DATAD1", "DATAD2",
            "DATAD3", "DATAD4", "DATAD6", "DATAD7", "DATAD8", "DATAD9"};
}

const TTablaCasillas& CasillasModelo202_15() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c = CasillasNumeradas(Cajas15(), {3, 13, 18, 22, 23, 25, 26, 32, 34, 38, 39},
                                             {17, 21, 24, 29}, Misma);
        CamposResultado(c, true);
        // The amount to pay stands on the second page as its "Importe".
        for (TCasillaModelo& x : c)
            if (x.Campo == QLatin1String("DUV"))
                x.Caja = QStringLiteral("EtiImporte");
        c << TCasillaModelo{0, "FECINI", TValorCasilla::Fecha, "EtiFechaInicio", -1, false, 10};
        const QStringList marcas = CamposMarcas202();
        for (int i = 0; i < marcas.size(); ++i)
            c << TCasillaModelo{0, marcas[i], TValorCasilla::Texto, QStringLiteral("EtiMarca%1").arg(i + 1), -1,
                                false, 1};
        c << TCasillaModelo{0, "DATAD5", TValorCasilla::Entero, "EtiGravamen", -1, false, 2};
        return c;
    }();
    return t;
}

void CalcularResultado202(TDatosModelo& d) {
    d.PonerCasilla(34, 0);
    if (d.Casilla(3) != 0) {
        d.PonerImporte("DUV", d.Casilla(3));
        d.Valores["NEG"] = QString();
        return;
    }
    auto c = [&d](int n) { return d.Casilla(n); };
    const double base = c(18) != 0 ? c(18) : c(26);
    const double c32 = R((base - c(27) - c(28)) * c(29) / 100 - c(30) - c(31));
    d.PonerCasilla(32, c32 < 0 ? 0 : c32);
    Resultado34(d);
}

QString CasillaModelo202Cambiada(TDatosModelo& d, int numero, TDiseno202 diseno) {
    QString aviso;
    switch (numero) {
    case 1:
    case 2:
        if (numero == 1 && diseno == TDiseno202::Desde2012 && d.Casilla(1) < 0) {
            d.PonerCasilla(1, 0);
            aviso = QStringLiteral("No se admiten importes negativos en la Base del Pago Fraccionado");
        }
        Bloque1(d);
        break;
    case 4: case 5: case 6: case 7: case 8: case 9: case 14: case 36: case 37: case 43:
        if (numero == 14 && diseno != TDiseno202::Desde2012)
            return {};
        BloqueB(d, diseno);
        break;
    case 16: case 17: case 40: case 47: case 48: case 49:
        Bloque2(d, diseno);
        break;
    case 19: case 20: case 21: case 24: case 42: case 50: case 51: case 52:
        Bloque3(d, diseno);
        break;
    case 27: case 28: case 29: case 30: case 31:
        break;
    case 33:
        Resultado34(d);
        return {};
    default:
        return {};
    }
    CalcularResultado202(d);
    return aviso;
}

void MarcaExclusiva202(TDatosModelo& d, const QString& campo) {
    static const QStringList grupo{"DATAD6", "DATAD7", "DATAD8"};
    if (!grupo.contains(campo) || !Marcado(d, campo))
        return;
    for (const QString& otro : grupo)
        if (otro != campo)
            d.Valores[otro] = QString();
}

TDatosModelo NuevoModelo202(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy, TDiseno202 diseno) {
    TDatosModelo d = NuevoModelo202_10(clave, e, QString(), hoy, CasillasModelo202_15());
    d.FormaPago = 0;
    // The design of 2012 carries nothing into a complementary return.
    if (clave.TipoDeclaracion == kDeclaracionComplementaria && diseno != TDiseno202::Desde2012) {
        TClaveModelo ordinaria = clave;
        ordinaria.TipoDeclaracion = kDeclaracionOrdinaria;
        TDatosModelo o;
        if (LeerModelo(kFicheroModelo202, CasillasModelo202_15(), ordinaria, o)) {
            d.Valores["FECINI"] = o.Valores.value("FECINI");
            for (int i = 0; i <= 9; ++i) {
                const QString campo = QStringLiteral("DATAD%1").arg(i);
                d.Valores[campo] = o.Valores.value(campo);
            }
            d.PonerCasilla(o.Casilla(3) != 0 ? 2 : 31, o.Importe("DUV"));
        }
    }
    CasillaModelo202Cambiada(d, 1, diseno);
    d.Valores["NEG"] = QStringLiteral("*");
    // The company's agency payment in this window's forms: its cash
    // payment gives none.
    if (e.ModalidadPagoAEAT == kPagoAdeudo || e.ModalidadPagoAEAT == kPagoDomiciliacion)
        d.FormaPago = e.ModalidadPagoAEAT;
    else if (e.ModalidadPagoAEAT == 0 && diseno != TDiseno202::Desde2012 && !e.IBANHacienda.trimmed().isEmpty())
        d.FormaPago = kPagoAdeudo;
    if (d.FormaPago != 0)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

QString NombreFichero202(const TClaveModelo& clave) {
    return QString::number(clave.Empresa) + "_" +
           (clave.TipoDeclaracion == kDeclaracionComplementaria ? "C" : "") + "202_" +
           QString::number(clave.Ejercicio) + "_" + QString::number(clave.Periodo) + "P.202";
}

RegistroModelo202_15 RegistroFicheroModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e,
                                                 const QString& carpeta) {
    RegistroModelo202_15 r;
    InicializarRegistroModelo202_15(r);
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero202(d.Clave);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    r.RazonSocial = e.Nombre;
    r.CNAE = e.CNAEActividad;
    r.IBAN = CCCaIBAN(e.IBANHacienda, false);
    r.FechaInicio = d.Valores.value("FECINI").toInt();
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.TipoGravamen =
        TipoGravamen202(Diseno202(d.Clave.Ejercicio, d.Clave.Periodo), d.Valores.value("DATAD5").toInt()).Fichero;
    for (const TCasillaModelo& c : CasillasModelo202_15())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    r.Porcentajes[1] = d.Casilla(17);
    r.Porcentajes[2] = d.Casilla(21);
    r.Porcentajes[3] = d.Casilla(24);
    r.Porcentajes[4] = d.Casilla(29);
    const QStringList marcas = CamposMarcas202();
    for (int i = 0; i < marcas.size(); ++i)
        r.Marcas[size_t(i + 1)] = Marcado(d, marcas[i]);
    r.AIngresar = d.Importe("DUV");
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    r.Justificante = d.Texto("JUS");
    return r;
}

TFicheroModelo FicheroModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo202;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero202(d.Clave);
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores152");
    f.AvisoSinRuta = {QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                            "Confirme si desea indicarla"};
    f.AvisoRutaNoExiste = {"La ruta para grabar el fichero no existe", "Confirme si desea modificarla"};
    f.Escribir = [d, e](const QString& carpeta) {
        RegistroModelo202_15 r = RegistroFicheroModelo202_15(d, e, carpeta);
        GenerarFicheroModelo202_15(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

RegistroBorrador202 RegistroBorradorModelo202_15(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador202 r;
    InicializarRegistroBorrador202(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.FechaEmision = d.FechaEmision;
    r.FechaInicio = d.Valores.value("FECINI").toInt();
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.CNAE = e.CNAEActividad;
    for (const TCasillaModelo& c : CasillasModelo202_15())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    const QStringList orden{"DATAD0", "DATAD1", "DATAD2", "DATAD3", "DATAD4", "DATAD6",
                            "DATAD7", "DATAD8", "DATAD9", "MAR1",   "MAR2",   "MAR3"};
    for (int i = 0; i < orden.size(); ++i)
        r.Marcas[size_t(i)] = d.Texto(orden[i]);
    r.Gravamen =
        TipoGravamen202(Diseno202(d.Clave.Ejercicio, d.Clave.Periodo), d.Valores.value("DATAD5").toInt()).Borrador;
    r.Complementaria = d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.Justificante = d.Texto("JUS");
    r.Negativa = Marcado(d, "NEG");
    const double duv = d.Importe("DUV");
    if (duv != 0) {
        r.AIngresar = duv;
        const QString cuenta = CCCaIBAN(e.IBANHacienda, true);
        if (d.FormaPago == kPagoAdeudo) {
            r.AdeudoenCuenta = true;
            r.NRC = d.NRC;
            r.CCC = cuenta;
        } else if (d.FormaPago == kPagoDomiciliacion) {
            r.Domiciliacion = true;
            r.CCC = cuenta;
        }
    }
    r.ModoImpresion = miPDF;
    return r;
}

bool ImprimirBorradorGuardado202_15(const TClaveModelo& clave, const TEmpresaModelo& e, TModosImpresion modo) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo202, CasillasModelo202_15(), clave, d))
        return false;
    RegistroBorrador202 r = RegistroBorradorModelo202_15(d, e);
    r.ModoImpresion = modo;
    r.eMail = e.EMail;
    r.Asunto = AsuntoBorrador202(clave);
    return ImprimirBorradorModelo202_15(r);
}

QString AsuntoBorrador202(const TClaveModelo& clave) {
    QString a = "Modelo 202 " + QString::number(clave.Periodo) + "/P. Ejercicio " + QString::number(clave.Ejercicio);
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        a += " (Complementaria)";
    return a;
}

// --- The older windows on table 31 ------------------------------------------------

QString NombreFichero202Antiguo(const TClaveModelo& clave) {
    return QString::number(clave.Empresa) + "_" + QString::number(clave.Periodo) + "_" +
           QString::number(clave.Ejercicio) + ".202";
}

RegistroModelo202 RegistroFicheroModelo202(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           TDiseno202 diseno) {
    RegistroModelo202 r;
    InicializarRegistroModelo202(r);
    const bool d2013 = diseno == TDiseno202::Desde2013;
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = d2013 ? NombreFichero202(d.Clave) : NombreFichero202Antiguo(d.Clave);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    r.RazonSocial = e.Nombre;
    r.CNAE = e.CNAEActividad;
    r.CCC = d2013 ? CCCaIBAN(e.IBANHacienda, false) : IBANaCCC(e.IBANHacienda, false);
    r.FechaInicio = d.Valores.value("FECINI").toInt();
    if (d2013)
        r.Navieras = Marcado(d, "DATAD0");
    r.Reducida = Marcado(d, "DATAD1");
    r.Volumen = Marcado(d, "DATAD2");
    r.Cooperativa = Marcado(d, "DATAD3") ? 1 : Marcado(d, "DATAD4") ? 2 : 0;
    r.TipoGravamen = TipoGravamen202(diseno, d.Valores.value("DATAD5").toInt()).Fichero;
    r.CifraNegocios = Marcado(d, "DATAD6") ? 1 : Marcado(d, "DATAD7") ? 2 : Marcado(d, "DATAD8") ? 3 : 0;
    r.Entidades = Marcado(d, "DATAD9");
    for (int n = 1; n <= 9; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    const QList<int> resto =
        d2013 ? QList<int>{13, 14, 16, 18, 19, 20, 22, 23, 25, 26, 27, 28, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 42}
              : QList<int>{13, 14, 16, 18, 19, 20, 22, 23, 25, 26, 27, 28, 30, 31, 32, 33, 34};
    for (int i = 0; i < resto.size(); ++i)
        r.Casillas[size_t(10 + i)] = d.Casilla(resto[i]);
    r.Porcentajes[1] = d.Casilla(17);
    r.Porcentajes[2] = d.Casilla(21);
    r.Porcentajes[3] = d.Casilla(24);
    r.Porcentajes[4] = d.Casilla(29);
    r.AIngresar = d2013 ? (d.Casilla(34) != 0 ? d.Casilla(34) : d.Casilla(3)) : d.Importe("DUV");
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    r.Justificante = d.Texto("JUS");
    r.Complementaria = d.Clave.ConTipo && d.Clave.TipoDeclaracion == kDeclaracionComplementaria;
    r.FechaEmision = d.FechaEmision;
    r.PersonaContacto = d2013 ? e.PersonaModelos : QString();
    r.TelefonoContacto = d2013 ? e.TelefonoModelos : e.Telefono;
    return r;
}

namespace {

// The file road of a record of the pages: its writer and its errors.
template <typename Hacer> TFicheroModelo FicheroPaginas202(const TDatosModelo& d, const QString& nombre, Hacer hacer) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo202;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = nombre;
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores152");
    f.AvisoSinRuta = {QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                            "Confirme si desea indicarla"};
    f.AvisoRutaNoExiste = {"La ruta para grabar el fichero no existe", "Confirme si desea modificarla"};
    f.Escribir = [hacer](const QString& carpeta) {
        RegistroModelo202 r = hacer(carpeta);
        GenerarFicheroModelo202(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

} // namespace

TFicheroModelo FicheroModelo202(const TDatosModelo& d, const TEmpresaModelo& e, TDiseno202 diseno) {
    TFicheroModelo f = FicheroPaginas202(
        d, diseno == TDiseno202::Desde2013 ? NombreFichero202(d.Clave) : NombreFichero202Antiguo(d.Clave),
        [d, e, diseno](const QString& carpeta) { return RegistroFicheroModelo202(d, e, carpeta, diseno); });
    if (diseno == TDiseno202::Desde2012)
        f.AvisoRutaNoExiste[1] = "Confirme si desea indicarla";
    return f;
}

RegistroBorrador202 RegistroBorradorModelo202(const TDatosModelo& d, const TEmpresaModelo& e, TDiseno202 diseno) {
    RegistroBorrador202 r = RegistroBorradorModelo202_15(d, e);
    const TTipoGravamen202 g = TipoGravamen202(diseno, d.Valores.value("DATAD5").toInt());
    r.Gravamen = g.Borrador;
    // Marks 1 to 3 of the later page do not exist in these designs; the
    // one of 2012 has no first data mark either.
    for (int i = 9; i < 12; ++i)
        r.Marcas[size_t(i)].clear();
    if (diseno == TDiseno202::Desde2012) {
        r.Marcas[0].clear();
        for (int n : {36, 37, 38, 39, 40, 42})
            r.Casillas[size_t(n)] = 0;
        if (r.AdeudoenCuenta)
            r.CCC.clear();
        else if (r.Domiciliacion)
            r.CCC = IBANaCCC(e.IBANHacienda, true);
    }
    for (int n = 43; n <= 52; ++n)
        r.Casillas[size_t(n)] = 0;
    return r;
}

// --- The design of 2010 ----------------------------------------------------------

const TTablaCasillas& CasillasModelo202_10() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c =
            CasillasNumeradas(Hasta(23), {3, 9, 11, 12, 13, 19, 21, 22, 23}, {8, 16, 21, 23}, Misma);
        CamposResultado(c, true);
        c << TCasillaModelo{0, "COMPLE", TValorCasilla::Texto, "EtiComplementaria", -1, false, 1};
        c << TCasillaModelo{0, "GEMP", TValorCasilla::Texto, "EtiMarca1", -1, false, 1};
        c << TCasillaModelo{0, "FECINI", TValorCasilla::Fecha, "EtiFechaInicio", -1, false, 10};
        return c;
    }();
    return t;
}

void CalcularModelo202_10(TDatosModelo& d) {
    auto c = [&d](int n) { return d.Casilla(n); };
    double duv = 0;
    if (c(3) != 0) {
        duv = c(3);
    } else if (c(9) != 0 || c(13) != 0) {
        const double bloque = c(9) != 0 ? c(9) : c(13);
        const double c19 = R((bloque - c(14) - c(15)) * c(16) / 100 - c(17) - c(18));
        d.PonerCasilla(19, c19 < 0 ? 0 : c19);
        duv = d.Casilla(19);
    }
    d.PonerImporte("DUV", duv);
    d.Valores["NEG"] = duv == 0 ? QStringLiteral("*") : QString();
}

QString CasillaModelo202_10Cambiada(TDatosModelo& d, int numero) {
    auto c = [&d](int n) { return d.Casilla(n); };
    switch (numero) {
    case 1:
    case 2:
        Bloque1(d);
        break;
    case 7:
    case 8:
        d.PonerCasilla(9, R(c(7) * c(8) / 100));
        d.PonerCasilla(16, 100);
        break;
    case 10:
    case 20:
    case 21:
    case 23:
        d.PonerCasilla(22, R(c(10) - c(20)));
        if (c(20) != 0)
            d.PonerCasilla(21, 17);
        if (c(22) != 0)
            d.PonerCasilla(23, 21);
        d.PonerCasilla(11, R(c(20) * c(21) / 100));
        d.PonerCasilla(12, R(c(22) * c(23) / 100));
        d.PonerCasilla(13, R(c(11) + c(12)));
        d.PonerCasilla(16, 100);
        break;
    case 14: case 15: case 16: case 17: case 18:
        break;
    default:
        return {};
    }
    CalcularModelo202_10(d);
    return {};
}

TDatosModelo NuevoModelo202_10(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                               const QDate& hoy, const TTablaCasillas& tabla) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : tabla)
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString())
                             : CasillaEntera(c.Valor)        ? QVariant(0)
                                                             : QVariant(0.0);
    if (d.Valores.contains("NEG"))
        d.Valores["NEG"] = QStringLiteral("*");
    d.FormaPago = e.ModalidadPagoAEAT;
    if (d.FormaPago != 0 && d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

namespace {

// The head of the records of table 30: the file, the keys, the filer and
// the 20-digit account.
RegistroModelo202 CabeceraTabla30(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta) {
    RegistroModelo202 r;
    InicializarRegistroModelo202(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero202Antiguo(d.Clave);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    r.RazonSocial = e.ApellidosFisicas.isEmpty() ? e.Nombre : e.ApellidosFisicas;
    r.CCC = IBANaCCC(e.IBANHacienda, false);
    return r;
}

} // namespace

RegistroModelo202 RegistroFicheroModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e,
                                              const QString& carpeta) {
    RegistroModelo202 r = CabeceraTabla30(d, e, carpeta);
    r.FechaInicio = d.Valores.value("FECINI").toInt();
    r.GranEmpresa = Marcado(d, "GEMP");
    for (int n = 1; n <= 23; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.AIngresar = d.Importe("DUV");
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    r.Justificante = d.Texto("JUS");
    r.FechaEmision = d.FechaEmision;
    return r;
}

QString NombreFicheroNRC202(const TClaveModelo& clave) {
    return QString::number(clave.Empresa) + "_" + QString::number(clave.Periodo) + "_" +
           QString::number(clave.Ejercicio) + "_202.NRC";
}

RegistroModeloNRC RegistroNRCModelo202(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta) {
    RegistroModeloNRC n;
    InicializarRegistroModeloNRC(n);
    n.RutaFichero = carpeta;
    n.NombreFichero = NombreFicheroNRC202(d.Clave);
    n.Modelo = kNumeroModelo202;
    n.Ejercicio = d.Clave.Ejercicio;
    n.Periodo = d.Clave.Periodo;
    n.NIF = e.NIF;
    n.Letras = e.LetrasFiscales;
    n.Administracion = e.AdminHacienda;
    n.Importe = d.Importe("DUV");
    n.Fecha = d.FechaEmision;
    n.NRC = d.NRC.trimmed().toUpper();
    return n;
}

namespace {

// The payment-reference request beside the file: a charge to the account
// with an NRC and an amount to pay.
void ConSolicitudNRC(TFicheroModelo& f, const TDatosModelo& d, const TEmpresaModelo& e) {
    f.NombreNRC = NombreFicheroNRC202(d.Clave);
    if (!HayFicheroNRC(d.FormaPago, d.NRC, d.Importe("DUV")))
        return;
    f.NRC = d.NRC;
    f.EscribirNRC = [d, e](const QString& carpeta) {
        RegistroModeloNRC n = RegistroNRCModelo202(d, e, carpeta);
        if (GenerarFicheroModeloNRC(n))
            return QString();
        return n.Error.isEmpty() ? QStringLiteral("No se ha podido escribir el fichero") : n.Error;
    };
}

} // namespace

TFicheroModelo FicheroModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f = FicheroPaginas202(d, NombreFichero202Antiguo(d.Clave), [d, e](const QString& carpeta) {
        // An exercise before 2010 (typed after the period was left) is
        // filed in the line of its own design, filled as the window of
        // those years fills it from the boxes of the same names.
        return d.Clave.Ejercicio < 2010 ? RegistroFicheroModelo202_09(d, e, carpeta)
                                        : RegistroFicheroModelo202_10(d, e, carpeta);
    });
    ConSolicitudNRC(f, d, e);
    return f;
}

// --- The design up to 2009 -------------------------------------------------------

const TTablaCasillas& CasillasModelo202_09() {
    static const TTablaCasillas t = [] {
        // The writer's boxes 1 to 22 in the order of the page.
        static const QList<int> orden{1, 16, 2, 3, 4, 5, 6, 14, 7, 15, 8, 9, 17, 19, 18, 20, 21, 10, 11, 12, 22, 13};
        TTablaCasillas c = CasillasNumeradas(Hasta(22), {2, 5, 7, 8, 9, 13, 15, 21}, {4},
                                             [](int n) { return int(orden.indexOf(n)) + 1; });
        CamposResultado(c, false);
        return c;
    }();
    return t;
}

QString CasillaModelo202_09Cambiada(TDatosModelo& d, int numero) {
    auto c = [&d](int n) { return d.Casilla(n); };
    switch (numero) {
    case 1:
    case 16:
        d.PonerCasilla(2, R(R(c(1) * 18 / 100) - c(16)));
        break;
    case 3:
    case 4:
        d.PonerCasilla(5, R(c(3) * c(4) / 100));
        break;
    case 6:
    case 14:
        d.PonerCasilla(15, R(c(6) - c(14)));
        d.PonerCasilla(7, R(c(14) * 17 / 100));
        d.PonerCasilla(8, R(c(15) * 21 / 100));
        d.PonerCasilla(9, R(c(7) + c(8)));
        break;
    case 19:
    case 20:
        d.PonerCasilla(21, R(c(19) + c(20)));
        break;
    case 10: case 11: case 12: case 22:
        break;
    default:
        return {};
    }
    if (c(2) != 0) {
        // Box 2 below 0 (a deduction above the quota) leaves nothing to pay,
        // never a negative amount.
        d.PonerImporte("DUV", c(2) > 0 ? c(2) : 0);
        return {};
    }
    const double x = c(5) != 0 ? c(5) : c(9) != 0 ? c(9) : c(21);
    const double r = R(x - c(10) - c(11) - c(22) - c(12));
    d.PonerCasilla(13, r > 0 ? r : 0);
    d.PonerImporte("DUV", d.Casilla(13));
    return {};
}

RegistroModelo202 RegistroFicheroModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e,
                                              const QString& carpeta) {
    RegistroModelo202 r = CabeceraTabla30(d, e, carpeta);
    r.Letras = e.LetrasFiscales;
    r.Administracion = e.AdminHacienda;
    r.Nombre = e.NombreFisicas;
    r.TipoVia = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.CodigoPostal = e.CodigoPostal;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    for (const TCasillaModelo& c : CasillasModelo202_09())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    r.AIngresar = d.Importe("DUV");
    r.TipodeIngreso = TipoIngreso(d.FormaPago);
    r.FechaEmision = d.FechaEmision;
    r.Justificante = d.Texto("JUS");
    return r;
}

TFicheroModelo FicheroModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f = FicheroPaginas202(d, NombreFichero202Antiguo(d.Clave), [d, e](const QString& carpeta) {
        return RegistroFicheroModelo202_09(d, e, carpeta);
    });
    ConSolicitudNRC(f, d, e);
    return f;
}

TFicheroModelo FicheroPapelModelo202_09(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f = FicheroPaginas202(d, QString(), [d, e](const QString&) {
        RegistroModelo202 r = RegistroFicheroModelo202_09(d, e, QString());
        r.TipodeProceso = tpListado;
        r.NombreFichero.clear();
        r.HojaAdicional = HojaAdicionalParametros();
        return r;
    });
    // The module prints it itself: no file, no payment request, no PDF.
    f.ImprimeModulo = true;
    return f;
}

QString NombrePeriodo202(int periodo) {
    static const char* const nombres[] = {"1P - 20 abril", "2P - 20 octubre", "3P - 20 diciembre"};
    return periodo >= 1 && periodo <= 3 ? QString::fromLatin1(nombres[periodo - 1]) : QString();
}

QStringList ItemsPeriodo202() { return {"1P - 20 Abril", "2P - 20 Octubre", "3P - 20 Diciembre"}; }

RegistroBorrador202 RegistroBorradorModelo202_10(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador202 r;
    InicializarRegistroBorrador202(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.FechaEmision = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.FechaInicio = d.Valores.value("FECINI").toInt();
    for (int n = 1; n <= 23; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.Complementaria = Marcado(d, "COMPLE");
    r.Justificante = d.Texto("JUS");
    r.Negativa = Marcado(d, "NEG");
    r.GranEmpresa = Marcado(d, "GEMP");
    const double duv = d.Importe("DUV");
    if (duv != 0) {
        r.AIngresar = duv;
        if (d.FormaPago > kPagoEfectivo) {
            r.AdeudoenCuenta = true;
            r.CCC = IBANaCCC(e.IBANHacienda, true);
        }
    }
    return r;
}

bool ImprimirBorradorGuardado202_10(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo202Antiguo, CasillasModelo202_10(), clave, d))
        return false;
    RegistroBorrador202 r = RegistroBorradorModelo202_10(d, e);
    PonerSalidaBorrador202(r, s);
    return ImprimirBorradorModelo202_10(r);
}

void PonerSalidaBorrador202(RegistroBorrador202& r, const TSalidaBorrador& s) {
    r.ModoImpresion = s.ModoImpresion;
    r.Copias = s.Copias;
    r.eMail = s.eMail;
    r.Asunto = s.Asunto;
    r.Mensaje = s.Mensaje;
}

bool ImprimirBorradorGuardado202(const TClaveModelo& clave, const TEmpresaModelo& e, TDiseno202 diseno,
                                 const TSalidaBorrador& s) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo202, CasillasModelo202_15(), clave, d))
        return false;
    RegistroBorrador202 r = RegistroBorradorModelo202(d, e, diseno);
    PonerSalidaBorrador202(r, s);
    // Each design is drawn on its own form.
    return diseno == TDiseno202::Desde2012 ? ImprimirBorradorModelo202_12(r)
                                           : ImprimirBorradorModelo202_14(r);
}
