#include "shell/LogicaUsuario.h"

#include "data/Conexion.h"
#include "data/ErrorDatos.h"
#include "opening/ClavesUsuario.h"
#include "platform/Dialogos.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

QString citar(const QSqlDatabase& db, const QString& n) {
    return db.driver()->escapeIdentifier(n, QSqlDriver::FieldName);
}

// "SELECT" of the columns the table has; a missing one reads as NULL.
QString columnas(const QSqlDatabase& db, const QString& tabla, const QStringList& campos) {
    const QSqlRecord r = db.record(tabla);
    QStringList out;
    for (const QString& c : campos)
        out << (r.contains(c) ? citar(db, c) : QString("NULL"));
    return out.join(", ");
}

void ejecutar(QSqlQuery& q, const QString& sql) {
    if (!q.exec())
        throw TErrorDatos(TErrorDatos::Tipo::Motor, q.lastError().text(), sql);
}

} // namespace

const TUsuarioLocal* TDatosUsuarios::Buscar(int cod) const {
    for (const TUsuarioLocal& u : usuarios)
        if (u.COD == cod)
            return &u;
    return nullptr;
}

TDatosUsuarios LeerDatosUsuarios(const QString& conexionComun) {
    TDatosUsuarios d;
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    const QSet<QString> tablas = TablasDeConexion(db);
    if (!tablas.contains("QBX004") || !tablas.contains("QBX002"))
        return d;
    {
        QSqlQuery q(db);
        const QString sql = "SELECT " + columnas(db, "QBX004", {"ADMINI", "CLAADM", "CAMCLA"}) + " FROM " +
                            citar(db, "QBX004") + " WHERE " + citar(db, "COD") + " = ?";
        q.prepare(sql);
        q.addBindValue(1);
        ejecutar(q, sql);
        if (q.next()) {
            d.ADMINI = q.value(0).toString().trimmed();
            d.CLAADM = q.value(1).toString().trimmed();
            d.CAMCLA = q.value(2).toInt();
        }
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const QString sql = "SELECT " + columnas(db, "QBX002", {"COD", "NOM", "NIF", "CLA", "CAD", "CAM"}) +
                        " FROM " + citar(db, "QBX002") + " ORDER BY " + citar(db, "COD");
    q.prepare(sql);
    ejecutar(q, sql);
    while (q.next())
        d.usuarios << TUsuarioLocal{q.value(0).toInt(),          q.value(1).toString().trimmed(),
                                    q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                                    q.value(4).toInt(),          q.value(5).toInt()};
    return d;
}

void GrabarCambioClave(const QString& conexionComun, int usuario, const QString& clave, int cad, int cam) {
    QSqlDatabase db = QSqlDatabase::database(conexionComun, false);
    QSqlQuery q(db);
    const QString sql = "UPDATE " + citar(db, "QBX002") + " SET " + citar(db, "CLA") + " = ?, " +
                        citar(db, "CAD") + " = ?, " + citar(db, "CAM") + " = ? WHERE " + citar(db, "COD") +
                        " = ?";
    q.prepare(sql);
    q.addBindValue(CifrarClaveUsuario(clave));
    q.addBindValue(cad);
    q.addBindValue(cam);
    q.addBindValue(usuario);
    ejecutar(q, sql);
    if (q.numRowsAffected() != 1)
        throw TErrorDatos(TErrorDatos::Tipo::Motor, QString::fromUtf8("No se ha podido grabar la nueva contraseña"),
                          sql);
}

int FechaEntera(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }
int FechaCaducidad(const QDate& desde, int dias) { return FechaEntera(desde.addDays(dias)); }

TLogicaUsuario::TLogicaUsuario(TDatosUsuarios datos, TPeticionAcceso peticion, QDate hoy)
    : d_(std::move(datos)), p_(peticion), hoy_(hoy) {}

void TLogicaUsuario::Activar() {
    if (!p_.HayUsuarios) {
        checkHabilitado_ = false;
        MarcarAdministrador();
        return;
    }
    if (!p_.HayAdministrador) {
        adminHabilitado_ = false;
        if (p_.UsuarioEntrada > 0)
            SalirUsuario(p_.UsuarioEntrada);
        else
            foco_ = Foco::Usuario;
        return;
    }
    if (p_.UsuarioEntrada == 0)
        MarcarAdministrador();
    else if (p_.UsuarioEntrada > 0)
        SalirUsuario(p_.UsuarioEntrada);
    else
        foco_ = Foco::Usuario;
}

void TLogicaUsuario::ActivarSoloAdministrador() {
    PanelUsuariosVisible = false;
    checkHabilitado_ = false;
    MarcarAdministrador();
}

void TLogicaUsuario::MarcarAdministrador() {
    administrador_ = true;
    // An administrator with a password is always asked for it, whatever its
    // name holds.
    if (!d_.CLAADM.isEmpty()) {
        foco_ = Foco::ClaveAdministrador;
        return;
    }
    entrar(0);
}

void TLogicaUsuario::SalirClaveAdministrador(const QString& clave) {
    if (cerrada_)
        return;
    if (!ComprobarClaveUsuario(clave, d_.CLAADM)) {
        platform::dialogos().aviso(QString::fromUtf8("Contraseña incorrecta"), QString());
        foco_ = Foco::ClaveAdministrador;
        fallo();
        return;
    }
    entrar(0);
}

void TLogicaUsuario::SalirUsuario(int usuario) {
    if (cerrada_)
        return;
    const TUsuarioLocal* u = d_.Buscar(usuario);
    if (!u) {
        if (usuario != 0)
            platform::dialogos().aviso(QString::fromUtf8("No existe el usuario %1").arg(usuario), QString());
        usuario_ = 0;
        foco_ = Foco::Usuario;
        return;
    }
    usuario_ = u->COD;
    nombre_ = u->NOM;
    caducidad_ = d_.CAMCLA != 0 ? u->CAD : 99999999;
    if (u->CLA.isEmpty()) {
        entrar(u->COD);
        return;
    }
    claveUsuario_ = u->CLA;
    foco_ = Foco::ClaveUsuario;
}

void TLogicaUsuario::SalirClaveUsuario(const QString& clave) {
    if (cerrada_)
        return;
    if (usuario_ == 0) {
        foco_ = Foco::Usuario;
        return;
    }
    if (!ComprobarClaveUsuario(clave, claveUsuario_)) {
        platform::dialogos().aviso(QString::fromUtf8("Contraseña incorrecta"), QString());
        foco_ = Foco::ClaveUsuario;
        fallo();
        return;
    }
    if (caducidad_ == 0 || caducidad_ < FechaEntera(hoy_)) {
        cambio_ = true;
        foco_ = Foco::NuevaContrasena;
        return;
    }
    if (!claveUsuario_.isEmpty() && !EsClaveCifrada(claveUsuario_) && CifrarGuardada)
        CifrarGuardada(usuario_, clave);
    entrar(usuario_);
}

void TLogicaUsuario::SalirRepetirContrasena(const QString& nueva, const QString& repetida) {
    if (cerrada_ || !cambio_)
        return;
    if (nueva != repetida) {
        platform::dialogos().aviso("No se ha repetido la misma contraseña", "Vuelva a intentarlo");
        foco_ = Foco::NuevaContrasena;
        return;
    }
    // The forced change may not leave the user without a password, nor keep
    // the one that has expired.
    if (nueva.isEmpty() || ComprobarClaveUsuario(nueva, claveUsuario_)) {
        platform::dialogos().aviso(QString::fromUtf8("La nueva contraseña debe ser distinta de la anterior"),
                                   "Vuelva a intentarlo");
        foco_ = Foco::NuevaContrasena;
        return;
    }
    const int cad = FechaCaducidad(hoy_, d_.CAMCLA);
    if (Grabar)
        Grabar(usuario_, nueva, cad, FechaEntera(hoy_));
    entrar(usuario_);
}

void TLogicaUsuario::entrar(int usuario) {
    usuario_ = usuario;
    salidaCorrecta_ = true;
    cerrada_ = true;
    foco_ = Foco::Ninguno;
    if (usuario == 0) {
        if (PanelUsuariosVisible)
            platform::dialogos().aviso("Se va a acceder como Administrador del Sistema", QString());
    } else {
        platform::dialogos().aviso(QString("Se va a acceder como usuario %1. %2").arg(usuario).arg(nombre_),
                                   QString());
    }
}

void TLogicaUsuario::fallo() {
    if (++fallos_ >= kMaxIntentos) {
        salidaCorrecta_ = false;
        cerrada_ = true;
        foco_ = Foco::Ninguno;
    }
}
