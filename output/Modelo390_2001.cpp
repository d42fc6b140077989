/*
 * Turns a record of the exercises 2001 to 2003 into four or five tagged lines of fixed-width
 * fields, writes them as one text file and, for a listing, runs the year's module on it. Each page
 * function adds its fields to a TLineaAEAT in file order and closes it with Terminar.
 * PaginasModelo390_2001 gathers pages and errors, and GenerarFicheroModelo390_2001 writes only
 * when there are no errors. The numbers given to En are the 1-based starts of the fields, so a
 * changed width moves all those after it on its page.
 */
#include "output/Modelo390_2001.h"

#include "common/Fechas.h"
#include "output/FormatoFicheros.h"
#include "output/FicheroInformativo.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>

namespace {

QString Casilla(int n) {
    return QStringLiteral("la casilla %1").arg(n);
}

// Amount of `enteros` integer digits and `decimales` decimals, "N" for negatives.
void Cantidad(TLineaAEAT& l, double v, int enteros, int decimales, const QString& campo) {
    // Two decimals go through the line's own Importe; other scales are formatted and checked here,
    // which in this file means the page 03 rates of one integer digit and three decimals.
    if (decimales == 2) {
        l.Importe(v, enteros, campo);
        return;
    }
    bool cabe = true;
    const QString t = ImporteaTexto(enteros, decimales, u'N', v, &cabe);
    if (cabe) {
        l.Literal(t);
        return;
    }
    l.Error(QStringLiteral("El valor de %1 (%2) no cabe en las %3 posiciones de su campo")
                .arg(campo)
                .arg(v)
                .arg(enteros + decimales));
    // The asterisks fill the whole width, so the fields after this one keep their positions; the
    // error noted above stops the file from being written.
    l.Literal(QString(enteros + decimales, u'*'));
}

// Both ends are included. An amount takes 13 positions (11 integer digits and 2 decimals): boxes 1
// to 14 on page 02 fill 182, from 10 to 191.
void Importes(TLineaAEAT& l, const RegistroModelo390_2001& r, int desde, int hasta) {
    for (int n = desde; n <= hasta; ++n)
        l.Importe(r.Importes[n], 11, Casilla(n));
}

void Porcentaje(TLineaAEAT& l, const RegistroModelo390_2001& r, int n, int enteros, int decimales) {
    Cantidad(l, r.Numeros[n], enteros, decimales, QStringLiteral("el porcentaje %1").arg(n));
}

void Entero(TLineaAEAT& l, const RegistroModelo390_2001& r, int n, int ancho) {
    l.Entero(r.Enteros[n], ancho, QStringLiteral("el entero %1").arg(n));
}

// Eight positions: day, month and year. At 600 the date ends at 607, just before the text at 608.
void Fecha(TLineaAEAT& l, int fecha) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    l.Entero(dia, 2, QStringLiteral("el día de la fecha"))
        .Entero(mes, 2, QStringLiteral("el mes de la fecha"))
        .Entero(ano, 4, QStringLiteral("el año de la fecha"));
}

// Only a text that is exactly one asterisk counts as ticked; an empty one, or an asterisk with a
// space beside it, gives 0.
QString Marca(const QString& texto) {
    return texto == u"*" ? QStringLiteral("1") : QStringLiteral("0");
}

