#pragma once
// Return 390 (the annual VAT summary) from 2004 on: the record every window
// of the return fills (ModelosPDF_XML.RegistroModelo390), its initialiser,
// the XML line writer of the agency's XML documents, the XML document of
// the agency's web form of 2014 and the fixed-layout presentation file from
// 2015. The record of 2001 to 2003 is another one (Modelo390_2001.h).

#include <QString>
#include <QStringList>

#include <array>

namespace ModelosPDF_XML {

// What is asked for: the printed return through the agency's kit, or the
// presentation file in the folder of the agency files.
enum TiposdeProceso : unsigned char { tpListado = 0, tpInternet = 1 };
enum TiposdeEmpresa : unsigned char { tpFisica = 0, tpComunidad = 1, tpJuridica = 2 };

inline constexpr int kImportes390 = 1000;
inline constexpr int kTextos390 = 100;
inline constexpr int kFechas390 = 5;
inline constexpr int kEnteros390 = 31;
inline constexpr int kNumeros390 = 60;
inline constexpr int kErrores390 = 50;

// Arrays are indexed by the box number, from 1 (element 0 is unused).
struct RegistroModelo390 {
    TiposdeProceso TipodeProceso = tpListado;
    QString RutaFichero;
    QString NombreFichero;
    TiposdeEmpresa TipodeEmpresa = tpFisica;
    bool HojaAdicional = false;
    bool Listado = false;
    int FechaEmision = 0;
    int TiempoEspera = 10;
    bool Sustitutiva = false;
    QString Anterior;
    int Ejercicio = 0;
    int Administracion = 0;
    QString NIF, RazonSocial, Apellido2, Nombre;
    QString TipoVia, Direccion, Numero, Escalera, Piso, Puerta;
    int CodigoPostal = 0;
    QString Poblacion, Telefono;
    QString NIFRep, NombreRep;
    QString TipoViaRep, DireccionRep, NumeroRep, EscaleraRep, PisoRep, PuertaRep;
    int CodigoPostalRep = 0;
    QString PoblacionRep, ProvinciaRep;
    std::array<double, kImportes390 + 1> Importes{};
    std::array<QString, kTextos390 + 1> Textos;
    std::array<int, kFechas390 + 1> Fechas{};
    std::array<int, kEnteros390 + 1> Enteros{};
    std::array<double, kNumeros390 + 1> Numeros{};
    bool ControlErrores = false;
    int NumeroErrores = 0;
    std::array<QString, kErrores390 + 1> Errores;
};

// Clears every field of the record, 31 of Enteros aside: tpListado,
// tpFisica, a wait of 10 seconds. Used for the years from 2010.
void InicializarRegistroModelo390_2010(RegistroModelo390& r);

// The error texts of the record (1 to NumeroErrores).
QStringList ErroresModelo390(const RegistroModelo390& r);
// Adds an error; past the last entry it replaces the last one.
void AnadirErrorModelo390(RegistroModelo390& r, const QString& texto);

// --- XML line writer -------------------------------------------------------------

// One element or tag a line (CR LF), no indentation, UTF-8 without a
// byte-order mark; texts go through Qt's XML writer, so "&", "<" and ">" in a
// name never break the document. The document is built in memory and
// written whole (or not at all) by Cerrar.
class TEscritorXML390 {
public:
    void Cabecera();                            // <?xml version="1.0" encoding="UTF-8"?>
    void Abrir(const QString& etiqueta);        // <tag>
    void Cerrar(const QString& etiqueta);       // </tag>
    void Vacia(const QString& etiqueta);        // <tag />
    void Elemento(const QString& etiqueta, const QString& valor); // nothing when empty
    // The value through FormatearTexto(valor, modo, ancho); nothing when the
    // raw value is empty.
    void ElementoFormato(const QString& etiqueta, const QString& valor, int modo, int ancho);
    const QByteArray& Texto() const { return texto_; }
    // Writes the document as the file `ruta`, replacing it whole; false
    // (nothing written) when it cannot.
    bool Grabar(const QString& ruta) const;

private:
    QByteArray texto_;
};

// Writes the document as `ruta`; a path that cannot be written (empty,
// or a folder that does not exist) gives the notice "Se ha producido un
// error en la creación del fichero XML" / "Revise la ruta de creación del
// fichero" and false.
bool GrabarDocumentoXML390(const TEscritorXML390& w, const QString& ruta);

// An amount of the XML documents: "." as the decimal separator whatever the
// user's settings, a leading "-" below zero, at most 11 significant digits
// and at least two decimals (1234.5 gives 1234.50).
QString ImporteXML390(double valor);

// The XML document of the agency's web form, design of 2014.
QByteArray DocumentoXMLModelo390_2014(const RegistroModelo390& r);
// Writes it as RutaFichero + NombreFichero (joined as given); Listado once
// the file is written. A file that cannot be made gives the notice "Se ha
// producido un error en la creación del fichero XML" / "Revise la ruta de
// creación del fichero" and leaves Listado false.
void GenerarXMLModelo390_2014(RegistroModelo390& r);

// --- Presentation file from 2015 ---------------------------------------------------

// The one line of the file and the values that do not fit their fields
// (each naming its box).
QString TextoModelo390_2015(const RegistroModelo390& r, QStringList* errores);
// Writes it as RutaFichero + NombreFichero; Listado once the file is written.
// A value that does not fit writes no file: its error is in Errores.
void GenerarFicheroModelo390_2015(RegistroModelo390& r);

} // namespace ModelosPDF_XML
