/*
 * Checks the reading of the legislation version file from bytes built in memory, and the lists of
 * files for each product. The news are the items of the lines above the installed version, while
 * the version reported is that of the last line.
 */
#include "services/Legislacion.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {

// Builds one line of the file: VERSION=105, the separator, then the changes joined by commas, in
// the code page.
QByteArray version(int n, const QStringList& cambios) {
    return platform::toCp1252("VERSION=" + QString::number(n) + QChar(platform::kSeparador) + cambios.join(",") +
                              "\r\n");
}

QStringList cambios(const QString& prefijo, int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << prefijo + QString::number(i);
    return l;
}

} // namespace

TEST(Legislacion, NovedadesPosterioresAlInstalado) {
    const QByteArray f = "FECHA=20260101\r\n" + version(102, cambios("a", 2)) + version(104, cambios("b", 3)) +
                         version(105, cambios("c", 40));
    const TNovedadesLegislacion n = LeerNovedadesLegislacion(f, 103);
    EXPECT_EQ(n.version, 105);
    ASSERT_EQ(n.lineas.size(), 30);
    EXPECT_EQ(n.lineas.mid(0, 4), (QStringList{"b1", "b2", "b3", "c1"}));
    EXPECT_EQ(n.lineas.last(), "c27");
    EXPECT_EQ(VersionLegislacion(f), 105);
}

TEST(Legislacion, CasosDelFichero) {
    // The last line counts, even when older; empty items are skipped.
    const TNovedadesLegislacion n =
        LeerNovedadesLegislacion(version(110, {"x", "", " ", "y"}) + version(101, {"z"}), 100);
    EXPECT_EQ(n.version, 101);
    EXPECT_EQ(n.lineas, (QStringList{"x", "y", "z"}));
    // Without a VERSION line the result is 100, but a VERSION line whose value is no number gives
    // 0.
    EXPECT_EQ(VersionLegislacion(""), 100);
    EXPECT_EQ(VersionLegislacion("OTRA=5\r\n"), 100);
    EXPECT_EQ(VersionLegislacion("VERSION=abc\r\n"), 0);
    EXPECT_EQ(VersionLegislacion(platform::toCp1252("VERSION=107\r\n")), 107);
    // Accents come through the code page.
    EXPECT_EQ(LeerNovedadesLegislacion(version(120, {QString::fromUtf8("Tipos de retención 2026")}), 100).lineas,
              QStringList{QString::fromUtf8("Tipos de retención 2026")});
    EXPECT_EQ(TextoNovedadesLegislacion({"uno", "dos"}),
              "_____________ MODIFICACIONES DE LEGISLACION INSTALADAS AUTOMATICAMENTE _____________ \r\n\r\n* uno\r\n"
              "* dos\r\n");
}

TEST(Legislacion, FicherosPorProducto) {
    const QStringList f = FicherosLegislacion("QBXIMP");
    EXPECT_EQ(f.size(), 11);
    EXPECT_EQ(FicherosLegislacion("QBXCON").size(), 17);
    EXPECT_EQ(FicherosLegislacion("QBXEST").size(), 15);
    EXPECT_EQ(FicherosLegislacion("QBXNOM").size(), 33);
    // An unknown product gives an empty list, not an error.
    EXPECT_TRUE(FicherosLegislacion("OTRO").isEmpty());
    EXPECT_EQ(CarpetaFicheroLegislacion("QBXIMP", "QBXIMP_A.QBX"), "QBXIMP/CONFIG");
    EXPECT_EQ(CarpetaFicheroLegislacion("QBXIMP", "IMPN000.TXT"), "QBXUTIL/FICHEROS");
    EXPECT_EQ(CarpetaFicheroLegislacion("QBXIMP", "FICN008.TXT"), "QBXUTIL/FICHEROS");
}
