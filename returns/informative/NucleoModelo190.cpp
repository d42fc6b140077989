#include "returns/informative/NucleoModelo190.h"

#include "app/TablasMemoria.h"
#include "bar/DetalleBarra.h"
#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "reports/Informe.h"

#include <QHash>
#include <QSqlQuery>

namespace {

QList<TCondicion> CondicionesDeclaracion190(int ano, int tipo, int empresa) {
    return {TCondicion::Igual("MODE", kNumeroModelo190), TCondicion::Igual("ANO", ano),
            TCondicion::Igual("TIP", tipo), TCondicion::Igual("EMP", empresa)};
}

// A stored line by field name.
using TLinea190 = QHash<QString, QVariant>;

QString Texto(const TLinea190& l, const char* campo) { return l.value(campo).toString().trimmed(); }
int Entero(const TLinea190& l, const char* campo) { return l.value(campo).toInt(); }
double Importe(const TLinea190& l, const char* campo) { return l.value(campo).toDouble(); }
bool Marca(const TLinea190& l, const char* campo) { return Texto(l, campo) == QLatin1String("*"); }

// The stored lines of the declaration, in `orden`, each by field name.
template <typename F> void RecorrerPerceptores190(const TDeclaracionInformativa& d, const QString& orden, F cada) {
    const QStringList& campos = CamposPerceptor190();
    auto q = AbrirConsulta(kFicheroLineas190, orden, "LIN," + campos.join(','), 0,
                           CondicionesDeclaracion190(d.Ejercicio, d.Tipo, d.Empresa));
    q->setForwardOnly(true);
    TLinea190 l;
    while (q->next()) {
        l.clear();
        l.insert("LIN", q->value(0));
        for (int i = 0; i < campos.size(); ++i)
            l.insert(campos[i], q->value(i + 1));
        cada(l);
    }
}

QVariantList ValoresDe(const TLinea190& l) {
    QVariantList v;
    for (const QString& c : CamposPerceptor190())
        v << l.value(c);
    return v;
}

// What an empty stored value of a copied field becomes.
QVariant VacioCopia(const QString& campo) {
    static const QStringList textos{"NOM", "NIF", "NIFREP", "CLA", "NIFCON", "VIVHAB", "PROACT", "CEUMEL", "MOVGEO"};
    return textos.contains(campo) ? QVariant(QString()) : QVariant(0);
}

bool EnLetras(const QString& clave, const char* letras) {
    return clave.size() == 1 && QByteArray(letras).contains(clave.at(0).toLatin1());
}

} // namespace

const QString& ClavesPercepcion190() {
    static const QString c = QStringLiteral("ABCDEFGHIJKLM");
    return c;
}

bool ClaveValida190(const QString& clave) { return clave.size() == 1 && ClavesPercepcion190().contains(clave); }

QList<int> SubclavesPercepcion190(const QString& clave, int ejercicio) {
    // The last subkey of each key in the agency's design; key A takes them
    // from 2015.
    struct Fila {
        char clave;
        int ultima;
    };
    static const Fila filas[] = {{'A', 4}, {'B', 4}, {'E', 4}, {'F', 2}, {'G', 3},
                                 {'H', 4}, {'I', 2}, {'K', 3}, {'L', 29}};
    if (!SubclaveVisible190(clave, ejercicio))
        return {};
    QList<int> r;
    for (const Fila& f : filas)
        if (clave.at(0) == QLatin1Char(f.clave))
            for (int i = 1; i <= f.ultima; ++i)
                r << i;
    return r;
}

bool SubclaveVisible190(const QString& clave, int ejercicio) {
    return (clave == QLatin1String("A") && ejercicio >= 2015) || EnLetras(clave, "BEFGHIKL");
}

QString TipoSubclave190(const QString& clave) {
    static const QHash<QString, QString> tipos{{"B", "7"},  {"F", "8"},  {"G", "9"},  {"H", "10"}, {"I", "11"},
                                               {"K", "12"}, {"L", "13"}, {"E", "14"}, {"A", "15"}};
    return tipos.value(clave);
}

