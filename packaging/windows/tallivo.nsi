; The Windows installer:
;   makensis -DVERSION=x.y.z -DSOURCE=<deployed folder> -DICON=<tallivo.ico>
;     -DINSTALLLIST=<install lines> -DFILELIST=<uninstall lines>
;     -DOUTFILE=<setup.exe> tallivo.nsi
; INSTALLLIST holds a File line for every file of SOURCE in name order, each
; after the SetOutPath of its folder, so that the installer holds the files
; in one order whatever the order the system lists them in; FILELIST a Delete
; line for every file and an RMDir line for every folder, deepest first
; (scripts/build-windows.sh writes both). The files keep their dates, which
; the build sets to one (SOURCE_DATE_EPOCH): two builds give the same bytes.
; Installs for all users into Program Files\Tallivo, adds a Start-menu entry
; and an uninstaller (Apps & features). `setup.exe /S` installs silently,
; `/D=C:\path` (last on the command line) picks another folder. The user's
; data in %APPDATA%\tallivo is never touched, on install or removal.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "VERSION is not defined"
!endif
!ifndef SOURCE
  !error "SOURCE is not defined"
!endif
!ifndef ICON
  !error "ICON is not defined"
!endif
!ifndef INSTALLLIST
  !error "INSTALLLIST is not defined"
!endif
!ifndef FILELIST
  !error "FILELIST is not defined"
!endif
!ifndef OUTFILE
  !define OUTFILE "tallivo-${VERSION}-setup.exe"
!endif

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallivo"

Name "Tallivo ${VERSION}"
Caption "Tallivo ${VERSION} 安装"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tallivo"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tallivo ${VERSION}"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tallivo.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Tallivo"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  ; A second install over the first replaces the files of the old version.
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  !include "${INSTALLLIST}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\Tallivo.lnk" "$INSTDIR\tallivo.exe" "" "$INSTDIR\tallivo.exe" 0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tallivo 诉讼费用计算"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kestrin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallivo.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Tallivo.lnk"
  ; Only what the installer put there; a file the user left in the folder
  ; keeps the folder.
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
