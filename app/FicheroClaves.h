#pragma once
// Key files: the plain text settings files (".QBX") of an installation and of
// a workstation. Each line is a key, "=" and a value, in Windows-1252, ended
// by CR LF; no header, no sections, no comments; rewrites keep the order of
// the lines. The key is the text before the first "="; the value is the
// whole text after it (so a URL or a password holding "=" reads whole).
// Keys are compared case-sensitively and without trimming; a key may occur
// more than once and readers take the first.
//
// A selector names the file:
//   "CONFIG"             <local root>/CONFIG.QBX       (the workstation file)
//   "INSTALL"            <root>/INSTALL.QBX            (the installation file)
//   "INSTALL" + set      <root>/<product>/DATOS/INSTALL<set>.QBX
//                        (recognised by the Anadir, Borrar and
//                        LeerClaveConfiguracionRuta operations only)
//   anything else        <root>/<folder>/<selector>.QBX, where the folder is
//                        the first six characters of the selector in
//                        AnadirClaveConfiguracionRuta, BorrarClaveConfiguracionRuta
//                        and LeerClaveConfiguracionRuta, the whole selector in
//                        the other operations.
// The operations without "Ruta" take the root from the application object
// (DiscoPrograma + RutaRaiz, DiscoLocal + RutaRaizLocal for CONFIG); the
// "Ruta" forms take an explicit disk and root. A selector that is not a safe
// file name (a separator, "..") reaches no file.
//
// Reads of a missing file give nothing. Every rewrite writes the whole file
// or nothing (the old content stays); a rewrite that would leave the bytes of
// the file as they are is not made (nor synced to disk) and counts as done.
// The write operations return false when the file could not be written, or
// when a text holds a character that Windows-1252 cannot hold, a key or a
// value holds a line break (CR or LF) or a key holds "=" (nothing is written
// then).

#include <QString>
#include <QStringList>

// One line of a key file.
struct TLineaClave {
    QString clave;
    QString valor;      // the whole text after the first "="
    bool conIgual = true; // the line had an "="
};

// The code of a database set as its "BD" line gives it (the key without
// "BD"): one to six letters or digits. A line with any other code is not a
// set: it is reported and left as it is, never cut or rewritten.
bool CodigoBaseDatosValido(const QString& codigo);

// Parsing and writing of key-file text (bytes in Windows-1252).
QList<TLineaClave> AnalizarClaves(const QByteArray& contenido);
TLineaClave AnalizarLineaClave(const QString& linea);
// `ok` is set to false when a text holds a character outside Windows-1252.
QByteArray ComponerClaves(const QList<TLineaClave>& lineas, bool* ok = nullptr);

// Reads every line of a key file. Returns false with *error set when the
// file exists but cannot be read; a missing file gives true and no lines.
bool LeerFicheroClaves(const QString& ruta, QList<TLineaClave>* lineas, QString* error = nullptr);
// Writes the file whole or not at all.
bool EscribirFicheroClaves(const QString& ruta, const QList<TLineaClave>& lineas,
                           QString* error = nullptr);

// The same rewrite with its sync to disk finished behind the caller, for a
// change whose loss at a power cut is harmless (the structure mark cleared:
// the next start would check the tables once more). The file holds either
// the old bytes or the new ones, never a part. Every other operation on key
// files, and the program's end, first waits for it. Returns false, writing
// nothing, when a text cannot be written (as EscribirFicheroClaves); a
// failure of the write itself leaves the old file.
bool EscribirFicheroClavesDiferido(const QString& ruta, const QList<TLineaClave>& lineas);
// Waits until a rewrite started by EscribirFicheroClavesDiferido is on disk.
void EsperarEscriturasClaves();

// The path of a selector's file on a disk and root (see above). `seisLetras`
// takes the folder from the first six characters; `conjunto` recognises
// "INSTALL" + set code. Empty when the selector is not a safe name.
QString RutaFicheroClaves(const QString& disco, const QString& raiz, const QString& selector,
                          bool seisLetras, bool conjunto);

// The value of the first line whose key equals `clave`; empty when none or
// when the file is missing.
QString LeerClaveConfiguracion(const QString& selector, const QString& clave);
QString LeerClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                   const QString& selector, const QString& clave);

// The whole matching lines (key, "=" and value) in file order. A plain
// pattern selects the key equal to it, "@X" the keys that begin with X, an
// empty pattern every line; with a value filter only lines whose value
// begins with it.
QStringList LeerConfiguracion(const QString& selector, const QString& patron,
                              const QString& filtroValor = QString());
QStringList LeerConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& filtroValor,
                                  const QString& patron);

// Appends the line clave=valor (no look-up of an existing key). The plain
// form creates a missing file; the Ruta form does nothing when the file is
// missing (and returns false).
bool AnadirClaveConfiguracion(const QString& selector, const QString& clave,
                              const QString& valor);
bool AnadirClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& valor,
                                  const QString& clave);

// Merges the pairs into the file: each pair replaces the value of the first
// line with its key, or is added at the end when there is none or when
// `anadir` is set. A missing file is created with the pairs.
bool GrabarClavesConfiguracion(const QString& selector, const QStringList& claves,
                               const QStringList& valores, bool anadir);
bool GrabarClavesConfiguracionRuta(const QString& disco, const QString& raiz,
                                   const QString& selector, bool anadir,
                                   const QStringList& valores, const QStringList& claves);

// Removes every line whose key is one of `quitar`, then merges the pairs as
// GrabarClavesConfiguracion does (replacing, or added at the end), in one
// rewrite of the file: it holds the old lines or all the new ones.
bool SustituirClavesConfiguracion(const QString& selector, const QStringList& quitar,
                                  const QStringList& claves, const QStringList& valores);

// Removes lines and rewrites the file. "@X" removes the lines whose key is
// exactly X; a plain pattern removes every line whose text begins with it
// ("BD" removes every key beginning with "BD"). The Ruta form knows only the
// plain (prefix) form. A missing file is created empty.
bool BorrarClaveConfiguracion(const QString& selector, const QString& patron);
bool BorrarClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& prefijo);

// The version file <root>/<product>/CONFIG/<product>_V.QBX: only its first
// line is read or written, a comma list whose second field is the installed
// version (major.minor.release) and whose fourth field is "*" while the
// database sets still have to be marked for the structure check.
QString RutaFicheroVersion(const QString& disco, const QString& raiz, const QString& producto);
QString LeerFicheroVersion(const QString& disco, const QString& raiz, const QString& producto);
// Replaces the file with that one line when the file exists.
bool GrabarFicheroVersion(const QString& disco, const QString& raiz, const QString& producto,
                          const QString& linea);
// a -> a*1000; a.b -> a*1000 + b*100; a.b.c[...] -> a*1000 + b*100 + c;
// parts that are not numbers count 0; a missing file or field gives 0.
int NumeroVersion(const QString& disco, const QString& raiz, const QString& producto);
int NumeroVersionDeTexto(const QString& version);

// The latest years of annual, monthly and quarterly returns that an
// installed version may file: 16.2.x gives 2015, 2016, 2016.
struct TLimitesEjercicio {
    int anoAnuales = 0;
    int anoMensuales = 0;
    int anoTrimestrales = 0;
};
TLimitesEjercicio LimitesEjercicios(int versionPrograma);
