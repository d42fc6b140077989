#include "companies/EmpresaActiva.h"

#include "companies/EmpresaActual.h"

#include "app/Aplicacion.h"

namespace {

struct TCaptionPrincipal {
    std::function<QString()> leer;
    std::function<void(const QString&)> poner;
};

TCaptionPrincipal& Caption() {
    static TCaptionPrincipal c;
    return c;
}

} // namespace

QString CaptionSinEmpresa(const QString& caption) {
    const qsizetype i = caption.indexOf(QLatin1String(kEmpresaActiva));
    if (i < 0)
        return caption;
    const qsizetype blanco = caption.lastIndexOf(u' ', i - 1);
    return blanco < 0 ? QString() : caption.left(blanco);
}

QString CaptionConEmpresa(const QString& caption, int codigo, const QString& nombre) {
    QString c = CaptionSinEmpresa(caption);
    if (codigo != 0)
        c += QStringLiteral(" ") + QLatin1String(kEmpresaActiva) + u'(' + QString::number(codigo) +
             QStringLiteral(") ") + nombre;
    return c;
}

void InstalarCaptionPrincipal(std::function<QString()> leer, std::function<void(const QString&)> poner) {
    Caption() = {std::move(leer), std::move(poner)};
}

void PonerEmpresaActiva(int codigo, const QString& nombre) {
    if (TAplicacion* a = ObtenerAplicacion())
        a->EmpresaActual = codigo;
    const TCaptionPrincipal& c = Caption();
    if (c.leer && c.poner)
        c.poner(CaptionConEmpresa(c.leer(), codigo, nombre));
}

void DespuesdeGrabarEmpresa(int codigo) {
    EmpresaGrabada(codigo);
    const TAplicacion* a = ObtenerAplicacion();
    if (a && codigo != 0 && a->EmpresaActual == codigo && CargarEmpresaActual(codigo))
        PonerEmpresaActiva(codigo, DatosEmpresaActual().Nombre);
}

void DespuesdeBorrarEmpresa(int codigo) {
    EmpresaBorrada(codigo);
    const TAplicacion* a = ObtenerAplicacion();
    if (a && codigo != 0 && a->EmpresaActual == codigo)
        PonerEmpresaActiva(0, QString());
}
