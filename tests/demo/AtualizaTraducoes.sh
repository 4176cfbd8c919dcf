#!/usr/bin/env bash
# Rewrites the reviewed translations of the update script for the engines the
# test suite cannot run (Oracle, DB2, SQL Server) from the current build:
#   tests/demo/AtualizaTraducoes.sh [build directory, default build]
# Review the diff before committing it: every changed line is a change in
# what a site's database will execute.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$raiz/build}"
cli="$build/bin/quorvane-cli"
script="$raiz/scripts/Atualizacao.sql"
for par in 1:Oracle 2:DB2 3:SQLServer; do
  motor="${par%%:*}"
  nome="${par#*:}"
  "$cli" traduz --motor "$motor" "$script" > "$raiz/tests/demo/Atualizacao$nome.sql"
  echo "tests/demo/Atualizacao$nome.sql"
done
