// The Linux program's entry point: install the GTK backends, then run the system.
#include "lifecycle/Main.h"
#include "toolkit/gtk/GtkServices.h"
#include "toolkit/gtk/GtkWindows.h"

int main(int argc, char** argv) {
    tk::GtkServices services(argc, argv);  // first: it opens the display
    tk::GtkWindows windows;
    Main();
    return 0;
}
