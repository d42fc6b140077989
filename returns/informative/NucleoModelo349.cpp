#include "returns/informative/NucleoModelo349.h"

#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Condiciones.h"

#include <QSqlQuery>

namespace {

const char* const kMeses[] = {"Enero", "Febrero", "Marzo",      "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

enum CampoLinea { cCODPAS, cNIF, cBASIMP, cCLA, cNOM, cRECANT, cBIDEC, cEJEDE, cPERDE };

QString Texto(const QVariant& v) { return v.toString().trimmed(); }

} // namespace

const QStringList& PeriodosModelo349() {
    static const QStringList l = [] {
        QStringList p;
        for (int i = 0; i < 12; ++i)
            p << QStringLiteral("%1 - %2").arg(i + 1, 2, 10, QChar('0')).arg(QString::fromLatin1(kMeses[i]));
        p << QStringLiteral("------------------");
        for (int t = 1; t <= 4; ++t)
            p << QStringLiteral("%1T - Trimestre %1").arg(t);
        p << QStringLiteral("-----------------") << QStringLiteral("OA - Anual");
        return p;
    }();
    return l;
}

QString PeriodoFichero349(int periodo) {
    if (periodo >= 1 && periodo <= 12)
        return QStringLiteral("%1").arg(periodo, 2, 10, QChar('0'));
    if (periodo >= 14 && periodo <= 17)
        return QString::number(periodo - 13) + 'T';
    if (periodo == kPeriodoAnual349)
        return QStringLiteral("0A");
    return {};
}

const QStringList& ClavesModelo349() {
    static const QStringList l{QStringLiteral("E - Entregas intracomunitarias"),
                               QString::fromUtf8("S - Prestación intracomunitaria de servicios"),
                               QStringLiteral("A - Adquisiciones intracomunitarias"),
                               QString::fromUtf8("I - Adquisición intracomunitaria de servicios"),
                               QStringLiteral("T - Entregas en operaciones trianguales"),
                               QString::fromUtf8("M - Entregas intracomunitarias art. 27.12º Ley I.V.A."),
                               QStringLiteral("H - Entregas intracomunitarias art. 86.tres Ley I.V.A.")};
    return l;
}

QString LetraClave349(int clave) {
    return clave >= 1 && clave <= 7 ? ClavesModelo349()[clave - 1].left(1) : QString();
}

QString TituloPeriodo349(int periodo) {
    static const char* const kTrimestres[] = {"Primer", "Segundo", "Tercer", "Cuarto"};
    if (periodo >= 1 && periodo <= 12)
        return "Periodo " + PeriodoFichero349(periodo) + " (" + QString::fromLatin1(kMeses[periodo - 1]) + ")";
    if (periodo >= 14 && periodo <= 17)
        return "Periodo " + PeriodoFichero349(periodo) + " (" + kTrimestres[periodo - 14] + " trimestre)";
    if (periodo == kPeriodoAnual349)
        return QStringLiteral("Periodo OA (Anual)");
    return {};
}

QString NombreFicheroModelo349(int ejercicio, int empresa, int periodo) {
    return QStringLiteral("349_%1_%2_%3.349").arg(ejercicio).arg(empresa).arg(PeriodoFichero349(periodo));
}

bool CambioPeriodicidadVisible349(int periodo, int tipo) {
    return tipo == kDeclaracionOrdinaria && (periodo == 2 || periodo == 5 || periodo == 8 || periodo == 11);
}

bool PaisComunitario349(const QString& pais) {
    static const QStringList kPaises = QStringLiteral(
        "AT BE BG CY CZ DE DK EE EL FI FR GB HR HU IE IT LT LU LV MT NL PL PT RO SE SI SK XI").split(u' ');
    return kPaises.contains(pais.trimmed().toUpper());
}

const QStringList& CamposLinea349() {
    static const QStringList l{"CODPAS", "NIF", "BASIMP", "CLA", "NOM", "RECANT", "BIDEC", "EJEDE", "PERDE"};
    return l;
}

RegistroMaestro349 RegistroMaestroModelo349(const TDeclaracion349& d, const QString& carpeta) {
    RegistroMaestro349 m;
    InicializarRegistroMaestro349(m);
    m.RutaFichero = carpeta;
    m.NombreFichero = NombreFicheroModelo349(d.Ejercicio, d.Empresa, d.Periodo);
    m.Ejercicio = d.Ejercicio;
    m.Periodo = PeriodoFichero349(d.Periodo);
    TAccesoDatos& a = AccesoDatos();
    if (a.BuscarClave(kFicheroEmpresas, {d.Empresa})) {
        const auto campo = [&a](const char* c) {
            QVariant v;
            a.LeerCampo(kFicheroEmpresas, c, v);
            return Texto(v);
        };
        m.NIFDeclarante = campo("NIF");
        const QString perfis = campo("PERFIS");
        m.Nombre = perfis.isEmpty() ? campo("NOM") : campo("NOM") + ", " + perfis;
        m.TelefonoContacto = campo("TEL");
        m.NombreContacto = campo("NOMREP");
    }
    if (d.Tipo == kDeclaracionComplementaria) {
        m.Complementaria = true;
        m.Anterior = d.Anterior;
    } else if (d.Tipo == kDeclaracionSustitutivaInformativa) {
        m.Sustitutiva = true;
        m.Anterior = d.Anterior;
    }
    m.CambioPeriodo = d.CambioPeriodo;
    return m;
}

RegistroDetalle349 DetalleLinea349(int linea, const QVariantList& v) {
    RegistroDetalle349 r;
    InicializarRegistroDetalle349(r);
    r.Linea = linea;
    r.OpPais = Texto(v[cCODPAS]);
    r.OpNif = Texto(v[cNIF]);
    r.OpNombre = Texto(v[cNOM]);
    const QString letra = LetraClave349(v[cCLA].toInt());
    if (!letra.isEmpty())
        r.OpClave = letra;
    r.OpBI = v[cBASIMP].toDouble();
    if (Texto(v[cRECANT]) == QLatin1String("*")) {
        r.Rectificativa = true;
        r.RecEje = v[cEJEDE].toInt();
        r.RecPer = PeriodoFichero349(v[cPERDE].toInt());
        r.RecBI = v[cBIDEC].toDouble();
    }
    return r;
}

void EscribirModelo349(RegistroMaestro349& m, const TDeclaracion349& d) {
    AbrirFicheroModelo349(m);
    auto q = AbrirConsulta(kFicheroLineas349, "ANO,TIP,EMP,PER,LIN", "LIN," + CamposLinea349().join(','), 0,
                           {TCondicion::Igual("ANO", d.Ejercicio), TCondicion::Igual("TIP", d.Tipo),
                            TCondicion::Igual("EMP", d.Empresa), TCondicion::Igual("PER", d.Periodo)});
    q->setForwardOnly(true);
    QVariantList v;
    while (q->next()) {
        v.clear();
        for (int i = 1; i <= CamposLinea349().size(); ++i)
            v << q->value(i);
        const RegistroDetalle349 r = DetalleLinea349(q->value(0).toInt(), v);
        GrabarRegistroDetalle349(m, r);
        // An operator outside the other member states (a Spanish one, one
        // of a third country, none) is no intra-community operation.
        if (!PaisComunitario349(r.OpPais))
            AnadirError349(m,
                           QString::fromUtf8("Línea %1. %2. País del operador incorrecto: %3")
                               .arg(r.Linea)
                               .arg(r.OpNif)
                               .arg(r.OpPais),
                           r.OpNif, r.OpPais);
        // A key the list does not hold would go to the file as a blank.
        if (LetraClave349(v[cCLA].toInt()).isEmpty())
            AnadirError349(m,
                           QString::fromUtf8("Línea %1. %2. Clave de operación incorrecta: %3")
                               .arg(r.Linea)
                               .arg(r.OpNif)
                               .arg(Texto(v[cCLA])),
                           r.OpNif, r.OpPais);
    }
    GenerarFicheroModelo349(m);
}
