#pragma once
// Checks of Spanish tax ids (NIF, NIE and the ids of entities), bank account
// codes (CCC), IBANs (ISO 13616, MOD 97-10) and e-mail addresses.

#include <QString>

// Messages of ValidarNIF.
inline constexpr const char* kNIFLongitud = "La longitud del N.I.F. debe ser de 9 caracteres";
inline constexpr const char* kNIFErroneo = "El N.I.F. introducido es erroneo";

// True when the NIF is wrong, with the reason in `mensaje`; false when it is
// accepted (`mensaje` empty). Blanks, hyphens and other signs are ignored and
// a-z read as A-Z. Checked: personal ids (8 digits and the DNI letter), NIE
// (X, Y, Z standing for 0, 1, 2), K, L and M ids (7 digits and the DNI letter
// of those 7), and entity ids (letter, 7 digits, control digit or letter as
// the entity kind requires). A short personal id is completed in `nif`
// ("1234567" -> "01234567L", "1234567z" -> "01234567Z"). Ids that begin with
// two letters (foreign ids) and an empty or blank text are accepted unchecked.
bool ValidarNIF(QString& nif, QString& mensaje);

// The check letter of a personal id number (DNI table, number mod 23).
QChar LetraDNI(qint64 numero);

// True for ids of natural persons: first character a digit or K, L, M, X, Y, Z.
bool EsPersonaFisica(const QString& nif);

// True when the CCC is valid or empty, or when the user keeps a wrong one
// after the question (only with `preguntarMantener`). Shows its notice and
// question through the dialog service.
bool ComprobarCCC(const QString& ccc, bool preguntarMantener);
bool ValidarCCC(const QString& ccc);
// The two control digits of a CCC's bank and branch (8 digits) and account
// (10 digits), written as a two-digit number.
int DigitosControlCCC(const QString& entidadOficina, const QString& cuenta);

// IBAN check digits (2..98) of a Spanish CCC.
int DigitosControlIBAN(const QString& ccc);
// True when an IBAN (blanks allowed) has valid check digits (ISO 13616).
bool ComprobarIBAN(const QString& iban);
// The IBAN of a CCC (dots, blanks and hyphens allowed), or a typed IBAN
// normalised; `agrupado` writes it in blocks of four.
QString CCCaIBAN(const QString& texto, bool agrupado);
// The CCC inside a Spanish IBAN, or a typed CCC normalised; `puntos` writes it
// as bank.branch.control.account. Empty for an IBAN of another country.
QString IBANaCCC(const QString& texto, bool puntos);

// Syntax check of an e-mail address.
bool ValidarEMail(const QString& direccion);
// Every character a letter A-Z/a-z, a digit, "-", "." or "_".
bool CaracteresEMailValidos(const QString& texto);
