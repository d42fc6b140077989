#pragma once
// TInforme, the one list report of the program. A window describes the
// columns in Cabecera (one "{code}value" line per column), sets titles,
// header lines, filters and options, and calls Inicializar and then
// Listar(Tipo, Indice). The engine reads the rows of the listed file (or of
// an in-memory dataset), lays the columns out, groups and totals them on up
// to four levels and sends the pages to the preview, the printer, a PDF file
// or a mail.
//
// Filters are structured conditions (data/Condiciones.h); a caller that
// keeps text conditions adds them through AnadirFiltro, which reads them
// with the strict condition parser. Field names of the design, the filters
// and the sort order are checked against the catalogue before any statement
// is made.

#include "data/Condiciones.h"
#include "data/Sentencias.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class THojaCalc;
class TFilasInforme;
namespace platform {
class DestinoPaginas;
class TClientDataSet;
}
using platform::TClientDataSet;

enum TTipoInforme { tiQReport, tiFastReport };
enum TTamanoPapel { tpA4, tpLetter };
enum TInterlineados { IINormal, IIDobleEspacio };
enum TMonedaInforme { MiDefecto, MiPesetas, MiEuros, MiaEuros };

// Control numbering of the printed values, handed to the value events:
// c (1..99) a detail value, 100 + c a grand total, 200 + c its second line,
// 1000 + 100 * L + c a total of group level L, 2000 + 100 * L + c its
// second line.
using TEventoCalculo = std::function<void(int etiqueta, QString& Value)>;
using TEventoChequeo = std::function<void(bool& SiImprime)>;
using TEventoChequeoCabecera = std::function<void(int NumeroCabecera, bool& SiImprime)>;
using TEventoAviso = std::function<void()>;

struct TPosicionColumnas {
    qint32 Columna = 0;
    qint32 Cabecera = 0;
    qint32 Left = 0;
    qint32 Width = 0;
    qint32 Height = 0;
    qint32 Tamano = 0;
    qint32 ColumnaRel = 0;
};

struct TDatosGrupo {
    bool HayGrupo = false;
    bool HayTotal = false;
};

struct TPropiedadesLinea {
    long double PosicionComienzo = 0;
    long double PosicionFinal = 0;
};
struct TPropiedadesGrupo {
    TPropiedadesLinea LineaCabecera, LineaPie;
};
struct TConfigurarGrupos {
    TPropiedadesGrupo Grupo1, Grupo2, Grupo3, Grupo4;
};

// Output kinds of Listar.
enum : int {
    kSalidaPantalla = 21,
    kSalidaImpresora = 22,
    kSalidaPdf = 23,
    kSalidaCorreo = 24,
    kSalidaHoja = 25,
    kSalidaPdfRuta = 26,
};

class TInforme {
public:
    TInforme();
    ~TInforme();
    TInforme(const TInforme&) = delete;
    TInforme& operator=(const TInforme&) = delete;

    // --- Published properties
    int Fichero = 0;
    bool Horizontal = false;
    QString TipoLetra = "Arial";
    int TamanoLetra = 8;
    TInterlineados Interlineado = IINormal;
    TMonedaInforme Moneda = MiDefecto;
    bool SiLineasGrupos = false;
    bool NoLineasTotal = false;
    bool NoDrillDown = false;
    bool AccesibleTodalaLinea = false;
    QString Fecha;
    int Pagina1 = 0;
    int SeparaciondeLineas = 0;
    int FormAcotacion = 0;
    QStringList Cabecera;
    QStringList TitulosDoble;
    QString Titulo;
    QString Linea1, Linea2, Linea3, Linea4;
    bool DobleCabecera = false;
    QString TextoDobleCabecera;
    bool DobleTotal = false, DobleTotal1 = false, DobleTotal2 = false, DobleTotal3 = false,
         DobleTotal4 = false;
    QString Nombre;
    bool SaltoGrupo = false;
    bool CabeceraenTodas = false;
    bool Acotar = false;
    TConfigurarGrupos ConfigurarGrupos;

