# Sourced: what the X server holds for one process, from xrestop, summed over
# every connection the process has open (a Wine program may hold several).
#   source tests/gtk/xresources.sh; x_resources PID
# prints: windows GCs pixmaps pictures pixmap-bytes resources-of-every-kind
x_resources() {
  timeout 10 xrestop -b -m 1 2>/dev/null | awk -v pid="$1" '
    /^[0-9]+ - / { mine = ($0 ~ "PID: *" pid " *\\)") }
    !mine { next }
    $1 == "windows" { w += $3 } $1 == "GCs" { g += $3 } $1 == "pixmaps" { p += $3 }
    $1 == "pictures" { r += $3 }
    $1 == "pixmap" && $2 == "bytes" { b += $4 }
    $2 == ":" && $3 ~ /^[0-9]+$/ { n += $3 }
    END { print w + 0, g + 0, p + 0, r + 0, b + 0, n + 0 }'
}
