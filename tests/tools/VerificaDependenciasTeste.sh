#!/usr/bin/env bash
# The include-direction check on a small tree of its own: one file per product
# folder and a stand-in for the Qt headers folder. Each case adds one include
# to one file and expects the check's status and, for a refusal, the place and
# the forbidden folder in its message.
set -uo pipefail
VERIFICA=${1:?usage: VerificaDependenciasTeste.sh tools/verifica-dependencias}
TRAB=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-dependencias.XXXXXX")
trap 'rm -rf "$TRAB"' EXIT

arvore() {
  rm -rf "$TRAB/raiz" "$TRAB/qt"
  mkdir -p "$TRAB/qt/QtSql" "$TRAB/qt/QtWidgets"
  : >"$TRAB/qt/QtSql/QSqlQuery"; : >"$TRAB/qt/QtWidgets/QLabel"
  local pasta
  for pasta in common platform dialect config scripts engine app tests; do
    mkdir -p "$TRAB/raiz/$pasta"
    printf '#include <QString>\n#include "common/Texto.h"\n' >"$TRAB/raiz/$pasta/Unidade.cpp"
  done
}

falhas=0
# file | include line | expected status | text the message must hold
while IFS='|' read -r arquivo inclusao esperado trecho; do
  arvore
  printf '%s\n' "$inclusao" >>"$TRAB/raiz/$arquivo"
  saida=$("$VERIFICA" "$TRAB/raiz" "$TRAB/qt" 2>&1)
  estado=$?
  if [ "$estado" -ne "$esperado" ] || [[ "$saida" != *"$trecho"* ]]; then
    echo "FAILED: $arquivo + '$inclusao': status $estado (expected $esperado), output: ${saida:-<none>} (expected to hold '$trecho')"
    falhas=1
  fi
done <<'CASOS'
dialect/Unidade.cpp|  #include "dialect/Regras.h"|0|
engine/Unidade.cpp|#include "dialect/TraduzComando.h"|0|
app/Unidade.cpp|#include "engine/ExecutaScript.h"|0|
platform/Unidade.cpp|#include <QSqlQuery>|0|
app/Unidade.cpp|#include <QLabel>|0|
tests/Unidade.cpp|#include "app/core/InicioExecucao.h"|0|
engine/Unidade.cpp|#include <sys/stat.h>|0|
dialect/Unidade.cpp|#include "engine/ExecutaScript.h"|1|dialect/Unidade.cpp:3: includes "engine/ExecutaScript.h", and dialect/ may not include engine/
dialect/Unidade.cpp|# include <config/Conexao.h>|1|dialect/Unidade.cpp:3: includes "config/Conexao.h", and dialect/ may not include config/
config/Unidade.cpp|#include "dialect/TraduzComando.h"|1|config/Unidade.cpp:3:
scripts/Unidade.cpp|#include "engine/LeitorScript.h"|1|scripts/Unidade.cpp:3:
platform/Unidade.cpp|#include "config/Inicio.h"|1|platform/Unidade.cpp:3:
common/Unidade.cpp|#include "platform/PortaBanco.h"|1|common/Unidade.cpp:3:
engine/Unidade.cpp|#include "app/core/InicioExecucao.h"|1|engine/Unidade.cpp:3:
app/Unidade.cpp|#include "tests/support/BancoRoteirizado.h"|1|and app/ may not include tests/
engine/Unidade.cpp|#include <QSqlQuery>|1|engine/ may not include Qt Sql headers
config/Unidade.cpp|#include <QtSql/QSqlQuery>|1|config/ may not include Qt Sql headers
engine/Unidade.cpp|#include <QLabel>|1|engine/ may not include Qt Widgets headers
platform/Unidade.cpp|#include <QtWidgets/QLabel>|1|platform/ may not include Qt Widgets headers
CASOS

# A folder with no C++ file is a wrong root, not a clean one.
arvore
rm "$TRAB/raiz/engine/Unidade.cpp"
saida=$("$VERIFICA" "$TRAB/raiz" "$TRAB/qt" 2>&1)
estado=$?
if [ "$estado" -ne 2 ] || [[ "$saida" != *"no C++ file in $TRAB/raiz/engine"* ]]; then
  echo "FAILED: an empty engine/ gave status $estado, output: ${saida:-<none>}"
  falhas=1
fi
# A Qt headers folder without QtSql cannot place a Qt header.
arvore
rm -r "$TRAB/qt/QtSql"
saida=$("$VERIFICA" "$TRAB/raiz" "$TRAB/qt" 2>&1)
estado=$?
if [ "$estado" -ne 2 ] || [[ "$saida" != *"$TRAB/qt/QtSql is not a folder"* ]]; then
  echo "FAILED: a Qt folder without QtSql gave status $estado, output: ${saida:-<none>}"
  falhas=1
fi
exit "$falhas"
