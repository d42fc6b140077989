/*
 * Keeps the table of open files: it turns a file number into a connection, a table name and a
 * definition, and hands out prepared statements for that file. Fichero looks at the last hit, then
 * at porNumero_, and otherwise opens the file through crear, which asks Destino where the number
 * lives. Numbered slots and temporales_ own the open files, while porNumero_, slotDe_ and ultimo_
 * are lookups that must be cleared together with them. publicar copies each slot change to the
 * application object. UnirComun and SepararComun move the common files (45001 to 45999) between
 * their own connection and the main one.
 */
#include "data/TablaFicheros.h"

#include "app/Aplicacion.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/FicheroTemporal.h"
#include "data/FicherosMemoria.h"
#include "data/Sentencias.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <algorithm>
#include <stdexcept>

// Tells whether a statement prepared now may be kept. On Firebird that needs an active
// transaction, and the check itself drops the statements of an earlier one when the epoch has
// changed, so call it before looking into preparadas_ or formas_.
bool TFicheroAbierto::guardable() {
    if (dialecto != TDialecto::Firebird)
        return true;
    if (!TransaccionActiva(conexion))
        return false;
    const quint64 e = EpocaTransaccion(conexion);
    if (e != epoca_) {
        OlvidarSentencias();
        epoca_ = e;
    }
    return true;
}

// Ending a loose statement also destroys it, so q must not be used afterwards. A kept one is ready
// to run again.
void TFicheroAbierto::Terminar(TSentenciaPreparada& q) {
    q.Terminar();
    if (&q == suelta_.get())
        suelta_.reset();
}

// The text is built just when no kept statement has this signature, so a signature must stand for
// one text: two texts under one signature would run the first.
TSentenciaPreparada& TFicheroAbierto::Sentencia(const QString& firma,
                                                const std::function<QString()>& texto) {
    const bool guardar = guardable();
    if (guardar) {
        auto it = preparadas_.find(firma);
        if (it != preparadas_.end())
            return *it->second;
    }
    // There is one loose statement at a time. Preparing another one ends the reference handed out
    // before.
    suelta_.reset();
    auto q = TSentenciaPreparada::Preparar(conexion, texto(), numero);
    // The reference is to the object, not to the pointer that owns it, so it stays valid when
    // ownership moves on the next lines.
    TSentenciaPreparada& r = *q;
    if (guardar)
        preparadas_.emplace(firma, std::move(q));
    else
        suelta_ = std::move(q);
    return r;
}

TSentenciaPreparada& TFicheroAbierto::SentenciaBuscarClave(int n) {
    // Outside a transaction nothing may be kept on Firebird, so finds use their own read
    // statements, one per number of key fields. If none can be made, the find goes on by the
    // common route below.
    if (dialecto == TDialecto::Firebird && n >= 1 && n <= 7 && !TransaccionActiva(conexion)) {
        auto& q = lecturas_[n];
        if (!q)
            q = PrepararLecturaFirebird(
                conexion,
                TextoBuscarClave(QSqlDatabase::database(conexion, false).driver(), definicion, n), numero);
        if (q)
            return *q;
    }
    // Shortcut that avoids building the signature. On Firebird the epoch is compared first,
    // because guardable has not run yet and the pointer may belong to an earlier transaction.
    if (n >= 1 && n <= 7 && buscar_[n] &&
        (dialecto != TDialecto::Firebird || EpocaTransaccion(conexion) == epoca_))
        return *buscar_[n];
    TSentenciaPreparada& q = Sentencia("K" + QString::number(n), [&] {
        return TextoBuscarClave(QSqlDatabase::database(conexion, false).driver(), definicion, n);
    });
    // Remembers the pointer just when preparadas_ owns the statement; a pointer to a loose one
    // would dangle after the next Terminar.
    if (n >= 1 && n <= 7 && preparadas_.count("K" + QString::number(n)))
        buscar_[n] = &q;
    return q;
}

