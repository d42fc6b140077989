#include "opening/Productos.h"

#include "app/Aplicacion.h"
#include "opening/BasesDatos.h"
#include "opening/ConexionBaseDatos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QFileInfo>

QString NombreConexionProducto(int producto) {
    return producto == 45 ? QString(kConexionComun) : NombreConexionAplicacion(producto);
}

namespace {

int posicionEnLista(const TAplicacion& a, const QString& nombre) {
    for (int i = 1; i <= a.NumeroAplicaciones && i < int(a.Aplicaciones.size()); ++i)
        if (a.Aplicaciones[i] == nombre)
            return i;
    return 0;
}

QString carpetaDatos(const QString& disco, const TAplicacion& a, const QString& nombre,
                     const QString& subruta, const QString& bd) {
    QString r = disco + a.RutaRaiz + "/" + nombre + "/DATOS/";
    if (!subruta.isEmpty())
        r += subruta + "/";
    return r + bd;
}

} // namespace

bool BuscarAplicacion(TAplicacion& a, int tipo, const QString& nombre, const QString& discoDado,
                      const QString& bdDado, QString& TipoGestion) {
    const QString disco = discoDado.isEmpty() ? a.DiscoPrograma : discoDado;
    QString bd = bdDado;
    // Hosted access strings (user, password, set joined by U+00FF) belong to
    // the hosted mode, which this build does not serve.
    if (bd.contains(QChar(0x00FF)))
        bd = bd.section(QChar(0x00FF), 2, 2);
    const int c = posicionEnLista(a, nombre);
    if (c == 0)
        return false;
    if (!bd.isEmpty() && !platform::isSafeName(bd))
        return false;

    QStringList candidatos;
    if (c == 2 || c == 3 || c == 7 || c == 21)
        candidatos = TipoGestion.isEmpty() ? CodigosDePrograma(a, c) : QStringList{TipoGestion};
    else
        candidatos = {nombre};
    if (candidatos.isEmpty())
        candidatos = {nombre};

    const QString conexion = NombreConexionProducto(c);
    bool encontrado = false;
    for (const QString& candidato : candidatos) {
        if (!platform::isSafeName(candidato))
            continue;
        QString carpeta = candidato;
        QString subruta;
        if (tipo != 13 && a.FAplicacion == "DIDIZO") {
            carpeta = "DIDIZO";
            subruta = nombre;
        }
        switch (tipo) {
        case 11: {
            const QString raizProducto = disco + a.RutaRaiz + "/" + carpeta;
            const QString datos = carpetaDatos(disco, a, carpeta, subruta, bd);
            encontrado = QDir(raizProducto).exists() || (!bd.isEmpty() && QDir(datos).exists());
            if (encontrado && !bd.isEmpty() && c == 45) {
                // The common set is served through the data layer: its
                // SQLite database is opened (made on the first use).
                if (!QDir().mkpath(datos) ||
                    !AbrirConexionSQLite(conexion, RutaBaseEscritorio(datos, bd)).isEmpty())
                    encontrado = false;
            } else if (encontrado && !bd.isEmpty()) {
                // Another program's set is opened when its database is
                // there (never made here): its tables are then served by
                // the data layer under program number x 1000 + n.
                const QString ruta = RutaBaseEscritorio(datos, bd);
                if (QFileInfo::exists(ruta) && !AbrirConexionSQLite(conexion, ruta).isEmpty())
                    encontrado = false;
            }
            break;
        }
        case 12: {
            if (bd.isEmpty()) {
                encontrado = QDir(disco + a.RutaRaiz + "/" + carpeta).exists();
                break;
            }
            // No connection at all without a usable server: an empty one
            // would make the client library open a local file.
            if (const QString e = ComprobarServidorFirebird(a); !e.isEmpty())
                throw TErrorDatos(TErrorDatos::Tipo::Motor, e);
            QStringList partes{carpeta, "DATOS"};
            if (!subruta.isEmpty())
                partes << subruta;
            partes << bd + ".GDB";
            const platform::ConexionFirebird cf = ConexionFirebirdDe(a, RutaServidorFirebird(a, partes));
            QString mensaje;
            // Whether the database exists is asked of the server.
            const platform::ExisteBase e = platform::existeBaseFirebird(cf, &mensaje);
            if (e == platform::ExisteBase::Error)
                throw TErrorDatos(TErrorDatos::Tipo::Motor, mensaje);
            encontrado = e == platform::ExisteBase::Si;
            if (encontrado) {
                const QString err = AbrirConexionFirebird(conexion, cf, false);
                if (!err.isEmpty())
                    throw TErrorDatos(TErrorDatos::Tipo::Motor, err);
            }
            break;
        }
        case 13: {
            encontrado = true;
            if (!bd.isEmpty()) {
                TParametrosSQLServer p;
                p.servidor = a.InstanciaClientServer;
                p.usuario = a.UsuarioClientServer;
                p.clave = a.PasswordClientServer;
                const QString sufijo = CodigoCortoProducto(carpeta);
                if (c == 45 && !a.BaseDatosQBXClientServer.isEmpty())
                    p.base = a.BaseDatosQBXClientServer;
                else if (a.FAplicacion == "DIDIZO")
                    p.base = (nombre == "QBXQBX" ? QString("QBX") : sufijo) + bd + a.UsuarioZavo;
                else if (a.VersionRemota || a.EnlaceRemoto)
                    p.base = "QBX" + sufijo + bd + a.UsuarioSaaS;
                else
                    p.base = sufijo + bd + a.UsuarioSaaS;
                if (!PrepararConexionSQLServer(conexion, p, true).isEmpty()) {
                    CerrarConexion(conexion);
                    encontrado = false;
                }
            }
            break;
        }
        default:
            encontrado = false;
            break;
        }
        if (encontrado) {
            a.TipoAplicacion[c] = candidato.left(6);
            TipoGestion = candidato;
            break;
        }
    }

    a.ExisteAplicacion[c] = encontrado;
    a.DiscoAplicacion[c] = disco;
    a.BDAPlicacion[c] = bd.left(6);
    a.TipoBDAplicacion[c] = a.VersionRemota ? tipo : (tipo == a.TipoBD ? 0 : tipo);
    if (c == 45)
        a.ConexionQBX = encontrado && QSqlDatabase::contains(conexion) ? conexion : QString();
    return encontrado;
}

bool BuscarAplicacion(TAplicacion& a, const QString& nombre, const QString& disco, const QString& bd) {
    QString gestion;
    return BuscarAplicacion(a, a.TipoBD, nombre, disco, bd, gestion);
}

void CerrarAplicacionRelacionada(TAplicacion& a, int numero, bool EsCloud) {
    if (numero < 1 || numero >= int(a.ExisteAplicacion.size()))
        return;
    int tipo = a.TipoBDAplicacion[numero] == 0 ? a.TipoBD : a.TipoBDAplicacion[numero];
    if (EsCloud)
        tipo = 13;
    Q_UNUSED(tipo);
    CerrarConexion(NombreConexionProducto(numero));
    if (numero == 45)
        a.ConexionQBX.clear();
    a.ExisteAplicacion[numero] = false;
}
