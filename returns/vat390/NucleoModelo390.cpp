/*
 * Holds one form of return 390: its pages and boxes, the recalculation of derived boxes, the
 * checks and the records for the file and the draft. Values live in a TCasillas390 by type and
 * number; CargarActividad390 seeds it from the company, CalcularTotales390 completes it and
 * RegistroModelo390Ventana copies it into the record that ValidarModelo390 and
 * GenerarModelo390Ventana take. The draft has its own path through RegistroBorradorModelo390.
 * Copying and checking recalculate nothing, so the totals have to be current before a record is
 * made.
 */
#include "returns/vat390/NucleoModelo390.h"

#include "common/FormatoTexto.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "companies/EmpresaActual.h"
#include "data/Moneda.h"

#include <QSet>

#include <initializer_list>

using namespace ModelosPDF_XML;

namespace {

double R(double x) { return RedondearMoneda(x, MoEuros); }

QList<TCasilla390> Casillas(std::initializer_list<TTramo390> tramos) { return CasillasDeTramos390(tramos); }

constexpr TTipoCasilla390 kT = TTipoCasilla390::Texto;
constexpr TTipoCasilla390 kI = TTipoCasilla390::Importe;
constexpr TTipoCasilla390 kN = TTipoCasilla390::Numero;
constexpr TTipoCasilla390 kF = TTipoCasilla390::Fecha;

} // namespace

// Both ends of a range are included: {kI, 1, 3} gives amounts 1, 2 and 3, and a range whose end is
// below its start gives none.
QList<TCasilla390> CasillasDeTramos390(std::initializer_list<TTramo390> tramos) {
    QList<TCasilla390> l;
    for (const TTramo390& t : tramos)
        for (int n = t.Desde; n <= t.Hasta; ++n)
            l << TCasilla390{t.Tipo, n};
    return l;
}

// Cuts the values down to the boxes of the given pages. Empty texts and zeros are not stored, so
// returns that differ just in explicit zeros or in boxes of another design come out alike.
TCasillas390 CasillasDelDiseno390(const TCasillas390& c, const QList<TPagina390>& paginas) {
    TCasillas390 d;
    for (const TPagina390& p : paginas)
        for (const TCasilla390& x : p.Casillas) {
            const QVariant v = c.Valor(x.Tipo, x.Numero);
            if (x.Tipo == TTipoCasilla390::Texto ? !v.toString().isEmpty() : v.toDouble() != 0)
                d.PonerValor(x.Tipo, x.Numero, v);
        }
    return d;
}

const QList<TPagina390>& PaginasModelo390() {
    // The second name does not follow the first (TableroPagina6 goes with Pagina10), so neither
    // can be derived from the other. The table also decides what RegistroModelo390Ventana copies:
    // a box left out here does not reach the output record.
    static const QList<TPagina390> paginas{
        {"TableroPagina1", "Pagina1", "Texto4",
         Casillas({{kT, 1, 2}, {kT, 4, 33}, {kT, 35, 35}, {kT, 61, 63}, {kT, 69, 71}, {kT, 82, 90}, {kF, 1, 3}})},
        {"TableroPagina2", "Pagina2", "Importe1",
         Casillas({{kI, 1, 14}, {kI, 21, 36}, {kI, 41, 47}, {kI, 500, 505}, {kI, 545, 548}, {kI, 551, 552},
                   {kI, 599, 602}, {kI, 643, 650}})},
        {"TableroPagina3", "Pagina3", "Importe190",
         Casillas({{kI, 48, 53}, {kI, 190, 207}, {kI, 506, 521}, {kI, 555, 574}, {kI, 603, 622}})},
        {"TableroPagina4", "Pagina4", "Importe208",
         Casillas({{kI, 54, 65}, {kI, 208, 225}, {kI, 522, 522}, {kI, 575, 598}, {kI, 623, 639}, {kI, 651, 652}})},
        {"TableroPagina5A", "Pagina5", "Texto73", Casillas({{kT, 73, 74}, {kN, 6, 23}, {kI, 733, 758}})},
        {"TableroPagina5B", "Pagina6", "Texto75",
         Casillas({{kT, 75, 81}, {kN, 24, 46}, {kI, 74, 83}, {kI, 659, 704}})},
        {"TableroPagina6", "Pagina10", "Importe85",
         Casillas({{kN, 1, 5}, {kI, 84, 86}, {kI, 92, 108}, {kI, 110, 110}, {kI, 112, 112}, {kI, 227, 228},
                   {kI, 524, 524}, {kI, 653, 653}, {kI, 658, 658}, {kI, 705, 705}, {kI, 858, 859}, {kI, 999, 999}})},
        {"TableroPagina7", "Pagina8", "Importe230",
         Casillas({{kT, 46, 50}, {kT, 55, 59}, {kT, 64, 68}, {kN, 47, 51}, {kI, 109, 109}, {kI, 111, 111},
                   {kI, 113, 113}, {kI, 115, 116}, {kI, 230, 232}, {kI, 523, 523}, {kI, 654, 657},
                   {kI, 906, 909}, {kI, 927, 929}, {kI, 934, 934}})},
        {"TableroPagina8", "Pagina9", "Importe139", Casillas({{kI, 139, 189}, {kI, 640, 642}})},
    };
    return paginas;
}