bool DatosPersonales190(const QString& clave, int subclave) {
    return EnLetras(clave, "AC") || (clave == QLatin1String("B") && (subclave == 1 || subclave == 2 || subclave == 4)) ||
           (clave == QLatin1String("E") && (subclave == 1 || subclave == 2));
}

const QStringList& CamposPersonales190() {
    static const QStringList c = [] {
        QStringList r{"ANONAC", "SITFAM", "GRAMIN", "TIPCON", "NIFCON", "VIVHAB", "MOVGEO", "PROACT",
                      "RED",    "GAS",    "PEN",    "ANU"};
        for (int i = 1; i <= 4; ++i)
            r << "DES" + QString::number(i) << "ASC" + QString::number(i);
        for (int i = 1; i <= 6; ++i)
            r << "DESD" + QString::number(i) << "ASCD" + QString::number(i);
        for (int i = 1; i <= 3; ++i)
            r << "ENTH" + QString::number(i);
        return r;
    }();
    return c;
}

QVariant VacioPersonal190(const QString& campo) {
    static const QStringList textos{"NIFCON", "VIVHAB", "MOVGEO", "PROACT", "ENTH1", "ENTH2", "ENTH3"};
    if (textos.contains(campo))
        return QString();
    if (campo == "RED" || campo == "GAS" || campo == "PEN" || campo == "ANU")
        return 0.0;
    return 0;
}

TFocoClave190 FocoTrasClave190(const QString& clave, int ejercicio) {
    if ((clave == QLatin1String("A") && ejercicio < 2015) || EnLetras(clave, "CDM"))
        return TFocoClave190::AnoNacimiento;
    if (SubclaveVisible190(clave, ejercicio))
        return TFocoClave190::Subclave;
    return TFocoClave190::Percepciones;
}

QString TituloProlongacion190(int ejercicio) {
    return ejercicio < 2015 ? QString::fromUtf8("Prolongación actividad laboral")
                            : QString::fromUtf8("Movilidad geográfica-aceptación 2014");
}

const QStringList& CamposPerceptor190() {
    static const QStringList c = [] {
        QStringList r{"NIF",    "NIFREP", "NOM",    "PRO",    "CLA",    "SUBCLA", "PERDIN", "RETDIN",
                      "VALESP", "EFEESP", "REPESP", "DEV",    "CEUMEL", "TIPCON", "ANONAC", "GRAMIN",
                      "SITFAM", "NIFCON", "RED",    "GAS",    "PEN",    "ANU",    "PROACT", "MOVGEO"};
        for (int i = 1; i <= 4; ++i)
            r << "DES" + QString::number(i);
        for (int i = 1; i <= 6; ++i)
            r << "DESD" + QString::number(i);
        for (int i = 1; i <= 4; ++i)
            r << "ASC" + QString::number(i);
        for (int i = 1; i <= 6; ++i)
            r << "ASCD" + QString::number(i);
        r << "ENTH1" << "ENTH2" << "ENTH3" << "VIVHAB";
        return r;
    }();
    return c;
}

const QStringList& CamposCopiaPerceptor190() {
    static const QStringList c{"NOM",    "NIF",    "NIFREP", "PRO",    "TIPCON", "CLA",    "SUBCLA", "VIVHAB",
                               "PROACT", "CEUMEL", "MOVGEO", "ANONAC", "SITFAM", "NIFCON", "GRAMIN"};
    return c;
}

QString NombreFicheroModelo190(int empresa, int ejercicio) {
    return "190_" + QString::number(ejercicio) + "_" + QString::number(empresa) + ".190";
}

bool HayEjercicioAnterior190(int ano, int tipo, int empresa) {
    return BuscarClave4(kFicheroMaestro190, kNumeroModelo190, ano - 1, tipo, empresa);
}

