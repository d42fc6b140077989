#include "common/Fechas.h"

#include <cmath>

namespace {

bool EsBisiesto(int ano) {
    if (ano == 0)
        return false;
    return (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
}

int DivisionEntera(int a, int b) { // rounds toward minus infinity
    int q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

int ModuloPositivo(long long a, int b) {
    const long long r = a % b;
    return int(r < 0 ? r + b : r);
}

// Leap years from year 1 up to the year before `ano`.
int BisiestosAntesDe(int ano) {
    const int n = ano - 1;
    return DivisionEntera(n, 4) - DivisionEntera(n, 100) + DivisionEntera(n, 400);
}

// Days from 1 January 1985 to 1 January of `ano` (negative before 1985).
long long DiasDesde1985(int ano) {
    return 365LL * (ano - 1985) + BisiestosAntesDe(ano) - BisiestosAntesDe(1985);
}

void SiguienteDia(int& dia, int& mes, int& ano) {
    ++dia;
    if (dia > DiasMes(mes, ano)) {
        dia = 1;
        ++mes;
        if (mes > 12) {
            mes = 1;
            ++ano;
        }
    }
}

QString DosDigitos(int n) {
    return QString::number(n).rightJustified(2, u'0');
}

QString Mayusculas(const QString& texto) {
    QString r = texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

} // namespace

int DiasMes(int mes, int ano) {
    switch (mes) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return EsBisiesto(ano) ? 29 : 28;
    default:
        return 0;
    }
}

void SepararFecha(int fecha, int& dia, int& mes, int& ano) {
    dia = fecha % 100;
    mes = fecha / 100 % 100;
    ano = fecha / 10000;
}

void DescomponerFecha(int fecha, int& dia, int& mes, int& ano) {
    SepararFecha(fecha, dia, mes, ano);
}

void DescomponerDiaMes(int valor, int& dia, int& mes) {
    mes = valor / 100;
    dia = valor % 100;
}

void DescomponerMesAno(int valor, int& mes, int& ano) {
    ano = valor / 100;
    mes = valor % 100;
}

int ComponerFecha(int dia, int mes, int ano) {
    return ano * 10000 + mes * 100 + dia;
}

int DiaSemana(int fecha) {
    int dia, mes, ano;
    SepararFecha(fecha, dia, mes, ano);
    // Days counted from 31 December 1984 (a Monday), so 1 January 1985 is 1.
    long long cuenta = dia + DiasDesde1985(ano);
    for (int m = 1; m < mes && m <= 12; ++m)
        cuenta += DiasMes(m, ano);
    return ModuloPositivo(cuenta, 7) + 1;
}

int DiasEntreFechas(int desde, int hasta, int tipo) {
    if (tipo < 1 || tipo > 3 || hasta < desde)
        return 0;
    int d, m, a;
    SepararFecha(desde, d, m, a);
    if (tipo == 1 || tipo == 2) {
        int cuenta = 0;
        int semana = DiaSemana(desde);
        while (ComponerFecha(d, m, a) <= hasta) {
            if (tipo == 1 || semana <= 5)
                ++cuenta;
            SiguienteDia(d, m, a);
            semana = semana % 7 + 1;
        }
        return cuenta;
    }
    // Commercial days: every whole month counts 30.
    int dh, mh, ah;
    SepararFecha(hasta, dh, mh, ah);
    int cuenta = 0;
    bool primero = true;
    while (a * 100 + m <= ah * 100 + mh) {
        const bool ultimo = (a == ah && m == mh);
        if (primero && d != 1)
            cuenta += ultimo ? dh - d + 1 : DiasMes(m, a) - d + 1;
        else if (ultimo && dh != DiasMes(m, a))
            cuenta += dh;
        else
            cuenta += 30;
        primero = false;
        if (++m > 12) {
            m = 1;
            ++a;
        }
    }
    return cuenta;
}

int AjustarFecha(int fecha) {
    int dia, mes, ano;
    SepararFecha(fecha, dia, mes, ano);
    if (fecha == 0 || mes < 1 || mes > 12)
        return fecha;
    if (dia == 0) {
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
        return ComponerFecha(DiasMes(mes, ano), mes, ano);
    }
    if (dia > DiasMes(mes, ano)) {
        if (++mes > 12) {
            mes = 1;
            ++ano;
        }
        return ComponerFecha(1, mes, ano);
    }
    return fecha;
}

QString FechaaTexto(double fecha) {
    const long long v = static_cast<long long>(std::trunc(fecha));
    if (v == 0)
        return {};
    const int dia = int(v % 100), mes = int(v / 100 % 100);
    const long long ano = v / 10000;
    return DosDigitos(dia) + u'/' + DosDigitos(mes) + u'/' +
           QString::number(ano).rightJustified(4, u'0');
}

QString FechaenLetra(int fecha) {
    if (fecha == 0)
        return {};
    int dia, mes, ano;
    SepararFecha(fecha, dia, mes, ano);
    return QString::number(dia) + QStringLiteral(" de ") + NombreMes(mes, false) +
           QStringLiteral(" de ") + QString::number(ano);
}

QString MinutosaHoras(double minutos) {
    if (minutos == 0)
        return {};
    const double absoluto = std::fabs(minutos);
    const double horas = std::trunc(absoluto / 60);
    const double resto = std::trunc(absoluto - horas * 60);
    QString texto = horas < 100 ? DosDigitos(int(horas)) : QString::number(horas, 'f', 0);
    texto += u':' + DosDigitos(int(resto)) + u'h';
    return minutos < 0 ? u'-' + texto : texto;
}

QString NombreMes(int mes, bool mayusculas) {
    static const char* const kNombres[] = {"Enero",      "Febrero", "Marzo",     "Abril",
                                           "Mayo",       "Junio",   "Julio",     "Agosto",
                                           "Septiembre", "Octubre", "Noviembre", "Diciembre"};
    if (mes < 1 || mes > 12)
        return {};
    const QString nombre = QString::fromUtf8(kNombres[mes - 1]);
    return mayusculas ? Mayusculas(nombre) : nombre;
}

QString NombreMesIdioma(int mes, bool mayusculas, int idioma) {
    static const char* const kNombres[5][12] = {
        {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre",
         "octubre", "noviembre", "diciembre"},
        {"gener", "febrer", "març", "abril", "maig", "juny", "juliol", "agost", "setembre",
         "octubre", "novembre", "desembre"},
        {"xaneiro", "febreiro", "marzo", "abril", "maio", "xuño", "xullo", "agosto", "setembro",
         "outubro", "novembro", "decembro"},
        {"urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina", "uztaila", "abuztua",
         "iraila", "urria", "azaroa", "abendua"},
        {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
    };
    if (mes < 1 || mes > 12)
        return {};
    const int fila = (idioma >= 2 && idioma <= 5) ? idioma - 1 : 0;
    const QString nombre = QString::fromUtf8(kNombres[fila][mes - 1]);
    return mayusculas ? Mayusculas(nombre) : nombre;
}

QString NombreDiaSemana(int dia) {
    static const char* const kNombres[] = {"Lunes",   "Martes", "Miércoles", "Jueves",
                                           "Viernes", "Sábado", "Domingo"};
    if (dia < 1 || dia > 7)
        return {};
    return QString::fromUtf8(kNombres[dia - 1]);
}
