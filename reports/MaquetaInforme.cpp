/*
 * Lays out a columnar report with up to four group levels, draws it in millimetres and hands each
 * finished page to the page destination. Ejecutar copies the column definitions into col_, sets
 * margins, font and group levels, then reads the rows once, comparing group keys to decide which
 * footers and headers precede a detail line. The bands share y_, the open page and fila_, so fila_
 * must point to the right row before a band reads values. Groups, details and summary ask asegurar
 * for their height before drawing, which opens and closes pages. Sums gathered by the details feed
 * the footers and the summary.
 */
#include "reports/MaquetaInforme.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "data/Acceso.h"
#include "reports/FilasInforme.h"

#include <QDateTime>
#include <QRegularExpression>

#include <tuple>

using platform::Alineacion;
using platform::Fuente;

namespace {

// Indexed directly by group level, 1 to 4; slot 0 is only filler. Each entry is the number of the
// column item that marks a column as belonging to that level.
constexpr int kCodigosGrupo[] = {0, 3, 21, 22, 26};
// Indexed like kCodigosGrupo: the definition that asks for the column's total in the footer of
// that level. The summary does not read this table, it tests definition 25.
constexpr int kCodigosTotal[] = {0, 16, 23, 24, 27};
const QColor kColorPijama(0xE2, 0xE8, 0xFC); // $FCE8E2
const QColor kColorSombra(0xDD, 0xE6, 0xF0);
const QColor kRojo(0xFF, 0, 0);

// Type 15 is treated as a number in several places too, but it is not covered here: the alignment
// methods and detalle add their own test for it.
bool EsNumero(int tipo) { return tipo == 3 || tipo == 13 || tipo == 14; }

// The box of a text aligned to the right of its column: one wider than the
// column grows to the left, so that an amount is never cut.
QRectF CajaDerecha(const QRectF& caja, const QString& texto, const Fuente& f, Alineacion al) {
    // A width of 0 or less means a box sized to its text. It has no right edge to grow from, so it
    // is returned untouched.
    if (al != Alineacion::Derecha || caja.width() <= 0)
        return caja;
    // The 0.5 is slack added to the measured width. A text 24.5 wide in a column from 50 to 70
    // needs 25, so its box runs from 45 to 70.
    const double ancho = platform::AnchoTexto(f, texto) + 0.5;
    if (ancho <= caja.width())
        return caja;
    return QRectF(caja.right() - ancho, caja.top(), ancho, caja.height());
}

// The text a stored value prints as before it is formatted.
QString TextoBruto(const QVariant& v) {
    // Null and empty text give the same result, so claveGrupo puts rows with either of them in the
    // same group.
    if (!v.isValid() || v.isNull())
        return {};
    // Floating values do not go through QVariant::toString, which writes a dot as decimal sign:
    // the number readers here take the comma for decimals and the dot for thousands.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FormatearValor(99, QString(), false, 0, v.toDouble());
    default:
        return v.toString();
    }
}

// The number a printed text holds ("1.234,56" and "1234,56" alike).
double NumeroDe(const QString& t) { return TextoaReal(t); }
bool EsTextoNumero(const QString& t) {
    // The digits before the comma are optional, so the pattern alone would accept "-" or "."; the
    // last test below asks for at least one digit. "-1.234,56" passes, while "12," fails because a
    // comma needs digits after it.
    static const QRegularExpression re(R"(^\s*-?[0-9.]*(,[0-9]+)?\s*$)");
    return !t.trimmed().isEmpty() && re.match(t).hasMatch() && t.contains(QRegularExpression("[0-9]"));
}

} // namespace

// Turns a raw text into its printed form by column type; a type without a case comes back
// unchanged. For several types an L of 99 prints a zero as blank, and a D of 0 leaves the decimals
// as they came. The flag detalle is false for totals and matters only to type 14.
QString TextoValorInforme(int tipo, int L, int D, TMonedaInforme moneda, bool detalle,
                          const QString& texto, const std::function<QString(int, int)>& opcion) {
    const bool ceroEntero = TextoaEntero(texto) == 0;
    const bool ceroReal = NumeroDe(texto) == 0;
    switch (tipo) {
    case 2:
    case 10:
        if (L == 99 && ceroEntero)
            return {};
        if (L != 0 && L != 99)
            return EnteroConCeros(TextoaEntero(texto), L);
        return texto;
    case 3:
    case 15:
        if (L == 99 && ceroReal)
            return {};
        if (D != 0)
            return FormatearValor(99, QString(), false, 0, Redondear(D, NumeroDe(texto)));
        return texto;
    case 4:
        return FechaaTexto(TextoaEntero(texto));
    case 6:
        // Here L is not a length: it goes to the callback together with the value. Without a
        // callback the stored number is printed as it is.
        return opcion ? opcion(L, TextoaEntero(texto)) : texto;
    case 8: {
        if (L == 99 && ceroEntero)
            return {};
        // The value is in minutes: 135 gives 2 and 15, printed "02:15h". The remainder is made
        // positive so that -75 prints "-1:15h", without a second sign after the colon.
        const int v = TextoaEntero(texto);
        const int h = v / 60, m = qAbs(v % 60);
        return QString("%1:%2h").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
    }
    case 9: {
        if (L == 99 && ceroEntero)
            return {};
        const int v = TextoaEntero(texto);
        // Zero keeps its raw text; going on would print it as "00/0000".
        if (v == 0)
            return texto;
        // The value holds the year times 100 plus the month, so 202403 splits into 3 and 2024 and
        // prints "03/2024".
        return QString("%1/%2").arg(v % 100, 2, 10, QChar('0')).arg(v / 100, 4, 10, QChar('0'));
    }
    case 14: {
        // Only detail lines blank a zero amount. A total that adds up to zero still prints, since
        // textoTotal passes detalle as false.
        if (detalle && L == 99 && ceroReal)
            return {};
        // An amount with no text stays blank instead of going on to be formatted as a number.
        if (texto.isEmpty())
            return {};
        double x = NumeroDe(texto);
        QString t = texto;
        if (D != 0) {
            x = Redondear(D, x);
            t = FormatearValor(99, QString(), false, 0, x);
        }
        const TAplicacion* a = ObtenerAplicacion();
        const TMoneda actual = a ? a->Moneda : MoEuros;
        // Without an application object euros are assumed. MiPesetas gives the amount format only
        // while the application itself works in pesetas, and otherwise the plain number in t.
        // MiaEuros converts x after it has been rounded to D decimals, and rounds the result to 2.
        switch (moneda) {
        case MiDefecto:
        case MiEuros:
            return FormatearImporte(true, x, actual);
        case MiPesetas:
            return actual == MoPesetas ? FormatearImporte(true, x, actual) : t;
        case MiaEuros:
            return FormatearDecimales(2, Redondear(2, x / kPesetasPorEuro));
        }
        return t;
    }
    default:
        return texto;
    }
}

TMaquetaInforme::TMaquetaInforme(TInforme& informe, platform::DestinoPaginas& destino)
    : inf_(informe), destino_(destino) {}

