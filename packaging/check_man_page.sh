#!/bin/sh
# Fails when the manual page FILE does not parse as one: lexgrog must find
# its NAME line, and man must format it without a warning.
set -e
page=$1
lexgrog "$page" >/dev/null
warnings=$(LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  echo "$warnings"
  exit 1
fi
for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" EXAMPLES; do
  grep -q "^\.SH \"*$section\"*$" "$page" || { echo "$page: no $section section"; exit 1; }
done
