#pragma once
// The audit rows of saves whose common set lives on a server database of
// its own, apart from the set's: no commit spans the two, so the audit row
// is written into a table of the set's own database ("<set>815") in the
// save's transaction, and so is committed with the record or not at all.
// After the commit it is moved into the common audit file (45015); rows
// left behind (a workstation killed, the common set unreachable) are moved
// at the next save and at the open of the set.
//
// A move takes each row in three steps: the row is locked in the set's
// database; in one transaction of the common set its id goes into the
// table of moved ids ("QBX815") and the audit row into the audit file,
// unless the id is there already; then the row is deleted from the set.
// A move stopped between the two commits never writes the row twice.

#include <QString>
#include <QStringList>
#include <QVariantList>

class TAccesoDatos;

// The audit file and the number of the tables of pending rows and moved ids.
inline constexpr int kFicheroAuditoria = 45015;
inline constexpr int kNumeroAuditoriaPendiente = 815;

// While alive, AnotarOperacion writes the audit rows into the set's pending
// table on the set's connection (inside the transaction open there).
// Creates the tables when missing, so it is built before that transaction.
class TAuditoriaEnConjunto {
public:
    explicit TAuditoriaEnConjunto(TAccesoDatos& datos);
    ~TAuditoriaEnConjunto();
    TAuditoriaEnConjunto(const TAuditoriaEnConjunto&) = delete;
    TAuditoriaEnConjunto& operator=(const TAuditoriaEnConjunto&) = delete;

private:
    const TAuditoriaEnConjunto* anterior_;
};

// Whether the running application's common set is a database apart from
// the set's that cannot join the set's transaction (a server).
bool ComunEnBaseAparte(TAccesoDatos& datos);

// Writes an audit row (fields and values of the audit file, without its
// running number): pending in the set while a TAuditoriaEnConjunto is
// alive, otherwise a numbered row of the audit file.
void AnotarOperacion(TAccesoDatos& datos, const QStringList& campos, const QVariantList& valores);

// Moves the set's pending audit rows into the audit file, oldest first.
// Empty text when every row was moved (or none was pending), otherwise the
// engine's message: the rows not moved stay pending for the next time.
QString MoverAuditoriaPendiente(TAccesoDatos& datos);
