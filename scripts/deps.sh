#!/usr/bin/env bash
# Installs what the build, the tests and the installation need, from Debian 12's packages.
set -euo pipefail
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends \
  ca-certificates cmake ninja-build g++ pkg-config git \
  qt6-base-dev libqt6sql6-sqlite libqt6sql6-psql qt6-qpa-plugins fonts-dejavu-core \
  libsqlite3-dev sqlite3 libpq-dev postgresql-15 \
  libcurl4-openssl-dev libsodium-dev \
  libzip-dev libpugixml-dev libxml2-dev libpoppler-cpp-dev libxlsxwriter-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-webengine-dev \
  libcpp-httplib-dev chromium nginx-light \
  python3 python3-aiosmtpd msmtp openssl
