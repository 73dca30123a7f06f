/*
 * One process-wide record, built on the first call and shared by all callers.
 */
#include "lifecycle/ProcessRecord.h"

ProcessRecord& state() {
    static ProcessRecord record;
    return record;
}