QVariant TMaquetaInforme::valor(const QString& campo) const {
    // Looks the field up by name at each call, which suits keys and handlers that name a field
    // while the list runs; the columns use the indexes kept in col_. With no current row, or a
    // field the row lacks, the result is an invalid QVariant.
    if (!fila_ || !filas_)
        return {};
    const int i = filas_->Indice(campo);
    return i >= 0 && i < fila_->size() ? fila_->at(i) : QVariant();
}

const QVariant& TMaquetaInforme::valorColumna(const Columna& c) const {
    static const QVariant nulo;
    // The result is a reference, so a missing value needs an object that outlives the call: the
    // shared static null. A reference into the row is good only while that row stays in place.
    return fila_ && c.indice >= 0 && c.indice < fila_->size() ? fila_->at(c.indice) : nulo;
}

const QVariant& TMaquetaInforme::valorAlias(const Columna& c) const {
    static const QVariant nulo;
    return fila_ && c.indiceAlias >= 0 && c.indiceAlias < fila_->size() ? fila_->at(c.indiceAlias) : nulo;
}

QString TMaquetaInforme::claveGrupo(int nivel) const {
    // The separator after each value keeps different rows apart: "1" with "23" and "12" with "3"
    // would otherwise both give "123". A level without key columns gives an empty key for all
    // rows, so it forms one single group.
    QString k;
    for (int c : columnasClave_[nivel])
        k += TextoBruto(valorColumna(col_[c])) + QChar(0xFF);
    return k;
}

Alineacion TMaquetaInforme::alineacionValor(int c) const {
    // Definition 43 counts only for columns without a related file (definition 13 at 0). The same
    // number means different things by type: for numeric ones 1 is left, 2 centre and the rest
    // right, while for the others 2 is centre, 3 right and the rest left.
    const int v = inf_.LecturadeDefinicion(c, 13).toInt() == 0 ? inf_.LecturadeDefinicion(c, 43).toInt() : 0;
    const int tipo = inf_.TipoCampo(c);
    if (EsNumero(tipo) || tipo == 15)
        return v == 1 ? Alineacion::Izquierda : v == 2 ? Alineacion::Centro : Alineacion::Derecha;
    return v == 2 ? Alineacion::Centro : v == 3 ? Alineacion::Derecha : Alineacion::Izquierda;
}

Alineacion TMaquetaInforme::alineacionTitulo(int c) const {
    // Reads definition 35 with the same two codings as alineacionValor, but a numeric column with
    // a related file follows the text coding here, so its title goes left by default.
    const int v = inf_.LecturadeDefinicion(c, 35).toInt();
    const int tipo = inf_.TipoCampo(c);
    if (inf_.LecturadeDefinicion(c, 13).toInt() == 0 && (EsNumero(tipo) || tipo == 15))
        return v == 1 ? Alineacion::Izquierda : v == 2 ? Alineacion::Centro : Alineacion::Derecha;
    return v == 2 ? Alineacion::Centro : v == 3 ? Alineacion::Derecha : Alineacion::Izquierda;
}

// Width of a value in millimetres, where 0 tells the callers to size the box to the text. The
// argument c counts from 1, while ultima_ and PosicionColumnas count from 0. Ejecutar must set
// ultima_ before calling this. The fixed widths are tested first, so a rightmost column of type 3,
// 4, 14 or 15 keeps its own width.
double TMaquetaInforme::anchoValor(int c) const {
    const int tipo = inf_.TipoCampo(c);
    const bool relacionado = inf_.LecturadeDefinicion(c, 13).toInt() != 0;
    if (tipo == 3 || tipo == 4 || tipo == 14 || (tipo == 13 && !relacionado))
        return alto(inf_.TamanoNumero);
    if (tipo == 15)
        return alto(inf_.TamanoNumeroCorto);
    // Codes and counts (integers of no related file), times and year-months
    // are sized to their text: they print whole. So does the rightmost value
    // of the line (kept inside the page when it is drawn); the others fill
    // the room their layout gives them.
    if ((tipo == 2 && !relacionado) || tipo == 8 || tipo == 9 || c - 1 == ultima_)
        return 0;
    const TPosicionColumnas& p = inf_.PosicionColumnas.at(c - 1);
    return anchoMm(p.Width);
}

// The index of r is found from its address, so r has to be an element of PosicionColumnas itself;
// a copy would break the subtraction. The result is at least alto(1), because a 0 would be taken
// as no limit when the value before it has used up the room.
double TMaquetaInforme::anchoRelacionada(const TPosicionColumnas& r, double xr) const {
    // Up to the right edge of its layout entry, from wherever the value
    // before it ended.
    if (&r - inf_.PosicionColumnas.constData() == ultima_)
        return 0;
    return qMax(alto(1), x(r.Left + r.Width) - xr);
}

namespace {

// Many values are far shorter than their room: no character is wider than
// the font's size, so only the longer ones are measured. The text is drawn
// at another resolution than it is measured at, which moves its end by up
// to a couple of hundredths: a value must fit with that to spare.
constexpr double kMmPorPunto = 25.4 / 72, kHolgura = 1.03;
// The smallest size a value is drawn at to keep it whole.
constexpr double kPuntosMinimos = 6;

bool SeguroQueCabe(const Fuente& f, const QString& t, double ancho) {
    // A cheap upper estimate that avoids measuring. Ten characters at 8 points come to about 29.6
    // mm with the 5 per cent added, so they pass in a 30 mm room. A false result only means that
    // the text has to be measured.
    return t.size() * f.puntos * kMmPorPunto * 1.05 <= ancho;
}

// Where the text of an item starts and ends on its line (mm).
std::pair<double, double> ExtremosTexto(const platform::ElementoPagina& e) {
    const double w = platform::AnchoTexto(e.fuente, e.texto);
    const QRectF& r = e.caja;
    // The three cases follow the item's alignment, and a box without width counts as left-aligned.
    // A centred text 20 wide in a box from 10 to 50 runs from 20 to 40.
    if (r.width() <= 0 || e.alineacion == Alineacion::Izquierda)
        return {r.left(), r.left() + w};
    if (e.alineacion == Alineacion::Derecha)
        return {r.right() - w, r.right()};
    return {r.center().x() - w / 2, r.center().x() + w / 2};
}

} // namespace

// A width of 0 or less means no limit, matching what anchoValor returns for boxes sized to their
// text.
QString TextoQueCabe(const Fuente& fuente, const QString& t, double ancho) {
    if (ancho <= 0 || SeguroQueCabe(fuente, t, ancho))
        return t;
    if (platform::AnchoTexto(fuente, t) * kHolgura <= ancho)
        return t;
    // A value that does not fit ends in an ellipsis after its last whole
    // character, so that a cut N.I.F. or name is never read as complete.
    const QString puntos = QString(QChar(0x2026));
    auto corto = [&](int k) { return t.left(k).trimmed() + puntos; };
    int cabe = 0;
    // Binary search for the longest prefix that fits with its ellipsis; cabe holds the best length
    // found so far. The search stops at size - 1, as the whole text has already failed. With 8
    // characters of which 5 fit, it tries 4, 6 and 5, and ends with 5.
    for (int a = 1, b = int(t.size()) - 1; a <= b;) {
        const int m = (a + b) / 2;
        if (platform::AnchoTexto(fuente, corto(m)) * kHolgura <= ancho) {
            cabe = m;
            a = m + 1;
        } else {
            b = m - 1;
        }
    }
    // When not even one character fits, cabe is still 0 and the result is the ellipsis alone,
    // however narrow the room.
    return corto(cabe);
}

