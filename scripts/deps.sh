#!/usr/bin/env bash
# Installs the Debian packages the project builds, tests and runs with, when
# any is missing. Safe to run again.
#
# deps.sh test (the default) or deps.sh run: the word processor differs. The
# tests convert a document to PDF with LibreOffice and count its pictures
# with poppler's pdfimages: any LibreOffice Writer serves, so the headless
# one is installed only when no Writer is there. A user's run needs Writer
# with its windows to show the reports (it replaces the headless package,
# which conflicts with it).
set -euo pipefail

purpose=${1:-test}
case "$purpose" in
  test | run) ;;
  *) echo "usage: deps.sh [test|run]" >&2; exit 2 ;;
esac

packages=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev locales
  poppler-utils fonts-dejavu-core
  qt6-base-dev libqt6printsupport6 qt6-qpa-plugins libgl-dev xdg-utils
  clang libclang-rt-dev)
# A test regenerates the shipped timber data from its tables under data-src/.
packages+=(python3)
# The reports are laid out in Arial, Times New Roman and Courier New: the word
# processor sets them in these fonts of the same widths, where other fonts
# would break the columns of the force tables.
packages+=(fonts-liberation2)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [[ $purpose == run ]]; then
  installed libreoffice-writer || missing+=(libreoffice-writer)
elif ! installed libreoffice-writer && ! installed libreoffice-writer-nogui; then
  missing+=(libreoffice-writer-nogui)
fi
# Root installs directly; anybody else through sudo.
as_root=()
if [[ $(id -u) -ne 0 ]]; then as_root=(sudo); fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# One writer test runs under a German locale to prove files keep "." decimals.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  "${as_root[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen 2>/dev/null || true
  grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null ||
    echo 'de_DE.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  "${as_root[@]}" locale-gen >/dev/null
fi