int CopiarPerceptoresAnterior190(TDetalleLineas& lineas, int ano, int tipo, int empresa) {
    const QStringList& copia = CamposCopiaPerceptor190();
    auto q = AbrirConsulta(kFicheroLineas190, "MODE,ANO,TIP,EMP,LIN", copia.join(','), 0,
                           CondicionesDeclaracion190(ano - 1, tipo, empresa));
    // What is not copied starts empty: amounts, accrual year, family counts.
    QStringList campos = copia;
    QVariantList vacios;
    for (const QString& c : CamposPerceptor190())
        if (!copia.contains(c)) {
            campos << c;
            vacios << (c.startsWith("ENTH") ? QVariant(QString()) : VacioPersonal190(c));
        }
    const int iCla = int(copia.indexOf("CLA")), iSub = int(copia.indexOf("SUBCLA"));
    int n = lineas.SiguienteLinea() - 1;
    int copiadas = 0;
    while (q->next()) {
        QVariantList v;
        for (int i = 0; i < copia.size(); ++i)
            v << (q->value(i).isNull() ? VacioCopia(copia[i]) : q->value(i));
        if (ano == 2015 && v[iCla].toString().trimmed() == QLatin1String("A"))
            v[iSub] = 1;
        lineas.InsertarLinea(++n, campos, v + vacios);
        ++copiadas;
    }
    return copiadas;
}

QList<TErrorInformativa> ValidarModelo190(const TDeclaracionInformativa& d) {
    QList<TErrorInformativa> errores;
    RecorrerPerceptores190(d, "NIF,NIFREP,LIN", [&](const TLinea190& l) {
        const QString nif = Texto(l, "NIF"), clave = Texto(l, "CLA");
        const auto error = [&](const QString& texto) {
            errores << TErrorInformativa{int(errores.size()) + 1, clave, nif, Texto(l, "NOM"), texto};
        };
        const double perdin = Importe(l, "PERDIN"), valesp = Importe(l, "VALESP");
        const int subclave = Entero(l, "SUBCLA"), sitfam = Entero(l, "SITFAM");
        if (nif.isEmpty() && Texto(l, "NIFREP").isEmpty())
            error(QString::fromUtf8("N.I.F. del perceptor obligatorio"));
        if (Entero(l, "PRO") == 0)
            error(QString::fromUtf8("Código de Provincia obligatorio"));
        if (EnLetras(clave, "BFGHIKL") && subclave == 0)
            error(QString::fromUtf8("Subclave obligatoria para declarantes con clave ") + clave);
        if (perdin == 0 && valesp == 0 && EnLetras(clave, "ABEFGHIJKL"))
            error(QString::fromUtf8(
                "La percepción íntegra y la valoración en especie no pueden ser 0 simultaneamente"));
        if ((perdin < 0 || valesp < 0) && Entero(l, "DEV") == 0)
            error(QString::fromUtf8("No puede haber importes negativos para el mismo ejercicio de devengo"));
        if (perdin == 0 && EnLetras(clave, "CD"))
            error(QString::fromUtf8("La percepción íntegra no puede ser 0"));
        if (EnLetras(clave, "ACD") && Entero(l, "ANONAC") == 0)
            error(QString::fromUtf8("Año de nacimiento obligatorio para clave ") + clave);
        if (EnLetras(clave, "ACD") && sitfam == 0)
            error(QString::fromUtf8("Situación familiar obligatoria para clave ") + clave);
        if (clave == QLatin1String("A") && Entero(l, "TIPCON") == 0)
            error(QString::fromUtf8("Tipo de relación obligatoria para clave ") + clave);
        if (sitfam == 2 && Texto(l, "NIFCON").isEmpty())
            error(QString::fromUtf8(
                "El N.I.F. del cónyuge es obligatorio en la situación familiar <cónyuge a cargo>"));
        if (sitfam == 1 && Entero(l, "DES1") == 0 && Entero(l, "DES3") == 0)
            error(QString::fromUtf8(
                "El número de descendientes no puede ser 0 en la situación familiar <soltero con hijos>"));
        // What the agency would refuse or the file would not hold as typed.
        for (const char* campo : {"NIF", "NIFREP", "NIFCON"}) {
            QString id = Texto(l, campo), mensaje;
            if (id.isEmpty())
                continue;
            const bool extranjero = id.size() >= 2 && id.at(0).isLetter() && id.at(1).isLetter();
            const QString quien = QString(campo) == "NIF"      ? QString::fromUtf8("del perceptor")
                                  : QString(campo) == "NIFREP" ? QString::fromUtf8("del representante")
                                                               : QString::fromUtf8("del cónyuge");
            if (extranjero)
                error("N.I.F. " + quien + " extranjero (" + id + "): el modelo 190 requiere un N.I.F. español");
            else if (ValidarNIF(id, mensaje) || (id.size() > 9 && !NIFPerceptor190Cambia(id)))
                error("N.I.F. " + quien + QString::fromUtf8(" erróneo: ") + Texto(l, campo));
        }
        if (clave.isEmpty())
            error(QString::fromUtf8("Clave de percepción obligatoria"));
        else if (!ClaveValida190(clave))
            error(QString::fromUtf8("Clave de percepción no válida: ") + clave);
        else if (subclave != 0 && !SubclavesPercepcion190(clave, d.Ejercicio).contains(subclave))
            error(QString::fromUtf8("Subclave %1 no válida para la clave ").arg(subclave, 2, 10, QChar('0')) + clave);
    });
    return errores;
}

