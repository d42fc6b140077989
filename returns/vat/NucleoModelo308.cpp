/*
 * Computes the refund claimed in a return 308 and prepares the records for its file writers and
 * its draft. Periods are positions in one mixed list of months, quarters and the whole year, and
 * the functions that name a period, a file or a subject decode that number. Edited boxes go
 * through CasillaModelo308Cambiada, which refreshes the quota of the line and then calls
 * CalculoModelo308 to choose the amount DUV. The record functions copy boxes and texts by number
 * without recalculating, so the box table, the control names and the order of the texts have to
 * stay in step.
 */
#include "returns/vat/NucleoModelo308.h"

#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "returns/vat/BorradoresVentanaIVA.h"
#include "common/Textos.h"
#include "data/Moneda.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

} // namespace

// The position in this list, counted from 1, is the period number stored in the key, so adding,
// removing or moving an item changes the meaning of stored returns and breaks the ranges tested
// below.
QStringList ItemsPeriodo308() {
    QStringList items = ItemsPeriodoModelo(true);
    items << "------------------";
    items << ItemsPeriodoModelo(false);
    items << "-----------------" << "OA - Anual";
    return items;
}

bool SeparadorPeriodo308(int periodo) { return periodo == 13 || periodo == 18; }

// Quarters start at 14, hence the 13 taken off: 15 gives "2T", while month 3 gives "03".
QString TextoPeriodo308(int periodo) {
    if (periodo >= 1 && periodo <= 12)
        return EnteroConCeros(periodo, 2);
    if (periodo >= 14 && periodo <= 17)
        return QString::number(periodo - 13) + "T";
    return periodo == 19 ? QStringLiteral("OA") : QString();
}

// A separator or 0 gives an empty name, and the subject of the draft then ends after the exercise.
QString NombrePeriodo308(int periodo) {
    const QString texto = TextoPeriodo308(periodo);
    if (periodo >= 1 && periodo <= 12)
        return "Periodo " + texto + " (" + NombreMes(periodo, false) + ")";
    if (periodo >= 14 && periodo <= 17)
        return "Periodo " + texto + " (" + NombreTrimestre(periodo - 13, true) + ")";
    return periodo == 19 ? QStringLiteral("Periodo OA (Anual)") : QString();
}

QString AsuntoBorrador308(const TClaveModelo& clave) {
    return QStringLiteral("Datos Modelo 308. Ejercicio %1. ").arg(clave.Ejercicio) + NombrePeriodo308(clave.Periodo);
}

const TTablaCasillas& CasillasModelo308() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (int n = 1; n <= 20; ++n) {
            // Rates get a width of 3, the other boxes 10. Only 7 and 17 are flagged as calculated:
            // the line quotas can be typed over.
            const bool tipo = n == 2 || n == 5 || n == 9 || n == 12 || n == 15;
            c << TCasillaModelo{n, QStringLiteral("CAS%1").arg(n), TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n), n, n == 7 || n == 17, tipo ? 3 : 10};
        }
        c << TCasillaModelo{0, "DUV", TValorCasilla::Importe, "EtiImporte", -1, true, 10};
        // Widths of TEX1 and TEX2; the index is evaluated only for those two, and the remaining
        // texts take 40.
        const int largos[] = {10, 14};
        for (int n = 1; n <= 14; ++n)
            c << TCasillaModelo{0, QStringLiteral("TEX%1").arg(n), TValorCasilla::Texto,
                                QStringLiteral("EtiTexto%1").arg(n), n, false, n <= 2 ? largos[n - 1] : 40};
        c << TCasillaModelo{0, "ESL", TValorCasilla::Importe, "EtiEslora", -1, false, 3};
        c << TCasillaModelo{0, "ANOFAB", TValorCasilla::Entero, "EtiFabricacion", -1, false, 4};
        c << TCasillaModelo{0, "PES", TValorCasilla::Importe, "EtiPeso", -1, false, 8};
        return c;
    }();
    return t;
}