QString Pagina01(const RegistroModelo390_2001& r, QStringList* errores) {
    const auto& t = r.Textos;
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("<T39001>")).Blancos(1);
    l.En(10).Entero(r.Administracion, 5, QStringLiteral("la administración"));
    l.En(15).NIFDeclarante(r.NIF);
    l.En(24).Texto(r.RazonSocial, 7, 30);
    l.En(54).Texto(r.Nombre, 7, 15);
    l.En(69).Identificador(r.Telefono, 7, 9, kCampoTelefono);
    l.En(78).Texto(r.TipoVia, 6, 2);
    l.En(80).Texto(r.Direccion, 7, 17);
    l.En(97).Texto(r.Numero, 7, 4);
    l.En(101).Texto(r.Poblacion, 6, 20);
    l.En(121).Texto(r.Provincia, 6, 15);
    l.En(136).Entero(r.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(141).Literal(Marca(t[1]));
    l.En(142).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(146).Texto(t[3], 7, 13);
    // Six activities: name, group and heading.
    for (int k = 0; k < 6; ++k) {
        // An activity takes 45 positions (40 + 1 + 4). The second one, k = 1, starts at 204 with
        // texts 5 and 17 and integer 19; the sixth ends at 428.
        l.En(159 + 45 * k).Texto(t[4 + k], 7, 40);
        Entero(l, r, 18 + k, 1);
        l.Texto(t[16 + k], 2, 4);
    }
    l.En(429).Literal(Marca(t[22]));
    l.En(430).Texto(t[23], 7, 9);
    l.En(439).Texto(t[24], 7, 37);
    l.En(476).Texto(t[25], 7, 9);
    l.En(485).Texto(t[26], 7, 37);
    l.En(522).Texto(t[73], 7, 2);
    l.En(524).Texto(t[27], 7, 17);
    l.En(541).Texto(t[74], 7, 4);
    l.En(545).Texto(t[75], 7, 2).Texto(t[76], 7, 2).Texto(t[77], 7, 2);
    l.En(551).Texto(t[28], 7, 9);
    l.En(560).Texto(t[29], 6, 20);
    l.En(580).Texto(t[30], 6, 15);
    l.En(595);
    Entero(l, r, 1, 5);
    l.En(600);
    Fecha(l, r.Fechas[1]);
    l.En(608).Texto(t[31], 6, 26);
    l.En(634).FechaFirma(r.Fechas[2], 7);
    // Three representatives: name (two texts), tax id, date of the power, notary.
    for (int k = 0; k < 3; ++k) {
        // The two name texts share one field of 36. A representative takes 65 positions, four
        // texts and one date: the third uses texts 40 to 43 and Fechas[5], the last element of
        // that array.
        l.En(650 + 65 * k).Texto(t[32 + 4 * k] + u' ' + t[33 + 4 * k], 7, 36);
        l.Texto(t[34 + 4 * k], 7, 9);
        Fecha(l, r.Fechas[3 + k]);
        l.Texto(t[35 + 4 * k], 7, 12);
    }
    l.En(845).Blancos(41);
    l.En(886).Literal(QStringLiteral("</T39001>"));
    l.En(895);
    return l.Terminar(errores);
}

// A block of page 02: heading, six rates with their amounts, the seventh
// rate, three amounts, a short rate, an amount, an integer, three amounts.
void Bloque02(TLineaAEAT& l, const RegistroModelo390_2001& r, int texto, int numero, int importe,
              int corto, int entero) {
    // A block is 248 positions and uses 13 consecutive amounts, split 6, 3, 1 and 3 around the
    // rates: 268 to 280 in the first block of page 02, 281 to 293 in the second. The short rate
    // and the integer are numbered apart, hence their own arguments.
    l.Texto(r.Textos[texto], 2, 4);
    for (int j = 0; j < 6; ++j) {
        Porcentaje(l, r, numero + j, 8, 2);
        Importes(l, r, importe + j, importe + j);
    }
    Porcentaje(l, r, numero + 6, 8, 2);
    Importes(l, r, importe + 6, importe + 8);
    Porcentaje(l, r, corto, 1, 2);
    Importes(l, r, importe + 9, importe + 9);
    Entero(l, r, entero, 2);
    Importes(l, r, importe + 10, importe + 12);
}

QString Pagina02(const RegistroModelo390_2001& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("<T39002>")).Blancos(1);
    l.En(10);
    Importes(l, r, 1, 14);
    l.En(192);
    Importes(l, r, 21, 65);
    l.En(777);
    Bloque02(l, r, 78, 27, 268, 41, 24);
    l.En(1025);
    Bloque02(l, r, 79, 34, 281, 42, 25);
    l.En(1273).Literal(QStringLiteral("</T39002>"));
    l.En(1282);
    return l.Terminar(errores);
}

