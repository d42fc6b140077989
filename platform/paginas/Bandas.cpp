#include "platform/paginas/Bandas.h"

#include "platform/Cp1252.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTime>

#include <algorithm>

namespace platform {

namespace {

struct NombreClase {
    const char* nombre;
    ClaseBandas clase;
};
constexpr NombreClase kClases[] = {
    {"Pagina", ClaseBandas::Pagina},       {"BandaTitulo", ClaseBandas::BandaTitulo},
    {"CabeceraPagina", ClaseBandas::CabeceraPagina}, {"Datos", ClaseBandas::Datos},
    {"CabeceraGrupo", ClaseBandas::CabeceraGrupo}, {"PieGrupo", ClaseBandas::PieGrupo},
    {"Resumen", ClaseBandas::Resumen},     {"Memo", ClaseBandas::Memo},
    {"MemoSistema", ClaseBandas::MemoSistema}, {"Linea", ClaseBandas::Linea},
    {"Forma", ClaseBandas::Forma},         {"Imagen", ClaseBandas::Imagen},
    {"Vista", ClaseBandas::Vista},
};

// The properties of the pack that documents use, by their upper-case name.
const QHash<QString, QString>& Conocidas() {
    static const QHash<QString, QString> h = [] {
        static const char* const nombres[] = {
            "Left", "Top", "Width", "Height", "Visible", "Text", "Tag", "TagStr", "DataSet", "DataField",
            "Font.Name", "Font.Size", "Font.Style", "Font.Color", "HAlign", "AutoWidth", "WordWrap",
            "WordBreak", "StretchMode", "GapX", "GapY", "Clipped", "Cursor", "Enlace", "Color", "Frame.Typ",
            "Frame.Width", "Frame.Color", "Align", "Condition", "StartNewPage", "Stretched", "DrillDown",
            "ExpandDrillDown", "PaperSize", "Orientation", "LeftMargin", "RightMargin", "TopMargin",
            "BottomMargin", "MirrorMargins", "PaperWidth", "PaperHeight", "ParentFont", "Picture",
            "Pijama", "Sombra", "SombraDesde", "PrintOnFirstPage", "EscalaAncho",
        };
        QHash<QString, QString> r;
        for (const char* n : nombres)
            r.insert(QString::fromLatin1(n).toUpper(), QString::fromLatin1(n));
        return r;
    }();
    return h;
}

QVariant ValorDeTexto(const QString& v) {
    QString t = v;
    t.replace('_', ' ');
    bool ok = false;
    const int entero = t.toInt(&ok);
    if (ok)
        return entero;
    const double real = t.toDouble(&ok);
    if (ok)
        return real;
    return t;
}

QColor ColorDe(const QVariant& v) {
    if (!v.isValid())
        return {};
    if (v.canConvert<QColor>() && v.typeId() == QMetaType::QColor)
        return v.value<QColor>();
    const QString t = v.toString().trimmed();
    if (t.isEmpty() || t.compare("clNone", Qt::CaseInsensitive) == 0)
        return {};
    if (t.startsWith('#'))
        return QColor(t);
    bool ok = false;
    const uint n = t.toUInt(&ok);
    if (!ok)
        return {};
    // The pack's colours are $BBGGRR.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

} // namespace

// ------------------------------------------------------------------ objects

bool ObjetoBandas::EsBanda() const {
    switch (clase_) {
    case ClaseBandas::BandaTitulo:
    case ClaseBandas::CabeceraPagina:
    case ClaseBandas::Datos:
    case ClaseBandas::CabeceraGrupo:
    case ClaseBandas::PieGrupo:
    case ClaseBandas::Resumen:
        return true;
    default:
        return false;
    }
}

QVariant ObjetoBandas::Propiedad(const QString& nombre) const { return propiedades_.value(nombre.toUpper()); }

void ObjetoBandas::PonerPropiedad(const QString& nombre, const QVariant& valor) {
    propiedades_.insert(nombre.toUpper(), valor);
}

double ObjetoBandas::Numero(const QString& nombre, double defecto) const {
    const QVariant v = Propiedad(nombre);
    bool ok = false;
    const double d = v.toDouble(&ok);
    return v.isValid() && ok ? d : defecto;
}

bool ObjetoBandas::Si(const QString& nombre, bool defecto) const {
    const QVariant v = Propiedad(nombre);
    if (!v.isValid())
        return defecto;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == "1" || t == "true" || t == "si";
    }
    return v.toBool();
}

// ------------------------------------------------------------------ document

DocumentoBandas::DocumentoBandas() = default;
DocumentoBandas::~DocumentoBandas() = default;

bool DocumentoBandas::PropiedadConocida(const QString& propiedad) {
    return Conocidas().contains(propiedad.toUpper());
}

ObjetoBandas* DocumentoBandas::Buscar(const QString& nombre) const {
    return nombre.isEmpty() ? nullptr : porNombre_.value(nombre.toUpper());
}

ObjetoBandas* DocumentoBandas::Crear(ClaseBandas clase, const QString& nombre, ObjetoBandas* padre) {
    auto o = std::make_unique<ObjetoBandas>(clase, nombre);
    ObjetoBandas* p = o.get();
    objetos_.push_back(std::move(o));
    if (!nombre.isEmpty())
        porNombre_.insert(nombre.toUpper(), p);
    if (clase == ClaseBandas::Pagina || !padre)
        paginas_.push_back(p);
    else
        CambiarPadre(p, padre);
    if (clase == ClaseBandas::Memo || clase == ClaseBandas::MemoSistema) {
        p->PonerPropiedad("GapX", 2);
        p->PonerPropiedad("GapY", 1);
        p->PonerPropiedad("ParentFont", true);
    }
    return p;
}

void DocumentoBandas::CambiarPadre(ObjetoBandas* objeto, ObjetoBandas* padre) {
    if (!objeto || !padre || objeto == padre)
        return;
    if (objeto->padre_) {
        auto& h = objeto->padre_->hijos_;
        h.erase(std::remove(h.begin(), h.end(), objeto), h.end());
    }
    objeto->padre_ = padre;
    padre->hijos_.push_back(objeto);
}

bool DocumentoBandas::Cambiar(const QString& objeto, const QString& propiedad, const QVariant& valor) {
    ObjetoBandas* o = Buscar(objeto);
    const auto it = Conocidas().constFind(propiedad.toUpper());
    if (!o || it == Conocidas().constEnd())
        return false;
    if (it.value() == "Picture") {
        o->Imagen = valor.value<QImage>();
        return true;
    }
    o->PonerPropiedad(it.value(), valor);
    return true;
}

QVariant DocumentoBandas::Leer(const QString& objeto, const QString& propiedad) const {
    const ObjetoBandas* o = Buscar(objeto);
    if (!o)
        return 0;
    const QVariant v = o->Propiedad(propiedad);
    if (v.isValid())
        return v;
    // What the pack gives for a property never set.
    const QString p = propiedad.toUpper();
    if (p == "VISIBLE")
        return true;
    if (p == "TEXT")
        return QString();
    return 0;
}

bool DocumentoBandas::Cargar(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QString("No se puede leer la plantilla %1: %2").arg(ruta, f.errorString());
        return false;
    }
    // A template is a few kilobytes: anything larger is not one.
    if (f.size() > 4 * 1024 * 1024) {
        error_ = QString("La plantilla %1 no es válida").arg(ruta);
        return false;
    }
    // UTF-8 in the sources, Windows-1252 once installed: both are read.
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = fromCp1252(bytes);
    return CargarTexto(texto.remove('\r'));
}

