#include "opening/Chequeo.h"

#include "opening/CamposRenombrados.h"

#include "app/FuenteRemota.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "opening/ConexionBaseDatos.h"
#include "data/Ddl.h"
#include "data/Esquema.h"
#include "opening/Productos.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QThread>

#include <algorithm>

namespace {

QString programa(const TAplicacion& a) {
    return a.AplicacionPrincipal.isEmpty() ? a.FAplicacion : a.AplicacionPrincipal;
}

bool pasoComun(const TAplicacion& a) {
    return !a.VersionRemota && !a.FAplicacion.isEmpty() && a.FAplicacion != "QBXSOF" &&
           a.FAplicacion != "ZIREDE" && ExisteCatalogoComun(a);
}

QString prefijoPaso(const TAplicacion& a, int paso) {
    return (paso == 2 || a.FAplicacion == "QBXSOF") ? QString("QBX") : a.FBDatos;
}

// The splash lines are only written while a splash window shows them.
bool conSplash(const TAplicacion& a) { return a.Tag == 0 && a.Splash() != nullptr; }

int progreso(int total, int n) { return total > 0 ? int(100.0 / total * n) : 0; }

void llenarCatalogoDatos(const TCatalogosAbiertos& c) {
    TCatalogo& cat = Catalogo();
    cat.Vaciar();
    auto anadir = [&cat](const TCatalogoProducto& p, int base) {
        // Both lists are sorted by file number: one pass over the columns.
        auto campo = p.campos.cbegin();
        for (const TFilaFichero& f : p.ficheros) {
            const int numero = base + f.COD;
            cat.AnadirFichero(numero, f.esTemporal(), f.NOM);
            while (campo != p.campos.cend() && campo->FIC < f.COD)
                ++campo;
            for (; campo != p.campos.cend() && campo->FIC == f.COD; ++campo)
                cat.AnadirCampo(numero, campo->CAM, campo->TIP, campo->LON, campo->esClave(), campo->NOM);
        }
    };
    anadir(c.producto, 0);
    if (c.hayComun)
        anadir(c.comun, 45000);
}

// The workstation's working file is made afresh at every open: the old one
// goes (an empty file is already an empty database and stays), and the
// connection is opened when the catalogue's first working table is made
// (only working tables live there).
QString rutaFicheroTemporal(const TAplicacion& a) {
    return platform::joinPath(a.RutaTemporales, a.FBDatos + ".sdb");
}

void prepararFicheroTemporal(TAplicacion& a) {
    if (a.ConexionTemporales.isEmpty())
        a.ConexionTemporales = kConexionTemporales;
    CerrarConexion(a.ConexionTemporales);
    const QString ruta = rutaFicheroTemporal(a);
    const QFileInfo fichero(ruta);
    if (!fichero.isFile() || fichero.isSymLink() || fichero.size() != 0)
        QFile::remove(ruta);
}

void abrirFicheroTemporal(TAplicacion& a) {
    const QString err = AbrirConexionSQLite(a.ConexionTemporales, rutaFicheroTemporal(a));
    if (!err.isEmpty())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, err);
}

// The tables read by the table creation, kept for the structure check that
// follows it in the same open (reading a schema of hundreds of tables twice
// would double the cost of an open).
struct TLecturaTablas {
    QString conexion;
    QHash<QString, TTablaExistente> tablas;
    QSet<QString> iguales; // as the catalogue makes them: not read (LeerTablasSalvoIguales)
    QSet<QString> creadas;
    bool valida = false;
};
TLecturaTablas& lectura(int paso) {
    static TLecturaTablas l[3];
    return l[paso];
}

// The SQLite CREATE statement of each catalogued table by catalogue (the
// product's, the common set's) and stored name, as the catalogues loaded last
// make it: the structure check compares it with the stored one at every
// open. Emptied whenever a catalogue is loaded anew.
QHash<const TCatalogoProducto*, QHash<QString, QByteArray>>& sentenciasCatalogo() {
    static QHash<const TCatalogoProducto*, QHash<QString, QByteArray>> s;
    return s;
}

