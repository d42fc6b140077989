#pragma once
// What the writers of the agency's presentation files share: the process
// kinds, the error list of a run, the line builder that makes every field to
// its exact width, the envelope of the 2015 designs with its <AUX> block,
// the period codes, the bank-data check, the writing of a file (whole or
// not at all) and the writers' common ends for both kinds of design.

#include <QByteArray>
#include <QByteArrayView>
#include <QMap>
#include <QString>
#include <QVector>
#include <QStringList>

#include "output/FormatoFicheros.h"

#include <array>
#include <cstring>

enum TiposdeProceso {
    tpListado = 0,  // work file "MOD.TXT" and the agency's print module
    tpInternet = 1, // presentation file
    tpDiskette = 2, // the agency's print module only
    tpLinea = 3,    // build the line only
};

enum TiposdeIngreso {
    tiEfectivo = 0,      // cash at a bank
    tiCuenta = 1,        // charge to an account, with a payment reference
    tiDomiciliacion = 2, // direct debit
};

enum TiposdePeriodo {
    tpTrimestral = 0,
    tpMensual = 1,
};

// The last exercise whose agency designs the writers hold: the installed
// version's year limits end here, so that no later exercise is written in
// an older design.
inline constexpr int kUltimoEjercicioDisenos = 2016;

inline constexpr int kMaximoErrores = 100;
using TErroresModelo = std::array<QString, kMaximoErrores>;

// Adds an error to a run's list: while there is room it goes into the next
// slot; with the list full it takes the place of the last one.
void AnadirError(int& numeroErrores, TErroresModelo& errores, const QString& texto);
template <class Registro> void AnadirError(Registro& r, const QString& texto) {
    AnadirError(r.NumeroErrores, r.Errores, texto);
}
QStringList ListaErrores(int numeroErrores, const TErroresModelo& errores);
template <class Registro> QStringList ListaErrores(const Registro& r) {
    return ListaErrores(r.NumeroErrores, r.Errores);
}
// Installation settings of the agency files and of the agency's print module.
struct TAjustesModuloAEAT {
    // Folder where the module is installed; also its working folder. Empty:
    // the program is looked up through the search path.
    QString Carpeta;
    // Program of the design years before 2013.
    QString ProgramaAnterior2013 = QStringLiteral("MIPF32");
    // Program (the kit's batch) of the design years from 2013, unless the
    // year has its own in ProgramaPorEjercicio.
    QString Programa = QStringLiteral("MIPF0.BAT");
    QMap<int, QString> ProgramaPorEjercicio;
    // A module still running after this is stopped and the run fails.
    int TiempoMaximoMs = 120000;
};

struct TAjustesFicherosAEAT {
    // Tax id of the program's developer, positions 101-109 of the <AUX>
    // block. Default: empty, written as nine blanks.
    QString NIFDesarrollador;
    // Folder of the working files "MOD.TXT", "E" and "A.PDF" (and of the
    // kits' runs) of this program. Empty: a folder "AEAT" in the program's
    // own folder of temporary documents (RutaTemporalesC), so that every
    // running program has its own.
    QString CarpetaTrabajo;
    TAjustesModuloAEAT Modulo;
};

// The settings in force (filled at start-up from the installation's key
// files; tests set them directly).
TAjustesFicherosAEAT& AjustesFicherosAEAT();

// The folder of the working files, created when missing.
QString CarpetaTrabajoAEAT();

// The name of a field in the error texts ("el N.I.F."), made a text only
// when an error names it: a record names dozens of fields and nearly never
// needs one. Given as a text, a UTF-16 literal (u"...") or a UTF-8 one, it is
// only looked at during the call it is given to.
class TNombreCampo {
public:
    TNombreCampo(const QString& texto) : datos_(texto.constData()), largo_(texto.size()) {}
    TNombreCampo(QStringView texto) : datos_(texto.data()), largo_(texto.size()) {}
    template <qsizetype N>
    TNombreCampo(const char16_t (&texto)[N]) : datos_(texto), largo_(N - 1) {}
    TNombreCampo(const char* utf8) : datos_(utf8), largo_(-1) {}
    QString Texto() const {
        if (largo_ < 0)
            return QString::fromUtf8(static_cast<const char*>(datos_));
        return QString(static_cast<const QChar*>(datos_), largo_);
    }

private:
    // Two words, passed in registers: the characters and their number, or
    // a UTF-8 text that ends in a null (number -1).
    const void* datos_;
    qsizetype largo_;
};