// A text that must be read whole (a title, the value at the end of a
// line): drawn smaller when its room cannot hold it, down to the smallest
// legible size, and only below that cut with an ellipsis.
std::pair<Fuente, QString> TextoEntero(const Fuente& fuente, const QString& t, double ancho) {
    if (ancho <= 0 || SeguroQueCabe(fuente, t, ancho))
        return {fuente, t};
    Fuente menor = fuente;
    // The size drops in half points while the next step stays at 6 or more: a font of 8 tries 7.5,
    // 7, 6.5 and 6. One that starts below 6.5 is not reduced at all and goes straight to the cut.
    while (menor.puntos - 0.5 >= kPuntosMinimos && platform::AnchoTexto(menor, t) * kHolgura > ancho)
        menor.puntos -= 0.5;
    if (platform::AnchoTexto(menor, t) * kHolgura <= ancho)
        return {menor, t};
    // Not even the smallest legible size holds it: cut at that size, which
    // keeps the most of it.
    return {menor, TextoQueCabe(menor, t, ancho)};
}

QString TMaquetaInforme::textoQueCabe(const QString& t, double ancho) const {
    return TextoQueCabe(fuente_, t, ancho);
}

platform::ElementoPagina TMaquetaInforme::dentroDePagina(int c, platform::ElementoPagina e) const {
    // The rightmost value prints whole, sized to its text, and ends inside
    // the page: one too long for the room from its column to the right
    // limit moves left into the room the values before it leave free on
    // this line, is drawn smaller when even that is not enough, and is cut
    // only below the smallest size.
    const double limite = qMin(x(inf_.RightMax), derecha_);
    const double desde = e.caja.left();
    if (SeguroQueCabe(fuente_, e.texto, limite - desde))
        return e;
    const double ancho = platform::AnchoTexto(fuente_, e.texto) * kHolgura;
    if (desde + ancho <= limite)
        return e;
    // Finds where the furthest-reaching value to the left of this one ends, starting from the left
    // edge of the columns. It reads textos_, so detalle has to fill the texts of the whole line
    // before it draws this column.
    double libre = x(0);
    for (int o = 1; o <= n_; ++o) {
        const Columna& p = col_[o];
        if (o == c || p.cabecera != 0 || p.left >= 2000 || p.left >= col_[c].left || p.soloRelacion ||
            textos_[o].isEmpty())
            continue;
        // A memo counts with its full column width. For the other types the text is cut and
        // aligned in the same way as detalle does, to find where its last character ends.
        double fin = x(p.left) + anchoMm(p.ancho);
        if (p.tipo != 11) {
            platform::ElementoPagina v;
            v.caja = QRectF(x(p.left), 0, p.anchoValor, 1);
            v.texto = textoQueCabe(textos_[o], p.anchoValor);
            v.fuente = fuente_;
            v.alineacion = p.alineacion;
            fin = ExtremosTexto(v).second;
        }
        libre = qMax(libre, fin + alto(10));
    }
    // (a hundredth to spare: the room is measured again when it is cut)
    const double inicio = qMin(qMax(qMin(desde, libre), limite - ancho - 0.01), limite - alto(10));
    // The box now ends at the limit and starts as far left as needed. With the column at 180, the
    // limit at 200, a text 35 wide and free room from 150, it starts at 164.99. If the free room
    // begins at 170, it starts there and the text must shrink to fit 30.
    e.caja = QRectF(inicio, e.caja.top(), limite - inicio, e.caja.height());
    e.alineacion = Alineacion::Derecha;
    // Still too long: an account or a code at the end of the line is never
    // read cut.
    std::tie(e.fuente, e.texto) = TextoEntero(e.fuente, e.texto, e.caja.width());
    return e;
}

bool TMaquetaInforme::rojo(int c, const QString& texto) const {
    // The sign is read back from the final text, not from the stored value, so the colour agrees
    // with what is printed. The column must ask for it through definition 44.
    const Columna& k = col_[c];
    return k.rojoNegativos && (k.tipo == 3 || k.tipo == 14 || k.tipo == 15) && NumeroDe(texto) < 0;
}

QString TMaquetaInforme::descripcionRelacionada(int c, const QString& texto) {
    const int L = inf_.LecturadeDefinicion(c, 8).toInt();
    const int r = inf_.LecturadeDefinicion(c, 13).toInt();
    const QString item15 = inf_.Item(c, 15), item20 = inf_.Item(c, 20);
    QString descripcion;
    bool encontrado = false;
    try {
        TAccesoDatos& datos = AccesoDatos();
        QVariantList claves;
        // Without item 15 the printed text is the whole key. With it the key has parts: first a
        // constant if the item starts with "_" ("_5" gives "5"), else the value of that field;
        // then the field in item 20, if any; and last the column's own field. The order has to
        // match the key of file r.
        if (item15.isEmpty()) {
            claves = {texto};
        } else {
            claves.append(item15.startsWith('_') ? QVariant(item15.mid(1)) : valor(item15));
            if (!item20.isEmpty())
                claves << valor(item20) << valor(inf_.Campo(c));
            else
                claves << valor(inf_.Campo(c));
        }
        encontrado = datos.BuscarClave(r, claves);
        QVariant d;
        // Item 14 names the field that holds the description. If the record is found but that
        // field cannot be read, the description stays empty and the value is not reported as
        // nonexistent.
        if (encontrado && datos.LeerCampo(r, inf_.Item(c, 14), d))
            descripcion = d.typeId() == QMetaType::Double ? FormatearNumero(d.toDouble()) : d.toString();
    } catch (...) {
        // Any exception from the data access counts as a record not found, so a failed lookup does
        // not stop the list.
        encontrado = false;
    }
    // For a related column a length of 99 prints the description without its code.
    if (encontrado)
        return L == 99 ? descripcion : texto + " " + descripcion;
    return L == 99 ? QString("Inexistente") : texto + " Inexistente";
}

QString TMaquetaInforme::textoDetalle(int c, const QVariant& v) {
    const Columna& k = col_[c];
    QString t = TextoBruto(v);
    t = TextoValorInforme(k.tipo, k.longitud, k.decimales, inf_.Moneda, true, t, inf_.TextoOpcion);
    // Drill-down columns are left out because they print their description beside the value, taken
    // from the alias field of the row. Blank and zero codes are not looked up, which keeps them
    // from printing as nonexistent.
    if (!k.drillDown && k.relacionado != 0 && !t.isEmpty() && t != "0" && t != " ")
        t = descripcionRelacionada(c, t);
    // The handler comes last and receives the text as it is about to be printed, after the
    // formatting and the lookup.
    if (inf_.OnListaLinea)
        inf_.OnListaLinea(c, t);
    return t;
}

