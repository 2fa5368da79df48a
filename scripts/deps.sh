#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, by group:
#
#   scripts/deps.sh play       building and running the game (make play)
#   scripts/deps.sh test       play, plus the tests, benchmarks and format check (make test)
#   scripts/deps.sh format     clang-format and git, for make format / make format-check
#   scripts/deps.sh content    the content tools (make content); --content is the same
#   scripts/deps.sh sim        the balance chart tool (make balance); --sim is the same
#   scripts/deps.sh fuzz       clang and libFuzzer (make fuzz); --fuzz is the same
#
# Several groups may be named; with none it installs play and test. Idempotent: when every
# package is present it checks quietly and returns at once.
set -euo pipefail

group_packages() {
  case "$1" in
    play)
      echo build-essential cmake pkg-config
      echo libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
      echo libpugixml-dev libsqlite3-dev libdeflate-dev
      ;;
    test)
      group_packages play
      group_packages format
      echo libgtest-dev libgmock-dev libbenchmark-dev
      # jni.h and a JVM for the bridge test; Xvfb and xdotool for the real window test.
      echo openjdk-17-jdk-headless
      echo xvfb xdotool xauth
      ;;
    format)
      # The format check names this exact binary (clang-format-14), so a newer clang-format
      # elsewhere on the machine cannot disagree with the tree.
      echo clang-format-14 git
      ;;
    content)
      # The atlas packer is compiled with g++ against stb; pictures, sounds and the font
      # come from these tools.
      echo build-essential libstb-dev
      echo librsvg2-bin python3 sox libsox-fmt-all fonttools python3-fonttools fonts-noto-cjk
      echo vorbis-tools
      ;;
    sim)
      # The balance simulator's chart tool (make balance) draws with matplotlib.
      echo python3 python3-matplotlib fonts-noto-cjk
      ;;
    fuzz)
      # make fuzz: clang with its libFuzzer and sanitizer runtimes.
      echo clang libclang-rt-dev
      ;;
    *)
      echo "deps: unknown group '$1' (play, test, format, content, sim or fuzz)" >&2
      return 1
      ;;
  esac
}

groups=("$@")
[ ${#groups[@]} -eq 0 ] && groups=(play test)

packages=()
for g in "${groups[@]}"; do
  [ "$g" = "--content" ] && g=content
  [ "$g" = "--sim" ] && g=sim
  [ "$g" = "--fuzz" ] && g=fuzz
  list=$(group_packages "$g")
  read -r -a words <<<"$(echo $list)"
  packages+=("${words[@]}")
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
