#include "common/Identificadores.h"

#include "common/FormatoTexto.h"
#include "common/Textos.h"
#include "platform/Dialogos.h"

namespace {

bool EsDigito(QChar c) {
    return c >= u'0' && c <= u'9';
}
bool EsLetra(QChar c) {
    return c >= u'A' && c <= u'Z';
}

bool SoloDigitos(const QString& texto) {
    for (QChar c : texto)
        if (!EsDigito(c))
            return false;
    return !texto.isEmpty();
}

// Control digit of the seven digits of an entity id.
int ControlEntidad(const QString& siete) {
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = siete[i].digitValue();
        if (i % 2 == 1) {
            suma += d;
        } else {
            const int doble = d * 2;
            suma += doble / 10 + doble % 10;
        }
    }
    return (10 - suma % 10) % 10;
}

// Entity kinds (first letter) and the form of their control character.
enum class Control { Ninguno, Digito, Letra, Ambos };

Control ControlDeEntidad(QChar c) {
    switch (c.unicode()) {
    case 'A':
    case 'B':
    case 'E':
    case 'H':
        return Control::Digito;
    case 'N':
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
    case 'W':
        return Control::Letra;
    case 'C':
    case 'D':
    case 'F':
    case 'G':
    case 'J':
    case 'U':
    case 'V':
        return Control::Ambos;
    default:
        return Control::Ninguno;
    }
}

bool Error(QString& mensaje, const char* texto) {
    mensaje = QString::fromUtf8(texto);
    return true;
}

// Remainder of an alphanumeric text modulo 97, letters read as 10..35
// (ISO 7064 MOD 97-10); other characters are skipped.
int Modulo97(const QString& texto) {
    int resto = 0;
    for (QChar c : texto) {
        const QChar u = c.toUpper();
        if (EsDigito(u))
            resto = (resto * 10 + u.digitValue()) % 97;
        else if (EsLetra(u))
            resto = (resto * 100 + (u.unicode() - 'A' + 10)) % 97;
    }
    return resto;
}

int DigitoCCC(const QString& diez) {
    static const int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};
    int suma = 0;
    for (int i = 0; i < 10; ++i)
        suma += diez[i].digitValue() * kPesos[i];
    const int d = 11 - suma % 11;
    return d == 11 ? 0 : d == 10 ? 1 : d;
}

QString SinSeparadores(const QString& texto) {
    QString r;
    for (QChar c : texto)
        if (c != u' ' && c != u'.' && c != u'-')
            r += c;
    return r;
}

QString EnBloques(const QString& texto) {
    const QString compacto = QString(texto).remove(u' ');
    QString r;
    for (qsizetype i = 0; i < compacto.size(); i += 4) {
        if (i > 0)
            r += u' ';
        r += compacto.mid(i, 4);
    }
    return r;
}

} // namespace

QChar LetraDNI(qint64 numero) {
    static const char kLetras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return QChar(kLetras[(numero % 23 + 23) % 23]);
}

bool ValidarNIF(QString& nif, QString& mensaje) {
    mensaje.clear();
    if (nif.trimmed().isEmpty())
        return false;
    QString t = FormatearTexto(nif, 2, 0);
    if (t.isEmpty())
        return Error(mensaje, kNIFErroneo);
    const QChar c1 = t[0];
    // A short personal id typed with its letter is completed with zeros.
    if (EsDigito(c1) && t.size() < 9 && EsLetra(t.back())) {
        t = t.rightJustified(9, u'0');
        nif = t;
    }
    const QChar c2 = t.size() > 1 ? t[1] : QChar();
    // Foreign and other ids that begin with two letters.
    if (EsLetra(c1) && EsLetra(c2))
        return false;

    if (EsDigito(c1)) {
        if (t.size() > 9)
            return Error(mensaje, kNIFLongitud);
        if (t.size() == 9) {
            const QString numero = t.left(8);
            if (!SoloDigitos(numero) || LetraDNI(numero.toLongLong()) != t[8])
                return Error(mensaje, kNIFErroneo);
            return false;
        }
        if (!SoloDigitos(t))
            return Error(mensaje, kNIFErroneo);
        const int numero = t.toInt();
        nif = EnteroConCeros(numero, 8) + LetraDNI(numero);
        return false;
    }

    const Control control = ControlDeEntidad(c1);
    if (control != Control::Ninguno) {
        if (t.size() != 9)
            return Error(mensaje, kNIFLongitud);
        const QString siete = t.mid(1, 7);
        if (!SoloDigitos(siete))
            return Error(mensaje, kNIFErroneo);
        const int digito = ControlEntidad(siete);
        const QChar c9 = t[8];
        const bool digitoBien = c9 == QChar(u'0' + digito);
        const bool letraBien = c9 == QChar(u"JABCDEFGHI"[digito]);
        const bool bien = (control == Control::Digito && digitoBien) ||
                          (control == Control::Letra && letraBien) ||
                          (control == Control::Ambos && (digitoBien || letraBien));
        return bien ? false : Error(mensaje, kNIFErroneo);
    }

    // NIE (X, Y, Z: the letter stands for 0, 1, 2 in front of the seven
    // digits) and the K, L, M ids (the seven digits alone), with the letter of
    // the personal ids.
    const int prefijo = QStringLiteral("XYZ").indexOf(c1);
    if (prefijo >= 0 || c1 == u'K' || c1 == u'L' || c1 == u'M') {
        if (t.size() != 9)
            return Error(mensaje, kNIFLongitud);
        const QString siete = t.mid(1, 7);
        if (!SoloDigitos(siete))
            return Error(mensaje, kNIFErroneo);
        const qint64 numero = (prefijo >= 0 ? prefijo * 10000000LL : 0) + siete.toLongLong();
        return LetraDNI(numero) == t[8] ? false : Error(mensaje, kNIFErroneo);
    }
    // No id begins with any other letter (I, O, T).
    return Error(mensaje, kNIFErroneo);
}

