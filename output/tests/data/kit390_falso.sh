#!/bin/sh
# Stand-in for the agency's per-year kit of return 390 in the tests. It
# records its arguments (one a line) in $QBX_KIT_REGISTRO and acts as
# $QBX_KIT_FALSO says:
#   bien      no error file; the PDF when /P: is given
#   errores   error elements: two on one line, an empty one, one without
#             its closing tag, and one more on the next line
#   muchos    51 error elements
#   lento     runs far past any time-out
#   bandera   leaves its busy flag FLAG.TXT behind and ends
#   muere     is killed by a signal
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
if [ -n "$QBX_KIT_REGISTRO" ]; then printf '%s\n' "$@" > "$QBX_KIT_REGISTRO"; fi
case "$QBX_KIT_FALSO" in
  errores)
    printf '<Errores><Error Cod="1">NIF incorrecto</Error><Error Cod="2">Casilla 86 err\363nea</Error>\r\n' > "$errores"
    printf '<Error Cod="3"></Error>\r\n' >> "$errores"
    printf 'xx <Error Cod="4">sin cierre\r\n' >> "$errores"
    printf '<Error Cod="5">Quinto</Error>\r\n' >> "$errores"
    exit 0 ;;
  muchos)
    i=1
    while [ $i -le 51 ]; do printf '<Error Cod="%d">Error %d</Error>\r\n' $i $i; i=$((i + 1)); done > "$errores"
    exit 0 ;;
  lento) exec sleep 60 ;;
  bandera) : > FLAG.TXT ;;
  muere) kill -KILL $$ ;;
  mata)
    sleep 60 > /dev/null 2>&1 &
    echo $$ $! > "$QBX_KIT_PIDS"
    kill -KILL $PPID
    exec sleep 60 ;;
esac
if [ -n "$pdf" ]; then printf '%%PDF-1.4\n' > "$pdf.PDF"; fi
exit 0
