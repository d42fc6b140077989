#include "controls/ValoresEntrada.h"

#include "common/Fechas.h"
#include "common/Numeros.h"
#include "common/Textos.h"

#include <QRegularExpression>

#include <cmath>

TAlmacenValor AlmacenDe(TEntradaTipo tipo) {
    switch (tipo) {
    case TEntradaTipo::Entero:
        return TAlmacenValor::Entero;
    case TEntradaTipo::Numero:
    case TEntradaTipo::NumeroCorto:
    case TEntradaTipo::EnteroLargo:
    case TEntradaTipo::Importe:
    case TEntradaTipo::Cientifico:
        return TAlmacenValor::Real;
    case TEntradaTipo::Fecha:
    case TEntradaTipo::Hora:
    case TEntradaTipo::AnoMes:
    case TEntradaTipo::MesDia:
        return TAlmacenValor::Fecha;
    default:
        return TAlmacenValor::Texto;
    }
}

namespace {

constexpr int kBackspace = 8;

void Anadir(TPermitidos& p, const char* caracteres) {
    for (const char* c = caracteres; *c; ++c)
        p.set(static_cast<unsigned char>(*c));
}

bool SoloDigitos(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

bool TieneDigito(const QString& s) {
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            return true;
    return false;
}

QString SinCerosIzquierda(QString s) {
    while (s.size() > 1 && s.startsWith(u'0'))
        s.remove(0, 1);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// Adds one to a text of decimal digits ("999" -> "1000").
QString MasUno(QString digitos) {
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        if (digitos[i] == u'9') {
            digitos[i] = u'0';
        } else {
            digitos[i] = QChar(digitos[i].unicode() + 1);
            return digitos;
        }
    }
    return QStringLiteral("1") + digitos;
}

// The digits of integer part and decimals that carry a value: leading zeros
// of the integer part and trailing zeros of the decimals do not count.
int CifrasSignificativas(const QString& entero, QString decimales) {
    while (decimales.endsWith(u'0'))
        decimales.chop(1);
    QString todo = entero + decimales;
    while (todo.startsWith(u'0'))
        todo.remove(0, 1);
    return int(todo.size());
}

TConversion Vacia() { return {}; }
TConversion ConAviso(const QString& aviso) {
    TConversion c;
    c.Aviso = aviso;
    return c;
}

double LeerC(const QString& entero, const QString& decimales, bool negativo) {
    const QString c = (entero.isEmpty() ? QStringLiteral("0") : entero) +
                      (decimales.isEmpty() ? QString() : QStringLiteral(".") + decimales);
    const double v = c.toDouble(); // QString::toDouble always reads the C format
    return negativo ? -v : v;
}

// "1.234.567": points in groups of three and no comma are thousands marks.
bool SoloMilesConPuntos(const QString& t) {
    static const QRegularExpression re(QStringLiteral(R"(^[-+]?\d{1,3}(\.\d{3}){2,}$)"));
    return re.match(t).hasMatch();
}

} // namespace

TPermitidos PermitidosDeTipo(TEntradaTipo tipo, bool horasNegativas) {
    TPermitidos p;
    switch (tipo) {
    case TEntradaTipo::Texto:
    case TEntradaTipo::email:
    case TEntradaTipo::Contrasena:
        p.set(); // any; only filtered when Caracteres is set
        break;
    case TEntradaTipo::Entero:
    case TEntradaTipo::EnteroLargo:
    case TEntradaTipo::Hora:
        p.set(kBackspace);
        Anadir(p, "0123456789");
        if (horasNegativas)
            Anadir(p, "-");
        break;
    case TEntradaTipo::Numero:
    case TEntradaTipo::NumeroCorto:
    case TEntradaTipo::Cientifico:
        p.set(kBackspace);
        Anadir(p, "0123456789,-.");
        break;
    case TEntradaTipo::Fecha:
    case TEntradaTipo::AnoMes:
    case TEntradaTipo::MesDia:
        p.set(kBackspace);
        Anadir(p, "0123456789");
        break;
    case TEntradaTipo::Importe:
        p.set(kBackspace);
        Anadir(p, "0123456789*+,-./=");
        break;
    case TEntradaTipo::NIF:
        p.set(kBackspace);
        Anadir(p, "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        break;
    }
    return p;
}

TPermitidos PermitidosDeCaracteres(const QString& caracteres) {
    TPermitidos p;
    p.set(kBackspace);
    for (QChar c : caracteres)
        if (c.unicode() < 256)
            p.set(c.unicode());
    return p;
}

bool TipoLibre(TEntradaTipo tipo) {
    return tipo == TEntradaTipo::Texto || tipo == TEntradaTipo::Contrasena ||
           tipo == TEntradaTipo::email;
}

QString AvisoDiasMes(int mes, int ano) {
    return QStringLiteral("El mes de %1 tiene %2 días ").arg(NombreMes(mes, false)).arg(DiasMes(mes, ano));
}

const platform::FormatoNumero& FormatoEntrada() { return platform::FormatoNumero::Espanol(); }

// --- Amounts --------------------------------------------------------------

TConversion LeerImporte(const QString& texto, bool euros, int decimales,
                        const platform::FormatoNumero& f) {
    QString t = texto.trimmed();
    t.remove(u' ');
    if (t.isEmpty())
        return Vacia();
    // "=" starts no number: it is refused as any other text that is none.
    if (t.startsWith(u'='))
        return ConAviso(kAvisoNumero);
    // Thousands marks: with both marks every "." is one; so are several
    // points in groups of three with no comma ("1.234.567").
    if (t.contains(u'.') && t.contains(u',')) {
        t.remove(u'.');
    } else if (SoloMilesConPuntos(t)) {
        t.remove(u'.');
    }
    t.replace(u',', u'.');
    // Two signs or two decimal points: no amount.
    {
        static const QRegularExpression dosSignos(QStringLiteral(R"([+-].*[+-]|\..*\.)"));
        if (dosSignos.match(t).hasMatch())
            return Vacia();
    }
    const bool negativo = t.startsWith(u'-');
    for (QChar c : {u'=', u'+', u'-', u'*', u'/'})
        t.remove(c);
    const qsizetype punto = t.indexOf(u'.');
    QString entero = punto < 0 ? t : t.left(punto);
    QString tecleados = punto < 0 ? QString() : t.mid(punto + 1, 5);
    if (!SoloDigitos(entero) || !SoloDigitos(tecleados))
        return ConAviso(kAvisoNumero);
    if (!TieneDigito(entero + tecleados))
        return Vacia();
    entero = SinCerosIzquierda(entero);
    if (CifrasSignificativas(entero, tecleados) > kCifrasImporte)
        return ConAviso(kAvisoImporteGrande);
    QString mostrados = tecleados;
    if (decimales > 0 && tecleados.size() > decimales) {
        mostrados = tecleados.left(decimales);
        if (tecleados[decimales] >= u'5') {
            mostrados = MasUno(mostrados);
            if (mostrados.size() > decimales) { // 99 -> 100: carry into the integer part
                mostrados = mostrados.right(decimales);
                entero = MasUno(entero);
            }
        }
    }
    const double valor = LeerC(entero, mostrados, negativo);
    if (valor == 0)
        return Vacia();
    if (euros) {
        if (mostrados.isEmpty())
            mostrados = QStringLiteral("00");
        else if (mostrados.size() == 1)
            mostrados += u'0';
    }
    TConversion c;
    c.Texto = (negativo ? QStringLiteral("-") : QString()) + f.AgruparMiles(entero) +
              (mostrados.isEmpty() ? QString() : QString(f.Decimal) + mostrados);
    c.Valor = valor;
    return c;
}

// --- Numbers --------------------------------------------------------------

namespace {

struct PartesNumero {
    bool negativo = false;
    QString entero;
    QString decimales;
    bool digitos = false; // any digit at all
    bool valido = true;
};

PartesNumero Partir(const QString& texto, int maxDecimales) {
    PartesNumero p;
    QString t = texto.trimmed();
    p.negativo = t.startsWith(u'-');
    t.remove(u'-');
    QChar marca = t.contains(u'.') ? u'.' : (t.contains(u',') ? u',' : QChar());
    if (marca.isNull()) {
        p.entero = t;
    } else {
        const qsizetype i = t.indexOf(marca);
        p.entero = t.left(i);
        QString d = t.mid(i + 1);
        d.remove(u'.');
        d.remove(u',');
        p.decimales = d.left(maxDecimales);
    }
    p.digitos = TieneDigito(p.entero + p.decimales);
    p.valido = SoloDigitos(p.entero) && SoloDigitos(p.decimales);
    p.entero = SinCerosIzquierda(p.entero);
    return p;
}

} // namespace

TConversion LeerNumero(const QString& texto, const platform::FormatoNumero& f) {
    const PartesNumero p = Partir(texto, 8);
    if (!p.digitos)
        return Vacia();
    if (!p.valido)
        return ConAviso(kAvisoNumero);
    TConversion c;
    c.Valor = LeerC(p.entero, p.decimales, p.negativo);
    c.Texto = (p.negativo && c.Valor != 0 ? QStringLiteral("-") : QString()) + p.entero +
              (p.decimales.isEmpty() ? QString() : QString(f.Decimal) + p.decimales);
    if (c.Valor == 0)
        c.Valor = 0; // no negative zero
    return c;
}

TConversion LeerCientifico(const QString& texto, const platform::FormatoNumero& f) {
    const PartesNumero p = Partir(texto, 6);
    if (!p.digitos)
        return Vacia();
    if (!p.valido)
        return ConAviso(kAvisoNumero);
    const QString seis = p.decimales.leftJustified(6, u'0');
    TConversion c;
    c.Texto = (p.negativo ? QStringLiteral("-") : QString()) + p.entero + f.Decimal + seis;
    const double entero = (p.negativo ? -1.0 : 1.0) * p.entero.toDouble() + 1.0;
    const double fraccion = seis.toDouble() / 1e6;
    c.Valor = std::round((entero + (entero < 0 ? -fraccion : fraccion)) * 1e6);
    return c;
}

TConversion LeerEnteroLargo(const QString& texto, const platform::FormatoNumero& f) {
    const QString t = texto.trimmed();
    if (!TieneDigito(t))
        return Vacia();
    bool ok = false;
    const double v = f.Leer(t, &ok);
    if (!ok || std::fabs(v) >= 1e15)
        return ConAviso(kAvisoNumero);
    TConversion c;
    c.Texto = t;
    c.Valor = v == 0 ? 0 : v;
    return c;
}

TConversion LeerEntero(const QString& texto, bool ceros, int longitud, bool valorCero) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Vacia();
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return TieneDigito(t) ? ConAviso(kAvisoNumero) : Vacia();
    TConversion c;
    c.Valor = v;
    if (v == 0 && !valorCero)
        c.Texto.clear();
    else if (ceros && v >= 0)
        c.Texto = EnteroConCeros(v, longitud);
    else
        c.Texto = QString::number(v);
    return c;
}

// --- Dates and times ------------------------------------------------------

namespace {

// A number of 1 or 2 digits (or 4 for years); -1 when it is not one.
int Parte(const QString& s) {
    if (s.isEmpty())
        return 0;
    if (!SoloDigitos(s))
        return -1;
    return s.toInt();
}

const char* const kMesesCortos[12] = {"ene", "feb", "mar", "abr", "may", "jun",
                                      "jul", "ago", "sep", "oct", "nov", "dic"};

int MesDeNombre(const QString& nombre, bool largo) {
    const QString n = nombre.trimmed();
    for (int m = 1; m <= 12; ++m) {
        const QString esperado = largo ? NombreMes(m, false) : QString::fromLatin1(kMesesCortos[m - 1]);
        if (n.compare(esperado, Qt::CaseInsensitive) == 0)
            return m;
    }
    return 0;
}

int AnoCompleto(const QString& textoAno, int anoActual) {
    if (textoAno.isEmpty())
        return anoActual;
    const int a = Parte(textoAno);
    if (a < 0)
        return -1;
    if (a == 0) // "0", "00": this year
        return anoActual;
    if (textoAno.size() <= 2 || a < 100)
        return a > 49 ? 1900 + a : (anoActual / 100) * 100 + a;
    return a;
}

} // namespace

TConversion LeerFecha(const QString& texto, SalidasFecha salida, int anoActual,
                      const platform::FormatoNumero& f) {
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return Vacia();
    QString sDia, sMes, sAno;
    int mes = -1;
    const QString separador = salida == SalidasFecha::TeCorta   ? QStringLiteral("-")
                              : salida == SalidasFecha::TeLarga ? QStringLiteral(" de ")
                                                                : QString();
    if (!separador.isEmpty() && t.contains(separador)) {
        const QStringList partes = t.split(separador);
        sDia = partes.value(0).trimmed();
        mes = MesDeNombre(partes.value(1), salida == SalidasFecha::TeLarga);
        sAno = partes.value(2).trimmed();
    } else {
        QString d = t;
        d.remove(f.Fecha);
        sDia = d.mid(0, 2);
        sMes = d.mid(2, 2);
        sAno = d.mid(4, 4);
        mes = Parte(sMes);
    }
    const int ano = AnoCompleto(sAno, anoActual);
    if (ano < 0)
        return ConAviso(kAvisoAno);
    if (mes < 1 || mes > 12)
        return ConAviso(kAvisoMes);
    const int dia = Parte(sDia);
    if (dia < 1 || dia > DiasMes(mes, ano))
        return ConAviso(AvisoDiasMes(mes, ano));
    TConversion c;
    c.Valor = ano * 10000 + mes * 100 + dia;
    switch (salida) {
    case SalidasFecha::TeNormal:
        c.Texto = f.FechaDMA(dia, mes, ano);
        break;
    case SalidasFecha::TeCorta:
        c.Texto = QStringLiteral("%1-%2-%3").arg(dia).arg(QString::fromLatin1(kMesesCortos[mes - 1])).arg(ano);
        break;
    case SalidasFecha::TeLarga:
        c.Texto = QStringLiteral("%1 de %2 de %3").arg(dia).arg(NombreMes(mes, false)).arg(ano);
        break;
    }
    return c;
}

TConversion LeerHora(const QString& texto) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Vacia();
    const bool negativo = t.contains(u'-');
    t.remove(u'-');
    t.remove(u':');
    if (t.endsWith(u'h'))
        t.chop(1);
    const int horas = Parte(t.mid(0, 2));
    const int minutos = Parte(t.mid(2, 2));
    if (horas < 0 || horas > 23 || t.size() > 4)
        return ConAviso(kAvisoHora);
    if (minutos < 0 || minutos > 59)
        return ConAviso(kAvisoMinutos);
    TConversion c;
    c.Texto = QStringLiteral("%1%2:%3h")
                  .arg(negativo ? QStringLiteral("-") : QString())
                  .arg(horas, 2, 10, QChar(u'0'))
                  .arg(minutos, 2, 10, QChar(u'0'));
    const int total = horas * 60 + minutos;
    c.Valor = negativo ? -total : total;
    return c;
}

