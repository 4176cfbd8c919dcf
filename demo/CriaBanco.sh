#!/usr/bin/env bash
# Creates the demo database at release 5.04 as an embedded Firebird file and
# writes the conexao.dat that points the program at it, beside the file.
#   demo/CriaBanco.sh <database file>
# An existing file of that name is replaced: the demo always starts fresh.
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 <database file>" >&2
  exit 2
fi

aqui="$(cd "$(dirname "$0")" && pwd)"
arquivo="$(realpath -m -- "$1")"
pasta="$(dirname -- "$arquivo")"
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

printf 'BANCODADOS=INTERBASE\nDATABASE=%s\n' "$arquivo" > "$pasta/conexao.dat"
echo "Demo database: $arquivo"