// Builds a fixed-width record: every field is made to its exact width and the
// fields are joined with nothing between them. A value that does not fit its
// field is reported in Errores() and the field is filled with "*": the record
// never widens and no digit is lost silently. The same error is listed once,
// and only the first misplaced field is reported (the others follow from it).
//
// The record is made straight in Windows-1252 bytes, one byte per character
// (the bytes of a file), either in a buffer of its own or at the end of a
// caller's buffer (the lines of a detail file are made where they are
// written from). Resultado and Terminar give the characters of those bytes:
// a literal's character that the code page lacks reads "?", as in the file.
class TLineaAEAT {
    // 10^n: a field of n digits holds the values below it.
    static constexpr qint64 kPotencias10[19] = {1LL,
                                                10LL,
                                                100LL,
                                                1000LL,
                                                10000LL,
                                                100000LL,
                                                1000000LL,
                                                10000000LL,
                                                100000000LL,
                                                1000000000LL,
                                                10000000000LL,
                                                100000000000LL,
                                                1000000000000LL,
                                                10000000000000LL,
                                                100000000000000LL,
                                                1000000000000000LL,
                                                10000000000000000LL,
                                                100000000000000000LL,
                                                1000000000000000000LL};

public:
    TLineaAEAT() : texto_(&propio_) {}
    // The record is made behind what `destino` holds. Until the record is
    // handed over, `destino` takes nothing else and may hold room of the
    // builder past the record's end (its true end is Bytes()'s end).
    explicit TLineaAEAT(QByteArray& destino)
        : texto_(&destino), inicio_(destino.size()), fin_(destino.size()) {}
    TLineaAEAT(const TLineaAEAT&) = delete;
    TLineaAEAT& operator=(const TLineaAEAT&) = delete;

