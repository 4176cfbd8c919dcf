#!/usr/bin/env bash
# The Debian package as a technician installs it. CPack packages the build
# tree under test; lintian finds no error in the package; dpkg -x unpacks it
# into a scratch root, and the programs run from there: --version, a manual
# page, the completion of quorvane-cli, verifica and a whole update of a demo
# database, with the settings the package installs and nothing read from the
# source or the build tree.
#
# The machine is left as it was: nothing is installed, and the package's
# /etc is seen only by this test's processes, through an overlay on /etc in
# a mount namespace of their own (which takes root).
#   PacoteTeste.sh BUILD_TREE SOURCE_TREE VERSION
set -uo pipefail
ARVORE=${1:?usage: PacoteTeste.sh BUILD_TREE SOURCE_TREE VERSION}
FONTES=${2:?usage: PacoteTeste.sh BUILD_TREE SOURCE_TREE VERSION}
VERSAO=${3:?usage: PacoteTeste.sh BUILD_TREE SOURCE_TREE VERSION}

if [ "${QUORVANE_PACOTE_ISOLADO:-}" != 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the installed programs see the package's /etc through a mount of their own, which takes root"
    exit 77
  fi
  QUORVANE_PACOTE_ISOLADO=1 exec unshare --mount --propagation private -- "$0" "$@"
fi

for programa in cpack dpkg-deb lintian strace isql-fb; do
  command -v "$programa" >/dev/null || { echo "FAILED: $programa is not installed (tools/setup.sh installs it)"; exit 1; }
done
TRAB=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-pacote.XXXXXX")
trap 'umount /etc 2>/dev/null; rm -rf "$TRAB"' EXIT
RAIZ="$TRAB/raiz"
falhas=0
falha() {
  echo "FAILED: $*"
  falhas=$((falhas + 1))
}

# The package.
if ! cpack -G DEB --config "$ARVORE/CPackConfig.cmake" -B "$TRAB/cpack" >"$TRAB/cpack.txt" 2>&1; then
  cat "$TRAB/cpack.txt"
  echo "FAILED: cpack made no package of $ARVORE"
  exit 1
fi
pacotes=("$TRAB"/cpack/*.deb)
[ ${#pacotes[@]} -eq 1 ] && [ -f "${pacotes[0]}" ] || { echo "FAILED: cpack left ${pacotes[*]}"; exit 1; }
deb=${pacotes[0]}
echo "Package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

[ "$(dpkg-deb -f "$deb" Version)" = "$VERSAO" ] || falha "version $(dpkg-deb -f "$deb" Version), expected $VERSAO"
# From the programs' links, and what they load at run time that no link shows.
depende=$(dpkg-deb -f "$deb" Depends)
for p in libqt6core6 libqt6widgets6 libfbclient2 libsodium23 libqt6sql6-ibase firebird3.0-server-core qt6-qpa-plugins; do
  [[ ", $depende," == *", $p"[\ ,]* ]] || falha "Depends lacks $p: $depende"
done
[[ "$(dpkg-deb -f "$deb" Recommends)" == *tdsodbc* ]] || falha "Recommends lacks tdsodbc"
[ "$(dpkg-deb -I "$deb" conffiles)" = /etc/quorvane/quorvane.ini ] ||
  falha "conffiles: $(dpkg-deb -I "$deb" conffiles 2>&1)"

# What the package holds: these and the folders above them, nothing else
# (no test program, no build path).
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6, $7, $8 }' | sort >"$TRAB/conteudo.txt"
esperado="-rw------- root/root ./etc/quorvane/quorvane.ini
-rw-r--r-- root/root ./usr/share/bash-completion/completions/quorvane-cli
-rw-r--r-- root/root ./usr/share/doc/quorvane/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/quorvane/copyright
-rw-r--r-- root/root ./usr/share/man/man1/quorvane-cli.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/quorvane.1.gz
-rwxr-xr-x root/root ./usr/lib/quorvane/quorvane
-rwxr-xr-x root/root ./usr/lib/quorvane/quorvane-cli
lrwxrwxrwx root/root ./usr/bin/quorvane -> ../lib/quorvane/quorvane
lrwxrwxrwx root/root ./usr/bin/quorvane-cli -> ../lib/quorvane/quorvane-cli
lrwxrwxrwx root/root ./usr/lib/quorvane/quorvane.ini -> /etc/quorvane/quorvane.ini"
arquivos=$(grep -v '^d' "$TRAB/conteudo.txt" | sed 's/ *$//' | sort)
[ "$arquivos" = "$(sort <<<"$esperado")" ] || falha "the package holds:
$arquivos
expected:
$esperado"

# lintian: no error; its warnings stay in this test's output.
echo "lintian:"
lintian --fail-on error "$deb" 2>&1 | grep -v '^running with root privileges' | sed 's/^/  /'
[ "${PIPESTATUS[0]}" -eq 0 ] || falha "lintian reports errors (above)"

# Unpacked as dpkg would install it; the programs see its /etc on top of the machine's.
dpkg -x "$deb" "$RAIZ" || { echo "FAILED: dpkg -x"; exit 1; }
mount -t overlay overlay -o "lowerdir=$RAIZ/etc:/etc" /etc || { echo "FAILED: no overlay on /etc"; exit 1; }
cli="$RAIZ/usr/bin/quorvane-cli"

[ "$("$cli" --version | head -n 1)" = "quorvane-cli $VERSAO" ] || falha "quorvane-cli --version: $("$cli" --version 2>&1)"
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$RAIZ/usr/bin/quorvane" --version)" = "quorvane $VERSAO" ] ||
  falha "quorvane --version: $("$RAIZ/usr/bin/quorvane" --version 2>&1)"

# The manual pages: each made from its program's help, every command there.
# The help's usage line is the synopsis, which help2man finds by the word
# the build's language begins it with ("Usage:" in English): a usage left
# in the page's text as it was printed is one help2man did not read.
for programa in quorvane quorvane-cli; do
  pagina=$(zcat "$RAIZ/usr/share/man/man1/$programa.1.gz")
  [[ "$pagina" == *".TH ${programa^^} \"1\""*"$programa $VERSAO"* ]] || falha "manual page of $programa: no title or version"
  [[ "$pagina" == *"/DIR="* ]] || falha "manual page of $programa does not name /DIR="
  uso=$(env -u DISPLAY -u WAYLAND_DISPLAY "$RAIZ/usr/bin/$programa" --help | head -n 1)
  palavra=${uso%%: $programa *}
  [ -n "$palavra" ] && [ "$palavra" != "$uso" ] || falha "$programa --help begins with no usage: $uso"
  if ! grep -qx "\\.B $programa" <<<"$pagina" || grep -q "^$palavra: ${programa//-/\\\\-} " <<<"$pagina"; then
    falha "help2man did not take \"$uso\" for the synopsis of $programa"
  fi
done
# quorvane-cli's (the last above): every command with its own usage.
for comando in executa verifica traduz senha livro; do
  zcat "$RAIZ/usr/share/man/man1/quorvane-cli.1.gz" | grep -A2 "^\.SS $comando\$" | grep -q "^$palavra: quorvane-cli $comando " ||
    falha "manual page of quorvane-cli lacks the usage of $comando"
done

# The demo database, and its update by the installed program.
export FIREBIRD_LOCK="$TRAB/trava"
mkdir -p "$FIREBIRD_LOCK" "$TRAB/demo"
"$FONTES/demo/CriaBanco.sh" "$TRAB/demo/QUORVANE.FDB" >/dev/null || { echo "FAILED: no demo database"; exit 1; }
cd "$TRAB/demo" || exit 1
verifica=$("$cli" verifica "/DIR=$TRAB/demo" 2>&1)
estado=$?
[ "$estado" -eq 0 ] && [[ "$verifica" == *" version_before=5.04 "* ]] || falha "verifica (status $estado): $verifica"

# Every file the run opens. (A sanitizer build's leak checker cannot work
# under strace: it is left out of this run.)
ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
  strace -f -qq --seccomp-bpf -e trace=open,openat,openat2,execve -o "$TRAB/strace.txt" \
  "$cli" executa "/DIR=$TRAB/demo" /EXE=AUTO >"$TRAB/resultado.txt" 2>"$TRAB/erros.txt"
estado=$?
resultado=$(cat "$TRAB/resultado.txt")
[ "$estado" -eq 0 ] && [[ "$resultado" == "outcome=completed version_before=5.04 version_after=5.05 "*" failures=0 "* ]] ||
  falha "executa (status $estado): $resultado $(cat "$TRAB/erros.txt")"
versao=$(printf 'SET HEADING OFF;\nSELECT VERSAO FROM GER_DBVERSAO;\n' | isql-fb -q -ch UTF8 "$TRAB/demo/QUORVANE.FDB" | tr -d '[:space:]')
[ "$versao" = 5.05 ] || falha "the database is at '$versao' after the update"
grep -q "open.*\"$RAIZ/usr/lib/quorvane/quorvane.ini\"" "$TRAB/strace.txt" ||
  falha "the settings were not read beside the installed program"
lidos=$(grep -oE '"/[^"]*"' "$TRAB/strace.txt" | tr -d '"' | sort -u)
fora=$(grep -E "^($FONTES|$ARVORE)/" <<<"$lidos")
[ -z "$fora" ] || falha "the installed program opened files of the source or build tree:
$fora"

# Completion, as bash calls it: the line up to the cursor, and the word
# being completed as bash cuts it (after the last "=" or ":").
completa() (
  COMP_LINE=$1
  COMP_POINT=${#1}
  atual=${1##*[[:space:]]}
  if [[ $atual == *[=:] ]]; then cortada=${atual: -1}; else cortada=${atual##*[=:]}; fi
  PATH="$RAIZ/usr/bin:$PATH"
  source "$RAIZ/usr/share/bash-completion/completions/quorvane-cli"
  set -u # as some users' shells have it
  _quorvane_cli quorvane-cli "$cortada" ""
  printf '%s\n' "${COMPREPLY[@]}" | LC_ALL=C sort | paste -sd ' '

)
mkdir -p "$TRAB/demo-b"
# line | the words offered, sorted
while IFS='|' read -r linha palavras; do
  obtidas=$(completa "$linha")
  [ "$obtidas" = "$palavras" ] || falha "completion of '$linha': '$obtidas', expected '$palavras'"
done <<EOF
quorvane-cli ex|executa
quorvane-cli v|verifica
quorvane-cli --v|--version
quorvane-cli executa /E|/EXE=AUTO
quorvane-cli executa /EXE=|=AUTO
quorvane-cli executa --re|--retoma
quorvane-cli executa /DIR=$TRAB/demo|$TRAB/demo-b/ $TRAB/demo/
quorvane-cli verifica /D|/DIR=
quorvane-cli livro d|decifra
EOF

if [ "$falhas" -ne 0 ]; then
  echo "$falhas check(s) failed"
  exit 1
fi
echo "The package installs and runs: $(basename "$deb")"
