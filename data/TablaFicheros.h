#pragma once
// The table of open files: 300 numbered slots, each holding one open file
// with its definition (from the catalogue), database kind, connection, key
// fields, current record and the statements prepared for it. Working tables
// (kind 10) live outside the slots, reached by number.
//
// File numbers served:
//   1..500         a table of the open database set: FBDatos + 3 digits, on
//                  ConexionPrincipal (ConexionTemporales when the catalogue
//                  marks it as a working table)
//   45001..45999   table n of the family's common set: "QBX" + 3 digits, on
//                  ConexionQBX
//   1001..44999    table n of another program p of the family connected
//                  (ExisteAplicacion[p]) with its set: p x 1000 + n, its set
//                  code + 3 digits, on NombreConexionAplicacion(p)
//   900..950       a reference table built in memory (FicherosMemoria.h)
//   70001..70300   an in-memory table a caller made and registered
//                  (AbrirFicheroClientDataSet): 70000 + its slot
//   99000          the work file of the menu options (FicheroTemporal.h),
//                  built afresh in the workstation's temporary folder each
//                  time it is opened, on a SQLite connection of its own
// Any other number is not served: finds answer "not found".

#include "data/Conexion.h"
#include "data/Fichero.h"
#include "data/SentenciaPreparada.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class TAplicacion;
class TCatalogo;
namespace platform {
class TClientDataSet;
}

// The definition of an existing SQLite table read from its schema
// (PRAGMA table_info): a type holding "INTEGER" gives an integer, "VARCHAR"
// a text of the size in its parentheses, "DECIMAL" a number; any other type
// a text of size 0. Keys from the primary key. Throws TErrorDatos when the
// engine fails; a missing table gives no fields.
TFichero DefinicionDeEsquema(const QString& conexion, const QString& tabla, int numero);

// Database kinds of a file (EsParadox).
enum : int {
    kTipoFirebird = 0,
    kTipoEscritorio = 1, // the set's own SQLite database (installation kind 11)
    kTipoMemoria = 2,    // reference tables 900..950 (built elsewhere)
    kTipoSQLServer = 3,
    kTipoTemporal = 10,  // SQLite working table
};

// One open file.
struct TFicheroAbierto {
    int numero = 0;
    int tipo = kTipoEscritorio;
    QString conexion;
    TDialecto dialecto = TDialecto::SQLite;
    TFichero definicion; // stNombre = table name
    int numeroClaves = 0; // the key fields are the leading fields
    // A reference table 900..950: its rows, built when the file was opened
    // (FicherosMemoria.h); null for the files of a database.
    std::shared_ptr<platform::TClientDataSet> memoria;

    // Current record: the row of the last successful find, in field order.
    bool hayActual = false;
    QVariantList actual;

    // The field indexes of the last field list written (a caller's loop
    // passes the same list each time: its names are looked up once).
    QStringList camposVistos;
    QList<int> indicesVistos;

    // The statement prepared for an operation shape (firma), prepared on the
    // first use from texto(). Throws TErrorDatos when the engine refuses it.
    // Firebird's driver ties a prepared statement to the transaction it was
    // prepared in: there the statements are kept only within one
    // TTransaccion, and outside one each call prepares its own (but for the
    // finds by key, which keep a statement of their own outside one).
    TSentenciaPreparada& Sentencia(const QString& firma, const std::function<QString()>& texto);
    // The same for an operation shape given as an operation letter, the
    // field indexes it names and a count (no text is built to find it).
    TSentenciaPreparada& SentenciaForma(char op, const int* indices, qsizetype cuantos, int n,
                                        const std::function<QString()>& texto);
    TSentenciaPreparada& SentenciaForma(char op, const QList<int>& indices, int n,
                                        const std::function<QString()>& texto) {
        return SentenciaForma(op, indices.constData(), indices.size(), n, texto);
    }
    // Fast path for the finds by the first n keys (n = 1..7).
    TSentenciaPreparada& SentenciaBuscarClave(int n);
    // Ends the use of a statement after its rows were read (releases a
    // statement that is not kept, with its transaction).
    void Terminar(TSentenciaPreparada& q);
    void OlvidarSentencias();

private:
    bool guardable();
    std::unordered_map<QString, std::unique_ptr<TSentenciaPreparada>> preparadas_;
    std::array<TSentenciaPreparada*, 8> buscar_{};
    // Firebird finds by key outside a transaction (see PrepararLecturaFirebird).
    std::array<std::unique_ptr<TSentenciaPreparada>, 8> lecturas_{};
    std::unique_ptr<TSentenciaPreparada> suelta_; // a statement of one call
    struct Forma {
        char op;
        std::vector<int> indices;
        int n;
        std::unique_ptr<TSentenciaPreparada> sentencia;
    };
    std::vector<Forma> formas_;
    quint64 epoca_ = 0;
};

class TTablaFicheros {
public:
    static constexpr int kMaxFicheros = 300;

    TTablaFicheros(TAplicacion* app, const TCatalogo* catalogo);
    ~TTablaFicheros();