    TTipoInforme TipoInforme() const { return tipoInforme_; }
    void SetTipoInforme(TTipoInforme t);
    TTamanoPapel TamanoPapel() const { return tamanoPapel_; }
    void SetTamanoPapel(TTamanoPapel t);

    // --- Public state
    QList<TCondicion> Filtrado;
    QString TituloEmpresa, TituloDireccion, TituloPoblacion, TituloProvincia, TituloCIF;
    QStringList DisenoListado;
    int NumLineas = 0;
    std::array<int, 5> NumLineasGrupo{}; // 1..4
    TClientDataSet* FicheroDataSet = nullptr; // not owned
    bool Inicializado = false;
    bool SaltodePagina = false;
    QString RutaPDF;
    QString EMail, Asunto, Mensaje;
    bool VentanaCorreo = true;
    int TotalPaginas = 0;
    int TipoSalida = 0;
    int FichaLineaAccesible = 0;
    std::array<QString, 6> ClaveLineaAccesible;
    bool NoBotonesImpresion = false;
    QList<TPosicionColumnas> PosicionColumnas;
    std::array<TDatosGrupo, 5> DatosGrupos{}; // 1..4
    int RightMax = 0;
    // Size values (report units), see InicializarVariablesTamano.
    int TamanoBanda = 0, TamanoNumero = 0, TamanoNumeroCorto = 0, TamanoFecha = 0, TamanoHora = 0,
        TamanoEntero = 0;

    // The text of option list `opcion` for its 1-based value (field type 6);
    // unset, the value prints as it is.
    std::function<QString(int opcion, int valor)> TextoOpcion;

    // --- Events
    TEventoChequeo OnInicioInforme, OnChequeoLinea, OnChequeoTotales;
    std::array<TEventoChequeo, 5> OnChequeoPie;                   // 1..4
    std::array<TEventoChequeoCabecera, 5> OnChequeoCabecera;      // 1..4
    TEventoCalculo OnListaLinea, OnListaTotales;
    TEventoAviso OnFinalInforme;

    // --- Preparing and editing the design
    void Inicializar();
    QVariant LecturadeDefinicion(int NumerodeColumna, int Dato) const;
    void PonerMarca(int Columna, int Numero, const QString& Valor);
    void QuitarMarca(int Columna, int Numero);
    void AsignarTitulo(int Columna, const QString& Titulo);
    void AsignarCabecera(int Grupo, const QString& CabecerasinOrden, const QString& CabeceraconOrden);
    void AcotarCampo(const QString& NombreCampo, const QVariant& Desde, const QVariant& Hasta);
    // A text condition read by the strict parser; false (nothing added, and
    // *error says why) when it is not one of the accepted forms.
    bool AnadirFiltro(const QString& condicion, QString* error = nullptr);

    // --- Layout (report units)
    void InicializarVariablesTamano();
    // The QuickReport-output sizes of TamanoLetra (9 takes the row of 8).
    void TamanosSalida();
    void CargarPosicionColumnas();
    void CargarDatosGrupos();
    // Report units that `longitud` characters of the list's font take: the
    // length of a text column (item 8) counts characters, and its printed
    // width comes from it. 99 is no length (the report generator writes it
    // on every column to blank zero values).
    int AnchoLongitud(int longitud) const;
    // The layout entry printed last on the detail line (the rightmost on the
    // page), or -1; its value prints whole, sized to its text.
    int UltimaColumnaDetalle() const;
    // Drill-down (item 28) of column c.
    bool DrillDown(int c) const;

