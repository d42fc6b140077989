#include "main/OpcionesDenegadas.h"

#include "data/Acceso.h"
#include "data/Condiciones.h"
#include "data/Cursor.h"

#include <QVariant>

QList<int> LeerOpcionesDenegadas(int usuario, const QString& programa) {
    QList<int> out;
    std::unique_ptr<TCursor> q =
        AbrirCursor(45012, "FIC", "FIC", 0,
                      {TCondicion::Igual("USU", usuario), TCondicion::Igual("PRO", programa)});
    // Every row counts: a deny list cut short would let the user in.
    while (q && q->next())
        out << q->value(0).toInt();
    CerrarConsulta(q);
    return out;
}
