#include "bar/FormasDatos.h"

#include "bar/LogicaBarra.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "controls/LogicaEntradaConsulta.h"

int BaseFicherosPrograma = 0;
bool VentanaModelo = false;
std::function<void(int opcion)> OnDesmarcarOpcion;

int OpcionDeVentana(const QString& nombre) {
    bool ok = false;
    const int n = nombre.mid(1).toInt(&ok);
    return ok && n > 0 ? n : 0;
}

void AsignarPrefijoPrograma(const QString& nombre) {
    Q_UNUSED(nombre);
    BaseFicherosPrograma = 0;
}

void MostrarBarras(const QString& nombre, const QList<TLogicaBarra*>& barras) {
    AsignarPrefijoPrograma(nombre);
    VentanaModelo = nombre.mid(1, 3).toUpper() == QLatin1String("MOD");
    for (TLogicaBarra* b : barras) {
        if (!b || b->TipoBarra != TiposdeBarra::TbMaestro || b->NoInicializar || b->Fichero == 0)
            continue;
        b->PonerEstaLeyendo(false);
        b->Inicializar(false, false);
    }
}

void LimitarEmpresas(TLogicaEntradaConsulta& campo) {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->FAplicacion != QLatin1String("QBXIMP") || campo.FicheroSalida != 1)
        return;
    QList<int> empresas;
    for (int i = 0; i < a->NumEmpresasAcceso && i < a->EmpresasAcceso.size(); ++i)
        empresas << a->EmpresasAcceso[i];
    campo.EmpresasAcceso = empresas;
}

bool CerrarBarras(const QString& nombre, const QList<TLogicaBarra*>& barras) {
    for (TLogicaBarra* b : barras)
        if (b && b->TipoBarra == TiposdeBarra::TbMaestro && b->BotonGrabar != 0 && b->HayModificacion &&
            !Confirmar(QString::fromUtf8(kRegistroModificado), QString::fromUtf8(kConfirmeCerrar), false))
            return false;
    if (const int opcion = OpcionDeVentana(nombre); opcion != 0 && OnDesmarcarOpcion)
        OnDesmarcarOpcion(opcion);
    for (TLogicaBarra* b : barras)
        if (b && b->TipoBarra == TiposdeBarra::TbMaestro)
            b->Cerrar();
    return true;
}

QPoint PosicionVentana(int anchoPantalla, int anchoVentana) { return {(anchoPantalla - anchoVentana) / 2, 2}; }
