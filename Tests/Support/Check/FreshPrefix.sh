#!/usr/bin/env bash
# Kept as a check of tools/wine-run: on a prefix made without the test printer's installer (as after a
# partial build), two programs run one after the other and --kill then stops the prefix's server, each
# within its limit. Wine's services, started with the first program, must hold neither the runner's
# lock nor the programs' output.
#   FreshPrefix.sh WINE-RUN PREFIX PROGRAM.exe [ARGS...]
set -u -o pipefail
runner=$1 prefix=$2
shift 2
WINE_RUN_PRINTER_INSTALLER='' "$runner" --prefix "$prefix" --kill >/dev/null 2>&1
rm -rf "$prefix" "$prefix.lock"
status=0
for run in first second; do
  # Through a pipe: a service that inherited the output would keep it open after the program ended.
  WINE_RUN_PRINTER_INSTALLER='' timeout 200 "$runner" --prefix "$prefix" --timeout 150 "$@" 2>&1 | timeout 210 cat \
    || { echo "fresh-prefix: the $run program failed or its output stayed open"; status=1; }
done
timeout 60 "$runner" --prefix "$prefix" --kill || { echo "fresh-prefix: the server was not stopped"; status=1; }
[ $status -eq 0 ] && rm -rf "$prefix" "$prefix.lock" && echo "fresh-prefix: passed"
exit $status
