/*
 * Builds fixed-position Windows-1252 records for tax forms and hands them over as files or to the
 * print module. The methods of TLineaAEAT append bytes to a growing buffer; a value that does not
 * fit leaves an error text and asterisks across its field, so the fields after it keep their
 * positions. The finished text and its errors then go to SalidaDisenoAntiguo or SalidaSobre, which
 * move the errors into the caller's numbered array and write the file when the text has none.
 * Their `listado` result is true when the array is empty at the end.
 */
#include "output/FicheroAEAT.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "output/FormatoFicheros.h"
#include "output/CamposAEAT.h"
#include "output/ModuloAEAT.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

// A negative count is taken as 0. Once the array is full the count stays and the newest text
// replaces the last one.
void AnadirError(int& numeroErrores, TErroresModelo& errores, const QString& texto) {
    if (numeroErrores < 0)
        numeroErrores = 0;
    if (numeroErrores < kMaximoErrores)
        ++numeroErrores;
    errores[numeroErrores - 1] = texto;
}

QStringList ListaErrores(int numeroErrores, const TErroresModelo& errores) {
    QStringList r;
    for (int i = 0; i < numeroErrores && i < kMaximoErrores; ++i)
        r << errores[i];
    return r;
}

// One object for the whole program, handed out by reference: a change is seen by the next call of
// CarpetaTrabajoAEAT or BloqueAUX.
TAjustesFicherosAEAT& AjustesFicherosAEAT() {
    static TAjustesFicherosAEAT ajustes;
    return ajustes;
}

QString CarpetaTrabajoAEAT() {
    QString c = AjustesFicherosAEAT().CarpetaTrabajo;
    if (c.isEmpty()) {
        // Each running program has working files of its own, among its own
        // temporary documents: two programs that print or check at once
        // never read each other's error file or PDF.
        const TAplicacion* a = ObtenerAplicacion();
        if (a && !a->RutaTemporalesC.isEmpty()) {
            c = platform::joinPath(a->RutaTemporalesC, QStringLiteral("AEAT"));
        } else {
            // Without the program's folder (a tool run without a start):
            // one of its own, gone when it ends.
            static const QTemporaryDir propia(
                platform::joinPath(platform::privateTempFolder(), QStringLiteral("aeat-XXXXXX")));
            // Being static, the folder is made on first need and reused by later calls. If it
            // cannot be made, the private temporary folder itself serves.
            c = propia.isValid() ? propia.path() : platform::privateTempFolder();
        }
    }
    // Done on each call, so a folder deleted meanwhile is made again.
    QDir().mkpath(c);
    return c;
}

// --- Line builder -------------------------------------------------------------

void TLineaAEAT::Error(const QString& texto) {
    // The same text is kept once, however many fields cause it.
    if (!errores_.contains(texto))
        errores_ << texto;
}

void TLineaAEAT::Descolocado(int posicion) {
    // Only the first misplaced field is told, since one wrong width shifts all that follow.
    // Positions count from 1: after 17 bytes the next field begins at 18.
    if (!descolocado_) {
        descolocado_ = true;
        const QString e =
            QStringLiteral("Error interno del diseño del fichero: el campo de la posición %1 "
                           "empieza en la %2")
                .arg(posicion)
                .arg(Longitud() + 1);
        qCritical("%s", qPrintable(e));
        errores_ << e;
    }
}

namespace {

// A control character other than the line ends that some designs write
// inside their text.
bool EsControl(QChar c) {
    // Covers tab and the other codes below 0x20 except CR and LF, then DEL and the range 0x80 to
    // 0x9F.
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\r' && u != u'\n') || (u >= 0x7F && u <= 0x9F);
}

} // namespace

// The spare 1024 bytes save a resize for each field. Resizing may move the bytes, so datos_ is
// fetched again and a pointer into the buffer taken earlier is no longer valid; code that looks
// back at a field keeps its offset instead.
void TLineaAEAT::Crecer(qsizetype n) {
    texto_->resize(fin_ + n + 1024);
    datos_ = texto_->data();
    capacidad_ = texto_->size();
}

void TLineaAEAT::Rellenar(char c, qsizetype n) {
    // A count of 0 or less writes nothing; memset would take a negative one as a huge size.
    if (n > 0)
        std::memset(Hueco(n), c, n);
}

