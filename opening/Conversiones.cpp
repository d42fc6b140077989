#include "opening/Conversiones.h"

#include "app/Aplicacion.h"
#include "common/FormatoTexto.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/CopiaFilas.h"
#include "data/ErrorDatos.h"
#include "data/TablaFicheros.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantList>

namespace {

// The joins a copy may ask for: the row's company (file 1 by EMP) and its
// status row (file 11 by EMP, year, period and the return's code).
enum : int { kUnionEmpresa = 0, kUnionEstado = 1 };

// One copy of a conversion.
struct TBucle {
    const char* titulo;  // shown while it runs ("Modelo 111: ")
    int origen;
    int destino;
    bool vaciar;         // the target is rebuilt from scratch
    // The values of the target's key fields, in key order: a source field
    // name, a number (a constant), "TIPCOM" (the declaration type of the
    // complementary flag DECCOM) or "PER-5" (the monthly periods 6 to 17
    // numbered 1 to 12).
    const char* claves;
    // Target fields, "NAME" (the source field of that name) or
    // "NAME=SOURCE", SOURCE a field or "@FECLIS" / "@FECINT" (the status
    // dates of file 11) or "@IBAN" (the company's account for the payment
    // methods 2 and 3). Empty: every field of the source that the target
    // has, by name, and an existing target row is rewritten.
    QString campos;
    int estado = 0;          // return code in file 11
    const char* periodo = "PER";
    bool desde2015 = false;  // only the rows of 2015 and later
    // With `campos` empty: the source fields whose target has another name
    // or another kind, as "TARGET=SOURCE" ("@CLAVE349" for the operation
    // key of return 349, letter or digit in the old layout, a code now).
    const char* renombres = "";
};

// "CAS" 1..18 as "CAS1,CAS2,...", with `desde` the first source number
// ("CAS25=CAS19,...") when the boxes are renumbered.
QString serie(const QString& prefijo, int primero, int ultimo, int desde = 0, const QString& origen = {}) {
    QStringList l;
    for (int i = primero; i <= ultimo; ++i)
        l << (desde ? prefijo + QString::number(i) + "=" + (origen.isEmpty() ? prefijo : origen) +
                          QString::number(desde + i - primero)
                    : prefijo + QString::number(i));
    return l.join(',');
}

QString lista(std::initializer_list<QString> partes) {
    QStringList l;
    for (const QString& p : partes)
        if (!p.isEmpty())
            l << p;
    return l.join(',');
}

const QString kPago = "FECEMI=FEC,MODPAG,NRC,JUS,FECLIS=@FECLIS,FECFIC=@FECINT,IBAN=@IBAN";

QList<TBucle> bucles(int n) {
    switch (n) {
    case 1:
        return {{"Modelo 347: ", 13, 413, false, "ANO,1,EMP", {}},
                {"Modelo 347 (Declarados): ", 14, 414, false, "ANO,1,EMP,LIN", {}},
                {"Modelo 347 (Inmuebles): ", 43, 443, false, "ANO,1,EMP,LIN", {}}};
    case 2:
        return {{"Modelo 180: ", 8, 78, false, "ANO,1,EMP", {}},
                {"Modelo 180 (Perceptores): ", 9, 79, false, "ANO,1,EMP,LIN", {}},
                {"Modelo 349: ", 402, 92, false, "EJE,1,EMP,PER", {}},
                {"Modelo 349 (Operaciones): ", 403, 93, false, "ANO,1,EMP,PER,LIN", {}, 0, "PER", false,
                 "BASIMP=IMP,CODPAS=PAI,CLA=@CLAVE349"}};
    case 3:
        return {{"Modelo 180: ", 78, 416, true, "ANO,TIP,EMP", "PER,BAS,RET,FECEMI,FECGRA,FECLIS,FECFIC,DECANT"},
                {"Modelo 180 (Perceptores): ", 79, 417, true, "ANO,TIP,EMP,LIN",
                 "NIF,NIFREP,NOM,PRO,MOD,BAS,PORRET,RET,DEV"}};
    case 4:
        return {{"Modelo 202: ", 30, 31, true, "ANO,PER,1,EMP",
                 lista({"FECEMI,DUV", serie("CAS", 1, 34), "JUS,MODPAG,NRC,NEG,FECINI", serie("DATAD", 1, 9)})}};
    case 6:
        return {{"Modelo 303: ", 410, 412, true, "ANO,EMP,PER-5,TIPDEC",
                 lista({"IMPDEV,IMPCOM,SINACT,MODPAG,FECEMI,IMPING,NRC,FECCON,CAS74,CAS75,JUS", serie("CAS", 1, 71),
                        serie("MAR", 1, 16), "IBAN=@IBAN"})}};
    case 7:
        return {{"Modelo 111: ", 51, 200, true, "ANO,EMP,PER,TIPCOM",
                 lista({"IMPING=CAS25", kPago, serie("CAS", 1, 18), serie("CAS", 25, 30, 19),
                        "CAS19=PER8,CAS20=IMP8,CAS21=RET8,CAS22=PER9,CAS23=IMP9,CAS24=RET9"}),
                 1},
                {"Modelo 115: ", 50, 47, true, "ANO,EMP,PER,TIPCOM", lista({serie("CAS", 1, 5), "IMPING=CAS6", kPago}), 2},
                {"Modelo 216: ", 58, 201, true, "ANO,EMP,PER,TIPCOM",
                 lista({serie("CAS", 1, 5), "CAS6=CASDED,CAS7=CAS6,IMPING", kPago}), 10},
                {"Modelo 123: ", 57, 59, true, "ANO,EMP,PER,TIPCOM", lista({serie("CAS", 1, 8), "IMPING=CASI", kPago}), 8},
                {"Modelo 309: ", 77, 87, true, "ANO,EMP,PER,TIPDEC",
                 lista({serie("CAS", 1, 23), serie("CHE", 1, 12), serie("TEX", 1, 14), serie("ENT", 1, 3),
                        "FECEMI,MODPAG,NRC,JUS,IMPING,FECLIS=@FECLIS,FECFIC=@FECINT,IBAN=@IBAN,CAS24=IMPING"}),
                 15}};
    case 8:
        return {{"Modelo 130: ", 52, 192, true, "ANO,EMP,1000,PER,1",
                 lista({serie("CAS", 1, 12),
                        "CAS13=CASI13,CAS14=CASI14,CAS15=CASI15,CAS16=DEDVIV,CAS17=CASI16,CAS18=CAS17,CAS19=CAS18",
                        "IMPING=ING,FECLIS=@FECLIS,FECFIC=@FECINT,FECEMI=FEC,MODPAG,NRC,ADED,RESNEG,IBAN=@IBAN"}),
                 3, "PER", true},
                {"Modelo 131: ", 53, 193, true, "ANO,EMP,1000,MES,1",
                 lista({serie("EPI", 1, 5), serie("REN", 1, 5), serie("POR", 1, 5), serie("RES", 1, 5), "CAS1=TOTREN",
                        serie("CAS", 2, 8, 1), "CAS9=CAS400,CAS10=CAS8,CAS11=CAS9,CAS12=DEDVIV", serie("CAS", 13, 15, 10),
                        "IMPING=ING,RESNEG,FECLIS=@FECLIS,FECFIC=@FECINT,FECEMI=FEC,MODPAG,NRC,IBAN=@IBAN"}),
                 4, "MES", true}};
    default:
        return {};
    }
}

TValorCopia valorClave(const QString& item) {
    bool numero = false;
    const qint64 constante = item.toLongLong(&numero);
    if (numero)
        return TValorCopia::Constante(constante);
    if (item == "TIPCOM")
        return TValorCopia::Si(TCondicion::Igual("DECCOM", "*"), TValorCopia::Constante(2),
                               TValorCopia::Constante(1));
    if (item == "PER-5")
        return TValorCopia::Si(TCondicion::Comparar("PER", TOperador::Mayor, 5), TValorCopia::Campo("PER", -5),
                               TValorCopia::Campo("PER"));
    return TValorCopia::Campo(item);
}

// The operation keys of return 349 in the order of their codes 1..7.
const char kClaves349[] = "ESAITMH";

// The old text key (its letter, or already its code as a digit) as the
// code; anything else becomes 0, which the file lists as a wrong key.
TValorCopia valorClave349() {
    TValorCopia v = TValorCopia::Constante(0);
    for (int codigo = 7; codigo >= 1; --codigo) {
        const QChar letra = QLatin1Char(kClaves349[codigo - 1]);
        v = TValorCopia::Si(TCondicion::EnLista("CLA", {QString(letra), QString(letra.toLower()),
                                                        QString::number(codigo)}),
                            TValorCopia::Constante(codigo), v);
    }
    return v;
}

TValorCopia valorCampo(const QString& origen) {
    if (origen == "@CLAVE349")
        return valorClave349();
    if (origen == "@FECLIS" || origen == "@FECINT")
        return TValorCopia::Unido(kUnionEstado, origen.mid(1));
    if (origen == "@IBAN")
        return TValorCopia::Si(TCondicion::EnLista("MODPAG", {2, 3}), TValorCopia::Unido(kUnionEmpresa, "CCC"),
                               TValorCopia::Constante(QString()));
    return TValorCopia::Campo(origen);
}

// The source field a target value reads.
QString campoFuente(const QString& origen) {
    return origen == "@CLAVE349" ? QStringLiteral("CLA") : origen;
}

const TFichero& definicion(int fichero) {
    TFicheroAbierto* f = TablaFicheros().Fichero(fichero);
    if (!f)
        RechazarDatos(QString("El fichero %1 no está disponible").arg(fichero));
    return f->definicion;
}

TCopiaFilas copiaDe(const TBucle& b) {
    TCopiaFilas c;
    c.origen = b.origen;
    c.destino = b.destino;
    const TFichero& destino = definicion(b.destino);
    const QStringList claves = destino.Claves();
    const QStringList items = QString(b.claves).split(',');
    if (items.size() != claves.size())
        RechazarDatos(QString("El fichero %1 no tiene la clave de la conversión").arg(b.destino));
    for (qsizetype i = 0; i < claves.size(); ++i) {
        c.campos << claves[i];
        c.valores << valorClave(items[i]);
    }
    const auto anadir = [&c](const QString& item) {
        const qsizetype igual = item.indexOf('=');
        c.campos << (igual < 0 ? item : item.left(igual));
        c.valores << valorCampo(igual < 0 ? item : item.mid(igual + 1));
    };
    if (b.campos.isEmpty()) {
        // Every later field of the source that the target has under the
        // same name (blobs never), over what the target holds; a renamed
        // one goes to its new name.
        QHash<QString, QString> renombres;
        for (const QString& r : QString(b.renombres).split(',', Qt::SkipEmptyParts)) {
            renombres.insert(campoFuente(r.mid(r.indexOf('=') + 1)), r);
        }
        const TFichero& origen = definicion(b.origen);
        const int nOrigen = int(origen.Claves().size());
        for (int i = nOrigen; i < origen.Campos.size(); ++i) {
            const TCampo& campo = origen.Campos[i];
            if (campo.TipoDato == kDatoBlob || campo.TipoDato == kDatoOtro)
                continue;
            const auto r = renombres.constFind(campo.Nombre);
            if (r != renombres.cend()) {
                if (destino.IndiceCampo(r->left(r->indexOf('='))) < 0)
                    RechazarDatos(QString("El fichero %1 no tiene el campo %2").arg(b.destino).arg(*r));
                anadir(*r);
                continue;
            }
            if (destino.IndiceCampo(campo.Nombre) < 0 || claves.contains(campo.Nombre))
                continue;
            c.campos << campo.Nombre;
            c.valores << TValorCopia::Campo(campo.Nombre);
        }
        c.conservar = true;
    } else {
        for (const QString& item : b.campos.split(','))
            anadir(item);
    }
    const bool conEmpresa = b.campos.contains("@IBAN");
    const bool conEstado = b.estado != 0;
    if (conEmpresa || conEstado)
        c.uniones << TUnionCopia{1, {TValorCopia::Campo("EMP")}};
    if (conEstado)
        c.uniones << TUnionCopia{11, {TValorCopia::Campo("EMP"), TValorCopia::Campo("ANO"),
                                      TValorCopia::Campo(b.periodo), TValorCopia::Constante(b.estado)}};
    if (b.desde2015)
        c.condiciones << TCondicion::Comparar("ANO", TOperador::MayorIgual, 2015);
    return c;
}

// Conversion 5: the 303 flag of the companies obliged to 310, 311, 370 or 371.
void convertirObligaciones(TAplicacion& a) {
    struct TFila {
        QVariant cod;
        QString obltri;
    };
    QList<TFila> filas;
    {
        auto q = AbrirConsulta(1, "COD", "COMPLE,OBLTRI", 0);
        while (q && q->next()) {
            QVariant cod, nombre, obltri;
            ValorCampo(*q, "COD", cod);
            ValorCampo(*q, "COMPLE", nombre);
            ValorCampo(*q, "OBLTRI", obltri);
            filas << TFila{cod, obltri.toString()};
        }
        CerrarConsulta(q);
    }
    a.ProcesarLabelSplash(2, QString::fromUtf8("Empresas: %1").arg(filas.size()));
    for (const TFila& f : filas) {
        const QString nuevo = ObligacionesConvertidas(f.obltri);
        if (nuevo != f.obltri)
            AccesoDatos().ModificarRegistroValores(1, {f.cod}, {"OBLTRI"}, {nuevo});
    }
}

} // namespace

