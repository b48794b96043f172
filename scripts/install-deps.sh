#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demonstration need.
# Only missing packages are installed; the package lists are refreshed once.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git clang llvm libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  zlib1g-dev libpng-dev libjpeg-dev libtiff-dev libgif-dev
  libdeflate-dev
  libgl-dev libgl1-mesa-dev libglu1-mesa-dev libegl-dev libegl1-mesa-dev libgl1-mesa-dri libegl-mesa0 mesa-utils
  libfreetype-dev libfontconfig-dev fontconfig fonts-liberation fonts-dejavu-core
  libsdl2-dev libsdl2-mixer-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  libwxgtk3.2-dev libwxgtk-webview3.2-dev libgtk-3-dev
  libx11-dev libxrandr-dev libxext-dev
  xvfb xauth xdotool x11-utils xfonts-base openbox mutter
  xdg-utils
  locales
  imagemagick python3 python3-pil
  stress-ng
  libsquish-dev libmp3lame-dev libssl-dev
  dbus-daemon at-spi2-core gir1.2-atspi-2.0 python3-gi
  valgrind electric-fence
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: every package is present"
else
  echo "install-deps: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tests run in the locales users have, one of them with a comma as the
# decimal sign. Each is also listed in /etc/locale.gen: the locales package
# regenerates its locales from that list whenever the C library is updated,
# and drops any other.
for loc in de_DE; do
  if ! grep -Fqx "$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
    if grep -qx "# *$loc.UTF-8 UTF-8" /etc/locale.gen 2>/dev/null; then
      $SUDO sed -i "s/^# *\($loc\.UTF-8 UTF-8\)\$/\1/" /etc/locale.gen
    else
      echo "$loc.UTF-8 UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
    fi
  fi
  if ! locale -a 2>/dev/null | grep -ix "$loc.utf8" >/dev/null; then
    echo "install-deps: generating the locale $loc.UTF-8"
    $SUDO localedef -i "$loc" -f UTF-8 "$loc.UTF-8"
  fi
done