// A control character only raises a flag here; ErroresFinales turns it into a single message.
TLineaAEAT& TLineaAEAT::LiteralGeneral(QStringView texto) {
    // The fields made by the field makers never hold one; a literal might.
    if (!controlEnLiteral_ && std::any_of(texto.begin(), texto.end(), EsControl))
        controlEnLiteral_ = true;
    platform::writeCp1252(texto, Hueco(texto.size()));
    return *this;
}

TLineaAEAT& TLineaAEAT::Blancos(int n) {
    Rellenar(' ', n);
    return *this;
}

TLineaAEAT& TLineaAEAT::Texto(const QString& texto, int modo, int ancho) {
    if (ancho > 0) {
        // Takes two positions more than the width as working room, then gives back what was not
        // used: for a width of 10, 12 are taken and, with 10 written, fin_ steps back 2. The right
        // side is evaluated first, so fin_ has already advanced when it is reduced.
        fin_ -= ancho + 2 - EscribirTextoFormateado(Hueco(ancho + 2), texto, modo, ancho);
        return *this;
    }
    // Without a width the length is known only after formatting, so the text goes through a buffer
    // of its own.
    QByteArray b;
    AnadirTextoFormateado(b, texto, modo, ancho);
    if (!b.isEmpty())
        std::memcpy(Hueco(b.size()), b.constData(), b.size());
    return *this;
}

// Both branches take the same width, so a condition does not move the fields behind it.
TLineaAEAT& TLineaAEAT::TextoSi(bool condicion, const QString& texto, int modo, int ancho) {
    return condicion ? Texto(texto, modo, ancho) : Blancos(ancho);
}

TLineaAEAT& TLineaAEAT::Identificador(const QString& texto, int modo, int ancho,
                                      TNombreCampo campo) {
    const int sitio = qMax(ancho, 0) + 2;
    const qsizetype n = EscribirIdentificadorFormateado(Hueco(sitio), texto, modo, ancho);
    // A negative n means that the identifier does not fit. All the room is then given back before
    // NoCabe fills the field with asterisks; in the other order they would land past it.
    fin_ -= sitio - qMax(n, qsizetype(0));
    if (n < 0)
        NoCabe(campo, texto.trimmed(), ancho);
    return *this;
}

TLineaAEAT& TLineaAEAT::NIFDeclarante(const QString& nif) {
    // An offset and not a pointer, because writing the field may move the buffer. The written
    // bytes are tested rather than `nif`, so an identifier that formatting reduces to blanks also
    // counts as missing.
    const qsizetype inicio = fin_;
    Identificador(nif, 2, 9, kCampoNIF);
    if (QByteArrayView(datos_ + inicio, fin_ - inicio).trimmed().isEmpty())
        Error(TextoFalta(kCampoNIF));
    return *this;
}

TLineaAEAT& TLineaAEAT::NombreDeclarante(const QString& nif, const QString& apellidos,
                                         const QString& nombre, int modo, int ancho) {
    const qsizetype inicio = fin_;
    Texto(apellidos, modo, ancho);
    // Told just for a natural person whose first name is given while the surnames field came out
    // blank; an entity, or a person with neither, raises nothing here.
    if (EsPersonaFisica(nif.trimmed().toUpper()) && !nombre.trimmed().isEmpty() &&
        QByteArrayView(datos_ + inicio, fin_ - inicio).trimmed().isEmpty())
        Error(kFaltanApellidos);
    return *this;
}

TLineaAEAT& TLineaAEAT::IdentificadorSi(bool condicion, const QString& texto, int modo, int ancho,
                                        TNombreCampo campo) {
    return condicion ? Identificador(texto, modo, ancho, campo) : Blancos(ancho);
}

QString ElValorDe(const QString& campo) {
    // Spanish joins "de" and "el": "el ejercicio" gives "El valor del ejercicio", while "la
    // casilla 05" gives "El valor de la casilla 05".
    if (campo.startsWith(QStringLiteral("el ")))
        return QStringLiteral("El valor del ") + campo.mid(3);
    return QStringLiteral("El valor de ") + campo;
}