QString ObligacionesConvertidas(const QString& obltri) {
    QString t = FormatearTexto(obltri, 15, 14);
    t = t.left(14).leftJustified(14, ' ');
    for (int p : {8, 9, 11, 12})
        if (t[p - 1] == '*')
            t[6] = '*';
    return t;
}

bool CambioVersion(TAplicacion& a, int n, const QDate& hoy) {
    a.MensajeProceso = QString::fromUtf8("Procesando Versión ") + QString::number(n);
    const int marca = kMarcaConversiones + n;
    if (BuscarClave1(10, marca))
        return false;
    TFicheroAbierto* parametros = TablaFicheros().Fichero(10);
    if (!parametros)
        RechazarDatos(QString::fromUtf8("El fichero de parámetros no está disponible"));
    a.ProcesarLabelSplash(1, QString::fromUtf8("Realizando cambio de versión Nº ") + QString::number(n));
    TTransaccion t(parametros->conexion);
    // The marker goes first: it takes the set's write lock, so a second
    // workstation finds it (or waits) instead of converting again.
    if (!AccesoDatos().AltaRegistroValores(10, {marca}, {"POS"}, {hoy.toString("yyyyMMdd")}))
        return false;
    if (n == 5) {
        convertirObligaciones(a);
    } else {
        for (const TBucle& b : bucles(n)) {
            a.ProcesarLabelSplash(2, QString::fromUtf8(b.titulo));
            const TCopiaFilas c = copiaDe(b);
            if (b.vaciar)
                VaciarFichero(b.destino);
            AccesoDatos().CopiarFilas(c);
        }
    }
    t.Confirmar();
    a.ProcesarLabelSplash(2, QString());
    return true;
}

void CambiosdeVersion(TAplicacion& a, const QDate& hoy) {
    for (int n = 1; n <= kConversiones; ++n)
        CambioVersion(a, n, hoy);
}
