#!/usr/bin/env bash
# Writes a help2man include with each vx63ctl command's own --help, so the
# manual page holds every command's options, not only the overview.
#   command-pages.sh VX63CTL OUTPUT
set -euo pipefail
ctl=$1 out=$2
{
    echo '[COMMANDS IN DETAIL]'
    # The commands as the overview lists them (help aside), so a new one needs no change here.
    for command in $("$ctl" --help | sed -n '/^Commands:/,/^$/{/^  [a-z]/{s/^  \([a-z][a-z-]*\).*/\1/p}}' | grep -vx help); do
        echo ".SS $command"
        echo '.nf'
        # Backslashes and lines that start like a roff request are taken as text.
        "$ctl" help "$command" | sed -e 's/\\/\\e/g' -e "s/^\\([.']\\)/\\\\\\&\\1/"
        echo '.fi'
    done
} >"$out"
