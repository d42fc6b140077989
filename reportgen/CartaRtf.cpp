#include "reportgen/CartaRtf.h"

#include "platform/Cp1252.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <QMap>

#include <cctype>
#include <optional>

namespace {

constexpr const char* kMarca = "qbx cartas";
const QColor kRojoCampo(255, 0, 0);

// The pieces of a run marked as a merge field: every "[name]" in it is one
// field (two inserted side by side share one run), and whatever else it
// holds (text typed after the field, which took on its format) is text.
struct TrozoCampo {
    bool campo = false;
    QString texto;
    qsizetype inicio = 0;
};
QList<TrozoCampo> TrozosCampo(const QString& texto, const QString& nombre) {
    QList<TrozoCampo> r;
    const QString marca = "[" + nombre + "]";
    qsizetype i = 0;
    while (i < texto.size()) {
        const qsizetype j = texto.indexOf(marca, i);
        if (j < 0) {
            r << TrozoCampo{false, texto.mid(i), i};
            break;
        }
        if (j > i)
            r << TrozoCampo{false, texto.mid(i, j - i), i};
        r << TrozoCampo{true, marca, j};
        i = j + marca.size();
    }
    return r;
}

// --- The model both directions share: paragraphs of runs, and tables of
// cells holding paragraphs.
struct Tramo {
    QString texto;
    QString fuente = "Arial";
    double tamano = 11;
    bool negrita = false, cursiva = false, subrayado = false;
    QColor color; // invalid: automatic
    QString campo; // a merge field
    QImage imagen; // a picture (texto empty)
    int ancho = 0, alto = 0; // picture size in points
};
struct Parrafo {
    Qt::Alignment alineacion = Qt::AlignLeft;
    QList<Tramo> tramos;
};
struct Tabla {
    QList<QList<QList<Parrafo>>> filas; // rows, cells, paragraphs
};
struct Elemento {
    bool esTabla = false;
    Parrafo parrafo;
    Tabla tabla;
};

// --- Writing

class Escritor {
public:
    explicit Escritor(const QTextDocument& d) : doc_(d) {}

