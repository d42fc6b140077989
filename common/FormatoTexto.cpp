#include "common/FormatoTexto.h"

#include "common/Numeros.h"

#include <QVarLengthArray>

#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

using Conjunto = std::bitset<256>;

struct Rango {
    char16_t desde;
    char16_t hasta;
};

Conjunto Hacer(std::initializer_list<Rango> rangos) {
    Conjunto c;
    for (const Rango& r : rangos)
        for (unsigned i = r.desde; i <= r.hasta && i < 256; ++i)
            c.set(i);
    return c;
}

// The allowed codes of each mode, as Latin-1 / Windows-1252 code points.
// Mode 1 and mode 10 were first written with the codes of an old DOS code
// page (0x80 Ç and 0x87 ç; 0x82 é, 0x90 É, 0xA0-0xA5 á í ó ú ñ Ñ, 0xB5 Á,
// 0xD6 Í, 0xE0 Ó, 0xE9 Ú): the letters they stand for are listed instead.
const std::array<Conjunto, 16>& Conjuntos() {
    static const std::array<Conjunto, 16> c = [] {
        const Conjunto mayusculas = Hacer({{u'A', u'Z'}});
        const Conjunto modo7 = Hacer({{u' ', u' '},
                                      {u'%', u'\''},
                                      {u',', u';'},
                                      {u'A', u'Z'},
                                      {u'_', u'_'},
                                      {0xB4, 0xB4},
                                      {0xC7, 0xC7},
                                      {0xD1, 0xD1}});
        std::array<Conjunto, 16> r;
        // Mode 0 also keeps Ñ and Ç so that a place name never loses a letter.
        r[0] = Hacer({{u' ', u' '},
                      {u',', u','},
                      {u'.', u'.'},
                      {u':', u';'},
                      {0xC7, 0xC7},
                      {0xD1, 0xD1}}) |
               mayusculas;
        // DEL (7F) and the C1 control codes (80-9F) are no characters of a
        // file: they never pass any mode.
        r[1] = Hacer({{0x20, 0x7E}, {0xC7, 0xC7}, {0xD1, 0xD1}});
        r[2] = Hacer({{u'0', u'9'}}) | mayusculas;
        r[3] = Hacer({{u'0', u'9'}});
        r[4] = Hacer({{u' ', u' '}, {u'*', u'*'}, {u'.', u'.'}, {u'0', u';'}}) | mayusculas;
        r[5] = Hacer({{u' ', u' '}, {u',', u','}, {u'0', u';'}}) | mayusculas;
        r[6] = Hacer({{u' ', u' '},
                      {u'\'', u'\''},
                      {u',', u'.'},
                      {0xB4, 0xB4},
                      {0xC7, 0xC7},
                      {0xD1, 0xD1}}) |
               mayusculas;
        r[7] = modo7;
        r[8] = Hacer({{u',', u'-'}, {u'0', u'9'}});
        r[9] = Hacer({{u'-', u'-'}, {u'0', u'9'}});
        r[10] = Hacer({{u' ', u' '},
                       {u',', u','},
                       {u'.', u'.'},
                       {u':', u';'},
                       {u'A', u'Z'},
                       {u'a', u'z'},
                       {0xE1, 0xE1},
                       {0xE9, 0xE9},
                       {0xED, 0xED},
                       {0xF3, 0xF3},
                       {0xFA, 0xFA},
                       {0xC1, 0xC1},
                       {0xC9, 0xC9},
                       {0xCD, 0xCD},
                       {0xD3, 0xD3},
                       {0xDA, 0xDA},
                       {0xF1, 0xF1},
                       {0xD1, 0xD1}});
        r[11] = Hacer({{u'.', u'.'}, {u'0', u'9'}});
        r[12] = Hacer(
            {{u' ', u' '}, {u'*', u'*'}, {u'-', u'-'}, {u'N', u'N'}, {u'P', u'P'}, {u'S', u'S'}});
        r[13] = Hacer({{0x20, 0x7E}, {0xA0, 0xF0}});
        r[14] = modo7;
        r[15] = Hacer({{0x20, 0x7E}, {0xA0, 0xF1}, {0xF3, 0xF3}, {0xFA, 0xFA}});
        return r;
    }();
    return c;
}

bool SubeMayusculas(int modo) {
    switch (modo) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 14:
        return true;
    default:
        return false;
    }
}

// The agency's text modes: names, addresses and places.
bool QuitaAcentos(int modo) {
    switch (modo) {
    case 0:
    case 1:
    case 6:
    case 7:
    case 14:
        return true;
    default:
        return false;
    }
}