QString TMaquetaInforme::textoTotal(int etiqueta, int c, double suma, bool hayExpresion) {
    QString t = hayExpresion ? FormatearValor(99, QString(), false, 0, suma) : QString();
    // A column without an expression starts from an empty text, which becomes "0" here, so the
    // handler and the formatting below start from a number.
    if (!EsTextoNumero(t))
        t = "0";
    // Unlike in textoDetalle, the handler acts before the formatting: it is given the plain
    // number, and what it leaves in t is then formatted by type. The label tells it which total
    // this is.
    if (inf_.OnListaTotales)
        inf_.OnListaTotales(etiqueta, t);
    return TextoValorInforme(inf_.TipoCampo(c), inf_.LecturadeDefinicion(c, 8).toInt(),
                             inf_.LecturadeDefinicion(c, 34).toInt(), inf_.Moneda, false, t,
                             inf_.TextoOpcion);
}

// ------------------------------------------------------------------ pages

void TMaquetaInforme::nuevaPagina() {
    // Starts an empty A4 page and puts the headings on it. No band line has been drawn yet, so
    // lineasEnPagina_ is false, which asegurar relies on. The page number goes up before the
    // headings because they print it.
    pagina_ = platform::Pagina();
    pagina_.tamano = inf_.Horizontal ? QSizeF(297, 210) : QSizeF(210, 297);
    hayPagina_ = true;
    lineasEnPagina_ = false;
    ++numeroPagina_;
    y_ = arriba_;
    // The first page has the full title block even when CabeceraenTodas is off; the later ones
    // then get the short heading. The column titles are repeated on each page.
    if (numeroPagina_ == 1 || inf_.CabeceraenTodas)
        bloqueTitulo();
    else
        cabeceraPagina();
    titulosColumnas();
}

bool TMaquetaInforme::cerrarPagina() {
    // With no page open there is nothing to deliver and this counts as success, so it can be
    // called again after a group break has closed the page.
    if (!hayPagina_)
        return true;
    hayPagina_ = false;
    // A page the destination refuses sets error_, and from then on asegurar returns false, which
    // stops the bands that follow.
    if (!destino_.AnadirPagina(pagina_))
        error_ = true;
    pagina_ = platform::Pagina();
    return !error_;
}

// Each band calls this before drawing at y_. It opens a page if there is none and changes page
// when the band would pass the bottom edge: at 280 with a height of 10 and the limit at 287, the
// band goes to the next page. A band taller than a whole page is still drawn on a fresh one,
// because without lines on it the page is not changed again.
bool TMaquetaInforme::asegurar(double altura) {
    if (error_)
        return false;
    if (!hayPagina_)
        nuevaPagina();
    else if (y_ + altura > abajo_ && lineasEnPagina_) {
        if (!cerrarPagina())
            return false;
        nuevaPagina();
    }
    return true;
}

// Pagina1 is the number of the first page: with 5, the pages count 5, 6, 7; with 0, they count
// from 1.
static QString TextoPagina(const TInforme& inf, int n) {
    return "Página: " + QString::number(inf.Pagina1 == 0 ? n : n + inf.Pagina1 - 1);
}

static QString TextoFecha(const TInforme& inf) {
    const TAplicacion* a = ObtenerAplicacion();
    QString f;
    // A date set in the report replaces today's, but the time is the current one. Either part
    // appears only if the application asks for it, and without an application the text is empty.
    if (a && a->FechaListado)
        f = !inf.Fecha.isEmpty() ? inf.Fecha
                                 : FechaaTexto(QDate::currentDate().toString("yyyyMMdd").toInt());
    if (a && a->HoraListado)
        f += "  " + QTime::currentTime().toString("HH:mm");
    return f;
}

void TMaquetaInforme::bloqueTitulo() {
    const TAplicacion* a = ObtenerAplicacion();
    Fuente f = fuente_;
    f.puntos = 8;
    double xEmpresa = izquierda_;
    if (a && a->LogotipoListado && a->FAplicacion != "DIDIZO" && !a->GraficoListado.isNull()) {
        pagina_.Imagen(QRectF(izquierda_, y_, 25, 15), a->GraficoListado);
        xEmpresa += 28;
    }
    QStringList empresa;
    if (!inf_.TituloEmpresa.isEmpty())
        empresa = {inf_.TituloEmpresa, inf_.TituloDireccion, inf_.TituloPoblacion,
                   inf_.TituloProvincia, inf_.TituloCIF};
    else if (a)
        empresa = {a->Empresa, a->Direccion, a->Poblacion, a->Provincia, a->Cif};
    double yl = y_;
    // The line advances even when a text is empty, so the remaining company data keep their
    // places. Only the first line, the name, is bold.
    for (int i = 0; i < empresa.size(); ++i) {
        Fuente fl = f;
        fl.negrita = i == 0;
        if (!empresa[i].isEmpty())
            pagina_.Texto(QRectF(xEmpresa, yl, 110, 3.5), empresa[i], fl);
        yl += 3.5;
    }
    const double derecha = x(inf_.Horizontal ? 1540 : 1049);
    const QString fecha = TextoFecha(inf_);
    pagina_.Texto(QRectF(derecha - 60, y_, 60, 3.5), fecha, f, Alineacion::Derecha);
    pagina_.Texto(QRectF(derecha - 60, y_ + 3.5, 60, 3.5), TextoPagina(inf_, numeroPagina_), f,
                  Alineacion::Derecha);
    if (a && a->UsuarioListado && !a->NombreUsuario.trimmed().isEmpty())
        pagina_.Texto(QRectF(derecha - 60, y_ + 7, 60, 3.5), a->NombreUsuario, f,
                      Alineacion::Derecha);
    // Continues below the taller side: the company lines at the left, or the 11 mm kept for date,
    // page and user at the right. Five company lines take 17.5 mm, so they decide the height.
    y_ = qMax(yl, y_ + 11) + 1.5;
    Fuente ft = fuente_;
    ft.puntos = 12;
    ft.negrita = true;
    const double altoTitulo = platform::AltoLinea(ft) + 1;
    pagina_.Texto(QRectF(izquierda_, y_, derecha - izquierda_, altoTitulo), inf_.Titulo, ft,
                  Alineacion::Centro);
    y_ += altoTitulo;
    Fuente fl = fuente_;
    fl.puntos = 9;
    for (const QString& l : {inf_.Linea1, inf_.Linea2, inf_.Linea3, inf_.Linea4}) {
        if (l.isEmpty())
            continue;
        pagina_.Texto(QRectF(izquierda_, y_, derecha - izquierda_, 4), l, fl, Alineacion::Centro);
        y_ += 4;
    }
    y_ += 1;
    pagina_.Linea(QPointF(izquierda_, y_), QPointF(derecha, y_), 0.4);
    y_ += 1;
}

void TMaquetaInforme::cabeceraPagina() {
    Fuente f = fuente_;
    f.puntos = 9;
    f.negrita = true;
    const double derecha = x(inf_.Horizontal ? 1540 : 1049);
    pagina_.Texto(QRectF(izquierda_, y_, 150, 4.5), inf_.Titulo, f);
    f.negrita = false;
    f.puntos = 8;
    pagina_.Texto(QRectF(derecha - 60, y_, 60, 4.5), TextoPagina(inf_, numeroPagina_), f,
                  Alineacion::Derecha);
    y_ += 5;
    pagina_.Linea(QPointF(izquierda_, y_), QPointF(derecha, y_), 0.4);
    y_ += 1;
}