    QByteArray escribir() {
        marco(doc_.rootFrame());
        QByteArray r = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (qsizetype i = 0; i < fuentes_.size(); ++i)
            r += "{\\f" + QByteArray::number(i) + "\\fnil " + codificar(fuentes_[i]) + ";}";
        r += "}\r\n{\\colortbl;";
        for (const QColor& c : colores_)
            r += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
                 QByteArray::number(c.blue()) + ";";
        r += "}\r\n{\\*\\generator " + QByteArray(kMarca) + ";}\r\n";
        r += "\\paperw" + QByteArray::number(kAnchoPaginaTwips) + "\\paperh" + QByteArray::number(kAltoPaginaTwips) +
             "\\margl" + QByteArray::number(kMargenLateralTwips) + "\\margr" + QByteArray::number(kMargenLateralTwips) +
             "\\margt" + QByteArray::number(kMargenVerticalTwips) + "\\margb" +
             QByteArray::number(kMargenVerticalTwips) + "\r\n";
        return r + cuerpo_ + "}\r\n";
    }

private:
    int fuente(const QString& f) {
        const qsizetype i = fuentes_.indexOf(f);
        if (i >= 0)
            return int(i);
        fuentes_ << f;
        return int(fuentes_.size() - 1);
    }
    int color(const QColor& c) {
        for (qsizetype i = 0; i < colores_.size(); ++i)
            if (colores_[i].rgb() == c.rgb())
                return int(i + 1);
        colores_ << c;
        return int(colores_.size());
    }
    static QByteArray codificar(const QString& t) {
        QByteArray r;
        for (const QChar ch : t) {
            const char16_t u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                r += '\\';
                r += char(u);
            } else if (u == '\t') {
                r += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\n') {
                r += "\\line ";
            } else if (u >= 0x20 && u < 0x80) {
                r += char(u);
            } else if (u < 0x20) {
                continue;
            } else {
                const QByteArray b = platform::toCp1252(QString(ch));
                if (b.size() == 1 && platform::isCp1252(QString(ch)))
                    r += "\\'" + QByteArray::number(uchar(b[0]), 16).rightJustified(2, '0');
                else
                    r += "\\u" + QByteArray::number(qint16(u)) + "?";
            }
        }
        return r;
    }
    QByteArray formato(const QTextCharFormat& f, bool campo) {
        QByteArray r = "\\f" + QByteArray::number(fuente(f.fontFamilies().toStringList().value(0, "Arial")));
        const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : 11;
        r += "\\fs" + QByteArray::number(qRound(pt * 2));
        if (f.fontWeight() >= QFont::Bold)
            r += "\\b";
        if (f.fontItalic())
            r += "\\i";
        if (f.fontUnderline())
            r += "\\ul";
        if (campo)
            r += "\\cf" + QByteArray::number(color(kRojoCampo));
        else if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            r += "\\cf" + QByteArray::number(color(f.foreground().color()));
        return r + " ";
    }
    void imagen(const QTextImageFormat& f) {
        QImage img = doc_.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        if (img.isNull())
            img.load(f.name());
        if (img.isNull())
            return;
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        img.save(&b, "PNG");
        const int ancho = f.width() > 0 ? qRound(f.width()) : img.width();
        const int alto = f.height() > 0 ? qRound(f.height()) : img.height();
        cuerpo_ += "{\\pict\\pngblip\\picw" + QByteArray::number(img.width()) + "\\pich" +
                   QByteArray::number(img.height()) + "\\picwgoal" + QByteArray::number(ancho * 20) + "\\pichgoal" +
                   QByteArray::number(alto * 20) + "\r\n";
        const QByteArray hex = png.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            cuerpo_ += hex.mid(i, 128) + "\r\n";
        cuerpo_ += "}";
    }
    void bloque(const QTextBlock& b, bool enTabla, const char* fin) {
        cuerpo_ += "\\pard\\plain";
        if (enTabla)
            cuerpo_ += "\\intbl";
        const Qt::Alignment a = b.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
        cuerpo_ += a & Qt::AlignHCenter ? "\\qc" : a & Qt::AlignRight ? "\\qr" : a & Qt::AlignJustify ? "\\qj" : "\\ql";
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat f = fr.charFormat();
            if (f.isImageFormat()) {
                for (int k = 0; k < fr.length(); ++k)
                    imagen(f.toImageFormat());
                continue;
            }
            const QString campo = f.property(kPropiedadCampoCarta).toString();
            if (!campo.isEmpty()) {
                QTextCharFormat texto = f;
                texto.clearProperty(kPropiedadCampoCarta);
                texto.clearForeground();
                for (const TrozoCampo& t : TrozosCampo(fr.text(), campo))
                    cuerpo_ += t.campo ? "{\\field{\\*\\fldinst MERGEFIELD " + codificar(campo) + "}{\\fldrslt{" +
                                             formato(f, true) + codificar(t.texto) + "}}}"
                                       : "{" + formato(texto, false) + codificar(t.texto) + "}";
                continue;
            }
            cuerpo_ += "{" + formato(f, false) + codificar(fr.text()) + "}";
        }
        cuerpo_ += fin;
        cuerpo_ += "\r\n";
    }
    void tabla(QTextTable* t) {
        const int util = kAnchoPaginaTwips - 2 * kMargenLateralTwips;
        for (int r = 0; r < t->rows(); ++r) {
            cuerpo_ += "\\trowd\\trgaph108";
            for (int c = 0; c < t->columns(); ++c)
                cuerpo_ += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs"
                           "\\brdrw10\\cellx" +
                           QByteArray::number(util * (c + 1) / t->columns());
            cuerpo_ += "\r\n";
            for (int c = 0; c < t->columns(); ++c) {
                const QTextTableCell celda = t->cellAt(r, c);
                QList<QTextBlock> bloques;
                for (auto it = celda.begin(); !it.atEnd(); ++it)
                    if (!it.currentFrame())
                        bloques << it.currentBlock();
                if (bloques.isEmpty())
                    cuerpo_ += "\\pard\\plain\\intbl\\cell\r\n";
                for (qsizetype k = 0; k < bloques.size(); ++k)
                    bloque(bloques[k], true, k + 1 == bloques.size() ? "\\cell" : "\\par");
            }
            cuerpo_ += "\\row\r\n";
        }
    }
    void marco(QTextFrame* m) {
        for (auto it = m->begin(); !it.atEnd(); ++it) {
            if (QTextFrame* f = it.currentFrame()) {
                if (auto* t = qobject_cast<QTextTable*>(f))
                    tabla(t);
                else
                    marco(f);
            } else {
                bloque(it.currentBlock(), false, "\\par");
            }
        }
    }

    const QTextDocument& doc_;
    QStringList fuentes_;
    QList<QColor> colores_;
    QByteArray cuerpo_;
};