// A tab or a line break between two words: written as one blank (a run of
// them as one), so that "S.L.<tab>AEIOU" keeps its words apart, in the modes
// that keep blanks; the others drop it with the other control codes.
bool EsSaltoPalabra(char16_t u) {
    return (u >= 0x09 && u <= 0x0D) || u == 0x2028 || u == 0x2029;
}

char16_t Mayuscula(char16_t u) {
    return (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
}

// Latin letters that carry no accent to strip: written with the plain
// capitals that stand for them (null when the letter is not one of them).
const char* LetraSinDescomposicion(char16_t u) {
    switch (u) {
    case 0x00C6: // Æ
    case 0x00E6: // æ
        return "AE";
    case 0x00D0: // Ð
    case 0x00F0: // ð
    case 0x0110: // Đ
    case 0x0111: // đ
        return "D";
    case 0x00D8: // Ø
    case 0x00F8: // ø
        return "O";
    case 0x00DE: // Þ
    case 0x00FE: // þ
        return "TH";
    case 0x00DF: // ß
    case 0x1E9E: // ẞ
        return "SS";
    case 0x0126: // Ħ
    case 0x0127: // ħ
        return "H";
    case 0x0131: // ı
        return "I";
    case 0x0138: // ĸ
        return "K";
    case 0x0141: // Ł
    case 0x0142: // ł
        return "L";
    case 0x014A: // Ŋ
    case 0x014B: // ŋ
        return "N";
    case 0x0152: // Œ
    case 0x0153: // œ
        return "OE";
    case 0x0166: // Ŧ
    case 0x0167: // ŧ
        return "T";
    case 0x0180: // ƀ
        return "B";
    case 0x0192: // ƒ
        return "F";
    case 0x01B5: // Ƶ
    case 0x01B6: // ƶ
        return "Z";
    default:
        return nullptr;
    }
}

// A letter as the agency's capitals: a-z raised; Ñ and Ç (ñ, ç) as Ñ and
// Ç; an accented Latin letter as its plain capital (Á, ǖ -> A, U); the
// letters with no accent to strip and the ligatures as the capitals that
// spell them (Ø -> O, Œ -> OE, ß -> SS, ﬁ -> FI). Anything else unchanged,
// for the mode's filter to judge.
QString CalcularLetraAgencia(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
        return QString(QChar(Mayuscula(u)));
    if (u == 0xF1 || u == 0xD1)
        return QString(QChar(0xD1));
    if (u == 0xE7 || u == 0xC7)
        return QString(QChar(0xC7));
    if (const char* letras = LetraSinDescomposicion(u))
        return QString::fromLatin1(letras);
    if (!c.isLetter())
        return QString(c);
    const QChar::Decomposition tag = c.decompositionTag();
    if (tag == QChar::Canonical) {
        // The full decomposition begins with the base letter (or with a
        // letter of the table above: Ǿ over Ø, ǽ over æ).
        const QChar base = QString(c).normalized(QString::NormalizationForm_D).at(0);
        if (base.unicode() < 0x80 && base.isLetter())
            return QString(QChar(Mayuscula(base.unicode())));
        if (const char* letras = LetraSinDescomposicion(base.unicode()))
            return QString::fromLatin1(letras);
    } else if (tag == QChar::Compat) {
        // Ligatures and digraphs (ﬁ, ĳ, ǆ); ŀ keeps its letter, not its dot.
        QString letras;
        for (QChar x : QString(c).normalized(QString::NormalizationForm_KD)) {
            if (x.unicode() >= 0x80 || !x.isLetter())
                break;
            letras += QChar(Mayuscula(x.unicode()));
        }
        if (!letras.isEmpty())
            return letras;
    }
    return QString(c);
}

// The codes kept ready: Latin-1 and the Latin Extended-A and -B letters
// (Œ, Ł, ǖ...), which most texts are made of.
constexpr char16_t kLetrasListas = 0x250;

// The same, kept ready for those codes; the text of a code above them is
// left in `otro`.
const QString& LetraAgencia(QChar c, QString& otro) {
    static const std::array<QString, kLetrasListas> tabla = [] {
        std::array<QString, kLetrasListas> t;
        for (char16_t i = 0; i < kLetrasListas; ++i)
            t[i] = CalcularLetraAgencia(QChar(i));
        return t;
    }();
    if (c.unicode() < kLetrasListas)
        return tabla[c.unicode()];
    otro = CalcularLetraAgencia(c);
    return otro;
}

QChar MapaModo15(QChar c) {
    switch (c.unicode()) {
    case 0xC1:
        return u'A';
    case 0xC9:
        return u'E';
    case 0xCD:
        return u'I';
    case 0xD3:
        return u'O';
    case 0xDA:
        return u'U';
    case 0xE1:
        return u'a';
    case 0xE9:
        return u'e';
    case 0xED:
        return u'i';
    case 0xF3:
        return u'o';
    case 0xFA:
        return u'u';
    case 0xD1:
        return u'N';
    case 0xF1:
        return u'n';
    case u'&':
    case 0xBA:
    case 0xAA:
        return u' ';
    default:
        return c;
    }
}

QChar& SeparadorDecimal() {
    static QChar s = u',';
    return s;
}

} // namespace

