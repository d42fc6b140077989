/*
 * Adds unsigned fields to a positional line and hands finished texts of the VAT returns over to
 * disk. A value that does not fit becomes an error in the line, with its field still filled to
 * full width. The hand-over then reads those errors to decide whether the file may be written.
 */
#include "output/ModelosIVA.h"

#include "common/Fechas.h"
#include "output/FormatoFicheros.h"
#include "platform/NumeroEs.h"

namespace {

QString NoCabe(const QString& campo, const QString& valor, int ancho) {
    return TextoNoCabe(campo, valor, ancho);
}

QString NoNegativo(const QString& campo, double valor) {
    return QStringLiteral("%1 (%2) no puede ser negativo: su campo no lleva signo")
        .arg(ElValorDe(campo), platform::formatEs(valor, 2));
}

} // namespace

void CampoSinSigno(TLineaAEAT& l, double valor, int enteros, int decimales, const QString& campo) {
    const int ancho = enteros + decimales;
    // A negative that ImporteCero takes for zero is let through, and qAbs below drops its sign.
    if (valor < 0 && !ImporteCero(valor)) {
        l.CampoErroneo(NoNegativo(campo, valor), ancho);
        return;
    }
    bool cabe = true;
    const QString t = ImporteaTextoSinSigno(enteros, decimales, qAbs(valor), &cabe);
    if (cabe && t.size() == ancho)
        l.Literal(t);
    else
        l.CampoErroneo(NoCabe(campo, platform::formatEs(valor, decimales), ancho), ancho);
}

void CampoPorcentaje(TLineaAEAT& l, double valor, const QString& campo) {
    CampoSinSigno(l, valor, 3, 2, campo);
}

void CampoImporteSinSigno(TLineaAEAT& l, double valor, int ancho, const QString& campo) {
    if (valor < 0 && !ImporteCero(valor)) {
        // The error fill spans ancho plus the two decimals; a shorter one would shift the fields
        // after it.
        l.CampoErroneo(NoNegativo(campo, valor), ancho + 2);
        return;
    }
    l.Importe(qAbs(valor), ancho, campo);
}

void CampoNumeroDeTexto(TLineaAEAT& l, const QString& texto, int ancho, const QString& campo) {
    const QString t = texto.trimmed();
    bool ok = true;
    const qint64 valor = t.isEmpty() ? 0 : t.toLongLong(&ok);
    // The conversion accepts a leading plus sign, so "+5" has to be refused by hand. "007" counts
    // as 7, and a number too large for 64 bits fails through ok.
    if (!ok || valor < 0 || t.startsWith(u'+')) {
        l.CampoErroneo(QStringLiteral("%1 (%2) no es un número").arg(ElValorDe(campo), t), ancho);
        return;
    }
    l.Entero(valor, ancho, campo);
}

void CampoFechaDMA(TLineaAEAT& l, int fecha, const QString& campo) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    l.Entero(dia, 2, campo).Entero(mes, 2, campo).Entero(ano, 4, campo);
}

bool DevolucionFueraDePeriodo(TiposdePeriodo tipo, int periodo, double aDevolver) {
    // Periods 1 to 3 of a quarterly filer are reported; period 4 and the other period kinds are
    // not.
    return tipo == tpTrimestral && !ImporteCero(aDevolver) && periodo >= 1 && periodo <= 3;
}

void SalidaFicheroIVA(const QString& texto, const QStringList& erroresTexto, bool escribir,
                      const QString& carpeta, const QString& nombre,
                      const QStringList& comprobaciones, int& numeroErrores,
                      TErroresModelo& errores, bool& listado) {
    listado = false;
    for (const QString& e : erroresTexto)
        AnadirError(numeroErrores, errores, e);
    if (escribir && !erroresTexto.isEmpty())
        RetirarFicheroAEAT(carpeta, nombre);
    else if (escribir && !EscribirFicheroAEAT(carpeta, nombre, texto))
        return;
    for (const QString& e : comprobaciones)
        AnadirError(numeroErrores, errores, e);
    // The count includes errors already in the record on entry, as it is not reset here. Errors in
    // comprobaciones make this false although the file has been written.
    listado = numeroErrores == 0;
}