// --- Reading

enum class Destino { Texto, Saltar, Fuentes, Colores, Generador, Instruccion, Resultado, Imagen };

struct Estado {
    Destino destino = Destino::Texto;
    int fuente = 0;
    double tamano = 12;
    bool negrita = false, cursiva = false, subrayado = false;
    int color = 0;
    bool campo = false; // the group of a \field
};

class Lector {
public:
    Lector(const QByteArray& rtf, QString* error) : s_(rtf), error_(error) {}

    bool leer(QList<Elemento>* salida) {
        if (!s_.startsWith("{\\rtf1"))
            return falla("El documento no es un fichero RTF");
        QList<Estado> pila;
        Estado e;
        bool cerrado = false;
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (cerrado && c != '\r' && c != '\n' && c != ' ' && c != '\0')
                return falla("El documento tiene datos después de su final");
            if (c == '{') {
                ++i_;
                if (pila.size() >= kProfundidadMaximaRtf)
                    return falla(QString("El documento tiene grupos anidados a más de %1 niveles")
                                     .arg(kProfundidadMaximaRtf));
                pila << e;
                e.campo = false;
                if (s_.mid(i_, 2) == "\\*") {
                    // An ignorable destination: skipped unless its word is known.
                    if (e.destino == Destino::Texto)
                        e.destino = Destino::Saltar;
                    asterisco_ = true;
                }
            } else if (c == '}') {
                ++i_;
                if (pila.isEmpty())
                    return falla("El documento tiene llaves sin abrir");
                cerrarGrupo(e);
                e = pila.takeLast();
                if (pila.isEmpty())
                    cerrado = true;
            } else if (c == '\\') {
                if (!control(e))
                    return false;
            } else if (c == '\r' || c == '\n') {
                ++i_;
            } else {
                ++i_;
                caracter(e, QChar(uchar(c) < 0x80 ? QChar(c) : platform::fromCp1252(QByteArray(1, c)).at(0)));
            }
        }
        if (!pila.isEmpty() || !cerrado)
            return falla("El documento está incompleto");
        if (!marca_)
            return falla("El documento no ha sido creado por el editor de cartas");
        terminarParrafo(false);
        terminarTabla();
        *salida = elementos_;
        return true;
    }