// Does for statements over a list of field indexes what Sentencia does by signature, comparing the
// numbers and so building no key text. The op, n and the indexes in order must match: the lists
// 1,2 and 2,1 are different forms.
TSentenciaPreparada& TFicheroAbierto::SentenciaForma(char op, const int* indices, qsizetype cuantos,
                                                    int n, const std::function<QString()>& texto) {
    const bool guardar = guardable();
    if (guardar)
        for (Forma& f : formas_)
            if (f.op == op && f.n == n && qsizetype(f.indices.size()) == cuantos &&
                std::equal(f.indices.begin(), f.indices.end(), indices))
                return *f.sentencia;
    suelta_.reset();
    auto q = TSentenciaPreparada::Preparar(conexion, texto(), numero);
    TSentenciaPreparada& r = *q;
    // The indexes are copied, so the caller's array need not outlive the call.
    if (guardar)
        formas_.push_back(Forma{op, std::vector<int>(indices, indices + cuantos), n, std::move(q)});
    else
        suelta_ = std::move(q);
    return r;
}

// Ends every reference given by Sentencia and SentenciaForma. buscar_ holds plain pointers into
// preparadas_ and is cleared with it; the read statements in lecturas_ stay.
void TFicheroAbierto::OlvidarSentencias() {
    buscar_.fill(nullptr);
    formas_.clear();
    preparadas_.clear();
    suelta_.reset();
}

// The object's address in hexadecimal makes the name of the menus connection differ between tables
// alive at the same time. The closing callback is installed just when the application has none.
TTablaFicheros::TTablaFicheros(TAplicacion* app, const TCatalogo* catalogo)
    : app_(app), catalogo_(catalogo),
      conexionMenus_(QString("qbx_menus_%1").arg(quintptr(this), 0, 16)) {
    if (!app_->CerrarFichero)
        app_->CerrarFichero = [this](int numero) { CerrarFichero(numero); };
}

// The application object may already be half destroyed (this object is its
// child): release only our own state.
TTablaFicheros::~TTablaFicheros() {
    if (QSqlDatabase::contains(conexionMenus_)) {
        // The open files go first, and with them their statements, before the work file's
        // connection is taken down.
        for (auto& s : slots_)
            s.reset();
        BorrarFicheroMenus(conexionMenus_, rutaMenus_);
    }
}

void TTablaFicheros::publicar(int slot) {
    // The slot numbers are also kept in the application object, where the
    // rest of the program reads them.
    if (slot < 1 || slot > kMaxFicheros || slot > TAplicacion::kMaxFicheros)
        return;
    // Index and kind are derived from indiceFic_, so the slot must be up to date before this is
    // called. A freed slot is published as index 0, kind 0 and an empty key list.
    app_->IndiceFic[slot] = indiceFic_[slot];
    // 2: the work file, a desktop-engine table whatever the installation's kind.
    app_->TipoFic[slot] = indiceFic_[slot] == kFicheroMenus ? 2 : indiceFic_[slot] > 0 ? 1 : 0;
    app_->Claves[slot] = Claves(slot);
    app_->TablaFic = tablaFic_;
}

