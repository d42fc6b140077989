#pragma once
// The companies' tests: a throwaway set on each engine whose files 1
// (companies) and 10 (parameters) have the installed catalogue's columns.

#include "data/tests/Motores.h"
#include "opening/Catalogo.h"
#include "data/Ddl.h"

#include <QFile>
#include <QStringList>

namespace pruebas {

// The installed field catalogue (UTF-8 in the repository).
inline QStringList LineasCatalogoCampos() {
    QFile f(QString(QBX_SOURCE_DIR) + "/install/QBXIMP/FICHEROS/QBXIMP_C.QBX");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

template <typename M> class TPruebaEmpresas : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        const QStringList lineas = LineasCatalogoCampos();
        ASSERT_FALSE(lineas.isEmpty());
        QSqlQuery q(this->entorno.db());
        ASSERT_TRUE(q.exec("DROP TABLE \"001001\"")) << q.lastError().text().toStdString();
        Catalogo().Vaciar();
        for (int n : {1, 10}) {
            Catalogo().AnadirFichero(n, false, QString::number(n));
            for (const TFilaCampo& c : CrearTemporalCampos(lineas, n))
                ASSERT_TRUE(Catalogo().AnadirCampo(n, c.CAM, c.TIP, LongitudDeTipo(c.TIP, c.LON), c.esClave(), c.NOM));
            ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), n));
        }
    }

    // Adds company `cod` with the given fields.
    void Alta(int cod, const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {cod}, campos, valores));
    }
};

} // namespace pruebas