QList<TCasilla390> CasillasModelo390() {
    QList<TCasilla390> l;
    for (const TPagina390& p : PaginasModelo390())
        l += p.Casillas;
    return l;
}

bool CasillaCalculada390(int n) {
    // Meant for amounts, though the type is not a parameter: 33, for one, is also a text box of
    // page 1.
    static const QSet<int> calculadas{33,  34,  47,  48,  49,  50,  51,  52,  53,  54,  55,  56,  57,  58,  59,
                                      64,  65,  74,  75,  79,  82,  83,  84,  86,  94,  108, 155, 172, 189, 512,
                                      513, 520, 521, 597, 598, 666, 668, 670, 671, 679, 681, 683, 684, 740, 742,
                                      744, 745, 753, 755, 757, 758, 858, 859, 999};
    return calculadas.contains(n);
}

bool CasillaMarca390(int n) {
    static const QSet<int> marcas{1, 2, 22, 35, 61, 62, 63, 69, 70, 71, 82, 83, 85, 86, 87, 89, 90};
    return marcas.contains(n);
}

// CalcularTotales390 does not look at the year and adds 658 into 84 and 705 into 86 regardless, so
// in earlier years these boxes have to be 0 to have no effect.
bool CasillaDesde2015_390(int n) { return n == 658 || n == 705 || n == 858 || n == 859; }

// --- Totals ------------------------------------------------------------------------

namespace {

double Suma(const TCasillas390& c, std::initializer_list<int> casillas) {
    double s = 0;
    for (int n : casillas)
        s += c.I(n);
    return s;
}

} // namespace

// The seven module amounts run on from primera, so 733 reads 733 to 739. A factor of 0 counts as
// none. With modules adding up to 2000, 500 in deduccion, factor 0, 30 in porcentaje and 100 in
// sumando, resultado is 1500, minimo is 600 + 100 = 700 and cuota is 1500; with 1000 in sumando,
// minimo becomes 1600 and is the quota.
void ActividadSimplificada390(TCasillas390& c, int primera, int suma, int deduccion, int factor, int resultado,
                              int porcentaje, int sumando, int minimo, int cuota) {
    double s = 0;
    for (int n = primera; n < primera + 7; ++n)
        s += c.I(n);
    const double S = R(s);
    c.PonerI(suma, S);
    const double F = c.N(factor);
    const double Q = F == 0 ? R(S - c.I(deduccion)) : R((S - c.I(deduccion)) * F);
    c.PonerI(resultado, Q);
    const double P = c.N(porcentaje);
    const double M = F == 0 ? R(S * P / 100 + c.I(sumando)) : R(S * P / 100 * F + c.I(sumando));
    c.PonerI(minimo, M);
    c.PonerI(cuota, R(Q - M) > 0 ? Q : M);
}