void TMaquetaInforme::titulosColumnas() {
    const double altoBanda = alto(inf_.DobleCabecera ? 60 : 37);
    Fuente f = fuente_;
    f.negrita = true;
    const double linea = platform::AltoLinea(f);
    if (inf_.DobleCabecera)
        pagina_.Texto(QRectF(x(0), y_ + alto(3), x(inf_.RightMax) - x(0), linea),
                      inf_.TextoDobleCabecera, f);
    const double top = y_ + alto(inf_.DobleCabecera ? 30 : 3);
    // Titles never touch: taken from the right, each ends a little before
    // the text of the title after it begins (the last one at the right
    // limit); a title longer than that room is drawn smaller, and cut only
    // below the smallest size.
    QList<int> columnas;
    // Only columns of the detail line have a title here; those shown in a group header are left
    // out. A Left of 2000 or more marks a column that is not drawn, here and in the bands.
    for (int c = 1; c <= n_; ++c) {
        const TPosicionColumnas& p = inf_.PosicionColumnas.at(c - 1);
        if (p.Cabecera == 0 && p.Left < 2000)
            columnas.append(c);
    }
    std::stable_sort(columnas.begin(), columnas.end(), [this](int a, int b) {
        return inf_.PosicionColumnas.at(a - 1).Left > inf_.PosicionColumnas.at(b - 1).Left;
    });
    const double limite = qMin(x(inf_.RightMax), derecha_);
    double fin = limite, finSiguiente = limite;
    int leftAnterior = -1;
    for (int c : columnas) {
        const int left = inf_.PosicionColumnas.at(c - 1).Left;
        // The limit changes only on moving to another position. Columns with the same Left keep
        // the same fin, while finSiguiente gathers the leftmost start among them for the next
        // position.
        if (left != leftAnterior)
            fin = finSiguiente; // titles at one place share their room
        leftAnterior = left;
        const double desde = x(left);
        Alineacion al = alineacionTitulo(c);
        // A centred or right-aligned title uses the width of its values so that it lines up with
        // them. When the values are sized to their text there is no such width, and the title goes
        // left with all the room up to fin.
        double ancho = al == Alineacion::Izquierda ? 0 : anchoValor(c);
        if (ancho <= 0)
            al = Alineacion::Izquierda;
        ancho = ancho > 0 ? qMin(ancho, fin - desde) : fin - desde;
        if (ancho <= 0)
            continue;
        const auto [fuente, t] = TextoEntero(f, inf_.Item(c, 5), ancho);
        platform::ElementoPagina& e = pagina_.Texto(QRectF(desde, top, ancho, linea), t, fuente, al);
        if (al == Alineacion::Izquierda)
            e.caja.setWidth(0); // sized to its text, which fits
        // The next title must end alto(10) before this text, not before its box. A right-aligned
        // title at 150 whose text begins at 165 lets the one on its left run on to just before
        // 165.
        finSiguiente = qMin(finSiguiente, ExtremosTexto(e).first - alto(10));
    }
    y_ += altoBanda;
    pagina_.Linea(QPointF(x(0), y_ - alto(5)), QPointF(x(inf_.RightMax), y_ - alto(5)), 0.3);
}

bool TMaquetaInforme::cabeceraGrupo(int nivel) {
    bool imprime = true;
    if (inf_.OnChequeoCabecera[nivel])
        inf_.OnChequeoCabecera[nivel](nivel, imprime);
    // The count and the sums are reset before looking at imprime, so a group whose header is
    // suppressed still starts from zero. The page break below does not depend on imprime either.
    inf_.NumLineasGrupo[nivel] = 0;
    for (Total& t : totales_[nivel])
        t = Total();
    // Only level 1 breaks the page, and only if lines have been printed on it, so no page with
    // just headings is left behind. The page is closed here and the next call to asegurar opens
    // the new one.
    if (nivel == 1 && (inf_.SaltoGrupo || inf_.SaltodePagina) && hayPagina_ && lineasEnPagina_) {
        if (!cerrarPagina())
            return false;
    }
    if (!imprime)
        return true;
    const double altoBanda = alto(inf_.TamanoBanda + 6);
    if (!asegurar(altoBanda))
        return false;
    if (colorGrupo_.isValid())
        pagina_.Rectangulo(QRectF(x(0), y_, x(inf_.RightMax) - x(0), altoBanda), colorGrupo_);
    Fuente f = fuente_;
    f.negrita = nivel == 1;
    f.cursiva = nivel == 2;
    const double top = y_ + alto(3);
    const double linea = platform::AltoLinea(f);
    for (int c = 1; c <= n_; ++c) {
        const TPosicionColumnas& p = inf_.PosicionColumnas.at(c - 1);
        if (p.Cabecera != nivel || p.Left >= 2000)
            continue;
        const bool soloRelacion = inf_.DrillDown(c) && inf_.LecturadeDefinicion(c, 32).toBool();
        QString t = textoDetalle(c, valorColumna(col_[c]));
        double xr = x(p.Left);
        if (!soloRelacion) {
            pagina_.Texto(QRectF(xr, top, 0, linea), t, f, Alineacion::Izquierda,
                          rojo(c, t) ? kRojo : QColor(Qt::black));
            xr += platform::AnchoTexto(f, t) + alto(inf_.LecturadeDefinicion(c, 31).toInt() != 0
                                                        ? inf_.LecturadeDefinicion(c, 31).toInt()
                                                        : 40);
        }
        if (inf_.DrillDown(c)) {
            for (const TPosicionColumnas& r : inf_.PosicionColumnas)
                if (r.ColumnaRel == c) {
                    // The related columns take their description from the alias field of the same
                    // row, with no lookup, and the handler gets the number of the related column,
                    // not c.
                    QString d = TextoBruto(valorAlias(col_[c]));
                    if (inf_.OnListaLinea)
                        inf_.OnListaLinea(r.Columna, d);
                    pagina_.Texto(QRectF(xr, top, 0, linea), d, f);
                }
        }
    }
    y_ += altoBanda;
    lineasEnPagina_ = true;
    return true;
}

