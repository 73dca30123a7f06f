# Sourced: the warnings and criticals GLib, GObject, GDK and GTK print on a
# program's standard error ("(orvelle:123): Gtk-CRITICAL **: ..."). Each one
# is a fault of ours (a widget used after GTK destroyed it, a size or style GTK
# refused), so a test that ran the program fails on them and quotes them.
#   source tests/gtk/glib-messages.sh
#   no_glib_messages "what ran" FILE || status=1

# Prints the lines (the first 20); true when there are none.
no_glib_messages() {  # no_glib_messages WHAT FILE
  local lines count
  lines=$(grep -E -- '(-|^\*\* \([^)]*\): )(CRITICAL|WARNING) \*\*' "$2" 2>/dev/null)
  [ -z "$lines" ] && return 0
  count=$(wc -l <<<"$lines")
  echo "  FAIL $1 printed $count GLib/GTK warning(s) or critical(s):"
  head -n 20 <<<"$lines" | sed 's/^/      /'
  return 1
}