void CalcularTotales390(TCasillas390& c) {
    // Reads its addends at the moment of the call, so the order of the calls below matters: a sum
    // sees what the lines above have just written.
    auto pon = [&c](int n, std::initializer_list<int> casillas) { c.PonerI(n, R(Suma(c, casillas))); };
    pon(33, {1, 3, 5, 500, 502, 504, 643, 645, 647, 7, 9, 11, 13, 21, 23, 25, 545, 547, 551, 27, 29, 649, 31});
    pon(34, {2, 4, 6, 501, 503, 505, 644, 646, 648, 8, 10, 12, 14, 22, 24, 26, 546, 548, 552, 28, 30, 650, 32});
    pon(47, {34, 36, 600, 602, 42, 44, 46});
    // From here to 598 the sums come in pairs, and 64 adds the second of each pair (49, 513, 51
    // and so on), so it has to follow them.
    pon(48, {190, 192, 555, 603, 194, 557, 605});
    pon(49, {191, 193, 556, 604, 195, 558, 606});
    pon(512, {506, 508, 559, 607, 510, 561, 609});
    pon(513, {507, 509, 560, 608, 511, 562, 610});
    pon(50, {196, 198, 563, 611, 200, 565, 613});
    pon(51, {197, 199, 564, 612, 201, 566, 614});
    pon(520, {514, 516, 567, 615, 518, 569, 617});
    pon(521, {515, 517, 568, 616, 519, 570, 618});
    pon(52, {202, 204, 571, 619, 206, 573, 621});
    pon(53, {203, 205, 572, 620, 207, 574, 622});
    pon(54, {208, 210, 575, 623, 212, 577, 625});
    pon(55, {209, 211, 576, 624, 213, 578, 626});
    pon(56, {214, 216, 579, 627, 218, 581, 629});
    pon(57, {215, 217, 580, 628, 219, 582, 630});
    pon(58, {220, 222, 583, 631, 224, 585, 633});
    pon(59, {221, 223, 584, 632, 225, 586, 634});
    pon(597, {587, 589, 591, 635, 593, 595, 637});
    pon(598, {588, 590, 592, 636, 594, 596, 638});
    pon(64, {49, 513, 51, 521, 53, 55, 57, 59, 598, 61, 62, 652, 63, 522});
    c.PonerI(65, R(c.I(47) - c.I(64)));
    // The four calls come before 74, which adds the quota box each of them leaves.
    ActividadSimplificada390(c, 733, 740, 741, 20, 742, 21, 743, 744, 745);
    ActividadSimplificada390(c, 746, 753, 754, 22, 755, 23, 756, 757, 758);
    ActividadSimplificada390(c, 659, 666, 667, 31, 668, 32, 669, 670, 671);
    ActividadSimplificada390(c, 672, 679, 680, 40, 681, 41, 682, 683, 684);
    pon(74, {745, 758, 671, 684});
    pon(75, {700, 701, 702, 703, 704});
    pon(79, {74, 75, 76, 77, 78});
    pon(82, {80, 81});
    c.PonerI(83, R(c.I(79) - c.I(82)));
    c.PonerI(84, R(c.I(65) + c.I(658) + c.I(83)));
    c.PonerI(86, R(c.I(84) + c.I(705) - c.I(85)));
    // Percentage 1 switches the three copies on. At 40, with 1000 in 84 and 50 in 705, 999 is
    // 1000, 92 is 400, and 94 is 450 less box 93: 705 arrives whole through 859. At 0 the copies
    // are cleared, so no amount of an earlier pass lingers.
    const bool comun = c.N(1) != 0;
    c.PonerI(858, comun ? c.I(658) : 0);
    c.PonerI(999, comun ? c.I(84) : 0);
    c.PonerI(859, comun ? c.I(705) : 0);
    c.PonerI(92, R(c.I(999) * c.N(1) / 100));
    c.PonerI(94, R(c.I(92) + c.I(859) - c.I(93)));
    // This pass reads 102 but does not compute it. Where it exceeds the bases, 99 stops at 0:
    // bases of 1000 with 1200 in 102 give 0, not -200.
    const double b99 = R(Suma(c, {1, 3, 5, 29, 649, 31}) - c.I(102));
    c.PonerI(99, b99 < 0 ? 0 : b99);
    CalculosPagina6_390(c);
    // The three blocks have the same shape, 17 numbers apart: 140, 157 and 174 start the addends,
    // 155, 172 and 189 hold the sums.
    pon(155, {140, 142, 144, 146, 148, 150, 152, 153, 154});
    pon(172, {157, 159, 161, 163, 165, 167, 169, 170, 171});
    pon(189, {174, 176, 178, 180, 182, 184, 186, 187, 188});
}