void AjustarAnchoFormateado(QString& destino, qsizetype inicio, int modo, int ancho) {
    const qsizetype n = destino.size() - inicio;
    if (ancho <= 0 || modo == 11) {
        if (ancho > 0 && n > ancho)
            destino.truncate(inicio + ancho);
        return;
    }
    if (n >= ancho) {
        destino.truncate(inicio + ancho);
        return;
    }
    if (modo == 3 || modo == 5)
        destino.insert(inicio, QString(ancho - n, u'0'));
    else
        destino.resize(inicio + ancho, u' ');
}

void AnadirTextoFormateado(QString& destino, const QString& texto, int modo, int ancho) {
    const qsizetype inicio = destino.size();
    if (modo < 0 || modo > 15) {
        if (ancho > 0)
            destino.resize(inicio + ancho, u' ');
        return;
    }
    Conjunto permitidos = Conjuntos()[modo];
    if (modo == 9 && SeparadorDecimal().unicode() < 256)
        permitidos.set(SeparadorDecimal().unicode());
    const bool subir = SubeMayusculas(modo);
    const bool acentos = QuitaAcentos(modo);
    // Modes 6 and 7 trim the filtered text and collapse its runs of blanks.
    const bool colapsar = modo == 6 || modo == 7;
    // The kept characters gather in a buffer that is appended at once.
    QVarLengthArray<QChar, 128> kept;
    const auto anadir = [&](QChar x) {
        if (x.unicode() >= 256 || !permitidos.test(x.unicode()))
            return;
        if (colapsar && x == u' ' && (kept.isEmpty() || kept.back() == u' '))
            return;
        kept.append(x);
    };

    QString otro;
    bool trasSalto = false;
    for (QChar c : texto) {
        if (EsSaltoPalabra(c.unicode())) {
            if (!trasSalto)
                anadir(u' ');
            trasSalto = true;
            continue;
        }
        trasSalto = false;
        if (acentos) {
            for (QChar x : LetraAgencia(c, otro))
                anadir(x);
            continue;
        }
        if (subir && c >= u'a' && c <= u'z')
            c = QChar(char16_t(c.unicode() - u'a' + u'A'));
        anadir(c);
    }
    if (colapsar && !kept.isEmpty() && kept.back() == u' ')
        kept.removeLast();
    if (modo == 15)
        for (QChar& x : kept)
            x = MapaModo15(x);
    // Fitted to the width as AjustarAnchoFormateado does, before it is appended.
    qsizetype n = kept.size();
    if (ancho > 0 && n > ancho)
        n = ancho;
    const bool rellenar = ancho > 0 && n < ancho && modo != 11;
    if (rellenar && (modo == 3 || modo == 5))
        destino.resize(inicio + (ancho - n), u'0');
    else if (rellenar)
        kept.resize(ancho, u' ');
    destino.append(kept.constData(), rellenar && modo != 3 && modo != 5 ? ancho : n);
}

QString FormatearTexto(const QString& texto, int modo, int ancho) {
    QString r;
    r.reserve(qMax(texto.size(), qsizetype(ancho)));
    AnadirTextoFormateado(r, texto, modo, ancho);
    return r;
}