// False has two meanings: for 900 to 950 the kind is set to memory and there is no connection,
// while for a number that is not served the kind is left as the caller set it. Callers that care
// must give tipo a starting value and look at it.
bool TTablaFicheros::Destino(int numero, QString* conexion, int* tipo) const {
    // An existing connection tells its own kind, which may differ from the main database's; the
    // default serves for a name that is not registered.
    auto tipoDe = [](const QString& nombre, int porDefecto) {
        if (!QSqlDatabase::contains(nombre))
            return porDefecto;
        switch (DialectoDe(QSqlDatabase::database(nombre, false))) {
        case TDialecto::Firebird:
            return int(kTipoFirebird);
        case TDialecto::SQLServer:
            return int(kTipoSQLServer);
        case TDialecto::SQLite:
            break;
        }
        return int(kTipoEscritorio);
    };
    const int tipoBD = app_->TipoBD == kTipoBDFirebird    ? kTipoFirebird
                       : app_->TipoBD == kTipoBDSQLServer ? kTipoSQLServer
                                                          : kTipoEscritorio;
    if (numero >= 900 && numero <= 950) {
        *tipo = kTipoMemoria;
        conexion->clear();
        return false;
    }
    if (numero == kFicheroMenus) {
        *conexion = conexionMenus_;
        *tipo = kTipoEscritorio;
        return true;
    }
    if (numero >= 1 && numero <= 500) {
        // A temporary file lives on its own connection even when the main database is on a server.
        if (EsTemporalSqlIte(numero)) {
            *conexion = app_->ConexionTemporales;
            *tipo = kTipoTemporal;
        } else {
            *conexion = app_->ConexionPrincipal;
            *tipo = tipoBD;
        }
        return true;
    }
    if (numero > 45000 && numero < 46000) {
        *conexion = app_->ConexionQBX;
        *tipo = tipoDe(app_->ConexionQBX, tipoBD);
        return true;
    }
    // Another program's table while its set is connected; not served (a
    // find answers "not found") otherwise.
    if (const int p = ProgramaHermano(numero); p && app_->ExisteAplicacion[p]) {
        *conexion = NombreConexionAplicacion(p);
        *tipo = tipoDe(*conexion, tipoBD);
        return true;
    }
    return false;
}

// 12003 gives 12, while 12000 and 45001 give 0. The result lies between 1 and 44 for a sibling's
// table, and is used as an index into the application's arrays.
int TTablaFicheros::ProgramaHermano(int numero) {
    return numero > 1000 && numero < 45000 && numero % 1000 != 0 ? numero / 1000 : 0;
}

QString TTablaFicheros::NombreTabla(int numero) const {
    // The last three digits, padded with zeros: 7 gives 007 and 45012 gives 012, hence the table
    // QBX012.
    const QString tres = [](int n) { return QString("%1").arg(n % 1000, 3, 10, QChar('0')); }(numero);
    if (numero == kFicheroMenus)
        return "T" + QString::number(numero);
    if (numero >= 1 && numero <= 500)
        return app_->FBDatos + tres;
    if (numero > 45000 && numero < 46000)
        return "QBX" + tres;
    if (const int p = ProgramaHermano(numero))
        return app_->BDAPlicacion[p] + tres;
    return {};
}

// Either the catalogue or the application's own list can make a file temporary, so the answer may
// change while the program runs if that list does.
bool TTablaFicheros::EsTemporalSqlIte(int numero) const {
    return numero >= 1 && numero <= 500 &&
           (catalogo_->EsTemporal(numero) || app_->FicherosTemporalesSqlIte.contains(numero));
}

// Unlike Destino it has an answer for every number: one that is not served gets the kind of the
// main database.
int TTablaFicheros::EsParadox(int numero, int) const {
    if (numero == 99000)
        return kTipoEscritorio;
    if ((numero >= 900 && numero <= 950) || EsFicheroPrestado(numero))
        return kTipoMemoria;
    QString conexion;
    int tipo = kTipoEscritorio;
    if (Destino(numero, &conexion, &tipo))
        return tipo;
    return app_->TipoBD == kTipoBDFirebird    ? kTipoFirebird
           : app_->TipoBD == kTipoBDSQLServer ? kTipoSQLServer
                                              : kTipoEscritorio;
}

