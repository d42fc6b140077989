/*
 * Builds one log row and appends it. FilaRegistroAcceso decides everything from its arguments,
 * clock included, and does not touch the database; RegistrarOperacion supplies the application
 * object and the current time and does the insert.
 */
#include "data/RegistroAccesos.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"

std::optional<TFilaAcceso> FilaRegistroAcceso(const TAplicacion& app, int tipo,
                                              const QString& programa, const QString& baseDatos,
                                              const QDateTime& ahora) {
    if (!app.HayQBXComun || app.NumeroUsuario < 0)
        return std::nullopt;
    TFilaAcceso f;
    f.FEC = ahora.date().toString("yyyyMMdd").toInt();
    const int h = ahora.time().toString("hhmm").toInt();
    // 09:07 reads as 907, giving 7 + 9 * 60 = 547.
    f.HOR = (h % 100) + (h / 100) * 60;
    f.USU = app.NumeroUsuario == 0 ? 1000 : app.NumeroUsuario;
    // For this product the database name is stored as given; for the others an empty name or "0"
    // means the current company.
    if (app.FAplicacion == "DIDIZO") {
        f.BDAT = baseDatos.isEmpty() ? app.FBDatos : baseDatos;
    } else if (!baseDatos.isEmpty() && baseDatos != "0") {
        f.BDAT = baseDatos;
    } else {
        if (app.EmpresaActual == 0)
            return std::nullopt;
        f.BDAT = QString::number(app.EmpresaActual);
    }
    f.TIP = tipo;
    f.APL = programa.isEmpty() ? app.FAplicacion : programa;
    return f;
}

QVariant RegistrarOperacion(int tipo, const QString& programa, const QString& baseDatos) {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app)
        return {};
    const auto fila = FilaRegistroAcceso(*app, tipo, programa, baseDatos, QDateTime::currentDateTime());
    if (!fila)
        return {};
    // Names and values pair by position, so both lists must change together.
    return AccesoDatos().AltaRegistroNumerado(
        kFicheroAccesos, {}, {"FEC", "HOR", "USU", "BDAT", "TIP", "APL"},
        {fila->FEC, fila->HOR, fila->USU, fila->BDAT, fila->TIP, fila->APL});
}