private:
    bool falla(const QString& m) {
        if (error_)
            *error_ = m;
        return false;
    }

    Tramo formato(const Estado& e) const {
        Tramo t;
        t.fuente = fuentes_.value(e.fuente, "Arial");
        t.tamano = e.tamano;
        t.negrita = e.negrita;
        t.cursiva = e.cursiva;
        t.subrayado = e.subrayado;
        t.color = e.color > 0 ? colores_.value(e.color - 1) : QColor();
        return t;
    }

    void anadirTexto(const Estado& e, const QString& t) {
        Tramo f = formato(e);
        QList<Tramo>& l = parrafo_.tramos;
        if (!l.isEmpty() && l.last().campo.isEmpty() && l.last().imagen.isNull() && l.last().fuente == f.fuente &&
            l.last().tamano == f.tamano && l.last().negrita == f.negrita && l.last().cursiva == f.cursiva &&
            l.last().subrayado == f.subrayado && l.last().color == f.color) {
            l.last().texto += t;
            return;
        }
        f.texto = t;
        l << f;
    }

    void caracter(Estado& e, QChar ch) {
        if (saltarUno_ > 0) {
            --saltarUno_;
            return;
        }
        switch (e.destino) {
        case Destino::Texto:
            anadirTexto(e, ch);
            break;
        case Destino::Fuentes:
            if (ch == ';')
                fuentes_[fuenteActual_] = nombreFuente_.trimmed(), nombreFuente_.clear();
            else
                nombreFuente_ += ch;
            break;
        case Destino::Colores:
            if (ch == ';') {
                if (hayColor_)
                    colores_ << QColor(rojo_, verde_, azul_);
                else if (!colores_.isEmpty() || primerColor_)
                    colores_ << QColor();
                primerColor_ = true;
                hayColor_ = false;
                rojo_ = verde_ = azul_ = 0;
            }
            break;
        case Destino::Generador:
            generador_ += ch;
            break;
        case Destino::Instruccion:
            instruccion_ += ch;
            break;
        case Destino::Resultado:
            if (!formatoCampo_)
                formatoCampo_ = formato(e);
            break;
        case Destino::Imagen:
            if (std::isxdigit(uchar(ch.toLatin1())))
                hex_ += char(ch.toLatin1());
            break;
        case Destino::Saltar:
            break;
        }
    }

    void cerrarGrupo(const Estado& e) {
        if (e.destino == Destino::Generador && generador_.contains(kMarca))
            marca_ = true;
        if (e.destino == Destino::Imagen) {
            Tramo t = formato(e);
            t.imagen = QImage::fromData(QByteArray::fromHex(hex_));
            t.ancho = anchoImagen_ / 20;
            t.alto = altoImagen_ / 20;
            hex_.clear();
            if (!t.imagen.isNull())
                parrafo_.tramos << t;
        }
        if (e.campo) {
            const QString ins = instruccion_.simplified();
            if (ins.startsWith("MERGEFIELD ")) {
                Tramo t = formatoCampo_ ? *formatoCampo_ : formato(e);
                t.color = QColor();
                t.campo = ins.mid(11).trimmed();
                t.texto = "[" + t.campo + "]";
                parrafo_.tramos << t;
            }
            instruccion_.clear();
            formatoCampo_.reset();
        }
    }

    void terminarParrafo(bool forzar) {
        if (!forzar && parrafo_.tramos.isEmpty())
            return;
        if (enTabla_) {
            celda_ << parrafo_;
        } else {
            terminarTabla();
            Elemento el;
            el.parrafo = parrafo_;
            elementos_ << el;
        }
        parrafo_ = Parrafo();
    }
    void terminarTabla() {
        if (tabla_.filas.isEmpty())
            return;
        Elemento el;
        el.esTabla = true;
        el.tabla = tabla_;
        elementos_ << el;
        tabla_ = Tabla();
    }

    bool control(Estado& e) {
        ++i_; // the backslash
        if (i_ >= s_.size())
            return falla("El documento está incompleto");
        const char c = s_[i_];
        if (!std::isalpha(uchar(c))) {
            ++i_;
            if (c == '\'') {
                const bool ok = i_ + 2 <= s_.size();
                const QByteArray h = ok ? QByteArray::fromHex(s_.mid(i_, 2)) : QByteArray();
                i_ += 2;
                if (h.size() == 1)
                    caracter(e, platform::fromCp1252(h).at(0));
            } else if (c == '\\' || c == '{' || c == '}') {
                caracter(e, QChar(c));
            } else if (c == '~') {
                caracter(e, QChar(0xa0));
            }
            return true;
        }
        qsizetype j = i_;
        while (j < s_.size() && std::isalpha(uchar(s_[j])) && j - i_ < 32)
            ++j;
        const QByteArray palabra = s_.mid(i_, j - i_);
        bool hayNumero = false;
        qsizetype k = j;
        if (k < s_.size() && (s_[k] == '-' || std::isdigit(uchar(s_[k]))))
            ++k;
        while (k < s_.size() && std::isdigit(uchar(s_[k])) && k - j < 10)
            ++k;
        int n = 0;
        if (k > j) {
            n = s_.mid(j, k - j).toInt(&hayNumero);
        }
        i_ = k;
        if (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
        const bool asterisco = asterisco_;
        asterisco_ = false;
        palabraControl(e, palabra, hayNumero ? n : 1, hayNumero, asterisco);
        return true;
    }

    void palabraControl(Estado& e, const QByteArray& p, int n, bool hayNumero, bool asterisco) {
        if (p == "fonttbl") {
            e.destino = Destino::Fuentes;
        } else if (p == "colortbl") {
            e.destino = Destino::Colores;
        } else if (p == "generator" && asterisco) {
            e.destino = Destino::Generador;
        } else if (p == "fldinst" && asterisco) {
            e.destino = Destino::Instruccion;
        } else if (p == "fldrslt") {
            e.destino = Destino::Resultado;
        } else if (p == "field") {
            e.campo = true;
        } else if (p == "pict") {
            e.destino = e.destino == Destino::Texto ? Destino::Imagen : Destino::Saltar;
            anchoImagen_ = altoImagen_ = 0;
            hex_.clear();
        } else if (p == "picwgoal") {
            anchoImagen_ = n;
        } else if (p == "pichgoal") {
            altoImagen_ = n;
        } else if (p == "stylesheet" || p == "info" || p == "header" || p == "footer" || p == "object" ||
                   p == "listtable" || p == "listoverridetable" || p == "nonshppict") {
            e.destino = Destino::Saltar;
        } else if (e.destino == Destino::Fuentes && p == "f") {
            fuenteActual_ = n;
            nombreFuente_.clear();
        } else if (e.destino == Destino::Colores && (p == "red" || p == "green" || p == "blue")) {
            (p == "red" ? rojo_ : p == "green" ? verde_ : azul_) = n;
            hayColor_ = true;
        } else if (p == "f") {
            e.fuente = n;
        } else if (p == "fs") {
            e.tamano = n / 2.0;
        } else if (p == "b") {
            e.negrita = !hayNumero || n != 0;
        } else if (p == "i") {
            e.cursiva = !hayNumero || n != 0;
        } else if (p == "ul") {
            e.subrayado = !hayNumero || n != 0;
        } else if (p == "ulnone") {
            e.subrayado = false;
        } else if (p == "cf") {
            e.color = n;
        } else if (p == "plain") {
            e.fuente = 0;
            e.tamano = 12;
            e.negrita = e.cursiva = e.subrayado = false;
            e.color = 0;
        } else if (p == "pard") {
            parrafo_.alineacion = Qt::AlignLeft;
            enTabla_ = false;
        } else if (p == "intbl") {
            enTabla_ = true;
        } else if (p == "ql" || p == "qc" || p == "qr" || p == "qj") {
            parrafo_.alineacion = p == "qc" ? Qt::AlignHCenter : p == "qr" ? Qt::AlignRight
                                                            : p == "qj" ? Qt::AlignJustify
                                                                        : Qt::AlignLeft;
        } else if (p == "par" && e.destino == Destino::Texto) {
            terminarParrafo(true);
        } else if (p == "cell" && e.destino == Destino::Texto) {
            const bool era = enTabla_;
            enTabla_ = true;
            terminarParrafo(true);
            enTabla_ = era;
            fila_ << celda_;
            celda_.clear();
        } else if (p == "row" && e.destino == Destino::Texto) {
            if (!fila_.isEmpty())
                tabla_.filas << fila_;
            fila_.clear();
        } else if (p == "line" || p == "tab") {
            caracter(e, p == "line" ? QChar(QChar::LineSeparator) : QChar('\t'));
        } else if (p == "u") {
            caracter(e, QChar(char16_t(qint16(n))));
            saltarUno_ = 1;
        } else if (asterisco) {
            e.destino = Destino::Saltar;
        }
    }

    const QByteArray& s_;
    QString* error_;
    qsizetype i_ = 0;
    bool asterisco_ = false, marca_ = false;
    int saltarUno_ = 0;
    QMap<int, QString> fuentes_;
    int fuenteActual_ = 0;
    QString nombreFuente_;
    QList<QColor> colores_;
    bool hayColor_ = false, primerColor_ = false;
    int rojo_ = 0, verde_ = 0, azul_ = 0;
    QString generador_, instruccion_;
    std::optional<Tramo> formatoCampo_;
    QByteArray hex_;
    int anchoImagen_ = 0, altoImagen_ = 0;
    bool enTabla_ = false;
    Parrafo parrafo_;
    QList<Parrafo> celda_;
    QList<QList<Parrafo>> fila_;
    Tabla tabla_;
    QList<Elemento> elementos_;
};