QString TextoFalta(const QString& campo) {
    return QStringLiteral("No se ha indicado ") + campo;
}

QString TextoNoCabe(const QString& campo, const QString& valor, int ancho) {
    return QStringLiteral("%1 (%2) no cabe en las %3 posiciones de su campo")
        .arg(ElValorDe(campo), valor)
        .arg(ancho);
}

// The asterisks keep the record's length, so one bad value does not also report the fields after
// it as misplaced.
void TLineaAEAT::NoCabe(TNombreCampo campo, const QString& valor, int ancho) {
    Error(TextoNoCabe(campo.Texto(), valor, ancho));
    Rellenar('*', ancho);
}

TLineaAEAT& TLineaAEAT::Anexar(const TLineaAEAT& parte) {
    const QByteArrayView bytes = parte.Bytes();
    if (!bytes.isEmpty())
        std::memcpy(Hueco(bytes.size()), bytes.data(), bytes.size());
    // The part's errors and both flags travel with its bytes; otherwise a faulty part would make a
    // line that looks correct.
    errores_ += parte.errores_;
    descolocado_ = descolocado_ || parte.descolocado_;
    controlEnLiteral_ = controlEnLiteral_ || parte.controlEnLiteral_;
    return *this;
}

TLineaAEAT& TLineaAEAT::CampoErroneo(const QString& error, int ancho) {
    errores_ << error;
    Rellenar('*', ancho);
    return *this;
}

namespace {

// Puts the digits of `valor` zero-padded to `ancho` right before `fin` and
// returns where they begin, or nullptr when they do not fit. Room before
// `fin`: 20 positions or `ancho`, whichever is more.
char* Digitos(char* fin, quint64 valor, int ancho) {
    // Written from the right, and with do-while so that 0 still gives one digit. With a width of
    // 5, 42 becomes 00042; with a width of 2, 123 returns nullptr. The largest quint64 has 20
    // digits, hence the room asked for.
    char* p = fin;
    do {
        *--p = char('0' + valor % 10);
        valor /= 10;
    } while (valor != 0);
    if (ancho > 0 && fin - p > ancho)
        return nullptr;
    while (fin - p < ancho)
        *--p = '0';
    return p;
}

constexpr int kAnchoBuffer = 40;

} // namespace

bool TLineaAEAT::AnadirDigitos(quint64 valor, int ancho) {
    char buffer[kAnchoBuffer + 8];
    char* fin = buffer + kAnchoBuffer + 8;
    // Width 0 asks for the bare digits, 20 at most, so the local buffer is enough for any field
    // width; the zeros go straight into the record.
    char* p = Digitos(fin, valor, 0);
    const qsizetype n = fin - p;
    // Returns before taking room in the record, so the caller can still fill the field with
    // asterisks.
    if (ancho > 0 && n > ancho)
        return false;
    const qsizetype ceros = ancho > n ? ancho - n : 0;
    char* d = Hueco(ceros + n);
    std::memset(d, '0', ceros);
    std::memcpy(d + ceros, p, n);
    return true;
}

// The sign is tested before the cast, which would turn -5 into a 20-digit number.
TLineaAEAT& TLineaAEAT::EnteroGeneral(qint64 valor, int ancho, TNombreCampo campo) {
    // A negative value never fits; the digits say themselves whether they do.
    if ((valor < 0 && ancho > 0) || !AnadirDigitos(quint64(valor), ancho))
        NoCabe(campo, QString::number(valor), ancho);
    return *this;
}

// `ancho` is here the full width of the field; the amount methods pass their own width plus 2 for
// the decimals.
TLineaAEAT& TLineaAEAT::AnadirImporte(const QString& texto, bool cabe, double valor, int ancho,
                                      TNombreCampo campo) {
    if (cabe)
        platform::writeCp1252(texto, Hueco(texto.size()));
    else
        NoCabe(campo, platform::formatEs(valor, 2), ancho);
    return *this;
}

