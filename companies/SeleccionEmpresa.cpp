#include "companies/SeleccionEmpresa.h"

#include "companies/EmpresaActiva.h"
#include "companies/EmpresaActual.h"

#include "app/Aplicacion.h"
#include "app/Mensajes.h"
#include "data/Acceso.h"
#include "data/Cursor.h"

QList<TFilaEmpresa> LeerFilasEmpresas() {
    QList<TFilaEmpresa> filas;
    std::unique_ptr<TCursor> q = AbrirCursor(1, QStringLiteral("COD"), QStringLiteral("COD,COMPLE,NIF,POB,TEL"), 0);
    while (q && q->next()) {
        TFilaEmpresa f;
        QVariant v;
        if (q->Valor(QStringLiteral("COD"), v))
            f.COD = v.toInt();
        QString* textos[] = {&f.COMPLE, &f.NIF, &f.POB, &f.TEL};
        const char* nombres[] = {"COMPLE", "NIF", "POB", "TEL"};
        for (int i = 0; i < 4; ++i)
            if (q->Valor(QLatin1String(nombres[i]), v))
                *textos[i] = v.toString();
        filas << f;
    }
    CerrarConsulta(q);
    return filas;
}

int TLogicaSeleccionEmpresa::Activar() {
    const TAplicacion* a = ObtenerAplicacion();
    const int codigo = a ? a->EmpresaActual : 0;
    if (codigo != 0)
        CargarEmpresaActual(codigo);
    return codigo;
}

bool TLogicaSeleccionEmpresa::Elegir(int codigo) {
    if (codigo == 0)
        return false;
    if (!CargarEmpresaActual(codigo)) {
        Aviso(QString::fromUtf8(kEmpresaInexistente));
        return false;
    }
    PonerEmpresaActiva(codigo, DatosEmpresaActual().Nombre);
    Cerrar();
    return true;
}

void TLogicaSeleccionEmpresa::Insertar() {
    Cerrar();
    if (TAplicacion* a = ObtenerAplicacion())
        a->EntrarenOpcion(1);
}

void TLogicaSeleccionEmpresa::Quitar() {
    PonerEmpresaActiva(0, QString());
    Cerrar();
}

void TLogicaSeleccionEmpresa::Cerrar() {
    if (OnCerrar)
        OnCerrar();
}