// Has the tag and length of page 02 and is told apart by the C in position 9, where page 02 has a
// blank.
QString Pagina02C(const RegistroModelo390_2001& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("<T39002>")).Literal(QStringLiteral("C"));
    // Stands in for the 59 amounts of page 02 (14 + 45): 767 zeros, which bring the first block to
    // 777 as on that page.
    l.En(10).Literal(QString(59 * 13, u'0'));
    l.En(777);
    Bloque02(l, r, 44, 1, 201, 15, 2);
    l.En(1025);
    Bloque02(l, r, 45, 8, 214, 16, 3);
    l.En(1273).Literal(QStringLiteral("</T39002>"));
    l.En(1282);
    return l.Terminar(errores);
}

QString Pagina03(const RegistroModelo390_2001& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("<T39003>")).Blancos(1);
    for (int k = 0; k < 5; ++k) {
        // The boxes are numbered by column, not by row: k = 1 takes integer 5, rate 18 and amounts
        // 228, 233, 238 and 243.
        l.En(10 + 58 * k);
        Entero(l, r, 4 + k, 2);
        Importes(l, r, 227 + k, 227 + k);
        Porcentaje(l, r, 17 + k, 1, 3);
        Importes(l, r, 232 + k, 232 + k);
        Importes(l, r, 237 + k, 237 + k);
        Importes(l, r, 242 + k, 242 + k);
    }
    l.En(300);
    Importes(l, r, 74, 86);
    l.En(469);
    for (int n = 22; n <= 26; ++n)
        Porcentaje(l, r, n, 2, 2);
    l.En(489);
    Importes(l, r, 247, 247);
    l.En(502);
    Importes(l, r, 92, 113);
    l.En(788).Literal(QStringLiteral("</T39003>"));
    l.En(797);
    return l.Terminar(errores);
}

QString Pagina04(const RegistroModelo390_2001& r, QStringList* errores) {
    TLineaAEAT l;
    l.En(1).Literal(QStringLiteral("<T39004>")).Blancos(1);
    for (int k = 0; k < 9; ++k) {
        l.En(10 + 73 * k).Texto(r.Textos[46 + k], 7, 40);
        l.Texto(r.Textos[55 + k], 1, 3);
        // The pairs run 249 and 250, 251 and 252, up to 263 and 264. By that rule the first row
        // would begin with 247, but that box is the single amount at 489 of page 03, so 267 is
        // used beside 248.
        const int primero = k == 0 ? 267 : 247 + 2 * k;
        const int segundo = 248 + 2 * k;
        Importes(l, r, primero, primero);
        Importes(l, r, segundo, segundo);
        l.Texto(r.Textos[64 + k], 7, 1);
        Entero(l, r, 9 + k, 3);
    }
    l.En(667).Literal(QStringLiteral("</T39004>"));
    l.En(676);
    return l.Terminar(errores);
}

void AnadirError(RegistroModelo390_2001& r, const QString& texto) {
    r.Errores[PosicionErrorInformativa(r.NumeroErrores, kErrores390_2001)] = texto;
}

} // namespace

// Restores the defaults, the file name and tpListado among them, so it must run before the record
// is filled. It also clears the errors of an earlier run, which GenerarFicheroModelo390_2001 only
// adds to.
void InicializarRegistroModelo390_2001(RegistroModelo390_2001& r) {
    r = RegistroModelo390_2001{};
}

QString CarpetaModulo390_2001(int ejercicio) {
    if (ejercicio == 2001)
        return platform::joinPath(platform::rootFolder(), QStringLiteral("QBXIMP/PDF/3902001"));
    if (ejercicio == 2002 || ejercicio == 2003)
        return CarpetaKitAEAT(QStringLiteral("390"), ejercicio);
    return {};
}