bool DocumentoBandas::CargarTexto(const QString& texto) {
    const QStringList lineas = texto.split('\n');
    for (int n = 0; n < lineas.size(); ++n) {
        QString l = lineas[n].trimmed();
        if (l.isEmpty() || l.startsWith('#'))
            continue;
        QString textoItem;
        bool hayTexto = false;
        const qsizetype barra = l.indexOf('|');
        if (barra >= 0) {
            textoItem = l.mid(barra + 1).trimmed();
            hayTexto = true;
            l = l.left(barra).trimmed();
        }
        const QStringList p = l.split(' ', Qt::SkipEmptyParts);
        auto mal = [&](const QString& por) {
            error_ = QString("Línea %1 de la plantilla: %2").arg(n + 1).arg(por);
            return false;
        };
        if (p.first() == "variable") {
            if (p.size() != 3)
                return mal("variable sin nombre o valor");
            Variables.insert(p[1], ValorDeTexto(p[2]));
            continue;
        }
        if (p.size() < 3)
            return mal("faltan la clase, el nombre o el padre");
        const auto c = std::find_if(std::begin(kClases), std::end(kClases),
                                    [&](const NombreClase& k) { return p[0] == QLatin1String(k.nombre); });
        if (c == std::end(kClases))
            return mal(QString("clase desconocida \"%1\"").arg(p[0]));
        const QString nombre = p[1] == "-" ? QString() : p[1];
        if (!nombre.isEmpty() && Buscar(nombre))
            return mal(QString("nombre repetido \"%1\"").arg(nombre));
        ObjetoBandas* padre = nullptr;
        if (c->clase != ClaseBandas::Pagina) {
            padre = Buscar(p[2]);
            if (!padre)
                return mal(QString("padre desconocido \"%1\"").arg(p[2]));
        }
        ObjetoBandas* o = Crear(c->clase, nombre, padre);
        for (int i = 3; i < p.size(); ++i) {
            const qsizetype igual = p[i].indexOf('=');
            if (igual <= 0)
                return mal(QString("propiedad sin valor \"%1\"").arg(p[i]));
            const QString prop = p[i].left(igual);
            if (!PropiedadConocida(prop))
                return mal(QString("propiedad desconocida \"%1\"").arg(prop));
            o->PonerPropiedad(Conocidas().value(prop.toUpper()), ValorDeTexto(p[i].mid(igual + 1)));
        }
        if (hayTexto)
            o->PonerPropiedad("Text", textoItem);
    }
    if (paginas_.empty()) {
        error_ = "La plantilla no tiene ninguna página";
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ preparing

namespace {

// A memo's text split into the literal parts and the expressions in it.
struct Trozo {
    enum class Tipo { Literal, Campo, Suma, Pagina, Fecha, Hora };
    Tipo tipo = Tipo::Literal;
    QString texto; // the literal, or the field
};
struct TextoCompilado {
    QString fuente;
    std::vector<Trozo> trozos;
};

// "<DataSet."FIELD">" or "DataSet."FIELD"": the field; empty when not one.
QString CampoDe(const QString& expresion) {
    static const QRegularExpression re(R"re(^\s*<?\s*[A-Za-z_][A-Za-z0-9_]*\s*\.\s*"([^"]*)"\s*>?\s*$)re");
    const QRegularExpressionMatch m = re.match(expresion);
    return m.hasMatch() ? m.captured(1) : QString();
}

struct Suma {
    QString campo, banda;
    bool ocultas = false;
};
bool SumaDe(const QString& expresion, Suma* s) {
    static const QRegularExpression re(
        R"re(^\s*SUM\s*\(\s*<\s*[A-Za-z_][A-Za-z0-9_]*\s*\.\s*"([^"]*)"\s*>\s*,\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:,\s*([0-9]+)\s*)?\)\s*$)re",
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(expresion);
    if (!m.hasMatch())
        return false;
    if (s) {
        s->campo = m.captured(1);
        s->banda = m.captured(2);
        s->ocultas = m.captured(3).toInt() & 1;
    }
    return true;
}

TextoCompilado Compilar(const QString& texto) {
    TextoCompilado c;
    c.fuente = texto;
    qsizetype i = 0;
    QString literal;
    while (i < texto.size()) {
        const qsizetype abre = texto.indexOf('[', i);
        const qsizetype cierra = abre < 0 ? -1 : texto.indexOf(']', abre);
        if (abre < 0 || cierra < 0) {
            literal += texto.mid(i);
            break;
        }
        literal += texto.mid(i, abre - i);
        const QString e = texto.mid(abre + 1, cierra - abre - 1);
        Trozo t;
        Suma s;
        if (e.trimmed().compare("Page#", Qt::CaseInsensitive) == 0)
            t.tipo = Trozo::Tipo::Pagina;
        else if (e.trimmed().compare("Date", Qt::CaseInsensitive) == 0)
            t.tipo = Trozo::Tipo::Fecha;
        else if (e.trimmed().compare("Time", Qt::CaseInsensitive) == 0)
            t.tipo = Trozo::Tipo::Hora;
        else if (SumaDe(e, &s))
            t.tipo = Trozo::Tipo::Suma;
        else if (!CampoDe(e).isEmpty()) {
            t.tipo = Trozo::Tipo::Campo;
            t.texto = CampoDe(e);
        } else {
            // Not an expression: printed as written.
            literal += texto.mid(abre, cierra - abre + 1);
            i = cierra + 1;
            continue;
        }
        if (!literal.isEmpty()) {
            c.trozos.push_back({Trozo::Tipo::Literal, literal});
            literal.clear();
        }
        c.trozos.push_back(t);
        i = cierra + 1;
    }
    if (!literal.isEmpty())
        c.trozos.push_back({Trozo::Tipo::Literal, literal});
    return c;
}

QString TextoDeValor(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

} // namespace

struct DocumentoBandas::Preparacion {
    DocumentoBandas& doc;
    DatosBandas& datos;
    DestinoPaginas& destino;

    ObjetoBandas* paginaDiseno = nullptr;
    ObjetoBandas* titulo = nullptr;
    ObjetoBandas* cabecera = nullptr;
    ObjetoBandas* detalle = nullptr;
    ObjetoBandas* resumen = nullptr;
    std::vector<ObjetoBandas*> cabecerasGrupo, piesGrupo; // outermost first
    std::vector<QString> claves;

    struct Agregado {
        QString campo;
        bool ocultas = false;
        bool delDetalle = false;
        double suma = 0;
    };
    QHash<const ObjetoBandas*, Agregado> agregados;
    QHash<const ObjetoBandas*, TextoCompilado> textos, marcasCompiladas;
    // The key values each linked memo printed with (see Enlazar).
    QHash<const ObjetoBandas*, QString> marcas;

    Pagina pagina;
    QSizeF tamano{210, 297};
    double izquierda = 10, derecha = 10, arriba = 10, abajo = 10;
    double anchoBanda = 718; // units
    // The page's "EscalaAncho": the design's units across the page are
    // drawn that much narrower (a wider margin narrows every column).
    double escala = 1;
    double y = 0;            // mm
    int numeroPagina = 0;
    bool hayPagina = false;
    bool contenido = false;  // the page holds data bands already
    int filasDetalle = 0;
    bool fallo = false;

    Preparacion(DocumentoBandas& d, DatosBandas& f, DestinoPaginas& t) : doc(d), datos(f), destino(t) {}

    double Fondo() const { return tamano.height() - abajo; }

    void Disponer() {
        paginaDiseno = doc.paginas_.front();
        const ObjetoBandas& p = *paginaDiseno;
        const int papel = int(p.Numero("PaperSize", 9));
        if (papel == 9)
            tamano = {210, 297};
        else if (papel == 1)
            tamano = {215.9, 279.4};
        else
            tamano = {p.Numero("PaperWidth", 210), p.Numero("PaperHeight", 297)};
        if (int(p.Numero("Orientation")) == 1)
            tamano.transpose();
        izquierda = p.Numero("LeftMargin", 10);
        derecha = p.Numero("RightMargin", 10);
        arriba = p.Numero("TopMargin", 10);
        abajo = p.Numero("BottomMargin", 10);
        escala = std::clamp(p.Numero("EscalaAncho", 1), 0.1, 1.0);
        anchoBanda = (tamano.width() - izquierda - derecha) * 96.0 / 25.4 / escala;

        std::vector<ObjetoBandas*> pies;
        for (ObjetoBandas* b : p.Hijos()) {
            switch (b->Clase()) {
            case ClaseBandas::BandaTitulo: if (!titulo) titulo = b; break;
            case ClaseBandas::CabeceraPagina: if (!cabecera) cabecera = b; break;
            case ClaseBandas::Datos: if (!detalle) detalle = b; break;
            case ClaseBandas::Resumen: if (!resumen) resumen = b; break;
            case ClaseBandas::CabeceraGrupo: cabecerasGrupo.push_back(b); break;
            case ClaseBandas::PieGrupo: pies.push_back(b); break;
            default: break;
            }
        }
        // Groups nest by their place on the design page; the innermost
        // footer lies nearest the master band.
        auto porArriba = [](const ObjetoBandas* a, const ObjetoBandas* b) { return a->Numero("Top") < b->Numero("Top"); };
        std::stable_sort(cabecerasGrupo.begin(), cabecerasGrupo.end(), porArriba);
        std::stable_sort(pies.begin(), pies.end(), porArriba);
        piesGrupo.assign(cabecerasGrupo.size(), nullptr);
        for (size_t i = 0; i < pies.size() && i < cabecerasGrupo.size(); ++i)
            piesGrupo[cabecerasGrupo.size() - 1 - i] = pies[i];
        claves.assign(cabecerasGrupo.size(), QString());

        // The sums of the document.
        for (const auto& o : doc.objetos_) {
            if (o->Clase() != ClaseBandas::MemoSistema)
                continue;
            const QString t = o->Texto().trimmed();
            Suma s;
            if (t.startsWith('[') && t.endsWith(']') && SumaDe(t.mid(1, t.size() - 2), &s)) {
                Agregado a;
                a.campo = s.campo;
                a.ocultas = s.ocultas;
                a.delDetalle = detalle && s.banda.compare(detalle->Nombre(), Qt::CaseInsensitive) == 0;
                agregados.insert(o.get(), a);
            }
        }
    }

    const TextoCompilado& Compilado(const ObjetoBandas* o) {
        auto it = textos.find(o);
        const QString t = o->Texto();
        if (it == textos.end() || it->fuente != t)
            it = textos.insert(o, Compilar(t));
        return *it;
    }

    QString Evaluar(const ObjetoBandas* o) { return Evaluar(Compilado(o), o); }

    QString Evaluar(const TextoCompilado& c, const ObjetoBandas* o) {
        if (c.trozos.size() == 1 && c.trozos.front().tipo == Trozo::Tipo::Literal)
            return c.trozos.front().texto;
        QString r;
        for (const Trozo& t : c.trozos) {
            switch (t.tipo) {
            case Trozo::Tipo::Literal: r += t.texto; break;
            case Trozo::Tipo::Campo: r += TextoDeValor(datos.Valor(t.texto)); break;
            case Trozo::Tipo::Suma: r += TextoDeValor(agregados.value(o).suma); break;
            case Trozo::Tipo::Pagina: r += QString::number(numeroPagina); break;
            case Trozo::Tipo::Fecha: r += QDate::currentDate().toString("dd/MM/yyyy"); break;
            case Trozo::Tipo::Hora: r += QTime::currentTime().toString("hh:mm"); break;
            }
        }
        return r;
    }

    // The values and texts of the views of a band, each handed to the
    // handler before it prints.
    void PrepararVistas(ObjetoBandas* banda) {
        // Every value first: a handler may write the text of a later view.
        for (ObjetoBandas* v : banda->Hijos()) {
            if (v->Clase() == ClaseBandas::Memo || v->Clase() == ClaseBandas::MemoSistema) {
                const QString campo = v->Propiedad("DataField").toString();
                const auto a = agregados.constFind(v);
                if (a != agregados.constEnd())
                    v->Valor = a->suma;
                else if (!campo.isEmpty())
                    v->Valor = datos.Valor(campo);
                else
                    v->Valor = QVariant();
                v->TextoImpreso = !campo.isEmpty() && a == agregados.constEnd() ? TextoDeValor(v->Valor) : Evaluar(v);
                const QString marca = v->Propiedad("TagStr").toString();
                if (!marca.isEmpty() && v->Numero("Enlace") != 0) {
                    auto it = marcasCompiladas.find(v);
                    if (it == marcasCompiladas.end() || it->fuente != marca)
                        it = marcasCompiladas.insert(v, Compilar(marca));
                    marcas.insert(v, Evaluar(*it, v));
                }
            }
        }
        if (doc.AntesDeImprimir)
            for (ObjetoBandas* v : banda->Hijos())
                doc.AntesDeImprimir(*v);
    }

    Fuente FuenteDe(const ObjetoBandas* o) const {
        const ObjetoBandas* f = o;
        while (f && f->Si("ParentFont") && f->Padre())
            f = f->Padre();
        Fuente r;
        r.familia = f->Propiedad("Font.Name").isValid() ? f->Propiedad("Font.Name").toString() : "Arial";
        r.puntos = f->Numero("Font.Size", 8);
        const int estilo = int(f->Numero("Font.Style"));
        r.negrita = estilo & fsNegrita;
        r.cursiva = estilo & fsCursiva;
        return r;
    }

    // The place of a view on its band (units).
    QRectF Caja(const ObjetoBandas* v, double altoBanda) const {
        QRectF r(v->Numero("Left"), v->Numero("Top"), v->Numero("Width"), v->Numero("Height"));
        switch (int(v->Numero("Align"))) {
        case baAncho: r.setLeft(0); r.setWidth(anchoBanda); break;
        case baCliente: r = QRectF(0, 0, anchoBanda, altoBanda); break;
        case baAbajo: r.moveTop(altoBanda - r.height()); break;
        case baDerecha: r.moveLeft(anchoBanda - r.width()); break;
        default: break;
        }
        return r;
    }

    QRectF Mm(const QRectF& u) const {
        return QRectF(izquierda + MmDeUnidades(u.left()) * escala, y + MmDeUnidades(u.top()),
                      MmDeUnidades(u.width()) * escala, MmDeUnidades(u.height()));
    }

    static bool Envuelve(const ObjetoBandas* v) {
        return v->Si("WordWrap") || int(v->Numero("StretchMode")) != 0;
    }

    // Units a wrapping memo needs for its text (at least its height).
    double AltoNecesario(const ObjetoBandas* v) const {
        const double gap = v->Numero("GapY", 1) * 2;
        const double ancho = MmDeUnidades(v->Numero("Width") - v->Numero("GapX", 2) * 2) * escala;
        const double necesita = AltoMemo(FuenteDe(v), ancho, v->TextoImpreso) * 96.0 / 25.4 + gap;
        return std::max(v->Numero("Height"), necesita);
    }

    // Units a band takes: its height, or what its stretching memos need.
    double Alto(const ObjetoBandas* banda) const {
        double alto = banda->Numero("Height");
        if (!banda->Si("Stretched"))
            return alto;
        for (const ObjetoBandas* v : banda->Hijos()) {
            if (!v->Visible() || v->Clase() != ClaseBandas::Memo || !Envuelve(v))
                continue;
            alto = std::max(alto, v->Numero("Top") + AltoNecesario(v));
        }
        return alto;
    }

    void Dibujar(const ObjetoBandas* banda, double altoBanda, bool pijama) {
        const QRectF zona(izquierda, y, MmDeUnidades(anchoBanda) * escala, MmDeUnidades(altoBanda));
        if (pijama)
            pagina.Rectangulo(zona, QColor(0xE2, 0xE8, 0xFC), QColor());
        const QString sombra = banda->Propiedad("Sombra").toString();
        if (!sombra.isEmpty() && doc.Variables.value(sombra).toBool()) {
            double desde = 0;
            if (const ObjetoBandas* o = doc.Buscar(banda->Propiedad("SombraDesde").toString()))
                desde = o->Numero("Top");
            pagina.Rectangulo(QRectF(zona.left(), y + MmDeUnidades(desde), zona.width(),
                                     MmDeUnidades(std::max(0.0, altoBanda - desde))),
                              QColor(0xDD, 0xE6, 0xF0), QColor());
        }
        for (const ObjetoBandas* v : banda->Hijos()) {
            if (!v->Visible())
                continue;
            QRectF u = Caja(v, altoBanda);
            const double grosor = MmDeUnidades(v->Numero("Frame.Width", 1));
            switch (v->Clase()) {
            case ClaseBandas::Linea: {
                const QColor c = ColorDe(v->Propiedad("Frame.Color")).isValid() ? ColorDe(v->Propiedad("Frame.Color"))
                                                                                 : QColor(Qt::black);
                const QRectF m = Mm(u);
                if (int(v->Numero("Align")) == baCliente || int(v->Numero("Align")) == baAncho)
                    pagina.Linea(m.topLeft(), m.topRight(), grosor, c);
                else
                    pagina.Linea(m.topLeft(), m.bottomRight(), grosor, c);
                break;
            }
            case ClaseBandas::Forma:
                pagina.Rectangulo(Mm(u), ColorDe(v->Propiedad("Color")), ColorDe(v->Propiedad("Frame.Color")), grosor);
                break;
            case ClaseBandas::Imagen:
                if (!v->Imagen.isNull())
                    pagina.Imagen(Mm(u), v->Imagen);
                break;
            case ClaseBandas::Vista:
                break;
            case ClaseBandas::Memo:
            case ClaseBandas::MemoSistema:
                DibujarMemo(v, u, altoBanda);
                break;
            default:
                break;
            }
        }
    }

    void DibujarMemo(const ObjetoBandas* v, QRectF u, double altoBanda) {
        const Fuente f = FuenteDe(v);
        const QString& t = v->TextoImpreso;
        const double gx = v->Numero("GapX", 2), gy = v->Numero("GapY", 1);
        if (v->Si("AutoWidth") && !t.isEmpty())
            u.setWidth(AnchoTexto(f, t) * 96.0 / 25.4 / escala + 2 * gx);
        if (Envuelve(v) && v->Padre() && v->Padre()->Si("Stretched"))
            u.setHeight(int(v->Numero("StretchMode")) == 2 ? altoBanda - u.top() : AltoNecesario(v));
        const QColor fondo = ColorDe(v->Propiedad("Color"));
        if (fondo.isValid())
            pagina.Rectangulo(Mm(u), fondo, QColor());
        const int marco = int(v->Numero("Frame.Typ"));
        if (marco) {
            const QRectF m = Mm(u);
            const double g = MmDeUnidades(v->Numero("Frame.Width", 1));
            if (marco & 1) pagina.Linea(m.topLeft(), m.bottomLeft(), g);
            if (marco & 2) pagina.Linea(m.topRight(), m.bottomRight(), g);
            if (marco & 4) pagina.Linea(m.topLeft(), m.topRight(), g);
            if (marco & 8) pagina.Linea(m.bottomLeft(), m.bottomRight(), g);
        }
        if (t.isEmpty())
            return;
        QRectF dentro = Mm(u.adjusted(gx, gy, -gx, -gy));
        const QColor color = ColorDe(v->Propiedad("Font.Color")).isValid() ? ColorDe(v->Propiedad("Font.Color"))
                                                                             : QColor(Qt::black);
        if (Envuelve(v)) {
            ElementoPagina& e = pagina.Memo(dentro, t, f);
            e.color = color;
            Enlazar(v, e);
            return;
        }
        // A value never runs past the right margin: one too long for the
        // room right of its place moves left into the free room of its line.
        const double anchoTexto = AnchoTexto(f, t) * 96.0 / 25.4 / escala + 2 * gx;
        if (u.left() + anchoTexto > anchoBanda && !v->Si("Clipped")) {
            const double izquierda = std::max(0.0, anchoBanda - anchoTexto);
            u.setWidth(anchoBanda - izquierda);
            u.moveLeft(izquierda);
            dentro = Mm(u.adjusted(gx, gy, -gx, -gy));
        }
        Alineacion a = Alineacion::Izquierda;
        switch (int(v->Numero("HAlign"))) {
        case haDerecha: a = Alineacion::Derecha; break;
        case haCentro: a = Alineacion::Centro; break;
        default: break;
        }
        Enlazar(v, pagina.Texto(dentro, t, f, a, color));
    }

    // A value memo (tag below 100) with an option in "Enlace" and key
    // expressions in "TagStr" leads to its record: the keys of the row it
    // printed, cut at the key separator (six at most).
    void Enlazar(const ObjetoBandas* v, ElementoPagina& e) {
        const int opcion = int(v->Numero("Enlace"));
        const QString marca = v->Propiedad("TagStr").toString();
        if (opcion == 0 || marca.isEmpty() || v->Tag() >= 100)
            return;
        const QString claves = marcas.value(v);
        if (claves.isEmpty())
            return;
        e.enlaceOpcion = opcion;
        e.enlaceClaves = claves.split(QChar(0xFF)).mid(0, 6);
    }

    bool AbrirPagina() {
        pagina = Pagina();
        pagina.tamano = tamano;
        hayPagina = true;
        contenido = false;
        ++numeroPagina;
        y = arriba;
        if (numeroPagina == 1 && titulo && !ImprimirBanda(titulo, false))
            return false;
        if (cabecera && (numeroPagina > 1 || cabecera->Si("PrintOnFirstPage", true)))
            return ImprimirBanda(cabecera, false);
        return true;
    }

    bool CerrarPagina() {
        hayPagina = false;
        ++doc.paginasPreparadas_;
        if (!destino.AnadirPagina(pagina)) {
            fallo = true;
            return false;
        }
        return true;
    }

    // One band: the handler decides whether it prints; a band that does not
    // fit goes to the next page (the page header prints first there).
    bool ImprimirBanda(ObjetoBandas* banda, bool salta = true) {
        if (doc.AntesDeImprimir)
            doc.AntesDeImprimir(*banda);
        if (banda->Visible()) {
            const bool esDato = banda->Clase() == ClaseBandas::Datos || banda->Clase() == ClaseBandas::CabeceraGrupo ||
                                banda->Clase() == ClaseBandas::PieGrupo || banda->Clase() == ClaseBandas::Resumen;
            if (salta && banda->Clase() == ClaseBandas::CabeceraGrupo && banda->Si("StartNewPage") && contenido) {
                if (!CerrarPagina() || !AbrirPagina())
                    return false;
            }
            PrepararVistas(banda);
            const double alto = Alto(banda);
            if (salta && contenido && y + MmDeUnidades(alto) > Fondo() + 1e-6) {
                if (!CerrarPagina() || !AbrirPagina())
                    return false;
                // The page number and the like of the new page.
                PrepararVistas(banda);
            }
            bool pijama = false;
            if (banda->Clase() == ClaseBandas::Datos) {
                const QString v = banda->Propiedad("Pijama").toString();
                pijama = !v.isEmpty() && doc.Variables.value(v).toBool() && (filasDetalle % 2 == 1);
                ++filasDetalle;
            }
            Dibujar(banda, alto, pijama);
            y += MmDeUnidades(alto);
            if (esDato)
                contenido = true;
        }
        if (doc.DespuesDeImprimir)
            doc.DespuesDeImprimir(*banda);
        return true;
    }

    void Acumular(bool impreso) {
        for (auto it = agregados.begin(); it != agregados.end(); ++it) {
            if (!it->delDetalle || (!impreso && !it->ocultas))
                continue;
            const QVariant v = datos.Valor(it->campo);
            it->suma += v.toDouble();
        }
    }

    void Reiniciar(const ObjetoBandas* pie) {
        if (!pie)
            return;
        for (const ObjetoBandas* v : pie->Hijos()) {
            auto it = agregados.find(v);
            if (it != agregados.end())
                it->suma = 0;
        }
    }

    QString Clave(const ObjetoBandas* cabeceraGrupo) {
        const QString condicion = cabeceraGrupo->Propiedad("Condition").toString();
        QString k;
        for (const QString& termino : condicion.split('+')) {
            const QString campo = CampoDe(termino);
            k += (campo.isEmpty() ? termino : TextoDeValor(datos.Valor(campo))) + QChar(0xFF);
        }
        return k;
    }

    bool Ejecutar() {
        Disponer();
        bool hay = datos.Siguiente();
        if (!AbrirPagina())
            return false;
        const int niveles = int(cabecerasGrupo.size());
        bool primera = true;
        while (hay) {
            int desde = niveles;
            for (int n = 0; n < niveles; ++n) {
                const QString k = Clave(cabecerasGrupo[n]);
                if (primera || (desde == niveles && k != claves[n]))
                    desde = std::min(desde, n);
                claves[n] = k;
            }
            if (!primera)
                for (int n = niveles - 1; n >= desde; --n)
                    if (piesGrupo[n] && !ImprimirBanda(piesGrupo[n]))
                        return false;
            for (int n = desde; n < niveles; ++n) {
                Reiniciar(piesGrupo[n]);
                if (!ImprimirBanda(cabecerasGrupo[n]))
                    return false;
            }
            primera = false;
            if (detalle) {
                if (!ImprimirBanda(detalle))
                    return false;
                Acumular(detalle->Visible());
            }
            hay = datos.Siguiente();
        }
        if (!primera)
            for (int n = niveles - 1; n >= 0; --n)
                if (piesGrupo[n] && !ImprimirBanda(piesGrupo[n]))
                    return false;
        if (resumen && !ImprimirBanda(resumen))
            return false;
        return CerrarPagina();
    }
};

bool DocumentoBandas::Preparar(DatosBandas& datos, DestinoPaginas& destino, const QString& titulo) {
    error_.clear();
    paginasPreparadas_ = 0;
    if (paginas_.empty()) {
        error_ = "El documento no tiene ninguna página";
        return false;
    }
    if (!destino.Empezar(titulo)) {
        error_ = destino.Error();
        return false;
    }
    Preparacion p(*this, datos, destino);
    if (!p.Ejecutar()) {
        error_ = p.fallo ? destino.Error() : QString("No se ha podido preparar el documento");
        return false;
    }
    if (!destino.Terminar()) {
        error_ = destino.Error();
        return false;
    }
    return true;
}

} // namespace platform