QByteArray SentenciaCatalogoSQLite(const QString& nombre, const TCatalogoProducto& c, int cod, const TCitar& citar) {
    QHash<QString, QByteArray>& cache = sentenciasCatalogo()[&c];
    const auto it = cache.constFind(nombre);
    if (it != cache.constEnd())
        return *it;
    const QStringList crear = SentenciasCrearTabla(TDialecto::SQLite, nombre, c.camposDe(cod), citar);
    const QByteArray s = crear.size() == 1 ? crear[0].toUtf8() : QByteArray();
    cache.insert(nombre, s);
    return s;
}

// A table made on a server, each in a transaction of its own. A server
// holds no lock for a table that is not there yet: when the creation fails,
// another program may have made it (or be committing it) meanwhile; the
// table is looked for again for a moment before the failure counts, and
// then the server's own reason is the one given. False when another
// program made it.
bool crearEnServidor(const QString& conexion, const QString& nombre, const QList<TFilaCampo>& campos) {
    try {
        TTransaccion t(conexion);
        CrearTabla(conexion, nombre, campos);
        t.Confirmar();
        return true;
    } catch (const TErrorDatos&) {
        for (int espera = 0; espera < 10; ++espera) {
            if (NombresTablas(conexion).contains(nombre.toUpper()))
                return false;
            QThread::msleep(100);
        }
        throw;
    }
}

bool conexionAbierta(const QString& nombre) {
    return !nombre.isEmpty() && QSqlDatabase::contains(nombre) &&
           QSqlDatabase::database(nombre, false).isOpen();
}

} // namespace

TCatalogosAbiertos& CatalogosAbiertos() {
    static TCatalogosAbiertos c;
    return c;
}

bool ExisteCatalogoComun(const TAplicacion& a) {
    return QFileInfo::exists(RutaCatalogoFicheros(a.RaizPrograma(), "QBXQBX"));
}

namespace {

// A catalogue file is parsed again only when its bytes changed since the
// last open (the working sets are the same either way).
struct TLecturaCatalogo {
    QString ruta;
    QByteArray bytes;
    bool ostrel = false;
    bool cambiada = true;
};

// The bytes of a catalogue file (none when it cannot be read); *hay tells
// whether the file is there at all.
QByteArray bytesDe(const QString& ruta, bool* hay = nullptr) {
    QByteArray b;
    const platform::ReadResult r = platform::readWholeFile(ruta, &b);
    if (hay)
        *hay = r != platform::ReadResult::Missing;
    return b;
}

bool releer(TLecturaCatalogo& l, const QString& ruta, const QByteArray& b, bool ostrel) {
    const bool igual = l.ruta == ruta && l.bytes == b && l.ostrel == ostrel && !b.isEmpty();
    l.ruta = ruta;
    l.bytes = b;
    l.ostrel = ostrel;
    l.cambiada = !igual;
    return l.cambiada;
}

// What the data layer's catalogue was last filled with.
struct TLlenado {
    const TCatalogo* catalogo = nullptr;
    int ficheros = -1;
};

} // namespace

