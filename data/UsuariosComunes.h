#pragma once
// The local users (file 45002, table "QBX002") and the administrator (file
// 45004, table "QBX004", row 1) of the family's common set: the one reader of
// both and the one writer of a stored password. Passwords travel here as the
// stored values (hashes); hashing belongs to the sign-in (opening/).

#include <QList>
#include <QString>

#include <optional>

struct TUsuarioLocal {
    int COD = 0;
    QString NOM;
    QString NIF;
    QString CLA; // stored hash; empty = no password
    int CAD = 0; // yyyymmdd: last valid day; 0 = a new password is due
    int CAM = 0; // yyyymmdd: last change
};

struct TDatosUsuarios {
    QString ADMINI;
    QString CLAADM; // stored hash
    int CAMCLA = 0; // days a password stays valid; 0 = never expires
    QList<TUsuarioLocal> usuarios; // in COD order
    const TUsuarioLocal* Buscar(int cod) const;
    // The stored password of a user, of the administrator for 0; empty when
    // there is none.
    QString ClaveGuardada(int usuario) const;
};

// Reads 45004 (row 1) and 45002 from the common set's connection. A common
// set whose tables are not made yet holds nobody; columns that an older one
// lacks read empty. Throws TErrorDatos on engine errors.
TDatosUsuarios LeerDatosUsuarios(const QString& conexionComun);

// A stored password to replace, in one transaction.
struct TCambioClaveGuardada {
    int usuario = 0;        // 0 = the administrator
    QString nueva;          // the value to store (a hash)
    // The value the row must still hold; when it holds another one (changed
    // from another workstation meanwhile) nothing is written. Unset: any.
    std::optional<QString> anterior;
    int CAD = -1, CAM = -1; // a user's expiry and change date; -1 = left as they are
};
// False (nothing written) when the row is not there or no longer holds
// `anterior`. Throws TErrorDatos on engine errors (nothing written either).
bool GrabarClaveGuardada(const QString& conexionComun, const TCambioClaveGuardada& cambio);