TDeclarante190 CargarDeclarante190(int empresa) {
    TDeclarante190 e;
    auto q = AbrirConsulta(kFicheroEmpresas, "COD", "NIF,NOM,PERFIS,CODADM,VIA,DIR,NUM,POB,POS,NOMREP,CARREP,TEL,TIPEMP",
                           0, {TCondicion::Igual("COD", empresa)});
    if (q->next()) {
        const auto t = [&](int i) { return q->value(i).toString().trimmed(); };
        e.NIF = t(0);
        e.Nombre = t(1);
        e.Apellidos = t(2);
        e.Administracion = t(3).toInt();
        e.Via = t(4);
        e.Direccion = t(5);
        e.Numero = t(6).toInt();
        e.Poblacion = t(7);
        e.Postal = t(8).toInt();
        e.Representante = t(9);
        e.Cargo = t(10);
        e.Telefono = t(11);
        e.TipoEmpresa = q->value(12).toInt();
    }
    auto p = AbrirConsulta(10, "COD", "TIEESP,HOJADI", 0, {TCondicion::Igual("COD", 1)});
    if (p->next()) {
        e.TiempoEspera = p->value(0).toInt();
        e.HojaAdicional = p->value(1).toString().trimmed() == QLatin1String("*");
    }
    return e;
}

RegistroMaestro190 RegistroMaestroModelo190(const TDeclaracionInformativa& d, const TDeclarante190& e,
                                            int queGenerar, const QString& carpeta) {
    RegistroMaestro190 m;
    InicializarRegistroMaestro190(m);
    m.Internet = queGenerar == kGenerar190Fichero;
    if (m.Internet || d.Ejercicio >= 2012) {
        const bool windows = carpeta.contains('\\') && !carpeta.contains('/');
        m.RutaFichero = carpeta.isEmpty() || carpeta.endsWith('/') || carpeta.endsWith('\\')
                            ? carpeta
                            : carpeta + (windows ? "\\" : "/");
        m.NombreFichero = NombreFicheroModelo190(d.Empresa, d.Ejercicio);
    }
    if (e.TiempoEspera != 0)
        m.TiempoEspera = e.TiempoEspera;
    m.Ejercicio = d.Ejercicio;
    m.NIFRetenedor = e.NIF;
    m.Nombre = e.Apellidos.isEmpty() ? e.Nombre : e.Nombre + ", " + e.Apellidos;
    m.Administracion = e.Administracion;
    m.SiglaDireccion = e.Via;
    m.Direccion = e.Direccion;
    m.NumeroDireccion = e.Numero;
    m.Poblacion = e.Poblacion;
    m.Provincia = QString("%1").arg(e.Postal, 5, 10, QChar('0')).left(2).toInt();
    m.CodigoPostal = e.Postal;
    m.FechaEmision = d.FechaEmision;
    m.NombreFirmante = e.Representante;
    m.CargoFirmante = e.Cargo;
    m.TelefonoContacto = e.Telefono;
    m.NombreContacto = e.Representante;
    m.Complementaria = d.Tipo == kDeclaracionComplementaria;
    m.Sustitutiva = d.Tipo == kDeclaracionSustitutivaInformativa;
    if (m.Complementaria || m.Sustitutiva)
        m.Anterior = d.Anterior;
    m.HojaAdicional = e.HojaAdicional;
    return m;
}