namespace {

// From 2^53 cents on a double no longer holds every cent of an amount: such an
// amount (and a value that is no number) is refused rather than written with
// digits it does not have.
bool ImporteExacto(double valor) {
    // Written as "less than" so that a NaN, for which every such comparison is false, is refused
    // along with infinity.
    return std::fabs(valor) * 100.0 < 9007199254740992.0;
}

QString ImporteInexacto(TNombreCampo campo, double valor) {
    return QStringLiteral("%1 (%2) tiene más cifras de las que un importe guarda con exactitud")
        .arg(ElValorDe(campo.Texto()), platform::formatEs(valor, 2));
}

} // namespace

// The amounts are written straight into the record, as ImporteaTexto and
// ImporteaTextoSigno with two decimals write them.
TLineaAEAT& TLineaAEAT::AnadirCentimos(double valor, int ancho, char signoPositivo, bool conSigno,
                                       TNombreCampo campo) {
    if (EscribirCentimos(ImporteEnCentimos(valor), ancho, signoPositivo, conSigno))
        return *this;
    return AnadirImporte(QString(), false, valor, ancho + 2, campo);
}

TLineaAEAT& TLineaAEAT::ImporteGeneral(double valor, int ancho, TNombreCampo campo) {
    // Tested before the conversion to cents, so AnadirCentimos works on amounts whose cents a
    // double can still tell apart.
    if (!ImporteExacto(valor))
        return CampoErroneo(ImporteInexacto(campo, valor), ancho + 2);
    return AnadirCentimos(valor, ancho, ' ', false, campo);
}

TLineaAEAT& TLineaAEAT::ImporteSignoGeneral(double valor, int ancho, QChar positivo,
                                            QChar negativo, TNombreCampo campo) {
    if (!ImporteExacto(valor))
        return CampoErroneo(ImporteInexacto(campo, valor), ancho + 2);
    // The sign positions the byte path writes: Windows-1252 is one byte each.
    if (negativo != u'N' || positivo.unicode() >= 0x80) {
        bool cabe = true;
        const QString t = ImporteaTextoSigno(ancho, 2, positivo, valor, negativo, &cabe);
        return AnadirImporte(t, cabe, valor, ancho + 2, campo);
    }
    // The cast to char loses nothing: the branch above has taken every positive sign outside
    // ASCII, and every negative one other than N.
    return AnadirCentimos(valor, ancho, char(positivo.unicode()), true, campo);
}

QString TLineaAEAT::Resultado() const {
    return platform::fromCp1252(Bytes().toByteArray());
}

// The control character message is added to a copy, so repeated calls give the same list.
QStringList TLineaAEAT::ErroresFinales() const {
    QStringList r = errores_;
    if (controlEnLiteral_)
        r << QStringLiteral(
            "Error interno del diseño del fichero: un carácter de control en el texto");
    return r;
}

// The text comes back even when there are errors, asterisks included, so the caller has to look at
// the list before using it.
QString TLineaAEAT::Terminar(QStringList* errores) const {
    if (errores)
        *errores = ErroresFinales();
    return Resultado();
}

namespace {

bool PeriodoValido(int periodo, TiposdePeriodo tipo) {
    return periodo >= 1 && periodo <= (tipo == tpMensual ? 12 : 4);
}

} // namespace

TLineaAEAT& TLineaAEAT::Periodo(int periodo, TiposdePeriodo tipo) {
    // An invalid period still fills its two positions, as CodigoPeriodo gives "**" for it.
    if (!PeriodoValido(periodo, tipo))
        Error(QStringLiteral("El periodo %1 no es válido").arg(periodo));
    const QString codigo = CodigoPeriodo(periodo, tipo);
    platform::writeCp1252(codigo, Hueco(codigo.size()));
    return *this;
}

// Takes 16 positions: 2 for the day, 10 for the month's name and 4 for the year.
TLineaAEAT& TLineaAEAT::FechaFirma(int fecha, int modoMes) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    Entero(dia, 2, QStringLiteral("el día de la fecha"));
    Texto(NombreMes(mes, true), modoMes, 10);
    Entero(ano, 4, QStringLiteral("el año de la fecha"));
    return *this;
}