void CargarCatalogos(TAplicacion& a) {
    TCatalogosAbiertos& c = CatalogosAbiertos();
    static TLecturaCatalogo lf, lc, lcf, lcc;
    static TLlenado llenado;
    const QString raiz = a.RaizPrograma();
    const QString p = programa(a);
    // Without its catalogues the program cannot know its tables: the open
    // stops here, before any table is made or changed.
    a.MensajeProceso = "Abriendo estructura de ficheros";
    const QString rutaFicheros = RutaCatalogoFicheros(raiz, p);
    const QString rutaCampos = RutaCatalogoCampos(raiz, p);
    QByteArray bytesFicheros, bytesCampos;
    if (UsaFuenteRemota(a)) {
        // Hosted mode: the structure service stands in for both files; a
        // failed call ends the open with the step it failed in.
        auto remoto = [&](TCatalogoRemoto cual, const char* paso) {
            a.MensajeProceso = QString::fromUtf8(paso);
            try {
                return CatalogoRemoto(a, cual);
            } catch (const std::exception& e) {
                RechazarDatos("Error en proceso: " + a.MensajeProceso + ": " + QString::fromUtf8(e.what()));
            }
            return QByteArray();
        };
        bytesFicheros = remoto(TCatalogoRemoto::Ficheros, "Abriendo estructura de ficheros");
        a.Procesar(false, 50);
        if (!a.YaAbierta || c.producto.campos.isEmpty()) {
            bytesCampos = remoto(TCatalogoRemoto::Campos, "Abriendo fichero de campos (midas)");
            a.Procesar(false, 60);
        } else {
            bytesCampos = lc.bytes;
        }
        a.MensajeProceso = "Abriendo estructura de ficheros";
    }
    for (const auto& [ruta, bytes] : {std::pair{&rutaFicheros, &bytesFicheros}, std::pair{&rutaCampos, &bytesCampos}}) {
        if (UsaFuenteRemota(a))
            break;
        QString error;
        switch (platform::readWholeFile(*ruta, bytes, &error)) {
        case platform::ReadResult::Ok:
            break;
        case platform::ReadResult::Missing:
            RechazarDatos(QString::fromUtf8("No existe el catálogo ") + *ruta);
            break;
        case platform::ReadResult::Failed:
            RechazarDatos(QString::fromUtf8("No se puede leer el catálogo ") + *ruta + ": " + error);
            break;
        }
    }
    bool cambios = false;
    if (releer(lf, rutaFicheros, bytesFicheros, a.EsOstrelFiles)) {
        c.producto.ficheros = CrearTemporalFicheros(platform::lineasCp1252(lf.bytes), true, a.EsOstrelFiles);
        cambios = true;
    }
    // A re-open keeps the field catalogue of the first open; a first open
    // reads it (parsed again only when its bytes changed).
    if (!a.YaAbierta || c.producto.campos.isEmpty()) {
        a.MensajeProceso = "Abriendo fichero de campos (midas)";
        if (releer(lc, rutaCampos, bytesCampos, false) || c.producto.campos.isEmpty()) {
            c.producto.campos = CrearTemporalCampos(platform::lineasCp1252(lc.bytes), 0);
            cambios = true;
        }
    }
    const QString rutaComun = RutaCatalogoFicheros(raiz, "QBXQBX");
    bool hayComun = false;
    const QByteArray bytesComun = a.VersionRemota ? QByteArray() : bytesDe(rutaComun, &hayComun);
    hayComun = hayComun && !a.VersionRemota;
    if (hayComun != c.hayComun)
        cambios = true;
    c.hayComun = hayComun;
    if (c.hayComun) {
        if (releer(lcf, rutaComun, bytesComun, a.EsOstrelFiles)) {
            c.comun.ficheros = CrearTemporalFicheros(platform::lineasCp1252(lcf.bytes), true, a.EsOstrelFiles);
            cambios = true;
        }
        const QString rutaCamposComun = RutaCatalogoCampos(raiz, "QBXQBX");
        if (releer(lcc, rutaCamposComun, bytesDe(rutaCamposComun), false)) {
            c.comun.campos = CrearTemporalCampos(platform::lineasCp1252(lcc.bytes), 0);
            cambios = true;
        }
    } else {
        c.comun = {};
        lcf = {};
        lcc = {};
    }
    a.FicherosAplicacion = ContarFicheros(p, a.EsOstrelFiles ? 0 : 2);
    a.FicherosTemporales = ContarFicheros(p, a.EsOstrelFiles ? 1 : 3);
    // The data layer's catalogue is filled again when the catalogues changed
    // or it is not the one filled last time.
    if (cambios)
        sentenciasCatalogo().clear();
    TCatalogo& cat = Catalogo();
    const int esperados = int(c.producto.ficheros.size() + (c.hayComun ? c.comun.ficheros.size() : 0));
    if (cambios || llenado.catalogo != &cat || llenado.ficheros != esperados ||
        cat.Numeros().size() != esperados) {
        llenarCatalogoDatos(c);
        llenado.catalogo = &cat;
        llenado.ficheros = int(cat.Numeros().size());
    }
}

