#pragma once
// Resource identifiers of Orvelle.exe.
#define IDR_APP_MANIFEST 1  // CREATEPROCESS_MANIFEST_RESOURCE_ID
// The program's icon: the first icon resource, which Explorer, the Start menu
// and the framed forms' title bars all show.
#define IDI_APP_ICON 1
