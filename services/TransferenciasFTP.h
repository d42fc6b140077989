#pragma once
// Transfer batches from the maker's download server, with the progress
// window "Proceso en curso ....": a file counter and two bars (the current
// file, the whole run) and a cancel button. A batch is IniciarProcesoFTP,
// any number of AnadirFicheroFTP and one EjecutarProcesoFTP. Each file is
// written whole or not at all: a cancelled or failed transfer leaves the
// earlier file (or none) in place.

#include "services/Descargas.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

struct RFicheroFTP {
    QString FicheroOrigen;
    QString FicheroDestino;
    double TamanoKb = 0;
};

class TFormularioFTP;

// The window of a progress component (the widgets live in main/).
class TVistaFTP {
public:
    virtual ~TVistaFTP() = default;
    virtual void Mostrar() = 0;
    // Shows the component's state and lets pending events run (a click on
    // the cancel button reaches CancelacionPulsada there).
    virtual void Refrescar() = 0;
};

class TFormularioFTP {
public:
    QString Mensaje;
    int Porcentaje1 = 0;
    int Porcentaje2 = 0;
    bool BotonCancelar = false;
    bool ProcesoCancelado = false;
    bool NoProcesoTotal = false;
    bool SinVentana = false;
    int TipoProceso = 2; // 1 upload, 2 download

    void Execute();
    void Actualizar();
    void CancelacionPulsada() { ProcesoCancelado = true; }
    void Cerrar();
    TVistaFTP* Vista() const { return vista_.get(); }

private:
    std::unique_ptr<TVistaFTP> vista_;
};

// The window maker main/ installs; without one the run shows nothing.
void InstalarVistaFTP(std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)> crear);

// Result codes of a run.
inline constexpr int kFTPCorrecto = 0;
inline constexpr int kFTPSinConexion = 1;
inline constexpr int kFTPCancelado = 3;
inline constexpr int kFTPFalloFichero = 2001; // + the file's position

inline constexpr int kFTPSinCarpeta = 2;
inline constexpr int kFTPSinFichero = 1001; // + the file's position

// The upload server of mode 0 (the settings IpFtp, UserFTP and PassFTP):
// a host, optionally with ":port"; the password is never logged.
struct TServidorFTP {
    QString host, usuario, password;
    int segundosConexion = 15;
    int segundosTotal = 300; // for one file
};
void PonerServidorFTP(const TServidorFTP& s);

// `modo` 1 downloads by HTTP; 0 uploads the listed local files by FTP
// (binary) into the remote folder, each replacing a remote file of its
// name. No caller of this program uploads. A download runs on a thread of
// its own while the progress window (or, without one, the program's own
// windows) keeps being served; one batch runs at a time: while one runs,
// another is neither started nor run (its run answers 1).
void IniciarProcesoFTP(const TServidorDescargas& servidor, const QString& temporales, int modo,
                       const QString& carpeta, bool noProcesoTotal, bool sinVentana, bool botonCancelar);
void AnadirFicheroFTP(const QString& origen, const QString& destino);
int EjecutarProcesoFTP();
// The batch's list and progress component (for the callers and the tests).
const QList<RFicheroFTP>& FicherosFTP();
// Why the last file that failed in the run failed (empty when none did).
const QString& ErrorProcesoFTP();
// What kind of failure that was (Ninguno when none failed).
TFalloDescarga FalloProcesoFTP();
TFormularioFTP* FormularioFTP();
