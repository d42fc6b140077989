#pragma once
// Texts kept for this user alone: the stand-in for the system's protection of
// a user's data (a mail password in a workstation file). A protected text is
// "QBXP1:" and the base64 of a random nonce, the text encrypted with
// AES-256-GCM and its tag, under a key of this user: 32 random bytes in
// <user config>/qbx/clave-datos (folder 0700, file 0600), made on first use.
// Another user cannot read it back; nor can anyone without this user's key
// (a copy of the workstation file alone gives nothing).

#include <QString>

namespace platform {

// The protected form of a text (an empty text stays empty). False, with
// *error set, when the user's key cannot be had: nothing is to be stored in
// clear then.
bool protegerTexto(const QString& texto, QString* protegido, QString* error = nullptr);

// The text back. A value that is not a protected text, or does not decrypt
// with this user's key, is taken as it stands (a value stored in clear by an
// older version).
QString desprotegerTexto(const QString& guardado);

// Texts kept for every user and workstation of one installation (a secret
// the installation shares, such as its customer account): "QBXI1:" and the
// same encryption under the installation's key, 32 random bytes in
// <raiz>/INSTALL.KEY, made on first use, readable by the group of the root
// folder when that folder is open to its group and never by others. A copy
// of the file that holds the text gives nothing without that key.
bool protegerTextoInstalacion(const QString& raiz, const QString& texto, QString* protegido,
                              QString* error = nullptr);
// The text back into *texto: a value of the installation's key, one
// protected for this user by an earlier version, or one in clear. False
// (and *texto empty) when a protected value cannot be read here: another
// user's, damaged, or without the installation's key.
bool desprotegerTextoInstalacion(const QString& raiz, const QString& guardado, QString* texto);

} // namespace platform