// Returns nullptr just when Destino does not serve the number. A missing definition or a closed
// connection is refused with an error, and nothing is registered here, so a failure leaves the
// lookups as they were.
std::unique_ptr<TFicheroAbierto> TTablaFicheros::crear(int numero) const {
    auto f = std::make_unique<TFicheroAbierto>();
    f->numero = numero;
    if (!Destino(numero, &f->conexion, &f->tipo))
        return nullptr;
    const TFichero* def = catalogo_->Definicion(numero);
    if (!def)
        RechazarDatos(QString("El fichero %1 no está en el catálogo").arg(numero));
    if (f->conexion.isEmpty() || !QSqlDatabase::contains(f->conexion))
        RechazarDatos(QString("No hay conexión abierta para el fichero %1").arg(numero));
    QSqlDatabase db = QSqlDatabase::database(f->conexion, false);
    if (!db.isOpen())
        RechazarDatos(QString("La conexión del fichero %1 está cerrada").arg(numero));
    f->dialecto = DialectoDe(db);
    // A copy: the table name and schema set below must not reach the catalogue's definition.
    f->definicion = *def;
    f->definicion.stNombre = NombreTabla(numero);
    // While the common database is attached, its files are reached through the main connection
    // under the attached name, so one connection and one transaction cover both.
    if (comunUnido_ && numero > 45000 && numero < 46000) {
        f->conexion = app_->ConexionPrincipal;
        f->tipo = kTipoEscritorio;
        f->definicion.stEsquema = kEsquemaComun;
    }
    // The key fields are the leading fields of the table.
    for (const TCampo& c : f->definicion.Campos) {
        if (!c.EsClave)
            break;
        ++f->numeroClaves;
    }
    // Finds take the first n fields as the key. With keys at positions 1, 2 and 4 the loop counts
    // 2 against 3 declared, and the file is refused rather than searched by the wrong columns.
    if (f->numeroClaves != f->definicion.Claves().size())
        RechazarDatos(QString("Los campos clave del fichero %1 no son los primeros").arg(numero));
    return f;
}

// Returns false, changing nothing, unless both connections are different, open and SQLite, and the
// main one has no active transaction. Engine errors are thrown.
bool TTablaFicheros::UnirComun() {
    if (comunUnido_)
        return true;
    if (!app_ || app_->ConexionQBX.isEmpty() || app_->ConexionQBX == app_->ConexionPrincipal ||
        !QSqlDatabase::contains(app_->ConexionQBX) || !QSqlDatabase::contains(app_->ConexionPrincipal) ||
        TransaccionActiva(app_->ConexionPrincipal))
        return false;
    QSqlDatabase comun = QSqlDatabase::database(app_->ConexionQBX, false);
    QSqlDatabase set = QSqlDatabase::database(app_->ConexionPrincipal, false);
    if (!comun.isOpen() || !set.isOpen() || DialectoDe(comun) != TDialecto::SQLite ||
        DialectoDe(set) != TDialecto::SQLite)
        return false;
    const QString ruta = comun.databaseName();
    QSqlQuery q(set);
    QString unida;
    bool hay = false;
    // Each row gives a sequence number, the attached name and its file path, which are read below
    // as columns 1 and 2.
    if (!q.exec("PRAGMA database_list"))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), "PRAGMA database_list");
    while (q.next())
        if (q.value(1).toString() == QLatin1String(kEsquemaComun)) {
            hay = true;
            unida = q.value(2).toString();
        }
    // Releases the listing before the same query object runs DETACH or ATTACH.
    q.finish();
    // Another common file attached before (the set was opened again).
    if (hay && QFileInfo(unida).canonicalFilePath() != QFileInfo(ruta).canonicalFilePath()) {
        if (!q.exec(QString("DETACH DATABASE %1").arg(kEsquemaComun)))
            throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), "DETACH DATABASE");
        hay = false;
    }
    if (!hay) {
        // The path travels as a parameter, so quotes or spaces in it need no escaping.
        q.prepare(QString("ATTACH DATABASE ? AS %1").arg(kEsquemaComun));
        q.addBindValue(ruta);
        if (!q.exec())
            throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), "ATTACH DATABASE");
    }
    // Common files already open still point at their own connection. Closing them makes the next
    // use go through crear, which sees comunUnido_ and takes the attached database. The flag is
    // set last, so an error above leaves it false.
    cerrarComun();
    comunUnido_ = true;
    return true;
}

