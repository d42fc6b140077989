/*
 * Prints the return 390 drafts of two designs that share one routine and differ just in the
 * layout's project. Imprimir loads the layout, works out the page list once, and for each copy
 * reopens the report, fills its pages and sends it to the destination set in the record. The
 * layout drives the filling: the text components of a page are walked, and their names decide
 * which array and element of the record they show. The layout has to be loaded first, because the
 * later steps work on what the driver then holds.
 */
#include "output/Borrador390_10.h"

#include "common/Fechas.h"
#include "common/Numeros.h"
#include "data/Moneda.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"

#include <QDir>

#include <algorithm>

namespace {

// Etiquetas opens pages under this name, while Imprimir searches for and outputs d.Informe; both
// designs take Informe from here, so the two stay the same report.
constexpr const char* kInforme390 = "Modelo390";

// The page pictures of both designs, in the order of the pages.
constexpr const char* kImagenes[] = {"P390_1.JPG", "P390_2.JPG",  "P390_3.JPG",
                                     "P390_4.JPG", "P390_5A.JPG", "P390_5B.JPG",
                                     "P390_6.JPG", "P390_7.JPG",  "P390_8.JPG"};

// The text the label of a box shows: "X" for a ticked box, amounts with
// thousands and decimals, numbers and dates only when not 0. Empty for a
// name that is not a box's label or a box that holds nothing.
QString ValorEtiqueta(const RegistroBorrador390& r, const QString& nombre) {
    // Answers the element number that a label name carries, or 0 for no match, which works because
    // item numbers start at 1. With prefix "EtiTexto" and 101 elements, "EtiTexto73" gives 73 and
    // "EtiTexto101" gives 0. The whole rest must be a number, so "EtiNumeroFisicas" and
    // "EtiFechaDeclaracion" do not match "EtiNumero" and "EtiFecha".
    auto numero = [&nombre](const char* prefijo, size_t tamano) -> size_t {
        const QLatin1StringView p(prefijo);
        if (!nombre.startsWith(p))
            return 0;
        bool ok = false;
        const int n = nombre.mid(p.size()).toInt(&ok);
        return ok && n >= 1 && size_t(n) < tamano ? size_t(n) : 0;
    };
    if (const size_t n = numero("EtiTexto", r.Textos.size()))
        return r.Textos[n] == "*" ? QStringLiteral("X") : r.Textos[n];
    if (const size_t n = numero("EtiImporte", r.Importes.size()))
        return r.Importes[n] == 0 ? QString() : FormatearImporte(true, r.Importes[n]);
    if (const size_t n = numero("EtiNumero", r.Numeros.size()))
        return r.Numeros[n] == 0 ? QString() : FormatearNumero(r.Numeros[n]);
    if (const size_t n = numero("EtiFecha", r.Fechas.size()))
        return FechaaTexto(r.Fechas[n]);
    return {};
}

void Etiquetas(const RegistroBorrador390& r, const TDisenoBorrador& d,
               const platform::InformeMaqueta& informe) {
    const QString carpeta = CarpetaBorrador(d.Proyecto);
    for (qsizetype i = 0; i < informe.paginas.size(); ++i) {
        const platform::PaginaMaqueta& p = informe.paginas[i];
        ComandoRave(0, kInforme390, p.nombre);
        ComandoRave(7, QString(), QString());
        // Pictures are matched by position, not by page name, so kImagenes has to follow the page
        // order of the layout; a tenth page would get no picture.
        if (size_t(i) < std::size(kImagenes))
            ComandoRave(22, "Fondo", QDir(carpeta).filePath(QString::fromLatin1(kImagenes[i])));
        Etiqueta("EtiBorrador", "Borrador");
        Etiqueta("EtiNIF", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
        if (i == 0) {
            Etiqueta("EtiEjercicio", QString::number(r.Ano));
            Etiqueta("EtiPoblacion", r.Poblacion);
            Etiqueta("EtiTelefono", r.Telefono);
            // The first date that is not 0 wins: with Fecha 0 and both others set, FechaFisicas is
            // shown.
            const int fecha = r.Fecha != 0          ? r.Fecha
                              : r.FechaFisicas != 0 ? r.FechaFisicas
                                                    : r.FechaJuridica;
            Etiqueta("EtiFechaDeclaracion", FechaaTexto(fecha));
            const std::pair<const char*, const QString*> fisicas[] = {
                {"EtiNIFFisicas", &r.NIFFisicas},
                {"EtiNombreFisicas", &r.NombreFisicas},
                {"EtiTipoViaFisicas", &r.TipoViaFisicas},
                {"EtiDireccionFisicas", &r.DireccionFisicas},
                {"EtiNumeroFisicas", &r.NumeroFisicas},
                {"EtiEscaleraFisicas", &r.EscaleraFisicas},
                {"EtiPisoFisicas", &r.PisoFisicas},
                {"EtiPuertaFisicas", &r.PuertaFisicas},
                {"EtiTelefonoFisicas", &r.TelefonoFisicas},
                {"EtiPoblacionFisicas", &r.PoblacionFisicas},
                {"EtiProvinciaFisicas", &r.ProvinciaFisicas},
                {"EtiPostalFisicas", &r.PostalFisicas}};
            for (const auto& [nombre, valor] : fisicas)
                Etiqueta(nombre, *valor);
        }
        // A box is written on whichever page of the layout holds its label, so moving a label to
        // another page needs no change here.
        for (const platform::ComponenteMaqueta& c : p.componentes)
            if (c.clase == platform::ComponenteMaqueta::Clase::Texto)
                if (const QString v = ValorEtiqueta(r, c.nombre); !v.isEmpty())
                    Etiqueta(c.nombre, v);
    }
}

bool Imprimir(const RegistroBorrador390& r, const TDisenoBorrador& d) {
    if (!CargarInformeRave(d.Proyecto, CarpetaBorrador(d.Proyecto))) {
        platform::dialogos().aviso("No se puede generar el borrador del modelo", ErrorRave());
        return false;
    }
    platform::ProyectoMaqueta proyecto = ProyectoRave();
    // The pointer comes from the local proyecto, which has to stay in scope while informe is used.
    const platform::InformeMaqueta* informe = proyecto.BuscarInforme(d.Informe);
    if (!informe) {
        platform::dialogos().aviso(
            "No se puede generar el borrador del modelo",
            QStringLiteral("El diseño %1 no tiene el informe %2").arg(d.Proyecto, d.Informe));
        return false;
    }
    const QString paginas = PaginasBorrador390_10(r, *informe);
    bool bien = true;
    // Stops at the first copy whose output fails; with Copias 0 nothing is output and the answer
    // is true.
    for (int copia = 0; copia < r.Copias && bien; ++copia) {
        ComandoRave(0, d.Informe, QString());
        Etiquetas(r, d, *informe);
        // The mail of these designs goes without the prompt.
        bien = SalidaBorrador(d, SalidaDeRegistro(r), paginas, false);
    }
    return bien;
}

} // namespace

TDisenoBorrador DisenoBorrador390_10() {
    return {"MODELO390_10", "P390_1.JPG", kInforme390, "Modelo390"};
}
TDisenoBorrador DisenoBorrador390_12() {
    return {"MODELO390_12", "P390_1.JPG", kInforme390, "Modelo390"};
}

QString PaginasBorrador390_10(const RegistroBorrador390& r,
                              const platform::InformeMaqueta& informe) {
    // The form's rules: pages 1 to 4 and the results page always, the
    // simplified regime's pages for its activities and its quotas, the
    // specific operations and pro-rata page and the page of the groups for
    // their boxes.
    const auto alguna = [&r](std::initializer_list<int> casillas) {
        // An amount other than 0 counts, negative ones included.
        return std::any_of(casillas.begin(), casillas.end(), [&r](int n) { return r.Importes[size_t(n)] != 0; });
    };
    const auto texto = [&r](int n) { return !r.Textos[size_t(n)].isEmpty(); };
    // With text 73 filled and the other tested boxes empty, a layout holding all nine pages gives
    // "Pagina1,Pagina2,Pagina3,Pagina4,Pagina5,Pagina7".
    const std::pair<const char*, bool> paginas[] = {
        {"Pagina1", true},
        {"Pagina2", true},
        {"Pagina3", true},
        {"Pagina4", true},
        {"Pagina5", texto(73) || texto(74)},
        {"Pagina6", alguna({79, 82})},
        {"Pagina7", true},
        {"Pagina8", alguna({230, 109, 231, 232, 111, 113, 523}) || texto(46) || texto(55)},
        {"Pagina9", alguna({155, 172, 189})},
    };
    QStringList p;
    // A page is listed only if the layout's report has one of exactly that name, so the output is
    // not asked for a page the layout lacks.
    for (const auto& [nombre, impresa] : paginas)
        if (impresa && std::any_of(informe.paginas.cbegin(), informe.paginas.cend(),
                                   [n = QString::fromLatin1(nombre)](const platform::PaginaMaqueta& pg) {
                                       return pg.nombre == n;
                                   }))
            p << QString::fromLatin1(nombre);
    return p.join(',');
}

bool ImprimirBorradorModelo390_10(RegistroBorrador390 r) {
    return Imprimir(r, DisenoBorrador390_10());
}
bool ImprimirBorradorModelo390_12(RegistroBorrador390 r) {
    return Imprimir(r, DisenoBorrador390_12());
}