int ContarFicheros(const QString&, int tipo) {
    const TCatalogosAbiertos& c = CatalogosAbiertos();
    return ::ContarFicheros(c.producto.ficheros, c.hayComun ? &c.comun.ficheros : nullptr, tipo);
}

bool ChequeodeFicheros(TAplicacion& a, bool Panel, bool SacarMensajes) {
    const TCatalogosAbiertos& cat = CatalogosAbiertos();
    a.MensajeProceso = "Chequeando ficheros del sistema";
    if (!Panel) {
        a.ProcesarLabelSplash(1, "Chequeando ficheros del sistema ........");
        a.Procesar(false, 0);
    }
    if (a.FicherosTemporales == 0)
        a.FicherosTemporales = 1;
    if (a.VersionRemota && !Panel)
        a.Procesar(false, 80);

    for (int paso = Panel ? 2 : 1; paso <= 2; ++paso) {
        if (paso == 2 && !pasoComun(a))
            break;
        const TCatalogoProducto& c = paso == 1 ? cat.producto : cat.comun;
        if (paso == 1)
            prepararFicheroTemporal(a);
        if (paso == 2 && !conexionAbierta(a.ConexionQBX))
            BuscarAplicacion(a, "QBXQBX", a.DiscoDatos, "QBX");
        const QString conexion = paso == 1 ? a.ConexionPrincipal : a.ConexionQBX;
        const bool hayConexion = conexionAbierta(conexion);

        TLecturaTablas& leidas = lectura(paso);
        leidas = TLecturaTablas{};
        QHash<QString, TTablaExistente>& existentes = leidas.tablas;
        // The tables the database holds. Every open creates the catalogued
        // tables that are missing (a new set, a deleted data folder, a set
        // moved to another engine), marked or not: with the mark the whole
        // layout is read for the structure check, without it only the names.
        QSet<QString> presentes;
        if (hayConexion) {
            if (a.ChequearEstructura) {
                // The stored tables of the catalogue by name, for the tables
                // whose layout need not be read.
                QHash<QString, int> catalogadas;
                for (const TFilaFichero& f : c.ficheros)
                    if (f.esAlmacenada())
                        catalogadas.insert(NombreTabla(prefijoPaso(a, paso), f.COD).toUpper(), f.COD);
                existentes = LeerTablasSalvoIguales(
                    conexion,
                    [&](const QString& nombre, const TCitar& citar) {
                        const auto it = catalogadas.constFind(nombre.toUpper());
                        return it == catalogadas.constEnd() ? QByteArray()
                                                            : SentenciaCatalogoSQLite(nombre, c, *it, citar);
                    },
                    &leidas.iguales);
                leidas.conexion = conexion;
                for (auto it = existentes.cbegin(); it != existentes.cend(); ++it)
                    presentes.insert(it.key());
                presentes.unite(leidas.iguales);
            } else {
                presentes = NombresTablas(conexion);
            }
        }
        // SQLite creates many tables fastest in one transaction; the servers
        // commit each table.
        const bool sqlite = hayConexion && DialectoDe(QSqlDatabase::database(conexion, false)) ==
                                               TDialecto::SQLite;
        std::unique_ptr<TTransaccion> lote;
        // The working file is written only when it gets a table.
        std::unique_ptr<TTransaccion> loteTemporal;

        int cuenta = 0;
        for (const TFilaFichero& f : c.ficheros) {
            if (paso == 2 && f.esTemporal())
                continue; // the common set keeps no working tables
            const QString nombre = NombreTabla(prefijoPaso(a, paso), f.COD);
            // Without the mark a stored table that is there is not visited.
            const bool visitada = a.ChequearEstructura || f.esTemporal() ||
                                  (hayConexion && !presentes.contains(nombre.toUpper()));
            if (!visitada)
                continue;
            ++cuenta;
            if (!a.VersionRemota && !a.ChequearEstructura)
                a.Procesar(false, progreso(a.FicherosTemporales, cuenta));
            else if (a.ChequearEstructura && !Panel)
                a.Procesar(false, progreso(a.FicherosAplicacion, cuenta));
            if (!Panel && conSplash(a))
                a.ProcesarLabelSplash(2, "Fichero nº " + QString::number(paso == 2 ? f.COD + 500 : f.COD));
            a.MensajeProceso = "Creando Fichero " + nombre;
            if (f.esTemporal()) {
                const QList<TFilaCampo> campos = c.camposDe(f.COD);
                if (!a.FicherosTemporalesSqlIte.contains(f.COD))
                    a.FicherosTemporalesSqlIte << f.COD;
                if (!loteTemporal) {
                    abrirFicheroTemporal(a);
                    loteTemporal = std::make_unique<TTransaccion>(a.ConexionTemporales);
                }
                CrearTabla(a.ConexionTemporales, nombre, campos);
            } else if (f.esAlmacenada()) {
                if (SacarMensajes)
                    platform::dialogos().actualizarMensajeProceso("Creando fichero " + nombre);
                if (!hayConexion || presentes.contains(nombre.toUpper()))
                    continue;
                const QList<TFilaCampo> campos = c.camposDe(f.COD);
                if (CamposConColumna(campos).isEmpty())
                    continue; // a table needs a column
                // Another program (a second one started together, another
                // workstation opening the new set) may be making the same
                // tables: they are made under the set's write lock, after a
                // fresh look at what is there.
                if (sqlite) {
                    if (!lote) {
                        lote = std::make_unique<TTransaccion>(conexion);
                        presentes.unite(NombresTablas(conexion));
                        if (presentes.contains(nombre.toUpper()))
                            continue;
                    }
                    CrearTabla(conexion, nombre, campos);
                } else if (!crearEnServidor(conexion, nombre, campos)) {
                    continue; // made meanwhile by another program
                }
                leidas.creadas.insert(nombre.toUpper());
            }
        }
        if (loteTemporal)
            loteTemporal->Confirmar();
        if (lote)
            lote->Confirmar();
        leidas.valida = !leidas.conexion.isEmpty();
    }
    // The common set is connected again (the engines see the new tables).
    if (pasoComun(a)) {
        if (a.TipoBD == 12 || a.TipoBD == 13)
            CerrarAplicacionRelacionada(a, 45, false);
        if (!conexionAbierta(a.ConexionQBX))
            a.HayQBXComun = BuscarAplicacion(a, "QBXQBX", a.DiscoDatos, "QBX");
        else
            a.HayQBXComun = true;
    }
    return false;
}

