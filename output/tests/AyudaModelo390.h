#pragma once
// Shared by the tests of return 390: its XML documents read back, and for
// the designs that run the agency's kit, the kits' folder in a throwaway
// folder, the fake kit of a year installed and told what to do, the
// arguments it was given.

#include "output/KitModelo390.h"
#include "output/FicheroInformativo.h"
#include "output/tests/Ayuda.h"

#include <QMultiMap>
#include <QXmlStreamReader>

namespace pruebas {

// The document read back: every element by its path, the leaves with their
// text ("Devengo/Ejercicio" -> "2014"), the empty elements with an empty text.
inline QMultiMap<QString, QString> Leer(const QByteArray& xml, QString* error) {
    QMultiMap<QString, QString> m;
    QXmlStreamReader x(xml);
    QStringList ruta;
    QString texto;
    while (!x.atEnd()) {
        switch (x.readNext()) {
        case QXmlStreamReader::StartElement:
            ruta << x.name().toString();
            texto.clear();
            break;
        case QXmlStreamReader::Characters:
            texto += x.text();
            break;
        case QXmlStreamReader::EndElement:
            m.insert(ruta.mid(1).join('/'), texto.trimmed());
            ruta.removeLast();
            texto.clear();
            break;
        default:
            break;
        }
    }
    if (x.hasError())
        *error = x.errorString();
    return m;
}

class Kit390 : public FicherosAEAT {
protected:
    void SetUp() override {
        FicherosAEAT::SetUp();
        kits_ = AjustesKitsAEAT();
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        AjustesKitsAEAT().Carpeta = dir_.filePath("VIRADI");
        AjustesKitsAEAT().Extension = ".sh";
        AjustesKitsAEAT().TiempoMaximoMs = 3000;
        QDir().mkpath(Trabajo());
    }
    void TearDown() override {
        AjustesKitsAEAT() = kits_;
        qunsetenv("QBX_KIT_FALSO");
        qunsetenv("QBX_KIT_REGISTRO");
        FicherosAEAT::TearDown();
    }
    void Kit(int ano, const QByteArray& accion) {
        const QString carpeta = ModelosPDF_XML::CarpetaKitModelo390(ano);
        QDir().mkpath(carpeta);
        const QString destino = ModelosPDF_XML::ProgramaKitModelo390(ano);
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_TEST_DATA "/kit390_falso.sh"), destino));
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QBX_KIT_FALSO", accion);
        qputenv("QBX_KIT_REGISTRO", Registro().toLocal8Bit());
    }
    QString Registro() const { return dir_.filePath("registro.txt"); }
    QStringList Argumentos() const {
        return QString::fromLocal8Bit(LeerBytes(Registro())).split('\n', Qt::SkipEmptyParts);
    }
    ModelosPDF_XML::RegistroModelo390 Registro390(int ano, ModelosPDF_XML::TiposdeProceso tipo) const {
        ModelosPDF_XML::RegistroModelo390 r;
        ModelosPDF_XML::InicializarRegistroModelo390_2010(r);
        r.Ejercicio = ano;
        r.TipodeProceso = tipo;
        return r;
    }
    // An XML document for the kit to read.
    QString Documento() const {
        const QString ruta = ModelosPDF_XML::RutaXMLKit390(Salida(), "390_12_2010");
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<AEATIVA2010>\r\n</AEATIVA2010>\r\n");
        return ruta;
    }
    TAjustesKitsAEAT kits_;
};

} // namespace pruebas
