#!/bin/sh
# Stand-in for the agency's print and validation module in the tests. It
# records its arguments (one a line) in $QBX_MODULO_REGISTRO, copies the file
# given after /E: beside that record, and then acts as $QBX_MODULO_FALSO says:
#   bien     no error file (the default)
#   errores  two error lines in the file given after /R: (Windows-1252)
#   muchos   120 error lines
#   vacio    an empty error file
#   falla    exit status 3, no error file
#   lento    runs far past any time-out
#   huerfano starts one that writes an error line a second later, then
#            runs far past any time-out
#   suelto   the same, but it ends at once
#   largo    error lines of 100,000 characters, blank lines among them
entrada=""
errores=""
pdf=""
for a in "$@"; do
  case "$a" in
    /E:*) entrada="${a#/E:}" ;;
    /R:*) errores="${a#/R:}" ;;
    /P:*) pdf="${a#/P:}" ;;
  esac
done
if [ -n "$QBX_MODULO_REGISTRO" ]; then
  printf '%s\n' "$@" > "$QBX_MODULO_REGISTRO"
  if [ -f "$entrada" ]; then cp "$entrada" "$QBX_MODULO_REGISTRO.entrada"; fi
fi
case "$QBX_MODULO_FALSO" in
  errores) printf 'Casilla 01: importe incorrecto\r\nL\355nea 2: NIF no v\341lido\r\n' > "$errores" ;;
  muchos)
    i=1
    while [ $i -le 120 ]; do printf 'Error %d\r\n' $i; i=$((i + 1)); done > "$errores" ;;
  vacio) : > "$errores" ;;
  falla) exit 3 ;;
  lento) exec sleep 60 ;;
  huerfano)
    (sleep 1; printf 'Error tard\355o\r\n' > "$errores") > /dev/null 2>&1 &
    exec sleep 60 ;;
  suelto) (sleep 1; printf 'Error tard\355o\r\n' > "$errores") > /dev/null 2>&1 & ;;
  largo)
    head -c 100000 /dev/zero | tr '\0' 'x' > "$errores.linea"
    for i in 1 2 3; do printf 'Error %d ' $i; cat "$errores.linea"; printf '\r\n  \r\n\n'; done > "$errores"
    rm -f "$errores.linea" ;;
esac
if [ -n "$pdf" ]; then printf '%%PDF-1.4\n' > "$pdf"; fi
exit 0
