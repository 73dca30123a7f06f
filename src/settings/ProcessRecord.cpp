/*
 * Hands out the single ProcessRecord, built on the first call.
 */
#include "settings/ProcessRecord.h"

ProcessRecord& state() {
    static ProcessRecord record;
    return record;
}
