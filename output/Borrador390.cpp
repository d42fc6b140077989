#include "output/Borrador390.h"

#include "output/InformeRave.h"
#include "common/Fechas.h"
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

void AbrirPagina(const RegistroBorrador390& r, const QString& proyecto, const QString& pagina,
                 const QString& imagen, bool cabecera = true) {
    ComandoRave(0, kInforme390, pagina);
    ComandoRave(7, QString(), QString());
    ComandoRave(2, "Fondo", QDir(CarpetaBorrador(proyecto)).filePath(imagen));
    if (cabecera) {
        Etiqueta("EtiNIF", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
    }
}

// A page of the design from 2014: the label "Borrador" and the year on
// every page.
void AbrirPagina(const RegistroBorrador390& r, const QString& pagina, const QString& imagen) {
    AbrirPagina(r, DisenoBorrador390_15().Proyecto, pagina, imagen);
    Etiqueta("EtiBorrador", "Borrador");
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
}

void Fechas(const RegistroBorrador390& r) {
    for (int n = 1; n <= 3; ++n)
        if (const int f = r.Fechas[size_t(n)]; f != 0)
            Etiqueta(QStringLiteral("EtiFecha%1").arg(n), FechaaTexto(f));
}

void Fisicas(const RegistroBorrador390& r) {
    const std::pair<const char*, const QString*> fisicas[] = {
        {"EtiNIFFisicas", &r.NIFFisicas},           {"EtiNombreFisicas", &r.NombreFisicas},
        {"EtiTipoViaFisicas", &r.TipoViaFisicas},   {"EtiDireccionFisicas", &r.DireccionFisicas},
        {"EtiNumeroFisicas", &r.NumeroFisicas},     {"EtiEscaleraFisicas", &r.EscaleraFisicas},
        {"EtiPisoFisicas", &r.PisoFisicas},         {"EtiPuertaFisicas", &r.PuertaFisicas},
        {"EtiTelefonoFisicas", &r.TelefonoFisicas}, {"EtiPoblacionFisicas", &r.PoblacionFisicas},
        {"EtiProvinciaFisicas", &r.ProvinciaFisicas}, {"EtiPostalFisicas", &r.PostalFisicas}};
    for (const auto& [nombre, valor] : fisicas)
        Etiqueta(nombre, *valor);
}

void Etiquetas(const RegistroBorrador390& r) {
    AbrirPagina(r, "Pagina1", "I390_1.JPG");
    // The mark of the insolvency in the last period is one of the 2014 form
    // only; the legal representatives are an entity's (a natural person
    // has the declarant's block instead).
    if (r.Ano > 2014)
        ComandoRave(8, "SeccionT35", "0");
    if (!r.NIFFisicas.isEmpty() || !r.NombreFisicas.isEmpty())
        ComandoRave(8, "SeccionRepresentantes", "0");
    if (r.Sustitutiva) {
        Etiqueta("EtiSustitutiva", "X");
        Etiqueta("EtiAnterior", r.Anterior);
    }
    Textos(r, {{1, 2}, {61, 61}, {4, 33}, {82, 90}, {62, 63}, {69, 71}});
    if (r.Ano == 2014)
        Textos(r, {{35, 35}});
    Fechas(r);
    Fisicas(r);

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
    // The results page: page 7 of the layout in 2014, page 10 from 2015.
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

namespace {

// Loads the design and, per copy, fills it with `etiquetas` and outputs
// the pages `paginas`; the mail of the design from 2014 goes through the
// prompt, which may change the address, subject and text or cancel the
// sending, the older designs' mail is sent as it is.
bool Imprimir(const TDisenoBorrador& d, const RegistroBorrador390& r, const QString& paginas,
              const std::function<void()>& etiquetas, bool correoConVentana) {
    if (!CargarInformeRave(d.Proyecto, CarpetaBorrador(d.Proyecto))) {
        platform::dialogos().aviso("No se puede generar el borrador del modelo", ErrorRave());
        return false;
    }
    bool bien = true;
    for (int copia = 0; copia < r.Copias && bien; ++copia) {
        ComandoRave(0, d.Informe, QString());
        etiquetas();
        // The mail of a design with the prompt lets the user change the
        // address, subject and text or cancel the sending.
        bien = SalidaBorrador(d, SalidaDeRegistro(r), paginas, correoConVentana);
    }
    return bien;
}

} // namespace

bool ImprimirBorradorModelo390_15(RegistroBorrador390 r) {
    return Imprimir(DisenoBorrador390_15(), r, PaginasBorrador390_15(r), [&] { Etiquetas(r); }, true);
}

// --- Designs 2004 to 2008 and 2009 ------------------------------------------------------

namespace {

bool ConPagina4_2004(const RegistroBorrador390& r) { return !r.Textos[73].isEmpty() || !r.Textos[74].isEmpty(); }
bool ConPagina5_2004(const RegistroBorrador390& r) { return Alguna(r, {79, 82}); }
bool ConPagina7_2004(const RegistroBorrador390& r, bool de2009) {
    return (de2009 && Alguna(r, {230, 109, 231, 232, 111, 113, 523})) || !r.Textos[46].isEmpty() ||
           !r.Textos[55].isEmpty();
}

void Etiquetas2004(const RegistroBorrador390& r, bool de2009) {
    const QString proyecto = (de2009 ? DisenoBorrador390_9() : DisenoBorrador390_2004()).Proyecto;
    // The first page has its own header; the pages share their layout with
    // the window, whose page names they take.
    AbrirPagina(r, proyecto, "Pagina1", "I390_1.JPG", false);
    Etiqueta("EtiBorrador", "Borrador");
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiNIF1", r.NIF);
    Etiqueta("EtiNIF2", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
    Etiqueta("EtiTelefono", r.Telefono);
    Etiqueta("EtiPoblacion", r.Poblacion);
    if (r.Fecha != 0)
        Etiqueta("EtiFecha", LineaFecha(r.Fecha));
    Textos(r, {{1, 33}, {82, de2009 ? 90 : 88}});
    Fechas(r);
    Fisicas(r);

    AbrirPagina(r, proyecto, "Pagina2", "I390_2.JPG");
    Importes(r, {{1, 14}, {21, 47}, {500, 505}});
    AbrirPagina(r, proyecto, "Pagina3", "I390_3.JPG");
    Importes(r, {{48, 65}, {512, 513}, {520, 522}});
    if (de2009)
        Importes(r, {{190, 225}, {506, 511}, {514, 519}});
    if (ConPagina4_2004(r)) {
        AbrirPagina(r, proyecto, "Pagina4A", "I390_4A.JPG");
        Textos(r, {{73, 74}});
        Numeros(r, {{6, 23}});
        // Box 534 went to the pro-rata rows in 2009; the second module of
        // the first activity is box 304.
        if (de2009)
            Importes(r, {{533, 533}, {304, 304}, {535, 558}});
        else
            Importes(r, {{533, 558}});
    }
    if (ConPagina5_2004(r)) {
        AbrirPagina(r, proyecto, "Pagina4B", "I390_4B.JPG");
        Textos(r, {{75, 81}});
        Numeros(r, {{24, 46}});
        Importes(r, {{559, 604}, {74, 83}});
        if (de2009)
            Importes(r, {{605, 605}});
    }
    AbrirPagina(r, proyecto, "Pagina5", "I390_5.JPG");
    Numeros(r, {{1, 5}});
    if (de2009) {
        Importes(r, {{84, 86}, {92, 108}, {524, 524}, {110, 110}, {112, 112}, {227, 228}});
    } else {
        Importes(r, {{84, 86}, {92, 113}, {523, 523}});
        EtiquetaImporte("EtiImporte84Bis", r.Importes[84]);
    }
    if (ConPagina7_2004(r, de2009)) {
        AbrirPagina(r, proyecto, "Pagina6", "I390_6.JPG");
        if (de2009) {
            Textos(r, {{46, 50}, {55, 59}, {64, 68}});
            Numeros(r, {{47, 51}});
            Importes(r, {{115, 116}, {527, 529}, {606, 609}, {534, 534}, {230, 230}, {109, 109}, {231, 232},
                         {111, 111}, {113, 113}, {523, 523}});
        } else {
            Textos(r, {{46, 72}});
            Numeros(r, {{47, 55}});
            Importes(r, {{115, 116}, {517, 519}, {606, 609}, {524, 532}});
        }
    }
}

QString Paginas2004(const RegistroBorrador390& r, bool de2009) {
    QStringList p{"Pagina1", "Pagina2", "Pagina3"};
    if (ConPagina4_2004(r))
        p << "Pagina4A";
    if (ConPagina5_2004(r))
        p << "Pagina4B";
    p << "Pagina5";
    if (ConPagina7_2004(r, de2009))
        p << "Pagina6";
    return p.join(',');
}

} // namespace

TDisenoBorrador DisenoBorrador390_2004() { return {"MODELO390", "I390_1.JPG", kInforme390, "Modelo390"}; }
TDisenoBorrador DisenoBorrador390_9() { return {"MODELO390_9", "I390_1.JPG", kInforme390, "Modelo390"}; }

QString PaginasBorrador390_2004(const RegistroBorrador390& r) { return Paginas2004(r, false); }
QString PaginasBorrador390_9(const RegistroBorrador390& r) { return Paginas2004(r, true); }

bool ImprimirBorradorModelo390(RegistroBorrador390 r) {
    return Imprimir(DisenoBorrador390_2004(), r, Paginas2004(r, false), [&] { Etiquetas2004(r, false); }, false);
}

bool ImprimirBorradorModelo390_9(RegistroBorrador390 r) {
    return Imprimir(DisenoBorrador390_9(), r, Paginas2004(r, true), [&] { Etiquetas2004(r, true); }, false);
}