// Ties each typed field to its control. The numbers do not run in parallel (TEX3 is Actividad2 and
// TEX4 is Actividad1), so a name cannot be worked out from the field. Quotas and totals such as
// CAS3 or CAS17 have no entry.
const QHash<QString, QString>& ControlesModelo308() {
    static const QHash<QString, QString> h{
        {"CAS1", "Precio1"},      {"CAS2", "Tipo1"},        {"CAS4", "Precio2"},       {"CAS5", "Tipo2"},
        {"CAS8", "Base1"},        {"CAS9", "Porcentaje1"},  {"CAS11", "Base2"},        {"CAS12", "Porcentaje2"},
        {"CAS14", "Base3"},       {"CAS15", "Porcentaje3"}, {"DUV", "Importe"},        {"TEX1", "NIFAcq"},
        {"TEX2", "Entrada3"},     {"TEX3", "Actividad2"},   {"TEX4", "Actividad1"},    {"TEX5", "Entrada1"},
        {"TEX6", "Entrada5"},     {"TEX7", "Entrada4"},     {"TEX8", "Entrada6"},      {"TEX9", "Entrada7"},
        {"TEX10", "Entrada10"},   {"TEX11", "Entrada8"},    {"ESL", "Entrada9"},       {"TEX12", "Entrada11"},
        {"TEX13", "Entrada14"},   {"TEX14", "Entrada12"},   {"ANOFAB", "Entrada13"},   {"PES", "Entrada15"}};
    return h;
}

// The flags leave out the type and put the company last, which has to agree with the key of the
// table that LeerModelo searches.
TClaveModelo Clave308(int ejercicio, int periodo, int empresa) {
    TClaveModelo k;
    k.Ejercicio = ejercicio;
    k.Periodo = periodo;
    k.Empresa = empresa;
    k.ConTipo = false;
    k.EmpresaAlFinal = true;
    return k;
}

// With 210 in box 3 and 180 in box 6, box 7 gets 180. If either quota is 0 and the other positive,
// box 7 is 0 and the amount comes from another box.
void CalculoModelo308(TDatosModelo& d) {
    // The smaller of the two quotas; equal ones give box 6.
    d.PonerCasilla(7, d.Casilla(6) > d.Casilla(3) ? d.Casilla(3) : d.Casilla(6));
    d.PonerCasilla(17, R(d.Casilla(10) + d.Casilla(13) + d.Casilla(16)));
    double importe = d.Casilla(17);
    // The last box that is not 0 wins, so the order of the list is a priority read backwards: 7,
    // then 18, then 20, and box 17 when all three are 0. With 300 in box 17 and 150 in box 18, the
    // amount is 150, or 180 once box 7 holds 180.
    for (int n : {20, 18, 7})
        if (d.Casilla(n) != 0)
            importe = d.Casilla(n);
    d.PonerImporte("DUV", importe);
}

// A quota typed by hand is not in the map, so it is kept and just the claim is recomputed; it is
// replaced when the base or rate of its line changes.
void CasillaModelo308Cambiada(TDatosModelo& d, int numero) {
    // Each line: its base (or price) and rate, and the quota they give.
    static const QHash<int, int> cuotas{{1, 3}, {2, 3}, {4, 6}, {5, 6}, {8, 10}, {9, 10},
                                        {11, 13}, {12, 13}, {14, 16}, {15, 16}};
    // The value is 0 for a box without a quota, which no line uses. Base and rate are the two
    // boxes before the quota: for box 9 the quota is 10, so 1000 in box 8 at 21 gives 210.
    if (const int cuota = cuotas.value(numero); cuota != 0)
        d.PonerCasilla(cuota, R(d.Casilla(cuota - 2) * d.Casilla(cuota - 1) / 100));
    else if (numero == 19 || numero > 20)
        return;
    CalculoModelo308(d);
}

// Unlike the draft, which prints the account with any amount, this needs a bank payment form as
// well. A blank account is tested before the conversion.
QString CuentaVisible308(const TDatosModelo& d, const QString& ibanHacienda) {
    const bool banco = d.FormaPago == kPagoAdeudo || d.FormaPago == kPagoDomiciliacion;
    return banco && d.Importe("DUV") != 0 && !ibanHacienda.trimmed().isEmpty() ? IBANaCCC(ibanHacienda, true)
                                                                               : QString();
}

TDatosModelo NuevoModelo308(const TClaveModelo& clave, const TEmpresaModelo& e, const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    // Each field starts with a value of its own kind, text, integer or decimal; ANOFAB is the
    // integer one.
    for (const TCasillaModelo& c : CasillasModelo308())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString())
                             : CasillaEntera(c.Valor)        ? QVariant(0)
                                                             : QVariant(0.0);
    d.FormaPago = e.ModalidadPagoAEAT;
    // The account is stored in the return only for the two bank payment forms; with the others the
    // IBAN keeps its initial value.
    if (d.FormaPago == kPagoAdeudo || d.FormaPago == kPagoDomiciliacion)
        d.IBAN = CCCaIBAN(e.IBANHacienda, false);
    d.FechaEmision = FechaEntera(hoy);
    CalculoModelo308(d);
    return d;
}