RegistroDetalle190 DetallePerceptor190(const QVariantList& v, int ejercicio) {
    TLinea190 l;
    for (int i = 0; i < CamposPerceptor190().size() && i < v.size(); ++i)
        l.insert(CamposPerceptor190()[i], v[i]);
    RegistroDetalle190 r;
    InicializarRegistroDetalle190(r);
    r.NIFPerceptor = Texto(l, "NIF");
    r.NIFRepresentante = Texto(l, "NIFREP");
    r.Nombre = Texto(l, "NOM");
    r.Provincia = Entero(l, "PRO");
    r.Clave = Texto(l, "CLA");
    r.Subclave = Entero(l, "SUBCLA");
    r.PercepcionDinero = Importe(l, "PERDIN");
    r.RetencionDinero = Importe(l, "RETDIN");
    r.ValoracionEspecie = Importe(l, "VALESP");
    r.EfectuadosEspecie = Importe(l, "EFEESP");
    r.RepercutidosEspecie = Importe(l, "REPESP");
    r.EjercicioDevengo = Entero(l, "DEV");
    r.CeutaoMelilla = Marca(l, "CEUMEL");
    r.TipoRelacion = Entero(l, "TIPCON");
    r.AnoNacimiento = Entero(l, "ANONAC");
    r.Discapacidad = Entero(l, "GRAMIN");
    r.SituacionFamiliar = Entero(l, "SITFAM");
    r.NIFConyuge = Texto(l, "NIFCON");
    r.Reducciones = Importe(l, "RED");
    r.Gastos = Importe(l, "GAS");
    r.Pensiones = Importe(l, "PEN");
    r.Anualidades = Importe(l, "ANU");
    if (ejercicio < kPrimerAnoDesglose190)
        return r;
    r.Movilidad2014 = Marca(l, "PROACT");
    r.Movilidad = Marca(l, "MOVGEO");
    int* const desglose[] = {&r.HijosMenores32003,   &r.HijosMenores3Ent, &r.RestoHijos,       &r.RestoHijosEnt,
                             &r.HijosDisc3365,       &r.HijosDisc3365Ent, &r.HijosDisc3365Mov, &r.HijosDisc3365MovEnt,
                             &r.HijosDiscMas65,      &r.HijosDiscMas65Ent, &r.AscenMen,        &r.AscenMenEnt,
                             &r.AscenMay,            &r.AscenMayEnt,      &r.AscenDisc3365,    &r.AscenDisc3365Ent,
                             &r.AscenDisc3365Mov,    &r.AscenDisc3365MovEnt, &r.AscenDiscMas65, &r.AscenDiscMas65Ent};
    const char* const campos[] = {"DES1",  "DES2",  "DES3",  "DES4",  "DESD1", "DESD2", "DESD3",
                                  "DESD4", "DESD5", "DESD6", "ASC1",  "ASC2",  "ASC3",  "ASC4",
                                  "ASCD1", "ASCD2", "ASCD3", "ASCD4", "ASCD5", "ASCD6"};
    for (int i = 0; i < 20; ++i)
        *desglose[i] = Entero(l, campos[i]);
    r.ComputoEnteroHijo1 = Marca(l, "ENTH1");
    r.ComputoEnteroHijo2 = Marca(l, "ENTH2");
    r.ComputoEnteroHijo3 = Marca(l, "ENTH3");
    r.Vivienda = Marca(l, "VIVHAB");
    return r;
}

