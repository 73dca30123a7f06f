#pragma once
// Resource identifiers of Orvelle.exe.
#define IDR_APP_MANIFEST 1  // CREATEPROCESS_MANIFEST_RESOURCE_ID