TLineaAEAT& TLineaAEAT::Justificante(bool complementaria, const QString& justificante, int modo) {
    // The field takes 13 positions on every path. A return that is not complementary leaves them
    // blank even if a receipt number was given.
    constexpr int kAncho = 13;
    const QString j = justificante.trimmed();
    if (!complementaria)
        return Blancos(kAncho);
    if (j.isEmpty()) {
        Error(TextoFalta(kCampoJustificante));
        return Blancos(kAncho);
    }
    // The count of errors tells afterwards whether Identificador has already complained, so one
    // number does not get two messages.
    const int antes = errores_.size();
    Identificador(j, modo, kAncho, kCampoJustificante);
    // One that does not fit is already told; a shorter one, or one with
    // other characters than digits (and the blanks, hyphens, dots or
    // slashes that group them), is no receipt of the agency.
    static const QRegularExpression trece(QStringLiteral("^(?:[0-9][ ./-]*){13}$"));
    if (errores_.size() == antes && !trece.match(j).hasMatch())
        Error(QStringLiteral("%1 (%2) debe tener 13 dígitos").arg(ElValorDe(kCampoJustificante), j));
    return *this;
}

// Takes 48 positions: the mark 1, the receipt 13, the IBAN 24 and 10 blanks.
TLineaAEAT& TLineaAEAT::ComplementariaEIBAN(bool complementaria, const QString& justificante,
                                            const QString& iban) {
    Marca(complementaria);
    Justificante(complementaria, justificante, 3);
    return Identificador(iban, 2, 24, kCampoIBAN).Blancos(10);
}

TLineaAEAT& TLineaAEAT::Porcentaje(double valor, int enteros, TNombreCampo campo) {
    qint64 entero = 0;
    int centimos = 0;
    // Split into whole part and hundredths, then written without a separator: 21.5 with three
    // whole digits gives 02150. A negative that rounds to zero, such as -0.004, passes the limit
    // below; EnteroCabe has to accept the whole part first, because the results of AnadirDigitos
    // are not looked at.
    SepararImporte(valor, entero, centimos);
    if (entero < 0 || centimos < 0 || valor < -0.005 || !EnteroCabe(entero, enteros)) {
        NoCabe(campo, platform::formatEs(valor, 2), enteros + 2);
        return *this;
    }
    AnadirDigitos(quint64(entero), enteros);
    AnadirDigitos(quint64(centimos), 2);
    return *this;
}

TLineaAEAT& TLineaAEAT::Marca(bool marca) {
    return Literal(marca ? QStringLiteral("X") : QStringLiteral(" "));
}

TLineaAEAT& TLineaAEAT::FinDeLinea() {
    std::memcpy(Hueco(2), "\r\n", 2);
    return *this;
}

// --- Envelope ---------------------------------------------------------------------

QString CodigoPeriodo(int periodo, TiposdePeriodo tipo) {
    // Two characters in each case, as the envelope counts on: month 3 gives "03", quarter 3 gives
    // "3T", and a period out of range "**".
    if (!PeriodoValido(periodo, tipo))
        return QStringLiteral("**");
    if (tipo == tpMensual)
        return QString::number(periodo).rightJustified(2, u'0');
    return QString::number(periodo) + u'T';
}

namespace {

QString AnoSobre(int ejercicio) {
    return ejercicio >= 1000 && ejercicio <= 9999 ? QString::number(ejercicio)
                                                  : QStringLiteral("****");
}

QString PeriodoSobre(const QString& periodo) {
    return periodo.size() == 2 ? periodo : QStringLiteral("**");
}

} // namespace

QString CabeceraSobre(const QString& modelo, int ejercicio, const QString& periodo) {
    return "<T" + modelo + "0" + AnoSobre(ejercicio) + PeriodoSobre(periodo) + "0000>";
}

QString CierreSobre(const QString& modelo, int ejercicio, const QString& periodo) {
    return "</T" + modelo + "0" + AnoSobre(ejercicio) + PeriodoSobre(periodo) + "0000>";
}

void AbrirSobre(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& periodo) {
    l.En(1).Literal(CabeceraSobre(modelo, ejercicio, periodo));
    // The substitute differs from the original exactly when the value was refused: year 999
    // becomes "****", so the comparison serves as the validity test.
    if (AnoSobre(ejercicio) != QString::number(ejercicio))
        l.Error(TextoNoCabe(QStringLiteral("el ejercicio"), QString::number(ejercicio), 4));
    if (PeriodoSobre(periodo) != periodo)
        l.Error(QStringLiteral("El código de periodo \"%1\" no es válido").arg(periodo));
    // With a three-character form number the opening tag takes 2 + 3 + 1 + 4 + 2 + 5 = 17
    // positions, which puts the block at 18.
    l.En(18).Literal(BloqueAUX());
}