void TTablaFicheros::SepararComun() {
    if (!comunUnido_)
        return;
    // Closes the files, and with them their statements on the attached database, before the
    // DETACH. If a transaction prevents the detach, the next UnirComun finds the name still in the
    // list and compares its path.
    cerrarComun();
    comunUnido_ = false;
    // Detached again, so that a common file replaced later (a restored
    // backup) is never written through an attachment to the old one.
    if (app_ && QSqlDatabase::contains(app_->ConexionPrincipal) && !TransaccionActiva(app_->ConexionPrincipal)) {
        QSqlQuery q(QSqlDatabase::database(app_->ConexionPrincipal, false));
        q.exec(QString("DETACH DATABASE %1").arg(kEsquemaComun));
    }
}

void TTablaFicheros::cerrarComun() {
    // The numbers are gathered first because CerrarFichero zeroes the entries this loop reads.
    QList<int> abiertos;
    for (int slot = 1; slot <= kMaxFicheros; ++slot)
        if (indiceFic_[slot] > 45000 && indiceFic_[slot] < 46000)
            abiertos << indiceFic_[slot];
    for (int n : abiertos)
        CerrarFichero(n);
}

// Returns true when the file could not be opened and false when it is open. indice is set just for
// files that hold a slot; a temporary one leaves it as it was.
bool TTablaFicheros::AbrirFicheroAplicacion(int numero, int& indice) {
    if (EsTemporalSqlIte(numero)) {
        Fichero(numero);
        return false;
    }
    auto it = slotDe_.constFind(numero);
    if (it != slotDe_.constEnd()) {
        indice = *it;
        return false;
    }
    QString conexion;
    int tipo = 0;
    // Destino answers false for memory files as well, so the kind decides whether the number is
    // really unknown.
    if (!Destino(numero, &conexion, &tipo) && tipo != kTipoMemoria)
        return true;
    std::unique_ptr<TFicheroAbierto> f;
    if (tipo == kTipoMemoria) {
        f = AbrirFicheroMemoria(*app_, numero);
        if (!f)
            return true; // a reference number without a table
    }
    // Files 11 and 903 do not reuse a freed slot: they take a new one at the end.
    const int libre = slotLibre(numero != 11 && numero != 903);
    if (libre == 0)
        return true; // every slot is taken: refuse, never write past the end
    if (numero == kFicheroMenus) {
        FicheroTemporal(numero, libre);
        indice = libre;
        return false;
    }
    if (!f)
        f = crear(numero);
    // If crear throws, the slot keeps 0 in indiceFic_ and can be handed out again by slotLibre.
    ocupar(libre, numero, std::move(f));
    indice = libre;
    return false;
}

void TTablaFicheros::FicheroTemporal(int numero, int slot) {
    if (numero != kFicheroMenus || slot < 1 || slot > kMaxFicheros)
        return;
    const QString ruta = RutaFicheroMenus(*app_);
    QList<TFilaMenuTemporal> filas;
    try {
        // The rows are gathered before rutaMenus_ and the slot are touched, so a failure here
        // leaves both unchanged.
        filas = FilasFicheroMenus(*app_);
    } catch (const TErrorDatos&) {
        // Passed on as it is, which keeps the engine's message and code; other runtime errors
        // become data errors below.
        throw;
    } catch (const std::runtime_error& e) {
        // A missing option file, a failed call of the structure service.
        RechazarDatos(QString::fromUtf8(e.what()));
    }
    rutaMenus_ = ruta;
    ocupar(slot, numero, CrearFicheroMenus(conexionMenus_, ruta, filas));
}

