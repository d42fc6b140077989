#pragma once
// Test helpers for written workbooks: the cells of a sheet as stored in the
// .xlsx (kind, value, number format), and the sheet as LibreOffice Calc
// reads it (converted headless to CSV, every cell as shown).

#include "platform/ProgramaExterno.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>
#include <zip.h>

#include <ostream>

namespace pruebas {

struct CeldaXlsx {
    QString clase;   // "n" number, "s" text, "f" formula
    QString valor;   // the number, the text or the stored result
    QString formula; // without "="
    QString formato; // the number format code; empty for General
};

inline QByteArray LeerDeZip(const QString& ruta, const char* nombre) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &err);
    if (!z)
        return {};
    QByteArray datos;
    if (zip_file_t* f = zip_fopen(z, nombre, 0)) {
        char buf[65536];
        zip_int64_t n;
        while ((n = zip_fread(f, buf, sizeof buf)) > 0)
            datos.append(buf, int(n));
        zip_fclose(f);
    }
    zip_close(z);
    return datos;
}

// Cells of sheet `hoja` (1-based) by name ("B6").
inline QMap<QString, CeldaXlsx> LeerHojaXlsx(const QString& ruta, int hoja = 1) {
    // Styles: cellXfs index -> number format code.
    QMap<int, QString> codigos{{14, "mm-dd-yy"}};
    QList<QString> estilos;
    {
        QXmlStreamReader x(LeerDeZip(ruta, "xl/styles.xml"));
        bool enXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt")
                codigos[x.attributes().value("numFmtId").toInt()] = x.attributes().value("formatCode").toString();
            if (x.isStartElement() && x.name() == u"cellXfs")
                enXfs = true;
            if (x.isEndElement() && x.name() == u"cellXfs")
                enXfs = false;
            if (enXfs && x.isStartElement() && x.name() == u"xf")
                estilos.append(codigos.value(x.attributes().value("numFmtId").toInt()));
        }
    }
    QMap<QString, CeldaXlsx> celdas;
    QXmlStreamReader x(LeerDeZip(ruta, QString("xl/worksheets/sheet%1.xml").arg(hoja).toUtf8().constData()));
    QString nombre;
    CeldaXlsx c;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c") {
            nombre = x.attributes().value("r").toString();
            c = CeldaXlsx();
            const QString t = x.attributes().value("t").toString();
            c.clase = t == "inlineStr" || t == "s" || t == "str" ? "s" : "n";
            c.formato = estilos.value(x.attributes().value("s").toInt());
        } else if (x.isStartElement() && x.name() == u"f") {
            c.clase = "f";
            c.formula = x.readElementText();
        } else if (x.isStartElement() && (x.name() == u"v" || x.name() == u"t")) {
            c.valor = x.readElementText();
        } else if (x.isEndElement() && x.name() == u"c") {
            celdas.insert(nombre, c);
        }
    }
    return celdas;
}

// One expected cell: name, kind, value and number format.
struct CasoCelda {
    const char* celda;
    const char* clase;
    const char* valor;
    const char* formato;
};

template <size_t N>
void ComprobarCeldas(const QMap<QString, CeldaXlsx>& c, const CasoCelda (&casos)[N]) {
    for (const CasoCelda& k : casos) {
        ASSERT_TRUE(c.contains(k.celda)) << k.celda;
        EXPECT_EQ(c[k.celda].clase, k.clase) << k.celda;
        EXPECT_EQ(c[k.celda].valor, k.valor) << k.celda;
        EXPECT_EQ(c[k.celda].formato, k.formato) << k.celda;
    }
}

// The first sheet as LibreOffice Calc shows it: rows of cells (";"
// separated, UTF-8), converted headless with a private profile and a
// time-out. Empty, with the reason in *error, when Calc is missing or fails.
inline QList<QStringList> HojaSegunCalc(const QString& ruta, QString* error) {
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) {
        *error = "LibreOffice Calc (soffice) is not installed: run scripts/deps";
        return {};
    }
    QTemporaryDir perfil(QDir::tempPath() + "/qbx-calc-XXXXXX");
    QTemporaryDir salida;
    // Formulas are recalculated on loading, so that what Calc shows is what
    // they compute (not the result stored with them).
    QDir().mkpath(perfil.filePath("user"));
    QFile registro(perfil.filePath("user/registrymodifications.xcu"));
    if (registro.open(QIODevice::WriteOnly))
        registro.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
)");
    registro.close();
    const platform::ProgramResult r = platform::runProgram(
        soffice,
        {"-env:UserInstallation=" + QUrl::fromLocalFile(perfil.path()).toString(), "--headless", "--norestore",
         "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1", "--outdir", salida.path(), ruta},
        salida.path(), 180000);
    platform::endProcessGroup(r);
    QFile csv(QDir(salida.path()).filePath(QFileInfo(ruta).completeBaseName() + ".csv"));
    if (!r.succeeded() || !csv.open(QIODevice::ReadOnly)) {
        *error = QString("LibreOffice could not convert %1 (status %2, exit %3)")
                     .arg(ruta)
                     .arg(int(r.status))
                     .arg(r.exitCode);
        return {};
    }
    QList<QStringList> filas;
    for (const QString& linea : QString::fromUtf8(csv.readAll()).split('\n')) {
        QStringList campos;
        QString actual;
        bool comillas = false;
        for (int i = 0; i < linea.size(); ++i) {
            const QChar ch = linea[i];
            if (comillas) {
                if (ch == '"' && i + 1 < linea.size() && linea[i + 1] == '"')
                    actual += '"', ++i;
                else if (ch == '"')
                    comillas = false;
                else
                    actual += ch;
            } else if (ch == '"') {
                comillas = true;
            } else if (ch == ';') {
                campos << actual;
                actual.clear();
            } else if (ch != '\r') {
                actual += ch;
            }
        }
        campos << actual;
        filas << campos;
    }
    while (!filas.isEmpty() && filas.last().join("").isEmpty())
        filas.removeLast();
    return filas;
}

} // namespace pruebas

// Rows of cells print as "a;b;c" lines in the failures.
inline void PrintTo(const QList<QStringList>& filas, std::ostream* os) {
    for (const QStringList& f : filas)
        *os << "\n  " << f.join(';').toStdString();
}
