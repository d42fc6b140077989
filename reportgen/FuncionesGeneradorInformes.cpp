/*
 * Prepares a report definition for running and editing: lookups in the field catalogue, the check
 * of which files may be read, the handling of columns and filters, and the layout for the list
 * report. The work centres on one RDatosInforme, whose Campos and Filtros can hold deleted
 * entries, marked Borrado and left in place. In Filtros the first four places belong to the simple
 * filter lines and the fifth to the free condition. For the layout, AsignarTamanosInforme sets the
 * widths that PosicionSiguienteColumna reads when a column is added. LineasDefinicionInforme then
 * writes the live columns as text lines, CrearDefinicionTInforme builds a report from them, and
 * CargarColumnasTInforme reads the resulting positions into the form SolapesColumnas takes.
 */
#include "reportgen/FuncionesGeneradorInformes.h"

#include "common/Numeros.h"
#include "data/Condiciones.h"
#include "opening/Chequeo.h"
#include "reports/Informe.h"

#include <QDate>
#include <QRegularExpression>
#include <optional>
#include <QSet>
#include <algorithm>
#include <cmath>

// --- Catalogue

const TFilaFichero* TCatalogoInforme::fichero(int cod) const {
    // The first row with the code wins. The pointer leads into this catalogue's own list, so it
    // must not be kept after the catalogue is changed or destroyed.
    for (const TFilaFichero& f : ficheros)
        if (f.COD == cod)
            return &f;
    return nullptr;
}