// Slots count from 1 and 0 means none is left. With three slots in use and the second freed, reuse
// gives 2 and no reuse gives 4, raising tablaFic_, the highest slot handed out.
int TTablaFicheros::slotLibre(bool reusar) {
    if (reusar)
        for (int s = 1; s <= tablaFic_; ++s)
            if (indiceFic_[s] == 0)
                return s;
    if (tablaFic_ >= kMaxFicheros)
        return 0;
    return ++tablaFic_;
}

void TTablaFicheros::ocupar(int slot, int numero, std::unique_ptr<TFicheroAbierto> f) {
    // The plain pointer must be taken before f is moved into the slot on the next line.
    porNumero_.insert(numero, f.get());
    slots_[slot] = std::move(f);
    indiceFic_[slot] = numero;
    slotDe_.insert(numero, slot);
    publicar(slot);
}

// Takes ownership of a file built elsewhere and gives it a number made from its slot, unique while
// the slot is held. A later loan may get the same number once this one is closed. With no free
// slot it returns 0 and the file is destroyed.
int TTablaFicheros::PrestarFichero(std::unique_ptr<TFicheroAbierto> f) {
    if (!f)
        return 0;
    const int libre = slotLibre(true);
    if (libre == 0)
        return 0;
    const int numero = kBaseFicherosPrestados + libre;
    f->numero = numero;
    f->definicion.stNumero = numero;
    ultimo_ = nullptr;
    ocupar(libre, numero, std::move(f));
    return numero;
}

bool TTablaFicheros::AbrirFicheroAplicacion(int numero) {
    int indice = 0;
    return AbrirFicheroAplicacion(numero, indice);
}

// The pointer belongs to this table and holds until CerrarFichero or CerrarTodos. nullptr means a
// number that is not served or a memory file that could not be opened; other failures throw.
TFicheroAbierto* TTablaFicheros::Fichero(int numero) {
    if (ultimo_ && numero == ultimoNumero_)
        return ultimo_;
    auto it = porNumero_.constFind(numero);
    if (it != porNumero_.constEnd()) {
        ultimoNumero_ = numero;
        ultimo_ = *it;
        return *it;
    }
    if (EsTemporalSqlIte(numero)) {
        // Temporary files take no slot, so they do not count towards kMaxFicheros. They are
        // registered after crear succeeds.
        auto f = crear(numero);
        TFicheroAbierto* p = f.get();
        temporales_[numero] = std::move(f);
        ordenTemporales_ << numero;
        porNumero_.insert(numero, p);
        return p;
    }
    int indice = 0;
    if (AbrirFicheroAplicacion(numero, indice)) {
        QString conexion;
        int tipo = 0;
        // A number with a destination can fail here just for lack of a slot, which deserves an
        // error; the rest is answered with nullptr.
        if (Destino(numero, &conexion, &tipo))
            RechazarDatos(QString("No quedan huecos en la tabla de ficheros abiertos (%1) "
                                  "para abrir el fichero %2")
                              .arg(kMaxFicheros)
                              .arg(numero));
        return nullptr;
    }
    return porNumero_.value(numero, nullptr);
}

const TFichero* TTablaFicheros::CogerFicheroTratar(int numero, int& indice, bool crearla) {
    if (!EsTemporalSqlIte(numero))
        return nullptr;
    if (!temporales_.count(numero) && !crearla)
        return nullptr;
    TFicheroAbierto* f = Fichero(numero);
    // The index is the 0-based place in opening order, not a slot, and it moves when an earlier
    // file is closed: after 12, 40 and 75 are opened, 75 has index 2, and index 1 once 12 is
    // closed.
    indice = int(ordenTemporales_.indexOf(numero));
    return &f->definicion;
}

int TTablaFicheros::IndiceFic(int slot) const {
    return (slot >= 1 && slot <= kMaxFicheros) ? indiceFic_[slot] : 0;
}