// Also called by Calculo653_390 to refresh 108 alone. Box 99 is read, not recomputed, so it has to
// be current.
void CalculosPagina6_390(TCasillas390& c) {
    c.PonerI(108, R(Suma(c, {99, 653, 100, 101, 102, 103, 104, 105, 110, 112}) - c.I(106) - c.I(107) + c.I(227) +
                    c.I(228)));
    // The pro-rata rows are filled only by the imports of the estimation
    // product; this program collects no pro-rata activities.
}

// Keeps 653 and 654, which are on different pages, equal. Any value of dejada but 653 copies 654
// over 653, so a call for an unrelated box could overwrite 653. Box 108 follows because it adds
// 653.
void Calculo653_390(TCasillas390& c, int dejada) {
    if (dejada == 653)
        c.PonerI(654, c.I(653));
    else
        c.PonerI(653, c.I(654));
    CalculosPagina6_390(c);
}

// --- Checks and output -----------------------------------------------------------------

QList<TErrorModelo390> ValidarModelo390(const RegistroModelo390& r) {
    // Gathers the errors instead of stopping at the first; an empty list means that none of these
    // tests failed.
    QList<TErrorModelo390> e;
    auto error = [&e](int pagina, const QString& texto) { e << TErrorModelo390{int(e.size()) + 1, pagina, texto}; };
    if (r.Textos[4].isEmpty())
        error(1, QStringLiteral("Actividad principal obligatoria"));
    // Text that is not a number gives 0 with toInt, so it fails the range just as an empty key
    // does.
    const int clave = r.Textos[10].trimmed().toInt();
    if (clave < 1 || clave > 6)
        error(1, QStringLiteral("La clave de la actividad principal debe estar comprendida entre 1 y 6"));
    const auto& I = r.Importes;
    if (RedondearMoneda(I[86] - (I[95] - I[96] - I[524] - I[97] - I[98]), MoEuros) != 0)
        error(6, QStringLiteral("La casilla 86 debe ser igual a [95 - 96 - 524 - 97 - 98]"));
    // The ranges pass over 20 to 23, 31, 32, 40 and 41, the factors and percentages of the
    // activities. An error is added per offending box, so the same text can appear several times.
    for (auto [desde, hasta] : {std::pair{6, 19}, std::pair{24, 30}, std::pair{33, 39}})
        for (int n = desde; n <= hasta; ++n) {
            const double v = r.Numeros[size_t(n)];
            if (v != 0 && v != Redondear(2, v))
                error(5, QString::fromUtf8("Las unidades de los módulos no pueden tener más de 2 decimales"));
        }
    return e;
}

// Company 12 gives 12_390_2014.XML for 2014, 12_390_2015.390 for 2015 and 12_S390_2015.390 for a
// substitutive return of 2015.
QString NombreFicheroModelo390(int empresa, int ejercicio, int tipoDeclaracion) {
    if (ejercicio == 2014)
        return QStringLiteral("%1_390_%2.XML").arg(empresa).arg(ejercicio);
    return QString::number(empresa) + (tipoDeclaracion == kSustitutiva390 ? "_S390_" : "_390_") +
           QString::number(ejercicio) + ".390";
}

