/*
 * Converts text between UTF-16 and Windows-1252, one byte for each UTF-16 unit in both directions.
 * The three writers share encode, which fills the destination and reports whether every unit had a
 * byte, while isCp1252 asks encodeChar the same question without writing. Both directions rest on
 * kHigh for 0x80 to 0x9F; the other byte values equal their character codes.
 */
#include "platform/Cp1252.h"

#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Searches kHigh backwards, from character to byte: U+20AC is entry 0 and gives 0x80. Returns -1
// when no entry matches, as for U+0080, whose byte belongs to the euro sign.
int encodeHigh(char16_t c) {
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c)
            return 0x80 + i;
    return -1;
}

inline int encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) [[likely]]
        return c;
    return encodeHigh(c);
}

// One character that is not ASCII; false if it became '?'.
bool encodeOne(char16_t c, char* destino) {
    const int b = encodeChar(c);
    *destino = static_cast<char>(b < 0 ? '?' : b);
    return b >= 0;
}

// Encodes `n` characters into `destino`; false if one became '?'.
bool encode(const char16_t* origen, qsizetype n, char* destino) {
    bool all = true;
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight ASCII characters at a time: the agency files are nearly all ASCII.
    const __m128i noAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(origen + i));
        // A lane compares equal to zero only when its character is below 0x80. The mask has two
        // bits per lane, so 0xFFFF means that all eight are ASCII.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(v, noAscii), _mm_setzero_si128())) ==
            0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(destino + i), _mm_packus_epi16(v, v));
            continue;
        }
        // One other character sends the whole block here. encodeOne stands left of && so that it
        // still writes its byte once `all` is false.
        for (qsizetype k = i; k < i + 8; ++k)
            all = encodeOne(origen[k], destino + k) && all;
    }
#endif
    for (; i < n; ++i)
        all = encodeOne(origen[i], destino + i) && all;
    return all;
}

} // namespace

QString fromCp1252(const QByteArray& bytes) {
    QString out;
    out.resize(bytes.size());
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray toCp1252(const QString& text, bool* ok) {
    QByteArray out(text.size(), Qt::Uninitialized);
    const bool all =
        encode(reinterpret_cast<const char16_t*>(text.constData()), text.size(), out.data());
    if (ok)
        *ok = all;
    return out;
}

bool appendCp1252(QByteArray& out, QStringView text) {
    const qsizetype inicio = out.size();
    out.resize(inicio + text.size());
    return encode(text.utf16(), text.size(), out.data() + inicio);
}

bool writeCp1252(QStringView text, char* out) {
    return encode(text.utf16(), text.size(), out);
}

QStringList lineasCp1252(const QByteArray& bytes) {
    // "a\r\nb\r\n" splits into "a\r", "b\r" and "", and ends as "a" and "b". Empty input gives an
    // empty list.
    QStringList lineas = fromCp1252(bytes).split('\n');
    for (QString& l : lineas)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

bool isCp1252(const QString& text) {
    for (QChar c : text)
        if (encodeChar(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace platform
