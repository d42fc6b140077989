#include "returns/informative/NucleoModelo184.h"

#include "app/TablasMemoria.h"
#include "bar/DetalleBarra.h"
#include "common/Identificadores.h"
#include "common/Numeros.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Moneda.h"
#include "reports/Informe.h"

#include <QSqlQuery>

namespace {

constexpr int kFicheroEmpresas184 = 1;
constexpr int kReferenciaClaves = 920;
constexpr int kReferenciaSubclaves = 919;

QList<TCondicion> CondicionesDeclaracion184(int ano, int tipo, int empresa) {
    return {TCondicion::Igual("ANO", ano), TCondicion::Igual("TIP", tipo),
            TCondicion::Igual("EMP", empresa)};
}

enum CampoRenta {
    rCLA,
    rSUBCLA,
    rTIPREG,
    rTIPACT,
    rEPI,
    rING,
    rGAS,
    rREN,
    rSIT,
    rREFCAT,
    rGAS1,
    rGAS2,
    rGAS3,
    rGAS4
};
enum CampoSocio {
    sNIFPER,
    sNIFREP,
    sNOM,
    sDOM,
    sPRO,
    sCLA,
    sSUBCLA,
    sNUMDIA,
    sMIE31,
    sPORPAR,
    sDUV,
    sREDU
};

// The stored rows of `fichero` of the declaration in the order `orden`,
// each as its line number and the values of `campos`.
template <typename F>
void Recorrer184(int fichero, const QString& orden, const QStringList& campos,
                 const TDeclaracionInformativa& d, F cada) {
    auto q = AbrirConsulta(fichero, orden, "LIN," + campos.join(','), 0,
                           CondicionesDeclaracion184(d.Ejercicio, d.Tipo, d.Empresa));
    q->setForwardOnly(true);
    QVariantList v;
    while (q->next()) {
        v.clear();
        for (int i = 0; i < campos.size(); ++i)
            v << q->value(i + 1);
        if (!cada(q->value(0).toInt(), v))
            return;
    }
}

QString Texto(const QVariant& v) {
    return v.toString().trimmed().toUpper();
}

double R(double x) {
    return RedondearMoneda(x);
}

} // namespace

const QStringList& CamposRenta184() {
    static const QStringList c{"CLA", "SUBCLA", "TIPREG", "TIPACT", "EPI",  "ING",  "GAS",
                               "REN", "SIT",    "REFCAT", "GAS1",   "GAS2", "GAS3", "GAS4"};
    return c;
}

const QStringList& CamposSocio184() {
    static const QStringList c{"NIFPER", "NIFREP", "NOM",   "DOM",    "PRO", "CLA",
                               "SUBCLA", "NUMDIA", "MIE31", "PORPAR", "DUV", "REDU"};
    return c;
}

const QStringList& CamposCopiaRenta184() {
    static const QStringList c{"CLA", "SUBCLA", "TIPACT", "EPI"};
    return c;
}

const QStringList& CamposCopiaSocio184() {
    static const QStringList c{"NIFPER", "NIFREP", "NOM", "DOM", "PRO", "CLA", "SUBCLA"};
    return c;
}

const QStringList& CamposCeroRenta184() {
    static const QStringList c{"TIPREG", "ING",  "GAS",  "REN", "SIT",
                               "GAS1",   "GAS2", "GAS3", "GAS4"};
    return c;
}

const QStringList& CamposCeroSocio184() {
    static const QStringList c{"NUMDIA", "PORPAR", "DUV", "REDU"};
    return c;
}

QString NombreFicheroModelo184(int empresa, int ejercicio) {
    return "184_" + QString::number(ejercicio) + "_" + QString::number(empresa) + ".184";
}

int TipoSubclaveRenta184(const QString& clave) {
    static const QHash<QString, int> tipos{{"A", 17}, {"C", 18}, {"D", 19}, {"G", 20},
                                           {"I", 21}, {"K", 22}, {"M", 23}};
    return tipos.value(clave.trimmed().toUpper(), 0);
}

