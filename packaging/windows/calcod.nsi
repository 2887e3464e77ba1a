; The installer of the calculator for Windows, in Italian. Per user, without
; administrator rights, by default; for all users when run elevated, or with
; /ALLUSERS. /CURRENTUSER forces a per-user install, /S installs silently.
; Made by MakePackages.cmake, which gives VERSION, OUTFILE, FILES (the folder
; of install-files.nsh and remove-files.nsh), LICENCE and SIZE_KB.
; A 64-bit installer for the 64-bit program: it runs where the program does.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define NAME "Calcolo del codice fiscale"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Calcod"
!define MENU "Codice fiscale"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1040 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1040 "FileDescription" "Installazione di ${NAME}"
VIAddVersionKey /LANG=1040 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1040 "LegalCopyright" "MIT; Qt: LGPL-3.0; dati: CC BY 4.0"

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

Var AllUsers

!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\calcod.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Italian"

; All users when the installer runs with administrator rights (and /CURRENTUSER
; is not given), or when /ALLUSERS asks for it; otherwise the current user.
Function .onInit
    StrCpy $AllUsers 0
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $AllUsers 1
    ${EndIf}
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/ALLUSERS" $2
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
    ${EndIf}
    ClearErrors
    ${GetOptions} $1 "/CURRENTUSER" $2
    ${IfNot} ${Errors}
        StrCpy $AllUsers 0
    ${EndIf}
    ${If} $AllUsers == 1
        ${If} $0 != "Admin"
            MessageBox MB_ICONSTOP "Per installare per tutti gli utenti servono i diritti di amministratore." /SD IDOK
            Abort
        ${EndIf}
        SetShellVarContext all
        SetRegView 64
        ReadRegStr $INSTDIR HKLM "${KEY}" "InstallLocation"
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$PROGRAMFILES64\Calcod"
        ${EndIf}
    ${Else}
        SetShellVarContext current
        ReadRegStr $INSTDIR HKCU "${KEY}" "InstallLocation"
        ${If} $INSTDIR == ""
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\Calcod"
        ${EndIf}
    ${EndIf}
FunctionEnd

!macro WriteUninstallKey ROOT
    WriteRegStr ${ROOT} "${KEY}" "DisplayName" "${NAME}"
    WriteRegStr ${ROOT} "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr ${ROOT} "${KEY}" "Publisher" "Gli sviluppatori di Calcod"
    WriteRegStr ${ROOT} "${KEY}" "DisplayIcon" "$INSTDIR\calcod.exe"
    WriteRegStr ${ROOT} "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr ${ROOT} "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr ${ROOT} "${KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD ${ROOT} "${KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD ${ROOT} "${KEY}" "NoModify" 1
    WriteRegDWORD ${ROOT} "${KEY}" "NoRepair" 1
!macroend

Section "Programma" Program
    SectionIn RO
    ; Over an installed copy, the new files replace the old ones in place.
    !include "${FILES}\install-files.nsh"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\${MENU}"
    CreateShortcut "$SMPROGRAMS\${MENU}\${NAME}.lnk" "$INSTDIR\calcod.exe"
    CreateShortcut "$SMPROGRAMS\${MENU}\Verifica codice fiscale.lnk" "$INSTDIR\calcod.exe" "--verifica"
    CreateShortcut "$SMPROGRAMS\${MENU}\Verifica elenco.lnk" "$INSTDIR\calcod.exe" "--elenco"
    ${If} $AllUsers == 1
        !insertmacro WriteUninstallKey HKLM
    ${Else}
        !insertmacro WriteUninstallKey HKCU
    ${EndIf}
SectionEnd

; The uninstaller knows its kind by where it stands: the folder that the
; all-users key names is the all-users copy.
Function un.onInit
    SetRegView 64
    ReadRegStr $0 HKLM "${KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
        SetShellVarContext all
    ${Else}
        StrCpy $AllUsers 0
        SetShellVarContext current
    ${EndIf}
FunctionEnd

; Only what the installer put there: the user's position file and imported
; list live in the user's own folders and stay.
Section "Uninstall"
    !include "${FILES}\remove-files.nsh"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${MENU}\${NAME}.lnk"
    Delete "$SMPROGRAMS\${MENU}\Verifica codice fiscale.lnk"
    Delete "$SMPROGRAMS\${MENU}\Verifica elenco.lnk"
    RMDir "$SMPROGRAMS\${MENU}"
    ${If} $AllUsers == 1
        DeleteRegKey HKLM "${KEY}"
    ${Else}
        DeleteRegKey HKCU "${KEY}"
    ${EndIf}
SectionEnd
