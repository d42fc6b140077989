#include "common/HojaXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Integers and reals become number cells (booleans, dates and texts do not).
bool esNumero(const QVariant& v) {
    static const QSet<int> numeros{QMetaType::Int,       QMetaType::UInt,   QMetaType::LongLong,
                                   QMetaType::ULongLong, QMetaType::Double, QMetaType::Float};
    return numeros.contains(v.typeId());
}

} // namespace

bool EscribirHojaXlsx(const QString& ruta, const QStringList& titulos, const QList<QVariantList>& filas,
                      QString* error) {
    auto fallo = [&](const QString& e) {
        if (error)
            *error = e;
        return false;
    };
    // Written beside the target under a temporary name, then put in place.
    const QFileInfo destino(ruta);
    QString temporal;
    {
        QTemporaryFile t(destino.absoluteDir().filePath(".qbx-XXXXXX.xlsx"));
        t.setAutoRemove(false);
        if (!t.open())
            return fallo("No se puede escribir en la carpeta " + QDir::toNativeSeparators(destino.absolutePath()));
        temporal = t.fileName();
    }
    const QByteArray nombre = QFile::encodeName(temporal);
    lxw_workbook* libro = workbook_new(nombre.constData());
    if (!libro) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta));
    }
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* cabecera = workbook_add_format(libro);
    format_set_font_name(cabecera, "Times New Roman");
    format_set_font_size(cabecera, 10);
    format_set_font_color(cabecera, 0x0000FF);
    format_set_bold(cabecera);
    format_set_underline(cabecera, LXW_UNDERLINE_SINGLE);
    const auto columnas = lxw_col_t(titulos.size());
    std::vector<int> anchos(columnas, 0);
    auto medir = [&](lxw_col_t c, const QString& texto) { anchos[c] = std::max(anchos[c], int(texto.size())); };
    for (lxw_col_t c = 0; c < columnas; ++c) {
        worksheet_write_blank(hoja, 0, c, cabecera);
        worksheet_write_string(hoja, 1, c, titulos[int(c)].toUtf8().constData(), cabecera);
        medir(c, titulos[int(c)]);
    }
    lxw_row_t fila = 2;
    for (const QVariantList& valores : filas) {
        for (lxw_col_t c = 0; c < columnas && c < lxw_col_t(valores.size()); ++c) {
            const QVariant& v = valores[int(c)];
            if (v.isNull() || !v.isValid())
                continue;
            if (esNumero(v)) {
                worksheet_write_number(hoja, fila, c, v.toDouble(), nullptr);
                medir(c, v.toString());
            } else {
                const QString texto = v.toString();
                worksheet_write_string(hoja, fila, c, texto.toUtf8().constData(), nullptr);
                medir(c, texto);
            }
        }
        ++fila;
    }
    for (lxw_col_t c = 0; c < columnas; ++c)
        worksheet_set_column(hoja, c, c, std::min(anchos[c] + 2, 80), nullptr);
    worksheet_set_selection(hoja, 0, 0, 0, 0);
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta) + ": " +
                     QString::fromUtf8(lxw_strerror(e)));
    }
    // A new file gets the usual permissions (the temporary one is private); a
    // replaced one keeps its own.
    QFile::setPermissions(temporal, destino.exists() ? QFile::permissions(destino.absoluteFilePath())
                                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(nombre.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta));
    }
    return true;
}
