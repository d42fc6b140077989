#pragma once
// The SOAP client of the maker's web services: record types declared as
// tables of fields (name, wire kind, nillable), records that remember which
// fields were set, envelopes written and read with Qt's XML stream classes
// and sent with libcurl. Every call is synchronous; a failed call throws
// ESoapError with a Spanish message.
//
// The reader is bounded: the answer is capped while it is received, the
// nesting depth is capped while it is read, and a document type declaration
// or an entity reference ends the reading (SOAP admits neither), so no
// entity is ever expanded or fetched.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <vector>

// Wire kinds of a field or parameter.
enum class TTipoCampo {
    Entero,        // 32-bit integer
    Entero64,      // 64-bit integer
    Booleano,
    Texto,
    Decimal,       // decimal text with "." (TXSDecimal)
    Caracter,      // a character sent as its integer code
    ListaTextos,   // items "string" in the serializer's arrays namespace
    ListaEnteros,  // items "int" in the serializer's arrays namespace
    Registro,      // a nested record
    ListaRegistros // items named after their record type
};

struct TTipoRegistro;

struct TCampoRegistro {
    QString nombre; // the program's name; a trailing "_" is not on the wire
    TTipoCampo tipo = TTipoCampo::Texto;
    bool nillable = false;
    const TTipoRegistro* registro = nullptr; // Registro, ListaRegistros
    QString elemento() const { return nombre.endsWith('_') ? nombre.chopped(1) : nombre; }
};

// A record type: its wire name, the path of its namespace behind the
// data-contract root ("/2004/07/...") and its fields in wire order.
struct TTipoRegistro {
    QString nombre;
    QString ruta;
    QList<TCampoRegistro> campos;
    int indice(const QString& campo) const;
};

// One record of a declared type. Setting a field marks it specified (it is
// then written, also when empty or 0); a field never set is not written.
// Reading a reply sets every element present. The record owns its nested
// records.
class TRemotable {
public:
    explicit TRemotable(const TTipoRegistro& tipo);
    ~TRemotable();
    TRemotable(const TRemotable&) = delete;
    TRemotable& operator=(const TRemotable&) = delete;

    const TTipoRegistro& Tipo() const { return *tipo_; }
    bool Especificado(const QString& campo) const;
    bool Nulo(const QString& campo) const;

    int Entero(const QString& campo) const;
    qint64 Entero64(const QString& campo) const;
    bool Booleano(const QString& campo) const;
    QString Texto(const QString& campo) const; // also a decimal's text
    double Real(const QString& campo) const;   // a decimal through DecimalXSaReal
    QStringList Textos(const QString& campo) const;
    QList<int> Enteros(const QString& campo) const;
    const TRemotable* Registro(const QString& campo) const;
    const std::vector<std::unique_ptr<TRemotable>>& Registros(const QString& campo) const;

    TRemotable& Poner(const QString& campo, const QVariant& valor);
    TRemotable& PonerNulo(const QString& campo);
    TRemotable& PonerRegistro(const QString& campo, std::unique_ptr<TRemotable> r);
    TRemotable& AnadirRegistro(const QString& campo, std::unique_ptr<TRemotable> r);
    // Hand a held record (or the held array) over to the caller.
    std::unique_ptr<TRemotable> QuitarRegistro(const QString& campo);
    std::vector<std::unique_ptr<TRemotable>> QuitarRegistros(const QString& campo);
    TRemotable& PonerRegistros(const QString& campo, std::vector<std::unique_ptr<TRemotable>> rs);

    // Records alive in this process (the owned ones included).
    static int Vivos();

private:
    struct Valor;
    Valor& valor(const QString& campo, TTipoCampo esperado1, TTipoCampo esperado2);
    const Valor& valor(const QString& campo) const;
    const TTipoRegistro* tipo_;
    std::vector<Valor> valores_;
};

// A failed call: the transport's, the HTTP status's or the fault's message.
class ESoapError : public std::runtime_error {
public:
    ESoapError(const QString& clase, const QString& mensaje);
    // "ErrorConexionSoap", "ErrorHttpSoap", "FalloSoap", "ErrorRespuestaSoap".
    const QString& Clase() const { return clase_; }
    QString Mensaje() const { return QString::fromUtf8(what()); }

private:
    QString clase_;
};