bool TMaquetaInforme::pieGrupo(int nivel) {
    bool imprime = true;
    if (inf_.OnChequeoPie[nivel])
        inf_.OnChequeoPie[nivel](imprime);
    // Without totals at this level and without the line count there is nothing to print, and the
    // footer takes no room.
    if (!imprime || (!hayTotalNivel_[nivel] && !inf_.SiLineasGrupos))
        return true;
    // The filler at index 0 lets the level be used as index. A double footer adds a second line
    // that holds only what the handler writes.
    const bool doble = std::array<bool, 5>{false, inf_.DobleTotal1, inf_.DobleTotal2,
                                           inf_.DobleTotal3, inf_.DobleTotal4}[nivel];
    const double altoBanda = alto(doble ? 2 * inf_.TamanoBanda + 20 : inf_.TamanoBanda + 10);
    if (!asegurar(altoBanda))
        return false;
    const double linea = platform::AltoLinea(fuente_);
    const double top = y_ + alto(4);
    if (inf_.SiLineasGrupos) {
        const int n = inf_.NumLineasGrupo[nivel];
        Fuente f = fuente_;
        f.cursiva = true;
        pagina_.Texto(QRectF(x(3), top, 0, linea),
                      n == 1 ? QString("(1 registro)") : QString("(%1 registros)").arg(n), f);
    }
    bool presente = false;
    for (int c = 1; c <= n_; ++c) {
        // Totals are printed from the first column that carries the mark of this level onwards.
        // With the mark in column 3, a total asked for in column 2 is skipped and one in column 4
        // is printed.
        if (!inf_.Item(c, kCodigosGrupo[nivel]).isEmpty())
            presente = true;
        if (!presente || !inf_.LecturadeDefinicion(c, kCodigosTotal[nivel]).toBool())
            continue;
        const int left = inf_.LecturadeDefinicion(c, 7).toInt();
        if (left >= 2000)
            continue;
        const int tipo = inf_.TipoCampo(c);
        // The label joins level and column for the handler: level 2, column 7 is 1207, and 2207 in
        // the second line of a double footer. The summary uses 107 and 207 for that column.
        const int etiqueta = 1000 + 100 * nivel + c;
        QString t;
        Alineacion al = alineacionValor(c);
        double ancho = anchoValor(c);
        if (tipo == 1) {
            t = " ";
            if (inf_.OnListaTotales)
                inf_.OnListaTotales(etiqueta, t);
            al = Alineacion::Izquierda;
            ancho = 0;
        } else {
            // A definition 1 equal to 4 means the column is not summed; its total starts at "0"
            // and the handler supplies the value.
            t = textoTotal(etiqueta, c, totales_[nivel][c].suma,
                           inf_.LecturadeDefinicion(c, 1).toInt() != 4);
        }
        // The rule above the total is as wide as the value's column, or 20 mm when the column is
        // sized to its text.
        pagina_.Linea(QPointF(x(left), y_ + alto(2)), QPointF(x(left) + (ancho > 0 ? ancho : 20), y_ + alto(2)), 0.2);
        pagina_.Texto(CajaDerecha(QRectF(x(left), top, ancho, linea), t, fuente_, al), t, fuente_, al,
                      rojo(c, t) ? kRojo : QColor(Qt::black));
        if (doble) {
            QString s = " ";
            if (inf_.OnListaTotales)
                inf_.OnListaTotales(2000 + 100 * nivel + c, s);
            pagina_.Texto(QRectF(x(left), top + alto(inf_.TamanoBanda + 6), ancho, linea), s,
                          fuente_, al);
        }
    }
    y_ += altoBanda;
    lineasEnPagina_ = true;
    return true;
}

// A value of a column that names a record window leads to its record: the
// printed item carries the window's option and the row's key values. An
// empty value, or a row without key values, leads nowhere.
void TMaquetaInforme::enlazar(platform::ElementoPagina& e, const Columna& k) const {
    if (k.opcionAcceso == 0 || k.clavesAcceso.isEmpty() || e.texto.trimmed().isEmpty())
        return;
    QStringList claves;
    bool alguna = false;
    // Empty keys are added as well, so each value keeps the position of its field in clavesAcceso.
    // A single non-empty key is enough to make the link.
    for (const QString& campo : k.clavesAcceso) {
        claves << TextoBruto(valor(campo)).trimmed();
        alguna = alguna || !claves.last().isEmpty();
    }
    if (!alguna)
        return;
    e.enlaceOpcion = k.opcionAcceso;
    e.enlaceClaves = claves;
}

bool TMaquetaInforme::detalle() {
    bool imprime = true;
    if (inf_.OnChequeoLinea)
        inf_.OnChequeoLinea(imprime);
    // A line rejected by the handler leaves before the counts and the sums, so it shows up in no
    // total and does not disturb the alternate shading.
    if (!imprime)
        return true;
    // Memo columns stretch the line to their text.
    double altoBanda = altoDetalle_;
    textos_.resize(n_ + 1);
    // First pass: the texts of the whole line are made before anything is drawn. The band's height
    // depends on the memos, the page can only be chosen once that height is known, and
    // dentroDePagina needs the texts of the other columns. It also means the handler runs once per
    // column.
    for (int c = 1; c <= n_; ++c) {
        const Columna& k = col_[c];
        if (k.cabecera != 0 || k.left >= 2000)
            continue;
        textos_[c] = textoDetalle(c, valorColumna(k));
        if (k.tipo == 11 && !textos_[c].isEmpty())
            altoBanda = qMax(altoBanda, platform::AltoMemo(fuente_, alto(k.ancho), textos_[c]) + alto(2));
    }
    if (!asegurar(altoBanda))
        return false;
    // NumLineas still holds the lines printed before this one, so the first is plain and the
    // second shaded. It is not reset on a page change, and the alternation carries on across
    // pages.
    if (pijama_ && inf_.NumLineas % 2 == 1)
        pagina_.Rectangulo(QRectF(x(0), y_, x(inf_.RightMax) - x(0), altoBanda), kColorPijama);
    const double top = y_ + (inf_.Interlineado == IIDobleEspacio ? alto(inf_.TamanoBanda / 2) : alto(1));
    for (int c = 1; c <= n_; ++c) {
        const Columna& k = col_[c];
        if (k.cabecera != 0 || k.left >= 2000)
            continue;
        double xr = x(k.left);
        if (!k.soloRelacion) {
            const QString& t = textos_[c];
            const QColor color = rojo(c, t) ? kRojo : QColor(Qt::black);
            platform::ElementoPagina* v = nullptr;
            if (k.tipo == 11) {
                v = &pagina_.Memo(QRectF(xr, top, alto(k.ancho), altoBanda - alto(2)), t, fuente_);
                v->color = color;
            } else if (c - 1 == ultima_ && k.anchoValor <= 0) {
                v = &pagina_.Texto(QRectF(xr, top, 0, altoLinea_), t, fuente_, k.alineacion, color);
                *v = dentroDePagina(c, *v);
            } else {
                // An amount aligned to the right of its column is never cut:
                // as its totals, it prints whole from its right edge.
                const bool entero = (EsNumero(k.tipo) || k.tipo == 15) && k.alineacion == Alineacion::Derecha;
                const QRectF caja(xr, top, k.anchoValor, altoLinea_);
                v = entero ? &pagina_.Texto(CajaDerecha(caja, t, fuente_, k.alineacion), t, fuente_, k.alineacion,
                                            color)
                           : &pagina_.Texto(caja, textoQueCabe(t, k.anchoValor), fuente_, k.alineacion, color);
            }
            // The link is set after the text has been fitted, since enlazar checks the text of the
            // item as it ended up on the page.
            enlazar(*v, k);
            if (k.drillDown)
                xr += platform::AnchoTexto(fuente_, t) + alto(k.desplazamiento != 0 ? k.desplazamiento : 40);
        }
        if (k.drillDown)
            for (const TPosicionColumnas& r : inf_.PosicionColumnas)
                if (r.ColumnaRel == c) {
                    QString d = TextoBruto(valorAlias(k));
                    if (inf_.OnListaLinea)
                        inf_.OnListaLinea(r.Columna, d);
                    const double ancho = anchoRelacionada(r, xr);
                    enlazar(pagina_.Texto(QRectF(xr, top, ancho, altoLinea_), textoQueCabe(d, ancho), fuente_), k);
                }
    }
    y_ += altoBanda;
    lineasEnPagina_ = true;
    // The counts go up only once the line is drawn. All four levels count it; each level's header
    // sets its own count back to zero.
    ++inf_.NumLineas;
    for (int nivel = 1; nivel <= 4; ++nivel)
        ++inf_.NumLineasGrupo[nivel];
    // Sums of the printed lines.
    for (int c = 1; c <= n_; ++c) {
        const Columna& k = col_[c];
        if (!k.sumar)
            continue;
        const QVariant& v = valorColumna(k);
        if (!v.isValid() || v.isNull())
            continue;
        // Sums use the stored value, not the printed text, so the rounding of each line does not
        // build up in the total. Values stored as text are read with TextoaReal, which understands
        // the comma.
        const double d = v.typeId() == QMetaType::QString ? TextoaReal(v.toString()) : v.toDouble();
        // Level 0 is the total of the whole list. The group headers reset levels 1 to 4 only, so
        // it lasts until resumen prints it.
        for (int nivel = 0; nivel <= 4; ++nivel)
            totales_[nivel][c].suma += d;
    }
    return true;
}

