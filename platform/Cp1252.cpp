#include "platform/Cp1252.h"

#include <array>

namespace platform {
namespace {

// 0x80..0x9F; the undefined bytes keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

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

// Encodes `n` characters into `destino`; false if one became '?'.
bool encode(const char16_t* origen, qsizetype n, char* destino) {
    bool all = true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = origen[i];
        if (c < 0x80) [[likely]] {
            destino[i] = static_cast<char>(c);
            continue;
        }
        const int b = encodeChar(c);
        if (b < 0)
            all = false;
        destino[i] = static_cast<char>(b < 0 ? '?' : b);
    }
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
    const bool all = encode(reinterpret_cast<const char16_t*>(text.constData()), text.size(), out.data());
    if (ok)
        *ok = all;
    return out;
}

bool appendCp1252(QByteArray& out, QStringView text) {
    const qsizetype inicio = out.size();
    out.resize(inicio + text.size());
    return encode(text.utf16(), text.size(), out.data() + inicio);
}

QStringList lineasCp1252(const QByteArray& bytes) {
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
