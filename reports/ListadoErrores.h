#pragma once
// The error list of a return's agency file as a list of the list engine:
// numbered lines under the title, the company block, page numbers and the
// count, to the preview (or any output kind of TInforme::Listar).

#include <QString>
#include <QStringList>

class TInforme;
namespace platform {
class TClientDataSet;
}

// Fills the in-memory rows (NUM, ERROR) and the design of the list.
void PrepararListaErrores(TInforme& informe, platform::TClientDataSet& filas,
                          const QStringList& errores, const QString& titulo);

// Lists the errors; Tipo as TInforme::Listar (21 preview, 23 PDF, 24 mail,
// 26 PDF written to rutaPdf). False when the list could not be made.
bool ListarErrores(const QStringList& errores, const QString& titulo, int Tipo = 21,
                   const QString& rutaPdf = QString());
