#include "opening/AccesoUsuarios.h"

#include "app/Aplicacion.h"
#include "app/MedidaPasos.h"
#include "opening/ClavesUsuario.h"
#include "opening/Productos.h"
#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

namespace {

QString citar(const QSqlDatabase& db, const QString& n) {
    return db.driver()->escapeIdentifier(n, QSqlDriver::TableName);
}

} // namespace

TResultadoAcceso DecidirAcceso(int usuarioPrevio, const TDatosAcceso& d,
                               TVentanaAccesoUsuario* ventana) {
    TResultadoAcceso r;
    const bool hayAdministrador = !d.ADMINI.isEmpty() || !d.CLAADM.isEmpty();
    const bool hayUsuarios = !d.usuarios.isEmpty();
    r.ExisteAdministrador = hayAdministrador;

    auto preguntar = [&](int entrada) {
        TPeticionAcceso p;
        p.HayUsuarios = hayUsuarios;
        p.HayAdministrador = hayAdministrador;
        p.UsuarioEntrada = entrada;
        r.ventanaMostrada = true;
        r.NumeroUsuario = ventana ? ventana->Ejecutar(p) : -1;
    };

    if (usuarioPrevio == 0 && hayAdministrador) {
        if (d.CLAADM.isEmpty())
            r.NumeroUsuario = 0;
        else
            preguntar(0);
    } else if (usuarioPrevio > 0 && hayUsuarios) {
        const TDatosAcceso::Usuario* u = nullptr;
        for (const auto& x : d.usuarios)
            if (x.COD == usuarioPrevio)
                u = &x;
        if (u && u->CLA.isEmpty())
            r.NumeroUsuario = u->COD;
        else if (u)
            preguntar(u->COD);
        else
            usuarioPrevio = -1; // not a user of this installation: decide as if none
    } else {
        usuarioPrevio = -1;
    }

    if (usuarioPrevio == -1) {
        const int unico = d.usuarios.size() == 1 ? d.usuarios[0].COD : -1;
        if (!hayAdministrador && !hayUsuarios)
            r.NumeroUsuario = -1;
        else if (hayAdministrador && d.CLAADM.isEmpty() && !hayUsuarios)
            r.NumeroUsuario = 0;
        else if (!hayAdministrador && unico != -1 && d.usuarios[0].CLA.isEmpty())
            r.NumeroUsuario = unico;
        else
            preguntar(unico);
    }
    if (r.NumeroUsuario < 0 && (hayAdministrador || hayUsuarios)) {
        r.NumeroUsuario = -1;
        r.rechazado = true;
    }
    return r;
}

TDatosAcceso LeerDatosAcceso(const QString& conexionComun) {
    TDatosAcceso d;
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    // A common set whose tables are not made yet holds nobody.
    const QSet<QString> tablas = TablasDeConexion(db);
    if (!tablas.contains("QBX004") || !tablas.contains("QBX002"))
        return d;
    {
        QSqlQuery q(db);
        const QString sql = "SELECT " + citar(db, "ADMINI") + ", " + citar(db, "CLAADM") + " FROM " +
                            citar(db, "QBX004") + " WHERE " + citar(db, "COD") + " = ?";
        q.prepare(sql);
        q.addBindValue(1);
        if (!q.exec())
            throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
        if (q.next()) {
            d.ADMINI = q.value(0).toString().trimmed();
            d.CLAADM = q.value(1).toString().trimmed();
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT " + citar(db, "COD") + ", " + citar(db, "CLA") + " FROM " +
                        citar(db, "QBX002") + " ORDER BY " + citar(db, "COD");
    if (!q.exec(sql))
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
    while (q.next()) {
        TDatosAcceso::Usuario u;
        u.COD = q.value(0).toInt();
        u.CLA = q.value(1).toString().trimmed();
        d.usuarios << u;
    }
    return d;
}

bool GestionarUsuarios(TAplicacion& a, TVentanaAccesoUsuario* ventana) {
    if (a.VersionRemota || a.FAplicacion.isEmpty() || a.FAplicacion == "QBXSOF" ||
        a.FAplicacion == "QBXCFG") {
        a.HayQBXComun = false;
        return false;
    }
    if (a.ConexionQBX.isEmpty())
        a.HayQBXComun = BuscarAplicacion(a, "QBXQBX", a.DiscoDatos, "QBX");
    if (!a.HayQBXComun || a.ConexionQBX.isEmpty())
        return false;
    MarcarPaso("sign-in: common set opened");
    const TResultadoAcceso r = DecidirAcceso(a.NumeroUsuario, LeerDatosAcceso(a.ConexionQBX), ventana);
    a.ExisteAdministrador = r.ExisteAdministrador;
    a.NumeroUsuario = r.NumeroUsuario;
    if (r.rechazado) {
        platform::dialogos().aviso("La clave de acceso no es correcta", "No se permite el acceso");
        return true;
    }
    return false;
}

void GrabarClaveUsuario(const QString& conexionComun, int usuario, const QString& clave) {
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    QSqlQuery q(db);
    const QString sql = "UPDATE " + citar(db, "QBX002") + " SET " + citar(db, "CLA") + " = ? WHERE " +
                        citar(db, "COD") + " = ?";
    q.prepare(sql);
    q.addBindValue(CifrarClaveUsuario(clave));
    q.addBindValue(usuario);
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
}
