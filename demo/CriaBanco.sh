#!/usr/bin/env bash
# Creates the demo database at release 5.04 as an embedded Firebird file and
# writes the conexao.dat that points the program at it, beside the file.
#   demo/CriaBanco.sh [-f|--substitui] <database file>
# An existing database file or conexao.dat is never replaced unless -f
# (--substitui) asks for it: either may be a real site's.
set -euo pipefail

uso() {
  echo "usage: $0 [-f|--substitui] <database file>" >&2
  echo "  -f, --substitui  replace an existing database file and the conexao.dat beside it" >&2
  exit 2
}

substitui=0
arquivo=""
while [ $# -gt 0 ]; do
  case "$1" in
    -f|--substitui) substitui=1 ;;
    --) shift; [ $# -eq 1 ] && [ -z "$arquivo" ] || uso; arquivo="$1" ;;
    -*) echo "Unknown option: $1" >&2; uso ;;
    *) [ -z "$arquivo" ] || uso; arquivo="$1" ;;
  esac
  shift
done
[ -n "$arquivo" ] || uso

aqui="$(cd "$(dirname "$0")" && pwd)"
arquivo="$(realpath -m -- "$arquivo")"
pasta="$(dirname -- "$arquivo")"
conexao="$pasta/conexao.dat"

if [ "$substitui" -eq 0 ]; then
  for existente in "$arquivo" "$conexao"; do
    if [ -e "$existente" ] || [ -L "$existente" ]; then
      echo "$existente already exists and was left as it is." >&2
      echo "Choose another file, or run again with -f (--substitui) to replace it and the conexao.dat beside it." >&2
      exit 1
    fi
  done
fi
mkdir -p -- "$pasta"
rm -f -- "$arquivo"

# isql-fb takes the file name as an SQL string literal: double its quotes.
literal="${arquivo//\'/\'\'}"
saida="$( { printf "CREATE DATABASE '%s' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n" "$literal"
            cat -- "$aqui/Base504.sql"; } | isql-fb -q -bail -ch UTF8 2>&1 )" || {
  printf '%s\n' "$saida" >&2
  echo "The demo database could not be created: $arquivo" >&2
  exit 1
}
if [ -n "$saida" ]; then
  printf '%s\n' "$saida" >&2
fi

rm -f -- "$conexao"
printf 'BANCODADOS=INTERBASE\nDATABASE=%s\n' "$arquivo" > "$conexao"
echo "Demo database: $arquivo"
