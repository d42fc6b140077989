#include "output/Borrador390.h"

#include "output/InformeRave.h"
#include "platform/Dialogos.h"

#include <QDir>

#include <initializer_list>

namespace {

constexpr const char* kInforme390 = "Modelo390";

struct TRango {
    int Desde, Hasta;
};
using TRangos = std::initializer_list<TRango>;

void Textos(const RegistroBorrador390& r, TRangos rangos) {
    for (const TRango& g : rangos)
        for (int n = g.Desde; n <= g.Hasta; ++n) {
            const QString& t = r.Textos[size_t(n)];
            Etiqueta(QStringLiteral("EtiTexto%1").arg(n), t == "*" ? QStringLiteral("X") : t);
        }
}

void Numeros(const RegistroBorrador390& r, TRangos rangos) {
    for (const TRango& g : rangos)
        for (int n = g.Desde; n <= g.Hasta; ++n)
            EtiquetaNumero(QStringLiteral("EtiNumero%1").arg(n), r.Numeros[size_t(n)]);
}

void Importes(const RegistroBorrador390& r, TRangos rangos) {
    for (const TRango& g : rangos)
        for (int n = g.Desde; n <= g.Hasta; ++n)
            EtiquetaImporte(QStringLiteral("EtiImporte%1").arg(n), r.Importes[size_t(n)]);
}

bool Alguna(const RegistroBorrador390& r, std::initializer_list<int> casillas) {
    for (int n : casillas)
        if (r.Importes[size_t(n)] != 0)
            return true;
    return false;
}

bool ConPagina5(const RegistroBorrador390& r) { return !r.Textos[73].isEmpty() || !r.Textos[74].isEmpty(); }
bool ConPagina6(const RegistroBorrador390& r) { return Alguna(r, {79, 82}); }
bool ConPagina8(const RegistroBorrador390& r) {
    return Alguna(r, {230, 109, 231, 232, 111, 113, 523, 654, 656}) || !r.Textos[46].isEmpty() ||
           !r.Textos[55].isEmpty();
}
bool ConPagina9(const RegistroBorrador390& r) { return Alguna(r, {155, 172, 189}); }

void AbrirPagina(const RegistroBorrador390& r, const QString& pagina, const QString& imagen) {
    ComandoRave(0, kInforme390, pagina);
    ComandoRave(7, QString(), QString());
    ComandoRave(2, "Fondo", QDir(CarpetaBorrador(DisenoBorrador390_15().Proyecto)).filePath(imagen));
    Etiqueta("EtiNIF", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
}

void Etiquetas(const RegistroBorrador390& r) {
    AbrirPagina(r, "Pagina1", "I390_1.JPG");
    Etiqueta("EtiBorrador", "Borrador");
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiNIF1", r.NIF);
    if (r.Sustitutiva) {
        Etiqueta("EtiSustitutiva", "X");
        Etiqueta("EtiAnterior", r.Anterior);
    }
    Textos(r, {{1, 2}, {61, 61}, {4, 33}, {82, 90}, {62, 63}, {69, 71}});
    for (int n = 1; n <= 3; ++n)
        if (const int f = r.Fechas[size_t(n)]; f != 0)
            Etiqueta(QStringLiteral("EtiFecha%1").arg(n), QStringLiteral("%1/%2/%3")
                                                            .arg(f % 100, 2, 10, QChar('0'))
                                                            .arg(f / 100 % 100, 2, 10, QChar('0'))
                                                            .arg(f / 10000, 4, 10, QChar('0')));
    const std::pair<const char*, const QString*> fisicas[] = {
        {"EtiNIFFisicas", &r.NIFFisicas},           {"EtiNombreFisicas", &r.NombreFisicas},
        {"EtiTipoViaFisicas", &r.TipoViaFisicas},   {"EtiDireccionFisicas", &r.DireccionFisicas},
        {"EtiNumeroFisicas", &r.NumeroFisicas},     {"EtiEscaleraFisicas", &r.EscaleraFisicas},
        {"EtiPisoFisicas", &r.PisoFisicas},         {"EtiPuertaFisicas", &r.PuertaFisicas},
        {"EtiTelefonoFisicas", &r.TelefonoFisicas}, {"EtiPoblacionFisicas", &r.PoblacionFisicas},
        {"EtiProvinciaFisicas", &r.ProvinciaFisicas}, {"EtiPostalFisicas", &r.PostalFisicas}};
    for (const auto& [nombre, valor] : fisicas)
        Etiqueta(nombre, *valor);

    AbrirPagina(r, "Pagina2", "I390_2.JPG");
    Importes(r, {{1, 14}, {21, 36}, {41, 47}, {500, 505}, {545, 548}, {551, 552}, {599, 602}, {643, 650}});
    AbrirPagina(r, "Pagina3", "I390_3.JPG");
    Importes(r, {{48, 53}, {190, 207}, {506, 521}, {555, 574}, {603, 622}});
    AbrirPagina(r, "Pagina4", "I390_4.JPG");
    Importes(r, {{54, 65}, {208, 225}, {575, 598}, {623, 639}, {522, 522}, {651, 652}});
    if (ConPagina5(r)) {
        AbrirPagina(r, "Pagina5", "I390_5A.JPG");
        Textos(r, {{73, 74}});
        Numeros(r, {{6, 23}});
        Importes(r, {{733, 758}});
    }
    if (ConPagina6(r)) {
        AbrirPagina(r, "Pagina6", "I390_5B.JPG");
        Textos(r, {{75, 81}});
        Numeros(r, {{24, 46}});
        Importes(r, {{659, 704}, {74, 83}});
    }
    const TRangos pagina7{{84, 86}, {92, 108}, {524, 524}, {110, 110}, {112, 112}, {227, 228}, {999, 999}, {653, 653}};
    if (r.Ano == 2014) {
        AbrirPagina(r, "Pagina7", "I390_6.JPG");
        Numeros(r, {{1, 5}});
        Importes(r, pagina7);
    } else {
        AbrirPagina(r, "Pagina10", "I390_6_2015.JPG");
        Numeros(r, {{1, 5}});
        Importes(r, pagina7);
        Importes(r, {{658, 658}, {705, 705}, {858, 859}});
    }
    if (ConPagina8(r)) {
        AbrirPagina(r, "Pagina8", "I390_7.JPG");
        Textos(r, {{46, 50}, {55, 59}, {64, 68}});
        Numeros(r, {{47, 51}});
        Importes(r, {{115, 116}, {927, 929}, {906, 909}, {934, 934}, {230, 230}, {109, 109}, {231, 232},
                     {111, 111}, {113, 113}, {523, 523}, {654, 657}});
    }
    if (ConPagina9(r)) {
        AbrirPagina(r, "Pagina9", "I390_8.JPG");
        Importes(r, {{139, 189}, {640, 642}});
    }
}

} // namespace

void InicializarRegistroBorrador390(RegistroBorrador390& r) { r = RegistroBorrador390(); }

TDisenoBorrador DisenoBorrador390_15() { return {"MODELO390_15", "I390_1.JPG", kInforme390, "Modelo390"}; }

QString PaginasBorrador390_15(const RegistroBorrador390& r) {
    QStringList p{"Pagina1", "Pagina2", "Pagina3", "Pagina4"};
    if (ConPagina5(r))
        p << "Pagina5";
    if (ConPagina6(r))
        p << "Pagina6";
    p << (r.Ano == 2014 ? "Pagina7" : "Pagina10");
    if (ConPagina8(r))
        p << "Pagina8";
    if (ConPagina9(r))
        p << "Pagina9";
    return p.join(',');
}

bool ImprimirBorradorModelo390_15(RegistroBorrador390 r) {
    const TDisenoBorrador d = DisenoBorrador390_15();
    if (!CargarInformeRave(d.Proyecto, CarpetaBorrador(d.Proyecto))) {
        platform::dialogos().aviso("No se puede generar el borrador del modelo", ErrorRave());
        return false;
    }
    const QString paginas = PaginasBorrador390_15(r);
    bool bien = true;
    for (int copia = 0; copia < r.Copias && bien; ++copia) {
        ComandoRave(0, d.Informe, QString());
        Etiquetas(r);
        // The mail of this design goes through the prompt, which may
        // change the address, subject and text or cancel the sending.
        bien = SalidaBorrador(d, SalidaDeRegistro(r), paginas, true);
    }
    return bien;
}