int TipoSubclaveSocio184(const QString& clave) {
    static const QHash<QString, int> tipos{{"A", 27}, {"G", 28}, {"I", 29}, {"K", 30}, {"H", 31}};
    return tipos.value(clave.trimmed().toUpper(), 0);
}

bool ClaveValida184(const QString& clave, bool socio) {
    const QString c = clave.trimmed().toUpper();
    if (c.size() != 1 || c == (socio ? kClaveSoloEntidad184 : kClaveSoloSocios184))
        return false;
    return BuscarClave2(kReferenciaClaves, kTipoClaves184, c);
}

QString NombreClave184(const QString& clave) {
    const QString c = clave.trimmed().toUpper();
    if (c.isEmpty() || !BuscarClave2(kReferenciaClaves, kTipoClaves184, c))
        return QString();
    return LeerCampo(kReferenciaClaves, "NOM").toString().trimmed();
}

QString NombreSubclave184(int tipo, int subclave) {
    if (tipo == 0 || subclave == 0 || !BuscarClave2(kReferenciaSubclaves, tipo, subclave))
        return QString();
    return LeerCampo(kReferenciaSubclaves, "NOM").toString().trimmed();
}

bool SubclaveValida184(int tipo, int subclave) {
    if (tipo == 0)
        return subclave == 0;
    return subclave != 0 && BuscarClave2(kReferenciaSubclaves, tipo, subclave);
}

int SubclavePropuesta184(const QString& clave, bool socio) {
    const QString c = clave.trimmed().toUpper();
    if (socio)
        return c == "A" ? 1 : 0;
    return c == "A" || c == "C" || c == "D" ? 1 : 0;
}

bool ReduccionAdmitida184(const QString& clave, int subclave) {
    const QString c = clave.trimmed().toUpper();
    return (c == "A" && subclave == 2) || c == "C" || c == "D";
}

double RentaNeta184(double ingresos, double gastos) {
    return R(ingresos - gastos);
}

double SumaGastos184(double g1, double g2, double g3, double g4) {
    return R(g1 + g2 + g3 + g4);
}

TEntidad184 CargarEntidad184(int empresa) {
    TEntidad184 e;
    auto q = AbrirConsulta(
        kFicheroEmpresas184, "COD",
        "NIF,NOM,PERFIS,CODADM,VIA,DIR,NUM,POB,POS,NOMREP,CARREP,TEL,TIPEMP,TIPACT,TIPREG,NIFREP",
        0, {TCondicion::Igual("COD", empresa)});
    if (!q->next())
        return e;
    const auto t = [&](int i) { return q->value(i).toString().trimmed(); };
    e.Existe = true;
    e.NIF = t(0);
    e.Nombre = t(2).isEmpty() ? t(1) : t(1) + ", " + t(2);
    e.Administracion = t(3).toInt();
    e.Via = t(4);
    e.Direccion = t(5);
    e.Numero = TextoaEntero(t(6));
    e.Poblacion = t(7);
    e.Postal = q->value(8).toInt();
    e.NombreRepresentante = t(9);
    e.Cargo = t(10);
    e.Telefono = t(11);
    e.TipoEmpresa = q->value(12).toInt();
    e.TipoActividad = q->value(13).toInt();
    e.TipoRegimen = q->value(14).toInt();
    e.NIFRepresentante = t(15);
    return e;
}

QString ComprobarEntidad184(const TEntidad184& e) {
    if (e.TipoEmpresa < 3 || e.TipoEmpresa > 5)
        return QStringLiteral("A la empresa no le corresponde hacer el modelo 184");
    if (e.TipoRegimen == 0)
        return QString::fromUtf8("No se ha indicado el tipo de régimen en la ficha de la Empresa");
    return QString();
}

int TipoEntidad184(int tipoEmpresa) {
    switch (tipoEmpresa) {
    case 4:
        return 1;
    case 3:
        return 2;
    case 5:
        return 4;
    default:
        return 0;
    }
}

int RegimenActividad184(int regimenEmpresa, int regimenLinea) {
    switch (regimenEmpresa) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 3;
    default:
        return regimenLinea == 1 ? 2 : 3;
    }
}

