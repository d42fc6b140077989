/*
 * Reads a text description of report pages and turns each page into drawing elements. Parsing
 * builds a tree line by line: a report line opens a report, a page line opens a page in the last
 * report, and other lines add components to the last page, so the order of the lines decides who
 * owns what. Callers can then look items up by name, ignoring case, and change their texts, images
 * or visibility. DibujoPagina comes last, as it draws the values the components hold at that
 * moment. A failed read leaves the project empty.
 */
#include "platform/paginas/Maqueta.h"

#include "platform/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace platform {

namespace {

bool Igual(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Looks the word up in a fixed table, ignoring case. On an unknown word clase keeps its previous
// value and the result is false.
bool LeerClase(const QString& palabra, ComponenteMaqueta::Clase& clase) {
    using C = ComponenteMaqueta::Clase;
    static const QList<QPair<QString, C>> clases = {
        {"texto", C::Texto},       {"memo", C::Memo},     {"jpeg", C::Jpeg},
        {"bitmap", C::Bitmap},     {"rectangulo", C::Rectangulo},
        {"lineah", C::LineaH},     {"lineav", C::LineaV}, {"seccion", C::Seccion},
        {"banda", C::Banda},       {"rotulo", C::Rotulo},   {"casilla", C::Casilla},
    };
    for (const auto& [n, c] : clases)
        if (Igual(palabra, n)) {
            clase = c;
            return true;
        }
    return false;
}

// The limits are exclusive, so 9999.5 passes and 10000 does not. v is written even when the result
// is false, so callers must test the result before using it.
bool LeerNumero(const QString& t, double& v) {
    bool ok = false;
    v = t.toDouble(&ok); // QString::toDouble is always the C format
    return ok && v > -10000 && v < 10000;
}

// Takes "no" or a seven-character form such as "#FF8000". "no" succeeds with an invalid QColor,
// which stands for no colour; a caller that needs a real colour must also test isValid().
bool LeerColor(const QString& t, QColor& c) {
    if (Igual(t, "no")) {
        c = QColor();
        return true;
    }
    if (t.size() != 7 || !t.startsWith('#'))
        return false;
    c = QColor(t);
    return c.isValid();
}

// Splits at the first "=", so "puntos=12" gives the key "puntos" and the value "12". A value that
// fails its guard falls through to the final else and is refused like an unknown key: "puntos=0"
// and "negrita=1" both return false.
bool LeerAtributo(const QString& a, ComponenteMaqueta& c) {
    const int igual = a.indexOf('=');
    const QString clave = igual < 0 ? a : a.left(igual);
    const QString valor = igual < 0 ? QString() : a.mid(igual + 1);
    double v = 0;
    if (Igual(clave, "negrita") && igual < 0) {
        c.fuente.negrita = true;
    } else if (Igual(clave, "cursiva") && igual < 0) {
        c.fuente.cursiva = true;
    } else if (Igual(clave, "marcada") && igual < 0) {
        c.marcada = true;
    } else if (Igual(clave, "grupo") && !valor.isEmpty()) {
        c.grupo = valor;
    } else if (Igual(clave, "fuente") && !valor.isEmpty()) {
        // Attributes are separated by blanks, so a family name is written with underscores:
        // "Times_New_Roman" becomes "Times New Roman".
        c.fuente.familia = QString(valor).replace('_', ' ');
    } else if (Igual(clave, "puntos") && LeerNumero(valor, v) && v > 0 && v < 200) {
        c.fuente.puntos = v;
    } else if (Igual(clave, "grosor") && LeerNumero(valor, v) && v >= 0 && v < 20) {
        c.grosor = v;
    } else if (Igual(clave, "alinear")) {
        if (Igual(valor, "izquierda"))
            c.alineacion = Alineacion::Izquierda;
        else if (Igual(valor, "centro"))
            c.alineacion = Alineacion::Centro;
        else if (Igual(valor, "derecha"))
            c.alineacion = Alineacion::Derecha;
        else
            return false;
    } else if (Igual(clave, "color")) {
        // Unlike relleno and borde, the main colour may not be "no", hence the extra isValid()
        // test.
        return LeerColor(valor, c.color) && c.color.isValid();
    } else if (Igual(clave, "relleno")) {
        return LeerColor(valor, c.relleno);
    } else if (Igual(clave, "borde")) {
        return LeerColor(valor, c.borde);
    } else {
        return false;
    }
    return true;
}

QString TextoFichero(const QByteArray& bytes) {
    // Stateless makes a sequence cut off at the end count as an error too, so such bytes also go
    // to the Windows-1252 reading instead of losing a character.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bytes);
    if (utf8.hasError())
        t = fromCp1252(bytes);
    // A byte order mark left in place would stick to the first word and make its class unknown.
    if (t.startsWith(QChar(0xFEFF)))
        t.remove(0, 1);
    return t;
}

bool Contiene(const QRectF& region, const QRectF& caja) {
    // A line has an empty box; its corners decide.
    return region.contains(caja.topLeft()) && region.contains(caja.bottomRight());
}

} // namespace

// Labels and components named "-" can't be found by name, which lets them repeat on a page. The
// pointer leads into componentes, so adding components may invalidate it.
ComponenteMaqueta* PaginaMaqueta::Buscar(const QString& n) {
    for (ComponenteMaqueta& c : componentes)
        if (c.clase != ComponenteMaqueta::Clase::Rotulo && c.nombre != "-" && Igual(c.nombre, n))
            return &c;
    return nullptr;
}

const ComponenteMaqueta* PaginaMaqueta::Buscar(const QString& n) const {
    return const_cast<PaginaMaqueta*>(this)->Buscar(n);
}

// Sets the same text on each Texto component whose name begins with the prefix, in any case. Memos
// and labels keep theirs.
void PaginaMaqueta::PonerTextos(const QString& prefijo, const QString& texto) {
    for (ComponenteMaqueta& c : componentes)
        if (c.clase == ComponenteMaqueta::Clase::Texto &&
            c.nombre.startsWith(prefijo, Qt::CaseInsensitive))
            c.texto = texto;
}

PaginaMaqueta* InformeMaqueta::BuscarPagina(const QString& n) {
    for (PaginaMaqueta& p : paginas)
        if (Igual(p.nombre, n))
            return &p;
    return nullptr;
}

// An empty salida means all pages in file order. Otherwise salida sets the order: B, A, B yields
// three entries with B twice, and names without a page are skipped. The pointers refer to this
// report's own pages.
QList<const PaginaMaqueta*> InformeMaqueta::PaginasSalida() const {
    QList<const PaginaMaqueta*> r;
    if (salida.isEmpty()) {
        for (const PaginaMaqueta& p : paginas)
            r.append(&p);
        return r;
    }
    for (const QString& n : salida)
        if (const PaginaMaqueta* p = const_cast<InformeMaqueta*>(this)->BuscarPagina(n))
            r.append(p);
    return r;
}

InformeMaqueta* ProyectoMaqueta::BuscarInforme(const QString& n) {
    for (InformeMaqueta& i : informes)
        if (Igual(i.nombre, n))
            return &i;
    return nullptr;
}

bool LeerMaqueta(const QString& ruta, ProyectoMaqueta& proyecto, QString* error) {
    proyecto = ProyectoMaqueta();
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("No se encuentra el formato del documento %1").arg(ruta);
        return false;
    }
    if (f.size() > 4 * 1024 * 1024) {
        if (error)
            *error = QString("El formato del documento %1 es demasiado grande").arg(ruta);
        return false;
    }
    const bool bien = LeerMaquetaTexto(TextoFichero(f.readAll()), ruta, proyecto, error);
    // Set after parsing because LeerMaquetaTexto starts by resetting the project, which would
    // erase it.
    if (bien)
        proyecto.fichero = ruta;
    return bien;
}

