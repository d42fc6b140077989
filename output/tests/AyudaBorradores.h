#pragma once
// Shared by the tests of the drafts: the application object pointed at the
// repository's layouts, the PDF viewer replaced by a list of what it was
// given, and the labels of the page just filled.

#include "app/Aplicacion.h"
#include "output/InformeRave.h"
#include "common/MostrarPDF.h"
#include "platform/Dialogos.h"

#include <QList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace pruebas {

class FicherosBorrador : public ::testing::Test {
protected:
    void SetUp() override {
        app_ = std::make_unique<TAplicacion>();
        app_->DiscoPrograma = QBX_SOURCE_DIR;
        app_->RutaRaiz = "/install";
        app_->Moneda = MoEuros;
        app_->RutaTemporalesC = dir_.filePath("TMP");
        anteriorVisor_ = InstalarMostrarPDF([this](const TDatosVisorPDF& d) {
            mostrados_.append(d);
            AlMostrar(d);
            return 2;
        });
    }
    void TearDown() override { InstalarMostrarPDF(anteriorVisor_); }
    // What a test also keeps of a PDF while the viewer has it.
    virtual void AlMostrar(const TDatosVisorPDF&) {}

    // The text of a label of the page just filled.
    QString Texto(const QString& nombre) {
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        const platform::ComponenteMaqueta* c = p.informes[0].paginas[0].Buscar(nombre);
        return c ? c->texto : QString("<sin componente>");
    }

    // The text of a label of a page, by its name, of the project just filled.
    QString En(const QString& pagina, const QString& nombre) {
        auto& p = const_cast<platform::ProyectoMaqueta&>(ProyectoRave());
        for (platform::InformeMaqueta& i : p.informes)
            if (platform::PaginaMaqueta* pg = i.BuscarPagina(pagina))
                if (const platform::ComponenteMaqueta* c = pg->Buscar(nombre))
                    return c->texto;
        return QStringLiteral("<sin componente>");
    }

    QTemporaryDir dir_;
    std::unique_ptr<TAplicacion> app_;
    platform::DialogosGuion dialogos_;
    TMostrarPDF anteriorVisor_;
    QList<TDatosVisorPDF> mostrados_;
};

} // namespace pruebas