    // The next field must start at 1-based `posicion` of the record; a
    // mismatch is a design fault of the writer and is reported as an error.
    TLineaAEAT& En(int posicion) {
        if (Longitud() + 1 != posicion)
            Descolocado(posicion);
        return *this;
    }
    // A short literal of printable ASCII (the usual one) is its own bytes.
    Q_ALWAYS_INLINE TLineaAEAT& Literal(QStringView texto) {
        const qsizetype n = texto.size();
        if (n <= 4) {
            char* p = Hueco(n);
            for (qsizetype i = 0; i < n; ++i) {
                const char16_t u = texto[i].unicode();
                if (u < 0x20 || u > 0x7E) {
                    fin_ -= n;
                    return LiteralGeneral(texto);
                }
                p[i] = char(u);
            }
            return *this;
        }
        return LiteralGeneral(texto);
    }
    TLineaAEAT& Literal(const QString& texto) { return Literal(QStringView(texto)); }
    TLineaAEAT& Blancos(int n);
    // FormatearTexto(texto, modo, ancho).
    TLineaAEAT& Texto(const QString& texto, int modo, int ancho);
    // A text field only when `condicion`, blanks of the same width otherwise.
    TLineaAEAT& TextoSi(bool condicion, const QString& texto, int modo, int ancho);
    // An identifier (tax id, IBAN, account, receipt number, phone, reference):
    // FormatearTexto(texto, modo, ancho), but one that is longer than its field
    // once filtered is never cut: it is an error naming `campo`.
    TLineaAEAT& Identificador(const QString& texto, int modo, int ancho, TNombreCampo campo);
    // The same only when `condicion`, blanks of the same width otherwise.
    TLineaAEAT& IdentificadorSi(bool condicion, const QString& texto, int modo, int ancho,
                                TNombreCampo campo);
    // The declarant's tax id (mode 2, 9 positions): the agency refuses a
    // return without one, so an empty one is an error naming the field.
    TLineaAEAT& NIFDeclarante(const QString& nif);
    // The declarant's name field (a company's name, a natural person's
    // surnames), FormatearTexto(apellidos, modo, ancho). A natural person
    // (EsPersonaFisica of `nif`) with a first name and no surnames (a fiscal
    // name not written "SURNAMES, NAME") is an error: the agency requires
    // the surnames.
    TLineaAEAT& NombreDeclarante(const QString& nif, const QString& apellidos,
                                 const QString& nombre, int modo, int ancho);
    // Digits zero-padded on the left. The usual field is written here, from
    // the right into its room; the rest (and a value that does not fit) by
    // EnteroGeneral.
    Q_ALWAYS_INLINE TLineaAEAT& Entero(qint64 valor, int ancho, TNombreCampo campo) {
        if (ancho > 0 && ancho <= 18 && valor >= 0 && valor < kPotencias10[ancho]) {
            char* p = Hueco(ancho);
            quint64 v = quint64(valor);
            for (int i = ancho; i-- > 0;) {
                p[i] = char('0' + v % 10);
                v /= 10;
            }
            return *this;
        }
        return EnteroGeneral(valor, ancho, campo);
    }
    // ImporteaTexto(ancho, 2, "N", valor): ancho + 2 characters.
    Q_ALWAYS_INLINE TLineaAEAT& Importe(double valor, int ancho, TNombreCampo campo) {
        return CentimosUsuales(valor, ancho, ' ', false) ? *this
                                                           : ImporteGeneral(valor, ancho, campo);
    }
    // ImporteaTextoSigno(ancho, 2, positivo, valor, negativo).
    Q_ALWAYS_INLINE TLineaAEAT& ImporteSigno(double valor, int ancho, QChar positivo,
                                             QChar negativo, TNombreCampo campo) {
        if (negativo == u'N' && positivo.unicode() < 0x80 &&
            CentimosUsuales(valor, ancho, char(positivo.unicode()), true))
            return *this;
        return ImporteSignoGeneral(valor, ancho, positivo, negativo, campo);
    }
    // Period code: "1T" to "4T", or "01" to "12" for a monthly period.
    TLineaAEAT& Periodo(int periodo, TiposdePeriodo tipo);
    // Date of signature: day (2), the month's Spanish name in capitals made
    // to 10 characters with `modoMes`, year (4).
    TLineaAEAT& FechaFirma(int fecha, int modoMes);
    // The receipt number of the declaration that a complementary return
    // completes, 13 positions in `modo`; blanks when the return is not a
    // complementary one. The agency refuses a complementary return without
    // it: an empty one, or one that is not 13 digits, is an error naming the
    // field (and never written as zeros).
    TLineaAEAT& Justificante(bool complementaria, const QString& justificante, int modo);
    // The 48 positions of the envelope pages that follow the boxes: "X" for
    // a complementary return (else blank), its receipt number (mode 3, 13;
    // blanks when not complementary), the IBAN (mode 2, 24) and 10 blanks.
    // A receipt number or an IBAN too long for its field is an error.
    TLineaAEAT& ComplementariaEIBAN(bool complementaria, const QString& justificante,
                                    const QString& iban);
    // A percentage: its whole part zero-padded to `enteros`, then its two
    // decimals (4.5 with 3 gives "00450"); negative or too wide is an error.
    TLineaAEAT& Porcentaje(double valor, int enteros, TNombreCampo campo);
    // "X" when `marca`, else a blank.
    TLineaAEAT& Marca(bool marca);
    // The CR LF that ends a record where the design asks for one.
    TLineaAEAT& FinDeLinea();

    // The record of `parte` (its bytes and its errors) as the start of this
    // one, which holds nothing yet: a piece made once and reused.
    TLineaAEAT& Anexar(const TLineaAEAT& parte);

    // A field that cannot be written as given: `error` goes to Errores() and
    // the field is filled with "*" to its width, so the record never moves.
    TLineaAEAT& CampoErroneo(const QString& error, int ancho);

    // The text built (the characters of its bytes).
    QString Resultado() const;
    // The bytes built, as a file holds them.
    QByteArrayView Bytes() const {
        return QByteArrayView(texto_->constData() + inicio_, fin_ - inicio_);
    }
    // The text built, with its errors copied to `errores` when given. A
    // control character in the text other than CR and LF (only a literal can
    // bring one) is reported as an error, so that it never reaches a file.
    QString Terminar(QStringList* errores) const;
    // The errors that Terminar gives.
    QStringList ErroresFinales() const;
    int Longitud() const { return int(fin_ - inicio_); }
    // True when the record is being made at the end of `destino`.
    bool Sobre(const QByteArray& destino) const { return texto_ == &destino; }
    const QStringList& Errores() const { return errores_; }