bool ChequeodeEstructura(TAplicacion& a, bool Panel, QStringList* rechazadas) {
    if (!a.ChequearEstructura)
        return false;
    const TCatalogosAbiertos& cat = CatalogosAbiertos();
    if (!Panel) {
        a.ProcesarLabelSplash(1, "Chequeando estructura de ficheros ........");
        a.ProcesarLabelSplash(2, QString());
        a.Procesar(false, 0);
    }
    const QString marcador = platform::joinPath(a.RutaDatos, "PROCESAR.TXT");
    const bool forzado = QFileInfo::exists(marcador);
    if (forzado)
        QFile::remove(marcador);

    bool ficherosCerrados = false;
    int cuenta = 0;
    for (int paso = Panel ? 2 : 1; paso <= 2; ++paso) {
        if (paso == 2 && (!a.HayQBXComun || !cat.hayComun))
            break;
        const TCatalogoProducto& c = paso == 1 ? cat.producto : cat.comun;
        const QString conexion = paso == 1 ? a.ConexionPrincipal : a.ConexionQBX;
        if (!conexionAbierta(conexion))
            continue;
        TLecturaTablas& leidas = lectura(paso);
        // A forced rebuild needs the layout of every table.
        const bool reutilizar = leidas.valida && leidas.conexion == conexion && conexionAbierta(conexion) &&
                                !(forzado && !leidas.iguales.isEmpty());
        const QHash<QString, TTablaExistente> tablas = reutilizar ? leidas.tablas : LeerTablas(conexion);
        const QSet<QString> creadas = reutilizar ? leidas.creadas : QSet<QString>();
        const QSet<QString> iguales = reutilizar ? leidas.iguales : QSet<QString>();
        leidas = TLecturaTablas{};
        const bool sqlite = DialectoDe(QSqlDatabase::database(conexion, false)) == TDialecto::SQLite;
        for (const TFilaFichero& f : c.ficheros) {
            ++cuenta;
            const QString nombre = NombreTabla(prefijoPaso(a, paso), f.COD);
            if (!Panel && conSplash(a)) {
                a.ProcesarLabelSplash(1, "Abriendo y procesando fichero nº " +
                                             QString::number(paso == 2 ? f.COD + 500 : f.COD));
                a.Procesar(false, progreso(a.FicherosAplicacion, cuenta));
            }
            a.MensajeProceso = "Chequeando Estructura de Fichero " + nombre;
            if (!f.esAlmacenada())
                continue;
            const QString clave = nombre.toUpper();
            if (iguales.contains(clave))
                continue; // made by the catalogue's own statement and never changed
            const auto it = tablas.constFind(clave);
            if (it == tablas.constEnd() && !creadas.contains(clave))
                continue;
            const bool reconstruir = forzado && sqlite && a.TipoBD == 11;
            if (it == tablas.constEnd())
                continue; // created by this open from the catalogue itself
            const QList<TFilaCampo> campos = c.camposDe(f.COD);
            TTablaExistente existente = *it;
            if (paso == 1 && HayCamposAntiguos(f.COD, existente)) {
                if (!ficherosCerrados) {
                    TablaFicheros().CerrarTodos();
                    ficherosCerrados = true;
                }
                try {
                    existente = RenombrarCamposAntiguos(conexion, f.COD, existente);
                } catch (const TErrorDatos& e) {
                    platform::dialogos().aviso("No se puede cambiar la estructura del fichero " + nombre, e.mensaje());
                    if (rechazadas)
                        *rechazadas << nombre;
                    continue;
                }
            }
            const TPlanEstructura plan = CompararEstructura(campos, existente);
            if (plan.vacio() && !reconstruir)
                continue;
            if (!ficherosCerrados) {
                // No statement of the data layer may hold a table being changed.
                TablaFicheros().CerrarTodos();
                ficherosCerrados = true;
            }
            if (!Panel)
                a.ProcesarLabelSplash(2, "Cambiando estructura ..........");
            const TResultadoMigracion r = MigrarTabla(conexion, existente, campos, plan, reconstruir);
            if (r.rechazada) {
                const QString linea1 = r.mensaje.section('\n', 0, 0);
                const QString linea2 = r.mensaje.section('\n', 1);
                platform::dialogos().aviso(linea1, linea2);
                if (rechazadas)
                    *rechazadas << nombre;
            }
        }
    }
    if (!Panel)
        a.ProcesarLabelSplash(2, QString());
    return false;
}

