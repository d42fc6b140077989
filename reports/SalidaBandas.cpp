/*
 * Builds a banded list from a template document and the column design in inf_, then prints it
 * through the document's own preparation. Ejecutar calls Construir, which scans the design, loads
 * the template and runs Pagina, Titulo, Grupos, Textos, DobleCabecera and Columnas in that order,
 * since later steps read bands and offsets left by earlier ones. While the document is prepared,
 * AntesDeImprimir turns raw values into text and fills the labels, and DespuesDeImprimir counts
 * lines. Object names ("COL3", "Grupo2") and tags link the two phases, so a name or tag changed
 * while building must change in the print handlers too.
 */
#include "reports/SalidaBandas.h"
#include "reports/MaquetaInforme.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "data/Moneda.h"
#include "reports/FilasInforme.h"

#include <QDate>
#include <QTime>

using platform::ClaseBandas;
using platform::ObjetoBandas;

namespace {

// Indexed by group level 1 to 4; index 0 is a filler so that the level can be used directly. The
// item named here holds, for a column that belongs to the level's key, its order within that key,
// and is empty for the other columns.
constexpr int kCodigosGrupo[] = {0, 3, 21, 22, 26};
// Also indexed by level: the item that says whether a column is totalled in that level's footer.
// The grand total has its own item, 25, and is not looked up here.
constexpr int kCodigosTotal[] = {0, 16, 23, 24, 27};
const QChar kSeparadorClaves(0x00FF);
const QString kNegro = "#000000";
const QString kRojo = "#ff0000";

// Adapts the row reader to the interface the band document reads from. It keeps a reference and no
// copy, so the reader must outlive it, and rows go by once, forwards.
class DatosFilas : public platform::DatosBandas {
public:
    explicit DatosFilas(TFilasInforme& f) : f_(f) {}
    bool Siguiente() override { return f_.Siguiente(); }
    // Looks the field up by name in the current row. An unknown field, or an index beyond the
    // row's end, gives an invalid QVariant, which TextoValorBandas then treats as null.
    QVariant Valor(const QString& campo) const override {
        const int i = f_.Indice(campo);
        return i >= 0 && i < f_.Fila().size() ? f_.Fila().at(i) : QVariant();
    }

private:
    TFilasInforme& f_;
};

// The number after a prefix of an object name ("Grupo2" -> 2); 0 when the
// name has other text.
int NumeroTras(const QString& nombre, const QString& prefijo) {
    // The whole rest of the name must be a number: "Grupo2" gives 2, while "PiedeGrupo2" gives 0
    // for the prefix "Grupo" because it does not start with it. Callers accept only 1 to 4, so 0
    // works as "not this kind of object".
    if (!nombre.startsWith(prefijo, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int n = nombre.mid(prefijo.size()).toInt(&ok);
    return ok ? n : 0;
}

// The field reference as the document's expressions write it: a field named Importe becomes
// <DataSetInforme."Importe">. Group conditions and the grand totals are put together from it.
QString ExpresionCampo(const QString& campo) { return "<DataSetInforme.\"" + campo + "\">"; }

} // namespace

// ------------------------------------------------------------------ properties

void CambiarPropiedadfrx(platform::DocumentoBandas& d, const QString& Objeto, const QString& Propiedad,
                         const QVariant& Valor) {
    // "TEXT" in whatever case becomes the property "Text" and its value is converted to a string;
    // other names and values go through as given.
    d.Cambiar(Objeto, Propiedad.compare("TEXT", Qt::CaseInsensitive) == 0 ? "Text" : Propiedad,
              Propiedad.compare("TEXT", Qt::CaseInsensitive) == 0 ? QVariant(Valor.toString()) : Valor);
}

// The overload for object values serves one property, the parent. Another property name, or an
// object that is not in the document, leaves everything unchanged. Titulo uses it to move the
// title block into the page header.
void CambiarPropiedadfrx(platform::DocumentoBandas& d, const QString& Objeto, const QString& Propiedad,
                         ObjetoBandas* Valor) {
    if (Propiedad.toUpper() != "PARENT")
        return;
    if (ObjetoBandas* o = d.Buscar(Objeto))
        d.CambiarPadre(o, Valor);
}

QVariant LeerPropiedadfrx(const platform::DocumentoBandas& d, const QString& Objeto, const QString& Propiedad) {
    return d.Leer(Objeto, Propiedad);
}

// Without an application object the root is empty, so the path begins at "/QBXUTIL". Construir
// reports a failed load with the document's error, or with a message that names this path when the
// document gives none.
QString RutaPlantillaBandas() {
    const TAplicacion* a = ObtenerAplicacion();
    const QString raiz = a ? a->DiscoPrograma + a->RutaRaiz : QString();
    return raiz + "/QBXUTIL/FICHEROS/Informe_0.fr3";
}

// ------------------------------------------------------------------ values

QString TextoValorBandas(int tipo, int L, int d, bool rojoNegativos, bool total, const QVariant& valor,
                         bool* rojo, const std::function<QString(int, int)>& opcion) {
    // Cleared before the early returns, so a caller that passes a pointer gets a defined answer
    // for every type. Only the number types 3, 13, 15 and the amount type 14 can set it to true.
    if (rojo)
        *rojo = false;
    // A tax id (16) prints as the text it is, as on the other outputs.
    const bool textual = tipo == 1 || tipo == 5 || tipo == 11 || tipo == 12 || tipo == 16;
    const bool nulo = !valor.isValid() || valor.isNull();
    if (textual)
        return nulo ? QString() : valor.toString();
    // A null counts as zero from here on, and a value that arrives as a string is parsed as a
    // number. The integer types use v, rounded to the nearest whole, while the zero test looks at
    // the unrounded x: with length 99, a value of 0.3 in type 2 prints "0" and is not left blank.
    const double x = nulo ? 0 : valor.typeId() == QMetaType::QString ? TextoaReal(valor.toString()) : valor.toDouble();
    const qint64 v = qint64(std::llround(x));
    const bool cero = x == 0;
    switch (tipo) {
    case 2:
        return L == 99 && cero ? QString() : QString::number(v);
    case 3:
    case 13:
    case 15: {
        if (L == 99 && cero)
            return {};
        // Zero decimals means that the value is not rounded here. The sign is tested after
        // rounding, so -0.004 with 2 decimals becomes zero and is not printed in red.
        const double r = d != 0 ? Redondear(d, x) : x;
        if (rojo)
            *rojo = rojoNegativos && r < 0;
        return FormatearNumero(r);
    }
    case 4:
        return cero ? QString() : FechaaTexto(double(v));
    case 6:
        // A sum of option numbers has no meaning, so a total of this type is blank, as is option
        // 0. Without a lookup function the bare number is printed.
        if (total || v == 0)
            return {};
        return opcion ? opcion(L, int(v)) : QString::number(v);
    case 8:
        return L == 99 && cero ? QString() : MinutosaHoras(x);
    case 9:
        // The value holds the year times 100 plus the month: 202403 gives 202403 % 100 = 3 and
        // 202403 / 100 = 2024, printed "03/2024". The next case does the same with a two-digit
        // year, 2403 giving "03/24".
        return v == 0 ? QString() : EnteroConCeros(int(v % 100), 2) + "/" + EnteroConCeros(int(v / 100), 4);
    case 10:
        return v == 0 ? QString() : EnteroConCeros(int(v % 100), 2) + "/" + EnteroConCeros(int(v / 100), 2);
    case 14: {
        if (L == 99 && cero)
            return {};
        const double r = d != 0 ? Redondear(d, x) : x;
        if (rojo)
            *rojo = rojoNegativos && r < 0;
        return FormatearImporte(true, r);
    }
    default:
        return {};
    }
}

// ------------------------------------------------------------------ building

double TSalidaBandas::Lee(const QString& objeto, const QString& propiedad) const {
    return LeerPropiedadfrx(doc_, objeto, propiedad).toDouble();
}

void TSalidaBandas::Pon(const QString& objeto, const QString& propiedad, const QVariant& valor) {
    CambiarPropiedadfrx(doc_, objeto, propiedad, valor);
}

// Searches by column number, because the position list need not follow column order and also holds
// related columns, numbered above the design's last one. The pointer goes into
// inf_.PosicionColumnas and is valid only while that list is not changed. Callers must handle
// nullptr.
const TPosicionColumnas* TSalidaBandas::Posicion(int columna) const {
    for (const TPosicionColumnas& p : inf_.PosicionColumnas)
        if (p.Columna == columna)
            return &p;
    return nullptr;
}

// The alignment used when the design gives none: numbers of types 3 and 13 to 15 to the right,
// types 4 and 5 centred, the rest to the left. Whole numbers of type 2 are among the rest.
int TSalidaBandas::AlineacionPorTipo(int tipo) const {
    if (tipo == 3 || (tipo >= 13 && tipo <= 15))
        return platform::haDerecha;
    if (tipo == 4 || tipo == 5)
        return platform::haCentro;
    return platform::haIzquierda;
}

// Creates a text box at a column's position. A tag of 0 means that none is set. The tag encodes
// use and column: c for a detail text, 100 + c and 200 + c for the two lines of the grand total,
// 1100 + c and 2100 + c for those of a group footer.
ObjetoBandas* TSalidaBandas::Memo(Objeto* padre, const QString& nombre, int tag, const TPosicionColumnas& p,
                                  double top) {
    Objeto* m = doc_.Crear(ClaseBandas::Memo, nombre, padre);
    m->PonerPropiedad("Left", p.Left);
    m->PonerPropiedad("Width", p.Width);
    m->PonerPropiedad("Height", p.Height);
    m->PonerPropiedad("Top", top);
    if (tag)
        m->PonerPropiedad("Tag", tag);
    return m;
}

// The link's key as bracketed field expressions joined by the separator character. The whole-line
// keys are used when the list has them enabled, otherwise the column's own items 37 to 42. Empty
// keys are skipped without leaving a gap, and an empty result means that the column gets no link.
QString TSalidaBandas::MarcaAcceso(int c) const {
    if (!ReportAccesible)
        return {};
    QStringList claves;
    if (inf_.AccesibleTodalaLinea) {
        for (const QString& k : inf_.ClaveLineaAccesible)
            if (!k.isEmpty())
                claves << "[DataSetInforme.\"" + k + "\"]";
    } else {
        for (int item = 37; item <= 42; ++item)
            if (!inf_.Item(c, item).isEmpty())
                claves << "[DataSetInforme.\"" + inf_.Item(c, item) + "\"]";
    }
    return claves.join(kSeparadorClaves);
}

// The record window a value of column c leads to: the line's window when
// the whole line leads to one, else the column's own (item 36).
int TSalidaBandas::OpcionAcceso(int c) const {
    return inf_.AccesibleTodalaLinea ? inf_.FichaLineaAccesible : inf_.LecturadeDefinicion(c, 36).toInt();
}

// The mark, the hand cursor and the window number belong together. Columnas clears all three when
// a column moves to a group header, so a property added here has to be cleared there as well.
void TSalidaBandas::Enlazar(Objeto* texto, int c, const QString& marca) {
    texto->PonerPropiedad("TagStr", marca);
    texto->PonerPropiedad("Cursor", "crHandPoint");
    texto->PonerPropiedad("Enlace", OpcionAcceso(c));
}

void TSalidaBandas::Pagina() {
    const TAplicacion* a = ObtenerAplicacion();
    doc_.Variables.insert("EfectoPijama", a && a->EfectoPijama);
    doc_.Variables.insert("SombrearCabeceras", a && a->SombraListado);
    doc_.Variables.insert("NoLineasTotal", inf_.NoLineasTotal);
    Pon("Pagina1", "PaperSize", inf_.TamanoPapel() == tpA4 ? 9 : 1);
    Pon("Pagina1", "Orientation", inf_.Horizontal ? 1 : 0);
    // With a printable width of 190 mm and a margin of 19, the left margin grows by 19 and the
    // width scale becomes (190 - 19) / 190 = 0.9. The clamp turns a negative margin into 0 and
    // stops at half the printable width, so the scale does not fall below 0.5.
    if (a && a->MargenInformes != 0) {
        Pon("Pagina1", "MirrorMargins", false);
        // The margin narrows the printable width (the right margin stays):
        // the whole design is drawn that much narrower, so no column, date
        // or page number leaves the page.
        const double ancho = (inf_.TamanoPapel() == tpA4 ? (inf_.Horizontal ? 297 : 210)
                                                         : (inf_.Horizontal ? 279.4 : 215.9));
        const double izquierda = Lee("Pagina1", "LeftMargin"),
                     derecha = Lee("Pagina1", "RightMargin");
        const double util = ancho - izquierda - derecha;
        const double margen = std::clamp(double(a->MargenInformes), 0.0, util / 2);
        Pon("Pagina1", "LeftMargin", izquierda + margen);
        Pon("Pagina1", "EscalaAncho", (util - margen) / util);
    }
    Objeto* imagen = doc_.Buscar("Imagen");
    if (a && a->LogotipoListado) {
        if (imagen && imagen->Clase() == ClaseBandas::Imagen)
            Pon("Imagen", "Picture", a->GraficoListado);
    } else {
        // Without a logo its place is free, so the five company lines move left to fill it.
        Pon("Imagen", "Visible", false);
        for (const char* n : {"LEmpresa", "LDireccion", "LPoblacion", "LProvincia", "LCif"})
            Pon(n, "Left", 10);
    }
    // These two calls come before the other building steps, which read the band height, the right
    // limit, the font and the column positions from inf_.
    inf_.InicializarVariablesTamano();
    inf_.CargarPosicionColumnas();
    Pon("BandadeCabecera", "Font.Name", inf_.TipoLetra);
    Pon("BandadeCabecera", "Font.Size", inf_.TamanoLetra);
}

// Fixes the page header's height and the offset HeightTitulo that Columnas later adds to the
// column titles. When the header must repeat on each page and the template has a title band, the
// band's contents move into the page header and the title band shrinks to nothing.
void TSalidaBandas::Titulo() {
    HeightTitulo = 0;
    const Objeto* t = doc_.Buscar("BandadeTitulo");
    HayBandaTitulo = t && t->Clase() == ClaseBandas::BandaTitulo;
    const int extra = inf_.DobleCabecera ? 68 : 52;
    if (inf_.CabeceraenTodas && HayBandaTitulo) {
        // The height is read before the title band is set to 0 at the end of this branch. A title
        // of 100 units with a double header gives a page header of 100 + 68 = 168.
        HeightTitulo = Lee("BandadeTitulo", "Height");
        Pon("BandadeCabecera", "Height", HeightTitulo + extra);
        Objeto* cabecera = doc_.Buscar("BandadeCabecera");
        CambiarPropiedadfrx(doc_, "CuadroTitulo", "PARENT", cabecera);
        Pon("CuadroTitulo", "Align", platform::baAncho);
        Pon("CuadroTitulo", "Top", 0);
        Pon("CuadroTitulo", "Height", HeightTitulo);
        for (const char* n : {"Imagen", "LEmpresa", "LDireccion", "LPoblacion", "LProvincia", "LCif", "LLinea1",
                              "LLinea2", "LLinea3", "LLinea4", "LFecha", "UsuarioListado"})
            CambiarPropiedadfrx(doc_, n, "PARENT", cabecera);
        Pon("BandadeTitulo", "Height", 0);
    } else {
        Pon("BandadeCabecera", "Height", extra);
    }
    if (HayBandaTitulo) {
        // Everything under the title block moves down by HeightTitulo. That is 0 when the title
        // stays in its own band, so the template positions then hold.
        Pon("LineaSeparacionCabecera", "Top", Lee("BandadeCabecera", "Height") - 2);
        Pon("LTitulo1", "Top", Lee("LTitulo1", "Top") + HeightTitulo);
        Pon("LineaCabecera", "Top", Lee("LineaCabecera", "Top") + HeightTitulo);
    } else {
        // Without a title band the offset is instead the top of the template's header line, and
        // the band height set above is replaced by one measured from the separation line, which
        // first moves down to make room for a double header.
        HeightTitulo = Lee("LineaCabecera", "Top");
        if (inf_.DobleCabecera)
            Pon("LineaSeparacionCabecera", "Top", Lee("LineaSeparacionCabecera", "Top") + 12);
        Pon("BandadeCabecera", "Height", Lee("LineaSeparacionCabecera", "Top") + 5);
    }
}

// Creates the header and footer bands of the levels in use and leaves them in grupos_ and pies_,
// where a null entry means that the level does not exist. Their conditions and sums are added
// later by Columnas.
void TSalidaBandas::Grupos() {
    const TAplicacion* a = ObtenerAplicacion();
    const int TB = inf_.TamanoBanda;
    detalle_ = doc_.Buscar("BandadeDetalle");
    Pon("BandadeDetalle", "Stretched", estirar_);
    Pon("BandadeDetalle", "Height", inf_.Interlineado == IIDobleEspacio ? 2 * TB : TB);
    Pon("BandadeDetalle", "Font.Name", inf_.TipoLetra);
    Pon("BandadeDetalle", "Font.Size", inf_.TamanoLetra);
    Objeto* pagina = doc_.Buscar("Pagina1");
    const TPropiedadesGrupo* conf[] = {nullptr, &inf_.ConfigurarGrupos.Grupo1, &inf_.ConfigurarGrupos.Grupo2,
                                       &inf_.ConfigurarGrupos.Grupo3, &inf_.ConfigurarGrupos.Grupo4};
    const double anchoPagina = inf_.Horizontal ? 1047 : 718;
    auto fuente = [&](Objeto* o) {
        o->PonerPropiedad("Font.Name", inf_.TipoLetra);
        o->PonerPropiedad("Font.Size", inf_.TamanoLetra);
    };
    // Headers, outermost first.
    double abajo = -1;
    int ultimo = 0;
    for (int n = 1; n <= 4; ++n) {
        if (!inf_.DatosGrupos[n].HayGrupo || !pagina)
            continue;
        Objeto* g = doc_.Crear(ClaseBandas::CabeceraGrupo, QString("Grupo%1").arg(n), pagina);
        grupos_[n] = g;
        g->PonerPropiedad("Height", TB + 5);
        fuente(g);
        g->PonerPropiedad("ParentFont", false);
        if (!inf_.NoDrillDown) {
            g->PonerPropiedad("DrillDown", true);
            g->PonerPropiedad("ExpandDrillDown", true);
        }
        g->PonerPropiedad("StartNewPage", inf_.SaltoGrupo);
        const TPropiedadesLinea& l = conf[n]->LineaCabecera;
        const double comienzo = double(l.PosicionComienzo), final_ = double(l.PosicionFinal);
        // Both ends at 0 mean that no position was given and the line or shade spans the band.
        // With only a start, it runs from there to the page width: a start of 100 in portrait
        // gives 718 - 100 = 618.
        const bool posicion = comienzo != 0 || final_ != 0;
        if (a && a->SombraListado) {
            // One shade per level, darkest for the outermost; index 0 is a filler.
            static const char* const colores[] = {"", "#808080", "#c0c0c0", "#d1d1d1", "#f0f0f0"};
            Objeto* s = doc_.Crear(ClaseBandas::Forma, QString(), g);
            s->PonerPropiedad("Color", colores[n]);
            s->PonerPropiedad("Frame.Color", "clNone");
            if (posicion) {
                s->PonerPropiedad("Height", TB + 5);
                s->PonerPropiedad("Left", comienzo);
                s->PonerPropiedad("Width", final_ != 0 ? final_ - comienzo : anchoPagina - comienzo);
            } else {
                s->PonerPropiedad("Align", platform::baCliente);
            }
        } else {
            Objeto* r = doc_.Crear(ClaseBandas::Linea, QString(), g);
            r->PonerPropiedad("Top", TB + 5 - 1);
            if (posicion) {
                r->PonerPropiedad("Align", platform::baAbajo);
                r->PonerPropiedad("Left", comienzo);
                r->PonerPropiedad("Width", final_ != 0 ? final_ - comienzo : anchoPagina - comienzo);
            } else {
                r->PonerPropiedad("Align", platform::baAncho);
            }
        }
        // Headers stack downwards in level order. The first goes below the page header's line and
        // each later one 5 units after the previous: with a band height of 18, a header at 100
        // ends at 123 and the next starts at 128.
        const double top = abajo < 0 ? Lee("BandadeCabecera", "Top") + Lee("LineaCabecera", "Height") + 5 : abajo + 5;
        g->PonerPropiedad("Top", top);
        abajo = top + TB + 5;
        ultimo = n;
    }
    Pon("BandadeDetalle", "Top", ultimo == 0 ? Lee("BandadeDetalle", "Top") + 10 : abajo + 40);
    // Footers, innermost first.
    double siguiente = Lee("BandadeDetalle", "Top") + Lee("BandadeDetalle", "Height") + 5;
    const std::array<bool, 5> dobles{false, inf_.DobleTotal1, inf_.DobleTotal2, inf_.DobleTotal3, inf_.DobleTotal4};
    // Footers go in reverse, so that level 4 closes directly under the detail lines and level 1
    // comes last, mirroring the headers.
    for (int n = 4; n >= 1; --n) {
        if (!grupos_[n])
            continue;
        Objeto* p = doc_.Crear(ClaseBandas::PieGrupo, QString("PiedeGrupo%1").arg(n), pagina);
        pies_[n] = p;
        const double alto = dobles[n] ? 2 * TB + 10 : TB + 5;
        p->PonerPropiedad("Height", alto);
        p->PonerPropiedad("Stretched", false);
        fuente(p);
        p->PonerPropiedad("ParentFont", false);
        Objeto* r = doc_.Crear(ClaseBandas::Linea, QString(), p);
        r->PonerPropiedad("Top", 1);
        r->PonerPropiedad("Frame.Width", 1);
        const TPropiedadesLinea& l = conf[n]->LineaPie;
        const double comienzo = double(l.PosicionComienzo), final_ = double(l.PosicionFinal);
        if (comienzo != 0 || final_ != 0) {
            r->PonerPropiedad("Left", comienzo);
            // Unlike the header's line, an open end stops at the right limit of the columns and
            // not at the page width.
            r->PonerPropiedad("Width", final_ != 0 ? final_ - comienzo : inf_.RightMax - comienzo);
        } else {
            r->PonerPropiedad("Align", platform::baCliente);
        }
        Objeto* e = doc_.Crear(ClaseBandas::Memo, QString("EtiquetaTotalGrupo%1").arg(n), p);
        e->PonerPropiedad("Left", 3);
        e->PonerPropiedad("Top", 4);
        // Wide enough for "(99999 registros)" whole: a box measured to the
        // text lost its last character to rounding.
        e->PonerPropiedad("Width", 200);
        e->PonerPropiedad("Height", 15);
        e->PonerPropiedad("AutoWidth", false);
        e->PonerPropiedad("ParentFont", false);
        e->PonerPropiedad("Font.Name", inf_.TipoLetra);
        e->PonerPropiedad("Font.Size", inf_.TamanoLetra);
        e->PonerPropiedad("Font.Style", n == 1 ? platform::fsNegrita : platform::fsCursiva);
        // A footer with neither totals nor line counts is hidden and flattened, not left out:
        // pies_ keeps its entry, and SepararEtiqueta skips it because it is not visible. Its top
        // is set after this, so the next footer follows only 5 units below.
        if (!inf_.DatosGrupos[n].HayTotal && !inf_.SiLineasGrupos) {
            p->PonerPropiedad("Visible", false);
            p->PonerPropiedad("Height", 0);
            r->PonerPropiedad("Visible", false);
        }
        p->PonerPropiedad("Top", siguiente);
        siguiente += p->Numero("Height") + 5;
    }
    Pon("BandaResumen", "Height", inf_.DobleTotal ? 2 * TB + 20 : TB + 10);
    Pon("BandaResumen", "Font.Name", inf_.TipoLetra);
    Pon("BandaResumen", "Font.Size", inf_.TamanoLetra);
    // The grand total's label in a box wide enough for its whole text.
    if (doc_.Buscar("EtiquetaTotal")) {
        Pon("EtiquetaTotal", "AutoWidth", false);
        Pon("EtiquetaTotal", "Width", std::max(250.0, Lee("EtiquetaTotal", "Width")));
    }
}

void TSalidaBandas::Textos() {
    const TAplicacion* a = ObtenerAplicacion();
    QStringList empresa;
    // The company block comes as a whole from one source. If the list has its own company title,
    // its other lines are used even when blank and are not filled in from the application. With no
    // source at all, the five lines are blanked.
    if (!inf_.TituloEmpresa.isEmpty())
        empresa = {inf_.TituloEmpresa, inf_.TituloDireccion, inf_.TituloPoblacion, inf_.TituloProvincia,
                   inf_.TituloCIF};
    else if (a)
        empresa = {a->Empresa, a->Direccion, a->Poblacion, a->Provincia, a->Cif};
    const char* const lineas[] = {"LEmpresa", "LDireccion", "LPoblacion", "LProvincia", "LCif"};
    for (int i = 0; i < 5; ++i)
        Pon(lineas[i], "Text", i < empresa.size() ? empresa[i] : QString());
    struct Sitio { double titulo, fecha, pagina, lineas; };
    // Left empty for any other paper and orientation, such as A4 portrait, so that the template's
    // own positions stand.
    std::optional<Sitio> s;
    if (inf_.TamanoPapel() == tpLetter)
        s = inf_.Horizontal ? Sitio{920, 880, 833, 720} : Sitio{750, 640, 595, 490};
    else if (inf_.Horizontal)
        s = Sitio{1030, 940, 900, 800};
    if (s) {
        Pon("LTitulo1", "Width", s->titulo);
        Pon("LFecha", "Left", s->fecha);
        Pon("NumeroPagina", "Left", s->pagina);
        for (const char* n : {"LLinea1", "LLinea2", "LLinea3", "LLinea4", "UsuarioListado"})
            Pon(n, "Left", s->lineas);
    }
    Pon("LTitulo1", "Text", inf_.Titulo);
    Pon("LLinea1", "Text", inf_.Linea1);
    Pon("LLinea2", "Text", inf_.Linea2);
    Pon("LLinea3", "Text", inf_.Linea3);
    Pon("LLinea4", "Text", inf_.Linea4);
    Pon("UsuarioListado", "Text",
        a && a->UsuarioListado && !a->NombreUsuario.trimmed().isEmpty() ? a->NombreUsuario : QString());
    QString fecha;
    if (a && a->FechaListado)
        fecha = !inf_.Fecha.isEmpty() ? inf_.Fecha : QDate::currentDate().toString("dd/MM/yyyy");
    // The time is independent of the date: with the date switched off, the text is the time alone
    // after two spaces.
    if (a && a->HoraListado)
        fecha += "  " + QTime::currentTime().toString("HH:mm");
    Pon("LFecha", "Text", fecha);
}

void TSalidaBandas::DobleCabecera() {
    if (!inf_.DobleCabecera)
        return;
    Objeto* cabecera = doc_.Buscar("BandadeCabecera");
    if (!cabecera)
        return;
    // Read after Titulo has moved the header line, so the extra heading follows the title block's
    // height.
    const double top = Lee("LineaCabecera", "Top") + 3;
    const int TB = inf_.TamanoBanda;
    // One free text takes precedence over the titles that span columns, which are then not drawn.
    if (!inf_.TextoDobleCabecera.isEmpty()) {
        Objeto* m = doc_.Crear(ClaseBandas::Memo, QString(), cabecera);
        m->PonerPropiedad("Top", top);
        m->PonerPropiedad("Height", TB - 2);
        m->PonerPropiedad("AutoWidth", true);
        m->PonerPropiedad("GapX", 0);
        m->PonerPropiedad("GapY", 0);
        m->PonerPropiedad("Text", inf_.TextoDobleCabecera);
        return;
    }
    for (const QString& linea : inf_.TitulosDoble) {
        if (linea.trimmed().isEmpty())
            continue;
        // Each entry is "first|text|last|alignment|frame". "2|Importes|4|R|S" spans from the left
        // of column 2 to the right edge of column 4, right-aligned and framed: with column 2 at
        // 100 and column 4 at 300, 80 wide, the box is 280 wide, unless the right limit cuts it.
        // Missing parts read as empty, which centres the text and draws no frame. An entry whose
        // columns have no position is skipped.
        const QStringList it = linea.split('|');
        auto item = [&](int i) { return i < it.size() ? it[i] : QString(); };
        const TPosicionColumnas* p1 = Posicion(TextoaEntero(item(0)));
        const TPosicionColumnas* p2 = Posicion(TextoaEntero(item(2)));
        if (!p1 || !p2)
            continue;
        Objeto* m = doc_.Crear(ClaseBandas::Memo, QString(), cabecera);
        m->PonerPropiedad("Top", top);
        m->PonerPropiedad("Left", p1->Left);
        m->PonerPropiedad("Width", std::min(inf_.RightMax, p2->Left + p2->Width) - p1->Left);
        m->PonerPropiedad("Height", TB - 2);
        m->PonerPropiedad("GapX", 0);
        m->PonerPropiedad("GapY", 0);
        m->PonerPropiedad("Text", item(1));
        const QString al = item(3).trimmed().toUpper();
        m->PonerPropiedad("HAlign", al == "L" ? platform::haIzquierda : al == "R" ? platform::haDerecha : platform::haCentro);
        if (item(4).trimmed().toUpper() == "S") {
            m->PonerPropiedad("Frame.Typ", 8);
            m->PonerPropiedad("Frame.Width", 0.5);
        }
    }
}

void TSalidaBandas::Columnas() {
    Objeto* cabecera = doc_.Buscar("BandadeCabecera");
    Objeto* resumen = doc_.Buscar("BandaResumen");
    if (!cabecera || !detalle_)
        return;
    const int n = inf_.NumeroColumnas();
    const int TB = inf_.TamanoBanda;
    // One entry more than there are columns, so that the column number is the index. The print
    // handlers read these lists by the number in an object's tag.
    tipos_ = QList<int>(n + 1, 0);
    longitudes_ = QList<int>(n + 1, 0);
    decimales_ = QList<int>(n + 1, 0);
    rojos_ = QList<bool>(n + 1, false);
    const double topTitulo = (HayBandaTitulo ? 32 : 6) + HeightTitulo + (inf_.DobleCabecera ? 15 : 0);
    // A level totals every column marked for it, wherever its key column
    // stands: a total laid out before the key (as the simple editor adds
    // columns) is summed in the footer all the same.
    std::vector<Objeto*> titulos;
    std::set<Objeto*> deTexto;
    std::array<bool, 5> alcanzado{};
    for (int c = 1; c <= n; ++c)
        for (int nivel = 1; nivel <= 4; ++nivel)
            if (grupos_[nivel] && !inf_.Item(c, kCodigosGrupo[nivel]).isEmpty())
                alcanzado[nivel] = true;
    // Related columns are numbered after the design's own, in the order met. With 5 columns the
    // first one is 6, which is also the index that the appends below give it in lists of 6
    // entries.
    int relacionada = n;
    // Design codes 1, 2 and 3 mean left, centre and right; any other code falls back to the type's
    // alignment.
    auto alinear = [&](Objeto* m, int codigo, int tipo) {
        const int v = codigo == 2 ? platform::haCentro : codigo == 3 ? platform::haDerecha
                    : codigo == 1 ? platform::haIzquierda : AlineacionPorTipo(tipo);
        m->PonerPropiedad("HAlign", v);
    };
    // Moves a column's data memo and its text together to the group header, since the handler for
    // the data memo writes the text. The link set on the text is removed, so this must run after
    // Enlazar. Position, font and style are set again because the header does not share the detail
    // line's layout.
    auto alGrupo = [&](Objeto* dato, Objeto* texto, int nivel, const TPosicionColumnas& p) {
        doc_.CambiarPadre(dato, grupos_[nivel]);
        doc_.CambiarPadre(texto, grupos_[nivel]);
        texto->PonerPropiedad("ParentFont", true);
        texto->PonerPropiedad("WordWrap", false);
        texto->PonerPropiedad("WordBreak", false);
        texto->PonerPropiedad("Clipped", false);
        texto->PonerPropiedad("Cursor", "crDefault");
        texto->PonerPropiedad("TagStr", QString());
        texto->PonerPropiedad("Enlace", 0);
        texto->PonerPropiedad("Top", 2);
        texto->PonerPropiedad("Left", p.Left);
        texto->PonerPropiedad("Width", p.Width);
        texto->PonerPropiedad("Height", p.Height);
        texto->PonerPropiedad("ParentFont", false);
        texto->PonerPropiedad("Font.Name", inf_.TipoLetra);
        texto->PonerPropiedad("Font.Size", inf_.TamanoLetra);
        texto->PonerPropiedad("Font.Style", nivel == 1 ? platform::fsNegrita : nivel == 2 ? platform::fsCursiva : 0);
    };
    for (int c = 1; c <= n; ++c) {
        const TPosicionColumnas* pp = Posicion(c);
        if (!pp)
            continue;
        const TPosicionColumnas& p = *pp;
        const int tipo = inf_.TipoCampo(c);
        tipos_[c] = tipo;
        longitudes_[c] = inf_.LecturadeDefinicion(c, 8).toInt();
        decimales_[c] = inf_.LecturadeDefinicion(c, 34).toInt();
        rojos_[c] = inf_.LecturadeDefinicion(c, 44).toBool();
        const QString campo = inf_.Campo(c);
        // A left of 2000 marks a column that is not shown. Its memos are still created, so it can
        // serve as a group key.
        const bool oculta = p.Left == 2000;
        // 1. Title.
        Objeto* titulo = Memo(cabecera, QString(), 0, p, topTitulo);
        titulo->PonerPropiedad("Text", inf_.Item(c, 5));
        const int al35 = inf_.LecturadeDefinicion(c, 35).toInt();
        const int alTitulo = al35 == 2 ? platform::haCentro : al35 == 3 ? platform::haDerecha
                           : al35 == 1 ? platform::haIzquierda : AlineacionPorTipo(tipo);
        titulo->PonerPropiedad("HAlign", alTitulo);
        titulo->PonerPropiedad("AutoWidth", alTitulo == platform::haIzquierda);
        // A right-aligned or centred title wider than its column reaches to
        // the left (or to both sides) instead of losing its first letters.
        if (alTitulo != platform::haIzquierda) {
            const platform::Fuente f{inf_.TipoLetra, double(inf_.TamanoLetra), false, false};
            const double ancho = platform::AnchoTexto(f, inf_.Item(c, 5)) * 96.0 / 25.4 + 6;
            // A right-aligned title needing 70 units over a column at 100, 40 wide, lacks 30: it
            // starts at 70 and still ends at 140. Centred, it starts at 85 and ends at 155. Over a
            // column at 10 the start stops at 0 and the rest spills to the right.
            if (const double falta = ancho - p.Width; falta > 0) {
                // What the page's left edge leaves no room for goes right.
                const double izquierda =
                    std::max(0.0, p.Left - (alTitulo == platform::haDerecha ? falta : falta / 2));
                titulo->PonerPropiedad("Left", izquierda);
                titulo->PonerPropiedad("Width", ancho);
            }
        }
        if (oculta) {
            titulo->PonerPropiedad("Visible", false);
        } else {
            titulos.push_back(titulo);
            // A text's values fill its column from the left: its title may
            // move right within it and still stand over them. Codes, counts
            // and dates are short: their titles stay where the values start.
            const int al43 = inf_.LecturadeDefinicion(c, 43).toInt();
            if ((tipo == 1 || tipo == 11 || tipo == 16) && alTitulo == platform::haIzquierda &&
                (al43 == 0 || al43 == 1))
                deTexto.insert(titulo);
        }
        // 2. Data.
        Objeto* dato = doc_.Crear(ClaseBandas::Memo, QString("COL%1").arg(c), detalle_);
        dato->PonerPropiedad("DataSet", "DataSetInforme");
        dato->PonerPropiedad("DataField", campo);
        dato->PonerPropiedad("Tag", c);
        dato->PonerPropiedad("Visible", false);
        // 3. Text.
        Objeto* texto = Memo(detalle_, QString("TXT%1").arg(c), c, p,
                             inf_.Interlineado == IIDobleEspacio ? TB / 2 : 1);
        texto->PonerPropiedad("AutoWidth", false);
        texto->PonerPropiedad("WordWrap", false);
        texto->PonerPropiedad("WordBreak", true);
        texto->PonerPropiedad("GapX", 0);
        texto->PonerPropiedad("GapY", 0);
        // A memo column wraps and may grow in height; Construir has already made the detail band
        // stretch when one exists.
        if (tipo == 11) {
            texto->PonerPropiedad("StretchMode", 2);
            texto->PonerPropiedad("WordWrap", true);
        }
        if (oculta)
            texto->PonerPropiedad("Visible", false);
        alinear(texto, inf_.LecturadeDefinicion(c, 43).toInt(), tipo);
        // 4. Drill-down mark.
        const QString marca = MarcaAcceso(c);
        if (!marca.isEmpty())
            Enlazar(texto, c, marca);
        // 5. Group membership.
        std::array<bool, 5> enNivel{};
        for (int nivel = 1; nivel <= 4; ++nivel) {
            const QString g = inf_.Item(c, kCodigosGrupo[nivel]);
            if (g.isEmpty() || !grupos_[nivel])
                continue;
            enNivel[nivel] = true;
            titulo->PonerPropiedad("Visible", false);
            alGrupo(dato, texto, nivel, p);
            const int orden = TextoaEntero(g);
            Objeto* gr = grupos_[nivel];
            // The column with order 1 starts the condition and the others append to it, so orders
            // 1 and 2 on fields A and B give <DataSetInforme."A">+<DataSetInforme."B">. Columns
            // are visited in design order, so order 1 has to stand before the rest: it replaces
            // whatever condition was there.
            if (orden == 1)
                gr->PonerPropiedad("Condition", ExpresionCampo(campo));
            else if (orden >= 2 && orden <= 5)
                gr->PonerPropiedad("Condition", gr->Propiedad("Condition").toString() + "+" + ExpresionCampo(campo));
        }
        // 6. Related column.
        if (inf_.DrillDown(c)) {
            const int j = ++relacionada;
            tipos_.append(1);
            longitudes_.append(0);
            decimales_.append(0);
            rojos_.append(false);
            const TPosicionColumnas* pj = Posicion(j);
            const TPosicionColumnas r = pj ? *pj : p;
            // Only the description is to be seen: the code's text is hidden, and the title takes
            // the description's width.
            if (inf_.LecturadeDefinicion(c, 32).toBool()) {
                titulo->PonerPropiedad("Width", r.Width);
                texto->PonerPropiedad("Visible", false);
            }
            Objeto* dr = doc_.Crear(ClaseBandas::Memo, QString("COL%1").arg(j), detalle_);
            dr->PonerPropiedad("DataSet", "DataSetInforme");
            if (!oculta)
                dr->PonerPropiedad("DataField", inf_.AliasDescripcion(c));
            dr->PonerPropiedad("Tag", j);
            dr->PonerPropiedad("Visible", false);
            Objeto* tr = Memo(detalle_, QString("TXT%1").arg(j), j, r, 1);
            tr->PonerPropiedad("GapX", 0);
            tr->PonerPropiedad("GapY", 0);
            tr->PonerPropiedad("WordBreak", true);
            if (oculta)
                tr->PonerPropiedad("Visible", false);
            if (!marca.isEmpty())
                Enlazar(tr, c, marca);
            tr->PonerPropiedad("HAlign", AlineacionPorTipo(tipo));
            for (int nivel = 1; nivel <= 4; ++nivel)
                if (enNivel[nivel])
                    alGrupo(dr, tr, nivel, r);
        }
        // Text columns, and those whose item 1 is 4, get no SUM expression. Their total memos
        // still pass through OnListaTotales, which can supply the text.
        const bool conExpresion = inf_.LecturadeDefinicion(c, 1).toInt() != 4 && tipo != 1;
        const int al43 = inf_.LecturadeDefinicion(c, 43).toInt();
        // 7. Grand total.
        if (resumen && inf_.LecturadeDefinicion(c, 25).toBool()) {
            Objeto* t = doc_.Crear(ClaseBandas::MemoSistema, QString("TOT%1").arg(c), resumen);
            t->PonerPropiedad("Tag", 100 + c);
            t->PonerPropiedad("GapX", 0);
            t->PonerPropiedad("GapY", 0);
            t->PonerPropiedad("Top", 7);
            t->PonerPropiedad("Left", p.Left);
            t->PonerPropiedad("Width", p.Width);
            t->PonerPropiedad("Height", p.Height);
            if (conExpresion)
                t->PonerPropiedad("Text", "[SUM(" + ExpresionCampo(campo) + ",BandadeDetalle,1)]");
            alinear(t, al43, tipo);
            if (inf_.DobleTotal) {
                Objeto* s = Memo(resumen, QString(), 200 + c, p, 34);
                s->PonerPropiedad("GapX", 0);
                s->PonerPropiedad("GapY", 0);
                alinear(s, al43, tipo);
            }
        }
        // 8. Group totals.
        const std::array<bool, 5> dobles{false, inf_.DobleTotal1, inf_.DobleTotal2, inf_.DobleTotal3,
                                         inf_.DobleTotal4};
        for (int nivel = 1; nivel <= 4; ++nivel) {
            // Three conditions: the level has a footer, some column is part of its key, and this
            // column is marked to be totalled there.
            if (!pies_[nivel] || !alcanzado[nivel] || !inf_.LecturadeDefinicion(c, kCodigosTotal[nivel]).toBool())
                continue;
            Objeto* pie = pies_[nivel];
            const int estilo = nivel == 1 ? platform::fsNegrita : nivel == 2 ? platform::fsCursiva : 0;
            Objeto* s = nullptr;
            if (tipo != 1) {
                // The name carries the level and the column less one, while the tag carries the
                // column itself; the print handler goes by the tag. The tag is the same at each
                // level, so OnListaTotales cannot tell levels apart by it.
                s = doc_.Crear(ClaseBandas::MemoSistema, QString("SUB%1_%2").arg(nivel).arg(c - 1), pie);
                s->PonerPropiedad("Left", p.Left);
                s->PonerPropiedad("Width", p.Width);
                s->PonerPropiedad("Height", p.Height);
                s->PonerPropiedad("Top", 5);
                s->PonerPropiedad("Tag", 1100 + c);
                s->PonerPropiedad("GapX", 0);
                s->PonerPropiedad("GapY", 0);
                s->PonerPropiedad("Clipped", true);
                // The extra argument 1 is passed only while groups can fold.
                if (conExpresion)
                    s->PonerPropiedad("Text", "[SUM(<DatasetInforme.\"" + campo + "\">,BandaDeDetalle" +
                                                  (inf_.NoDrillDown ? ")]" : ",1)]"));
                alinear(s, al43, tipo);
            } else {
                s = Memo(pie, QString(), 1100 + c, p, 5);
                s->PonerPropiedad("Text", " ");
                s->PonerPropiedad("HAlign", al43 == 2 ? platform::haCentro : al43 == 3 ? platform::haDerecha
                                                                                       : platform::haIzquierda);
            }
            s->PonerPropiedad("ParentFont", false);
            s->PonerPropiedad("Font.Name", inf_.TipoLetra);
            s->PonerPropiedad("Font.Size", inf_.TamanoLetra);
            s->PonerPropiedad("Font.Style", tipo == 1 ? platform::fsCursiva : estilo);
            if (dobles[nivel]) {
                Objeto* d = Memo(pie, QString(), 2100 + c, p, 34);
                d->PonerPropiedad("Text", " ");
                d->PonerPropiedad("ParentFont", false);
                d->PonerPropiedad("Font.Name", inf_.TipoLetra);
                d->PonerPropiedad("Font.Size", inf_.TamanoLetra);
                d->PonerPropiedad("Font.Style", estilo);
                d->PonerPropiedad("HAlign", s->Propiedad("HAlign"));
            }
        }
    }
    // These passes need the finished positions: titles are compared with their neighbours, and
    // footer labels with the sums, only once each column has been placed. The sample texts stand
    // for the longest count the labels are expected to show.
    SepararTitulos(titulos, deTexto);
    for (int nivel = 1; nivel <= 4; ++nivel)
        if (pies_[nivel])
            SepararEtiqueta(pies_[nivel], "(99999 registros)");
    if (resumen)
        SepararEtiqueta(resumen, "Total (99999 registros)");
}

// The width (report units) a memo's text takes in the list's font.
double TSalidaBandas::AnchoEnLista(const QString& texto, bool negrita) const {
    // AnchoTexto measures in millimetres, and report units run 96 to the inch, hence the factor 96
    // / 25.4.
    const platform::Fuente f{inf_.TipoLetra, double(inf_.TamanoLetra), negrita, false};
    return platform::AnchoTexto(f, texto) * 96.0 / 25.4;
}

// Column titles never touch, and each stays over its own values: a title
// ends before the next one on the header line begins (a text's title after
// it moves right within its own column when it can); one too long for that
// room is drawn smaller, and one that not even the smallest legible size
// holds is cut at that size, ending in "…".
void TSalidaBandas::SepararTitulos(std::vector<Objeto*> titulos, const std::set<Objeto*>& textos) {
    // Sorted by position, as related and moved columns need not follow design order; titles at the
    // same place keep their order. The vector is a copy, so the caller's order is untouched.
    std::stable_sort(titulos.begin(), titulos.end(),
                     [](Objeto* a, Objeto* b) { return a->Numero("Left") < b->Numero("Left"); });
    const double hueco = 4;
    auto ancho = [&](Objeto* t) {
        return t->Si("AutoWidth") ? AnchoEnLista(t->Texto(), false) + 2 * t->Numero("GapX", 2)
                                  : t->Numero("Width");
    };
    for (size_t i = 0; i + 1 < titulos.size(); ++i) {
        Objeto* t = titulos[i];
        Objeto* sig = titulos[i + 1];
        const double izquierda = t->Numero("Left");
        // A title at 0, 60 wide, before one at 50 is 0 + 60 + 4 - 50 = 14 short. If the next is a
        // text's title 30 wide and the one after it starts at 100, the limit is 96; 50 + 14 + 30 =
        // 94 fits, so it moves to 64. The loop then goes on from the moved position.
        const double falta = izquierda + ancho(t) + hueco - sig->Numero("Left");
        if (falta <= 0)
            continue;
        // A text's title after it moves right into the free room of its
        // own column when that room holds it; any other stays over the
        // start of its values.
        const double limite =
            i + 2 < titulos.size() ? titulos[i + 2]->Numero("Left") - hueco : inf_.RightMax;
        if (textos.count(sig) && sig->Numero("Left") + falta + ancho(sig) <= limite) {
            sig->PonerPropiedad("Left", sig->Numero("Left") + falta);
            continue;
        }
        const double gx = t->Numero("GapX", 2);
        // When the neighbour stays, the room is what lies before it less the gap: 50 - 4 - 0 = 46
        // units in the same example. The memo's inner gaps come off both sides before the text is
        // fitted, and the result goes back to millimetres. Automatic width must be off or the box
        // would ignore this limit.
        const double sitio = std::max(0.0, sig->Numero("Left") - hueco - izquierda);
        const platform::Fuente f{inf_.TipoLetra, double(inf_.TamanoLetra), false, false};
        const auto [fuente, cabe] =
            TextoEntero(f, t->Texto(), std::max(0.0, sitio - 2 * gx) * 25.4 / 96.0);
        t->PonerPropiedad("AutoWidth", false);
        t->PonerPropiedad("Width", sitio);
        t->PonerPropiedad("ParentFont", false);
        t->PonerPropiedad("Font.Name", fuente.familia);
        t->PonerPropiedad("Font.Size", fuente.puntos);
        t->PonerPropiedad("Text", cabe);
    }
}

// A footer's label ("Total (n registros)") and its sums never touch: when
// a sum starts inside the label's room, the sums go to a line of their own
// under it.
void TSalidaBandas::SepararEtiqueta(Objeto* banda, const QString& muestra) {
    Objeto* etiqueta = nullptr;
    double primera = 1e9;
    std::vector<Objeto*> sumas;
    // A tag above 100 marks a total, second lines included, which is how sums are told from other
    // memos in the band.
    for (Objeto* h : banda->Hijos()) {
        if (h->Nombre().startsWith("EtiquetaTotal", Qt::CaseInsensitive))
            etiqueta = h;
        else if ((h->Clase() == ClaseBandas::Memo || h->Clase() == ClaseBandas::MemoSistema) &&
                 h->Tag() > 100) {
            sumas.push_back(h);
            primera = std::min(primera, h->Numero("Left"));
        }
    }
    if (!etiqueta || sumas.empty() || !banda->Visible())
        return;
    // The label is measured in bold, with its inner gaps and 4 units of air. At 3, with a sample
    // text of 110 and gaps of 2, it ends at 3 + 110 + 4 + 4 = 121, so a sum starting at 90
    // triggers the move.
    const double fin = etiqueta->Numero("Left") + AnchoEnLista(muestra, true) +
                       2 * etiqueta->Numero("GapX", 2) + 4;
    if (primera >= fin)
        return;
    // All sums move by the same amount, even those clear of the label, so that they stay on one
    // line, and the band grows by as much to hold them.
    const double baja = etiqueta->Numero("Height", 15) + 2;
    for (Objeto* h : sumas)
        h->PonerPropiedad("Top", h->Numero("Top") + baja);
    banda->PonerPropiedad("Height", banda->Numero("Height") + baja);
}

bool TSalidaBandas::Construir() {
    // 5. The scan of the design: a memo column stretches the line; the
    // first column that names a record window gives the whole-line
    // drill-down.
    ReportAccesible = false;
    // Must run before the building steps: Grupos reads estirar_, and the links depend on
    // ReportAccesible and the line keys. A column counts only if it names a window in item 36 and
    // a first key in item 37. Once one is found, later columns no longer change the line's window
    // or keys.
    for (int c = 1; c <= inf_.NumeroColumnas(); ++c) {
        if (inf_.TipoCampo(c) == 11)
            estirar_ = true;
        if (!ReportAccesible && inf_.LecturadeDefinicion(c, 36).toInt() != 0 && !inf_.Item(c, 37).isEmpty()) {
            inf_.FichaLineaAccesible = inf_.LecturadeDefinicion(c, 36).toInt();
            for (int item = 37; item <= 42; ++item)
                if (!inf_.Item(c, item).isEmpty())
                    inf_.ClaveLineaAccesible[item - 37] = inf_.Item(c, item);
            ReportAccesible = true;
        }
    }
    inf_.CargarDatosGrupos();
    const QString ruta = RutaPlantillaBandas();
    // The three bands or pages that the building steps cannot do without are checked here, before
    // anything is changed. The message about missing bands is used only when the document itself
    // reports no error.
    if (!doc_.Cargar(ruta) || !doc_.Buscar("Pagina1") || !doc_.Buscar("BandadeCabecera") ||
        !doc_.Buscar("BandadeDetalle")) {
        errorCreacion_ = true;
        error_ = doc_.Error().isEmpty() ? QString("La plantilla %1 no tiene las bandas de un listado").arg(ruta)
                                        : doc_.Error();
        return false;
    }
    Pagina();
    Titulo();
    Grupos();
    Textos();
    DobleCabecera();
    Columnas();
    // The handlers hold this object's address, so it must stay alive and in place for as long as
    // the document may call them.
    doc_.AntesDeImprimir = [this](Objeto& o) { AntesDeImprimir(o); };
    doc_.DespuesDeImprimir = [this](Objeto& o) { DespuesDeImprimir(o); };
    return true;
}

bool TSalidaBandas::Ejecutar(TFilasInforme& filas, platform::DestinoPaginas& destino) {
    filas_ = &filas;
    if (!Construir())
        return false;
    // The counters live in inf_ and may hold values from an earlier run.
    inf_.NumLineas = 0;
    inf_.NumLineasGrupo.fill(0);
    DatosFilas datos(filas);
    // Lets inf_ read fields of the row being printed. The function refers to the local adapter, so
    // it is removed as soon as the preparation ends; kept any longer, it would point to an object
    // that no longer exists.
    inf_.filaActual_ = [&datos](const QString& campo) { return datos.Valor(campo); };
    const bool bien = doc_.Preparar(datos, destino, inf_.Titulo);
    inf_.filaActual_ = nullptr;
    // The page count is known only once the whole list has been prepared, so during printing it
    // does not yet hold this list's total.
    inf_.TotalPaginas = doc_.PaginasPreparadas();
    if (!bien)
        error_ = doc_.Error();
    return bien;
}

// ------------------------------------------------------------------ print time

void TSalidaBandas::AntesDeImprimir(Objeto& o) {
    // Unnamed objects, such as lines, shades, titles and the second lines of totals, are left as
    // they were built.
    const QString nombre = o.Nombre();
    if (nombre.isEmpty())
        return;
    auto decidir = [&](bool flag) {
        // The events decide the bands only in the first preparation, and
        // only when groups do not fold.
        if (inf_.NoDrillDown)
            o.PonerPropiedad("Visible", flag);
    };
    if (o.EsBanda()) {
        // The events may clear the flag to suppress a band. They are called even when groups can
        // fold, but their answer is then not applied.
        bool flag = true;
        if (const int n = NumeroTras(nombre, "Grupo"); n >= 1 && n <= 4) {
            if (inf_.OnChequeoCabecera[n])
                inf_.OnChequeoCabecera[n](n, flag);
            decidir(flag);
        } else if (const int m = NumeroTras(nombre, "PiedeGrupo"); m >= 1 && m <= 4) {
            if (inf_.OnChequeoPie[m])
                inf_.OnChequeoPie[m](flag);
            decidir(flag);
        } else if (nombre.compare("BandaResumen", Qt::CaseInsensitive) == 0) {
            if (inf_.OnChequeoTotales)
                inf_.OnChequeoTotales(flag);
            decidir(flag);
        } else if (nombre.compare("BandadeDetalle", Qt::CaseInsensitive) == 0) {
            if (inf_.OnChequeoLinea)
                inf_.OnChequeoLinea(flag);
            decidir(flag);
        }
        return;
    }
    if (nombre.startsWith("COL", Qt::CaseInsensitive)) {
        const int t = o.Tag();
        if (t < 1 || t > 99 || t >= tipos_.size())
            return;
        Objeto* texto = doc_.Buscar(QString("TXT%1").arg(t));
        if (!texto)
            return;
        bool rojo = false;
        QString s = TextoValorBandas(tipos_[t], longitudes_[t], decimales_[t], rojos_[t], false, o.Valor, &rojo,
                                     inf_.TextoOpcion);
        // The event receives the formatted text and may replace it; the colour was already decided
        // from the value. Colour is set on every row because the same memo prints them all, and a
        // red negative would otherwise tint the following rows.
        if (inf_.OnListaLinea)
            inf_.OnListaLinea(t, s);
        texto->PonerPropiedad("Font.Color", rojo ? kRojo : kNegro);
        texto->TextoImpreso = s;
        return;
    }
    if ((nombre.startsWith("SUB", Qt::CaseInsensitive) || nombre.startsWith("TOT", Qt::CaseInsensitive)) &&
        o.Tag() > 100) {
        // Undoes the tag's encoding: 1105 becomes 105 and then 5, and 105 becomes 5. The event
        // below still gets the full tag, so it can tell a group total from the grand total.
        int c = o.Tag();
        if (c > 1000)
            c %= 1000;
        if (c > 100)
            c %= 100;
        if (c < 1 || c >= tipos_.size())
            return;
        bool rojo = false;
        QString s = TextoValorBandas(tipos_[c], longitudes_[c], decimales_[c], rojos_[c], true, o.Valor, &rojo,
                                     inf_.TextoOpcion);
        if (inf_.OnListaTotales)
            inf_.OnListaTotales(o.Tag(), s);
        o.PonerPropiedad("Font.Color", rojo ? kRojo : kNegro);
        o.TextoImpreso = s;
        return;
    }
    if (const int n = NumeroTras(nombre, "EtiquetaTotalGrupo"); n >= 1 && n <= 4) {
        if (inf_.SiLineasGrupos) {
            const int k = inf_.NumLineasGrupo[n];
            o.TextoImpreso = k == 1 ? QString("(1 registro)") : QString("(%1 registros)").arg(k);
        }
        // Reset even when the counts are not shown, so the next group of this level starts from
        // zero.
        inf_.NumLineasGrupo[n] = 0;
        return;
    }
    if (nombre.compare("EtiquetaTotal", Qt::CaseInsensitive) == 0) {
        if (inf_.NoLineasTotal)
            o.TextoImpreso.clear();
        else
            o.TextoImpreso = inf_.NumLineas == 1 ? QString("Total (1 registro)")
                                                 : QString("Total (%1 registros)").arg(inf_.NumLineas);
        // Cleared after the label has been written, since the text above uses it.
        inf_.NumLineas = 0;
    }
}

void TSalidaBandas::DespuesDeImprimir(Objeto& o) {
    if (const int n = NumeroTras(o.Nombre(), "Grupo"); n >= 1 && n <= 4) {
        // A level's count starts again after its header, so it covers only the lines under that
        // header.
        inf_.NumLineasGrupo[n] = 0;
        return;
    }
    if (o.Nombre().compare("BandadeDetalle", Qt::CaseInsensitive) == 0) {
        // A line suppressed by OnChequeoLinea is not counted. When groups can fold, hidden lines
        // do count, so a folded group still shows its real number of records.
        if (inf_.NoDrillDown && !o.Visible())
            return;
        ++inf_.NumLineas;
        // All four levels are counted whether or not they exist, as unused counters are never
        // printed. Since this runs after the line is printed, an event fired during a line sees
        // the counts without it.
        for (int n = 1; n <= 4; ++n)
            ++inf_.NumLineasGrupo[n];
    }
}