QString TTablaFicheros::Claves(int slot) const {
    if (slot < 1 || slot > kMaxFicheros || !slots_[slot])
        return {};
    const TFicheroAbierto& f = *slots_[slot];
    return f.definicion.Claves().join(';');
}

// Serves slots and temporary files alike, and does nothing harmful for a number that is not open.
// Every pointer from Fichero to this file ends here.
void TTablaFicheros::CerrarFichero(int numero) {
    // Dropped before the object is destroyed: Fichero returns ultimo_ without looking anywhere
    // else.
    ultimo_ = nullptr;
    auto it = slotDe_.find(numero);
    if (it != slotDe_.end()) {
        const int s = *it;
        slots_[s].reset();
        indiceFic_[s] = 0;
        slotDe_.erase(it);
        // After the slot is emptied, so that the application sees index 0 and no keys. tablaFic_
        // is not lowered; the gap waits for slotLibre.
        publicar(s);
    }
    temporales_.erase(numero);
    ordenTemporales_.removeAll(numero);
    porNumero_.remove(numero);
    if (numero == kFicheroMenus)
        cerrarFicheroMenus();
}

void TTablaFicheros::cerrarFicheroMenus() {
    BorrarFicheroMenus(conexionMenus_, rutaMenus_);
    rutaMenus_.clear();
}

// Resets the table for another set of files. It issues no DETACH; UnirComun reads the real
// attachments from the engine, so clearing the flag is enough here.
void TTablaFicheros::CerrarTodos() {
    ultimo_ = nullptr;
    comunUnido_ = false;
    for (auto& s : slots_)
        s.reset();
    indiceFic_.fill(0);
    // The count is kept so that every slot used so far is published as empty, while tablaFic_ is
    // already 0 when publicar copies it.
    const int usados = tablaFic_;
    tablaFic_ = 0;
    for (int s = 1; s <= usados; ++s)
        publicar(s);
    // Needed when no slot was in use, since the loop above then publishes nothing.
    app_->TablaFic = 0;
    temporales_.clear();
    ordenTemporales_.clear();
    porNumero_.clear();
    slotDe_.clear();
    cerrarFicheroMenus();
}

// Builds a definition from the columns SQLite reports for a table. A table that does not exist
// gives no rows and no error, so the result then has no fields.
TFichero DefinicionDeEsquema(const QString& conexion, const QString& tabla, int numero) {
    TFichero f;
    f.stNumero = numero;
    f.stNombre = tabla;
    f.stTemporal = true;
    QSqlDatabase db = QSqlDatabase::database(conexion, false);
    QSqlQuery q(db);
    // PRAGMA takes no parameters: the name is quoted as a string literal.
    QString literal = tabla;
    literal.replace('\'', "''");
    if (!q.exec("PRAGMA table_info('" + literal + "')"))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), q.lastQuery(),
                          q.lastError().nativeErrorCode());
    while (q.next()) {
        const QString tipo = q.value("type").toString().toUpper();
        // Stays 0 for a declared type that matches none of the names below.
        int codigo = 0;
        int tamano = 0;
        if (tipo.contains("INTEGER")) {
            codigo = 2;
        } else if (tipo.contains("VARCHAR")) {
            codigo = 1;
            // For VARCHAR(30) the brackets are at 7 and 10, so two characters from position 8 give
            // 30. Without brackets the size stays 0.
            const qsizetype a = tipo.indexOf('('), b = tipo.indexOf(')');
            if (a >= 0 && b > a)
                tamano = tipo.mid(a + 1, b - a - 1).trimmed().toInt();
        } else if (tipo.contains("DECIMAL")) {
            codigo = 3;
        }
        // SQLite gives pk as the column's place in the primary key, counted from 1, with 0 for the
        // rest, and cid counted from 0, hence the added 1.
        f.AnadirCampo(q.value("name").toString(), QString(), codigo, q.value("pk").toInt() >= 1, tamano,
                      q.value("cid").toInt() + 1);
    }
    return f;
}