// A period without a text, such as 0 or a separator, is named as the whole year, so the file name
// never has an empty part.
QString NombreFichero308(const TClaveModelo& clave) {
    const QString periodo = TextoPeriodo308(clave.Periodo);
    return QStringLiteral("%1_%2_%3.308").arg(clave.Empresa).arg(periodo.isEmpty() ? "OA" : periodo).arg(clave.Ejercicio);
}

RegistroModelo308 RegistroFicheroModelo308(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta) {
    RegistroModelo308 r;
    InicializarRegistroModelo308(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero308(d.Clave);
    r.Letras = e.LetrasFiscales;
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    // Both forms of the account come from the same company field; when it is blank they keep what
    // the initialisation gave them.
    if (!e.IBANHacienda.trimmed().isEmpty()) {
        r.CCC = IBANaCCC(e.IBANHacienda, false);
        r.IBAN = CCCaIBAN(e.IBANHacienda, false);
    }
    r.PersonaContacto = e.PersonaModelos;
    r.TelefonoContacto = e.TelefonoModelos;
    // The position in this array is the text number less one: TEX1 goes to NifAdq and TEX14 to
    // SerieAer. Reordering it would send texts to the wrong fields, and a new text needs both an
    // entry here and a longer loop.
    QString* textos[] = {&r.NifAdq,      &r.PaisAdq,          &r.NombreAdq,     &r.MarcaVeh,     &r.TipoVeh,
                         &r.ModeloVeh,   &r.BastidorVeh,      &r.ClasificacionVeh, &r.FabricanteEmb, &r.TipoEmb,
                         &r.IdentificacionEmb, &r.FabricanteAer, &r.MarcaAer,      &r.SerieAer};
    for (int n = 1; n <= 14; ++n)
        *textos[n - 1] = d.Texto(QStringLiteral("TEX%1").arg(n));
    r.EsloraEmb = d.Importe("ESL");
    r.AnoAer = d.Valores.value("ANOFAB").toInt();
    r.PesoAer = d.Importe("PES");
    for (int n = 1; n <= 20; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    return r;
}

TFicheroModelo FicheroModelo308(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo308;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero308(d.Clave);
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores10");
    // Copies of the return and the company are held, so later edits in the caller do not reach the
    // file.
    f.Escribir = [d, e](const QString& carpeta) {
        RegistroModelo308 r = RegistroFicheroModelo308(d, e, carpeta);
        // The function with 2015 in its name serves the exercises from 2016; those up to 2015 go
        // to the other one.
        if (d.Clave.Ejercicio >= kPrimerAnoModelo308Etiquetas)
            GenerarFicheroModelo308_2015(r);
        else
            GenerarFicheroModelo308(r);
        // Read after the writer has run on the same record: an empty list when Listado is set,
        // otherwise the errors gathered from it.
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

// Texts and boxes are stored from index 1, matching their own numbers. With an amount of 0,
// neither the amount nor the account is set.
RegistroBorrador308 RegistroBorradorModelo308(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador308 r;
    InicializarRegistroBorrador308(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    r.NIF = e.NIF;
    r.Nombre = e.Nombre;
    r.Poblacion = e.Poblacion;
    for (int n = 1; n <= 14; ++n)
        r.Textos[size_t(n)] = d.Texto(QStringLiteral("TEX%1").arg(n));
    r.Eslora = d.Importe("ESL");
    r.Fabricacion = d.Valores.value("ANOFAB").toInt();
    r.Peso = d.Importe("PES");
    for (int n = 1; n <= 20; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    // The account goes with any amount, whatever the payment form.
    if (d.Importe("DUV") != 0) {
        r.Importe = d.Importe("DUV");
        if (!e.IBANHacienda.trimmed().isEmpty())
            r.CCC = IBANaCCC(e.IBANHacienda, true);
    }
    return r;
}

// Prints from the table and not from the window, so edits that have not been saved do not appear.
// A return that cannot be read ends here before any record is built.
bool ImprimirBorradorGuardado308(const TClaveModelo& clave, const TEmpresaModelo& e, const TSalidaBorrador& s) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo308, CasillasModelo308(), clave, d))
        return false;
    RegistroBorrador308 r = RegistroBorradorModelo308(d, e);
    PonerSalidaBorrador(r, s);
    return ImprimirBorradorModelo308(r);
}