int TipoActividadFichero184(int tipoActividad) {
    static const int tabla[] = {0, 1, 5, 4, 2, 3};
    return tipoActividad >= 1 && tipoActividad <= 5 ? tabla[tipoActividad] : 0;
}

bool HayEjercicioAnterior184(int ano, int tipo, int empresa) {
    return BuscarClave3(kFicheroMaestro184, ano - 1, tipo, empresa);
}

int CopiarAnterior184(TDetalleLineas& lineas, int fichero, const QStringList& campos,
                      const QStringList& ceros, int ano, int tipo, int empresa) {
    auto q = AbrirConsulta(fichero, "ANO,TIP,EMP,LIN", campos.join(','), 0,
                           CondicionesDeclaracion184(ano - 1, tipo, empresa));
    int n = lineas.SiguienteLinea() - 1;
    int copiadas = 0;
    while (q->next()) {
        QVariantList v;
        for (int i = 0; i < campos.size(); ++i)
            v << q->value(i);
        for (qsizetype i = 0; i < ceros.size(); ++i)
            v << 0;
        lineas.InsertarLinea(++n, campos + ceros, v);
        ++copiadas;
    }
    return copiadas;
}

QList<TErrorValidacion184> ValidarModelo184(const TDeclaracionInformativa& d) {
    QList<TErrorValidacion184> errores;
    const auto error = [&](const QString& epi, const QString& nif, const QString& nom,
                           const QString& texto) {
        errores << TErrorValidacion184{int(errores.size()) + 1, epi, nif, nom, texto};
    };
    // The key and sub-key of a line or member, against their lists.
    const auto claves = [&](const QString& cla, int sub, bool socio, const QString& epi,
                            const QString& nif, const QString& nom) {
        const QString que = socio ? QString::fromUtf8("Clave de rentas del socio")
                                  : QStringLiteral("Clave de rentas");
        if (cla.isEmpty()) {
            error(epi, nif, nom, que + " obligatoria");
            return;
        }
        if (!ClaveValida184(cla, socio)) {
            error(epi, nif, nom, QString::fromUtf8("%1 no válida: %2").arg(que, cla));
            return;
        }
        const int tipo = socio ? TipoSubclaveSocio184(cla) : TipoSubclaveRenta184(cla);
        if (!SubclaveValida184(tipo, sub))
            error(epi, nif, nom,
                  QString::fromUtf8("Subclave no válida para la clave %1: %2").arg(cla).arg(sub));
    };
    Recorrer184(kFicheroRentas184, "LIN", CamposRenta184(), d, [&](int, const QVariantList& v) {
        claves(Texto(v[rCLA]), v[rSUBCLA].toInt(), false, Texto(v[rEPI]), QString(), QString());
        return true;
    });
    Recorrer184(kFicheroSocios184, "LIN", CamposSocio184(), d, [&](int, const QVariantList& v) {
        QString nif = Texto(v[sNIFPER]);
        const QString rep = Texto(v[sNIFREP]);
        const QString nom = v[sNOM].toString().trimmed();
        const QString cla = Texto(v[sCLA]);
        const int sub = v[sSUBCLA].toInt();
        if (nif.isEmpty() && rep.isEmpty())
            error(QString(), nif, nom, QString::fromUtf8("N.I.F. del socio obligatorio"));
        QString mensaje;
        if (!nif.isEmpty() && ValidarNIF(nif, mensaje))
            error(QString(), nif, nom,
                  QString::fromUtf8("N.I.F. del socio incorrecto: %1").arg(mensaje));
        claves(cla, sub, true, QString(), nif, nom);
        if (v[sREDU].toDouble() != 0 && !ReduccionAdmitida184(cla, sub))
            error(
                QString(), nif, nom,
                QString::fromUtf8("No corresponde aplicar reducción a la clave de socio indicada"));
        return true;
    });
    return errores;
}