enum class TVersionSoap { Soap11, Soap12 };

// One operation: its parameters (a record type named after the operation,
// in the target namespace) and its result. An empty result name takes the
// single child of the reply's wrapper.
struct TOperacionSoap {
    TTipoRegistro parametros;
    bool conResultado = false;
    TTipoRegistro respuesta; // one field kResultado of the result's kind
};
inline const QString kResultado = QStringLiteral("Result");
// An operation with its parameters in interface order; `resultado` names
// the kind of the result (its name is not used), none for no result.
TOperacionSoap Operacion(const QString& nombre, const QList<TCampoRegistro>& parametros,
                         const TCampoRegistro* resultado);

// One service as it is registered.
struct TServicioSoap {
    QString interfaz;
    TVersionSoap version = TVersionSoap::Soap11;
    QString prefijoAccion;   // behind the target namespace ("IUsuarios/")
    bool nombreResultado = false; // the result element is "<operation>Result"
    QString rutaEndpoint;    // "/Usuarios.svc/SoapUsuariosService"
    QString rutaDescripcion; // "?wsdl" or "/usuarios.svc?wsdl"
    QString servicio, puerto;  // of the description mode
    QList<TOperacionSoap> operaciones;
    const TOperacionSoap& operacion(const QString& nombre) const;
};

// The frame's settings, fixed once at start-up.
struct TAjustesSoap {
    QString espacioDestino = "http://servicios-qbx.invalid/"; // target namespace (ends in "/")
    QString raizContratos = "http://schemas.datacontract.org";  // data-contract root
    QString ficheroCA;           // certificates trusted for https; empty: the system's
    int segundosConexion = 10;
    int segundosTotal = 60;      // whole call
    qint64 maximoRespuesta = qint64(32) << 20;
    int profundidadMaxima = 64;
};
void RegistrarAjustesSoap(const TAjustesSoap& a);
const TAjustesSoap& AjustesSoap();

// The serializer's namespaces of arrays of plain values and of "char".
extern const QString kEspacioArrays;
extern const QString kEspacioSerializacion;

// The HTTP transport of a proxy: address and time-outs.
class THTTPRIO {
public:
    QString URL;
    QString WSDLLocation, Service, Port; // the description mode (never called)
    int TiempoRecepcionMs = 0;           // 0: the frame's default
    // Set from another thread, ends a running call at once (with an error).
    std::shared_ptr<std::atomic<bool>> Cancelado = std::make_shared<std::atomic<bool>>(false);
    // Posts `cuerpo` and answers the reply's body; throws ESoapError.
    QByteArray Enviar(const QByteArray& cuerpo, const QString& accion, TVersionSoap version) const;
};

// Sets the receive time-out of the update-service calls (200 s).
void FijarTiempoRecepcion(THTTPRIO& rio);

// The envelope of a call, and the reading of a reply into the operation's
// result (a record of one field named after the result). Both public for
// the tests.
QByteArray EscribirPeticion(const TServicioSoap& s, const QString& operacion, const TRemotable& parametros);
std::unique_ptr<TRemotable> LeerRespuesta(const TServicioSoap& s, const QString& operacion,
                                          const QByteArray& respuesta);

// A proxy bound to one service: Invocar sends and reads one operation.
class TProxySoap {
public:
    TProxySoap(const TServicioSoap& servicio, std::shared_ptr<THTTPRIO> rio);
    std::unique_ptr<TRemotable> NuevosParametros(const QString& operacion) const;
    std::unique_ptr<TRemotable> Invocar(const QString& operacion, const TRemotable& parametros) const;
    const THTTPRIO& Transporte() const { return *rio_; }
    const TServicioSoap& Servicio() const { return servicio_; }

private:
    const TServicioSoap& servicio_;
    std::shared_ptr<THTTPRIO> rio_;
};

// The getter pattern: an empty address takes the built-in one (`base` +
// the endpoint path, or the description address in description mode); a
// missing transport is created. The address is not checked.
std::shared_ptr<THTTPRIO> TransporteSoap(const TServicioSoap& servicio, const QString& base, bool descripcion,
                                         const QString& direccion, std::shared_ptr<THTTPRIO> rio);
