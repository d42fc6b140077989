#pragma once
// The settings of one workstation and its user ("Configuración del puesto
// de trabajo"): what the window edits, read from and written to the three
// key files with the same keys and formats the start-up reads:
//   CONFIG   printers, outgoing mail, report options, screen colours,
//            cloud copies, program switches
//   LOGO     the report logo, "LOGO.JPG" or "LOGO.BMP" of the local root
//   INSTALL  the copy of every mail sent (keys of the product and user)
//   product  the classic menu switch and the installation data of the open
//            database set (its "BD" line)
// Keys the window does not edit are left as they are. A save validates every
// text first and writes nothing when one is refused; each file is rewritten
// whole or not at all, and not at all when its content stays the same.

#include "app/Inicio.h"

#include <QString>
#include <QStringList>

class TAplicacion;

struct TDatosPuesto {
    // CONFIG.
    QString impGrafica, impListados;      // printer names; empty = none
    int servidorCorreo = 0;               // 0 none, 1-5 presets, 6 own server
    QString servidorSMTP;
    int puertoSMTP = 0;                   // 0 = not set (25); at most 65535
    QString usuarioSMTP;
    QString passwordSMTP;                 // secret: never logged or shown
    QString origenSMTP;
    bool autentificada = false;
    bool ssl = false;
    bool fecha = false, hora = false, logotipo = false, sombreado = false, usuario = false,
         pijama = false;
    int margen = 0;                       // hundredths of a centimetre, at most 150
    bool openOffice = false, uploader = false, noActualizar = false, fijarFavoritos = false,
         pdfReader = false;
    // Screen colours (colour numbers, red in the low byte); a colour equal
    // to its default is not stored.
    bool formatoColor = false;
    qint32 colorEntrada = kColorEntradaDefecto, colorGridActivo = kColorGridActivoDefecto,
           colorGridNoActivo = kColorGridNoActivoDefecto;
    // Cloud copies.
    bool desactivarCopias = false;
    int tipoCopias = 0;                   // 0 not set, 1-4 as TiposCopiasCloud()
    // A picture chosen as the new report logo; copied on save. Empty = the
    // logo stays as it is.
    QString logoElegido;
    // INSTALL.
    bool copiaCorreo = false;
    QString copiaEmail, copiaAsunto;
    // Product key file.
    bool menuClasico = false;
    bool conInstalacion = false;          // a set is open and the data may be edited
    QString empresa, direccion;
    int postal = 0;
    QString poblacion, provincia, nif;
    QString contrasena;                   // clear text while edited; stored scrambled

    bool operator==(const TDatosPuesto&) const = default;
};

// The option list of the mail server, item 1 first.
QStringList ServidoresCorreo();
// The option list of when the cloud copy is made, item 1 first.
QStringList TiposCopiasCloud();

class TLogicaPuesto {
public:
    explicit TLogicaPuesto(TAplicacion& a) : a_(a) {}

    // "<product>_" and, with a local user signed in, the user's number and "_".
    QString Prefijo() const;
    // The three key files.
    QString RutaConfig() const;
    QString RutaInstall() const;
    QString RutaProducto() const;

    // The values as stored, with their defaults when absent.
    TDatosPuesto Cargar() const;
    // Empty when the values can be stored; else the reason, in Spanish.
    QString Validar(const TDatosPuesto& d) const;
    // Stores `nuevo` and updates the application object. `impresoras` is the
    // list of installed printers (for the printer positions). Writes nothing
    // when `nuevo` equals `anterior`. False with *error when a value is
    // refused or a file could not be written.
    bool Grabar(const TDatosPuesto& anterior, const TDatosPuesto& nuevo,
                const QStringList& impresoras, QString* error);

    // The report logo of the local root ("LOGO.JPG", else "LOGO.BMP");
    // empty when there is none.
    QString RutaLogo() const;
    // Deletes both logo files at once. False with *error when one stays.
    bool BorrarLogo(QString* error) const;

    // Sends the test mail ("Mensaje de prueba") to `direccion` with the
    // settings of the running application; the mail layer shows its notices.
    // True when it was sent.
    static bool EnviarPrueba(const QString& direccion);
    static bool EnviarPrueba(const QString& direccion, const QString& asunto, const QString& mensaje);
    // The body the test mail proposes.
    static QString TextoPrueba();

    static const char* const kMensajeMargen;

private:
    void aplicar(const TDatosPuesto& d, const QStringList& impresoras);

    TAplicacion& a_;
};
