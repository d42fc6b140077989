// The company types: the installed option list is numbered as the rules
// that read it (2 a company; 1, 3, 4, 5 pushed to the family register as its
// 5, 4, 6, 7), and the companies stored under the earlier list (numbered as
// the register) are converted once per set, in one transaction, on the
// set's SQLite database and on Firebird.

#include "companies/ObligacionesEmpresa.h"
#include "companies/TiposEmpresa.h"
#include "companies/tests/Empresas.h"
#include "data/Acceso.h"
#include "data/ErrorDatos.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

// Option list `n` of the installed option file (UTF-8 in the repository).
QStringList ListaOpciones(int n) {
    QFile f(QString(QBX_SOURCE_DIR) + "/install/QBXIMP/CONFIG/QBXIMP_O.QBX");
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString& l : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"))) {
        QStringList items = l.split(QChar(0xFF));
        if (items.value(0).toInt() == n)
            return items.mid(1);
    }
    return {};
}

// The family register's type list.
const char* const kTiposRegistro[] = {"", "Sociedad Limitada", "Sociedad Anónima", "Sociedad Cooperativa",
                                      "Comunidad de Bienes", "Persona Física", "Sociedad Civil",
                                      "Comunidad de Propietarios", "Persona Jurídica", "U.T.E.",
                                      "Sin personalidad Jurídica", "Administración Pública"};

} // namespace

TEST(TiposEmpresa, LaListaInstaladaSeNumeraComoLaLeenLasReglas) {
    const QStringList lista = ListaOpciones(20);
    ASSERT_EQ(lista.size(), 5);
    // 2 is the company: EsSociedad, no paper predeclaration, the register's
    // own type kept on a push.
    EXPECT_EQ(lista[1], "Sociedad");
    EXPECT_EQ(TipoRegistroDeEmpresa(2, 8), 8);
    // Every other type is pushed to the register type of the same name, and
    // comes back from it as itself.
    for (int tipo : {1, 3, 4, 5}) {
        const int registro = TipoRegistroDeEmpresa(tipo, 0);
        ASSERT_GE(registro, 1) << tipo;
        EXPECT_EQ(lista[tipo - 1], QString::fromUtf8(kTiposRegistro[registro])) << tipo;
        EXPECT_EQ(TipoEmpresaDeRegistro(registro, 0), tipo) << tipo;
    }
    // Each register type read back lands on an item whose name fits it.
    for (int registro : {1, 2, 3, 8})
        EXPECT_EQ(TipoEmpresaDeRegistro(registro, 0), 2) << registro;
}

namespace {

template <typename M> class ConversionTipos : public TPruebaEmpresas<M> {
protected:
    // Company `cod` stored with the earlier list's type `tipo`, for each case.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaEmpresas<M>::SetUp());
        for (const auto& [anterior, nuevo] : casos)
            ASSERT_NO_FATAL_FAILURE(this->Alta(100 + anterior, {"COMPLE", "TIPEMP"}, {"EMPRESA", anterior}));
    }
    int Tipo(int cod) {
        EXPECT_TRUE(BuscarClave1(1, cod));
        return LeerCampo(1, "TIPEMP").toInt();
    }
    bool Marcado() { return BuscarClave1(10, kMarcaTiposEmpresa); }
    void Ejecutar(const QString& sentencia) {
        QSqlQuery q(this->entorno.db());
        ASSERT_TRUE(q.exec(sentencia)) << q.lastError().text().toStdString();
    }

    // The earlier list's type and the list's type it becomes.
    const std::pair<int, int> casos[12] = {{0, 0}, {1, 2},  {2, 2},  {3, 2},  {4, 3},  {5, 1},
                                           {6, 4}, {7, 5},  {8, 2},  {9, 2},  {10, 2}, {11, 2}};
};
TYPED_TEST_SUITE(ConversionTipos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(ConversionTipos, CadaTipoPasaUnaSolaVez) {
    EXPECT_EQ(ConvertirTiposEmpresa(QDate(2026, 3, 9)), 10); // 0 and 2 are left alone
    for (const auto& [anterior, nuevo] : this->casos)
        EXPECT_EQ(this->Tipo(100 + anterior), nuevo) << anterior;
    ASSERT_TRUE(this->Marcado());
    EXPECT_EQ(LeerCampo(10, "POS").toString(), "20260309");
    // Run again (the next opening, or another workstation): nothing moves,
    // so the person who was 5 and became 1 is not taken for a company.
    EXPECT_EQ(ConvertirTiposEmpresa(QDate(2026, 3, 10)), -1);
    for (const auto& [anterior, nuevo] : this->casos)
        EXPECT_EQ(this->Tipo(100 + anterior), nuevo) << anterior;
    ASSERT_TRUE(this->Marcado());
    EXPECT_EQ(LeerCampo(10, "POS").toString(), "20260309");
}

TYPED_TEST(ConversionTipos, UnFalloDejaLosTiposAnterioresYSinMarca) {
    // The engine refuses the change of the fourth value (4 into 3), after
    // 1, 3 and 8 have been changed.
    if (TypeParam::tipo == 12)
        this->Ejecutar("CREATE TRIGGER \"FALLA_TIPOS\" FOR \"001001\" BEFORE UPDATE AS BEGIN "
                       "IF (NEW.\"TIPEMP\" = 3) THEN NEW.\"TIPEMP\" = 1 / 0; END");
    else
        this->Ejecutar("CREATE TRIGGER \"FALLA_TIPOS\" BEFORE UPDATE ON \"001001\" WHEN NEW.\"TIPEMP\" = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END");
    EXPECT_THROW(ConvertirTiposEmpresa(), TErrorDatos);
    this->Ejecutar("DROP TRIGGER \"FALLA_TIPOS\"");
    for (const auto& [anterior, nuevo] : this->casos)
        EXPECT_EQ(this->Tipo(100 + anterior), anterior) << anterior;
    EXPECT_FALSE(this->Marcado());
    // The next opening converts.
    EXPECT_EQ(ConvertirTiposEmpresa(), 10);
    EXPECT_EQ(this->Tipo(105), 1);
    EXPECT_TRUE(this->Marcado());
}

} // namespace
