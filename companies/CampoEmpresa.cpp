#include "companies/CampoEmpresa.h"

#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"

TEntradaConsulta* CampoEmpresa(QWidget* padre, const char* nombre, int tituloEsp) {
    auto* c = new TEntradaConsulta(AccesoDatos(), padre);
    c->setObjectName(QLatin1String(nombre));
    c->Entrada->setObjectName(QLatin1String(nombre) + QLatin1String("Codigo"));
    c->Entrada->SetTitulo(QStringLiteral("Empresa"));
    c->Entrada->SetTipo(TEntradaTipo::Entero);
    c->Entrada->SetLongitudEdit(5);
    c->Entrada->SetTituloEsp(tituloEsp);
    TLogicaEntradaConsulta& l = c->Logica();
    l.FicheroSalida = 1;
    l.CampoEntrada1 = QStringLiteral("COD");
    l.CampoSalida1 = QStringLiteral("COMPLE");
    l.CamposGrid = QString::fromUtf8("COD(60/Código),COMPLE(400/Empresa),NIF(100/N.I.F.)");
    c->SetAnchuras(50, 250);
    return c;
}
