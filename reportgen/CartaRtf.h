#pragma once
// Letter templates ("DOC<n>.RTF"): a QTextDocument written as RTF and read
// back by a reader of our own. What the letter editor makes is kept: fonts
// and sizes, bold, italic, underline, colours, paragraph alignment, tables,
// pictures (PNG inside the file) and merge fields. A merge field is an RTF
// field "MERGEFIELD <name>" whose shown text is "[<name>]" in red; in the
// document it is a fragment carrying its name in kPropiedadCampoCarta.
//
// The reader takes only the files this program writes (the generator mark
// "qbx cartas" in the header): anything else, a file cut short, unbalanced
// braces or groups nested deeper than kProfundidadMaximaRtf is refused with
// a message and the document is left as it was.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextFormat>

#include <functional>
#include <optional>

class QTextDocument;
class QTextCursor;

inline constexpr int kPropiedadCampoCarta = QTextFormat::UserProperty + 1;
inline constexpr int kProfundidadMaximaRtf = 64;

// Page of the letters: A4 with margins of 880 twips left and right and 440
// top and bottom.
inline constexpr int kAnchoPaginaTwips = 11906, kAltoPaginaTwips = 16838;
inline constexpr int kMargenLateralTwips = 880, kMargenVerticalTwips = 440;

QByteArray EscribirRtf(const QTextDocument& doc);
bool LeerRtf(const QByteArray& rtf, QTextDocument* doc, QString* error = nullptr);

// Inserts a merge field at the cursor.
void InsertarCampoCarta(QTextCursor& cursor, const QString& nombre);
// The names of the merge fields of the document, in order.
QStringList CamposCarta(const QTextDocument& doc);
// Puts each field's value in its place (the field's own formats kept, black
// text). A field whose name `valor` does not answer is left empty and named
// in *sinValor.
void CombinarCarta(QTextDocument& doc, const std::function<std::optional<QString>(const QString&)>& valor,
                   QStringList* sinValor = nullptr);

// The template file of a letter: read whole; false with the reason when it
// cannot be read or is refused. A missing file gives an empty document.
bool CargarCarta(const QString& ruta, QTextDocument* doc, QString* error = nullptr);
// Written whole or not at all.
bool GrabarCarta(const QString& ruta, const QTextDocument& doc, QString* error = nullptr);