    // Adds an error unless the same text is already listed.
    void Error(const QString& texto);

private:
    void Descolocado(int posicion);
    TLineaAEAT& ImporteGeneral(double valor, int ancho, TNombreCampo campo);
    TLineaAEAT& ImporteSignoGeneral(double valor, int ancho, QChar positivo, QChar negativo,
                                    TNombreCampo campo);
    // The usual amount (one that fits, below 9e13) written in place: "N" or
    // `signoPositivo` (with `conSigno`) in front, the whole digits zero-padded
    // and the cents, two digits at a time over the zeros the field begins
    // with. False, with nothing written, for any other: the general path
    // writes it or says why it cannot.
    Q_ALWAYS_INLINE bool CentimosUsuales(double valor, int ancho, char signoPositivo,
                                         bool conSigno) {
        qint64 total = 0;
        return ::CentimosUsuales(valor, total) &&
               EscribirCentimos(total, ancho, signoPositivo, conSigno);
    }
    // The amount of `total` cents written so; false, with nothing written,
    // when it does not fit.
    Q_ALWAYS_INLINE bool EscribirCentimos(qint64 total, int ancho, char signoPositivo,
                                          bool conSigno) {
        const bool negativo = total < 0;
        quint64 v = negativo ? quint64(-total) : quint64(total);
        const int signo = (negativo || conSigno) ? 1 : 0;
        const int posiciones = ancho + 2 - signo;
        if (ancho - signo <= 0 || ancho - signo > 40 ||
            (posiciones < 19 && v >= quint64(kPotencias10[posiciones])))
            return false;
        const int largo = ancho + 2;
        char* p = Hueco(largo);
        Ceros(p, largo);
        char* q = p + largo;
        for (; v >= 10; v /= 100) {
            q -= 2;
            std::memcpy(q, kDosDigitos + 2 * (v % 100), 2);
        }
        if (v != 0)
            q[-1] = char('0' + v);
        if (signo)
            p[0] = negativo ? 'N' : signoPositivo;
        return true;
    }
    // `n` zeros at `p`, by whole words (an amount's field is 3 to 42 bytes).
    static Q_ALWAYS_INLINE void Ceros(char* p, int n) {
        constexpr const char* kCeros = "0000000000000000";
        if (n >= 16) {
            for (int i = 0; i + 16 <= n; i += 16)
                std::memcpy(p + i, kCeros, 16);
            std::memcpy(p + n - 16, kCeros, 16);
        } else if (n >= 8) {
            std::memcpy(p, kCeros, 8);
            std::memcpy(p + n - 8, kCeros, 8);
        } else {
            std::memset(p, '0', n);
        }
    }
    // "00" to "99".
    static constexpr const char* kDosDigitos = "0001020304050607080910111213141516171819"
                                               "2021222324252627282930313233343536373839"
                                               "4041424344454647484950515253545556575859"
                                               "6061626364656667686970717273747576777879"
                                               "8081828384858687888990919293949596979899";
    TLineaAEAT& LiteralGeneral(QStringView texto);
    TLineaAEAT& EnteroGeneral(qint64 valor, int ancho, TNombreCampo campo);
    void NoCabe(TNombreCampo campo, const QString& valor, int ancho);
    // The next `n` bytes of the record, to be written by the caller: the
    // buffer grows by whole blocks, never by each field.
    Q_ALWAYS_INLINE char* Hueco(qsizetype n) {
        if (fin_ + n > capacidad_)
            Crecer(n);
        char* p = datos_ + fin_;
        fin_ += n;
        return p;
    }
    void Crecer(qsizetype n);
    // The digits of `valor` (0 or more) zero-padded to `ancho`; false, with
    // nothing written, when they do not fit.
    bool AnadirDigitos(quint64 valor, int ancho);
    // `n` bytes `c` at the end.
    void Rellenar(char c, qsizetype n);
    // An amount's text of `ancho` positions, or "*" and an error when it does not fit.
    TLineaAEAT& AnadirImporte(const QString& texto, bool cabe, double valor, int ancho,
                              TNombreCampo campo);
    // An amount with two decimals: "N" and `ancho` - 1 digits below zero;
    // otherwise `signoPositivo` and `ancho` - 1 digits (`conSigno`) or
    // `ancho` digits; then the cents.
    TLineaAEAT& AnadirCentimos(double valor, int ancho, char signoPositivo, bool conSigno,
                               TNombreCampo campo);