QTextCharFormat formatoDe(const Tramo& t) {
    QTextCharFormat f;
    f.setFontFamilies({t.fuente});
    f.setFontPointSize(t.tamano);
    f.setFontWeight(t.negrita ? QFont::Bold : QFont::Normal);
    f.setFontItalic(t.cursiva);
    f.setFontUnderline(t.subrayado);
    if (!t.campo.isEmpty()) {
        f.setProperty(kPropiedadCampoCarta, t.campo);
        f.setForeground(kRojoCampo);
    } else if (t.color.isValid()) {
        f.setForeground(t.color);
    }
    return f;
}

void escribirParrafo(QTextDocument& doc, QTextCursor& c, const Parrafo& p, int& imagenes) {
    QTextBlockFormat bf = c.blockFormat();
    bf.setAlignment(p.alineacion);
    c.setBlockFormat(bf);
    for (const Tramo& t : p.tramos) {
        if (!t.imagen.isNull()) {
            const QString nombre = QString("qbx-imagen-%1").arg(++imagenes);
            doc.addResource(QTextDocument::ImageResource, QUrl(nombre), t.imagen);
            QTextImageFormat f;
            f.setName(nombre);
            if (t.ancho > 0)
                f.setWidth(t.ancho);
            if (t.alto > 0)
                f.setHeight(t.alto);
            c.insertImage(f);
        } else {
            c.insertText(t.texto, formatoDe(t));
        }
    }
}

