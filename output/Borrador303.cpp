#include "output/Borrador303.h"

#include "output/InformeRave.h"
#include "platform/Dialogos.h"

#include <QDir>

namespace {

constexpr const char* kInforme303 = "Modelo303_14";

// Items of a module block printed as numbers (units, indexes, percentages);
// the others are amounts.
bool NumeroModulo(int k) {
    return k == 2 || k == 4 || (k >= 8 && k <= 14) || k == 24 || k == 25 || k == 28 || k == 30;
}

// The module block of activities a and a + 1 (0-based) under the labels of
// the page's activities 1 and 2.
void BloqueModulos(const RegistroBorrador303_2014& r, int a) {
    for (int i = 1; i <= 2; ++i) {
        const int k = a + i - 1;
        if (k >= int(r.Codigos.size()))
            break;
        if (r.Codigos[size_t(k)] != 0)
            Etiqueta(QStringLiteral("EtiCodigo%1").arg(i), QStringLiteral("%1").arg(r.Codigos[size_t(k)], 2, 10, QChar('0')));
        for (int v = 1; v <= 33; ++v) {
            const QString nombre = QStringLiteral("EtiModulo%1_%2").arg(i).arg(v);
            const double x = r.ImpModulos[size_t(k)][size_t(v)];
            NumeroModulo(v) ? EtiquetaNumero(nombre, x) : EtiquetaImporte(nombre, x);
        }
        Etiqueta(QStringLiteral("EtiEpigrafe%1").arg(i), r.Epigrafes[size_t(k)]);
    }
}

void Cabecera(const RegistroBorrador303_2014& r) {
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
}

// Opens a page of the draft, cleared, with its image.
void AbrirPagina(const QString& pagina, const QString& imagen) {
    ComandoRave(0, kInforme303, pagina);
    ComandoRave(7, QString(), QString());
    ComandoRave(2, "Fondo", QDir(CarpetaBorrador(DisenoBorrador303_2014().Proyecto)).filePath(imagen));
}

void Etiquetas(const RegistroBorrador303_2014& r) {
    AbrirPagina("Pagina1", "I303_1.JPG");
    Etiqueta("EtiBorrador", "Borrador");
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", TextoPeriodo(r.Periodo, r.Mensual));
    Cabecera(r);
    for (int j = 1; j <= 16; ++j)
        EtiquetaMarca(QStringLiteral("EtiMarca%1").arg(j), r.Marcas[size_t(j)]);
    if (r.FechaConcurso != 0)
        Etiqueta("EtiFechaConcurso", QStringLiteral("%1/%2/%3")
                                         .arg(r.FechaConcurso % 100, 2, 10, QChar('0'))
                                         .arg(r.FechaConcurso / 100 % 100, 2, 10, QChar('0'))
                                         .arg(r.FechaConcurso / 10000));
    for (int n = 1; n <= 46; ++n) {
        const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
        const bool numero = n == 2 || n == 5 || n == 8 || n == 17 || n == 20 || n == 23;
        numero ? EtiquetaNumero(nombre, r.Casillas[size_t(n)]) : EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
    }

    AbrirPagina("Pagina2", "I303_2.JPG");
    Cabecera(r);
    BloqueModulos(r, 0);
    for (int n = 47; n <= 58; ++n)
        EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);

    AbrirPagina("Pagina3", "I303_3.JPG");
    Cabecera(r);
    for (int k = 1; k <= 6; ++k) {
        Etiqueta(QStringLiteral("EtiActividad%1").arg(k), r.Actividades[size_t(k - 1)]);
        Etiqueta(QStringLiteral("EtiClave%1").arg(k), r.Claves[size_t(k - 1)]);
        Etiqueta(QStringLiteral("EtiEpigrafe%1").arg(k), r.EpigrafesAc[size_t(k - 1)]);
    }
    EtiquetaMarca("EtiMarca17", r.Marcas[17]);
    for (int n = 59; n <= 88; ++n) {
        if (n == 72 || n == 73 || n == 78 || n == 79)
            continue;
        const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
        n == 65 ? EtiquetaNumero(nombre, r.Casillas[size_t(n)]) : EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
    }
    EtiquetaImporte("EtiACompensar", r.ACompensar);
    EtiquetaMarca("EtiSinActividad", r.SinActividad);
    if (r.AIngresar != 0) {
        EtiquetaImporte("EtiAIngresar", r.AIngresar);
        Etiqueta("EtiIBANAIngresar", r.IBAN);
    }
    if (r.ADevolver != 0) {
        EtiquetaImporte("EtiADevolver", r.ADevolver);
        Etiqueta("EtiIBANADevolver", r.IBAN);
    }
    if (r.Complementaria) {
        Etiqueta("EtiComplementaria", "X");
        Etiqueta("EtiJustificante", r.Justificante);
    }
    if (r.NumActividades > 2) {
        AbrirPagina("Pagina4", "I303_4.JPG");
        Cabecera(r);
        BloqueModulos(r, 2);
    }
    if (r.NumActividades > 4) {
        AbrirPagina("Pagina5", "I303_4.JPG");
        Cabecera(r);
        BloqueModulos(r, 4);
    }
}

} // namespace

void InicializarRegistroBorrador303_2014(RegistroBorrador303_2014& r) { r = RegistroBorrador303_2014(); }

TDisenoBorrador DisenoBorrador303_2014() { return {"MODELO303_15", "I303_1.JPG", kInforme303, "Modelo303_15"}; }

QString PaginasBorrador303_2014(int numActividades) {
    QString p = numActividades < 1 ? "Pagina1,Pagina3" : "Pagina1,Pagina2,Pagina3";
    if (numActividades > 2)
        p += ",Pagina4";
    if (numActividades > 4)
        p += ",Pagina5";
    return p;
}

bool ImprimirBorradorModelo303_2014(RegistroBorrador303_2014 r) {
    const TDisenoBorrador d = DisenoBorrador303_2014();
    if (!CargarInformeRave(d.Proyecto, CarpetaBorrador(d.Proyecto))) {
        platform::dialogos().aviso("No se puede generar el borrador del modelo", ErrorRave());
        return false;
    }
    const QString paginas = PaginasBorrador303_2014(r.NumActividades);
    bool bien = true;
    for (int copia = 0; copia < r.Copias && bien; ++copia) {
        ComandoRave(0, d.Informe, QString()); // the project as loaded
        Etiquetas(r);
        switch (r.ModoImpresion) {
        case miPantalla:
            bien = ComandoRave(5, d.Informe, paginas);
            break;
        case miImpresora:
            bien = ComandoRave(3, d.Informe, paginas);
            break;
        case miPDF:
            bien = ComandoRave(4, d.Informe, paginas);
            break;
        case miMail:
            bien = !EnviarInformeRave(d.Informe, paginas, d.PdfCorreo, r.eMail, QString(), r.Asunto, r.Mensaje,
                                      r.eMail.trimmed().isEmpty());
            break;
        default:
            break;
        }
    }
    return bien;
}