    QByteArray propio_;
    QByteArray* texto_;
    qsizetype inicio_ = 0; // where the record begins in *texto_
    qsizetype fin_ = 0;    // where it ends; *texto_ may go on past it
    char* datos_ = nullptr;  // texto_->data() since it last grew
    qsizetype capacidad_ = 0; // texto_->size() then: before it, no growing
    QStringList errores_;
    bool descolocado_ = false;
    bool controlEnLiteral_ = false;
};

// Names of the identifier fields in the error texts.
inline const QString kCampoNIF = QStringLiteral("el N.I.F.");
inline const QString kCampoCCC = QStringLiteral("la cuenta (C.C.C.)");
inline const QString kCampoIBAN = QStringLiteral("el IBAN");
inline const QString kCampoJustificante =
    QStringLiteral("el justificante de la declaración anterior");
inline const QString kCampoTelefono = QStringLiteral("el teléfono");
inline const QString kCampoTelefonoContacto = QStringLiteral("el teléfono de contacto");

// Two-character period code ("**" for a period that does not exist).
QString CodigoPeriodo(int periodo, TiposdePeriodo tipo);

// "El valor del ejercicio" / "El valor de la casilla 05": the head of the
// errors that name a field.
QString ElValorDe(const QString& campo);
// "<El valor de ...> (<valor>) no cabe en las <ancho> posiciones de su campo".
QString TextoNoCabe(const QString& campo, const QString& valor, int ancho);
// "No se ha indicado <campo>": a field the agency requires is empty.
QString TextoFalta(const QString& campo);
// A natural person's fiscal name without its surnames.
inline const QString kFaltanApellidos =
    QStringLiteral("No se han indicado los apellidos del declarante: el nombre fiscal de una "
                   "persona física se escribe \"APELLIDOS, NOMBRE\"");

// The envelope of the 2015 designs: head "<Tnnn0yyyyPP0000>", the <AUX>
// block (program version and developer's tax id) and the closing tag. A year
// that is not four digits is written "****" and a period code that is not two
// characters "**", so that the text keeps its width (the year's and the
// period's own fields report the error).
QString CabeceraSobre(const QString& modelo, int ejercicio, const QString& periodo);
QString BloqueAUX();
QString CierreSobre(const QString& modelo, int ejercicio, const QString& periodo);
// Head and <AUX> block at the start of `l`, with the year and the period
// checked; the first page begins after kFinAUX positions (page position n is
// file position kFinAUX + n).
inline constexpr int kFinAUX = 328;
void AbrirSobre(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& periodo);

// Result of the bank-data check: empty when there is nothing to say.
inline const QString kFaltaCCC =
    QStringLiteral("No se han indicado los datos bancarios de la empresa (C.C.C.)");
inline const QString kFaltaIBAN =
    QStringLiteral("No se han indicado los datos bancarios de la empresa (IBAN)");
bool FaltanDatosBancarios(TiposdeIngreso ingreso, double aIngresar, const QString& cuenta);

// True when an amount is zero once rounded to cents.
bool ImporteCero(double importe);

// The payment kind of the designs that type it: "0" nothing to pay, "1" cash,
// "2" charge to an account, "3" direct debit.
QChar DigitoFormaPago(double aIngresar, TiposdeIngreso ingreso);

// The notice of a file that cannot be written.
inline const QString kErrorRuta = QStringLiteral("Se ha producido un error en el acceso a la ruta");