bool TMaquetaInforme::resumen() {
    if (!hayResumen_)
        return true;
    bool imprime = true;
    if (inf_.OnChequeoTotales)
        inf_.OnChequeoTotales(imprime);
    if (!imprime)
        return true;
    const double altoBanda = alto(inf_.DobleTotal ? 2 * inf_.TamanoBanda + 20 : inf_.TamanoBanda + 10);
    if (!asegurar(altoBanda))
        return false;
    const double linea = platform::AltoLinea(fuente_);
    pagina_.Linea(QPointF(x(0), y_ + alto(1)), QPointF(x(inf_.RightMax), y_ + alto(1)), 0.4);
    const double top = y_ + alto(4);
    if (!inf_.NoLineasTotal) {
        Fuente f = fuente_;
        f.negrita = true;
        const int n = inf_.NumLineas;
        pagina_.Texto(QRectF(x(3), top, 0, linea),
                      n == 1 ? QString("Total (1 registro)") : QString("Total (%1 registros)").arg(n), f);
    }
    for (int c = 1; c <= n_; ++c) {
        if (!inf_.LecturadeDefinicion(c, 25).toBool())
            continue;
        const int left = inf_.LecturadeDefinicion(c, 7).toInt();
        if (left >= 2000)
            continue;
        const int tipo = inf_.TipoCampo(c);
        const bool expresion = inf_.LecturadeDefinicion(c, 1).toInt() != 4 && tipo != 1;
        const QString t = textoTotal(100 + c, c, totales_[0][c].suma, expresion);
        Fuente f = fuente_;
        f.negrita = true;
        const Alineacion al = tipo == 1 ? Alineacion::Derecha : alineacionValor(c);
        pagina_.Texto(CajaDerecha(QRectF(x(left), top, anchoValor(c), linea), t, f, al), t, f, al,
                      rojo(c, t) ? kRojo : QColor(Qt::black));
        if (inf_.DobleTotal) {
            QString s = " ";
            if (inf_.OnListaTotales)
                inf_.OnListaTotales(200 + c, s);
            pagina_.Texto(QRectF(x(left), top + alto(inf_.TamanoBanda + 6), anchoValor(c), linea), s, f, al);
        }
    }
    // The count is cleared once printed, so a handler that runs at the end of the list finds 0 in
    // NumLineas.
    inf_.NumLineas = 0;
    y_ += altoBanda;
    return true;
}