QString BloqueAUX() {
    // These values stand when no application object exists.
    QString producto = QStringLiteral("QBXIMP");
    int version = 0;
    if (const TAplicacion* app = ObtenerAplicacion()) {
        producto = app->FAplicacion;
        version = app->VersionPrograma;
    }
    // Version: the product code's fourth character and the first three digits
    // of the program version, always four positions.
    const QString caracter = producto.size() >= 4 ? producto.mid(3, 1) : QStringLiteral(" ");
    const QString digitos = RellenarEspacios(QString::number(version).left(3), 3);
    // Between its tags the block holds 70 + 4 + 4 + 9 + 213 = 300 positions, 311 with them. A
    // change to one part has to be made up in another.
    return "<AUX>" + Espacios(70) + caracter + digitos + Espacios(4) +
           FormatearTexto(AjustesFicherosAEAT().NIFDesarrollador, 2, 9) + Espacios(213) + "</AUX>";
}

bool ImporteCero(double importe) {
    // Less than half a cent either way counts as zero, so leftovers of double arithmetic such as
    // 0.004 do not ask for a payment.
    return qAbs(importe) < 0.005;
}

QChar DigitoFormaPago(double aIngresar, TiposdeIngreso ingreso) {
    // A zero amount decides before the payment method does: a direct debit of 0 gives 0, not 3.
    if (ImporteCero(aIngresar))
        return u'0';
    switch (ingreso) {
    case tiCuenta:
        return u'2';
    case tiDomiciliacion:
        return u'3';
    default:
        return u'1';
    }
}

// Uses the same zero test as DigitoFormaPago, so no account is asked for where that digit is 0.
bool FaltanDatosBancarios(TiposdeIngreso ingreso, double aIngresar, const QString& cuenta) {
    return (ingreso == tiCuenta || ingreso == tiDomiciliacion) && !ImporteCero(aIngresar) &&
           cuenta.trimmed().isEmpty();
}

// --- Writing ------------------------------------------------------------------------

bool EscribirFicheroAEAT(const QString& ruta, const QString& texto) {
    // QSaveFile syncs the new file before it takes the old one's place.
    QSaveFile f(ruta);
    if (!ruta.isEmpty() && f.open(QIODevice::WriteOnly)) {
        // The result is not looked at here because QSaveFile remembers a failed write and makes
        // commit return false.
        f.write(platform::toCp1252(texto));
        if (f.commit())
            return true;
    }
    // On failure a file from an earlier run is removed too, so that it cannot be taken for the new
    // one.
    if (!ruta.isEmpty())
        QFile::remove(ruta);
    platform::dialogos().aviso(kErrorRuta, QString());
    return false;
}

// An empty result stands for a blank folder or an unacceptable name; the callers test for it
// before touching the disk.
QString RutaFicheroAEAT(const QString& carpeta, const QString& nombre) {
    if (carpeta.trimmed().isEmpty() || !platform::isSafeName(nombre))
        return {};
    return platform::joinPath(platform::mapWindowsPath(carpeta), nombre);
}

bool EscribirFicheroAEAT(const QString& carpeta, const QString& nombre, const QString& texto) {
    const QString ruta = RutaFicheroAEAT(carpeta, nombre);
    if (ruta.isEmpty()) {
        platform::dialogos().aviso(kErrorRuta, QString());
        return false;
    }
    return EscribirFicheroAEAT(ruta, texto);
}

void RetirarFicheroAEAT(const QString& carpeta, const QString& nombre) {
    const QString ruta = RutaFicheroAEAT(carpeta, nombre);
    if (!ruta.isEmpty() && !QFileInfo(ruta).isDir())
        QFile::remove(ruta);
}

