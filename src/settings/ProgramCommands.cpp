/*
 * Hands out the single command table, each command empty until filled.
 */
#include "settings/ProgramCommands.h"

ProgramCommands& programCommands() {
    static ProgramCommands commands;
    return commands;
}