bool ListarErroresValidacion184(const QList<TErrorValidacion184>& errores, int tipo,
                                const QString& rutaPdf) {
    auto filas = CrearFicheroMemoria("Errores06", "I_LIN*,S10_EPI,S14_NIF,S50_NOM,S200_TEX");
    if (!filas)
        return false;
    filas->Open();
    for (const TErrorValidacion184& e : errores) {
        filas->Append();
        filas->FieldByName("LIN").SetValue(e.Numero);
        filas->FieldByName("EPI").SetValue(e.Epigrafe);
        filas->FieldByName("NIF").SetValue(e.NIF);
        filas->FieldByName("NOM").SetValue(e.Nombre);
        filas->FieldByName("TEX").SetValue(e.Texto);
        filas->Post();
    }
    TInforme i;
    i.Nombre = "Errores06";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 7;
    i.Cabecera = {QString::fromUtf8("{1}1{4}EPI{5}Epígrafe{7}1{9}1"),
                  "{1}1{4}NIF{5}N.I.F.{7}60{9}1", "{1}1{4}NOM{5}Nombre{7}150{9}1",
                  "{1}1{4}TEX{5}Error{7}400{9}11"};
    i.Inicializar();
    i.Titulo = "Errores del modelo 184";
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "LIN");
}

bool SalidaEnCarpeta184(int salida, int ano) {
    return salida == kSalidaFichero184 || ano >= kPrimerAnoValidado184;
}

RegistroMaestro184 RegistroMaestroModelo184(const TDeclaracionModelo184& d, const TEntidad184& e,
                                            int salida, int tiempoEspera, bool hojaAdicional,
                                            const QString& carpeta) {
    RegistroMaestro184 m;
    InicializarRegistroMaestro184(m);
    m.Internet = salida == kSalidaFichero184;
    if (SalidaEnCarpeta184(salida, d.Ejercicio)) {
        const bool windows = carpeta.contains('\\') && !carpeta.contains('/');
        m.RutaFichero = carpeta.isEmpty() || carpeta.endsWith('/') || carpeta.endsWith('\\')
                            ? carpeta
                            : carpeta + (windows ? "\\" : "/");
        m.NombreFichero = NombreFicheroModelo184(d.Empresa, d.Ejercicio);
    }
    if (tiempoEspera != 0)
        m.TiempoEspera = tiempoEspera;
    m.Ejercicio = d.Ejercicio;
    m.NIFDeclarante = e.NIF;
    m.Nombre = e.Nombre;
    m.Administracion = e.Administracion;
    m.SiglaDireccion = e.Via;
    m.Direccion = e.Direccion;
    m.NumeroDireccion = e.Numero;
    m.Poblacion = e.Poblacion;
    m.Provincia = e.Postal / 1000;
    m.CodigoPostal = e.Postal;
    m.FechaEmision = d.FechaEmision;
    m.NombreFirmante = e.NombreRepresentante;
    m.CargoFirmante = e.Cargo;
    m.TelefonoContacto = e.Telefono;
    m.NombreContacto = e.NombreRepresentante;
    m.Complementaria = d.Tipo == kDeclaracionComplementaria;
    m.Sustitutiva = d.Tipo == kDeclaracionSustitutivaInformativa;
    m.Anterior = d.Anterior;
    m.HojaAdicional = hojaAdicional;
    m.CifraNegocios = d.CifraNegocios;
    m.TipoEntidad = TipoEntidad184(e.TipoEmpresa);
    m.Actividad = e.TipoActividad == 1 ? 1 : e.TipoActividad == 2 ? 2 : 5;
    m.NifRepresentante = e.NIFRepresentante;
    m.NomRepresentante = e.NombreRepresentante;
    return m;
}