bool LeerMaquetaTexto(const QString& texto, const QString& origen, ProyectoMaqueta& proyecto,
                      QString* error) {
    proyecto = ProyectoMaqueta();
    const QStringList lineas = texto.split('\n');
    // Ends the parse: reports the line, counted from 1, empties the half-built project and returns
    // false so that callers can return its result directly.
    auto fallo = [&](int n, const QString& por) {
        if (error)
            *error = QString("Formato del documento %1, línea %2: %3")
                         .arg(QFileInfo(origen).fileName())
                         .arg(n)
                         .arg(por);
        proyecto = ProyectoMaqueta();
        return false;
    };
    for (int i = 0; i < lineas.size(); ++i) {
        QString linea = lineas[i];
        linea.remove('\r');
        const QString limpia = linea.trimmed();
        if (limpia.isEmpty() || limpia.startsWith('#'))
            continue;
        QString cola;
        // The text is cut off before the words are split, so it keeps its inner blanks, and any
        // later "|" belongs to it.
        const int barra = linea.indexOf('|');
        if (barra >= 0) {
            cola = linea.mid(barra + 1).trimmed();
            linea = linea.left(barra);
        }
        const QStringList p = linea.simplified().split(' ', Qt::SkipEmptyParts);
        if (p.isEmpty())
            return fallo(i + 1, "falta la clase");
        if (Igual(p[0], "informe")) {
            if (p.size() != 2)
                return fallo(i + 1, "se esperaba el nombre del informe");
            InformeMaqueta inf;
            inf.nombre = p[1];
            proyecto.informes.append(inf);
            continue;
        }
        if (proyecto.informes.isEmpty())
            return fallo(i + 1, "falta la línea del informe");
        InformeMaqueta& inf = proyecto.informes.last();
        if (Igual(p[0], "pagina")) {
            PaginaMaqueta pag;
            // Portrait A4 in millimetres, used when the line gives just a name. A width without a
            // height is refused.
            double an = 210, al = 297;
            if (p.size() == 4) {
                if (!LeerNumero(p[2], an) || !LeerNumero(p[3], al) || an <= 0 || al <= 0)
                    return fallo(i + 1, "tamaño de página incorrecto");
            } else if (p.size() != 2) {
                return fallo(i + 1, "se esperaba el nombre de la página");
            }
            pag.nombre = p[1];
            pag.tamano = QSizeF(an, al);
            inf.paginas.append(pag);
            continue;
        }
        ComponenteMaqueta c;
        // Checked before the page test, so a misspelt keyword is reported as an unknown class
        // rather than a missing page.
        if (!LeerClase(p[0], c.clase))
            return fallo(i + 1, QString("clase desconocida '%1'").arg(p[0]));
        if (inf.paginas.isEmpty())
            return fallo(i + 1, "falta la línea de la página");
        if (p.size() < 6)
            return fallo(i + 1, "faltan la posición o el tamaño");
        c.nombre = p[1];
        double x, y, w, h;
        // Zero width or height is accepted because lines use a flat box; x and y may be negative.
        if (!LeerNumero(p[2], x) || !LeerNumero(p[3], y) || !LeerNumero(p[4], w) ||
            !LeerNumero(p[5], h) || w < 0 || h < 0)
            return fallo(i + 1, "posición o tamaño incorrectos");
        c.caja = QRectF(x, y, w, h);
        for (int k = 6; k < p.size(); ++k)
            if (!LeerAtributo(p[k], c))
                return fallo(i + 1, QString("atributo incorrecto '%1'").arg(p[k]));
        c.texto = cola;
        // Labels lose their name here, so they skip the duplicate check. For the rest, names must
        // be unique within the page, ignoring case; the same name on another page is fine.
        if (c.clase == ComponenteMaqueta::Clase::Rotulo)
            c.nombre = "-";
        else if (c.nombre != "-" && inf.paginas.last().Buscar(c.nombre))
            return fallo(i + 1, QString("componente repetido '%1'").arg(c.nombre));
        inf.paginas.last().componentes.append(c);
    }
    if (proyecto.informes.isEmpty())
        return fallo(lineas.size(), "el documento no tiene ningún informe");
    return true;
}

