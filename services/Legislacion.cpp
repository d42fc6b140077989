/*
 * Reads the legislation version file and tells which files a product's legislation data consists
 * of and where they go. One pass over the text lines yields both the latest version number and the
 * list of changes newer than the installed one; a separate function lays that list out for
 * display. The file lists and folders are fixed rules keyed on the product code.
 */
#include "services/Legislacion.h"

#include "platform/Cp1252.h"

namespace {

// The value of a "VERSION" line, or a null text for any other line.
QString valorVersion(const QString& linea) {
    // The key is matched without regard to case or surrounding blanks, and the value is everything
    // after the first equals sign.
    const int igual = linea.indexOf('=');
    if (igual < 0 || linea.left(igual).trimmed().compare("VERSION", Qt::CaseInsensitive) != 0)
        return QString();
    return linea.mid(igual + 1);
}

// Takes the number before the first separator, or the whole value when there is none; text that is
// not a number counts as 0.
int numeroVersion(const QString& valor) {
    bool ok = false;
    const int n = valor.section(platform::kSeparador, 0, 0).trimmed().toInt(&ok);
    return ok ? n : 0;
}

} // namespace

// Only the version is used here, so the installed number passed affects nothing but the discarded
// list.
int VersionLegislacion(const QByteArray& contenido) {
    return LeerNovedadesLegislacion(contenido, 0).version;
}

TNovedadesLegislacion LeerNovedadesLegislacion(const QByteArray& contenido, int instalada) {
    TNovedadesLegislacion r;
    for (const QString& linea : platform::lineasCp1252(contenido)) {
        const QString valor = valorVersion(linea);
        if (valor.isNull())
            continue;
        // Set before the checks below, so the last VERSION line decides the result even if it
        // brings no new changes.
        r.version = numeroVersion(valor);
        // With 102 installed, a line for 101 adds nothing, while one for 103 with the changes "B,
        // ,C" adds B and C.
        if (r.version <= instalada)
            continue;
        const int sep = valor.indexOf(platform::kSeparador);
        if (sep < 0)
            continue;
        for (const QString& cambio : valor.mid(sep + 1).split(',')) {
            // Leaves only this line's items: later lines are still read, because they may change
            // the version.
            if (r.lineas.size() >= kMaxLineasLegislacion)
                break;
            if (!cambio.trimmed().isEmpty())
                r.lineas << cambio.trimmed();
        }
    }
    return r;
}

QString TextoNovedadesLegislacion(const QStringList& lineas) {
    // Each line ends in CR LF: a lone CR ends no line on this platform.
    QString t = "_____________ MODIFICACIONES DE LEGISLACION INSTALADAS AUTOMATICAMENTE _____________ \r\n\r\n";
    for (const QString& l : lineas)
        t += "* " + l + "\r\n";
    return t;
}

QStringList FicherosLegislacion(const QString& producto) {
    static const QStringList comunes{"FICN008.TXT", "FICN009.TXT", "FICN010.TXT", "FICN011.TXT", "FICN012.TXT",
                                     "FICN013.TXT", "FICN015.TXT", "FICN017.TXT", "FICN018.TXT"};
    if (producto == "QBXIMP")
        return comunes + QStringList{"QBXIMP_A.QBX", "IMPN000.TXT"};
    if (producto == "QBXCON")
        return comunes + QStringList{"CONN001.TXT", "CONN002.TXT", "CONN003.TXT", "CONN004.TXT", "CONN005.TXT",
                                     "CONN017.TXT", "QBXCON_A.QBX", "CONN000.TXT"};
    if (producto == "QBXEST")
        return comunes + QStringList{"ESTN012.TXT", "ESTN013.TXT", "ESTN014.TXT", "ESTN017.TXT", "QBXEST_A.QBX",
                                     "ESTN000.TXT"};
    if (producto == "QBXNOM") {
        QStringList l = comunes + QStringList{"NOMN002.TXT", "NOMN005.TXT", "NOMN006.TXT", "NOMN014.TXT",
                                              "NOMN016.TXT", "NOMN017.TXT", "NOMN018.TXT", "NOMN020.TXT",
                                              "NOMN021.TXT", "NOMN022.TXT"};
        // Adds one file per year, NOMN2007.TXT to NOMN2018.TXT, both ends included.
        for (int ano = 2007; ano <= 2018; ++ano)
            l << QString("NOMN%1.TXT").arg(ano);
        return l + QStringList{"QBXNOM_A.QBX", "NOMN000.TXT"};
    }
    return {};
}

// In QBXCON_A.QBX the six characters after QBXCON are _A.QBX, so it goes to the product's own
// folder; FICN008.TXT yields 8.TXT there and goes to the shared one. The test relies on six-letter
// product codes.
QString CarpetaFicheroLegislacion(const QString& producto, const QString& fichero) {
    // The key file is recognised by characters 7 to 12 of its name.
    return fichero.mid(6, 6) == "_A.QBX" ? producto + "/CONFIG" : QString("QBXUTIL/FICHEROS");
}