void construir(QTextDocument& doc, const QList<Elemento>& elementos) {
    doc.clear();
    QTextCursor c(&doc);
    int imagenes = 0;
    bool primero = true, trasTabla = false;
    for (const Elemento& el : elementos) {
        if (!el.esTabla) {
            if (!primero && !trasTabla)
                c.insertBlock();
            escribirParrafo(doc, c, el.parrafo, imagenes);
            primero = trasTabla = false;
            continue;
        }
        int columnas = 0;
        for (const auto& f : el.tabla.filas)
            columnas = std::max(columnas, int(f.size()));
        if (columnas == 0)
            continue;
        QTextTableFormat tf;
        tf.setBorder(1);
        tf.setCellPadding(3);
        tf.setCellSpacing(0);
        tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable* t = c.insertTable(int(el.tabla.filas.size()), columnas, tf);
        for (int r = 0; r < el.tabla.filas.size(); ++r)
            for (int k = 0; k < el.tabla.filas[r].size(); ++k) {
                QTextCursor cc = t->cellAt(r, k).firstCursorPosition();
                const QList<Parrafo>& ps = el.tabla.filas[r][k];
                for (qsizetype q = 0; q < ps.size(); ++q) {
                    if (q > 0)
                        cc.insertBlock();
                    escribirParrafo(doc, cc, ps[q], imagenes);
                }
            }
        c.movePosition(QTextCursor::End);
        primero = false;
        trasTabla = true;
    }
}

} // namespace

QByteArray EscribirRtf(const QTextDocument& doc) { return Escritor(doc).escribir(); }

