# The environment every Wine run of the project's uses: the prefix, no debug noise, the ANSI code
# page 1252 (from LC_ALL), a 64-bit prefix, and no Mono or Gecko prompts.
# Usage: source scripts/wine-environment.sh PREFIX
export WINEPREFIX="$(realpath -m "$1")" WINEDEBUG=-all LC_ALL=C.UTF-8 WINEARCH=win64 \
    WINEDLLOVERRIDES="mscoree,mshtml="