    // Makes sure the file is open and returns its slot. Returns true ONLY on
    // failure (no free slot among the 300, or a file the layer does not
    // serve); false on success. For a working table returns false at once
    // and leaves indice as it was (working tables have no slot).
    bool AbrirFicheroAplicacion(int numero, int& indice);
    bool AbrirFicheroAplicacion(int numero);

    // Lends a free slot to an in-memory file a caller built: its number
    // becomes kBaseFicherosPrestados + the slot. 0 when every slot is taken.
    static constexpr int kBaseFicherosPrestados = 70000;
    // The program number of another program's table (1001..44999), else 0.
    static int ProgramaHermano(int numero);
    static bool EsFicheroPrestado(int numero) {
        return numero > kBaseFicherosPrestados && numero <= kBaseFicherosPrestados + kMaxFicheros;
    }
    int PrestarFichero(std::unique_ptr<TFicheroAbierto> f);

    // 0 Firebird, 1 the set's SQLite database, 2 in-memory reference table,
    // 3 SQL Server, 10 SQLite working table.
    int EsParadox(int numero, int asignado = 0) const;
    bool EsTemporalSqlIte(int numero) const;

    // Builds the work file 99000 (FicheroTemporal.h) in `slot`: the options
    // of the access menu, from the option file or the hosted menu list.
    // Throws TErrorDatos when the option file is missing, the structure
    // service fails or the engine fails.
    void FicheroTemporal(int numero, int slot);

    // Frees the slot (and its prepared statements). Files that are not open
    // are left alone. The work file 99000 is closed and removed.
    void CerrarFichero(int numero);
    // Closes every file and resets TablaFic; call before closing connections.
    // The slot numbers are mirrored in TAplicacion (TablaFic, IndiceFic,
    // TipoFic, Claves) and TAplicacion::CerrarFichero is set to close here.
    void CerrarTodos();

    int TablaFic() const { return tablaFic_; }
    int IndiceFic(int slot) const; // 0 free, else the file number
    QString Claves(int slot) const; // key field names joined by ";"

    // The open state of a file, opening it when needed; nullptr when the file
    // is not served. Throws TErrorDatos when the file is not in the catalogue,
    // its connection is not open, or the 300 slots are taken.
    TFicheroAbierto* Fichero(int numero);

    // The definition of a working table (stNombre set), from the catalogue;
    // nullptr for a file of another kind, or when not cached and !crear.
    const TFichero* CogerFicheroTratar(int numero, int& indice, bool crear);

    // Table name of a served file number ("" when not served).
    QString NombreTabla(int numero) const;
    // Connection name and kind that serve a file number.
    bool Destino(int numero, QString* conexion, int* tipo) const;

    // When the common set is a SQLite database of its own and the set's
    // database is SQLite too: attaches the common file to the set's
    // connection (under kEsquemaComun) and serves the common set's files
    // there until SepararComun (which detaches it again, outside a
    // transaction), so that one transaction of the set's
    // connection holds writes to both (SQLite commits the two files
    // together). False, with nothing changed, in any other layout or inside
    // a transaction of the set's connection. Throws TErrorDatos when the
    // engine refuses the attachment.
    static constexpr const char* kEsquemaComun = "qbxcomun";
    bool UnirComun();
    void SepararComun();
    bool ComunUnido() const { return comunUnido_; }

    TAplicacion* Aplicacion() const { return app_; }
    const TCatalogo* Catalogo() const { return catalogo_; }

    // Called by AltaRegistroNumerado between choosing the key and inserting
    // it; lets a test act as a second workstation at that moment.
    std::function<void(int fichero, const QVariant& clave)> AntesDeAltaNumerada;

private:
    std::unique_ptr<TFicheroAbierto> crear(int numero) const;
    void publicar(int slot);
    // A free slot (the first one freed when `reusar`, else a new one at the
    // end); 0 when the 300 are taken.
    int slotLibre(bool reusar);
    void ocupar(int slot, int numero, std::unique_ptr<TFicheroAbierto> f);

    void cerrarComun();
    void cerrarFicheroMenus();
    TAplicacion* app_;
    const TCatalogo* catalogo_;
    bool comunUnido_ = false;
    std::array<std::unique_ptr<TFicheroAbierto>, kMaxFicheros + 1> slots_; // 1-based
    std::array<int, kMaxFicheros + 1> indiceFic_{};
    int tablaFic_ = 0;
    std::map<int, std::unique_ptr<TFicheroAbierto>> temporales_;
    QList<int> ordenTemporales_; // definition cache order (CogerFicheroTratar index)
    QHash<int, TFicheroAbierto*> porNumero_;
    int ultimoNumero_ = 0; // the last file reached, for runs of calls on one file
    TFicheroAbierto* ultimo_ = nullptr;
    QHash<int, int> slotDe_;
    // The connection of the work file 99000 (one per table of open files)
    // and where its database was made.
    QString conexionMenus_;
    QString rutaMenus_;
};