bool LeerRtf(const QByteArray& rtf, QTextDocument* doc, QString* error) {
    QList<Elemento> elementos;
    if (!Lector(rtf, error).leer(&elementos))
        return false;
    construir(*doc, elementos);
    doc->setModified(false);
    return true;
}

void InsertarCampoCarta(QTextCursor& cursor, const QString& nombre) {
    QTextCharFormat f = cursor.charFormat();
    f.setProperty(kPropiedadCampoCarta, nombre);
    f.setForeground(kRojoCampo);
    cursor.insertText("[" + nombre + "]", f);
    QTextCharFormat normal = f;
    normal.clearProperty(kPropiedadCampoCarta);
    normal.clearForeground();
    cursor.setCharFormat(normal);
}

namespace {
// Every merge-field fragment of the document, in order.
QList<QTextFragment> fragmentosCampo(const QTextDocument& doc) {
    QList<QTextFragment> r;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (!it.fragment().charFormat().property(kPropiedadCampoCarta).toString().isEmpty())
                r << it.fragment();
    return r;
}
} // namespace

QStringList CamposCarta(const QTextDocument& doc) {
    QStringList r;
    for (const QTextFragment& f : fragmentosCampo(doc)) {
        const QString nombre = f.charFormat().property(kPropiedadCampoCarta).toString();
        for (const TrozoCampo& t : TrozosCampo(f.text(), nombre))
            if (t.campo)
                r << nombre;
    }
    return r;
}

void CombinarCarta(QTextDocument& doc, const std::function<std::optional<QString>(const QString&)>& valor,
                   QStringList* sinValor) {
    // Every field's place, name and format taken before the document
    // changes (its fragments do not outlive a change); then filled from the
    // end, so that earlier places stay valid. Text typed beside a field in
    // its run stays, in black.
    struct Sitio {
        int desde;
        QString nombre;
        QList<TrozoCampo> trozos;
        QTextCharFormat formato;
    };
    QList<Sitio> sitios;
    for (const QTextFragment& fr : fragmentosCampo(doc)) {
        const QString nombre = fr.charFormat().property(kPropiedadCampoCarta).toString();
        QTextCharFormat f = fr.charFormat();
        f.clearProperty(kPropiedadCampoCarta);
        f.setForeground(QColor(Qt::black));
        sitios << Sitio{fr.position(), nombre, TrozosCampo(fr.text(), nombre), f};
    }
    for (const Sitio& s : sitios) {
        const bool tiene = bool(valor(s.nombre));
        if (!tiene && sinValor && !sinValor->contains(s.nombre))
            *sinValor << s.nombre;
    }
    for (qsizetype i = sitios.size(); i-- > 0;) {
        const Sitio& s = sitios[i];
        const std::optional<QString> v = valor(s.nombre);
        for (qsizetype k = s.trozos.size(); k-- > 0;) {
            QTextCursor c(&doc);
            c.setPosition(s.desde + int(s.trozos[k].inicio));
            c.setPosition(s.desde + int(s.trozos[k].inicio + s.trozos[k].texto.size()), QTextCursor::KeepAnchor);
            c.insertText(s.trozos[k].campo ? v.value_or(QString()) : s.trozos[k].texto, s.formato);
        }
    }
}

bool CargarCarta(const QString& ruta, QTextDocument* doc, QString* error) {
    QFile f(ruta);
    if (!f.exists()) {
        doc->clear();
        return true;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "No se puede leer " + ruta + ": " + f.errorString();
        return false;
    }
    return LeerRtf(f.readAll(), doc, error);
}

bool GrabarCarta(const QString& ruta, const QTextDocument& doc, QString* error) {
    const QByteArray datos = EscribirRtf(doc);
    QSaveFile s(ruta);
    if (!s.open(QIODevice::WriteOnly) || s.write(datos) != datos.size() || !s.commit()) {
        if (error)
            *error = "No se puede grabar " + ruta + ": " + s.errorString();
        return false;
    }
    return true;
}