bool QuitarMarcaEstructura(TAplicacion& a) {
    const QString clave = "BD" + a.FBDatos;
    // Only a line that is there is rewritten: a set that the key file does
    // not list (or lists under another code) gets no line of its own.
    if (!CodigoBaseDatosValido(a.FBDatos))
        return false;
    // The key file is read once; the first line of the set is the one the
    // readers take.
    const QString ruta = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, false, false);
    QList<TLineaClave> lineas;
    if (ruta.isEmpty() || !LeerFicheroClaves(ruta, &lineas))
        return false;
    const auto linea = std::find_if(lineas.begin(), lineas.end(),
                                    [&](const TLineaClave& l) { return l.clave == clave; });
    if (linea == lineas.end())
        return false;
    QStringList it = linea->valor.split(platform::kSeparador);
    while (it.size() < 12)
        it << QString();
    it = it.mid(0, 12);
    it[9].clear();
    linea->valor = it.join(platform::kSeparador);
    linea->conIgual = true;
    // One whole-file rewrite: the line is replaced in place or the file keeps
    // its old content (a mark already clear leaves the file as it is). Its
    // sync to disk runs behind the start: lost at a power cut, the mark would
    // only have the tables checked once more.
    return EscribirFicheroClavesDiferido(ruta, lineas);
}