RegistroDetalle184 DetalleRenta184(const QVariantList& v, int regimenEmpresa) {
    RegistroDetalle184 l;
    InicializarRegistroDetalle184(l);
    l.Socios = false;
    l.Clave = Texto(v[rCLA]);
    l.Subclave = v[rSUBCLA].toInt();
    const double ren = v[rREN].toDouble();
    if (l.Clave == "A" || l.Clave == "C" || l.Clave == "D") {
        l.Ingresos = v[rING].toDouble();
        l.Gastos = v[rGAS].toDouble();
        l.Rentas = ren;
    }
    if (l.Clave == "D") {
        l.Regimen = RegimenActividad184(regimenEmpresa, v[rTIPREG].toInt());
        l.TipoActividad = TipoActividadFichero184(v[rTIPACT].toInt());
        l.Epigrafe = v[rEPI].toString().trimmed();
        l.Gastos1 = v[rGAS1].toDouble();
        l.Gastos2 = v[rGAS2].toDouble();
        l.Gastos3 = v[rGAS3].toDouble();
        l.Gastos4 = v[rGAS4].toDouble();
    } else if (l.Clave == "C") {
        l.Situacion = v[rSIT].toInt();
        l.Catastral = v[rREFCAT].toString().trimmed();
    } else if (l.Clave == "G" || l.Clave == "M") {
        l.Ganancias = ren;
    } else if (l.Clave == "I") {
        l.Deducciones = ren;
    } else if (l.Clave == "K") {
        l.Retenciones = ren;
    }
    return l;
}

RegistroDetalle184 DetalleSocio184(const QVariantList& v) {
    RegistroDetalle184 l;
    InicializarRegistroDetalle184(l);
    l.Socios = true;
    l.NIFSocio = Texto(v[sNIFPER]);
    l.NIFRepresentante = Texto(v[sNIFREP]);
    l.Nombre = v[sNOM].toString().trimmed();
    l.Provincia = v[sPRO].toInt();
    l.Miembro31Dic = v[sMIE31].toString().trimmed() == "*";
    l.DiasMiembro = v[sNUMDIA].toInt();
    l.Participacion = v[sPORPAR].toDouble();
    l.Clave = Texto(v[sCLA]);
    l.Subclave = v[sSUBCLA].toInt();
    l.Ingresos = v[sDUV].toDouble();
    l.Domicilio = v[sDOM].toString().trimmed();
    l.Reduccion = v[sREDU].toDouble();
    return l;
}

void EscribirModelo184(RegistroMaestro184& m, const TDeclaracionInformativa& d,
                       int regimenEmpresa) {
    AbrirFicheroModelo184(m);
    Recorrer184(kFicheroRentas184, "LIN", CamposRenta184(), d, [&](int, const QVariantList& v) {
        GrabarRegistroDetalle184(m, DetalleRenta184(v, regimenEmpresa));
        return true;
    });
    Recorrer184(kFicheroSocios184, "NIFPER,LIN", CamposSocio184(), d,
                [&](int, const QVariantList& v) {
                    GrabarRegistroDetalle184(m, DetalleSocio184(v));
                    return true;
                });
    GenerarFicheroModelo184(m);
}

QStringList ErroresModelo184(const RegistroMaestro184& m) {
    QStringList e;
    for (int i = 0; i < std::min(m.NumeroErrores, kErrores184); ++i)
        e << m.Errores[size_t(i)];
    return e;
}

bool ListarErroresModelo184(const RegistroMaestro184& m, int empresa, int tipo,
                            const QString& rutaPdf) {
    auto filas = CrearFicheroMemoria("Informe30", "I_LIN*,I_EMP,S200_TEX");
    if (!filas)
        return false;
    filas->Open();
    const QStringList errores = ErroresModelo184(m);
    for (int i = 0; i < errores.size(); ++i) {
        filas->Append();
        filas->FieldByName("LIN").SetValue(i + 1);
        filas->FieldByName("EMP").SetValue(empresa);
        filas->FieldByName("TEX").SetValue(errores[i]);
        filas->Post();
    }
    TInforme i;
    i.Nombre = "Informe30";
    i.TipoLetra = "Arial";
    i.TamanoLetra = 7;
    i.Cabecera = {"{1}1{4}TEX{5}Error{7}1{9}11"};
    i.Inicializar();
    i.Titulo = "Errores producidos en el Modelo 184";
    i.FicheroDataSet = filas.get();
    i.RutaPDF = rutaPdf;
    return i.Listar(tipo, "LIN");
}
