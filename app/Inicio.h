#pragma once
// Start-up: what TAplicacion::Inicializar reads of the system, and the
// settings of the maker's services with their defaults.

#include <QString>
#include <QStringList>

class TAplicacion;

// What the start-up reads of the system. The window layer fills it from the
// real screen, printers and command line (DelSistema); tests fill it by hand.
struct TEntornoInicio {
    QStringList argumentos;       // command line after the program name (--root taken)
    QString ficheroPrograma;      // full name of the program file
    int anchuraPantalla = 1920;
    int alturaPantalla = 1080;
    bool escritorioRemoto = false;
    // Version of the Windows system the program runs on (0.0 elsewhere).
    int sistemaMayor = 0;
    int sistemaMenor = 0;
    QStringList impresoras;       // system printer names, in list order

    // The command line of this process and the primary screen's size.
    static TEntornoInicio DelSistema();
};

// Empty when the installation root can be read (or is not there yet);
// otherwise what is wrong with it (a file, a folder this user cannot read).
QString ErrorRaizInstalacion(const QString& raiz);

// True when the system is Windows 7 to 8.1 (version 6.1 to 6.3) and the
// installation is not marked as prepared for it.
bool VersionWindowsNoPreparada(const TEntornoInicio& entorno, bool windows7);

// A colour as a key file writes it: a number ("16777215", "$00FFFFFF") or a
// colour name ("clWhite"). `ok` false when it is neither.
qint32 ColorDeTexto(const QString& texto, bool* ok = nullptr);

// The screen colours the program uses: with the coloured format the stored
// ones (their defaults where not stored), else the plain ones.
void AplicarColoresPantalla(TAplicacion& a);
inline constexpr qint32 kColorEntradaDefecto = 0xE5F1FF;
inline constexpr qint32 kColorGridActivoDefecto = 0xB1E1FD;
inline constexpr qint32 kColorGridNoActivoDefecto = 0xB0DBD1;

// The host of the SMTP server of a mail preset (1 to 5); empty otherwise.
QString ServidorPresetCorreo(int preset);
// A preset server choice (TipoCorreoSMTP 1 to 5) sets the host, port 587,
// authentication, the secure connection (not for preset 5) and the user
// (the sender address; for preset 3 the part before "@"); a port of 0
// becomes 25.
void AplicarServidorCorreo(TAplicacion& a);

// The settings of the maker's services: the built-in defaults of the hosts,
// accounts and passwords, then the keys that override them (installation
// file first, then the workstation file). No value is ever logged.
void AjustesServiciosPorDefecto(TAplicacion& a);
// Applies one key of an installation or workstation file; true when it is
// one of the service settings.
bool AplicarAjusteServicio(TAplicacion& a, const QString& clave, const QString& valor);
