#!/usr/bin/env bash
# One line naming the machine a benchmark ran on: CPU model, cores available to this process and online.
set -euo pipefail
model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
echo "machine: ${model:-unknown CPU}, $(nproc) cores available of $(getconf _NPROCESSORS_ONLN) online, $(uname -sr)"
