#pragma once
// Passwords of the local users and of the administrator: stored as salted
// PBKDF2-HMAC-SHA256 hashes ("PBKDF2$<iterations>$<salt>$<hash>", base64),
// compared in constant time. The clear password is never stored or logged.

#include <QString>

// A new hash of `clave` with a fresh random salt. An empty password stays
// empty (it means "no password").
QString CifrarClaveUsuario(const QString& clave, int iteraciones = 100000);

// Whether `clave` matches the stored value. A stored value that is not a hash
// (written by an older version) is compared as clear text, in constant time.
// An empty stored value matches only an empty password.
bool ComprobarClaveUsuario(const QString& clave, const QString& guardada);

// True when the stored value is a hash of this format.
bool EsClaveCifrada(const QString& guardada);
