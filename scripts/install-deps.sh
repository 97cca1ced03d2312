#!/usr/bin/env bash
# Debian 12 packages the build, the tests and the program need.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
PKGS="build-essential cmake pkg-config ccache qt6-base-dev libgl1-mesa-dev libsqlcipher-dev libxlsxwriter-dev libsodium-dev qt6-translations-l10n xvfb xauth fonts-noto-cjk unzip libpq-dev postgresql libzip-dev libfreexl-dev qt6-charts-dev dpkg-dev file lintian appstream desktop-file-utils python3-xlwt"
missing=""
for p in $PKGS; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
if [ -n "$missing" ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi
