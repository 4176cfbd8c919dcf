#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the benchmarks and the
# demo need. Safe to run again: apt-get skips what is already there.
set -euo pipefail

PACOTES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libqt6sql6-ibase libqt6sql6-odbc
  firebird3.0-server-core firebird3.0-utils firebird3.0-server firebird-dev
  libsodium-dev unixodbc-dev tdsodbc
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wine fonts-dejavu-core xvfb xauth
  clang libclang-rt-14-dev clang-format-14
  time valgrind strace iproute2 gcovr
  help2man lintian locales
)

faltando=()
for p in "${PACOTES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltando+=("$p")
  fi
done

if [ ${#faltando[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${faltando[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# The firebird server package would start the system service; tests start
# their own server, so keep the service from starting during installation.
if [ ! -e /usr/sbin/policy-rc.d ]; then
  printf '#!/bin/sh\nexit 101\n' > /usr/sbin/policy-rc.d
  chmod +x /usr/sbin/policy-rc.d
  trap 'rm -f /usr/sbin/policy-rc.d' EXIT
fi
apt-get update
apt-get install -y --no-install-recommends "${faltando[@]}"