TConversion LeerMesDia(const QString& texto, const platform::FormatoNumero& f) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Vacia();
    t.remove(u'/');
    t.remove(f.Fecha);
    const int dia = Parte(t.mid(0, 2));
    const int mes = Parte(t.mid(2, 2));
    if (mes < 1 || mes > 12)
        return ConAviso(kAvisoMes);
    if (dia < 1 || dia > DiasMes(mes, 2000)) // February always allows the 29th
        return ConAviso(AvisoDiasMes(mes, 2000));
    TConversion c;
    c.Texto = QStringLiteral("%1%2%3").arg(dia, 2, 10, QChar(u'0')).arg(f.Fecha).arg(mes, 2, 10, QChar(u'0'));
    c.Valor = mes * 100 + dia;
    return c;
}

TConversion LeerAnoMes(const QString& texto, int anoActual, const platform::FormatoNumero& f) {
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Vacia();
    t.remove(u'/');
    t.remove(f.Fecha);
    const int mes = Parte(t.mid(0, 2));
    const QString sAno = t.mid(2, 4);
    int ano = Parte(sAno);
    if (ano < 0)
        return ConAviso(kAvisoAno);
    if (sAno.isEmpty() || ano == 0) // none, "0" or "00": this year
        ano = anoActual;
    else if (ano < 100)
        ano += (anoActual / 100) * 100;
    else if (ano < 1000)
        ano += (anoActual / 1000) * 1000;
    if (mes < 1 || mes > 12)
        return ConAviso(kAvisoMes);
    TConversion c;
    c.Texto = QStringLiteral("%1%2%3").arg(mes, 2, 10, QChar(u'0')).arg(f.Fecha).arg(ano, 4, 10, QChar(u'0'));
    c.Valor = ano * 100 + mes;
    return c;
}