// Writes `texto` in Windows-1252 as the file `nombre` of `carpeta` (with or
// without a trailing separator; a Windows path is mapped below the
// installation root). The file is replaced whole, synced to disk, or not
// written at all; then a file of that name from an earlier run is removed,
// so that no file with older amounts can be presented for this one. On
// failure shows the access notice and returns false; an empty folder or a
// name that carries a separator or ".." is refused the same way.
bool EscribirFicheroAEAT(const QString& carpeta, const QString& nombre, const QString& texto);
// Same for a full path.
bool EscribirFicheroAEAT(const QString& ruta, const QString& texto);
// The path of the file `nombre` of `carpeta` as EscribirFicheroAEAT names it;
// empty when they cannot name a file.
QString RutaFicheroAEAT(const QString& carpeta, const QString& nombre);
// A run that writes nothing removes the file of that name of an earlier run.
void RetirarFicheroAEAT(const QString& carpeta, const QString& nombre);
// Gives the file `origen` (checked under a name of the working folder) the
// name `destino` the user presents, over any file of that name: at once on
// one disk, otherwise copied whole beside it first, so that `destino` is
// never a part of the file. False (and `origen` left) when it cannot be done.
bool PresentarFicheroAEAT(const QString& origen, const QString& destino);

// The name of box `n` in the error texts: "la casilla 01".
QString NombreCasilla(int n);

// How a writer of an older design hands its line over, by process kind:
// tpListado writes "MOD.TXT" and runs the module, tpInternet writes the
// presentation file and checks the bank data, tpDiskette runs the module
// alone, tpLinea only checks. A line with errors of its own (a value that
// does not fit) is written nowhere and starts no module.
struct TSalidaDisenoAntiguo {
    TiposdeProceso Tipo = tpListado;
    int Ejercicio = 0;
    bool HojaAdicional = false;
    QString Carpeta; // presentation file (tpInternet)
    QString Nombre;
    QString ErrorBancario;    // the bank-data error of the design, empty when none applies
    QStringList OtrosErrores; // further checks of the design, after the bank data
    QString FinLinea = QStringLiteral("\r\n"); // written after the line
};
void SalidaDisenoAntiguo(const QString& linea, const QStringList& erroresLinea,
                         const TSalidaDisenoAntiguo& s, int& numeroErrores, TErroresModelo& errores,
                         bool& listado);

// The same for the envelope designs: always the presentation file and the
// bank-data check.
void SalidaSobre(const QString& texto, const QStringList& erroresTexto, const QString& carpeta,
                 const QString& nombre, const QString& errorBancario, int& numeroErrores,
                 TErroresModelo& errores, bool& listado, const QStringList& otrosErrores = {});

// The writer of an older design, for every return whose record has the usual
// head and tail: `construir`(record, &errors) gives the line; it is kept in
// LineaModelo and handed over by the process kind; the bank-data check is
// on CCC.
// The hand-over of an older design's line filled from its record, with the
// bank-data check on `cuenta`; the writer then adjusts what its design does
// otherwise.
template <class Registro>
TSalidaDisenoAntiguo SalidaDeRegistro(const Registro& r, const QString& cuenta) {
    TSalidaDisenoAntiguo s;
    s.Tipo = r.TipodeProceso;
    s.Ejercicio = r.Ejercicio;
    s.HojaAdicional = r.HojaAdicional;
    s.Carpeta = r.RutaInternet;
    s.Nombre = r.NombreFichero;
    if (FaltanDatosBancarios(r.TipodeIngreso, r.AIngresar, cuenta))
        s.ErrorBancario = kFaltaCCC;
    return s;
}

template <class Registro, class Constructor>
void GenerarFicheroDisenoAntiguo(Registro& r, Constructor construir) {
    QStringList erroresLinea;
    r.LineaModelo = construir(r, &erroresLinea);
    SalidaDisenoAntiguo(r.LineaModelo, erroresLinea, SalidaDeRegistro(r, r.CCC), r.NumeroErrores,
                        r.Errores, r.Listado);
}

// The writer of an envelope design: `construir`(record, &errors) gives the
// text; LineaModelo stays empty; the bank-data check is on IBAN, followed
// by the design's `otrosErrores`.
template <class Registro, class Constructor>
void GenerarFicheroSobre(Registro& r, Constructor construir, const QStringList& otrosErrores = {}) {
    r.LineaModelo.clear();
    QStringList erroresTexto;
    const QString texto = construir(r, &erroresTexto);
    const QString bancario =
        FaltanDatosBancarios(r.TipodeIngreso, r.AIngresar, r.IBAN) ? kFaltaIBAN : QString();
    SalidaSobre(texto, erroresTexto, r.RutaInternet, r.NombreFichero, bancario, r.NumeroErrores,
                r.Errores, r.Listado, otrosErrores);
}
