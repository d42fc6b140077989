#include "platform/Cp1252.h"
#include "platform/paginas/Maqueta.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

TEST(Maqueta, LeeInformesPaginasYComponentes) {
    const QString texto =
        "# comentario\n"
        "informe Modelo115\r\n"
        "pagina Pagina1\n"
        "jpeg Fondo 0 0 210 297\n"
        "rotulo - 10 10 50 6 puntos=12 negrita alinear=centro color=#1f4e79 | Agencia Tributaria\n"
        "texto EtiNif 27.5 52 35 6 puntos=9 negrita fuente=Courier_New | inicial\n"
        "rectangulo - 10 46 190 24 grosor=0.3 relleno=#dce6f0 borde=no\n"
        "lineah Raya 10 80 100 0\n"
        "pagina Pagina2 297 210\n"
        "memo Notas 10 10 100 40\n";
    ProyectoMaqueta p;
    QString error;
    ASSERT_TRUE(LeerMaquetaTexto(texto, "x.MAQ", p, &error)) << error.toStdString();
    ASSERT_EQ(p.informes.size(), 1);
    InformeMaqueta* inf = p.BuscarInforme("modelo115");
    ASSERT_TRUE(inf);
    ASSERT_EQ(inf->paginas.size(), 2);
    EXPECT_EQ(inf->paginas[1].tamano, QSizeF(297, 210));
    PaginaMaqueta& p1 = inf->paginas[0];
    const ComponenteMaqueta* nif = p1.Buscar("ETINIF");
    ASSERT_TRUE(nif);
    EXPECT_EQ(nif->caja, QRectF(27.5, 52, 35, 6));
    EXPECT_EQ(nif->texto, "inicial");
    EXPECT_EQ(nif->fuente.familia, "Courier New");
    EXPECT_TRUE(nif->fuente.negrita);
    EXPECT_EQ(p1.componentes[1].clase, ComponenteMaqueta::Clase::Rotulo);
    EXPECT_EQ(p1.componentes[1].alineacion, Alineacion::Centro);
    EXPECT_FALSE(p1.componentes[3].borde.isValid());
    EXPECT_EQ(p1.Buscar("-"), nullptr); // captions are never looked up
    // Clearing the texts leaves the captions.
    p1.PonerTextos("", "");
    const Pagina dibujo = DibujoPagina(p1);
    QStringList textos;
    for (const ElementoPagina& e : dibujo.elementos)
        textos << e.texto;
    EXPECT_TRUE(textos.contains("Agencia Tributaria"));
    EXPECT_FALSE(textos.contains("inicial"));
}

TEST(Maqueta, LineasIncorrectasNombranFicheroYLinea) {
    const struct {
        const char* texto;
        const char* motivo;
    } casos[] = {
        {"pagina P\n", "falta la línea del informe"},
        {"informe A\ntexto X 1 2 3 4\n", "falta la línea de la página"},
        {"informe A\npagina P\ncirculo X 1 2 3 4\n", "clase desconocida"},
        {"informe A\npagina P\ntexto X 1 2 3\n", "faltan la posición"},
        {"informe A\npagina P\ntexto X 1 2 tres 4\n", "posición o tamaño"},
        {"informe A\npagina P\ntexto X 1 2 3 -4\n", "posición o tamaño"},
        {"informe A\npagina P\ntexto X 1 2 3 4 puntos=999\n", "atributo incorrecto"},
        {"informe A\npagina P\ntexto X 1 2 3 4 color=rojo\n", "atributo incorrecto"},
        {"informe A\npagina P\ntexto X 1 2 3 4\nmemo x 1 2 3 4\n", "componente repetido"},
        {"informe A\npagina P 0 297\n", "tamaño de página"},
        {"# nada\n", "ningún informe"},
    };
    for (const auto& c : casos) {
        ProyectoMaqueta p;
        QString error;
        EXPECT_FALSE(LeerMaquetaTexto(c.texto, "/x/MODELO.MAQ", p, &error)) << c.texto;
        EXPECT_TRUE(error.contains(c.motivo)) << error.toStdString();
        EXPECT_TRUE(error.contains("MODELO.MAQ")) << error.toStdString();
        EXPECT_TRUE(p.informes.isEmpty());
    }
}

TEST(Maqueta, FicheroWindows1252OUtf8YFicheroQueFalta) {
    QTemporaryDir dir;
    const QString texto = "informe A\r\npagina P\r\nrotulo - 1 2 3 4 | Declaración año\r\n";
    for (const QByteArray& bytes : {toCp1252(texto), texto.toUtf8()}) {
        QFile f(dir.filePath("A.MAQ"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        ProyectoMaqueta p;
        QString error;
        ASSERT_TRUE(LeerMaqueta(f.fileName(), p, &error)) << error.toStdString();
        EXPECT_EQ(p.informes[0].paginas[0].componentes[0].texto, "Declaración año");
    }
    ProyectoMaqueta p;
    QString error;
    EXPECT_FALSE(LeerMaqueta(dir.filePath("NO.MAQ"), p, &error));
    EXPECT_TRUE(error.contains("NO.MAQ"));
}

TEST(Maqueta, SeccionOcultaYComponentesOcultos) {
    ProyectoMaqueta p;
    ASSERT_TRUE(LeerMaquetaTexto("informe A\npagina P\nseccion S 0 100 210 50\n"
                                 "texto Dentro 10 110 50 6 | dentro\ntexto Fuera 10 20 50 6 | fuera\n"
                                 "rectangulo R 10 30 20 20\njpeg Fondo 0 0 0 0\n",
                                 "A.MAQ", p, nullptr));
    PaginaMaqueta& pag = p.informes[0].paginas[0];
    pag.Buscar("S")->visible = false;
    pag.Buscar("R")->visible = false;
    const Pagina d = DibujoPagina(pag);
    ASSERT_EQ(d.elementos.size(), 1); // neither the hidden nor an empty picture
    EXPECT_EQ(d.elementos[0].texto, "fuera");
}

TEST(Maqueta, CasillasYGrupos) {
    ProyectoMaqueta p;
    QString error;
    ASSERT_TRUE(LeerMaquetaTexto("informe A\npagina P\ncasilla Sel 10 10 4 4 marcada grupo=socio\n"
                                 "casilla Otra 20 10 4 4\ntexto T 10 20 50 6 grupo=socio | t\n",
                                 "A.MAQ", p, &error))
        << error.toStdString();
    PaginaMaqueta& pag = p.informes[0].paginas[0];
    ASSERT_TRUE(pag.Buscar("Sel"));
    EXPECT_EQ(pag.Buscar("Sel")->clase, ComponenteMaqueta::Clase::Casilla);
    EXPECT_TRUE(pag.Buscar("Sel")->marcada);
    EXPECT_FALSE(pag.Buscar("Otra")->marcada);
    EXPECT_EQ(pag.Buscar("T")->grupo, "socio");
    const Pagina d = DibujoPagina(pag);
    ASSERT_EQ(d.elementos.size(), 3);
    EXPECT_EQ(d.elementos[0].tipo, ElementoPagina::Tipo::Casilla);
    EXPECT_TRUE(d.elementos[0].marcada);
    EXPECT_FALSE(d.elementos[1].marcada);
    EXPECT_FALSE(LeerMaquetaTexto("informe A\npagina P\ncasilla X 1 1 4 4 grupo=\n", "A.MAQ", p, nullptr));
}