void EscribirModelo190(RegistroMaestro190& m, const TDeclaracionInformativa& d) {
    AbrirFicheroModelo190(m);
    RecorrerPerceptores190(d, "MODE,ANO,TIP,EMP,LIN", [&](const TLinea190& l) {
        GrabarRegistroDetalle190(m, DetallePerceptor190(ValoresDe(l), d.Ejercicio));
    });
    GenerarFicheroModelo190(m);
}

QString TextoErroresModelo190(const RegistroMaestro190& m) { return TextoErroresInformativa(m.Errores, m.NumeroErrores); }

bool ListarErroresModelo190(const QList<TErrorInformativa>& errores, int tipo, const QString& rutaPdf) {
    auto filas = CrearFicheroMemoria("Errores03", "I_COD*,S10_NIF,S40_NOM,S1_CLA,S200_TEX");
    if (!filas)
        return false;
    filas->Open();
    for (const TErrorInformativa& e : errores) {
        filas->Append();
        filas->FieldByName("COD").SetValue(e.Linea);
        filas->FieldByName("NIF").SetValue(e.NIF.left(10));
        filas->FieldByName("NOM").SetValue(e.Nombre.left(40));
        filas->FieldByName("CLA").SetValue(e.Clave.left(1));
        filas->FieldByName("TEX").SetValue(e.Texto);
        filas->Post();
    }
    TInforme i;
    i.Nombre = "Errores03";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 8;
    i.Cabecera = {"{1}1{4}COD{5}Error{7}1{9}2", "{1}1{4}NIF{5}N.I.F.{7}60{9}1", "{1}1{4}NOM{5}Nombre{7}160{9}1",
                  "{1}1{4}CLA{5}Clave{7}400{9}1", "{1}1{4}TEX{5}Error{7}440{9}11"};
    i.Inicializar();
    i.Titulo = "Errores producidos en el Modelo 190";
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "COD");
}

bool ListarBorrador190(const TDeclaracionInformativa& d, int tipo, const QString& rutaPdf, const QString& correo) {
    TInforme i;
    i.Nombre = "Borrador modelo 190";
    i.Fichero = kFicheroLineas190;
    i.TipoLetra = "Arial";
    i.TamanoLetra = 7;
    i.SetTamanoPapel(tpA4);
    i.Cabecera = {QString::fromUtf8("{1}1{4}LIN{5}Línea{7}1{9}2"),
                  "{1}1{4}NIF{5}N.I.F.{7}100{9}1",
                  "{1}1{4}NOM{5}Nombre{7}200{9}1",
                  "{1}1{4}CLA{5}Clave{7}520{9}1",
                  "{1}1{4}SUBCLA{5}Subcl.{7}580{9}2",
                  "{1}1{4}PERDIN{5}Percepciones{7}640{9}14{25}*",
                  QString::fromUtf8("{1}1{4}RETDIN{5}Retención{7}740{9}14{25}*"),
                  "{1}1{4}GAS{5}Gastos{7}840{9}14{25}*",
                  "{1}1{4}DEV{5}Devengo{7}960{9}2"};
    i.Inicializar();
    i.Titulo = "Borrador 190." + QString::number(d.Ejercicio) + ". " + QString::number(d.Empresa) + " " +
               CargarEmpresaModelo(d.Empresa).Nombre;
    i.Linea1 = TituloDeclaracionInformativa(d.Tipo);
    i.Filtrado = CondicionesDeclaracion190(d.Ejercicio, d.Tipo, d.Empresa);
    i.RutaPDF = rutaPdf;
    if (tipo == kSalidaCorreo)
        i.EMail = correo;
    return i.Listar(tipo, "LIN");
}
