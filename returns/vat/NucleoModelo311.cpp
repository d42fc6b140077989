/*
 * Computes the annual return 311 and builds its file, paper and draft records from one set of
 * named fields. A changed field enters through CampoModelo311Cambiado: a partial result goes first
 * into box 1 through SalidaParte1_311, then CalculoTotal311 works down to box 16 and splits it by
 * sign into an amount to pay or to refund. The record functions copy the figures without
 * recomputing them. The list of partial results sets their order in the table, the sum and the
 * draft, while the file record has one more place among them.
 */
#include "returns/vat/NucleoModelo311.h"

#include "common/Identificadores.h"
#include "returns/vat/BorradoresVentanaIVA.h"
#include "data/Acceso.h"
#include "data/Moneda.h"
#include "output/FicheroAEAT.h"
#include "platform/Rutas.h"

namespace {

// Derived boxes are rounded as they are stored, so each formula starts from figures already
// rounded.
double R(double v) { return RedondearMoneda(v, MoEuros); }

// The partial results in the order of the draft.
const QStringList kCuotas{"CUO1", "CUO2", "CUO3", "CUO5", "CUO6", "CUO7"};
// The boxes whose exit runs the total.
const QList<int> kCasillasTotal{1, 2, 4, 5, 6, 8, 9, 11, 12, 15};

bool Marca(const TDatosModelo& d, const char* campo) { return d.Texto(QLatin1String(campo)) == "*"; }

// The field is read without naming a key, so it depends on the record the search has just found;
// the && stops the read when there is none.
bool HojaAdicional() { return BuscarClave1(10, 1) && LeerCampo(10, "HOJADI").toString() == QLatin1String("*"); }

} // namespace

const TTablaCasillas& CasillasModelo311() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (int n = 1; n <= 3; ++n) {
            c << TCasillaModelo{0, QStringLiteral("EPI%1").arg(n), TValorCasilla::Texto,
                                QStringLiteral("EtiEpigrafe%1").arg(n), n, false, 5};
            c << TCasillaModelo{0, QStringLiteral("ACT%1").arg(n), TValorCasilla::Texto,
                                QStringLiteral("EtiActividad%1").arg(n), n, false, 30};
        }
        // The label follows the position and the field keeps its own number, which skips 4: CUO5
        // is fourth in the list and gets EtiCuota4.
        for (int i = 1; i <= kCuotas.size(); ++i)
            c << TCasillaModelo{0, kCuotas[i - 1], TValorCasilla::Importe, QStringLiteral("EtiCuota%1").arg(i), i,
                                false, 10};
        // These are the boxes written by SalidaParte1_311 (box 1) and CalculoTotal311 (the
        // others). A new formula box has to be added here as well.
        static const QList<int> calculadas{1, 3, 7, 10, 11, 13, 16};
        for (int n = 1; n <= 16; ++n)
            c << TCasillaModelo{n, QStringLiteral("CAS%1").arg(n), TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n), n, calculadas.contains(n), 10};
        c << TCasillaModelo{0, "ING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "COMPEN", TValorCasilla::Importe, "EtiACompensar", -1, false, 10};
        c << TCasillaModelo{0, "IMPDEV", TValorCasilla::Importe, "EtiADevolver", -1, true, 10};
        c << TCasillaModelo{0, "SINACT", TValorCasilla::Texto, "EtiSinActividad", -1, false, 1};
        c << TCasillaModelo{0, "COMPLE", TValorCasilla::Texto, "EtiComplementaria", -1, false, 1};
        // Never typed in this window: the receipt of the return corrected.
        c << TCasillaModelo{0, "NUMCOM", TValorCasilla::Texto, "EtiJustificante", -1, true, 13};
        return c;
    }();
    return t;
}

const QHash<QString, QString>& ControlesModelo311() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> c{{"ING", "CasillaI"},           {"COMPEN", "CasillaCompensar"},
                                  {"IMPDEV", "CasillaDevolucion"}, {"SINACT", "SinActividad"},
                                  {"COMPLE", "Complementaria"},    {"NUMCOM", "Justificante"}};
        for (int n = 1; n <= 3; ++n) {
            c.insert(QStringLiteral("EPI%1").arg(n), QStringLiteral("Epigrafe%1").arg(n));
            c.insert(QStringLiteral("ACT%1").arg(n), QStringLiteral("Actividad%1").arg(n));
        }
        // The control takes the number of the field and not its position, so CUO5 maps to Cuota5.
        for (const QString& k : kCuotas)
            c.insert(k, "Cuota" + k.mid(3));
        return c;
    }();
    return h;
}

// With type and period switched off, one company has one return per exercise, and a complementary
// return is told by its COMPLE mark instead of by the key.
TClaveModelo Clave311(int ejercicio, int empresa) {
    TClaveModelo k;
    k.Ejercicio = ejercicio;
    k.Empresa = empresa;
    k.ConTipo = false;
    k.ConPeriodo = false;
    return k;
}

