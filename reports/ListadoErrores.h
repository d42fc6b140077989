#pragma once
// The error list of a return's agency file as the return windows list it:
// the errors go into an in-memory table of the window ("I_LIN*,S200_TEX",
// one row a message, LIN from 1), listed by the list engine with the one
// column TEX "Error" under the window's title, ordered by LIN, to the preview
// (or any output kind of TInforme::Listar).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class TInforme;
namespace platform {
class TClientDataSet;
}

// The fields of the error table and its one column.
inline constexpr const char* kCamposListaErrores = "I_LIN*,S200_TEX";
inline constexpr const char* kColumnaListaErrores = "{1}1{4}TEX{5}Error{7}1{9}11";

// Lists an error table already filled: the columns of `cabecera` under the
// title, ordered by LIN; Tipo as TInforme::Listar (21 preview, 23 PDF,
// 24 mail, 26 PDF written to rutaPdf). False when the list could not be made.
bool ListarTablaErrores(platform::TClientDataSet& filas, const QString& titulo,
                        const QStringList& cabecera, int tamanoLetra, int Tipo,
                        const QString& rutaPdf = QString());

// Builds the in-memory table `tabla` of the field specification `campos`,
// whose first field is the key LIN: row i gets LIN i + 1 and the values of
// filas[i] in the other fields, in their order; then lists it as above.
bool ListarFilasErrores(const QString& tabla, const QString& campos,
                        const QList<QVariantList>& filas, const QString& titulo,
                        const QStringList& cabecera, int tamanoLetra, int Tipo,
                        const QString& rutaPdf = QString());

// Builds the table `tabla` of the errors and lists it as above.
bool ListarErrores(const QStringList& errores, const QString& titulo,
                   const QString& tabla = QStringLiteral("Errores"), int Tipo = 21,
                   const QString& rutaPdf = QString());