RegistroModelo390 RegistroModelo390Ventana(const TEmpresaActual& e, int ejercicio, int tipoDeclaracion,
                                           const QString& anterior, int emision, const QString& carpeta,
                                           const TCasillas390& c) {
    RegistroModelo390 r;
    InicializarRegistroModelo390_2010(r);
    r.RutaFichero = carpeta;
    r.NombreFichero = NombreFicheroModelo390(e.Empresa, ejercicio, tipoDeclaracion);
    if (tipoDeclaracion == kSustitutiva390) {
        r.Sustitutiva = true;
        r.Anterior = anterior;
    }
    r.FechaEmision = emision;
    r.Ejercicio = ejercicio;
    r.Administracion = e.AdminHacienda;
    r.ControlErrores = true;
    if (e.TipoEmpresa == 2)
        r.TipodeEmpresa = tpJuridica;
    else if (e.TipoEmpresa >= 3 && e.TipoEmpresa <= 5)
        r.TipodeEmpresa = tpComunidad;
    r.NIF = e.NIF;
    // The surnames are cut at the first blank: "UNO DOS TRES" gives UNO in RazonSocial and DOS
    // TRES in Apellido2, which stays empty when there is no blank.
    if (e.TipoEmpresa < 2) {
        const qsizetype blanco = e.ApellidosFisicas.indexOf(' ');
        r.RazonSocial = blanco < 0 ? e.ApellidosFisicas : e.ApellidosFisicas.left(blanco);
        r.Apellido2 = blanco < 0 ? QString() : e.ApellidosFisicas.mid(blanco + 1);
        r.Nombre = e.NombreFisicas;
    } else {
        r.RazonSocial = e.Nombre;
    }
    r.TipoVia = e.TipoVia;
    r.Direccion = e.NombreVia;
    r.Numero = e.NumeroVia;
    r.Escalera = e.EscaleraVia;
    r.Piso = e.PisoVia;
    r.Puerta = e.PuertaVia;
    r.CodigoPostal = e.CodigoPostal;
    r.Poblacion = e.Poblacion;
    r.Telefono = e.Telefono;
    r.NIFRep = e.TipoEmpresa > 1 ? e.NIFRepresentante : e.NIF;
    r.NombreRep = e.TipoEmpresa > 1 ? e.NombreRepresentante : e.Nombre;
    r.TipoViaRep = e.TipoVia;
    r.DireccionRep = e.NombreVia;
    r.NumeroRep = e.NumeroVia;
    r.EscaleraRep = e.EscaleraVia;
    r.PisoRep = e.PisoVia;
    r.PuertaRep = e.PuertaVia;
    r.CodigoPostalRep = e.CodigoPostal;
    r.PoblacionRep = e.Poblacion;
    r.ProvinciaRep = e.Provincia;
    // The box number is the index into the record's arrays and no bound is tested here, so they
    // have to reach the highest number of the page table, 999 for amounts.
    for (const TCasilla390& k : CasillasModelo390()) {
        const size_t n = size_t(k.Numero);
        switch (k.Tipo) {
        case TTipoCasilla390::Texto:
            r.Textos[n] = c.T(k.Numero);
            break;
        case TTipoCasilla390::Importe:
            r.Importes[n] = c.I(k.Numero);
            break;
        case TTipoCasilla390::Fecha:
            r.Fechas[n] = c.F(k.Numero);
            break;
        case TTipoCasilla390::Entero:
            r.Enteros[n] = c.Enteros.value(k.Numero);
            break;
        case TTipoCasilla390::Numero:
            r.Numeros[n] = c.N(k.Numero);
            break;
        }
    }
    return r;
}

// Splits by year as NombreFicheroModelo390 does; a new case has to go into both, or the name would
// not match the content.
void GenerarModelo390Ventana(RegistroModelo390& r) {
    if (r.Ejercicio == 2014)
        GenerarXMLModelo390_2014(r);
    else
        GenerarFicheroModelo390_2015(r);
}

RegistroBorrador390 RegistroBorradorModelo390(const TEmpresaActual& e, int ejercicio, int tipoDeclaracion,
                                              const QString& anterior, int emision, const TCasillas390& c) {
    RegistroBorrador390 r;
    InicializarRegistroBorrador390(r);
    if (tipoDeclaracion == kSustitutiva390) {
        r.Sustitutiva = true;
        r.Anterior = anterior;
    }
    r.Ano = ejercicio;
    r.Fecha = emision;
    r.NIF = e.NIF;
    r.Telefono = e.Telefono;
    r.Poblacion = e.Poblacion;
    r.Nombre = e.Nombre;
    // With EsSociedad these fields keep their initial values. Types 3 to 5 combine the
    // representative's NIF and name with the company's own address.
    if (!e.EsSociedad) {
        const bool representante = e.TipoEmpresa >= 3 && e.TipoEmpresa <= 5;
        r.NIFFisicas = representante ? e.NIFRepresentante : e.NIF;
        r.NombreFisicas = representante ? e.NombreRepresentante : e.Nombre;
        r.TipoViaFisicas = e.TipoVia;
        r.DireccionFisicas = e.NombreVia;
        r.NumeroFisicas = e.NumeroVia;
        r.EscaleraFisicas = e.EscaleraVia;
        r.PisoFisicas = e.PisoVia;
        r.PuertaFisicas = e.PuertaVia;
        r.TelefonoFisicas = e.Telefono;
        r.PoblacionFisicas = e.Poblacion;
        r.ProvinciaFisicas = e.Provincia;
        r.PostalFisicas = EnteroConCeros(e.CodigoPostal, 5);
    }
    CopiarCasillasBorrador390(r, c);
    return r;
}