bool TMaquetaInforme::Ejecutar(TFilasInforme& filas) {
    filas_ = &filas;
    // The report has to work out its sizes, positions and groups before anything below is read:
    // the column copies take their place and width from PosicionColumnas, and anchoValor needs
    // ultima_.
    inf_.InicializarVariablesTamano();
    inf_.TamanosSalida();
    inf_.CargarPosicionColumnas();
    inf_.CargarDatosGrupos();
    ultima_ = inf_.UltimaColumnaDetalle();
    n_ = inf_.NumeroColumnas();
    // Columns count from 1, so slot 0 stays unused, while PosicionColumnas counts from 0. The
    // definitions are copied once to avoid reading them again for each row.
    col_.assign(n_ + 1, Columna());
    for (int c = 1; c <= n_; ++c) {
        Columna& k = col_[c];
        k.tipo = inf_.TipoCampo(c);
        k.longitud = inf_.LecturadeDefinicion(c, 8).toInt();
        k.decimales = inf_.LecturadeDefinicion(c, 34).toInt();
        k.relacionado = inf_.LecturadeDefinicion(c, 13).toInt();
        k.desplazamiento = inf_.LecturadeDefinicion(c, 31).toInt();
        k.left = inf_.PosicionColumnas.at(c - 1).Left;
        k.cabecera = inf_.PosicionColumnas.at(c - 1).Cabecera;
        k.ancho = inf_.PosicionColumnas.at(c - 1).Width;
        k.drillDown = inf_.DrillDown(c);
        k.soloRelacion = k.drillDown && inf_.LecturadeDefinicion(c, 32).toBool();
        k.rojoNegativos = inf_.LecturadeDefinicion(c, 44).toBool();
        k.sumar = k.tipo != 1 && inf_.LecturadeDefinicion(c, 1).toInt() != 4;
        k.campo = inf_.Campo(c);
        k.alias = inf_.AliasDescripcion(c);
        k.indice = filas.Indice(k.campo);
        // The -1 makes valorAlias give a null for columns without drill-down.
        k.indiceAlias = k.drillDown ? filas.Indice(k.alias) : -1;
        k.alineacion = alineacionValor(c);
        k.anchoValor = anchoValor(c);
    }
    // Drill-down: the list leads to records when a column names a record
    // window (item 36) with its key fields (items 37 to 42); the first such
    // column gives the window and keys of a whole line.
    bool accesible = false;
    inf_.FichaLineaAccesible = 0;
    inf_.ClaveLineaAccesible.fill(QString());
    for (int c = 1; c <= n_ && !accesible; ++c)
        if (inf_.LecturadeDefinicion(c, 36).toInt() != 0 && !inf_.Item(c, 37).isEmpty()) {
            inf_.FichaLineaAccesible = inf_.LecturadeDefinicion(c, 36).toInt();
            for (int item = 37; item <= 42; ++item)
                inf_.ClaveLineaAccesible[item - 37] = inf_.Item(c, item);
            accesible = true;
        }
    for (int c = 1; accesible && c <= n_; ++c) {
        Columna& k = col_[c];
        // With the whole line accessible, every column leads to the window and keys of the first
        // column found above. Otherwise each one uses its own, and a column without a window keeps
        // 0, which enlazar takes as no link.
        k.opcionAcceso = inf_.AccesibleTodalaLinea ? inf_.FichaLineaAccesible : inf_.LecturadeDefinicion(c, 36).toInt();
        if (inf_.AccesibleTodalaLinea) {
            for (const QString& clave : inf_.ClaveLineaAccesible)
                if (!clave.isEmpty())
                    k.clavesAcceso << clave;
        } else {
            for (int item = 37; item <= 42; ++item)
                if (!inf_.Item(c, item).isEmpty())
                    k.clavesAcceso << inf_.Item(c, item);
        }
    }
    const TAplicacion* a = ObtenerAplicacion();
    pijama_ = a && a->EfectoPijama;
    const double ancho = inf_.Horizontal ? 297 : 210, altoPagina = inf_.Horizontal ? 210 : 297;
    // The list margin of the workstation moves the left edge right and
    // leaves the right one where it is: the printable width is the page
    // less that margin, and every column, the date and the page number
    // keep inside it.
    const double margen = a ? qBound(0.0, double(a->MargenInformes), ancho / 2) : 0.0;
    izquierda_ = 10 + margen;
    derecha_ = ancho - 10;
    // The columns shrink in proportion to the margin: on a portrait page a margin of 19 leaves 171
    // of 190 mm, so the scale is 0.9 of the normal one.
    escala_ = kMmPorUnidad * (ancho - 20 - margen) / (ancho - 20);
    arriba_ = 10;
    abajo_ = altoPagina - 10;
    fuente_ = Fuente();
    fuente_.familia = inf_.TipoLetra;
    fuente_.puntos = inf_.TamanoLetra;
    altoDetalle_ = alto(inf_.Interlineado == IIDobleEspacio ? 2 * inf_.TamanoBanda : inf_.TamanoBanda) +
                   alto(inf_.SeparaciondeLineas);
    colorGrupo_ = a && a->SombraListado ? kColorSombra : QColor();
    altoLinea_ = platform::AltoLinea(fuente_);

    // Group levels: present when some column carries the level's item; the
    // key joins the fields marked 1 to 5, in that order.
    for (int nivel = 1; nivel <= 4; ++nivel) {
        nivelPresente_[nivel] = false;
        columnasClave_[nivel].clear();
        QList<std::pair<int, int>> orden;
        for (int c = 1; c <= n_; ++c) {
            const QString g = inf_.Item(c, kCodigosGrupo[nivel]);
            if (g.isEmpty() || g == " ")
                continue;
            // Any mark that is not blank makes the level present, but only marks from 1 to 5 add
            // their column to the key. A level with other marks alone has an empty key and forms a
            // single group for the whole list.
            nivelPresente_[nivel] = true;
            const int k = TextoaEntero(g);
            if (k >= 1 && k <= 5)
                orden.append({k, c});
        }
        // Sorted by mark, not by column: with mark 2 in column 4 and mark 1 in column 7, the key
        // is column 7 followed by column 4. Equal marks keep the column order.
        std::stable_sort(orden.begin(), orden.end(),
                         [](const auto& x1, const auto& x2) { return x1.first < x2.first; });
        for (const auto& [k, c] : orden)
            columnasClave_[nivel].append(c);
        hayTotalNivel_[nivel] = false;
        for (int c = 1; c <= n_; ++c)
            if (inf_.LecturadeDefinicion(c, kCodigosTotal[nivel]).toBool())
                hayTotalNivel_[nivel] = true;
    }
    // The summary is printed if the line count is wanted or if some column asks for its total;
    // either is enough.
    hayResumen_ = !inf_.NoLineasTotal;
    for (int c = 1; c <= n_; ++c)
        if (inf_.LecturadeDefinicion(c, 25).toBool())
            hayResumen_ = true;
    for (auto& t : totales_)
        t = QList<Total>(n_ + 1);

    inf_.NumLineas = 0;
    inf_.NumLineasGrupo.fill(0);
    numeroPagina_ = 0;
    bool imprime = true;
    if (inf_.OnInicioInforme)
        inf_.OnInicioInforme(imprime);
    // A list cancelled by its handler counts as success. It leaves before Empezar, so the
    // destination is not started.
    if (!imprime)
        return true;
    if (!destino_.Empezar(inf_.Titulo))
        return false;
    // Gives the report access to the row that fila_ points to at each moment: the last row of the
    // closing group during footers, the new one during headers and details.
    inf_.filaActual_ = [this](const QString& campo) { return valor(campo); };

    bool primera = true;
    bool bien = true;
    while (bien && filas.Siguiente()) {
        const QVariantList& actual = filas.Fila();
        // The value 5 means that no level has changed; otherwise desde is the outermost level that
        // did.
        int desde = 5;
        std::array<QString, 5> nuevas;
        for (int nivel = 1; nivel <= 4; ++nivel) {
            if (!nivelPresente_[nivel])
                continue;
            fila_ = &actual;
            nuevas[nivel] = claveGrupo(nivel);
            // A change in one level also closes the levels inside it, even if their own keys are
            // the same. If level 1 changes and level 2 does not, the footers go 2, 1 and the
            // headers 1, 2. The first row opens all the levels present.
            if ((primera || nuevas[nivel] != claves_[nivel]) && desde == 5)
                desde = nivel;
        }
        if (!primera && desde < 5) {
            // The footers see the last row of their group.
            fila_ = &anterior_;
            for (int nivel = 4; nivel >= desde && bien; --nivel)
                if (nivelPresente_[nivel])
                    bien = pieGrupo(nivel);
        }
        fila_ = &actual;
        // Headers go from the outermost level inwards, the opposite of the footers, and the key is
        // stored even if the header is then suppressed.
        for (int nivel = desde; nivel <= 4 && bien; ++nivel)
            if (nivelPresente_[nivel]) {
                claves_[nivel] = nuevas[nivel];
                bien = cabeceraGrupo(nivel);
            }
        if (bien)
            bien = detalle();
        // A copy is kept, because the footers need this row after the reader has moved on to the
        // next one.
        anterior_ = actual;
        primera = false;
    }
    if (bien && !primera) {
        // No later row closes the last groups, so their footers are printed here with the last row
        // read.
        fila_ = &anterior_;
        for (int nivel = 4; nivel >= 1 && bien; --nivel)
            if (nivelPresente_[nivel])
                bien = pieGrupo(nivel);
    }
    if (bien && !hayPagina_ && numeroPagina_ == 0)
        nuevaPagina(); // a list without rows still shows its title and totals
    if (bien)
        bien = resumen();
    if (bien)
        bien = cerrarPagina();
    // The function captures this object and the row pointer refers to data of this run, so both
    // are cleared on success and on failure alike.
    inf_.filaActual_ = nullptr;
    fila_ = nullptr;
    inf_.TotalPaginas = numeroPagina_;
    // Terminar is called only when all the pages were accepted. After a failure the list returns
    // false without finishing the destination or calling the final handler.
    if (!bien || error_)
        return false;
    if (!destino_.Terminar())
        return false;
    if (inf_.OnFinalInforme)
        inf_.OnFinalInforme();
    return true;
}