// An empty text means the exercise is accepted: 2013 passes, 2014 gets the message.
QString ComprobarEjercicio311(int ejercicio) {
    if (ejercicio >= kAnoUnificado311)
        return QStringLiteral("El modelo 311 se ha unificado en el modelo 303 a partir del ejercicio 2014");
    return {};
}

// The order of the lines matters, because each box reads those written above it. With 1000 in box
// 1, 200 in box 2, 300 in box 8, 100 in box 12, 450 in box 15 and the other typed boxes at 0, box
// 3 is 800, 7 is 800, 10 is 300, 11 is 500, 13 is 400 and 16 is -50. Box 14 enters no formula.
void CalculoTotal311(TDatosModelo& d) {
    // Reads the live values through the reference, not a copy, so results stored a line earlier
    // are seen.
    auto c = [&d](int n) { return d.Casilla(n); };
    d.PonerCasilla(3, R(c(1) - c(2)));
    d.PonerCasilla(7, R(c(3) + c(4) + c(5) + c(6)));
    d.PonerCasilla(10, R(c(8) + c(9)));
    d.PonerCasilla(11, R(c(7) - c(10)));
    d.PonerCasilla(13, R(c(11) - c(12)));
    d.PonerCasilla(16, R(c(13) - c(15)));
    // Every run leaves nothing to carry forward.
    d.PonerImporte("COMPEN", 0);
    // At most one of the two amounts is other than zero, and a refund is kept as a positive
    // figure: -50 in box 16 gives 50 in IMPDEV and 0 in ING.
    d.PonerImporte("ING", c(16) > 0 ? c(16) : 0);
    d.PonerImporte("IMPDEV", c(16) < 0 ? -c(16) : 0);
}

// Box 1 is replaced by the sum of the six partial results, so a figure typed there lasts until one
// of them changes.
void SalidaParte1_311(TDatosModelo& d) {
    double suma = 0;
    for (const QString& k : kCuotas)
        suma += d.Importe(k);
    d.PonerCasilla(1, R(suma));
    CalculoTotal311(d);
}

void CampoModelo311Cambiado(TDatosModelo& d, const QString& campo) {
    if (kCuotas.contains(campo)) {
        SalidaParte1_311(d);
        return;
    }
    // The lookup may find nothing, hence the test of the pointer before its number is read. Fields
    // outside the numbered boxes carry number 0, which is not in the list, so leaving a text or a
    // mark computes nothing.
    const TCasillaModelo* c = BuscarCampo(CasillasModelo311(), campo);
    if (c && kCasillasTotal.contains(c->Numero))
        CalculoTotal311(d);
}

