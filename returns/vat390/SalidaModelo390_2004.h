#pragma once
// The output of the windows of return 390 of 2004 to 2009 (TF134 for 2004
// to 2008, TF135 for 2009): the record of the year's generator filled from
// the parameters, the company and every box; the generator and the draft
// printer of each year; the draft's record filled from the stored boxes;
// the text of the kit's errors and the agency's page offered after a file.
// Plain Qt Core over the data layer: the windows show and forward.

#include "output/Borrador390.h"
#include "output/Modelo390.h"
#include "returns/vat390/Casillas390.h"

#include <functional>

// What the parameters (file 10, row 1) give the output: the folder of the
// agency files (RUTINT), the additional sheet (HOJADI "*") and the wait
// after the kit starts (TIEESP; 0 keeps the generator's own).
struct TParametrosModelo390_2004 {
    QString Carpeta;
    bool HojaAdicional = false;
    int TiempoEspera = 0;
};
TParametrosModelo390_2004 ParametrosModelo390_2004();

// The record of the generator of the year: cleared with the year's
// initialiser, then the parameters, the company `empresa` of file 1 (its
// NIF, NOM, PERFIS, address, CODADM and TIPEMP; for TIPEMP 3 to 5 the
// representative's NIFREP and NOMREP, otherwise its own NIF and NOM +
// ", " + PERFIS), the date of the return and every box by its number.
// The folder ends with one separator; the file is "390_" + the company +
// "_" + the exercise.
// False when file 1 has no such company.
bool RegistroModelo390_2004(int empresa, int ejercicio, int fecha, bool internet,
                            const TParametrosModelo390_2004& p, const TCasillas390& c,
                            ModelosPDF_XML::RegistroModelo390& r);
// Runs the generator of the record's year; false (nothing run) for a year
// none of them serves.
bool GenerarModelo390_2004Ventana(ModelosPDF_XML::RegistroModelo390& r);
// The kit's batch file of a year, which the windows test before they show
// their progress.
QString ProgramaKitModelo390_2004(int ejercicio);
// The errors as the window lists them: "* " + error + CR, one after another.
QString TextoErroresModelo390_2004(const ModelosPDF_XML::RegistroModelo390& r);
// The page offered after an agency file: the agency's presentation page
// with the file for 2004 to 2008, its home page for 2009.
QString DireccionWebModelo390_2004(int ejercicio, const QString& fichero);

// The draft's record: the company `empresa` (NIF, NOM + ", " + PERFIS,
// TEL, POB; the person block only for TIPEMP 1, its name COMPLE and its
// postal code in five digits), the year and date, and the stored boxes
// (texts, amounts, dates and numbers; whole numbers have no item).
RegistroBorrador390 RegistroBorradorModelo390_2004(int empresa, int ejercicio, int fecha, const TCasillas390& c);
// The printer of the record's year: ImprimirBorradorModelo390 up to 2008,
// ImprimirBorradorModelo390_9 for 2009.
bool ImprimirBorradorModelo390_2004Ventana(const RegistroBorrador390& r);

// --- The roads of the windows ----------------------------------------------------------

// An output of a saved return: its year, company and date, and what was
// asked (the agency file, else the PDF or the print).
struct TSalidaModelo390_2004 {
    int Ejercicio = 0, Empresa = 0, Fecha = 0;
    bool Internet = false;
    bool PDF = false;
    // Opens a web address; the kit's PDF goes to the PDF display.
    std::function<void(const QString&)> AbrirDireccion;
    // Stamps the output on the master: the agency file or the listing,
    // made or not.
    std::function<void(bool fichero, bool hecho)> Sellar;
};
// The output of the return with the stored boxes `c`: for an agency file
// the folder of the parameters must be set and exist (otherwise a notice,
// nothing made or stamped); the generator of the year runs (under the
// progress notice "Generando modelo 390" when the kit is there); a run
// that ended well is stamped and offers the agency's page (agency file) or
// shows the kit's PDF (the notice "No se ha instalado el sistema JAVA de
// gestión del modelo 390" when there is none); a run with errors lists
// them and stamps 0.
void ProcesarModelo390_2004(const TSalidaModelo390_2004& s, const TCasillas390& c);

// The draft of the return with the stored boxes `c` to the destination
// chosen: 1 screen, 2 printer (one copy), 3 PDF, 4 mail with its address,
// subject and message.
bool ImprimirBorrador390_2004(int ejercicio, int empresa, int fecha, int formato, const QString& mail,
                              const QString& asunto, const QString& mensaje, const TCasillas390& c);
