#pragma once
// Shared by the tests of the informative returns: the kits' settings pointed
// at a throwaway folder and the fake per-year kit.

#include "Ayuda.h"
#include "output/FicheroInformativo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace pruebas {

inline QString U(const char* s) {
    return QString::fromUtf8(s);
}

// The two properties of the golden files of 180 and 347, whose detail
// records name these fields alike; each test adds what its design has more.
template <class Detalle> void InmuebleAlcala(Detalle& d) {
    d.Catastral = "9872023VH5797S0001WX";
    d.TipoVia = "CL";
    d.Domicilio = "Mayor";
    d.Numero = "12";
    d.Piso = "3";
    d.Poblacion = d.Municipio = U("Alcalá de Henares");
    d.CodMunicipio = 28005;
    d.Postal = 28801;
}
template <class Detalle> void InmuebleLogrono(Detalle& d, const char* domicilio) {
    d.TipoVia = "AV";
    d.Domicilio = domicilio;
    d.Bloque = "A";
    d.Portal = "2";
    d.Complemento = "Local izq.";
    d.Poblacion = d.Municipio = U("Logroño");
    d.CodMunicipio = 26089;
    d.Postal = 26001;
}

class Informativas : public FicherosAEAT {
protected:
    // The declarant's data that the tests of every informative return give
    // alike (the tax id and the kind of presentation are each master's own):
    // exercise, name, contact and the file "B12345674_<exercise>.<modelo>"
    // in the output folder.
    template <class Maestro>
    void Declarante(Maestro& m, const char* modelo, int ejercicio,
                    const QString& nombre = U("Distribuciones Muñoz, S.L.")) const {
        m.Ejercicio = ejercicio;
        m.Nombre = nombre;
        m.TelefonoContacto = "915551234";
        m.NombreContacto = U("Ana Núñez");
        m.RutaFichero = Salida();
        m.NombreFichero =
            "B12345674_" + QString::number(ejercicio) + "." + QString::fromLatin1(modelo);
    }
    // The presentation file of a master.
    template <class Maestro> static QString Fichero(const Maestro& m) {
        return m.RutaFichero + m.NombreFichero;
    }

    void SetUp() override {
        FicherosAEAT::SetUp();
        kitsAnteriores_ = AjustesKitsAEAT();
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        AjustesKitsAEAT().Carpeta = dir_.filePath("VIRADI");
        AjustesKitsAEAT().Extension = ".sh";
        AjustesKitsAEAT().TiempoMaximoMs = 20000;
    }
    void TearDown() override {
        AjustesKitsAEAT() = kitsAnteriores_;
        qunsetenv("QBX_KIT_FALSO");
        qunsetenv("QBX_KIT_REGISTRO");
        FicherosAEAT::TearDown();
    }

    // Installs the fake kit as `nombre` in `carpeta` and tells it what to do.
    void ProgramaFalso(const QString& carpeta, const QString& nombre, const QByteArray& accion) {
        QDir().mkpath(carpeta);
        const QString destino = QDir(carpeta).filePath(nombre);
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_TEST_DATA "/kit_falso.sh"), destino));
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QBX_KIT_FALSO", accion);
        qputenv("QBX_KIT_REGISTRO", RegistroKit().toLocal8Bit());
    }
    // The fake kit of `modelo` for `ano`.
    void KitFalso(const QString& modelo, int ano, const QByteArray& accion) {
        ProgramaFalso(CarpetaKitAEAT(modelo, ano),
                      QFileInfo(ProgramaKitAEAT(modelo, ano)).fileName(), accion);
    }
    QString RegistroKit() const { return dir_.filePath("registro_kit.txt"); }
    QStringList ArgumentosKit() const {
        return QString::fromLocal8Bit(LeerBytes(RegistroKit())).split('\n', Qt::SkipEmptyParts);
    }

    // The lines of a written file, without their CR LF; every line must end so.
    static QStringList Lineas(const QString& ruta) {
        const QByteArray b = LeerBytes(ruta);
        EXPECT_TRUE(b.endsWith("\r\n")) << ruta.toStdString();
        QStringList r;
        for (const QByteArray& l : b.split('\n'))
            if (!l.isEmpty())
                r << platform::fromCp1252(l.endsWith('\r') ? l.chopped(1) : l);
        return r;
    }

    // An amount as the sign forms write it ("N" or blank or "0", digits, cents).
    static double LeerImporte(const QString& campo) {
        const bool negativo = campo.startsWith(u'N');
        const QString digitos = negativo ? campo.mid(1) : campo.trimmed();
        const double v = digitos.toLongLong() / 100.0;
        return negativo ? -v : v;
    }

    TAjustesKitsAEAT kitsAnteriores_;
};

} // namespace pruebas
