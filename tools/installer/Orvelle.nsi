; The Orvelle installer: a per-user install that needs no administrator rights.
; tools/make-package.sh builds one per architecture:
;   makensis -DVERSION=x.y.z -DARCH=win64|win32 -DSOURCE=dist/Orvelle-win64
;            -DOUTFILE=... -DICON=app/Orvelle.ico tools/installer/Orvelle.nsi
; /S installs silently (no finish page, so nothing starts); the uninstaller's
; /S removes the program and keeps the settings.

Unicode true
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "x64.nsh"

!define PRODUCT "Orvelle"
!define PUBLISHER "Orvelle"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvelle"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define RUN_VALUE "OrvelleWidget"
!define WIDGET_WINDOW "planet Widget"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; The user's own programs folder, as per-user installs use on Windows 10 and later.
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup (${ARCH})"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; Made by tools/assets/wizard.py; found beside this script, where makensis works.
!define MUI_WELCOMEFINISHPAGE_BITMAP "wizard.bmp"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\Orvelle.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start Orvelle now"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; A running widget holds its program file: ask it to close, as Alt+F4 would,
; and give it a few seconds to go.
!macro CloseRunningWidget
  StrCpy $1 0
  ${Do}
    FindWindow $0 "" "${WIDGET_WINDOW}"
    ${If} $0 = 0
      ${Break}
    ${EndIf}
    ${If} $1 = 0
      DetailPrint "Closing the running Orvelle..."
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=3000
    ${EndIf}
    Sleep 100
    IntOp $1 $1 + 1
  ${LoopUntil} $1 >= 50
  ; The process outlives its window by a moment.
  Sleep 500
!macroend

Function .onInit
!if "${ARCH}" == "win64"
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "This setup installs the 64-bit Orvelle, which needs 64-bit Windows. Please use the 32-bit setup." /SD IDOK
    Abort
  ${EndIf}
!endif
FunctionEnd

Section "Orvelle" SecMain
  SectionIn RO
  !insertmacro CloseRunningWidget
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Orvelle.exe" "" "$INSTDIR\Orvelle.exe" 0 \
    SW_SHOWNORMAL "" "Orvelle desktop widget"

  ; Apps & features.
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Orvelle.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\Uninstall.exe$\""
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\Uninstall.exe$\" /S"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  !insertmacro CloseRunningWidget
  ; Only what the setup put here: anything the user added to the folder stays.
  Delete "$INSTDIR\Orvelle.exe"
  RMDir /r "$INSTDIR\Resources"
  RMDir /r "$INSTDIR\help"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${RUN_VALUE}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  ; The settings are the user's: removed only when the user says so, never in silence.
  ${If} ${FileExists} "$APPDATA\${PRODUCT}\*.*"
    MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
      "Remove your Orvelle settings as well?$\r$\n$\r$\n$APPDATA\${PRODUCT}" /SD IDNO IDNO keep_settings
    RMDir /r "$APPDATA\${PRODUCT}"
  keep_settings:
  ${EndIf}
SectionEnd