QStringList PaginasModelo390_2001(const RegistroModelo390_2001& r, QStringList* errores) {
    QStringList paginas, e, todos;
    paginas << Pagina01(r, &e);
    todos << e;
    paginas << Pagina02(r, &e);
    todos << e;
    // Texts 44 and 45 head the two blocks of the extra page. One that is not blank is enough to
    // add it; amounts without a heading are not.
    if (!r.Textos[44].trimmed().isEmpty() || !r.Textos[45].trimmed().isEmpty()) {
        paginas << Pagina02C(r, &e);
        todos << e;
    }
    paginas << Pagina03(r, &e);
    todos << e;
    paginas << Pagina04(r, &e);
    todos << e;
    // The caller's list is replaced, not extended, and a repeated message is kept once, where it
    // first appeared.
    if (errores) {
        errores->clear();
        for (const QString& x : std::as_const(todos))
            if (!errores->contains(x))
                *errores << x;
    }
    return paginas;
}

void GenerarFicheroModelo390_2001(RegistroModelo390_2001& r) {
    // Cleared first, so every early return below reports failure, except the one for tpInternet,
    // which sets it.
    r.Listado = false;
    r.RutaGenerada.clear();
    // The design of these years is no file of any other.
    if (r.Ejercicio < 2001 || r.Ejercicio > 2003) {
        AnadirError(r, QString::fromUtf8("El programa no permite generar modelos 390 de ese ejercicio"));
        return;
    }
    QStringList errores;
    const QStringList paginas = PaginasModelo390_2001(r, &errores);
    for (const QString& e : errores)
        AnadirError(r, e);
    const bool listado = r.TipodeProceso == tpListado;
    const QString nombre = r.NombreFichero;
    if (!errores.isEmpty()) {
        // A field that does not fit: no file, and none of an earlier run.
        if (!listado)
            RetirarFicheroAEAT(r.RutaInternet, nombre);
        return;
    }
    // The join puts CR LF only between pages; the last page needs its own.
    const QString texto = paginas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    bool escrito = false;
    if (listado) {
        r.RutaGenerada = platform::joinPath(CarpetaTrabajoAEAT(), nombre);
        escrito = EscribirFicheroAEAT(r.RutaGenerada, texto);
    } else {
        escrito = EscribirFicheroAEAT(r.RutaInternet, nombre, texto);
        if (escrito)
            r.RutaGenerada = platform::joinPath(platform::mapWindowsPath(r.RutaInternet), nombre);
    }
    if (!escrito)
        return;
    // With tpInternet, having written the file is enough and the module is not run.
    if (r.TipodeProceso == tpInternet) {
        r.Listado = true;
        return;
    }

    // The module reads the file just written and leaves its errors beside
    // the working files; an error file of an earlier run is removed first.
    const QString ficheroE =
        platform::joinPath(CarpetaTrabajoAEAT(), QStringLiteral("ERRORES.TXT"));
    QFile::remove(ficheroE);
    TLlamadaKitAEAT ll;
    ll.Carpeta = CarpetaModulo390_2001(r.Ejercicio);
    ll.Programa = ll.Carpeta.isEmpty()
                      ? QString()
                      : platform::joinPath(ll.Carpeta, QStringLiteral("390PDF") +
                                                           AjustesKitsAEAT().ExtensionProgramas);
    ll.Argumentos << "/E:" + QDir::toNativeSeparators(r.RutaGenerada)
                  << "/R:" + QDir::toNativeSeparators(ficheroE);
    if (r.HojaAdicional)
        ll.Argumentos << QStringLiteral("/C:S");
    const TResultadoKitAEAT m = EjecutarKitAEAT(QStringLiteral("390"), ll, ficheroE);
    for (const QString& e : m.Errores) {
        // Once the 50 places are taken, further messages are neither stored nor shown.
        if (r.NumeroErrores >= kErrores390_2001)
            break;
        AnadirError(r, e);
        if (!r.ControlErrores)
            platform::dialogos().aviso(e, QString());
    }
    // Any error counted in the record, even one from before this call, makes the listing fail.
    r.Listado = m.Correcto && r.NumeroErrores == 0;
}