namespace {

// What the byte path does with a code kept ready in each mode: drop it, spell
// it with the letters LetraAgencia gives (more than one), write a blank for a
// word break (EsSaltoPalabra), or write the byte given. No mode keeps a code
// below 32, so 0, 1 and 2 are free for the first three.
constexpr unsigned char kQuitar = 0;
constexpr unsigned char kDeletrear = 1;
constexpr unsigned char kSalto = 2;
using TablaModo = std::array<unsigned char, kLetrasListas>;

// Made from the very rules of AnadirTextoFormateado, code by code.
std::array<TablaModo, 16> HacerTablasBytes() {
    std::array<TablaModo, 16> t{};
    for (int modo = 0; modo < 16; ++modo) {
        const Conjunto& permitidos = Conjuntos()[modo];
        for (char16_t c = 0; c < kLetrasListas; ++c) {
            if (EsSaltoPalabra(c)) {
                t[modo][c] = permitidos.test(u' ') ? kSalto : kQuitar;
                continue;
            }
            QString otro;
            const QChar q{char16_t(c)};
            const QString letras = QuitaAcentos(modo) ? LetraAgencia(q, otro)
                                   : SubeMayusculas(modo)
                                       ? QString(QChar(Mayuscula(q.unicode())))
                                       : QString(q);
            if (letras.size() != 1) {
                t[modo][c] = kDeletrear;
                continue;
            }
            const char16_t x = letras[0].unicode();
            if (x >= 256 || !permitidos.test(x))
                t[modo][c] = kQuitar;
            else
                t[modo][c] = static_cast<unsigned char>(
                    modo == 15 ? MapaModo15(QChar(x)).unicode() : x);
        }
    }
    return t;
}

inline const std::array<TablaModo, 16>& TablasBytes() {
    static const std::array<TablaModo, 16> tablas = HacerTablasBytes();
    return tablas;
}

// The kept bytes of `texto` in `modo` (0 to 15, not 9) into `kept`; reading
// stops once `tope` (when above 0) are kept, for the rest can no longer
// change what the field holds. True when it stopped there.
//
// The bytes go through a pointer of the loop's own: `kept` (EnSitio or
// Creciente) gives room for one byte per character (at most `tope`) and
// more only for a letter spelt with several.
template <bool colapsar, class Destino>
bool FiltrarBytesModo(Destino& kept, QStringView texto, int modo, qsizetype tope) {
    const TablaModo& tabla = TablasBytes()[modo];
    const bool acentos = QuitaAcentos(modo);
    char* d = kept.Preparar(texto.size(), tope);
    qsizetype n = 0;
    const auto anadir = [&](unsigned char b) {
        if (colapsar && b == ' ' && (n == 0 || d[n - 1] == ' '))
            return;
        d[n++] = char(b);
    };
    bool cortado = false;
    bool trasSalto = false;
    const bool conBlanco = Conjuntos()[modo].test(u' ');
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80) [[likely]] {
            // An ASCII character is one byte or none: written in any case and
            // counted only when kept, with no branch to guess.
            const unsigned char b = tabla[u];
            if (b == kSalto) [[unlikely]] {
                if (!trasSalto)
                    anadir(' ');
                trasSalto = true;
                if (tope > 0 && n >= tope) {
                    cortado = true;
                    break;
                }
                continue;
            }
            trasSalto = false;
            bool guardar = b != kQuitar;
            if constexpr (colapsar)
                guardar = guardar && !(b == ' ' && (n == 0 || d[n - 1] == ' '));
            d[n] = char(b);
            n += guardar;
            if (tope > 0 && n >= tope) {
                cortado = true;
                break;
            }
            continue;
        }
        const unsigned char b = u < kLetrasListas   ? tabla[u]
                                : EsSaltoPalabra(u) ? (conBlanco ? kSalto : kQuitar)
                                : acentos           ? kDeletrear
                                                    : kQuitar;
        const bool salto = b == kSalto;
        if (salto && !trasSalto)
            anadir(' ');
        trasSalto = salto;
        if (b > kSalto) [[likely]] {
            anadir(b);
        } else if (b == kDeletrear) {
            const Conjunto& permitidos = Conjuntos()[modo];
            QString otro;
            const QString& letras = LetraAgencia(c, otro);
            d = kept.Ensanchar(letras.size());
            for (const QChar x : letras) {
                if (x.unicode() < 256 && permitidos.test(x.unicode()))
                    anadir(static_cast<unsigned char>(x.unicode()));
                if (tope > 0 && n >= tope)
                    break;
            }
        } else if (!salto) {
            continue;
        }
        if (tope > 0 && n >= tope) {
            cortado = true;
            break;
        }
    }
    if (colapsar && !cortado && n > 0 && d[n - 1] == ' ')
        --n;
    kept.Fijar(n);
    return cortado;
}

// Modes 6 and 7 collapse the runs of blanks: a loop of their own.
template <class Destino>
bool FiltrarBytes(Destino&& kept, QStringView texto, int modo, qsizetype tope) {
    return modo == 6 || modo == 7 ? FiltrarBytesModo<true>(kept, texto, modo, tope)
                                  : FiltrarBytesModo<false>(kept, texto, modo, tope);
}