Pagina DibujoPagina(const PaginaMaqueta& pm) {
    using C = ComponenteMaqueta::Clase;
    Pagina pag;
    pag.tamano = pm.tamano;
    // Hidden regions are gathered in a first pass because a section may be listed after the
    // components it covers.
    QList<QRectF> ocultas;
    for (const ComponenteMaqueta& c : pm.componentes)
        if ((c.clase == C::Seccion || c.clase == C::Banda) && !c.visible)
            ocultas.append(c.caja);
    for (const ComponenteMaqueta& c : pm.componentes) {
        bool oculto = false;
        // Belonging to a section is decided by position alone. With a hidden section from y 50 to
        // 90, a text from 60 to 65 inside its width disappears, while one from 85 to 95 is still
        // drawn. Edges count as inside.
        for (const QRectF& r : ocultas)
            oculto = oculto || Contiene(r, c.caja);
        if (oculto || !c.visible)
            continue;
        switch (c.clase) {
        case C::Texto:
        case C::Rotulo:
            if (!c.texto.isEmpty()) {
                ElementoPagina& e = pag.Texto(c.caja, c.texto, c.fuente, c.alineacion, c.color);
                e.fondo = c.relleno;
            }
            break;
        case C::Memo:
            if (!c.texto.isEmpty())
                pag.Memo(c.caja, c.texto, c.fuente).color = c.color;
            break;
        case C::Jpeg:
        case C::Bitmap:
            if (!c.imagen.isNull() && c.caja.width() > 0 && c.caja.height() > 0)
                pag.Imagen(c.caja, c.imagen);
            break;
        case C::Rectangulo:
            pag.Rectangulo(c.caja, c.relleno, c.borde, c.grosor);
            break;
        case C::LineaH:
            // A horizontal line uses the width of its box and ignores the height; LineaV does the
            // reverse. Zero thickness draws nothing.
            if (c.grosor > 0)
                pag.Linea(c.caja.topLeft(), c.caja.topLeft() + QPointF(c.caja.width(), 0), c.grosor,
                          c.color);
            break;
        case C::LineaV:
            if (c.grosor > 0)
                pag.Linea(c.caja.topLeft(), c.caja.topLeft() + QPointF(0, c.caja.height()), c.grosor,
                          c.color);
            break;
        case C::Casilla:
            pag.Casilla(c.caja, c.marcada).grosor = c.grosor;
            break;
        // Sections and bands have no drawing of their own; they matter here just for the regions
        // they hide.
        case C::Seccion:
        case C::Banda:
            break;
        }
    }
    return pag;
}

} // namespace platform