bool PresentarFicheroAEAT(const QString& origen, const QString& destino) {
    if (origen.isEmpty() || destino.isEmpty() || QFileInfo(destino).isDir())
        return false;
    // A rename within one file system replaces the destination in a single step. Between file
    // systems it fails, and the copy below takes over.
    if (std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0)
        return true;
    QFile f(origen);
    QSaveFile copia(destino);
    if (!f.open(QIODevice::ReadOnly) || !copia.open(QIODevice::WriteOnly))
        return false;
    while (!f.atEnd()) {
        const QByteArray trozo = f.read(1 << 20);
        // An empty read before the end means a read error. Cancelling leaves an existing
        // destination as it was.
        if (trozo.isEmpty() || copia.write(trozo) != trozo.size()) {
            copia.cancelWriting();
            return false;
        }
    }
    if (!copia.commit())
        return false;
    f.close();
    // The source goes only after the copy is committed, so a failure up to then leaves it in
    // place.
    QFile::remove(origen);
    return true;
}

QString NombreCasilla(int n) {
    // Padded to two digits: 5 gives "la casilla 05", while 108 keeps its three.
    return QStringLiteral("la casilla %1").arg(n, 2, 10, QChar(u'0'));
}

// --- Handing the text over -------------------------------------------------------

void SalidaDisenoAntiguo(const QString& linea, const QStringList& erroresLinea,
                         const TSalidaDisenoAntiguo& s, int& numeroErrores, TErroresModelo& errores,
                         bool& listado) {
    // Set first, so each early return below reports failure.
    listado = false;
    for (const QString& e : erroresLinea)
        AnadirError(numeroErrores, errores, e);
    const bool lineaBien = erroresLinea.isEmpty();

    switch (s.Tipo) {
    case tpListado:
    case tpDiskette: {
        // With errors in the line neither the work file is written nor the module run.
        if (!lineaBien)
            return;
        if (s.Tipo == tpListado &&
            !EscribirFicheroAEAT(RutaTrabajoAEAT("MOD.TXT"), linea + s.FinLinea))
            return;
        const TResultadoModuloAEAT m = EjecutarModuloAEAT(s.Ejercicio, s.Tipo, s.HojaAdicional);
        for (const QString& e : m.Errores) {
            // Stops at the limit, since AnadirError would replace the last text with each further
            // one.
            if (numeroErrores >= kMaximoErrores)
                break;
            AnadirError(numeroErrores, errores, e);
        }
        // Errors the caller had already counted on entry also prevent success. This branch returns
        // without looking at the bank error or the other errors.
        listado = m.Correcto && numeroErrores == 0;
        return;
    }
    case tpInternet:
        // A faulty line also removes the file of an earlier run under that name. If writing fails,
        // the user has already had the warning, so nothing is added to the array.
        if (!lineaBien)
            RetirarFicheroAEAT(s.Carpeta, s.Nombre);
        else if (!EscribirFicheroAEAT(s.Carpeta, s.Nombre, linea + s.FinLinea))
            return;
        break;
    case tpLinea:
        break;
    }
    // Added after the file is written: a missing bank account leaves the file on disk but makes
    // `listado` false.
    if (!s.ErrorBancario.isEmpty())
        AnadirError(numeroErrores, errores, s.ErrorBancario);
    for (const QString& e : s.OtrosErrores)
        AnadirError(numeroErrores, errores, e);
    listado = numeroErrores == 0;
}

void SalidaSobre(const QString& texto, const QStringList& erroresTexto, const QString& carpeta,
                 const QString& nombre, const QString& errorBancario, int& numeroErrores,
                 TErroresModelo& errores, bool& listado, const QStringList& otrosErrores) {
    listado = false;
    for (const QString& e : erroresTexto)
        AnadirError(numeroErrores, errores, e);
    // The same course as the tpInternet case above, except that the text is written as it comes,
    // with no line end added.
    if (!erroresTexto.isEmpty())
        RetirarFicheroAEAT(carpeta, nombre);
    else if (!EscribirFicheroAEAT(carpeta, nombre, texto))
        return;
    if (!errorBancario.isEmpty())
        AnadirError(numeroErrores, errores, errorBancario);
    for (const QString& e : otrosErrores)
        AnadirError(numeroErrores, errores, e);
    // Errors from `errorBancario` or `otrosErrores` do not withdraw the file just written; the
    // caller learns of them through this result and the array.
    listado = numeroErrores == 0;
}