    // --- Rows
    // The request of the listed file's query for the sort order.
    TPeticionConsulta PeticionInforme(const QString& Indice) const;
    // The statement Listar would run on the listed file (checked against the
    // catalogue; throws TErrorDatos when a name is not there).
    TSentencia SentenciaInforme(const QString& Indice) const;
    // Values of the current row while the list is produced.
    QVariant CampoSQL(const QString& Campo) const;
    QVariant CampoInforme(const QString& Campo) const { return CampoSQL(Campo); }

    // --- Output
    // Tipo: 1, 10, 21 preview; 2, 22 printer; 3, 23 PDF shown; 5, 24, 27 PDF
    // mailed; 26 PDF written to RutaPDF; 4, 25 spreadsheet (GenerarExcel);
    // other values produce nothing. Errors of the rows
    // and of the output are notices; the result is false then.
    bool Listar(int Tipo, const QString& Indice);
    // Lays the list out on `destino` (what every output does). False with
    // ErrorListado() when the rows cannot be read or a page not written.
    bool ListarEn(platform::DestinoPaginas& destino, const QString& Indice);
    QString ErrorListado() const { return error_; }
    // The list as a spreadsheet: saved into the folder RutaOffice as the
    // title + ".xlsx" when the workstation says GuardarOffice, else written
    // to the temporary folder and shown in the spreadsheet program. Notices
    // tell what went wrong; false then (and after a cancel).
    bool GenerarExcel(const QString& Clave);
    // The last workbook GenerarExcel wrote.
    QString UltimaHoja() const { return ultimaHoja_; }
    // The PDF file the PDF kinds write: a folder of its own under the
    // workstation's temporary folder (two lists at once never share a file)
    // holding the title filtered to a file name + ".PDF".
    QString NombrePdfTemporal(const QString& sufijo = ".PDF") const;
    // The last PDF made by a PDF kind. A mailed one is removed, with its
    // folder, by the next list or when the list component goes.
    QString UltimoPdf() const { return ultimoPdf_; }

    int NumeroColumnas() const { return int(DisenoListado.size()); }
    // The text of item `Dato` of column c (1-based), raw.
    QString Item(int c, int Dato) const;
    QString Campo(int c) const { return Item(c, 4); }
    // The name under which the query selects the description of column c
    // from its related file: "R" + the file in three digits + the field
    // (R001COMPLE).
    QString AliasDescripcion(int c) const;
    int TipoCampo(int c) const { return LecturadeDefinicion(c, 9).toInt(); }

private:
    friend class TMaquetaInforme;
    friend class TSalidaBandas;
    void tomarDiseno();
    bool listarPdf(int Tipo, const QString& Indice);
    // The rows of the list in the sort order; null with error_ set.
    std::unique_ptr<TFilasInforme> abrirFilas(const QString& Indice);
    void escribirValorExcel(THojaCalc& hoja, int fila, std::ptrdiff_t entrada);

    TTipoInforme tipoInforme_ = tiQReport;
    TTamanoPapel tamanoPapel_ = tpA4;
    QString error_;
    QString ultimoPdf_;
    QString pdfCorreo_;
    QString ultimaHoja_;
    std::function<QVariant(const QString&)> filaActual_;
    // The band output could not build its document (its template).
    bool errorCreacion_ = false;
};

// Opens the record a value of a list leads to: the key values go to the
// application object (ValorClaveInformaAccesible, with
// VieneDeInformeAccesible set), from where the window of the option (plus
// the file base of the active program block) reads them when it is entered;
// both are cleared afterwards, whatever happened.
void AbrirRegistroInforme(int opcion, const QStringList& claves);

// A new file path for a PDF of a list: a folder of its own under the
// workstation's temporary folder holding the title filtered to a file name
// (never a separator) + sufijo. Empty when the folder cannot be made.
QString RutaPdfTemporal(const QString& titulo, const QString& sufijo = ".PDF");

// The sizes of the page in millimetres and the report units: the list's
// printable area is 1049 units wide on A4 portrait (1540 landscape).
inline constexpr double kMmPorUnidad = 0.18;