// The `n` kept bytes at `p` fitted to `ancho` where they are; how many
// bytes the field takes.
inline qsizetype AjustarEnSitio(char* p, qsizetype n, int modo, int ancho) {
    if (ancho > 0 && n > ancho)
        n = ancho;
    const qsizetype relleno = ancho > 0 && n < ancho && modo != 11 ? ancho - n : 0;
    if (modo == 3 || modo == 5) {
        std::memmove(p + relleno, p, n);
        std::memset(p, '0', relleno);
    } else {
        std::memset(p + n, ' ', relleno);
    }
    return n + relleno;
}

// The kept bytes `kept` fitted to `ancho` (`ancho` 0: as they are) at `p`,
// which has room for `ancho` bytes or for `kept` when longer; how many were
// written.
template <class Origen> qsizetype AjustarBytes(char* p, const Origen& kept, int modo, int ancho) {
    const qsizetype n = ancho > 0 ? qMin(kept.size(), qsizetype(ancho)) : kept.size();
    std::memcpy(p, kept.constData(), n);
    return AjustarEnSitio(p, n, modo, ancho);
}

// The modes the tables do not serve (9 with its separator of the moment,
// and a mode that does not exist): the text made as FormatearTexto does.
bool PorElTexto(int modo) {
    return modo < 0 || modo > 15 || modo == 9;
}

using Guardados = QVarLengthArray<char, 256>;

// The kept bytes of a field of fixed width, written where the field goes:
// reading stops at most two bytes past the width (FiltrarBytes never keeps
// more than `tope`), so the field's room and two more bytes hold them.
struct EnSitio {
    char* d;
    qsizetype n = 0;
    char* Preparar(qsizetype, qsizetype) { return d; }
    char* Ensanchar(qsizetype) { return d; }
    void Fijar(qsizetype kept) { n = kept; }
};

// The kept bytes of a text of any length, on the stack while they fit there.
struct Creciente {
    Guardados& v;
    char* Preparar(qsizetype largo, qsizetype tope) {
        v.resize((tope > 0 ? qMin(largo, tope) : largo) + 16);
        return v.data();
    }
    // A character spelt with `letras` letters takes that many bytes.
    char* Ensanchar(qsizetype letras) {
        if (letras > 1)
            v.resize(v.size() + letras - 1);
        return v.data();
    }
    void Fijar(qsizetype n) { v.resize(n); }
};

// The characters of FormatearTexto's text (Latin-1 codes all) as bytes.
void BytesDelTexto(Guardados& kept, const QString& texto) {
    for (const QChar c : texto)
        kept.append(char(c.unicode()));
}

} // namespace

void AnadirTextoFormateado(QByteArray& destino, QStringView texto, int modo, int ancho) {
    Guardados kept;
    if (PorElTexto(modo))
        BytesDelTexto(kept, FormatearTexto(texto.toString(), modo, ancho));
    else
        FiltrarBytes(Creciente{kept}, texto, modo, ancho > 0 ? qsizetype(ancho) + 1 : 0);
    const qsizetype inicio = destino.size();
    destino.resize(inicio + qMax(kept.size(), qsizetype(qMax(ancho, 0))));
    destino.truncate(inicio + AjustarBytes(destino.data() + inicio, kept, modo, ancho));
}

qsizetype EscribirTextoFormateado(char* destino, QStringView texto, int modo, int ancho) {
    if (!PorElTexto(modo)) [[likely]] {
        EnSitio kept{destino};
        FiltrarBytes(kept, texto, modo, qsizetype(ancho) + 1);
        return AjustarEnSitio(destino, kept.n, modo, ancho);
    }
    Guardados kept;
    BytesDelTexto(kept, FormatearTexto(texto.toString(), modo, ancho));
    return AjustarBytes(destino, kept, modo, ancho);
}

qsizetype EscribirIdentificadorFormateado(char* destino, QStringView texto, int modo, int ancho) {
    if (!PorElTexto(modo)) [[likely]] {
        EnSitio kept{destino};
        // A trailing blank that modes 6 and 7 trim is the only thing that can
        // still shorten what was kept: two past the width is too long for sure.
        FiltrarBytes(kept, texto, modo, qsizetype(qMax(ancho, 0)) + 2);
        if (kept.n > ancho)
            return -1;
        return AjustarEnSitio(destino, kept.n, modo, ancho);
    }
    Guardados kept;
    BytesDelTexto(kept, FormatearTexto(texto.toString(), modo, 0));
    if (kept.size() > ancho)
        return -1;
    return AjustarBytes(destino, kept, modo, ancho);
}

QChar SeparadorDecimalActual() {
    return SeparadorDecimal();
}
void EstablecerSeparadorDecimal(QChar separador) {
    SeparadorDecimal() = separador;
}