// --- Editable texts -------------------------------------------------------

QString TextoGeneral(double v) {
    if (v == 0)
        return QStringLiteral("0");
    return (v < 0 ? QStringLiteral("-") : QString()) + DigitosSinExponente(v, 15, 8);
}

QString TextoEditableReal(double v) { return v == 0 ? QString() : TextoGeneral(v); }

QString TextoEditableFecha(int f) {
    if (f == 0)
        return {};
    int d, m, a;
    DescomponerFecha(f, d, m, a);
    return QStringLiteral("%1%2%3").arg(d, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0')).arg(a, 4, 10, QChar(u'0'));
}

QString TextoEditableHora(int minutos) {
    if (minutos == 0)
        return {};
    const int a = std::abs(minutos);
    return QStringLiteral("%1%2%3")
        .arg(minutos < 0 ? QStringLiteral("-") : QString())
        .arg(a / 60, 2, 10, QChar(u'0'))
        .arg(a % 60, 2, 10, QChar(u'0'));
}

QString TextoEditableAnoMes(int v) {
    if (v == 0)
        return {};
    return QStringLiteral("%1%2").arg(v % 100, 2, 10, QChar(u'0')).arg(v / 100, 4, 10, QChar(u'0'));
}

QString TextoEditableMesDia(int v) {
    if (v == 0)
        return {};
    return QStringLiteral("%1%2").arg(v % 100, 2, 10, QChar(u'0')).arg(v / 100, 2, 10, QChar(u'0'));
}

QString TextoCientifico(double v) {
    if (v == 0)
        return {};
    const double entero = std::trunc(v / 1e6) + (v < 0 ? 1 : -1);
    const qint64 seis = static_cast<qint64>(std::llround(std::fabs(v))) % 1000000;
    return QStringLiteral("%1.%2").arg(static_cast<qint64>(entero)).arg(seis, 6, 10, QChar(u'0'));
}
