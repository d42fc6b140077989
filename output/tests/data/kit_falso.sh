#!/bin/sh
# Stand-in for the agency's per-year kit of an informative return in the
# tests. It records its arguments (one a line) in $QBX_KIT_REGISTRO and its
# working folder in $QBX_KIT_REGISTRO.carpeta, and then acts as $QBX_KIT_FALSO
# says:
#   bien      no error file (the default); a PDF when /P: is given
#   errores   two error lines in the file given after /R: (Windows-1252)
#   falla     exit status 3, no error file
#   lento     runs far past any time-out
#   bandera   leaves its busy flag FLAG.TXT behind and ends well
#   ocupado   holds FLAG.TXT for a moment after it ends, then removes it
#   muere     is killed by a signal
#   muchos    150 error lines
#   huerfano  starts one that writes an error line a second later, then
#             runs far past any time-out
#   suelta    the same, but it ends at once and leaves FLAG.TXT behind
#   mata      starts one that outlives it, writes its own number and that
#             one's into $QBX_KIT_PIDS, kills the program that runs it and
#             runs far past any time-out
errores=""
pdf=""
for a in "$@"; do
  case "$a" in
    /R:*) errores="${a#/R:}" ;;
    /P:*) pdf="${a#/P:}" ;;
  esac
done
if [ -n "$QBX_KIT_REGISTRO" ]; then
  printf '%s\n' "$@" > "$QBX_KIT_REGISTRO"
  pwd > "$QBX_KIT_REGISTRO.carpeta"
fi
case "$QBX_KIT_FALSO" in
  errores) printf 'Registro 2: NIF del perceptor incorrecto\r\nL\355nea 3: c\363digo de provincia\r\n' > "$errores" ;;
  falla) exit 3 ;;
  lento) exec sleep 60 ;;
  muere) kill -KILL $$ ;;
  muchos)
    i=1
    while [ $i -le 150 ]; do printf 'Error %d\r\n' $i; i=$((i + 1)); done > "$errores" ;;
  huerfano)
    (sleep 1; printf 'Error tard\355o\r\n' > "$errores") > /dev/null 2>&1 &
    exec sleep 60 ;;
  suelta)
    : > FLAG.TXT
    (sleep 1; printf 'Error tard\355o\r\n' > "$errores") > /dev/null 2>&1 & ;;
  bandera) : > FLAG.TXT ;;
  ocupado) : > FLAG.TXT; (sleep 1; rm -f FLAG.TXT) > /dev/null 2>&1 & ;;
  mata)
    sleep 60 > /dev/null 2>&1 &
    echo $$ $! > "$QBX_KIT_PIDS"
    kill -KILL $PPID
    exec sleep 60 ;;
esac
if [ -n "$pdf" ]; then printf '%%PDF-1.4\n' > "$pdf"; fi
exit 0
