#include "app/Referencias.h"

#include "app/Aplicacion.h"
#include "app/FuenteRemota.h"
#include "app/TablasMemoria.h"
#include "platform/Rutas.h"
#include "platform/Cp1252.h"
#include "platform/NumeroEs.h"

#include <QDir>
#include <QStringList>


namespace {

QString lista(const char* prefijo, int desde, int hasta) {
    QStringList l;
    for (int i = desde; i <= hasta; ++i)
        l << QString("%1%2").arg(QLatin1String(prefijo)).arg(i);
    return l.join(',');
}

QString especificacion916() {
    QStringList l{"S6_EPI*", "S60_NOM", lista("S40_DESIR", 1, 7), lista("S15_UNIIR", 1, 7), lista("S40_DESIV", 1, 7),
                  lista("S15_UNIIV", 1, 7), "S1_RE", lista("S1_PERIR", 1, 7), "S1_MOD", "I_CNAE"};
    for (int i = 1; i <= 7; ++i)
        l << "I_SUM" + QString::number(i) + "1" << "I_SUM" + QString::number(i) + "2";
    l << "I_CORACT";
    return l.join(',');
}

const char* kEspecificacion915 =
    "I_COD*,S200_NOM,I_CON,S30_COL,S30_CUA,S30_DUR,R_FIJ,I_TIPBON,I_MES1,I_MES2,I_MES3,I_MES4,I_MES5,"
    "R_CON1,R_CON2,R_CON3,R_CON4,R_CON5,R_ACC1,R_ACC2,R_ACC3,R_ACC4,R_ACC5,I_GRU,I_CODBON,R_CONT1,R_ACCT1,"
    "R_FIJ2,R_FIJ3,I_FECFIN,R_PAG1,R_PAG2,I_COL1,I_COL2,I_COL3";
const char* kEspecificacionAnual =
    "I_TIP*,I_COD*,S100_NOM,I_CON,S30_COL,S30_CUA,S30_DUR,R_FIJ,I_TIPBON,I_MES1,I_MES2,I_MES3,I_MES4,I_MES5,"
    "R_CON1,R_CON2,R_CON3,R_CON4,R_CON5,R_CON6,R_ACC1,R_ACC2,R_ACC3,R_ACC4,R_ACC5,R_ACC6,R_IT,R_IMS,R_CAM1,"
    "R_CAM2,R_CAM3";

const QChar kFF = platform::kSeparador;

int entero(const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

double real(const QString& t) {
    bool ok = false;
    const double d = platform::parseC(t.trimmed(), &ok);
    return ok ? d : 0.0;
}

QVariant convertir(platform::TFieldType tipo, const QString& item) {
    if (platform::EsTipoEntero(tipo))
        return entero(item);
    if (platform::EsTipoReal(tipo))
        return real(item);
    return item;
}

// The items of a line that feed the fields, in field order.
QStringList itemsDeCampos(int numero, const QStringList& it, int campos) {
    auto item = [&](int i) { return i < it.size() ? it[i] : QString(); };
    QStringList out;
    if (numero == 916) { // items 1..55 (item 0, the activity type, is not read)
        for (int i = 1; i <= campos; ++i)
            out << item(i);
    } else if (numero == 918) { // TIPACT, EPI, NOM, CNAE, MOD
        out << item(0) << item(1) << item(2) << item(40) << item(39);
    } else {
        for (int i = 0; i < campos; ++i)
            out << item(i);
    }
    return out;
}

// Inserts the row of the key values, or takes the existing one, and sets
// every field.
bool ponerFila(TClientDataSet& t, int claves, const QVariantList& valores, QString* error) {
    if (!t.FindKey(valores.mid(0, claves))) {
        if (!t.Append())
            return false;
    } else if (!t.Edit()) {
        return false;
    }
    for (int i = 0; i < valores.size(); ++i)
        if (!t.Fields(i).SetValue(valores[i])) {
            if (error)
                *error = "Error al Grabar el Campo " + t.FieldDefAt(i).Name;
            t.Cancel();
            return true; // the build goes on with the next line
        }
    return t.Post();
}

QString rutaFichero(const TAplicacion& a, const TDefinicionReferencia& def) {
    return QDir(a.RutaPrograma("QBXUTIL/FICHEROS")).filePath(def.fichero);
}

// A year's table (926 to 938) whose file is not there yet is empty.
bool esAnual(int numero) { return numero >= 926 && numero <= 938; }

// Whether the table can be built after the read (or the look) of its file:
// the file was there, or it is a year's table whose file is not there yet.
// Otherwise false, with the reason.
bool lecturaAdmitida(platform::ReadResult r, int numero, const QString& ruta, QString* error) {
    if (r == platform::ReadResult::Ok || (r == platform::ReadResult::Missing && esAnual(numero)))
        return true;
    if (error)
        *error = "No se puede leer el fichero " + ruta;
    return false;
}

} // namespace

bool FicheroReferenciaLegible(int numero, const TAplicacion& a, QString* error) {
    TDefinicionReferencia def;
    if (!DefinicionReferencia(numero, a.FAplicacion, &def)) {
        if (error)
            *error = QString("El fichero %1 no es una tabla de referencia").arg(numero);
        return false;
    }
    if (def.fichero.isEmpty() && numero == 901)
        return true;
    // Hosted mode: the reference-data service is asked when the table is
    // built; only its presence is checked here.
    if (UsaFuenteRemota(a)) {
        if (FuenteRemota())
            return true;
        if (error)
            *error = QString::fromUtf8("El servicio de datos de referencia no está disponible");
        return false;
    }
    if (def.fichero.isEmpty())
        return true;
    const QString ruta = rutaFichero(a, def);
    return lecturaAdmitida(platform::fileReadable(ruta), numero, ruta, error);
}

bool DefinicionReferencia(int numero, const QString& producto, TDefinicionReferencia* def) {
    struct Fila {
        int numero;
        const char* nombre;
        const char* especificacion;
        const char* fichero;
        bool coma;
    };
    static const Fila filas[] = {
        {901, "Meses", "I_COD*,S10_NOM", "", false},
        {903, "Fichero903", "I_TIP*,I_COD*,S200_NOM,I_CON,S30_COL,S20_CUA,S1_DUR,I_TIPBON,I_MES1,R_FIJ", "NOMN006.TXT", false},
        {904, "Contrata904", "I_TIP*,I_COD*,S1_CLA,S70_NOM", "NOMN021.TXT", false},
        {905, "Ocupacion905", "I_COD*,S100_NOM,I_CNO94", "NOMN002.TXT", false},
        {907, "Conta", "I_TIP*,I_COD*,S100_NOM,S250_CTAS,S1_PYM,S1_SFLABR,S1_SFLPYM,S1_COOABR,S1_COOPYM,S60_TIT2,S60_TIT3",
         "CONN002.TXT", false},
        {908, "Nomina", "I_TIP*,I_COD*,I_GRU,S200_NOM", "NOMN005.TXT", false},
        {911, "Fichero911", "I_COD*,S40_NOM", "FICN008.TXT", true},
        {912, "Fichero912", "I_COD*,S30_NOM,S2_PAIFIS,S1_PARA,S1_EUR,S3_ISO3", "FICN009.TXT", true},
        {913, "Fichero913", "I_COD*,S40_NOM", "FICN010.TXT", true},
        {914, "Fichero914", "I_COD*,S40_NOM", "FICN011.TXT", true},
        {915, "Fichero915", nullptr, "NOMN020.TXT", false},
        {916, "Fichero916", nullptr, "ESTN012.TXT", false},
        {917, "Fichero917", nullptr, "ESTN013.TXT", false},
        {918, "Fichero918", "I_TIPACT*,S6_EPI*,S60_NOM,I_CNAE,S1_MOD", "FICN012.TXT", false},
        {919, "Fichero919", "I_TIP*,I_COD*,S50_NOM,I_PRO,S30_TEX", "FICN018.TXT", true},
        {920, "TiposVia", "I_TIP*,S5_COD*,S50_NOM", "FICN015.TXT", true},
        {922, "TablaCNAE", "I_ANO*,S5_COD*,S100_NOM,R_IT,R_IMS", "NOMN016.TXT", false},
        {923, "Fichero923", "I_TIP*,I_ANO*,I_LIN*,I_FEC,S100_NOM,I_TIPO,I_MOD", nullptr, false},
    };
    TDefinicionReferencia d;
    d.numero = numero;
    if (esAnual(numero)) {
        d.nombre = "Fichero" + QString::number(numero);
        d.especificacion = kEspecificacionAnual;
        d.fichero = numero == 926 ? QString("NOMN014.TXT") : QString("NOMN%1.TXT").arg(numero + 1080);
        d.separador = ',';
        *def = d;
        return true;
    }
    for (const Fila& f : filas) {
        if (f.numero != numero)
            continue;
        d.nombre = f.nombre;
        d.separador = f.coma ? QChar(',') : kFF;
        if (numero == 915)
            d.especificacion = kEspecificacion915;
        else if (numero == 916)
            d.especificacion = especificacion916();
        else if (numero == 917)
            d.especificacion = "I_ANO*,S6_EPI*," + lista("R_IMPIR", 1, 7) + "," + lista("R_IMPIV", 1, 7) +
                               ",R_RED,R_LIM,R_PORTRI,R_PORMIN";
        else
            d.especificacion = f.especificacion;
        if (numero == 923)
            d.fichero = producto == "QBXNOM"   ? "NOMN022.TXT"
                        : producto == "QBXCON" ? "CONN005.TXT"
                        : producto == "QBXEST" ? "ESTN014.TXT"
                                               : "FICN013.TXT";
        else
            d.fichero = f.fichero;
        *def = d;
        return true;
    }
    return false;
}

std::unique_ptr<TClientDataSet> CrearFichero900(int numero, const TAplicacion& a, QString* error) {
    auto fallo = [&](const QString& t) {
        if (error)
            *error = t;
        return std::unique_ptr<TClientDataSet>();
    };
    TDefinicionReferencia def;
    if (!DefinicionReferencia(numero, a.FAplicacion, &def))
        return fallo(QString("El fichero %1 no es una tabla de referencia").arg(numero));
    QString e;
    std::unique_ptr<TClientDataSet> t = CrearFicheroMemoria(def.nombre, def.especificacion, &e);
    if (!t || !t->CreateDataSet())
        return fallo(e.isEmpty() && t ? t->UltimoError() : e);
    int claves = 0;
    for (const QString& item : def.especificacion.split(','))
        if (item.endsWith('*'))
            ++claves;
    const int campos = t->FieldCount();

    if (numero == 901) {
        static const char* meses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio",
                                      "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
        for (int m = 1; m <= 12; ++m)
            ponerFila(*t, 1, {m, QString(meses[m - 1])}, error);
        t->First();
        return t;
    }
    if (UsaFuenteRemota(a)) {
        // The service's rows in the order received: the key columns find
        // the row (a later record with the same keys overwrites it), the
        // other columns take the record's values; a missing value is empty
        // text or 0.
        TFuenteRemota* fuente = FuenteRemota();
        if (!fuente)
            return fallo(QString::fromUtf8("El servicio de datos de referencia no está disponible"));
        QList<TFilaRemota> filas;
        try {
            filas = fuente->Referencia(a, numero);
        } catch (const std::exception& ex) {
            return fallo(QString::fromUtf8(ex.what()));
        }
        for (const TFilaRemota& fila : filas) {
            QVariantList valores;
            for (int i = 0; i < campos; ++i)
                valores << convertir(t->FieldDefAt(i).DataType, fila.value(t->FieldDefAt(i).Name));
            if (!ponerFila(*t, claves, valores, error))
                return fallo(t->UltimoError());
        }
        t->First();
        return t;
    }
    const QString ruta = rutaFichero(a, def);
    QByteArray contenido;
    if (!lecturaAdmitida(platform::readWholeFile(ruta, &contenido), numero, ruta, error))
        return nullptr;
    for (const QString& linea : platform::lineasCp1252(contenido)) {
        if (linea.isEmpty())
            continue;
        const QStringList items = itemsDeCampos(numero, linea.split(def.separador), campos);
        QVariantList valores;
        for (int i = 0; i < campos; ++i)
            valores << convertir(t->FieldDefAt(i).DataType, items.value(i));
        if (!ponerFila(*t, claves, valores, error))
            return fallo(t->UltimoError());
    }
    t->First();
    return t;
}