bool EsPersonaFisica(const QString& nif) {
    if (nif.isEmpty())
        return false;
    const QChar c = nif[0];
    return EsDigito(c) || c == u'K' || c == u'L' || c == u'M' || c == u'X' || c == u'Y' ||
           c == u'Z';
}

int DigitosControlCCC(const QString& entidadOficina, const QString& cuenta) {
    return DigitoCCC(QStringLiteral("00") + entidadOficina) * 10 + DigitoCCC(cuenta);
}

bool ComprobarCCC(const QString& ccc, bool preguntarMantener) {
    if (ccc.isEmpty())
        return true;
    if (ccc.size() != 20) {
        platform::dialogos().aviso(QStringLiteral("Formato de CCC incorrecto (20 dígitos)"),
                                   QString());
        return false;
    }
    // A CCC holds digits only: any other character makes it wrong.
    if (SoloDigitos(ccc) &&
        DigitosControlCCC(ccc.left(8), ccc.mid(10, 10)) == ccc.mid(8, 2).toInt())
        return true;
    if (!preguntarMantener)
        return false;
    return platform::dialogos().confirmar(
        QStringLiteral("El CCC no es correcto"),
        QStringLiteral("Confirme si desea mantener el dato introducido"), false);
}

bool ValidarCCC(const QString& ccc) {
    return ComprobarCCC(ccc, true);
}

int DigitosControlIBAN(const QString& ccc) {
    return 98 - Modulo97(ccc + QStringLiteral("ES00"));
}

bool ComprobarIBAN(const QString& iban) {
    const QString t = QString(iban).remove(u' ');
    if (t.size() < 5 || !EsLetra(t[0]) || !EsLetra(t[1]))
        return false;
    for (QChar c : t)
        if (!EsDigito(c) && !EsLetra(c))
            return false;
    return Modulo97(t.mid(4) + t.left(4)) == 1;
}

namespace {

// A typed IBAN begins with its country's letters, in either case.
bool EmpiezaPorLetra(const QString& texto) {
    return !texto.isEmpty() && EsLetra(texto[0].toUpper());
}
bool EsIBANEspanol(const QString& texto) {
    return texto.startsWith(QStringLiteral("ES"), Qt::CaseInsensitive);
}

} // namespace

QString CCCaIBAN(const QString& texto, bool agrupado) {
    if (texto.isEmpty())
        return {};
    QString iban;
    if (EmpiezaPorLetra(texto)) {
        iban = EsIBANEspanol(texto) ? FormatearTexto(texto, 2, 24) : texto;
    } else {
        const QString ccc = SinSeparadores(texto);
        iban = QStringLiteral("ES") + EnteroConCeros(DigitosControlIBAN(ccc), 2) + ccc;
    }
    return agrupado ? EnBloques(iban) : iban;
}

QString IBANaCCC(const QString& texto, bool puntos) {
    if (texto.isEmpty())
        return {};
    QString ccc;
    if (!EmpiezaPorLetra(texto)) {
        ccc = FormatearTexto(texto, 2, 20);
    } else {
        if (!EsIBANEspanol(texto))
            return {};
        ccc = FormatearTexto(FormatearTexto(texto, 2, 0).mid(4), 2, 20);
    }
    if (!puntos)
        return ccc;
    return ccc.left(4) + u'.' + ccc.mid(4, 4) + u'.' + ccc.mid(8, 2) + u'.' + ccc.mid(10);
}

bool CaracteresEMailValidos(const QString& texto) {
    for (QChar c : texto) {
        const bool valido = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || EsDigito(c) ||
                            c == u'-' || c == u'.' || c == u'_';
        if (!valido)
            return false;
    }
    return true;
}

bool ValidarEMail(const QString& direccion) {
    const qsizetype arroba = direccion.indexOf(u'@');
    if (arroba < 0 || direccion.contains(QStringLiteral("..")))
        return false;
    const QString local = direccion.left(arroba);
    const QString dominio = direccion.mid(arroba + 1);
    if (local.isEmpty())
        return false;
    if (dominio.size() < 4 || !dominio.contains(u'.') || dominio.startsWith(u'.') ||
        dominio.right(2).contains(u'.'))
        return false;
    return CaracteresEMailValidos(local) && CaracteresEMailValidos(dominio);
}