// Field names match whatever their case, so "cli" finds "CLI". Null means that the file has no
// such field, and callers use that to refuse a name. The pointer has the same lifetime limit as
// that of fichero().
const TFilaCampo* TCatalogoInforme::campo(int fic, const QString& cam) const {
    for (const TFilaCampo& c : campos)
        if (c.FIC == fic && c.CAM.compare(cam, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QList<TFilaCampo> TCatalogoInforme::camposDe(int fic) const {
    QList<TFilaCampo> r;
    for (const TFilaCampo& c : campos)
        if (c.FIC == fic)
            r << c;
    // Stable, so fields with the same ORD keep their catalogue order and the result does not
    // change between calls.
    std::stable_sort(r.begin(), r.end(), [](const TFilaCampo& a, const TFilaCampo& b) { return a.ORD < b.ORD; });
    return r;
}

// Built on camposDe, so the keys come out in ORD order too.
QList<TFilaCampo> TCatalogoInforme::clavesDe(int fic) const {
    QList<TFilaCampo> r;
    for (const TFilaCampo& c : camposDe(fic))
        if (c.esClave())
            r << c;
    return r;
}

// A blank title falls back to the internal name; an unknown code gives an empty string, which
// callers test before adding the name in brackets.
QString TCatalogoInforme::nombre(int cod) const {
    const TFilaFichero* f = fichero(cod);
    if (!f)
        return {};
    return f->TIT.trimmed().isEmpty() ? f->NOM : f->TIT;
}

// The catalogue is returned by value: hold it in a variable before using pointers from fichero()
// or campo(), which point inside it.
TCatalogoInforme CatalogoAbierto() {
    TCatalogoInforme c;
    c.ficheros = CatalogosAbiertos().producto.ficheros;
    c.campos = CatalogosAbiertos().producto.campos;
    return c;
}

// --- The files a report may read

QSet<int> FicherosPermitidosInforme(const TCatalogoInforme& c) {
    // Starts from the visible files that are not details, then widens the set. A file that is not
    // visible itself can still enter as a detail or through a link.
    QSet<int> r;
    for (const TFilaFichero& f : c.ficheros)
        if (f.VIS == "*" && f.DET.trimmed().isEmpty())
            r.insert(f.COD);
    // Details of permitted files and files linked from their fields, until
    // nothing more is reached.
    for (bool crece = true; crece;) {
        crece = false;
        for (const TFilaFichero& f : c.ficheros)
            if (!r.contains(f.COD) && !f.DET.trimmed().isEmpty() && r.contains(f.FICMAE)) {
                r.insert(f.COD);
                crece = true;
            }
        // FICENL of zero or less means no link, and a link to a code missing from the catalogue is
        // ignored.
        for (const TFilaCampo& x : c.campos)
            if (r.contains(x.FIC) && x.FICENL > 0 && !r.contains(x.FICENL) && c.fichero(x.FICENL)) {
                r.insert(x.FICENL);
                crece = true;
            }
    }
    return r;
}

QList<int> FicherosDeCadena(const QString& cadena) {
    // Items "|" + file + field + "|"; the file is three digits, but a longer
    // run of digits is read whole so that no file hides behind the format.
    QList<int> r;
    for (qsizetype i = 0; i < cadena.size(); ++i) {
        if (cadena[i] != '|' || i + 1 >= cadena.size() || !cadena[i + 1].isDigit())
            continue;
        qsizetype j = i + 1;
        while (j < cadena.size() && cadena[j].isDigit())
            ++j;
        // Nine digits at most keep the number within an int; a longer run is cut to its first
        // nine.
        r << cadena.mid(i + 1, j - i - 1).left(9).toInt();
        const qsizetype fin = cadena.indexOf('|', j);
        if (fin < 0)
            break;
        // Leaves i on the closing bar, and the loop's own step moves past it, so that bar is not
        // taken as the start of an item. In "|007CLI||012COD|" the first item closes at 7 and the
        // next is read from 8, giving 7 and 12.
        i = fin;
    }
    return r;
}

// Collects the reason in motivo while it checks and copies it to *error only on refusal, so error
// may be null and is left untouched when the report is accepted.
bool ComprobarFicherosInforme(const RDatosInforme& d, QString* error) {
    const QSet<int> permitidos = FicherosPermitidosInforme(d.DSFicheros);
    QString motivo;
    auto mal = [&](int fic, const QString& donde) {
        // Zero stands for a file that was not set and passes here. Inside a relation chain it is a
        // malformed item, and malaCadena refuses it with its own message.
        if (fic == 0 || permitidos.contains(fic))
            return false;
        motivo = QString("El informe usa el fichero %1 (%2), que este programa no ofrece para informes")
                     .arg(fic)
                     .arg(donde);
        return true;
    };
    auto malaCadena = [&](const QString& cadena, const QString& donde) {
        for (int f : FicherosDeCadena(cadena))
            if (f == 0 || mal(f, donde)) {
                if (f == 0)
                    motivo = "El informe tiene una relación de ficheros incorrecta (" + donde + ")";
                return true;
            }
        return false;
    };
    auto malosFiltros = [&](const QList<RFiltro>& filtros, const QString& donde) {
        // Borrado is not looked at here, so deleted filters are checked as well, unlike deleted
        // columns.
        for (const RFiltro& f : filtros)
            for (const RCamposFiltro& r : f.DatosFiltro)
                if (mal(r.Fichero, donde) || malaCadena(r.CadenaFicheros, donde))
                    return true;
        return false;
    };
    bool refusado = false;
    if (d.FicheroInforme != 0) {
        const TFilaFichero* m = d.DSFicheros.fichero(d.FicheroInforme);
        // Stricter than the permitted set: a detail or a file reached by a link may supply columns
        // but cannot be the master of the report.
        if (!m || m->VIS != "*" || !m->DET.trimmed().isEmpty()) {
            motivo = QString("El fichero %1 no puede ser el fichero del informe").arg(d.FicheroInforme);
            refusado = true;
        }
    }
    for (const RCampos& c : d.Campos) {
        if (refusado)
            break;
        if (c.Borrado)
            continue;
        const QString donde = "columna " + (c.Titulo.isEmpty() ? QString::number(c.NColumna) : c.Titulo);
        // The || stops at the first refusal, so motivo describes the first bad file found in the
        // column.
        refusado = mal(c.Fichero, donde) || mal(c.FicheroSeleccion, donde) ||
                   malaCadena(c.CadenaFicheros, donde) || malosFiltros(c.Filtros, donde);
    }
    if (!refusado)
        refusado = malosFiltros(d.Filtros, "filtro");
    if (refusado && error)
        *error = motivo;
    return !refusado;
}

// --- Columns and filters

int AnadirColumna(RDatosInforme& d, const RCampos& c) {
    // The column is built anew from c, so Borrado and the fields not copied here start at their
    // defaults. Pass a column that is not itself an element of d.Campos: the append can move the
    // elements, and c is still read afterwards.
    RCampos n;
    n.ID = c.ID;
    if (n.ID == 0) {
        // Deleted columns count towards the highest ID, so a new column does not take the ID of
        // one still in the list.
        int mayor = 0;
        for (const RCampos& x : d.Campos)
            mayor = std::max(mayor, x.ID);
        n.ID = mayor + 1;
    }
    n.NColumna = c.NColumna;
    if (n.NColumna == 0) {
        n.NColumna = 1;
        // Follows the last live column in list order, not the highest number: after live columns
        // 1, 2 and a deleted 3, the new one is number 3.
        for (qsizetype i = d.Campos.size() - 1; i >= 0; --i)
            if (!d.Campos[i].Borrado) {
                n.NColumna = d.Campos[i].NColumna + 1;
                break;
            }
    }
    const int indice = int(d.Campos.size());
    n.Tag = indice;
    n.TipoDato = c.TipoDato;
    n.Campo = c.Campo;
    n.Fichero = c.Fichero;
    n.TipoCampo = c.TipoCampo;
    n.TxtCampo = c.TxtCampo;
    n.Tamano = c.Tamano;
    n.Longitud = c.Longitud;
    n.Orden = c.Orden;
    n.FicheroSeleccion = c.FicheroSeleccion;
    n.Operacion = c.Operacion;
    n.CadenaFicheros = c.CadenaFicheros;
    n.TextoOpCampos = c.TextoOpCampos;
    d.Campos << n;
    d.NCampos = int(d.Campos.size());
    // Placed as a column without group marks; the marks come after.
    d.Campos[indice].Posicion = c.Posicion != 0 ? c.Posicion : PosicionSiguienteColumna(d, indice);
    d.Campos[indice].Titulo = c.Titulo;
    d.Campos[indice].Grupo = c.Grupo;
    d.Campos[indice].Total = c.Total;
    // Filters belong to calculated columns (type 2) and operation details to operation columns
    // (type 3); for the other types they are dropped even if c carries them.
    if (c.TipoDato == 2)
        d.Campos[indice].Filtros = c.Filtros;
    if (c.TipoDato == 3)
        d.Campos[indice].DetalleIDOperacion = c.DetalleIDOperacion;
    return indice;
}

int AnadirFiltro(RDatosInforme& d, const RFiltro& f) {
    // A copy is added as live whatever its mark was, and its index in Filtros is returned.
    RFiltro n = f;
    n.Borrado = false;
    d.Filtros << n;
    d.NFiltros = int(d.Filtros.size());
    return d.NFiltros - 1;
}

// NColumna, Tag, TipoDato and Borrado are not touched, so the cleared column keeps its number and
// its place in the list.
void LimpiarColumna(RCampos& c) {
    c.Titulo.clear();
    c.TxtCampo.clear();
    c.Campo.clear();
    c.CadenaFicheros.clear();
    c.Total = {};
    c.Grupo = {};
    c.Posicion = c.Fichero = c.TipoCampo = c.Tamano = c.Longitud = c.Orden = c.Operacion =
        c.FicheroSeleccion = c.ID = 0;
    c.Filtros.clear();
    c.DetalleIDOperacion.clear();
}

// Renumbers the sort order without gaps from 1: live columns with Orden 2, 5 and 5 become 1, 2 and
// 3, the tie being settled by column order. Deleted columns drop out of the sequence.
void CalcularOrdenInforme(RDatosInforme& d) {
    d.ItemOrden.clear();
    for (const RCampos& c : d.Campos)
        if (!c.Borrado && c.Orden != 0)
            d.ItemOrden << RItemOrden{c.TxtCampo, c.Orden, c.NColumna};
    std::stable_sort(d.ItemOrden.begin(), d.ItemOrden.end(),
                     [](const RItemOrden& a, const RItemOrden& b) { return a.Orden < b.Orden; });
    for (qsizetype i = 0; i < d.ItemOrden.size(); ++i)
        d.ItemOrden[i].Orden = int(i + 1);
    d.NOrden = int(d.ItemOrden.size());
    for (RCampos& c : d.Campos) {
        if (c.Borrado)
            continue;
        // The number is written back by matching TxtCampo, so live columns with the same text end
        // up with the same order, that of the last item bearing it.
        c.Orden = 0;
        for (const RItemOrden& it : d.ItemOrden)
            if (it.Texto == c.TxtCampo)
                c.Orden = it.Orden;
    }
}

void CargarFicherosInforme(RDatosInforme& d) {
    d.FicDatosInforme.clear();
    QList<TFilaFichero> f;
    for (const TFilaFichero& x : d.DSFicheros.ficheros)
        if (x.DET.trimmed().isEmpty() && x.VIS == "*")
            f << x;
    // Sorted by internal name although the title is what gets shown, so the visible list may not
    // look alphabetical.
    std::stable_sort(f.begin(), f.end(), [](const TFilaFichero& a, const TFilaFichero& b) { return a.NOM < b.NOM; });
    int lin = 0;
    for (const TFilaFichero& x : f)
        d.FicDatosInforme << RFicheroInforme{++lin, x.TIT.trimmed().isEmpty() ? x.NOM : x.TIT, x.COD};
}

// Copies the text and passes to fn just the words and the whole {…} references, braces included.
// Quoted text is copied untouched, so a value that equals a field name or a keyword is not
// replaced.
QString ReemplazarPalabras(const QString& texto, const std::function<QString(const QString&)>& fn) {
    QString r;
    QChar comilla;
    qsizetype i = 0;
    while (i < texto.size()) {
        const QChar c = texto[i];
        // A null comilla means outside quotes. A doubled apostrophe closes the text and opens it
        // again at once, so it needs no case of its own.
        if (!comilla.isNull()) {
            r += c;
            if (c == comilla)
                comilla = QChar();
            ++i;
        } else if (c == '\'' || c == '"') {
            comilla = c;
            r += c;
            ++i;
        } else if (c == '{') {
            const qsizetype fin = texto.indexOf('}', i);
            // A reference without its closing brace runs to the end of the text.
            const qsizetype hasta = fin < 0 ? texto.size() : fin + 1;
            r += fn(texto.mid(i, hasta - i));
            i = hasta;
        } else if (c.isLetter() || c == '_') {
            qsizetype j = i;
            while (j < texto.size() && (texto[j].isLetterOrNumber() || texto[j] == '_'))
                ++j;
            r += fn(texto.mid(i, j - i));
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            // Letters stuck to a number go with it: in "12AB" the AB is not offered to fn as a
            // word.
            while (j < texto.size() && (texto[j].isLetterOrNumber() || texto[j] == '_' || texto[j] == '.'))
                ++j;
            r += texto.mid(i, j - i);
            i = j;
        } else {
            r += c;
            ++i;
        }
    }
    return r;
}

namespace {

bool esPalabraCondicion(const QString& p) {
    static const QSet<QString> s{"AND", "OR", "NOT", "IS", "NULL", "LIKE", "IN"};
    return s.contains(p.toUpper());
}

// Walks the condition tree and adds names in order of first appearance. The comparison is case
// sensitive here, so "cli" and "CLI" are listed separately.
void camposDe(const TCondicion& c, QStringList& campos) {
    if (!c.campo.isEmpty() && !campos.contains(c.campo))
        campos << c.campo;
    if (!c.otro.isEmpty() && !campos.contains(c.otro))
        campos << c.otro;
    for (const TCondicion& p : c.partes)
        camposDe(p, campos);
}

// A literal that the field cannot hold (a fraction or a text against a
// whole number, a text against an amount) is refused as it is typed, not
// left for the engine to reject or to compare wrongly at run.
bool valoresDelTipo(const TCondicion& c, const TCatalogoInforme& cat, int fichero, QString* error) {
    for (const TCondicion& p : c.partes)
        if (!valoresDelTipo(p, cat, fichero, error))
            return false;
    // Only comparisons with a literal are checked; LIKE patterns are exempt, as a pattern is text
    // whatever the field holds.
    if (c.forma != TCondicion::Forma::Valor || c.op == TOperador::Como || c.op == TOperador::NoComo)
        return true;
    const TFilaCampo* f = cat.campo(fichero, c.campo);
    // An unknown field passes, because ConvertirFiltroSQL refuses it right afterwards with a
    // message that names it.
    if (!f)
        return true;
    // Type 4, the date, counts as a whole number here because its literals are written as
    // yyyyMMdd.
    const bool entero = f->TIP == 2 || f->TIP == 4 || f->TIP == 6 || f->TIP == 8 || f->TIP == 9 || f->TIP == 10;
    const bool real = f->TIP == 3 || f->TIP == 13 || f->TIP == 14 || f->TIP == 15;
    if (!entero && !real)
        return true;
    // The type is tested as well as the conversion: QVariant turns the text '12' into 12 and
    // reports success, yet a quoted value must be refused for a number.
    const bool texto = c.valor.typeId() == QMetaType::QString;
    bool numero = false;
    const double x = c.valor.toDouble(&numero);
    QString motivo;
    if (texto || !numero)
        motivo = entero ? "un número entero" : "un número";
    else if (entero && x != std::floor(x))
        motivo = "un número entero";
    if (motivo.isEmpty())
        return true;
    if (error)
        *error = "El valor " + c.valor.toString() + " no es válido para el campo " + f->CAM + ", que es " + motivo;
    return false;
}

} // namespace

namespace {

// Leaves out type 4, which literalLinea and valorLinea treat as a date before they come to the
// numbers.
bool tipoEntero(int t) { return t == 2 || t == 6 || t == 8 || t == 9 || t == 10; }
bool tipoReal(int t) { return t == 3 || t == 13 || t == 14 || t == 15; }

// The literal of a line's value for the field's kind; nullopt when the
// value does not fit it.
std::optional<QString> literalLinea(const TFilaCampo& f, const QString& valor) {
    const QString v = valor.trimmed();
    if (f.TIP == 4) {
        const QDate fecha = QDate::fromString(v, "dd/MM/yyyy");
        if (!fecha.isValid())
            return std::nullopt;
        // "05/03/2024" becomes 20240305, a form whose numeric order is also the order of the days.
        return fecha.toString("yyyyMMdd");
    }
    if (tipoEntero(f.TIP)) {
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        return ok ? std::optional<QString>(QString::number(n)) : std::nullopt;
    }
    if (tipoReal(f.TIP)) {
        // Dots are accepted only as thousands marks and the comma as the decimal mark: "1.234,5"
        // and "1234,5" pass, "1.23" is refused.
        static const QRegularExpression numero("^-?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$");
        if (!numero.match(v).hasMatch())
            return std::nullopt;
        // Ten decimals avoid exponent notation, and the expression then strips the padding:
        // 1234.5000000000 gives 1234.5 and 10.0000000000 gives 10, since the zeros before the
        // point are not at the end.
        return QString::number(TextoaReal(v), 'f', 10).remove(QRegularExpression("\\.?0+$"));
    }
    // Uses the value as typed, not the trimmed one, so outer spaces are kept in a text.
    // Apostrophes are doubled: L'Escala becomes 'L''Escala'.
    return "'" + QString(valor).replace("'", "''") + "'";
}

// The reverse of literalLinea, from the condition's literal to what the user sees: 20240305 gives
// 05/03/2024 and 1234.5 gives 1234,5. The field may be null, and what cannot be read is returned
// as it stands.
QString valorLinea(const TFilaCampo* f, QString literal) {
    literal = literal.trimmed();
    if (literal.startsWith('\'') && literal.endsWith('\'') && literal.size() >= 2)
        return literal.mid(1, literal.size() - 2).replace("''", "'");
    if (f && f->TIP == 4) {
        const QDate fecha = QDate::fromString(literal, "yyyyMMdd");
        return fecha.isValid() ? fecha.toString("dd/MM/yyyy") : literal;
    }
    if (f && tipoReal(f->TIP)) {
        bool ok = false;
        literal.toDouble(&ok);
        return ok ? QString(literal).replace('.', ',') : literal;
    }
    return literal;
}

} // namespace

// Turns up to four edited lines into the first four filters. Lines joined by Relacion 2 merge into
// one filter, held at the place of the first. With lines A, B and C where A has 2 and B has 1,
// place 0 gets "A OR B", place 1 stays deleted and place 2 gets C.
bool LineasAFiltros(RDatosInforme& d, const QList<RLineaFiltro>& lineas, QString* error) {
    // Filled in a local list, so a refused value leaves d.Filtros as it was.
    QList<RFiltro> f(4, RFiltro{{}, true, {}});
    int cabeza = -1; // the filter of the current run of "O" lines
    for (int i = 0; i < 4 && i < lineas.size(); ++i) {
        const RLineaFiltro& l = lineas[i];
        const bool uneAnterior = i > 0 && lineas[i - 1].Relacion == 2 && cabeza >= 0;
        const TFilaCampo* fc = l.Campo.isEmpty() ? nullptr : d.DSFicheros.campo(d.FicheroInforme, l.Campo);
        if (!fc || l.Comparacion.isEmpty()) {
            // An incomplete line inside an OR run does not end the run; outside one it clears
            // cabeza so that the next line opens its own filter.
            if (!uneAnterior)
                cabeza = -1;
            continue;
        }
        const auto literal = literalLinea(*fc, l.Valor);
        if (!literal) {
            if (error)
                *error = QString("El valor %1 de la línea %2 no es válido para el campo %3, que es %4")
                             .arg(l.Valor)
                             .arg(i + 1)
                             .arg(fc->CAM)
                             .arg(fc->TIP == 4 ? "una fecha (dd/mm/aaaa)"
                                  : tipoEntero(fc->TIP) ? "un número entero"
                                                        : "un número");
            return false;
        }
        QString ref = fc->BUS.trimmed().isEmpty() ? fc->NOM : fc->BUS;
        if (const QString fn = d.DSFicheros.nombre(d.FicheroInforme); !fn.isEmpty())
            ref += " (" + fn + ")";
        const QString condicion = "{" + ref + "} " + l.Comparacion + " " + *literal;
        if (!uneAnterior)
            cabeza = i;
        RFiltro& h = f[cabeza];
        h.Borrado = false;
        h.Texto = h.Texto.isEmpty() ? condicion : h.Texto + " OR " + condicion;
        h.DatosFiltro << RCamposFiltro{ref, fc->CAM, fc->FIC, {}};
    }
    // Only the first four places are overwritten; a free condition in the fifth stays.
    while (d.Filtros.size() < 4)
        d.Filtros << RFiltro{{}, true, {}};
    for (int i = 0; i < 4; ++i)
        d.Filtros[i] = f[i];
    d.NFiltros = int(d.Filtros.size());
    return true;
}

// The reverse of LineasAFiltros: a filter with several references is cut at " OR " into that many
// lines, up to four lines in total.
QList<RLineaFiltro> FiltrosALineas(const RDatosInforme& d) {
    QList<RLineaFiltro> r;
    for (int i = 0; i < 4 && i < d.Filtros.size(); ++i) {
        const RFiltro& f = d.Filtros[i];
        if (f.Borrado || f.DatosFiltro.isEmpty())
            continue;
        // With a single reference the text is taken whole, so an " OR " inside its value does not
        // cut it.
        const QStringList partes = f.DatosFiltro.size() == 1 ? QStringList{f.Texto} : f.Texto.split(" OR ");
        for (qsizetype k = 0; k < f.DatosFiltro.size() && r.size() < 4; ++k) {
            const RCamposFiltro& ref = f.DatosFiltro[k];
            RLineaFiltro l;
            l.Campo = ref.Campo;
            QString resto = k < partes.size() ? partes[k].trimmed() : QString();
            const QString marca = "{" + ref.Texto + "}";
            if (resto.startsWith(marca))
                resto = resto.mid(marca.size()).trimmed();
            // Two-character operators go first; otherwise ">=5" would be read as ">" with the
            // value "=5".
            for (const char* op : {"<>", ">=", "<=", "=", ">", "<"})
                if (resto.startsWith(op)) {
                    l.Comparacion = op;
                    l.Valor = valorLinea(d.DSFicheros.campo(d.FicheroInforme, ref.Campo), resto.mid(int(strlen(op))));
                    break;
                }
            // 2 joins a line to the next one of the same filter and 1 closes the filter; the last
            // line of the list is then set to 0, having nothing after it.
            l.Relacion = k + 1 < f.DatosFiltro.size() ? 2 : 1;
            r << l;
        }
    }
    if (!r.isEmpty())
        r.last().Relacion = 0;
    return r;
}

// Counts brackets outside {…} references and quoted texts, because a file title inside a reference
// usually brings its own, as in "{Nombre (Clientes)}".
bool ComprobarParentesisOperacion(const QString& texto, QString* error) {
    int nivel = 0, mayor = 0;
    QChar comilla;
    bool enReferencia = false;
    for (QChar c : texto) {
        if (enReferencia) {
            enReferencia = c != '}';
            continue;
        }
        if (!comilla.isNull()) {
            if (c == comilla)
                comilla = QChar();
            continue;
        }
        if (c == '{')
            enReferencia = true;
        else if (c == '\'' || c == '"')
            comilla = c;
        else if (c == '(')
            mayor = std::max(mayor, ++nivel);
        else if (c == ')' && --nivel < 0)
            break;
    }
    QString motivo;
    if (mayor > kProfundidadOperacion)
        motivo = QString("La operación anida demasiados paréntesis (como mucho %1)").arg(kProfundidadOperacion);
    else if (nivel != 0)
        motivo = "Los paréntesis de la operación no están equilibrados";
    if (!motivo.isEmpty() && error)
        *error = motivo;
    return motivo.isEmpty();
}

// Stores the free condition as the fifth filter. The text is normalised, parsed, checked against
// the field types and the catalogue, and rewritten with {…} references in place of field names. d
// is changed only after these checks pass, so a refusal keeps the previous condition.
bool ConvertirFiltroSQL(RDatosInforme& d, const QString& texto, QString* error) {
    // Keywords in capitals and double quotes as apostrophes, as the parser reads them.
    QString normal = ReemplazarPalabras(QString(texto.trimmed()).replace('"', '\''), [](const QString& p) {
        return esPalabraCondicion(p) ? p.toUpper() : p;
    });
    QList<RCamposFiltro> refs;
    QString nuevo;
    if (!normal.isEmpty()) {
        QString e;
        const auto cond = LeerCondicion(normal, &e);
        if (!cond) {
            if (error)
                *error = "Condición no válida: " + e;
            return false;
        }
        QStringList nombres;
        camposDe(*cond, nombres);
        if (!valoresDelTipo(*cond, d.DSFicheros, d.FicheroInforme, error))
            return false;
        for (const QString& n : nombres) {
            const TFilaCampo* fc = d.DSFicheros.campo(d.FicheroInforme, n);
            if (!fc) {
                if (error)
                    *error = "El campo " + n + " no existe en el fichero del informe";
                return false;
            }
            QString ref = fc->BUS.trimmed().isEmpty() ? fc->NOM : fc->BUS;
            const QString fn = d.DSFicheros.nombre(d.FicheroInforme);
            if (!fn.isEmpty())
                ref += " (" + fn + ")";
            refs << RCamposFiltro{ref, fc->CAM, d.FicheroInforme, {}};
        }
        // Works on the normalised text rather than the parsed tree, which keeps the user's
        // brackets and layout. Names match without regard to case, as in the catalogue lookup.
        nuevo = ReemplazarPalabras(normal, [&](const QString& p) {
            for (const RCamposFiltro& r : refs)
                if (r.Campo.compare(p, Qt::CaseInsensitive) == 0)
                    return "{" + r.Texto + "}";
            return p;
        });
    }
    while (d.Filtros.size() < 4)
        d.Filtros << RFiltro{{}, true, {}};
    // Drops the earlier free condition, so that a new one replaces it and an empty text simply
    // removes it.
    while (d.Filtros.size() > 4)
        d.Filtros.removeLast();
    if (refs.isEmpty()) {
        d.NFiltros = 4;
        return true;
    }
    d.Filtros << RFiltro{nuevo, false, refs};
    d.NFiltros = 5;
    return true;
}

// --- Layout

void AsignarTamanosInforme(RDatosInforme& d) {
    RPropiedades& p = d.Propiedades;
    struct Fila {
        int num, corto, fecha, entero, hora;
    };
    // Indexed by TamanoLetra and parallel to the point sizes in CrearDefinicionTInforme; rows 0
    // and 3 are equal because both stand for 8 points. Change the two tables together. A letter
    // size outside 0 to 5 leaves the widths as they were.
    static const Fila filas[] = {{75, 50, 55, 50, 45}, {60, 40, 43, 40, 38}, {68, 45, 48, 43, 40},
                                 {75, 50, 55, 50, 45}, {85, 55, 62, 55, 52}, {95, 60, 68, 60, 56}};
    if (p.TamanoLetra >= 0 && p.TamanoLetra <= 5) {
        const Fila& f = filas[p.TamanoLetra];
        p.TamanoNumero = f.num;
        p.TamanoNumeroCorto = f.corto;
        p.TamanoFecha = f.fecha;
        p.TamanoEntero = f.entero;
        p.TamanoHora = f.hora;
    }
    if (p.Orientacion == 1)
        p.AnchoMaximo = 717;
    else if (p.Orientacion == 2)
        p.AnchoMaximo = 1045;
}

// Gives the width with 10 units of spacing added to the sizes set by AsignarTamanosInforme, which
// must have run first: with letter size 0 an amount (type 3) takes 75 + 10 = 85. Texts go by
// length: 15 characters take 110 and 16 take 200. A type not listed gives 0.
int AnchoColumnaTipo(const RPropiedades& p, int tipo, int longitud) {
    switch (tipo) {
    case 1:
        return longitud < 6 ? 60 : longitud <= 15 ? 110 : longitud <= 20 ? 200 : longitud <= 40 ? 300 : 400;
    case 2: case 9: case 10: return p.TamanoEntero + 10;
    case 3: case 13: case 14: return p.TamanoNumero + 10;
    case 4: return p.TamanoFecha + 10;
    case 8: return p.TamanoHora + 10;
    case 15: return p.TamanoNumeroCorto + 10;
    case 16: return 70;
    default: return 0;
    }
}

// Starts the column where the previous live one with the same marks in Grupo[1] to Grupo[4] ends.
// Columns at 2000 or beyond lie outside the layout and are passed over.
int PosicionSiguienteColumna(const RDatosInforme& d, int indice) {
    const RCampos& x = d.Campos[indice];
    int p = 0, w = 0;
    for (int i = 0; i < indice; ++i) {
        const RCampos& c = d.Campos[i];
        if (c.Borrado || c.Posicion >= 2000 || c.Grupo[1] != x.Grupo[1] || c.Grupo[2] != x.Grupo[2] ||
            c.Grupo[3] != x.Grupo[3] || c.Grupo[4] != x.Grupo[4])
            continue;
        p = c.Posicion;
        w = c.Tamano != 0 ? c.Tamano : AnchoColumnaTipo(d.Propiedades, c.TipoCampo, c.Longitud);
    }
    // The first column starts at 1, and one following a column at 1 starts at its plain width.
    // With three columns 85 wide the positions are 1, 85 and 170.
    int r = p > 1 ? p + w : w;
    if (r == 0)
        r = 1;
    // No column starts beyond the printable width: one with no room left
    // starts at its edge (where the position editor names the columns it
    // lies over, for the user to place them).
    if (r > d.Propiedades.AnchoMaximo)
        r = d.Propiedades.AnchoMaximo;
    return r;
}

// Writes each live column as a line of numbered items, which CargarColumnasTInforme reads back
// with Item(). Column 3, "Importe", at 170, type 3 and without groups or totals, gives
// "{1}1{4}COL3{5}Importe{7}170{8}99{9}3{34}2". The fixed first line puts the key at 2000, outside
// the visible layout.
QStringList LineasDefinicionInforme(const RDatosInforme& d) {
    QStringList l{"{1}1{4}CLAINF{5}Clave{7}2000{9}2"};
    for (const RCampos& c : d.Campos) {
        if (c.Borrado)
            continue;
        // Follows the group items as their value and tells whether the column also takes part in
        // the sort order.
        const QString orden = c.Orden != 0 ? "1" : "0";
        const bool numero = c.TipoCampo == 3 || c.TipoCampo == 13 || c.TipoCampo == 14 || c.TipoCampo == 15;
        QString s = "{1}1";
        if (c.Grupo[1] == "*")
            s += "{3}" + orden;
        s += "{4}COL" + QString::number(c.NColumna) + "{5}" + c.Titulo + "{7}" + QString::number(c.Posicion);
        // "99" leaves a zero blank; a sum or a count of a master with no
        // rows prints its 0, as the spreadsheet does.
        if (numero && c.TipoDato != 2)
            s += "{8}99";
        else if (c.TipoCampo == 6)
            if (const TFilaCampo* fc = d.DSFicheros.campo(c.Fichero, c.Campo); fc && fc->LON != 0)
                s += "{8}" + QString::number(fc->LON);
        s += "{9}" + QString::number(c.TipoCampo);
        // The item numbers do not follow the levels: totals 0 to 4 go to 25, 16, 23, 24 and 27,
        // and groups 1 to 4 to 3, 21, 22 and 26.
        if (c.Total[1] == "*") s += "{16}*";
        if (c.Grupo[2] == "*") s += "{21}" + orden;
        if (c.Grupo[3] == "*") s += "{22}" + orden;
        if (c.Total[2] == "*") s += "{23}*";
        if (c.Total[3] == "*") s += "{24}*";
        if (c.Total[0] == "*") s += "{25}*";
        if (c.Grupo[4] == "*") s += "{26}" + orden;
        if (c.Total[4] == "*") s += "{27}*";
        if (numero)
            s += "{34}2";
        l << s;
    }
    return l;
}

// The caller owns the report returned. A letter size, orientation or spacing outside the known
// values leaves the report's own default in place.
std::unique_ptr<TInforme> CrearDefinicionTInforme(const RDatosInforme& d) {
    auto inf = std::make_unique<TInforme>();
    inf->SetTipoInforme(tiFastReport);
    inf->Cabecera = LineasDefinicionInforme(d);
    const RPropiedades& p = d.Propiedades;
    if (p.Orientacion == 0 || p.Orientacion == 1)
        inf->Horizontal = false;
    else if (p.Orientacion == 2)
        inf->Horizontal = true;
    static const int puntos[] = {8, 6, 7, 8, 9, 10};
    if (p.TamanoLetra >= 0 && p.TamanoLetra <= 5)
        inf->TamanoLetra = puntos[p.TamanoLetra];
    if (p.Interlineado == 2)
        inf->Interlineado = IIDobleEspacio;
    else if (p.Interlineado == 0 || p.Interlineado == 1)
        inf->Interlineado = IINormal;
    inf->Titulo = p.Titulo;
    // Every group footer says how many lines it closes.
    inf->SiLineasGrupos = true;
    inf->Inicializar();
    return inf;
}

void CargarColumnasTInforme(TInforme& informe, int AnchoMaximo, RColumnasTInforme& columnas) {
    columnas.clear();
    // The report may arrive already initialised, as CrearDefinicionTInforme leaves it, so the mark
    // is cleared before initialising again.
    informe.Inicializado = false;
    informe.Inicializar();
    informe.InicializarVariablesTamano();
    informe.CargarPosicionColumnas();
    const auto& pc = informe.PosicionColumnas;
    // One running position and one counter per header level, 0 to 4, since each level is laid out
    // on its own line.
    int posicion[5] = {1, 1, 1, 1, 1};
    int cuenta[5] = {0, 0, 0, 0, 0};
    for (qsizetype i = 0; i < pc.size(); ++i) {
        const TPosicionColumnas& e = pc[i];
        if (e.Left >= 2000 || e.Cabecera < 0 || e.Cabecera > 4)
            continue;
        const int L = e.Cabecera;
        if (posicion[L] <= 0)
            continue;
        ++cuenta[L];
        int fin = -1;
        // A column reaches to the next one of its level that starts further right. The last keeps
        // its own width, cut 8 short of the page edge if it passes it: at 700 with width 85 and a
        // maximum of 717 it ends at 709.
        for (qsizetype j = i + 1; j < pc.size(); ++j)
            if (pc[j].Cabecera == L && pc[j].Left < 2000 && pc[j].Left > e.Left) {
                fin = pc[j].Left;
                break;
            }
        if (fin < 0) {
            fin = e.Left + e.Width;
            if (fin > AnchoMaximo)
                fin = AnchoMaximo - 8;
        }
        RColumnaTInforme c;
        c.Grupo = L;
        c.NColumna = e.Columna;
        // The texts come from the definition line named by ColumnaRel when it is set, while
        // NColumna keeps the column's own number.
        const int linea = e.ColumnaRel != 0 ? e.ColumnaRel : e.Columna;
        c.Titulo = informe.Item(linea, 5);
        c.Campo = informe.Item(linea, 4);
        c.TipoCampo = informe.Item(linea, 9).toInt();
        c.Tamano = informe.Item(linea, 8).toInt();
        c.AnchoPropio = e.Width;
        // The first column of a level fixes the starting point; the following ones are placed by
        // adding up widths.
        if (cuenta[L] == 1)
            posicion[L] = e.Left;
        c.Posicion = posicion[L];
        c.Ancho = fin - e.Left;
        posicion[L] += c.Ancho;
        columnas << c;
    }
}

// Compares neighbours within one level after sorting by position, so columns of different levels
// are not reported against each other.
QStringList SolapesColumnas(const RColumnasTInforme& columnas, int AnchoMaximo) {
    QStringList r;
    for (int nivel = 0; nivel <= 4; ++nivel) {
        QList<const RColumnaTInforme*> l;
        for (const RColumnaTInforme& c : columnas)
            if (c.Grupo == nivel)
                l << &c;
        std::stable_sort(l.begin(), l.end(),
                         [](const RColumnaTInforme* a, const RColumnaTInforme* b) { return a->Posicion < b->Posicion; });
        for (qsizetype i = 0; i < l.size(); ++i) {
            if (l[i]->Posicion > AnchoMaximo)
                r << "La columna «" + l[i]->Titulo + "» empieza fuera del ancho de la página";
            // The column's own width is preferred because Ancho was worked out to end where the
            // next column starts and would hide an overlap. Touching is allowed: 85 + 85 against a
            // column at 170 gives no message.
            const int ancho = l[i]->AnchoPropio > 0 ? l[i]->AnchoPropio : std::max(l[i]->Ancho, 1);
            if (i + 1 < l.size() && l[i]->Posicion + ancho > l[i + 1]->Posicion)
                r << "Las columnas «" + l[i]->Titulo + "» y «" + l[i + 1]->Titulo + "» se solapan";
        }
    }
    return r;
}

// Builds the chain that FicherosDeCadena and CampoDeCadena read. File 7 with field CLI and link
// ZON gives "|007CLI||007ZON|"; blank links are left out.
QString CadenaRelacion(int ficheroDatos, const QString& campo, const QString& enlaceA, const QString& enlaceB) {
    const QString fff = QString("%1").arg(ficheroDatos, 3, 10, QChar('0'));
    QString r = "|" + fff + campo + "|";
    for (const QString& e : {enlaceA, enlaceB})
        if (!e.trimmed().isEmpty())
            r += "|" + fff + e.trimmed() + "|";
    return r;
}

// Returns the field of the first item, relying on the three-digit file number: in "|007CLI|" the
// name starts at 4 and ends at the bar at 7. A chain that is too short or not closed gives an
// empty string.
QString CampoDeCadena(const QString& cadena) {
    if (cadena.size() < 5 || cadena[0] != '|')
        return {};
    const qsizetype fin = cadena.indexOf('|', 4);
    return fin < 0 ? QString() : cadena.mid(4, fin - 4);
}
