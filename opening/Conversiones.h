#pragma once
// The one-time conversions of a database set, run at every opening of a set
// after its tables were created: the returns that earlier versions stored in
// tables of earlier layouts are copied into the tables of the current return
// windows, and the companies obliged to file a return merged into 303 are
// marked for 303.
//
//   1 (marker 501)  return 347: 13, 14, 43 into 413, 414, 443
//   2 (502)         return 180: 8, 9 into 78, 79; return 349: 402, 403 into 92, 93
//   3 (503)         return 180: 78, 79 into 416, 417
//   4 (504)         return 202: 30 into 31
//   5 (505)         companies (file 1): the 303 flag of OBLTRI
//   6 (506)         return 303: 410 into 412
//   7 (507)         returns 111 (51 into 200), 115 (50 into 47), 216 (58 into
//                   201), 123 (57 into 59), 309 (77 into 87)
//   8 (508)         returns 130 (52 into 192) and 131 (53 into 193) from 2015
//
// A conversion that has finished has its marker row in the set's parameters
// table (file 10: COD 500 + n, the date in POS as "yyyymmdd") and does
// nothing again. Each conversion, its marker included, is one transaction:
// a failure (or the program killed) leaves the set as it was, with no
// marker, and the next opening runs it again. The sources are only read.
//
// Each copy runs in the engine as one statement: the rows never come to the
// program, so a set with many returns converts in the time of a plain copy.
// The splash shows the conversion and the table under way.

#include <QDate>
#include <QString>

class TAplicacion;

inline constexpr int kMarcaConversiones = 500;
inline constexpr int kConversiones = 8;

// Runs conversion n (1..8) when its marker row is missing. Sets
// MensajeProceso to "Procesando Versión " + n first. True when it ran; false
// when the set was converted before (or another workstation converted it at
// the same moment). Throws TErrorDatos; the set is then as it was.
bool CambioVersion(TAplicacion& a, int n, const QDate& hoy = QDate::currentDate());

// The eight conversions in order.
void CambiosdeVersion(TAplicacion& a, const QDate& hoy = QDate::currentDate());

// The return flags of a company (OBLTRI) as conversion 5 leaves them: 14
// characters (cut, or padded with blanks), with "*" at position 7 (303) when
// position 8, 9, 11 or 12 (310, 311, 370, 371) holds one.
QString ObligacionesConvertidas(const QString& obltri);