// Walks the stored boxes, not the page table, and a box absent from c leaves the record's item as
// it was. The lower bound is tested before the cast, since a negative key would turn into a huge
// size_t.
void CopiarCasillasBorrador390(RegistroBorrador390& r, const TCasillas390& c) {
    // Numbers outside the draft's arrays have no item to go to.
    for (auto it = c.Textos.cbegin(); it != c.Textos.cend(); ++it)
        if (it.key() >= 1 && it.key() < int(r.Textos.size()))
            r.Textos[size_t(it.key())] = it.value();
    for (auto it = c.Importes.cbegin(); it != c.Importes.cend(); ++it)
        if (it.key() >= 1 && it.key() < int(r.Importes.size()))
            r.Importes[size_t(it.key())] = it.value();
    for (auto it = c.Fechas.cbegin(); it != c.Fechas.cend(); ++it)
        if (it.key() >= 1 && it.key() < int(r.Fechas.size()))
            r.Fechas[size_t(it.key())] = it.value();
    for (auto it = c.Numeros.cbegin(); it != c.Numeros.cend(); ++it)
        if (it.key() >= 1 && it.key() < int(r.Numeros.size()))
            r.Numeros[size_t(it.key())] = it.value();
}

QString AsuntoBorradorModelo390(int ejercicio, int tipoDeclaracion) {
    return QStringLiteral("Modelo 390. Ejercicio %1").arg(ejercicio) +
           (tipoDeclaracion == kSustitutiva390 ? QStringLiteral(" (Sustitutiva)") : QString());
}

QString MensajeCalculo390(const TEmpresaActual& e, int ejercicio) {
    const QString epigrafe = FormatearTexto(e.EpigrafeActividad, 3, 4);
    if (e.TipoRegimen == 3 || epigrafe == "8611" || epigrafe == "8612")
        return QString::fromUtf8("La empresa, por la actividad que desarrolla, está exenta de presentar el modelo 390");
    return QString::fromUtf8("El modelo 390 del ejercicio %1 no está calculado").arg(ejercicio);
}

// Sets boxes without clearing their opposites, so c is expected to be new: with CriterioCaja 63 is
// ticked, and a 69 ticked earlier would remain.
void CargarActividad390(TCasillas390& c, const TEmpresaActual& e, int ejercicio) {
    const QString marca = QStringLiteral("*");
    if (e.DevolucionMensual)
        c.Textos[1] = marca;
    if (ejercicio < 2015) {
        c.Textos[83] = marca;
        c.Textos[90] = marca;
    }
    c.Textos[62] = marca;
    c.Textos[e.CriterioCaja ? 63 : 69] = marca;
    c.Textos[71] = marca;
    c.Textos[4] = e.NombreActividad;
    const QString epigrafe = e.EpigrafeActividad.trimmed();
    // The epigraph goes before TipoActividad: 862, or one starting with 861, gets key 3 whatever
    // the type. A type outside 1 to 4 leaves the key untouched, and ValidarModelo390 reports it if
    // it is empty.
    if (epigrafe == "862" || FormatearTexto(epigrafe, 3, 4).startsWith("861"))
        c.Textos[10] = QStringLiteral("3");
    else if (e.TipoActividad == 1)
        c.Textos[10] = QStringLiteral("1");
    else if (e.TipoActividad == 2 || e.TipoActividad == 3)
        c.Textos[10] = QStringLiteral("2");
    else if (e.TipoActividad == 4)
        c.Textos[10] = QStringLiteral("4");
    // Read after the key is set, so an activity of type 4 gets no epigraph in box 16 unless its
    // epigraph had already given it key 3.
    if (c.T(10) != "4")
        c.Textos[16] = epigrafe;
}