TDatosModelo NuevoModelo311(const TClaveModelo& clave, const TEmpresaModelo& e, const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    // Each field of the table gets a value of its type, so the return starts complete though
    // empty.
    for (const TCasillaModelo& c : CasillasModelo311())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    d.FormaPago = e.ModalidadPagoAEAT;
    // The account is set for these two payment forms; with any other, `d.IBAN` keeps its initial
    // value.
    if (d.FormaPago == kPagoAdeudo || d.FormaPago == kPagoDomiciliacion)
        d.IBAN = CCCaIBAN(e.IBANHacienda, false);
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

QString NombreFichero311(const TClaveModelo& clave) {
    return QStringLiteral("%1_%2.311").arg(clave.Empresa).arg(clave.Ejercicio);
}

RegistroModelo311 RegistroFicheroModelo311(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta,
                                           bool papel, bool hojaAdicional) {
    RegistroModelo311 r;
    InicializarRegistroModelo311(r);
    // In a paper run the process type, folder and file name keep what the initialiser gave them.
    if (!papel) {
        r.TipodeProceso = tpInternet;
        r.RutaInternet = carpeta;
        r.NombreFichero = NombreFichero311(d.Clave);
    }
    r.Ejercicio = d.Clave.Ejercicio;
    r.Letras = e.LetrasFiscales;
    r.Administracion = e.AdminHacienda;
    r.NIF = e.NIF;
    r.RazonSocial = e.ApellidosFisicas;
    // A first name holding a lone dot stands for no name and is sent empty.
    r.Nombre = e.NombreFisicas == "." ? QString() : e.NombreFisicas;
    r.TipoVia = e.TipoVia;
    r.Domicilio = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.CodigoPostal = e.CodigoPostal;
    r.Poblacion = e.Poblacion;
    r.Provincia = e.Provincia;
    // The account comes from the company data and not from `d.IBAN`. The trim makes an account of
    // blanks count as none.
    r.CCC = e.IBANHacienda.trimmed().isEmpty() ? QString() : IBANaCCC(e.IBANHacienda, false);
    r.PersonaContacto = e.PersonaModelos;
    r.TelefonoContacto = e.TelefonoModelos;
    for (int n = 1; n <= 3; ++n) {
        r.Epigrafes[size_t(n)] = d.Texto(QStringLiteral("EPI%1").arg(n));
        r.Actividades[size_t(n)] = d.Texto(QStringLiteral("ACT%1").arg(n));
    }
    // The fourth result of the file is always empty.
    const double cuotas[] = {d.Importe("CUO1"), d.Importe("CUO2"), d.Importe("CUO3"), 0,
                             d.Importe("CUO5"), d.Importe("CUO6"), d.Importe("CUO7")};
    // With the empty fourth place, CUO5 to CUO7 land on indexes 5 to 7, matching their own
    // numbers.
    for (int i = 1; i <= 7; ++i)
        r.Cuotas[size_t(i)] = cuotas[i - 1];
    for (int n = 1; n <= 16; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.ACompensar = d.Importe("COMPEN");
    r.ADevolver = d.Importe("IMPDEV");
    r.AIngresar = d.Importe("ING");
    r.SinActividad = Marca(d, "SINACT");
    r.Complementaria = Marca(d, "COMPLE");
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
    r.Justificante = d.Texto("NUMCOM");
    r.Localidad = e.Poblacion;
    r.FechaEmision = d.FechaEmision;
    r.HojaAdicional = hojaAdicional;
    return r;
}

TFicheroModelo FicheroModelo311(const TDatosModelo& d, const TEmpresaModelo& e, bool papel) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo311;
    f.Ejercicio = d.Clave.Ejercicio;
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores08");
    if (papel) {
        // The agency's module prints it: no folder, no file, and from 2013
        // its PDF is shown.
        f.ImprimeModulo = true;
        f.SinCarpeta = true;
        // For 2012 or earlier the path is left unset, even though the module still prints.
        if (d.Clave.Ejercicio >= kPrimerAnoPDF311)
            f.PDFModulo = platform::joinPath(CarpetaTrabajoAEAT(), "A.PDF");
    } else {
        f.Nombre = NombreFichero311(d.Clave);
    }
    // Read once here and captured as a plain value, so the later write does not depend on which
    // record of file 10 is current by then.
    const bool hoja = HojaAdicional();
    // Copies of the return and the company travel with the function object, which runs after this
    // call has ended.
    f.Escribir = [d, e, papel, hoja](const QString& carpeta) {
        RegistroModelo311 r = RegistroFicheroModelo311(d, e, carpeta, papel, hoja);
        GenerarFicheroModelo311(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

RegistroBorrador311 RegistroBorradorModelo311(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador311 r;
    InicializarRegistroBorrador311(r);
    r.Ano = d.Clave.Ejercicio;
    r.Fecha = d.FechaEmision;
    PonerDomicilioBorrador(r, e);
    for (int n = 1; n <= 3; ++n) {
        r.Epigrafes[size_t(n)] = d.Texto(QStringLiteral("EPI%1").arg(n));
        r.Actividades[size_t(n)] = d.Texto(QStringLiteral("ACT%1").arg(n));
    }
    // Unlike the file, the draft packs the six results without a gap, so CUO5 goes to index 4 and
    // CUO7 to index 6.
    for (int i = 1; i <= kCuotas.size(); ++i)
        r.Cuotas[size_t(i)] = d.Importe(kCuotas[i - 1]);
    for (int n = 1; n <= 16; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.ACompensar = d.Importe("COMPEN");
    r.SinActividad = Marca(d, "SINACT");
    const QString cuenta = e.IBANHacienda.trimmed().isEmpty() ? QString() : IBANaCCC(e.IBANHacienda, true);
    // A zero amount leaves the initial values of the record untouched, account included.
    if (d.Importe("ING") != 0) {
        r.AIngresar = d.Importe("ING");
        // The test relies on the order of the payment codes: those numbered above cash count as
        // paid through the account.
        if (d.FormaPago > kPagoEfectivo) {
            r.AdeudoenCuenta = true;
            r.CCC = cuenta;
        }
    }
    if (d.Importe("IMPDEV") != 0) {
        r.ADevolver = d.Importe("IMPDEV");
        // A refund takes the account whatever the payment form, in a field apart from the one used
        // for paying.
        r.CCCDevolver = cuenta;
    }
    // Here the receipt depends on the mark, whereas the file record copies mark and receipt
    // independently.
    if (Marca(d, "COMPLE")) {
        r.Complementaria = true;
        r.Justificante = d.Texto("NUMCOM");
    }
    return r;
}

QString AsuntoBorrador311(const TClaveModelo& clave) {
    return QStringLiteral("Modelo 311. Ejercicio %1").arg(clave.Ejercicio);
}

bool ImprimirBorradorGuardado311(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo311, CasillasModelo311(), clave, d))
        return false;
    // The record is filled first and the output settings are laid over it just before printing.
    RegistroBorrador311 r = RegistroBorradorModelo311(d, e);
    PonerSalidaBorrador(r, s);
    return ImprimirBorradorModelo311(r);
}
